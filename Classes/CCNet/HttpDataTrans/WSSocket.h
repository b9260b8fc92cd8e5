// The game protocol's socket: sends messages over a TCP client and, in its process-wide
// instance, holds the locked queue of received messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pthread.h>

#include "CCObject.h"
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

    bool AddServerMsgPacket(WSTransData data);
    // Queues one whole received packet, its length field included, to be read from its id.
    bool AddServerPacket(const unsigned char* packet, unsigned short length);
    bool GetServerMsgPacket(WSTransData& data);
    size_t queuedCount();
    void Close() { m_client->close(); }

    static constexpr int kWaitTimeoutMs = 30000;
    static constexpr int kSocketBufferSize = 262144;

private:
    int timeout() const { return m_bWait ? kWaitTimeoutMs : -1; }
    void enqueue(const unsigned char* bytes, unsigned short length, unsigned short readPos,
                 unsigned short writePos);

    bool m_bWait = false;
    std::string m_host;
    unsigned short m_uPort = 0;
    // Received messages wait as bytes in one block rather than as objects, so queueing a
    // packet allocates nothing: each entry is its length, read and write positions (16-bit
    // each), then its bytes. Entries before the head have been taken.
    std::vector<unsigned char> m_received;
    size_t m_receivedHead = 0;
    size_t m_receivedCount = 0;
    pthread_mutex_t m_queueLock;
    std::unique_ptr<WSTcpClient> m_client;
};

}  // namespace HttpDataTrans
