#include "SCSocketUtil.h"

#include <cerrno>
#include <chrono>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace VIZeridu {

bool resolveIPv4(const char* host, uint32_t& networkOrderAddress)
{
    if (!host || !*host)
        return false;
    // getaddrinfo rather than gethostbyname: the transport thread and the main thread both
    // look names up, and gethostbyname shares one static result between them.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    networkOrderAddress = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

bool waitSocketReady(int fd, bool forWrite, int timeoutMs)
{
    if (fd < 0)
        return false;
    // poll rather than select: select cannot watch descriptors numbered 1024 and above.
    pollfd p{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int n = poll(&p, 1, timeoutMs);
        if (n > 0)
            return (p.revents & (forWrite ? POLLOUT : POLLIN)) || (p.revents & (POLLERR | POLLHUP));
        if (n == 0 || errno != EINTR)
            return false;
        if (timeoutMs > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
    }
}

}  // namespace VIZeridu
