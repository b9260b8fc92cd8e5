// The game protocol's socket: sends messages over a TCP client and, in its process-wide
// instance, holds the locked queue of received messages. The queue has two sides: the reader
// appends to the incoming one, and the taker, once it has used up what it holds, swaps the
// whole incoming side out under one lock; both sides together are bounded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "CCObject.h"
#include "WSPacketBatch.h"
#include "WSTcpClient.h"
#include "WSTransData.h"

namespace HttpDataTrans {

class WSSocket : public core2d::CCObject {
public:
    WSSocket();
    ~WSSocket() override;

    static WSSocket* shareWSSocket();

    // wait: true gives sends and reads a 30 s limit; false makes reads poll and sends not wait.
    bool Connect(const char* host, unsigned short port, bool wait);
    bool SendMsg(WSTransData* data);
    // False when the link is closed or has just failed; true with count 0 when nothing came.
    bool Receive(unsigned char* buffer, int& count, int size);

    // Queues one message whatever the queue holds (the link-lost message must always arrive).
    bool AddServerMsgPacket(WSTransData data);
    // Queues a batch of received packets under one lock and empties the batch. False, with
    // nothing queued and the batch kept, when the queue would pass kMaxQueuedMessages or
    // kMaxQueuedBytes: the server sends faster than the game takes.
    bool AddServerPackets(WSPacketBatch& batch);
    bool GetServerMsgPacket(WSTransData& data);
    // Moves at most max of the oldest messages into out under one lock; returns how many.
    size_t GetServerMsgPackets(WSPacketBatch& out, size_t max);
    // Copies at most max of the oldest messages, under one lock, into out[0], out[1] and on;
    // returns how many. Each message is copied once, straight into the object it is read from.
    size_t GetServerMsgPackets(WSTransData* out, size_t max);
    size_t queuedCount();
    // Bytes every game socket of the process has written so far (whole packets only); a test
    // waits on it until a stand-in server holds everything the client sent.
    static uint64_t bytesWritten();
    void Close() { m_client->close(); }
    // A stop of this wake-up ends a connect or an idle wait under way; it must outlive the socket.
    void setWakeup(const core2d::CCWorkerWakeup* wake) { m_pWake = wake; m_client->setWakeup(wake); }
    // Waits at most timeoutMs for bytes to read; false at once when the wake-up is stopped.
    bool WaitForData(int timeoutMs) const { return m_client->waitReadable(timeoutMs, m_pWake); }

    static constexpr int kWaitTimeoutMs = 30000;
    static constexpr int kSocketBufferSize = 262144;
    // Far beyond any real burst: the game takes ten messages a frame.
    static constexpr size_t kMaxQueuedMessages = 100000;
    static constexpr size_t kMaxQueuedBytes = 32u << 20;

private:
    int timeout() const { return m_bWait ? kWaitTimeoutMs : -1; }
    // With the taking lock held: true when the taken side has a message, after swapping the
    // incoming side in if it had none.
    bool refillLocked() { return m_takenCount.load(std::memory_order_relaxed) > 0 || swapInLocked(); }
    // refillLocked once the taken side is used up.
    bool swapInLocked();
    // With the taking lock held: the entries before the cursor are taken.
    void tookLocked(size_t cursor, size_t count);

    bool m_bWait = false;
    std::string m_host;
    unsigned short m_uPort = 0;
    WSPacketBatch m_received;     // incoming side: received messages not yet swapped out
    size_t m_receivedCount = 0;
    std::atomic<bool> m_anyReceived{false};  // the incoming side holds a message: worth a swap
    std::mutex m_queueLock;       // guards the incoming side
    WSPacketBatch m_taken;        // taken side: messages before the head are handed out
    size_t m_takenHead = 0;
    // Guards the taken side; taken before m_queueLock, never after. A flag rather than a mutex:
    // the game thread is nearly always the only taker and takes once a frame, for the short
    // copy of a frame's messages, where a mutex's lock and unlock cost more than the copy.
    class TakeLock {
    public:
        void lock()
        {
            while (m_held.exchange(true, std::memory_order_acquire))
                std::this_thread::yield();
        }
        void unlock() { m_held.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> m_held{false};
    };
    TakeLock m_takeLock;
    // What the taken side still holds, read by the reader for the bounds.
    std::atomic<size_t> m_takenCount{0};
    std::atomic<size_t> m_takenBytes{0};
    std::unique_ptr<WSTcpClient> m_client;
    const core2d::CCWorkerWakeup* m_pWake = nullptr;
};

}  // namespace HttpDataTrans
