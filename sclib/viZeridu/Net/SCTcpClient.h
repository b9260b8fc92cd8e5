// The engine transport's TCP client: sends command streams as they are and cuts the received
// byte stream back into them. Each frame is one stream: a 16-bit big-endian size counting the
// whole frame, then the command and the values.
#pragma once

#include "CCObject.h"
#include "CCRefPtr.h"
#include "SCBufferData.h"

namespace VIZeridu {

class SCDataTransStream;
class SCSocketConnection;

class SCTcpClient : public core2d::CCObject {
public:
    // Most bytes taken from the socket by one receive.
    static constexpr int kReadChunk = 1024;

    SCTcpClient();
    ~SCTcpClient() override;

    virtual SCSocketConnection* getConnection() const { return m_pConnection; }

    // Connects in non-blocking mode, forgetting any bytes left from an earlier link.
    bool connect(const char* host, unsigned short port);
    bool connected() const;
    // True when every byte of the stream went out.
    bool send(SCDataTransStream* stream);
    // The next whole frame as a new stream owned by the caller, reading the socket once when
    // the buffered bytes hold none; null when no frame is complete yet or the link is gone.
    SCDataTransStream* receiveR();
    // The next whole frame from the buffered bytes only. A size field below 2 cannot frame
    // anything: the connection is closed and the bytes dropped.
    SCDataTransStream* dealDataR();

    // Cuts one frame off the front of buffer (owned by the caller), or null when it holds
    // none yet; malformed is set when the size field is below 2.
    static SCDataTransStream* cutFrame(SCBufferData& buffer, bool& malformed);

private:
    core2d::CCRefPtr<SCSocketConnection> m_pConnection;
    SCBufferData m_buffer;              // received bytes not yet cut into frames
};

}  // namespace VIZeridu
