/*
 * Wraps one datagram socket. receiveR reads at most kMaxDatagram bytes, and streamFromDatagram
 * checks their two-byte size prefix and turns them, with the sender's address and port, into a new
 * stream. send waits briefly for the socket to become writable and then sends a stream's bytes as
 * one datagram.
 */
#include "SCUdpClient.h"

#include "SCDataTransStream.h"

using core2d::CCSocket;

namespace VIZeridu {

SCUdpClient::SCUdpClient() = default;

SCUdpClient::~SCUdpClient()
{
    // The socket is closed together with the client.
    close();
}

bool SCUdpClient::open()
{
    return m_socket.openDatagram();
}

void SCUdpClient::close()
{
    m_socket.close();
}

SCDataTransStream* SCUdpClient::streamFromDatagram(const unsigned char* bytes, size_t length, uint32_t address,
                                                   uint16_t port)
{
    // The first two bytes, high byte first, must equal the whole datagram's length. For example, 7
    // bytes starting 0x00 0x07 pass, while 7 bytes starting 0x00 0x08 are dropped.
    if (!bytes || length < 3 || length > kMaxDatagram || static_cast<size_t>((bytes[0] << 8) | bytes[1]) != length)
        return nullptr;
    auto* stream = new SCDataTransStream();
    // The size prefix is left out, so the stream holds only the body, with the sender appended
    // after it.
    stream->write(bytes + 2, static_cast<unsigned short>(length - 2));
    stream->writeInt(static_cast<int>(address));
    stream->writeShort(port);
    return stream;
}

SCDataTransStream* SCUdpClient::receiveR()
{
    unsigned char datagram[kMaxDatagram];
    uint32_t address = 0;
    uint16_t port = 0;
    const int n = m_socket.receiveFrom(datagram, sizeof(datagram), address, port);
    // A count of zero or less gives null, the same answer as when nothing is waiting.
    if (n <= 0)
        return nullptr;
    return streamFromDatagram(datagram, static_cast<size_t>(n), address, port);
}

bool SCUdpClient::send(unsigned int address, unsigned short port, SCDataTransStream* stream)
{
    // Waits at most 1 ms for writability; past that the send is refused instead of blocking.
    if (!stream || !isWriteReady(1))
        return false;
    return m_socket.sendTo(address, port, stream->getBuffer(), stream->getSize());
}

bool SCUdpClient::isReadReady(int timeoutMs) const
{
    return m_socket.waitReadable(timeoutMs) == CCSocket::kReady;
}

bool SCUdpClient::isWriteReady(int timeoutMs) const
{
    return m_socket.waitWritable(timeoutMs) == CCSocket::kReady;
}

}  // namespace VIZeridu
