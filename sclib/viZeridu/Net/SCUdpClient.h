// The engine transport's UDP client: one command stream per datagram, on a local port that
// the system chooses. A received stream ends with the sender's IPv4 address (int value, bytes
// in network order) and port (short value), appended after the sender's own values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "CCObject.h"
#include "CCSocket.h"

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
    bool isOpened() const { return m_socket.isOpen(); }

    // The next datagram that passes the checks, as a new stream owned by the caller; null
    // when none is waiting. Datagrams failing the checks are dropped.
    SCDataTransStream* receiveR();
    // Sends the stream as one datagram to the address (host order) and port; true when all
    // of it went out.
    bool send(unsigned int address, unsigned short port, SCDataTransStream* stream);
    bool isReadReady(int timeoutMs) const;
    bool isWriteReady(int timeoutMs) const;
    // The descriptor's number, for tests that ask the system about it; -1 when closed.
    int getSocket() const { return m_socket.descriptor(); }
    // The platform socket, for callers that wait on several sockets at once. The main thread
    // may close it while the transport thread receives: the platform socket allows that.
    const core2d::CCSocket& getPlatformSocket() const { return m_socket; }

    // The check and conversion of one received datagram: at least 3 and at most kMaxDatagram
    // bytes whose first two (big-endian) equal its length. Null when it fails them.
    static SCDataTransStream* streamFromDatagram(const unsigned char* bytes, size_t length, uint32_t address,
                                                 uint16_t port);

private:
    core2d::CCSocket m_socket;
};

}  // namespace VIZeridu
