#include "WSSocket.h"

#include <algorithm>
#include <atomic>

namespace HttpDataTrans {

namespace {
std::atomic<uint64_t> s_bytesWritten{0};
}  // namespace

uint64_t WSSocket::bytesWritten()
{
    return s_bytesWritten.load();
}

WSSocket::WSSocket() : m_client(new WSTcpClient(false)) {}

WSSocket::~WSSocket()
{
    m_client->close();
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_received.clear();
    m_receivedCount = 0;
    m_receivedHead = 0;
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
        m_client->getSocket().setKeepAlive(true);
        m_client->getSocket().setBufferSizes(kSocketBufferSize);
        // No SO_NOSIGPIPE here: the platform's sends never raise SIGPIPE.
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
    if (written == length) {
        s_bytesWritten += static_cast<uint64_t>(length);
        return true;
    }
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
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_received.add(data.getBuffer(), data.getLength(), data.getReadPos(), data.getWritePos());
    ++m_receivedCount;
    return true;
}

bool WSSocket::AddServerPackets(WSPacketBatch& batch)
{
    std::lock_guard<std::mutex> guard(m_queueLock);
    const size_t queuedBytes = m_received.byteSize() - m_receivedHead;
    if (m_receivedCount + batch.count() > kMaxQueuedMessages || queuedBytes + batch.byteSize() > kMaxQueuedBytes)
        return false;
    m_receivedCount += batch.count();
    m_received.append(batch);
    return true;
}

bool WSSocket::GetServerMsgPacket(WSTransData& data)
{
    std::lock_guard<std::mutex> guard(m_queueLock);
    const bool any = m_receivedCount > 0;
    if (any) {
        m_received.next(m_receivedHead, data);
        --m_receivedCount;
        reclaimLocked();
    }
    return any;
}

size_t WSSocket::GetServerMsgPackets(WSPacketBatch& out, size_t max)
{
    std::lock_guard<std::mutex> guard(m_queueLock);
    const size_t before = out.count();
    m_receivedHead = m_received.copyTo(m_receivedHead, std::min(max, m_receivedCount), out);
    const size_t taken = out.count() - before;
    m_receivedCount -= taken;
    reclaimLocked();
    return taken;
}

void WSSocket::reclaimLocked()
{
    if (m_receivedCount == 0) {
        m_received.clear();
        m_receivedHead = 0;
    } else if (m_receivedHead > 65536 && m_receivedHead > m_received.byteSize() / 2) {
        // drop the taken entries once they are the larger part of the block
        m_received.dropBefore(m_receivedHead);
        m_receivedHead = 0;
    }
}

size_t WSSocket::queuedCount()
{
    std::lock_guard<std::mutex> guard(m_queueLock);
    return m_receivedCount;
}

}  // namespace HttpDataTrans
