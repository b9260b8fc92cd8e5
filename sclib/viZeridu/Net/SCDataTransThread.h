// The engine protocol's link, driven by scripts: a thread connects a TCP client and passes every
// stream received over TCP (and UDP, when switched on) to the message centre; sending happens on
// the caller's thread. Checkers on the main thread report the link coming up (event 0), failing
// to come up (1) or dropping (2) to native selectors and to one script handler.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "CCObject.h"
#include "CCRefPtr.h"
#include "CCWorkerWakeup.h"
#include "SCString.h"

namespace VIZeridu {

class SCDataTransStream;
class SCTcpClient;
class SCUdpClient;

// What the script handler receives.
enum ConnectEvent {
    kConnectEventSuccess = 0,
    kConnectEventFailed = 1,
    kConnectEventInterrupt = 2,
};

class SCDataTransThread : public core2d::CCObject {
public:
    // Checks of a connection that is not up before it is reported as failed.
    static constexpr int kMaxFailedChecks = 30;
    // Longest wait of the thread for bytes before it looks at its flags again.
    static constexpr int kIdleWaitMs = 5;

    SCDataTransThread();
    ~SCDataTransThread() override;

    void setParams(const char* host, unsigned short port);
    void setSelectorOnInterrupt(core2d::CCObject* target, core2d::SEL_CallFunc selector);
    void setSelectorOnConnectFailed(core2d::CCObject* target, core2d::SEL_CallFunc selector);
    void setSelectorOnConnectSuccess(core2d::CCObject* target, core2d::SEL_CallFunc selector);
    // Frees the handler held before, if any.
    void luaSetSelectorOnEvent(int handler);

    // Starts connecting in a new thread; nothing without a host and port, or while running.
    void run();
    // Ends the thread at once, also while it connects or waits, and drops both clients; no
    // event is reported.
    void stop();
    bool isRunning() const { return m_bRunning.load(); }
    // Stops every link whose thread was started and not yet joined. At process exit a thread
    // still running would outlive what it uses.
    static void stopAll();
    void pause() { m_bPaused = true; }
    void resume() { m_bPaused = false; }

    // Sends over TCP on the caller's thread; false when not running.
    bool transData(SCDataTransStream* stream);
    void setUdpStartup(bool on);
    bool getUdpStartup() const { return m_bUdpWanted; }
    // Sends one datagram to the address (host order) and port; false without a UDP client.
    bool transUdpData(unsigned int address, unsigned short port, SCDataTransStream* stream);
    // The first IPv4 address of the name in host order; 0 when unknown.
    unsigned int getIpByHostName(const char* name);

    SCTcpClient* getTcpClient() { return m_pTcpClient; }
    const SCString& getServerAddress() const { return m_host; }
    unsigned short getPort() const { return m_port; }

    static void* execThread(void* object);
    void execute();
    void updateChecker(float dt);
    void checkConnected(float dt);

private:
    void report(core2d::CCObject* target, core2d::SEL_CallFunc selector, ConnectEvent event);
    // Waits until either socket has bytes or the idle wait passes.
    void waitForData(SCTcpClient* tcp, SCUdpClient* udp);
    void joinThread();

    core2d::CCObject* m_pInterruptTarget = nullptr;
    core2d::CCObject* m_pFailedTarget = nullptr;
    core2d::CCObject* m_pSuccessTarget = nullptr;
    core2d::SEL_CallFunc m_pfnInterrupt = nullptr;
    core2d::SEL_CallFunc m_pfnFailed = nullptr;
    core2d::SEL_CallFunc m_pfnSuccess = nullptr;

    core2d::CCRefPtr<SCTcpClient> m_pTcpClient;      // made by run on the main thread
    std::atomic<SCUdpClient*> m_pUdpClient{nullptr};  // owned; made by setUdpStartup(true)
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStopRequest{true};
    core2d::CCWorkerWakeup m_wake;  // stopped by stop(): ends the thread's connect and waits
    std::atomic<bool> m_bPaused{false};
    SCString m_host;
    unsigned short m_port = 0;
    std::string m_threadHost;     // where the running thread connects: setParams may
    unsigned short m_threadPort = 0;  // change the fields above meanwhile
    int m_nScriptHandler = 0;
    int m_nFailedChecks = 0;
    bool m_bUdpWanted = false;
    std::thread m_thread;
};

}  // namespace VIZeridu
