// One IPv4 TCP connection of the engine transport: host, port, blocking mode and time-out,
// connected with a bounded wait. The receiving thread may close it while another thread sends
// on it: both go through one lock, so a send never reaches a descriptor that was closed.
#pragma once

#include <atomic>
#include <mutex>

#include "CCObject.h"
#include "SCString.h"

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
    // Makes a connect under way on another thread give up within a few milliseconds (or the
    // next one, if none is under way yet), so that stopping a link never waits out the connect.
    void abortConnect() { m_abortConnect = true; }
    // A flag of the caller's that also makes a connect give up once set, such as a worker's
    // stop request; null for none. It must outlive the connection.
    void setAbortFlag(const std::atomic<bool>* flag) { m_pAbortFlag = flag; }
    bool isConnected() const { return m_connected.load(); }
    void close();

    // Bytes sent (all of them unless the wait timed out or the link failed midway); -1 when
    // not connected or nothing could be sent.
    int writeData(const void* data, int size);
    // Bytes received; 0 when nothing is there now; -1 once the link is gone (it is closed).
    int readData(void* buffer, int size);
    bool isReadReady(int timeoutMs) const;
    bool isWriteReady(int timeoutMs) const;
    // One line without its CR LF into buffer, terminated; count receives its length (the buffer
    // size when no newline came within size - 1 reads). False when the link failed.
    bool readLine(void* buffer, int& count, int size);

    // The descriptor, for callers that wait on several sockets at once; -1 when closed.
    int getSocket() const { return m_fd.load(); }

private:
    void closeLocked();

    SCString m_host;
    unsigned short m_port = 0;
    bool m_blocking = true;
    int m_timeOutMs = 30000;
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_abortConnect{false};
    const std::atomic<bool>* m_pAbortFlag = nullptr;  // not owned
    std::mutex m_lock;  // held around send, recv and close
};

}  // namespace VIZeridu
