// A loopback TCP listener of a test's own that never serves: connects to it complete while its
// queue has room, and what a client sends waits in the kernel until the socket buffers are full.
// With a backlog of 0 and fillQueue(), every further connect hangs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace vqtest {

class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 4)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = address(0);
        bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        listen(m_fd, backlog);
        socklen_t n = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
    }
    ~LoopbackListener()
    {
        for (int fd : m_others)
            close(fd);
        close(m_fd);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    uint16_t port() const { return m_port; }
    // The next queued connection (waits for one); the listener closes it at the end.
    int accept() { return keep(::accept(m_fd, nullptr, nullptr)); }
    // Queues connections of its own until the queue is full.
    void fillQueue()
    {
        const sockaddr_in a = address(m_port);
        for (int i = 0; i < 4; ++i)
            ::connect(keep(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)), reinterpret_cast<const sockaddr*>(&a),
                      sizeof a);
    }

private:
    static sockaddr_in address(uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    int keep(int fd)
    {
        m_others.push_back(fd);
        return fd;
    }

    int m_fd = -1;
    uint16_t m_port = 0;
    std::vector<int> m_others;
};

}  // namespace vqtest
