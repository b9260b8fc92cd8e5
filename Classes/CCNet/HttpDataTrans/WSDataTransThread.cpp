#include "WSDataTransThread.h"

#include <system_error>

#include "CCCommon.h"
#include "CCScheduler.h"
#include "WSPacketCutter.h"

using core2d::CCLog;
using core2d::CCWorkerWakeup;

namespace HttpDataTrans {

namespace {

WSDataTransThread* g_defaultThread = nullptr;

}  // namespace

WSDataTransThread::WSDataTransThread() : m_socket(new WSSocket())
{
    m_socket->setWakeup(&m_wake);
}

WSDataTransThread::~WSDataTransThread()
{
    endThread();
}

WSDataTransThread* WSDataTransThread::DefaultThread()
{
    if (!g_defaultThread)
        g_defaultThread = new WSDataTransThread();
    return g_defaultThread;
}

WSDataTransThread* WSDataTransThread::getCurDefaultThread()
{
    return g_defaultThread;
}

void WSDataTransThread::ResetDefaultThread()
{
    WSDataTransThread* old = g_defaultThread;
    g_defaultThread = nullptr;
    if (!old)
        return;
    // The thread touches its object until its very end: it is joined before the object goes.
    old->endThread();
    old->release();
}

void WSDataTransThread::endThread()
{
    m_nRunRequest = 0;
    m_wake.stop();
    if (m_thread.joinable())
        m_thread.join();
}

void WSDataTransThread::Start(const char* host, int port)
{
    CCLog("@@login6.2: WSDataTransThread::Start()");
    if (m_nStatus == WSThreadRunning) {
        CCLog("@@login6.3: the thread is running, can't start again!");
        return;
    }
    // A loop that has just ended may still be finishing its last steps; two threads on one
    // object would share its flags and socket.
    if (m_thread.joinable())
        m_thread.join();
    m_wake.restart();

    m_host = host ? host : "";
    m_nPort = port;
    m_bStopped = false;
    m_nStatus = WSThreadStopped;
    m_nRunRequest = 0;

    CCLog("@@login6.5: try to connect...");
    if (!m_socket->Connect(m_host.c_str(), static_cast<unsigned short>(port), false)) {
        m_nStatus = WSThreadConnectFailed;
        m_bLinkUp = false;
        CCLog("@@login6.8: connect server failed, maybe the socket is connected!");
        return;
    }
    // The loop checks these at its first pass, so they are set before the thread exists.
    m_nRunRequest = WSThreadRunning;
    m_nStatus = WSThreadRunning;
    m_bLinkUp = true;
    try {
        m_thread = std::thread(execThread, this);
    } catch (const std::system_error&) {
        m_nRunRequest = 0;
        m_nStatus = WSThreadStopped;
        m_bLinkUp = false;
        CCLog("@@login6.6: create thread error, maybe memory not enough!");
        return;
    }
    CCLog("@@login6.7: thread running now.......");
}

void WSDataTransThread::callsoketStart(float dt)
{
    (void)dt;
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
        schedule_selector(WSDataTransThread::callsoketStart), this);
    Stop();
    Start(m_host.c_str(), m_nPort);
}

void WSDataTransThread::Stop()
{
    m_nRunRequest = 0;
    m_wake.stop();
    CCLog("user operate to stop the thread!");
}

bool WSDataTransThread::SendMsg(WSTransData* data)
{
    // Without a connected link nothing is written; the socket is not even asked.
    return m_socket && m_bLinkUp ? m_socket->SendMsg(data) : false;
}

void* execThread(void* object)
{
    if (object)
        static_cast<WSDataTransThread*>(object)->Execute();
    return nullptr;
}

void WSDataTransThread::Execute()
{
    if (m_wake.waitFor(kStartDelayMs) != CCWorkerWakeup::kStopped)
        NotBlockDeal();
    m_nStatus = WSThreadStopped;
    CCLog("thread stop");
    if (m_bLoggedIn) {
        // A plain object: the autorelease pool belongs to the main thread. A link the game
        // stopped itself was not lost, so nothing is reported after a stop.
        m_wake.unlessStopped([] {
            WSTransData lost(kLinkLostMessageId);
            WSSocket::shareWSSocket()->AddServerMsgPacket(lost);
        });
    }
    m_bLinkUp = false;
    // Last touch of the object: the game may delete it as soon as it sees this.
    m_bStopped = true;
}

void WSDataTransThread::NotBlockDeal()
{
    WSPacketCutter cutter;
    std::vector<unsigned char> readBuffer(WSPacketCutter::kReadSize);
    WSSocket* shared = WSSocket::shareWSSocket();
    // The packets of one read are gathered off the lock and queued together.
    WSPacketBatch batch;
    while (m_nRunRequest != 0) {
        m_nStatus = WSThreadRunning;
        int count = 0;
        if (!m_socket->Receive(readBuffer.data(), count, int(readBuffer.size()))) {
            m_nRunRequest = 0;
            break;
        }
        if (count == 0) {
            // Bytes or a stop end the wait at once.
            m_socket->WaitForData(kIdleSleepMs);
            continue;
        }
        const bool framed = cutter.feed(readBuffer.data(), size_t(count), batch);
        bool queued = true;
        if (!batch.empty() && !m_wake.unlessStopped([&] { queued = shared->AddServerPackets(batch); }))
            break;
        if (!queued) {
            // The queue keeps what it holds; the link ends as a lost one.
            CCLog("received queue full (%zu messages waiting), closing the link", shared->queuedCount());
            m_socket->Close();
            m_nRunRequest = 0;
            break;
        }
        if (!framed) {
            CCLog("packet length below 2 from the game server, closing the link");
            m_socket->Close();
            m_nRunRequest = 0;
        }
    }
}

}  // namespace HttpDataTrans
