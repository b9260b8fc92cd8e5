#include "SCSocketConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "CCCommon.h"
#include "SCSocketUtil.h"
#include "scLog.h"

using core2d::CCLog;

namespace VIZeridu {

namespace {

bool setNonBlocking(int fd, bool on)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    return fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

// How often a connect under way looks for an abort.
constexpr int kConnectSliceMs = 50;

// Starts a non-blocking connect and waits for its outcome, or until abort or the caller's flag
// (when there is one) is set.
bool connectWithin(int fd, const sockaddr_in& peer, int waitMs, const std::atomic<bool>& abort,
                   const std::atomic<bool>* callerAbort)
{
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0)
        return true;
    // Only a connect still in progress is worth waiting for: any other error is final, and
    // asking the socket afterwards would find the error already taken and report success.
    if (errno != EINPROGRESS && errno != EINTR)
        return false;
    bool ready = false;
    for (int waited = 0; !ready && waited < waitMs && !abort && !(callerAbort && *callerAbort);
         waited += kConnectSliceMs)
        ready = waitSocketReady(fd, true, std::min(kConnectSliceMs, waitMs - waited));
    if (!ready)
        return false;
    int pending = -1;
    socklen_t length = sizeof(pending);
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && pending == 0;
}

}  // namespace

SCSocketConnection::SCSocketConnection() = default;

SCSocketConnection::~SCSocketConnection()
{
    close();
}

SCString* SCSocketConnection::getIp()
{
    uint32_t address = 0;
    if (!resolveIPv4(m_host.getData(), address)) {
        if (!m_host.isEmpty())
            scLog("gethostbyname error:%s", m_host.getData());
        return nullptr;
    }
    char text[INET_ADDRSTRLEN] = {};
    in_addr in{};
    in.s_addr = address;
    inet_ntop(AF_INET, &in, text, sizeof(text));
    return new SCString(text);
}

bool SCSocketConnection::connect()
{
    close();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    bool up = fd >= 0;
    if (up) {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(m_port);
        SCString* ip = getIp();
        up = ip && inet_pton(AF_INET, ip->getData(), &peer.sin_addr) == 1;
        CC_SAFE_RELEASE(ip);
        const int size = kSocketBufferSize;
        up = up && setNonBlocking(fd, true) && connectWithin(fd, peer, kConnectWaitMs, m_abortConnect, m_pAbortFlag) &&
             setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) == 0 &&
             setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size)) == 0 && setNonBlocking(fd, !m_blocking);
    }
    m_abortConnect = false;
    if (!up) {
        CCLog("connect server error! host:%s, port:%d", m_host.getData(), m_port);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_fd = fd;
    m_connected = true;
    return true;
}

void SCSocketConnection::close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    closeLocked();
}

void SCSocketConnection::closeLocked()
{
    if (!m_connected)
        return;
    m_connected = false;
    ::close(m_fd.exchange(-1));
}

int SCSocketConnection::writeData(const void* data, int size)
{
    if (!m_connected)
        return -1;
    if (!data || size <= 0)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    int sent = 0;
    while (sent < size) {
        if (m_blocking && !isWriteReady(m_timeOutMs)) {
            CCLog("socket write time out !");
            break;
        }
        ssize_t n;
        int error;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_connected)
                break;
            // No SIGPIPE: a peer that went away is reported as an error, not a killed process.
            n = send(m_fd, bytes + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
            error = errno;
        }
        if (n >= 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (error == EINTR)
            continue;
        // A full send buffer in non-blocking mode: wait for room rather than leave half a
        // frame on the wire, which would corrupt every frame after it.
        if ((error == EAGAIN || error == EWOULDBLOCK) && !m_blocking && isWriteReady(m_timeOutMs))
            continue;
        return sent == 0 ? -1 : sent;
    }
    return sent == 0 && !m_connected ? -1 : sent;
}

int SCSocketConnection::readData(void* buffer, int size)
{
    if (!m_connected)
        return -1;
    if (!buffer || size <= 0)
        return 0;
    if (m_blocking && !isReadReady(m_timeOutMs)) {
        CCLog("socket read time out !");
        close();
        return -1;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_connected)
        return -1;
    const ssize_t n = recv(m_fd, buffer, static_cast<size_t>(size), MSG_DONTWAIT);
    if (n > 0)
        return static_cast<int>(n);
    if (n == 0) {
        CCLog("socket closed !");
        closeLocked();
        return -1;
    }
    if (errno == ECONNRESET || errno == ENETRESET || errno == ENOTCONN) {
        closeLocked();
        return -1;
    }
    return 0;
}

bool SCSocketConnection::isReadReady(int timeoutMs) const
{
    return waitSocketReady(m_fd, false, timeoutMs);
}

bool SCSocketConnection::isWriteReady(int timeoutMs) const
{
    return waitSocketReady(m_fd, true, timeoutMs);
}

bool SCSocketConnection::readLine(void* buffer, int& count, int size)
{
    if (!buffer || size <= 0) {
        count = 0;
        return true;
    }
    auto* line = static_cast<char*>(buffer);
    std::memset(line, 0, static_cast<size_t>(size));
    int stored = 0;
    for (int step = 0; step < size - 1; ++step) {
        char c = 0;
        const int n = readData(&c, 1);
        if (n < 0)
            return false;
        if (n == 0)
            continue;
        if (c == '\n') {
            if (stored > 0 && line[stored - 1] == '\r')
                line[--stored] = 0;
            count = stored;
            return true;
        }
        line[stored++] = c;
    }
    count = size;
    return true;
}

}  // namespace VIZeridu
