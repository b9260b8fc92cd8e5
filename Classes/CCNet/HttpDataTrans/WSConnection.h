// A socket descriptor with waited reads and writes, shared safely between the thread that
// reads it and the thread that writes and may close it.
#pragma once

#include <cstdint>

#include <netinet/in.h>
#include <pthread.h>

// The process-wide lock that guards the open flag and close count of every connection.
class WSMutex {
public:
    WSMutex() { pthread_mutex_init(&m_mutex, nullptr); }
    ~WSMutex() { pthread_mutex_destroy(&m_mutex); }
    WSMutex(const WSMutex&) = delete;
    WSMutex& operator=(const WSMutex&) = delete;
    void lock() { pthread_mutex_lock(&m_mutex); }
    void unlock() { pthread_mutex_unlock(&m_mutex); }

    static WSMutex& closeLock();

private:
    pthread_mutex_t m_mutex;
};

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

    void setState();
    void setBlocking(bool blocking);
    void setTimeout(int timeoutMs) { m_nTimeout = timeoutMs; }
    int getTimeout() const { return m_nTimeout; }
    void close();
    bool isOpen() const;
    int getDescriptor() const { return m_nSocket; }

protected:
    // Keeps the descriptor alive across one read or write, so that a close from another thread
    // cannot hand the number to a new socket while it is still in use here.
    class Use {
    public:
        explicit Use(WSConnection& connection);
        ~Use();
        int fd() const { return m_fd; }

    private:
        int m_fd = -1;
        int* m_pCount = nullptr;
    };
    static void dropCount(int fd, int* count);
    bool waitReady(int fd, bool write, int timeoutMs) const;

    int* m_pCloseCount = nullptr;  // shared by every holder of the descriptor
    int m_nTimeout = -1;           // ms; negative waits without limit
    int m_nSocket = -1;
    bool m_bOpen = false;
    sockaddr_in m_address{};       // peer of the last connect
    bool m_bBlocking = true;
};
