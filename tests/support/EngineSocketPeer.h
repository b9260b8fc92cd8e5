// In-test peers for the engine transport: a loopback TCP listener that accepts one client and
// a loopback UDP socket. Every wait is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "WaitUntil.h"

namespace enginetest {

using Bytes = std::vector<uint8_t>;

// Port 0 lets the kernel choose a free port; address and port are stored in network byte order.
inline sockaddr_in loopback(uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

inline uint16_t boundPort(int fd)
{
    sockaddr_in a{};
    socklen_t n = sizeof(a);
    // Reads back the port the kernel chose when the socket was bound to port 0.
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

inline bool readable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    // A timeout gives 0 and an error gives -1; both count as not readable.
    return poll(&p, 1, timeoutMs) > 0;
}

using vqtest::waitUntil;

class TcpPeer {
public:
    // Bound to loopback port 0 with a backlog of 4; clients connect through port().
    TcpPeer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = loopback(0);
        bind(m_listener, reinterpret_cast<const sockaddr*>(&a), sizeof(a));
        listen(m_listener, 4);
        m_port = boundPort(m_listener);
    }
    ~TcpPeer()
    {
        closeClient();
        closeListener();
    }
    uint16_t port() const { return m_port; }
    bool accept(int timeoutMs = 3000)
    {
        // Waiting for a pending connection first keeps accept from blocking beyond the timeout.
        if (m_listener < 0 || !readable(m_listener, timeoutMs))
            return false;
        m_client = ::accept(m_listener, nullptr, nullptr);
        return m_client >= 0;
    }
    bool send(const Bytes& bytes) const
    {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE; the result is true only when one call took every byte.
        return ::send(m_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Up to n bytes, fewer when they do not come in time.
    Bytes receive(size_t n, int timeoutMs = 3000) const
    {
        Bytes out;
        // The timeout bounds each wait, not the whole call: with n = 10, if 4 bytes come and then
        // nothing, 4 are returned after one timeout. Each recv asks only for what is still
        // missing, so no byte past n is consumed.
        while (out.size() < n && readable(m_client, timeoutMs)) {
            uint8_t chunk[4096];
            const ssize_t got = recv(m_client, chunk, std::min(sizeof(chunk), n - out.size()), 0);
            // 0 means the peer closed the connection.
            if (got <= 0)
                break;
            out.insert(out.end(), chunk, chunk + got);
        }
        return out;
    }
    void closeClient()
    {
        // Resetting to -1 makes a later close, or the destructor, do nothing.
        if (m_client >= 0)
            ::close(m_client);
        m_client = -1;
    }
    void closeListener()
    {
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }

private:
    int m_listener = -1;
    int m_client = -1;
    uint16_t m_port = 0;
};

class UdpPeer {
public:
    UdpPeer()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in a = loopback(0);
        bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof(a));
        m_port = boundPort(m_fd);
    }
    ~UdpPeer() { ::close(m_fd); }
    uint16_t port() const { return m_port; }
    bool sendTo(uint16_t port, const Bytes& bytes) const
    {
        // Sent from the bound socket, so the receiver sees this peer's port as the source.
        const sockaddr_in to = loopback(port);
        return sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) ==
               static_cast<ssize_t>(bytes.size());
    }
    // One datagram; empty when none comes in time.
    Bytes receive(int timeoutMs = 3000) const
    {
        if (!readable(m_fd, timeoutMs))
            return {};
        uint8_t buf[2048];
        socklen_t n = sizeof(m_lastSender);
        // Stores the sender's address for replyToLastSender (mutable because receive is const); a
        // datagram longer than 2048 bytes is cut to that size.
        const ssize_t got = recvfrom(m_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&m_lastSender), &n);
        return got > 0 ? Bytes(buf, buf + got) : Bytes{};
    }
    bool replyToLastSender(const Bytes& bytes) const
    {
        return sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_lastSender),
                      sizeof(m_lastSender)) == static_cast<ssize_t>(bytes.size());
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
    mutable sockaddr_in m_lastSender{};
};

}  // namespace enginetest
