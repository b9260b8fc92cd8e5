// The engine transport's UDP client: one command stream per datagram, on a local port that
// the system chooses. A received stream ends with the sender's IPv4 address (int value, bytes
// in network order) and port (short value), appended after the sender's own values.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "CCObject.h"

namespace VIZeridu {

class SCDataTransStream;

class SCUdpClient : public core2d::CCObject {
public:
    // Largest datagram taken; longer ones arrive cut and fail the size check.
    static constexpr int kMaxDatagram = 512;

    SCUdpClient();
    ~SCUdpClient() override;

    // (Re)opens the socket, bound to any local address and a port the system picks.
    bool open();
    void close();
    bool isOpened() const { return m_bOpened.load(); }

    // The next datagram that passes the checks, as a new stream owned by the caller; null
    // when none is waiting. Datagrams failing the checks are dropped.
    SCDataTransStream* receiveR();
    // Sends the stream as one datagram to the address (host order) and port; true when all
    // of it went out.
    bool send(unsigned int address, unsigned short port, SCDataTransStream* stream);
    bool isReadReady(int timeoutMs) const;
    bool isWriteReady(int timeoutMs) const;
    // The descriptor, for callers that wait on several sockets at once; -1 when closed.
    int getSocket() const { return m_fd.load(); }

    // The check and conversion of one received datagram: at least 3 and at most kMaxDatagram
    // bytes whose first two (big-endian) equal its length. Null when it fails them.
    static SCDataTransStream* streamFromDatagram(const unsigned char* bytes, size_t length, uint32_t address,
                                                 uint16_t port);

private:
    std::atomic<bool> m_bOpened{false};
    std::atomic<int> m_fd{-1};
    std::mutex m_lock;  // the main thread may close while the transport thread receives
};

}  // namespace VIZeridu
