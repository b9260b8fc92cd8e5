#include "FakeHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakehttp {

namespace {

// A client that sends nothing for this long is given up.
constexpr int kReadWaitMs = 5000;
// Largest request head or body the server will take.
constexpr size_t kMaxRequest = 16 * 1024 * 1024;

bool sameText(const std::string& a, const std::string& b)
{
    // Casting to unsigned char keeps tolower defined for bytes above 127; this is how header names
    // match regardless of case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    // For "  a b \t", first is 2 and the last non-blank is 4, so the result is "a b".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

bool sendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a peer that hung up into an error instead of a SIGPIPE; the loop
        // covers partial sends.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string Request::header(const std::string& name) const
{
    // The first matching header wins, and a missing header gives "", so hasHeader is what tells
    // absent from empty.
    for (const auto& h : headers)
        if (sameText(h.first, name))
            return h.second;
    return "";
}

bool Request::hasHeader(const std::string& name) const
{
    for (const auto& h : headers)
        if (sameText(h.first, name))
            return true;
    return false;
}

std::string response(int status, const std::string& body, const std::string& extraHeaders)
{
    // Each extra header must end in "\r\n"; response(404, "x", "") gives "HTTP/1.1 404 Not
    // Found\r\nContent-Length: 1\r\n\r\nx".
    return "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

RefusingPort::RefusingPort()
{
    // Port 0 lets the kernel choose; with no listen, connections to m_port are refused, and m_port
    // is set only when bind and getsockname both succeed.
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort()
{
    if (m_fd >= 0)
        close(m_fd);
}

FakeHttpServer::FakeHttpServer(Handler handler) : m_handler(std::move(handler)) {}

FakeHttpServer::~FakeHttpServer()
{
    stop();
}

std::string FakeHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int listenOnLoopback(uint16_t port, uint16_t& boundPort)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    // SO_REUSEADDR lets a fixed port be bound again while connections of an earlier run still
    // linger.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    // getsockname is read back so that a requested port 0 reports the ephemeral port actually
    // chosen.
    boundPort = ntohs(address.sin_port);
    return fd;
}

bool FakeHttpServer::start(uint16_t port)
{
    if (pipe(m_wake) != 0)
        return false;
    m_listen = listenOnLoopback(port, m_port);
    if (m_listen < 0)
        return false;
    m_thread = std::thread(&FakeHttpServer::serve, this);
    return true;
}

void FakeHttpServer::stop()
{
    if (m_thread.joinable()) {
        // The byte is never read, so after this every poll on m_wake[0] returns at once; that
        // wakes serve, readRequest, stopWithin and holdUntilClosed.
        m_stopping = true;
        const char byte = 1;
        (void)!write(m_wake[1], &byte, 1);
        m_thread.join();
    }
    // Delayed threads are joined only after the serve thread, so none can be added while this loop
    // runs.
    for (std::thread& t : m_delayed)
        t.join();
    m_delayed.clear();
    // The descriptors are closed only once no thread can still poll them.
    for (int* fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

std::vector<Request> FakeHttpServer::requests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

bool FakeHttpServer::stopWithin(int ms)
{
    pollfd wake{m_wake[0], POLLIN, 0};
    // An interruptible sleep: it returns after ms or at once when stop has written to the pipe.
    poll(&wake, 1, ms);
    return m_stopping;
}

void FakeHttpServer::serve()
{
    while (!m_stopping) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // A failed poll or a wake-up loops back to the m_stopping check.
        if (poll(fds, 2, -1) <= 0 || m_stopping)
            continue;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        // handle runs on the serve thread, so a slow client delays the next accept by up to
        // kReadWaitMs per wait.
        handle(fd);
    }
}

void FakeHttpServer::handle(int fd)
{
    Request request;
    if (!readRequest(fd, request)) {
        close(fd);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back(request);
    }
    Reply reply = m_handler(request);
    // A held-back answer must not hold back the others: a client that asks two things at once
    // gets the quick answer first, as from a real server.
    if (reply.pauseMs > 0 || reply.gate) {
        // The thread owns fd from here and closes it once the reply is sent.
        m_delayed.emplace_back([this, fd, reply = std::move(reply)] {
            sendReply(fd, reply);
            close(fd);
        });
        return;
    }
    sendReply(fd, reply);
    close(fd);
}

void FakeHttpServer::sendReply(int fd, const Reply& reply)
{
    // The gate is checked every 2 ms, giving up when the server stops.
    while (reply.gate && !reply.gate->isOpen())
        if (stopWithin(2))
            return;
    for (size_t i = 0; i < reply.pieces.size(); ++i) {
        // Pauses come between pieces, not before the first: three pieces with pauseMs 100 take
        // about 200 ms.
        if (i > 0 && reply.pauseMs > 0 && stopWithin(reply.pauseMs))
            return;
        if (!sendAll(fd, reply.pieces[i]))
            return;
    }
    if (reply.hold)
        holdUntilClosed(fd);
}

// A held connection ends when the server stops or the client hangs up: the server answers
// one connection at a time, so waiting only for the stop would leave every later request of
// the client unanswered once its kernel buffers had swallowed the whole reply.
void FakeHttpServer::holdUntilClosed(int fd)
{
    while (!m_stopping) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        // Incoming bytes are drained below so that poll does not keep reporting them; recv
        // returning 0 means the client closed.
        if (fds[0].revents & (POLLHUP | POLLERR))
            return;
        if (fds[0].revents & POLLIN) {
            char chunk[4096];
            if (recv(fd, chunk, sizeof(chunk), 0) <= 0)
                return;
        }
    }
}

bool FakeHttpServer::readRequest(int fd, Request& request)
{
    std::string data;
    size_t headEnd = std::string::npos;
    size_t bodyLength = 0;
    for (;;) {
        // With headEnd 50 and Content-Length 10, the request is complete at 50 + 4 + 10 = 64
        // bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength)
            break;
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // Fails after 5 s of silence, on stop, or when the socket has neither data nor a hang-up;
        // a hang-up reaches recv, which then returns 0.
        if (poll(fds, 2, kReadWaitMs) <= 0 || m_stopping || !(fds[0].revents & (POLLIN | POLLHUP)))
            return false;
        char chunk[65536];
        const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0 || data.size() + static_cast<size_t>(n) > kMaxRequest)
            return false;
        data.append(chunk, static_cast<size_t>(n));
        // The head is parsed only once, on the read that first holds "\r\n\r\n".
        if (headEnd != std::string::npos || (headEnd = data.find("\r\n\r\n")) == std::string::npos)
            continue;
        // The head is complete: split it and learn how much body follows.
        size_t lineStart = 0;
        bool first = true;
        while (lineStart < headEnd) {
            size_t lineEnd = data.find("\r\n", lineStart);
            const std::string line = data.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 2;
            if (first) {
                first = false;
                const size_t a = line.find(' ');
                // The request line is split at its first and last spaces, so "GET /a b HTTP/1.1"
                // gives the target "/a b".
                const size_t b = line.rfind(' ');
                if (a == std::string::npos || b == a)
                    return false;
                request.method = line.substr(0, a);
                request.target = line.substr(a + 1, b - a - 1);
                request.version = line.substr(b + 1);
                continue;
            }
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
                request.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        const std::string length = request.header("Content-Length");
        // strtoull yields 0 for a value that is not a number, so such a request is taken with no
        // body.
        bodyLength = length.empty() ? 0 : std::strtoull(length.c_str(), nullptr, 10);
        if (bodyLength > kMaxRequest)
            return false;
    }
    // Bytes past the declared body are dropped.
    request.body = data.substr(headEnd + 4, bodyLength);
    return true;
}

}  // namespace fakehttp
