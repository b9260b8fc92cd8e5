/*
 * Runs one TCP connection, plus an optional UDP socket, on a worker thread and reports its state
 * on the main thread. run creates the TCP client, copies host and port for the thread, starts
 * execute and schedules updateChecker once a second. execute connects, then passes received
 * streams to the message centre until a stop request, a lost connection or a full queue.
 * updateChecker reports success and hands over to checkConnected, which reports a drop; after 30
 * checks without a connection, or once the thread has ended unconnected, it reports failure. stop
 * wakes and joins the thread before either client is released.
 */
#include "SCDataTransThread.h"

#include <set>
#include <system_error>
#include <vector>

#include "CCCommon.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "CCSocket.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "SCSocketConnection.h"
#include "SCTcpClient.h"
#include "SCUdpClient.h"

using namespace core2d;

namespace VIZeridu {

namespace {

// The links whose thread was started and not yet joined; the main thread's alone.
std::set<SCDataTransThread*>& startedLinks()
{
    static std::set<SCDataTransThread*> links;
    return links;
}

}  // namespace

SCDataTransThread::SCDataTransThread() = default;

SCDataTransThread::~SCDataTransThread()
{
    // stop wakes and joins the thread. This joinThread also covers a thread that ended by itself,
    // whose std::thread must be joined before it is destroyed.
    if (m_bRunning)
        stop();
    joinThread();
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // Unscheduled so the scheduler never calls back into a destroyed object.
    scheduler->unscheduleSelector(schedule_selector(SCDataTransThread::updateChecker), this);
    scheduler->unscheduleSelector(schedule_selector(SCDataTransThread::checkConnected), this);
    m_pTcpClient = nullptr;
    // exchange takes the pointer out before the release, so no later load sees a freed client.
    SCUdpClient* udp = m_pUdpClient.exchange(nullptr);
    CC_SAFE_RELEASE(udp);
    // The handler is ours, as every handler belongs to whoever registered it.
    luaSetSelectorOnEvent(0);
}

void SCDataTransThread::setParams(const char* host, unsigned short port)
{
    m_host = SCString(host);
    m_port = port;
}

void SCDataTransThread::setSelectorOnInterrupt(CCObject* target, SEL_CallFunc selector)
{
    m_pInterruptTarget = target;
    m_pfnInterrupt = selector;
}

void SCDataTransThread::setSelectorOnConnectFailed(CCObject* target, SEL_CallFunc selector)
{
    m_pFailedTarget = target;
    m_pfnFailed = selector;
}

void SCDataTransThread::setSelectorOnConnectSuccess(CCObject* target, SEL_CallFunc selector)
{
    m_pSuccessTarget = target;
    m_pfnSuccess = selector;
}

void SCDataTransThread::luaSetSelectorOnEvent(int handler)
{
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->removeLuaHandler(m_nScriptHandler);
    }
    m_nScriptHandler = handler;
}

void SCDataTransThread::joinThread()
{
    if (m_thread.joinable())
        m_thread.join();
    // The erase runs even when there was nothing to join, so the set never keeps this link.
    startedLinks().erase(this);
}

void SCDataTransThread::stopAll()
{
    // The set is copied first because each stop reaches joinThread, which erases from the set
    // being walked.
    const std::vector<SCDataTransThread*> links(startedLinks().begin(), startedLinks().end());
    for (SCDataTransThread* link : links)
        link->stop();
}

void SCDataTransThread::run()
{
    // A running link is left alone, so run never starts a second thread over the first.
    if (m_host.isEmpty() || m_port == 0 || m_bRunning)
        return;
    // A thread that ended by itself is reaped before its client is replaced.
    joinThread();
    // The receiving thread queues into the centre but never makes it: make it here.
    SCMessageCenter::getSingleton();

    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // Both checkers are removed before updateChecker is scheduled again at one second. Without
    // this, a checkConnected left from a previous run could report on the new connection.
    scheduler->unscheduleSelector(schedule_selector(SCDataTransThread::updateChecker), this);
    scheduler->unscheduleSelector(schedule_selector(SCDataTransThread::checkConnected), this);
    scheduler->scheduleSelector(schedule_selector(SCDataTransThread::updateChecker), this, 1.0f, false);

    // The client is replaced before the thread starts, so that a send on the main thread never
    // meets a client being released.
    m_pTcpClient = core2d::CCRefPtr<SCTcpClient>::adopt(new SCTcpClient());
    // The wake-up is restarted because a previous stop left it stopped, which would end the new
    // thread's connect and waits at once.
    m_wake.restart();
    m_pTcpClient->getConnection()->setWakeup(&m_wake);
    // The thread gets its own copies, so setParams on the main thread can't change them under it.
    m_threadHost = m_host.str();
    m_threadPort = m_port;

    m_nFailedChecks = 0;
    // m_bRunning is set before the thread exists, so the false that execute writes at its end
    // always comes after it.
    m_bRunning = true;
    m_bStopRequest = false;
    try {
        m_thread = std::thread(&SCDataTransThread::execThread, this);
    } catch (const std::system_error&) {
        // No thread exists here, but updateChecker stays scheduled; on its next tick it sees
        // m_bRunning false and reports a failed connection.
        m_bRunning = false;
        CCLog("create thread error, maybe memory not enough!");
        return;
    }
    startedLinks().insert(this);
    CCLog("thread running now.......");
}

void SCDataTransThread::stop()
{
    // Every checker goes, so a stopped link reports nothing.
    CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
    if (m_bRunning) {
        m_bStopRequest = true;
        // Ends a connect or a wait under way, so the join below never waits them out.
        m_wake.stop();
    }
    joinThread();
    // The clients are dropped only after the join, so the thread never uses a released client.
    m_bUdpWanted = false;
    m_pTcpClient = nullptr;
    SCUdpClient* udp = m_pUdpClient.exchange(nullptr);
    CC_SAFE_RELEASE(udp);
}

