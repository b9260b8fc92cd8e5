#include "WSSocket.h"

#include <sys/socket.h>

namespace HttpDataTrans {

WSSocket::WSSocket() : m_client(new WSTcpClient(false))
{
    pthread_mutex_init(&m_queueLock, nullptr);
}

WSSocket::~WSSocket()
{
    m_client->close();
    pthread_mutex_lock(&m_queueLock);
    m_received.clear();
    m_receivedCount = 0;
    m_receivedHead = 0;
    pthread_mutex_unlock(&m_queueLock);
    pthread_mutex_destroy(&m_queueLock);
}

WSSocket* WSSocket::shareWSSocket()
{
    static WSSocket shared;
    return &shared;
}

bool WSSocket::Connect(const char* host, unsigned short port, bool wait)
{
    m_bWait = wait;
    m_host = host ? host : "";
    m_uPort = port;
    m_client->setServer(m_host, port, wait);
    if (!wait) {
        m_client->setTimeout(0);
        const int fd = m_client->getDescriptor();
        int on = 1;
        int size = kSocketBufferSize;
        setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        // No SO_NOSIGPIPE here: every send passes MSG_NOSIGNAL instead.
    }
    return m_client->connect();
}

bool WSSocket::SendMsg(WSTransData* data)
{
    if (!data || !data->getBuffer())
        return false;
    data->SetPackageSize();
    const int length = data->getLength();
    const int written = m_client->writeData(data->getBuffer(), length, timeout());
    if (written == -1)
        return false;
    if (written == length)
        return true;
    // Part of a packet went out: the stream is out of step, so the link is dropped.
    m_client->close();
    return false;
}

bool WSSocket::Receive(unsigned char* buffer, int& count, int size)
{
    if (!m_client->isOpen())
        return false;
    const int n = m_client->readn(buffer, size, timeout());
    if (n == -1) {
        m_client->close();
        return false;
    }
    count = n;
    return true;
}

bool WSSocket::AddServerMsgPacket(WSTransData data)
{
    enqueue(data.getBuffer(), data.getLength(), data.getReadPos(), data.getWritePos());
    return true;
}

bool WSSocket::AddServerPacket(const unsigned char* packet, unsigned short length)
{
    enqueue(packet, length, 2, length);
    return true;
}

void WSSocket::enqueue(const unsigned char* bytes, unsigned short length, unsigned short readPos,
                       unsigned short writePos)
{
    const unsigned char header[6] = {uint8_t(length), uint8_t(length >> 8), uint8_t(readPos),
                                     uint8_t(readPos >> 8), uint8_t(writePos), uint8_t(writePos >> 8)};
    pthread_mutex_lock(&m_queueLock);
    m_received.insert(m_received.end(), header, header + sizeof header);
    if (bytes)
        m_received.insert(m_received.end(), bytes, bytes + length);
    else
        m_received.resize(m_received.size() + length);
    ++m_receivedCount;
    pthread_mutex_unlock(&m_queueLock);
}

bool WSSocket::GetServerMsgPacket(WSTransData& data)
{
    pthread_mutex_lock(&m_queueLock);
    const bool any = m_receivedCount > 0;
    if (any) {
        const unsigned char* entry = m_received.data() + m_receivedHead;
        const uint16_t length = uint16_t(entry[0] | entry[1] << 8);
        data.assign(entry + 6, length, uint16_t(entry[2] | entry[3] << 8), uint16_t(entry[4] | entry[5] << 8));
        m_receivedHead += 6 + size_t(length);
        --m_receivedCount;
        if (m_receivedCount == 0) {
            m_received.clear();
            m_receivedHead = 0;
        } else if (m_receivedHead > m_received.size() / 2 && m_receivedHead > 65536) {
            // drop the taken entries once they are the larger part of the block
            m_received.erase(m_received.begin(), m_received.begin() + std::ptrdiff_t(m_receivedHead));
            m_receivedHead = 0;
        }
    }
    pthread_mutex_unlock(&m_queueLock);
    return any;
}

size_t WSSocket::queuedCount()
{
    pthread_mutex_lock(&m_queueLock);
    const size_t n = m_receivedCount;
    pthread_mutex_unlock(&m_queueLock);
    return n;
}

}  // namespace HttpDataTrans
