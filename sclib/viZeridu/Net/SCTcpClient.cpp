/*
 * Cuts engine-protocol frames out of a TCP byte stream. Each frame is a 16-bit big-endian size
 * that counts its own two bytes, followed by the body. receiveR first tries the bytes already
 * buffered, then reads one chunk and tries again, so each call returns at most one frame. A size
 * too small to be real clears the buffer and closes the link.
 */
#include "SCTcpClient.h"

#include "SCDataTransStream.h"
#include "SCSocketConnection.h"

namespace VIZeridu {

SCTcpClient::SCTcpClient() : m_pConnection(core2d::CCRefPtr<SCSocketConnection>::adopt(new SCSocketConnection())) {}

SCTcpClient::~SCTcpClient() = default;

bool SCTcpClient::connect(const char* host, unsigned short port)
{
    m_buffer.clear();
    m_pConnection->setHostName(SCString(host));
    m_pConnection->setPort(port);
    m_pConnection->setBlocking(false);
    return m_pConnection->connect();
}

bool SCTcpClient::connected() const
{
    return m_pConnection->isConnected();
}

bool SCTcpClient::send(SCDataTransStream* stream)
{
    if (!stream || !connected())
        return false;
    // Only a write of every byte counts as sent.
    return m_pConnection->writeData(stream->getBuffer(), stream->getSize()) == stream->getSize();
}

SCDataTransStream* SCTcpClient::receiveR()
{
    // Buffered frames go first, so a chunk holding several frames yields them over successive
    // calls.
    if (SCDataTransStream* frame = dealDataR())
        return frame;
    if (!connected())
        return nullptr;
    unsigned char chunk[kReadChunk];
    const int n = m_pConnection->readData(chunk, kReadChunk);
    // 0 is nothing there yet on the non-blocking link; -1 means it was closed.
    if (n <= 0)
        return nullptr;
    m_buffer.push_back(chunk, static_cast<unsigned int>(n));
    return dealDataR();
}

SCDataTransStream* SCTcpClient::dealDataR()
{
    bool malformed = false;
    SCDataTransStream* frame = cutFrame(m_buffer, malformed);
    if (malformed) {
        // Nothing after a broken size field can be trusted to start a frame.
        m_buffer.clear();
        m_pConnection->close();
    }
    return frame;
}

SCDataTransStream* SCTcpClient::cutFrame(SCBufferData& buffer, bool& malformed)
{
    malformed = false;
    if (buffer.getUsed() <= 2)
        return nullptr;
    const unsigned char* bytes = buffer.data();
    // Bytes 0x00 0x0A give 10: two size bytes and eight body bytes.
    const unsigned int size = static_cast<unsigned int>((bytes[0] << 8) | bytes[1]);
    // Sizes 0 and 1 cannot cover the size field itself.
    if (size < 2) {
        malformed = true;
        return nullptr;
    }
    if (buffer.getUsed() < size)
        return nullptr;
    auto* frame = new SCDataTransStream();
    // Only the body goes into the stream; if that fails the bytes stay buffered.
    if (size > 2 && !frame->write(bytes + 2, static_cast<unsigned short>(size - 2))) {
        frame->release();
        return nullptr;
    }
    buffer.pop_front(size);
    return frame;
}

}  // namespace VIZeridu
