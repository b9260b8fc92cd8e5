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
    std::lock_guard<TakeLock> take(m_takeLock);
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_received.clear();
    m_receivedCount = 0;
    m_taken.clear();
    m_takenHead = 0;
    m_takenCount = 0;
    m_takenBytes = 0;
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
    m_anyReceived.store(true, std::memory_order_release);
    return true;
}

bool WSSocket::AddServerPackets(WSPacketBatch& batch)
{
    std::lock_guard<std::mutex> guard(m_queueLock);
    // The taken side's figures only fall behind the lock's back, so the sum never undercounts.
    const size_t queuedCount = m_receivedCount + m_takenCount.load(std::memory_order_acquire);
    const size_t queuedBytes = m_received.byteSize() + m_takenBytes.load(std::memory_order_acquire);
    if (queuedCount + batch.count() > kMaxQueuedMessages || queuedBytes + batch.byteSize() > kMaxQueuedBytes)
        return false;
    m_receivedCount += batch.count();
    m_received.append(batch);
    m_anyReceived.store(m_receivedCount > 0, std::memory_order_release);
    return true;
}

bool WSSocket::swapInLocked()
{
    // The used-up taken side keeps its capacity and goes back to the reader.
    m_taken.clear();
    m_takenHead = 0;
    m_takenBytes.store(0, std::memory_order_release);
    // Frames that find nothing new leave the reader's lock alone; a message queued just after
    // this look is taken on the next call.
    if (!m_anyReceived.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_taken.swap(m_received);
    m_takenCount.store(m_receivedCount, std::memory_order_release);
    m_takenBytes.store(m_taken.byteSize(), std::memory_order_release);
    m_receivedCount = 0;
    m_anyReceived.store(false, std::memory_order_release);
    return m_takenCount.load(std::memory_order_relaxed) > 0;
}

void WSSocket::tookLocked(size_t cursor, size_t count)
{
    m_takenHead = cursor;
    // Written only under the taking lock: a plain store, no read-modify-write, is enough.
    m_takenCount.store(m_takenCount.load(std::memory_order_relaxed) - count, std::memory_order_release);
    m_takenBytes.store(m_taken.byteSize() - cursor, std::memory_order_release);
}

bool WSSocket::GetServerMsgPacket(WSTransData& data)
{
    std::lock_guard<TakeLock> take(m_takeLock);
    if (!refillLocked())
        return false;
    size_t cursor = m_takenHead;
    m_taken.next(cursor, data);
    tookLocked(cursor, 1);
    return true;
}

size_t WSSocket::GetServerMsgPackets(WSPacketBatch& out, size_t max)
{
    std::lock_guard<TakeLock> take(m_takeLock);
    size_t taken = 0;
    // Twice at most: the rest of the taken side, then the incoming side swapped in.
    while (taken < max && refillLocked()) {
        const size_t before = out.count();
        const size_t wanted = std::min(max - taken, m_takenCount.load(std::memory_order_relaxed));
        const size_t cursor = m_taken.copyTo(m_takenHead, wanted, out);
        const size_t now = out.count() - before;
        tookLocked(cursor, now);
        taken += now;
    }
    return taken;
}

size_t WSSocket::GetServerMsgPackets(WSTransData* out, size_t max)
{
    std::lock_guard<TakeLock> take(m_takeLock);
    size_t taken = 0;
    while (taken < max && refillLocked()) {
        const size_t wanted = taken + std::min(max - taken, m_takenCount.load(std::memory_order_relaxed));
        const size_t before = taken;
        size_t cursor = m_takenHead;
        while (taken < wanted && m_taken.next(cursor, out[taken]))
            ++taken;
        tookLocked(cursor, taken - before);
    }
    return taken;
}

size_t WSSocket::queuedCount()
{
    std::lock_guard<TakeLock> take(m_takeLock);
    std::lock_guard<std::mutex> guard(m_queueLock);
    return m_receivedCount + m_takenCount.load(std::memory_order_relaxed);
}

}  // namespace HttpDataTrans