bool SCDataTransThread::transData(SCDataTransStream* stream)
{
    if (!m_bRunning || !m_pTcpClient)
        return false;
    // Runs on the caller's thread while the worker reads; m_pTcpClient keeps the client alive
    // until stop or the next run.
    return m_pTcpClient->send(stream);
}

void SCDataTransThread::setUdpStartup(bool on)
{
    m_bUdpWanted = on;
    SCUdpClient* udp = m_pUdpClient;
    if (on) {
        if (!udp) {
            udp = new SCUdpClient();
            m_pUdpClient = udp;
        }
        if (!udp->isOpened())
            udp->open();
    } else if (udp) {
        // Switching off closes the socket but keeps the client for a later switch-on; only stop or
        // the destructor release it.
        udp->close();
    }
}

bool SCDataTransThread::transUdpData(unsigned int address, unsigned short port, SCDataTransStream* stream)
{
    SCUdpClient* udp = m_pUdpClient;
    return udp && udp->send(address, port, stream);
}

unsigned int SCDataTransThread::getIpByHostName(const char* name)
{
    uint32_t address = 0;
    // A failed lookup and an address of 0 both return 0.
    return core2d::CCSocket::lookupIPv4(name, address) ? address : 0;
}

void* SCDataTransThread::execThread(void* object)
{
    if (object)
        static_cast<SCDataTransThread*>(object)->execute();
    return nullptr;
}

void SCDataTransThread::waitForData(SCTcpClient* tcp, SCUdpClient* udp)
{
    // Sleeping in poll instead of a short sleep loop: an idle link costs nothing, and bytes
    // arriving, or a stop, wake the thread at once.
    core2d::CCSocket::waitAnyReadable({&tcp->getConnection()->getSocket(), udp ? &udp->getPlatformSocket() : nullptr},
                                      kIdleWaitMs, &m_wake);
}

void SCDataTransThread::execute()
{
    SCTcpClient* tcp = m_pTcpClient;
    // If the connect fails, the loop never runs and the thread only clears m_bRunning, which
    // updateChecker then reports as a failure.
    if (tcp->connect(m_threadHost.c_str(), m_threadPort)) {
        while (!m_bStopRequest) {
            if (m_bPaused) {
                // While paused nothing is read; the thread just waits on m_wake and looks at its
                // flags again.
                m_wake.waitFor(kIdleWaitMs);
                continue;
            }
            if (!tcp->connected()) {
                // A dropped connection ends the loop; checkConnected on the main thread then
                // reports the interruption.
                m_bStopRequest = true;
                break;
            }
            bool received = false;
            bool queued = true;
            if (SCDataTransStream* stream = tcp->receiveR()) {
                queued = SCMessageCenter::postMessage(stream);  // hands the stream over
                received = true;
            }
            SCUdpClient* udp = m_pUdpClient;
            // UDP is read only when the TCP stream, if any, was queued, so a full queue is caught
            // before more is taken.
            if (queued && udp && udp->isOpened()) {
                if (SCDataTransStream* stream = udp->receiveR()) {
                    // A queued datagram loops straight back without waiting, so a burst of
                    // datagrams is drained at once.
                    if (SCMessageCenter::postMessage(stream))
                        continue;
                    queued = false;
                }
            }
            if (!queued) {
                // The queue keeps what it holds; the link ends as an interrupted one.
                CCLog("engine link: received queue full, closing the link");
                tcp->getConnection()->close();
                m_bStopRequest = true;
                break;
            }
            // The thread sleeps only in a round where TCP gave nothing.
            if (!received)
                waitForData(tcp, udp);
        }
        CCLog("thread out of running!");
    }
    // Cleared on every exit path, so isRunning and updateChecker both see that the thread has
    // ended.
    m_bRunning = false;
}

void SCDataTransThread::report(CCObject* target, SEL_CallFunc selector, ConnectEvent event)
{
    // The native selector runs first, then the script handler, which receives the event number.
    if (target && selector)
        (target->*selector)();
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeFunctionWithIntegerData(m_nScriptHandler, event);
    }
}

void SCDataTransThread::updateChecker(float)
{
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // The schedule changes before the receivers run, so that they may stop or restart the link.
    if (m_pTcpClient && m_pTcpClient->connected()) {
        scheduler->unscheduleSelector(schedule_selector(SCDataTransThread::updateChecker), this);
        // An interval of 0 makes checkConnected run every frame from now on.
        scheduler->scheduleSelector(schedule_selector(SCDataTransThread::checkConnected), this, 0, false);
        report(m_pSuccessTarget, m_pfnSuccess, kConnectEventSuccess);
        return;
    }
    // At one check a second, 30 checks give the connection about 30 seconds to come up.
    ++m_nFailedChecks;
    if (m_nFailedChecks >= kMaxFailedChecks || !m_bRunning) {
        scheduler->unscheduleSelector(schedule_selector(SCDataTransThread::updateChecker), this);
        report(m_pFailedTarget, m_pfnFailed, kConnectEventFailed);
    }
}

void SCDataTransThread::checkConnected(float)
{
    // A link stopped by stop has no client, so it stays silent.
    if (!m_pTcpClient || m_pTcpClient->connected())
        return;
    CCLog("thread of data transport stop working");
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCDataTransThread::checkConnected), this);
    report(m_pInterruptTarget, m_pfnInterrupt, kConnectEventInterrupt);
}

}  // namespace VIZeridu
