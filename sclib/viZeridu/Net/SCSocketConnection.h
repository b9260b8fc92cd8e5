// One IPv4 TCP connection of the engine transport: host, port, blocking mode and time-out,
// connected with a bounded wait. The receiving thread may close it while another thread sends
// on it: the platform's socket keeps the descriptor alive until the send is over, so a send
// never reaches a descriptor that was closed.
#pragma once

#include <atomic>

#include "CCObject.h"
#include "CCSocket.h"
#include "SCString.h"

namespace core2d {
class CCWorkerWakeup;
}

namespace VIZeridu {

class SCSocketConnection : public core2d::CCObject {
public:
    // Longest wait for a connection to come up.
    static constexpr int kConnectWaitMs = 15000;
    // Size asked for the socket's send and receive buffers.
    static constexpr int kSocketBufferSize = 65535;

    SCSocketConnection();
    ~SCSocketConnection() override;

    virtual const SCString& getHostName() const { return m_host; }
    virtual void setHostName(const SCString& host) { m_host = host; }
    virtual unsigned short getPort() const { return m_port; }
    virtual void setPort(unsigned short port) { m_port = port; }
    virtual bool getBlocking() const { return m_blocking; }
    virtual void setBlocking(bool blocking) { m_blocking = blocking; }
    virtual int getTimeOut() const { return m_timeOutMs; }
    virtual void setTimeOut(int milliseconds) { m_timeOutMs = milliseconds; }

    // The host's first address as dotted text, owned by the caller; null when the host is
    // empty or unknown (the failure goes to the trace log).
    SCString* getIp();
    bool connect();
    // The wake-up of the worker that uses this connection: its stop ends a connect, a send or a
    // wait under way at once, so that stopping a link never waits out the connect. Null for
    // none; it must outlive the connection.
    void setWakeup(const core2d::CCWorkerWakeup* wake) { m_pWake = wake; }
    bool isConnected() const { return m_connected.load(); }
    void close();

    // Bytes sent (all of them unless the wait timed out, a stop came or the link failed midway);
    // -1 when not connected or nothing could be sent.
    int writeData(const void* data, int size);
    // Bytes received; 0 when nothing is there now; -1 once the link is gone (it is closed).
    int readData(void* buffer, int size);
    bool isReadReady(int timeoutMs) const;
    bool isWriteReady(int timeoutMs) const;
    // The wait behind isReadReady, telling a stop or a closed socket from a time-out.
    core2d::CCSocket::Wait waitReadable(int timeoutMs) const;
    // One line without its CR LF into buffer, terminated; count receives its length (the buffer
    // size when no newline came within size - 1 reads). False when the link failed.
    bool readLine(void* buffer, int& count, int size);

    // The platform socket, for callers that wait on several sockets at once.
    const core2d::CCSocket& getSocket() const { return m_socket; }

private:
    // The host's first address; false (logged) when the host is empty or unknown.
    bool resolve(uint32_t& address) const;

    SCString m_host;
    unsigned short m_port = 0;
    bool m_blocking = true;
    int m_timeOutMs = 30000;
    core2d::CCSocket m_socket;
    std::atomic<bool> m_connected{false};
    const core2d::CCWorkerWakeup* m_pWake = nullptr;  // not owned
};

}  // namespace VIZeridu
