#include "WSConnection.h"

#include <cerrno>

#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

WSMutex& WSMutex::closeLock()
{
    static WSMutex lock;
    return lock;
}

WSConnection::Use::Use(WSConnection& connection)
{
    WSMutex::closeLock().lock();
    if (connection.m_bOpen && connection.m_pCloseCount) {
        m_fd = connection.m_nSocket;
        m_pCount = connection.m_pCloseCount;
        ++*m_pCount;
    }
    WSMutex::closeLock().unlock();
}

WSConnection::Use::~Use()
{
    if (!m_pCount)
        return;
    WSMutex::closeLock().lock();
    dropCount(m_fd, m_pCount);
    WSMutex::closeLock().unlock();
}

// Called under the close lock.
void WSConnection::dropCount(int fd, int* count)
{
    if (--*count > 0)
        return;
    delete count;
    if (fd >= 0)
        ::close(fd);
}

WSConnection::~WSConnection()
{
    close();
}

bool WSConnection::waitReady(int fd, bool write, int timeoutMs) const
{
    if (fd < 0 || fd >= FD_SETSIZE)
        return false;
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(fd, &ready);
    FD_SET(fd, &failed);
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int n = select(fd + 1, write ? nullptr : &ready, write ? &ready : nullptr, &failed,
                         timeoutMs >= 0 ? &limit : nullptr);
    return n > 0 && FD_ISSET(fd, &ready);
}

bool WSConnection::isReadReady(int timeoutMs) const
{
    return waitReady(m_nSocket, false, timeoutMs);
}

bool WSConnection::isWriteReady(int timeoutMs) const
{
    return waitReady(m_nSocket, true, timeoutMs);
}

int WSConnection::readn(void* buffer, int size, int timeoutMs)
{
    Use use(*this);
    if (use.fd() < 0)
        return -1;
    if (timeoutMs < 0)
        timeoutMs = m_nTimeout;
    if (!waitReady(use.fd(), false, timeoutMs))
        return 0;
    const ssize_t n = ::recv(use.fd(), buffer, size > 0 ? size_t(size) : 0, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    return n > 0 ? int(n) : -1;
}

int WSConnection::writeData(const void* bytes, int count, int timeoutMs)
{
    Use use(*this);
    if (use.fd() < 0)
        return -1;
    if (timeoutMs < 0)
        timeoutMs = m_nTimeout;
    const char* p = static_cast<const char*>(bytes);
    int written = 0;
    while (written < count) {
        if (!waitReady(use.fd(), true, timeoutMs))
            break;
        // MSG_NOSIGNAL: a peer that has gone must give an error here, not kill the process.
        const ssize_t n = ::send(use.fd(), p + written, size_t(count - written), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            if (written == 0)
                return -1;
            break;
        }
        written += int(n);
    }
    return written;
}

void WSConnection::setState()
{
    WSMutex::closeLock().lock();
    // A count already present belongs to this same descriptor (a socket that has just been
    // connected), and readers may hold it, so it is kept rather than replaced.
    if (!m_pCloseCount)
        m_pCloseCount = new int(1);
    m_bOpen = true;
    WSMutex::closeLock().unlock();
    setBlocking(m_bBlocking);
}

void WSConnection::setBlocking(bool blocking)
{
    m_bBlocking = blocking;
    if (m_nSocket < 0)
        return;
    int nonBlocking = blocking ? 0 : 1;
    ioctl(m_nSocket, FIONBIO, &nonBlocking);
}

void WSConnection::close()
{
    WSMutex::closeLock().lock();
    if (m_bOpen) {
        m_bOpen = false;
        if (m_pCloseCount)
            dropCount(m_nSocket, m_pCloseCount);
        m_pCloseCount = nullptr;
        m_nSocket = -1;
    }
    WSMutex::closeLock().unlock();
}

bool WSConnection::isOpen() const
{
    WSMutex::closeLock().lock();
    const bool open = m_bOpen;
    WSMutex::closeLock().unlock();
    return open;
}
