// A socket with waited reads and writes, shared safely between the thread that reads it and the
// thread that writes and may close it: the platform's socket keeps the descriptor alive until
// a read or write under way is over, so a close never hands its number to another socket.
#pragma once

#include "CCSocket.h"

namespace core2d {
class CCWorkerWakeup;
}

class WSConnection {
public:
    WSConnection() = default;
    virtual ~WSConnection();
    WSConnection(const WSConnection&) = delete;
    WSConnection& operator=(const WSConnection&) = delete;

    // One read of at most size bytes once readable: the count, 0 when nothing came in time,
    // -1 when the peer closed or the read failed. A negative time-out means the stored one.
    int readn(void* buffer, int size, int timeoutMs);
    // Writes all bytes unless the socket stays unwritable or fails: the count written, or -1.
    int writeData(const void* bytes, int count, int timeoutMs);
    bool isReadReady(int timeoutMs) const;
    bool isWriteReady(int timeoutMs) const;
    // Waits for bytes like isReadReady, but returns at once when the wake-up is stopped.
    bool waitReadable(int timeoutMs, const core2d::CCWorkerWakeup* wake) const;

    void setTimeout(int timeoutMs) { m_nTimeout = timeoutMs; }
    int getTimeout() const { return m_nTimeout; }
    void close();
    bool isOpen() const;
    core2d::CCSocket& getSocket() { return m_socket; }

protected:
    core2d::CCSocket m_socket;
    int m_nTimeout = -1;  // ms; negative waits without limit
    // The last read filled the caller's buffer: more bytes are most likely waiting on the
    // connected socket, so the next read is tried before any wait.
    bool m_lastReadFull = false;
};
