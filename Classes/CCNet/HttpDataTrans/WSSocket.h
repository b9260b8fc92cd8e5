// The game protocol's socket: sends messages over a TCP client and, in its process-wide
// instance, holds the locked queue of received messages.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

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
    void reclaimLocked();

    bool m_bWait = false;
    std::string m_host;
    unsigned short m_uPort = 0;
    WSPacketBatch m_received;     // received messages; those before the head are taken
    size_t m_receivedHead = 0;
    size_t m_receivedCount = 0;   // messages not yet taken
    std::mutex m_queueLock;
    std::unique_ptr<WSTcpClient> m_client;
    const core2d::CCWorkerWakeup* m_pWake = nullptr;
};

}  // namespace HttpDataTrans
