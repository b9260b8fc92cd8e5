#include "CCSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "CCWorkerWakeup.h"
#include "CCWorkerWakeupImpl.h"

namespace core2d {

// The descriptor, closed when the last user lets go of it: a close from one thread never hands
// the number to a new socket while another thread still reads, writes or waits on it.
struct CCSocket::Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() { ::close(fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

namespace {

sockaddr_in socketAddress(uint32_t address, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(port);
    return a;
}

bool isTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// The most sockets one wait watches (the engine transport waits on its TCP and UDP sockets).
constexpr size_t kMaxWaited = 4;

// The sockets of one wait, and room for the wake-up's stop descriptor after them.
struct PollSet {
    pollfd fds[kMaxWaited + 1];
    size_t sockets = 0;
    void add(int fd, short events) { fds[sockets++] = pollfd{fd, events, 0}; }
};

// poll, rather than select, takes descriptors of any number. Interrupted polls go on with the
// time that is left.
CCSocket::Wait pollUntil(PollSet& set, int timeoutMs, const CCWorkerWakeup* wake)
{
    if (wake && wake->isStopped())
        return CCSocket::kStopped;
    size_t count = set.sockets;
    if (wake && wake->impl().stopDescriptor >= 0)
        set.fds[count++] = pollfd{wake->impl().stopDescriptor, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    pollfd* fds = set.fds;
    const size_t sockets = set.sockets;
    for (;;) {
        const int n = poll(fds, static_cast<nfds_t>(count), timeoutMs);
        if (n > 0)
            break;
        if (n == 0)
            return CCSocket::kTimedOut;
        if (errno != EINTR)
            return CCSocket::kClosed;
        if (timeoutMs > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
    }
    if (count > sockets && fds[sockets].revents)
        return CCSocket::kStopped;
    for (size_t i = 0; i < sockets; ++i) {
        if (fds[i].revents & POLLNVAL)
            return CCSocket::kClosed;
        // An error or hang-up counts as ready: the next call reports it.
        if (fds[i].revents & (fds[i].events | POLLERR | POLLHUP))
            return CCSocket::kReady;
    }
    return CCSocket::kTimedOut;
}

}  // namespace

CCSocket::CCSocket() = default;

CCSocket::~CCSocket()
{
    close();
}

bool CCSocket::lookupIPv4(const char* host, uint32_t& address)
{
    if (!host || !*host)
        return false;
    // getaddrinfo rather than gethostbyname: workers and the main thread look names up at the
    // same time, and gethostbyname shares one static answer between them.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

std::string CCSocket::addressText(uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFFu, (address >> 16) & 0xFFu,
                  (address >> 8) & 0xFFu, address & 0xFFu);
    return text;
}

std::shared_ptr<CCSocket::Descriptor> CCSocket::handle() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_handle;
}

bool CCSocket::open(int type)
{
    close();
    // Always non-blocking: every wait goes through poll, with its time-out and the stop.
    const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    auto descriptor = std::make_shared<Descriptor>(fd);
    std::lock_guard<std::mutex> guard(m_lock);
    m_handle = std::move(descriptor);
    return true;
}

bool CCSocket::openStream()
{
    return open(SOCK_STREAM);
}

bool CCSocket::openDatagram()
{
    if (!open(SOCK_DGRAM))
        return false;
    const std::shared_ptr<Descriptor> h = handle();
    const int on = 1;
    const sockaddr_in local = socketAddress(INADDR_ANY, 0);
    if (setsockopt(h->fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(h->fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        close();
        return false;
    }
    return true;
}

bool CCSocket::isOpen() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_handle != nullptr;
}

void CCSocket::close()
{
    std::shared_ptr<Descriptor> h;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        h.swap(m_handle);
    }
    // Wakes a poll on it in another thread at once; the descriptor itself is closed when the
    // last user drops it.
    if (h)
        shutdown(h->fd, SHUT_RDWR);
}

bool CCSocket::setKeepAlive(bool on)
{
    const std::shared_ptr<Descriptor> h = handle();
    const int value = on ? 1 : 0;
    return h && setsockopt(h->fd, SOL_SOCKET, SO_KEEPALIVE, &value, sizeof value) == 0;
}

bool CCSocket::setBufferSizes(int bytes)
{
    const std::shared_ptr<Descriptor> h = handle();
    return h && setsockopt(h->fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0 &&
           setsockopt(h->fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0;
}

bool CCSocket::connect(uint32_t address, uint16_t port, int timeoutMs, const CCWorkerWakeup* wake)
{
    const std::shared_ptr<Descriptor> h = handle();
    if (!h)
        return false;
    const sockaddr_in peer = socketAddress(address, port);
    if (::connect(h->fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return true;
    // Only a connect still under way is worth waiting for: any other error is final, and asking
    // the socket afterwards would find the error already taken and report success.
    if (errno != EINPROGRESS && errno != EINTR)
        return false;
    PollSet set;
    set.add(h->fd, POLLOUT);
    if (pollUntil(set, timeoutMs, wake) != kReady)
        return false;
    int pending = -1;
    socklen_t length = sizeof pending;
    return getsockopt(h->fd, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && pending == 0;
}

CCSocket::Wait CCSocket::waitReadable(int timeoutMs, const CCWorkerWakeup* wake) const
{
    const std::shared_ptr<Descriptor> h = handle();
    if (!h)
        return kClosed;
    PollSet set;
    set.add(h->fd, POLLIN);
    return pollUntil(set, timeoutMs, wake);
}

CCSocket::Wait CCSocket::waitWritable(int timeoutMs, const CCWorkerWakeup* wake) const
{
    const std::shared_ptr<Descriptor> h = handle();
    if (!h)
        return kClosed;
    PollSet set;
    set.add(h->fd, POLLOUT);
    return pollUntil(set, timeoutMs, wake);
}

CCSocket::Wait CCSocket::waitAnyReadable(std::initializer_list<const CCSocket*> sockets, int timeoutMs,
                                         const CCWorkerWakeup* wake)
{
    std::shared_ptr<Descriptor> held[kMaxWaited];
    PollSet set;
    for (const CCSocket* socket : sockets) {
        if (set.sockets == kMaxWaited)
            break;
        if (std::shared_ptr<Descriptor> h = socket ? socket->handle() : nullptr) {
            set.add(h->fd, POLLIN);
            held[set.sockets - 1] = std::move(h);
        }
    }
    if (set.sockets == 0)
        return kClosed;
    return pollUntil(set, timeoutMs, wake);
}

int CCSocket::sendAll(const void* data, int size, int timeoutMs, const CCWorkerWakeup* wake)
{
    const std::shared_ptr<Descriptor> h = handle();
    if (!h)
        return -1;
    const auto* bytes = static_cast<const unsigned char*>(data);
    int sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL: a peer that has gone is reported as an error, not a killed process.
        const ssize_t n = ::send(h->fd, bytes + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (!isTransient(errno))
            return sent == 0 ? -1 : sent;
        if (errno == EINTR)
            continue;
        PollSet set;
        set.add(h->fd, POLLOUT);
        if (pollUntil(set, timeoutMs, wake) != kReady)
            break;
    }
    return sent;
}

int CCSocket::receive(void* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const std::shared_ptr<Descriptor> h = handle();
    if (!h)
        return -1;
    const ssize_t n = ::recv(h->fd, buffer, static_cast<size_t>(size), MSG_DONTWAIT);
    if (n > 0)
        return static_cast<int>(n);
    if (n == 0)
        return -1;
    return isTransient(errno) ? 0 : -1;
}

bool CCSocket::sendTo(uint32_t address, uint16_t port, const void* data, int size)
{
    const std::shared_ptr<Descriptor> h = handle();
    if (!h || !data || size < 0)
        return false;
    const sockaddr_in to = socketAddress(address, port);
    const ssize_t n = ::sendto(h->fd, data, static_cast<size_t>(size), MSG_NOSIGNAL | MSG_DONTWAIT,
                               reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return n == static_cast<ssize_t>(size);
}

int CCSocket::receiveFrom(void* buffer, int size, uint32_t& address, uint16_t& port)
{
    const std::shared_ptr<Descriptor> h = handle();
    if (!h)
        return -1;
    if (!buffer || size <= 0)
        return 0;
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(h->fd, buffer, static_cast<size_t>(size), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 0)
        return isTransient(errno) ? 0 : -1;
    if (n == 0 || from.sin_family != AF_INET)
        return 0;
    address = ntohl(from.sin_addr.s_addr);
    port = ntohs(from.sin_port);
    return static_cast<int>(n);
}

int CCSocket::descriptor() const
{
    const std::shared_ptr<Descriptor> h = handle();
    return h ? h->fd : -1;
}

}  // namespace core2d
