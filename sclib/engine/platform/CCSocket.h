// One IPv4 socket, TCP or UDP, for the network code above the platform: connects that give up
// after a time and on a worker's stop, waits for readiness that a stop cuts short, sends of a
// whole buffer that never raise SIGPIPE, and a close that is safe while another thread is using
// the socket (its descriptor is given back only when that use is over). Descriptors of any
// number work. Addresses and ports are plain numbers (127.0.0.1 is 0x7F000001).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

namespace core2d {

class CCWorkerWakeup;

class CCSocket {
public:
    enum Wait {
        kReady = 0,     // ready, or an error or hang-up is pending that the next call reports
        kTimedOut = 1,
        kStopped = 2,   // the wake-up given was stopped
        kClosed = 3,    // no open socket (also: closed meanwhile by another thread)
    };

    CCSocket();
    ~CCSocket();
    CCSocket(const CCSocket&) = delete;
    CCSocket& operator=(const CCSocket&) = delete;

    // The first IPv4 address of a host name or dotted text; safe on any thread. False for a null
    // or empty name and when the lookup fails.
    static bool lookupIPv4(const char* host, uint32_t& address);
    // "a.b.c.d".
    static std::string addressText(uint32_t address);

    // A new TCP socket, replacing (closing) the one held.
    bool openStream();
    // A new UDP socket bound to any local address and a port the system picks.
    bool openDatagram();
    bool isOpen() const;
    // Ends the socket; a wait or transfer under way on another thread returns at once.
    void close();

    bool setKeepAlive(bool on);
    // The kernel's receive and send buffers, in bytes.
    bool setBufferSizes(int bytes);

    // Connects the stream socket, waiting at most timeoutMs (negative: no limit) and no longer
    // than until the wake-up, when given, is stopped. False when refused, unreachable, out of
    // time or stopped; the socket then stays open but unusable (close or reopen it).
    bool connect(uint32_t address, uint16_t port, int timeoutMs, const CCWorkerWakeup* wake = nullptr);

    // timeoutMs negative: no limit.
    Wait waitReadable(int timeoutMs, const CCWorkerWakeup* wake = nullptr) const;
    Wait waitWritable(int timeoutMs, const CCWorkerWakeup* wake = nullptr) const;
    // Ready when any of the open sockets can be read; closed ones are left out.
    static Wait waitAnyReadable(std::initializer_list<const CCSocket*> sockets, int timeoutMs,
                                const CCWorkerWakeup* wake = nullptr);

    // Sends every byte, waiting up to timeoutMs for room whenever the send buffer is full. The
    // bytes sent before the first time-out, stop or failure; -1 when a failure came first.
    int sendAll(const void* data, int size, int timeoutMs, const CCWorkerWakeup* wake = nullptr);
    // What can be read now, at most size bytes, never waiting: the count; 0 when nothing is
    // there yet; -1 when the peer closed the link or it failed.
    int receive(void* buffer, int size);

    // One datagram; true when all of it went out.
    bool sendTo(uint32_t address, uint16_t port, const void* data, int size);
    // One waiting datagram, at most size bytes of it, and its sender: the count; 0 when none is
    // waiting; -1 when the socket failed.
    int receiveFrom(void* buffer, int size, uint32_t& address, uint16_t& port);

    // The descriptor's number (-1 when closed), for tests that inspect the socket.
    int descriptor() const;

private:
    struct Descriptor;
    std::shared_ptr<Descriptor> handle() const;
    bool open(int type);

    mutable std::mutex m_lock;             // guards m_handle, never held while waiting
    std::shared_ptr<Descriptor> m_handle;  // each call holds its own copy while it works
};

}  // namespace core2d
