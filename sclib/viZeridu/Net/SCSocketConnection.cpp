/*
 * Carries out the connection's name lookup, connect, close, send and receive on top of the
 * platform socket. The m_connected flag gates writeData and readData. Both connect and any failed
 * read clear it through close, so every caller sees -1 once the link is gone. The blocking mode
 * decides whether a read first waits up to m_timeOutMs or goes straight to the socket. readLine
 * builds lines one byte at a time over readData.
 */
#include "SCSocketConnection.h"

#include <cstring>

#include "CCCommon.h"
#include "CCWorkerWakeup.h"
#include "scLog.h"

using core2d::CCLog;
using core2d::CCSocket;

namespace VIZeridu {

SCSocketConnection::SCSocketConnection() = default;

SCSocketConnection::~SCSocketConnection()
{
    close();
}

bool SCSocketConnection::resolve(uint32_t& address) const
{
    if (CCSocket::lookupIPv4(m_host.getData(), address))
        return true;
    if (!m_host.isEmpty())
        scLog("gethostbyname error:%s", m_host.getData());
    return false;
}

SCString* SCSocketConnection::getIp()
{
    uint32_t address = 0;
    return resolve(address) ? new SCString(CCSocket::addressText(address).c_str()) : nullptr;
}

bool SCSocketConnection::connect()
{
    // Any earlier link is dropped first, so m_connected stays false until every step below
    // succeeds.
    close();
    uint32_t address = 0;
    // Each step runs only when the one before succeeded; a stop of the worker's wake-up cuts the
    // connect wait short.
    const bool up = m_socket.openStream() && resolve(address) &&
                    m_socket.connect(address, m_port, kConnectWaitMs, m_pWake) &&
         m_socket.setBufferSizes(kSocketBufferSize);
    if (!up) {
        CCLog("connect server error! host:%s, port:%d", m_host.getData(), m_port);
        m_socket.close();
        return false;
    }
    m_connected = true;
    return true;
}

void SCSocketConnection::close()
{
    m_connected = false;
    m_socket.close();
}

int SCSocketConnection::writeData(const void* data, int size)
{
    if (!m_connected)
        return -1;
    if (!data || size <= 0)
        return 0;
    // A full send buffer is waited out rather than leaving half a frame on the wire, which would
    // corrupt every frame after it.
    const int sent = m_socket.sendAll(data, size, m_timeOutMs, m_pWake);
    if (sent < 0 || sent == size)
        return sent;
    // Cut short by the time-out, a stop, or a close on another thread.
    if (!m_connected || !m_blocking)
        return sent == 0 ? -1 : sent;
    // A stop is not a time-out, so only a real time-out is logged.
    if (!(m_pWake && m_pWake->isStopped()))
        CCLog("socket write time out !");
    return sent;
}

int SCSocketConnection::readData(void* buffer, int size)
{
    if (!m_connected)
        return -1;
    if (!buffer || size <= 0)
        return 0;
    // Only blocking reads wait; running out of time closes the link so the caller gets -1 as for a
    // failure.
    if (m_blocking && !isReadReady(m_timeOutMs)) {
        CCLog("socket read time out !");
        close();
        return -1;
    }
    const int n = m_socket.receive(buffer, size);
    if (n < 0) {
        // Logged only when another thread has not closed the link already.
        if (m_connected)
            CCLog("socket closed !");
        close();
    }
    return n;
}

CCSocket::Wait SCSocketConnection::waitReadable(int timeoutMs) const
{
    return m_socket.waitReadable(timeoutMs, m_pWake);
}

bool SCSocketConnection::isReadReady(int timeoutMs) const
{
    return waitReadable(timeoutMs) == CCSocket::kReady;
}

bool SCSocketConnection::isWriteReady(int timeoutMs) const
{
    return m_socket.waitWritable(timeoutMs, m_pWake) == CCSocket::kReady;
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
    // At most size - 1 reads, keeping the memset zero as terminator; a read that found nothing
    // still uses a step. With size 8 and "OK\r\n", the CR is stored and then removed at the LF,
    // giving count 2.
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
    // No newline came: count equals size to mark the line as cut.
    count = size;
    return true;
}

}  // namespace VIZeridu
