// Owns the game link: connects, runs one receive thread that cuts the stream into messages and
// queues them on the shared socket, and sends on the caller's thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "CCObject.h"
#include "CCWorkerWakeup.h"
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
    // Stops the loop if one still runs and deletes the object once its thread has ended.
    static void ResetDefaultThread();

    void Start(const char* host, int port);
    void callsoketStart(float dt);
    // Ends the loop at once, without waiting for it: a start delay, an idle wait or a connect
    // under way ends, and nothing is queued from then on (no link-lost message either).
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
    // Longest wait of an idle link for bytes before the loop looks at its run request again.
    static constexpr int kIdleSleepMs = 50;

private:
    // Asks the loop to end and waits until its thread has.
    void endThread();

    // Stopped by Stop(): ends the waits of the loop and of a connect, and bars its queueing.
    core2d::CCWorkerWakeup m_wake;
    std::unique_ptr<WSSocket> m_socket;
    std::atomic<int> m_nStatus{WSThreadStopped};
    std::atomic<int> m_nRunRequest{0};      // 0 stop, 2 run; read by the loop at every pass
    std::string m_host;
    int m_nPort = 0;
    std::thread m_thread;
};

void* execThread(void* object);

}  // namespace HttpDataTrans
