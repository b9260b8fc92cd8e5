// The game protocol's socket: sends messages over a TCP client and, in its process-wide
// instance, holds the locked queue of received messages.
#pragma once

#include <deque>
#include <memory>
#include <string>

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
    bool GetServerMsgPacket(WSTransData& data);
    size_t queuedCount();
    void Close() { m_client->close(); }

    static constexpr int kWaitTimeoutMs = 30000;
    static constexpr int kSocketBufferSize = 262144;

private:
    int timeout() const { return m_bWait ? kWaitTimeoutMs : -1; }

    bool m_bWait = false;
    std::string m_host;
    unsigned short m_uPort = 0;
    std::deque<WSTransData> m_received;
    pthread_mutex_t m_queueLock;
    std::unique_ptr<WSTcpClient> m_client;
};

}  // namespace HttpDataTrans
