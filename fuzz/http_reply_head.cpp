// The socket HTTP client's reading of a reply: the status line, the header lines, the
// Content-Length and the Content-Range of a partial reply, both from text and through the
// reply's read loop over a real loopback connection (head, then the body as the download
// reads it).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SCHttpReply.h"
#include "SCSocketConnection.h"

using namespace VIZeridu;

namespace {

// A loopback listener kept for the whole run; each input gets a connection of its own.
class Listener {
public:
    Listener()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(m_fd, 4) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            __builtin_trap();
        m_port = ntohs(a.sin_port);
    }
    uint16_t port() const { return m_port; }
    int accept() const { return ::accept(m_fd, nullptr, nullptr); }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// The input as a server's reply: written whole (it fits the socket buffers), then the server's
// side ends, so every read either gets bytes or sees the end at once.
void readThroughSocket(const uint8_t* data, size_t size)
{
    static const Listener listener;
    SCSocketConnection connection;
    connection.setHostName("127.0.0.1");
    connection.setPort(listener.port());
    connection.setBlocking(true);
    connection.setTimeOut(2000);
    if (!connection.connect())
        __builtin_trap();
    const int server = listener.accept();
    if (server < 0)
        __builtin_trap();
    for (size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(server, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    shutdown(server, SHUT_WR);

    SCHttpReader reader(connection, 2000);
    std::string statusLine;
    SCHttpHeaders headers;
    if (reader.readHead(statusLine, headers)) {
        int status = 0;
        parseHttpStatusLine(statusLine, status);
        uint64_t length = 0;
        bool present = false;
        headers.contentLength(length, present);
        std::vector<unsigned char> piece(4096);
        size_t total = 0;
        for (size_t got; (got = reader.readSome(piece.data(), piece.size())) > 0;) {
            total += got;
            if (total > size)
                __builtin_trap();  // more body than was ever sent
        }
    }
    connection.close();
    ::close(server);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Larger inputs would not fit the socket buffers in one write; they add nothing here.
    if (size <= 32 * 1024)
        readThroughSocket(data, size);

    const std::string text(reinterpret_cast<const char*>(data), size);
    SCHttpHeaders headers;
    size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            int status = 0;
            parseHttpStatusLine(line, status);
            first = false;
        } else {
            headers.addLine(line);
        }
        start = end + 1;
    }
    uint64_t length = 0;
    bool present = false;
    headers.contentLength(length, present);
    headers.find("Location");
    if (const std::string* range = headers.find("Content-Range")) {
        int64_t a = 0, b = 0, total = 0;
        if (parseContentRange(*range, a, b, total) && a >= 0 && (b < a || (total >= 0 && b >= total)))
            __builtin_trap();
    }
    return 0;
}
