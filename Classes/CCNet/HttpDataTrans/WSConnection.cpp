/*
 * Wraps a CCSocket with time-outs. When given a negative time-out, readn and writeData fall back
 * to the stored m_nTimeout. Right after a read that filled the buffer, readn tries the socket
 * before any readiness wait.
 */
#include "WSConnection.h"

using core2d::CCSocket;

WSConnection::~WSConnection()
{
    close();
}

bool WSConnection::isReadReady(int timeoutMs) const
{
    return m_socket.waitReadable(timeoutMs) == CCSocket::kReady;
}

bool WSConnection::isWriteReady(int timeoutMs) const
{
    return m_socket.waitWritable(timeoutMs) == CCSocket::kReady;
}

bool WSConnection::waitReadable(int timeoutMs, const core2d::CCWorkerWakeup* wake) const
{
    return m_socket.waitReadable(timeoutMs, wake) == CCSocket::kReady;
}

int WSConnection::readn(void* buffer, int size, int timeoutMs)
{
    if (!m_socket.isOpen())
        return -1;
    if (m_lastReadFull && buffer && size > 0) {
        // A busy link: read straight away. When nothing came, or the read failed, the wait
        // below decides as it always does.
        const int got = m_socket.receive(buffer, size);
        m_lastReadFull = got == size;
        // A read of 0 or -1 here falls through to the waited read, whose result alone is returned.
        if (got > 0)
            return got;
    }
    if (timeoutMs < 0)
        timeoutMs = m_nTimeout;
    const CCSocket::Wait ready = m_socket.waitReadable(timeoutMs);
    // A closed peer returns -1, while a time-out returns 0.
    if (ready == CCSocket::kClosed)
        return -1;
    if (ready != CCSocket::kReady)
        return 0;
    const int got = m_socket.receive(buffer, size);
    // size > 0 keeps an empty read from counting as full, which would make the next read skip its
    // wait.
    m_lastReadFull = size > 0 && got == size;
    return got;
}

int WSConnection::writeData(const void* bytes, int count, int timeoutMs)
{
    if (!m_socket.isOpen())
        return -1;
    if (timeoutMs < 0)
        timeoutMs = m_nTimeout;
    return m_socket.sendAll(bytes, count, timeoutMs);
}

void WSConnection::close()
{
    // Cleared so that a reopened socket starts with a waited read.
    m_lastReadFull = false;
    m_socket.close();
}

bool WSConnection::isOpen() const
{
    return m_socket.isOpen();
}
