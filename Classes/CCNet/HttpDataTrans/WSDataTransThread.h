// Owns the game link: connects, runs one receive thread that cuts the stream into messages and
// queues them on the shared socket, and sends on the caller's thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "CCObject.h"
#include "WSSocket.h"
#include "WSTransData.h"

namespace HttpDataTrans {

// Id of the message the receive thread queues itself when a logged-in link drops.
constexpr unsigned short kLinkLostMessageId = 10002;

enum WSThreadStatus {
    WSThreadStopped = 0,
    WSThreadRunning = 2,
    WSThreadConnectFailed = 3,
};

class WSDataTransThread : public core2d::CCObject {
public:
    WSDataTransThread();
    ~WSDataTransThread() override;

    static WSDataTransThread* DefaultThread();
    static WSDataTransThread* getCurDefaultThread();
    // Stops the loop if one still runs and deletes the object once its thread has let go.
    static void ResetDefaultThread();

    void Start(const char* host, int port);
    void callsoketStart(float dt);
    void Stop();
    int GetThreadStatus() const { return m_nStatus; }
    bool SendMsg(WSTransData* data);

    void Execute();
    void NotBlockDeal();

    WSSocket* getSocket() { return m_socket.get(); }

    std::atomic<bool> m_bStopped{false};   // the receive loop has ended
    std::atomic<bool> m_bLinkUp{false};    // connected and the loop has not ended
    std::atomic<bool> m_bLoggedIn{false};  // set by the game: a drop must be reported

    // Delay before the loop starts reading, after the thread starts.
    static constexpr int kStartDelayMs = 1000;
    // Wait between polls of an idle link.
    static constexpr int kIdleSleepMs = 50;

private:
    // Waits until a started thread has set m_bStopped; false when it has not within the time.
    bool waitForThreadEnd(int timeoutMs);

    std::unique_ptr<WSSocket> m_socket;
    std::atomic<int> m_nStatus{WSThreadStopped};
    std::atomic<int> m_nRunRequest{0};      // 0 stop, 2 run; read by the loop at every pass
    bool m_bThreadStarted = false;          // main thread only: a thread was ever started
    std::string m_host;
    int m_nPort = 0;
};

void* execThread(void* object);

}  // namespace HttpDataTrans
