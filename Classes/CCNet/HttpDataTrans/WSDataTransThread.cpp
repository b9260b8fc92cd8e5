#include "WSDataTransThread.h"

#include <chrono>
#include <thread>

#include <pthread.h>

#include "CCCommon.h"
#include "CCScheduler.h"
#include "WSPacketCutter.h"

using core2d::CCLog;

namespace HttpDataTrans {

namespace {

WSDataTransThread* g_defaultThread = nullptr;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

WSDataTransThread::WSDataTransThread() : m_socket(new WSSocket()) {}

WSDataTransThread::~WSDataTransThread() = default;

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
    // The status drops to 0 a few steps before the thread lets go of the object, so a caller
    // going by the status alone could delete it under the thread's last writes. Wait for the
    // thread's own end mark; a thread that will not end keeps its object.
    old->m_nRunRequest = 0;
    if (!old->waitForThreadEnd(2 * kStartDelayMs)) {
        CCLog("the receive thread did not stop; its link object is left to it");
        return;
    }
    old->release();
}

bool WSDataTransThread::waitForThreadEnd(int timeoutMs)
{
    for (int waited = 0; m_bThreadStarted && !m_bStopped; ++waited) {
        if (waited >= timeoutMs)
            return false;
        sleepMs(1);
    }
    return true;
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
    waitForThreadEnd(2 * kStartDelayMs);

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
    pthread_t thread;
    if (pthread_create(&thread, nullptr, execThread, this) != 0) {
        m_nRunRequest = 0;
        m_nStatus = WSThreadStopped;
        m_bLinkUp = false;
        CCLog("@@login6.6: create thread error, maybe memory not enough!");
        return;
    }
    // Nobody joins the thread; detached, it leaves nothing behind when it ends.
    pthread_detach(thread);
    m_bThreadStarted = true;
    CCLog("@@login6.7: thread running now.......");
}

void WSDataTransThread::callsoketStart(float dt)
{
    (void)dt;
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
        schedule_selector(WSDataTransThread::callsoketStart), this);
    m_nRunRequest = 0;
    CCLog("user operate to stop the thread!");
    Start(m_host.c_str(), m_nPort);
}

void WSDataTransThread::Stop()
{
    m_nRunRequest = 0;
    CCLog("user operate to stop the thread!");
}

bool WSDataTransThread::SendMsg(WSTransData* data)
{
    return m_socket ? m_socket->SendMsg(data) : false;
}

void* execThread(void* object)
{
    if (object)
        static_cast<WSDataTransThread*>(object)->Execute();
    return nullptr;
}

void WSDataTransThread::Execute()
{
    sleepMs(kStartDelayMs);
    NotBlockDeal();
    m_nStatus = WSThreadStopped;
    CCLog("thread stop");
    if (m_bLoggedIn) {
        // A plain object: the autorelease pool belongs to the main thread.
        WSTransData lost(kLinkLostMessageId);
        WSSocket::shareWSSocket()->AddServerMsgPacket(lost);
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
    const WSPacketCutter::Sink queuePacket = [&batch](const unsigned char* packet, uint16_t length) {
        batch.addPacket(packet, length);
    };
    while (m_nRunRequest != 0) {
        m_nStatus = WSThreadRunning;
        int count = 0;
        if (!m_socket->Receive(readBuffer.data(), count, int(readBuffer.size()))) {
            m_nRunRequest = 0;
            break;
        }
        if (count == 0) {
            sleepMs(kIdleSleepMs);
            continue;
        }
        const bool framed = cutter.feed(readBuffer.data(), size_t(count), queuePacket);
        if (!batch.empty())
            shared->AddServerPackets(batch);
        if (!framed) {
            CCLog("packet length below 2 from the game server, closing the link");
            m_socket->Close();
            m_nRunRequest = 0;
        }
    }
}

}  // namespace HttpDataTrans
