// The three connection polls. Each replaces the one game link and then steps on the scheduler
// until a connect has been tried: the version check and the account step talk to the game
// host, the server poll to the chosen game server. A link that was stopped must have ended its
// receive loop before its object is destroyed, so the polls wait for that first.
#include <string>

#include "CCCommon.h"
#include "CCScheduler.h"
#include "GameHost.h"
#include "GameLinkRecords.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "GlobalFunctionTips.h"
#include "LanguageTextParser.h"
#include "PlatformSDK.h"
#include "SCActivityIndicator.h"
#include "ScriptGlobal.h"
#include "TableParser.h"
#include "WSDataTransThread.h"
#include "WSDispatchMessage.h"

using HttpDataTrans::WSDataTransThread;

namespace {

constexpr float kStoppedLinkWait = 99;
constexpr float kVersionStep = 1.01f, kVersionLimit = 130;
constexpr float kAccountStep = 1.1f, kAccountLimit = 180;
constexpr float kServerStep = 1.1f, kServerLimit = 120;

VIZeridu::SCActivityIndicator* indicator()
{
    return VIZeridu::SCActivityIndicator::getSingleton();
}

void showKey(const char* key)
{
    showMessage(LTParser(key), 3);
}

void backToLogin()
{
    callScriptGlobal("loginInterface_setnotAutologin");
    callScriptGlobal("login_openWnd");
}

// A link whose receive thread may still run; a link object that never connected has no loop
// whose end could be waited for.
bool loopMayRun(WSDataTransThread* link)
{
    return link->GetThreadStatus() == HttpDataTrans::WSThreadRunning || link->m_bLinkUp;
}

// Destroys the old link object and connects a fresh one.
WSDataTransThread* connectFresh(const char* host, int port)
{
    WSDataTransThread::ResetDefaultThread();
    WSDataTransThread* link = WSDataTransThread::DefaultThread();
    link->Start(host, port);
    return link;
}

}  // namespace

// ---- Version check --------------------------------------------------------------------------

void GameNetSend::send_check_version_update()
{
    indicator()->close();
    indicator()->show(60);
    WSDispatchMessage::share();
    m_elapsed = 0;
    m_stopWait = 0;
    WSDataTransThread* link = WSDataTransThread::DefaultThread();
    if (link->GetThreadStatus() == HttpDataTrans::WSThreadRunning) {
        link->Stop();
        m_stopWait = kStoppedLinkWait;
    }
    link->m_bLoggedIn = false;
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(GameNetSend::updateSoketState3), this);
    scheduler->scheduleSelector(schedule_selector(GameNetSend::updateSoketState3), this, kVersionStep, false);
    // Without a loop to wait for, the first step is taken now: a whole step's wait would hold
    // the player on the first screen for a second before the question is even asked.
    if (m_stopWait != kStoppedLinkWait)
        updateSoketState3(0);
}

void GameNetSend::updateSoketState3(float dt)
{
    WSDataTransThread* link = WSDataTransThread::DefaultThread();
    if (m_stopWait == kStoppedLinkWait) {
        if (!link->m_bStopped)
            return;
        WSDataTransThread::ResetDefaultThread();
        // The fresh object has no loop to wait for.
        m_stopWait = 0;
        link = WSDataTransThread::DefaultThread();
    }
    link->Start(m_gameHost.getData(), GameHost::current().tcpPort);
    const auto stop = [this] {
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(GameNetSend::updateSoketState3),
                                                                   this);
    };
    switch (link->GetThreadStatus()) {
    case HttpDataTrans::WSThreadRunning:
        send_check_update_new();
        stop();
        break;
    case HttpDataTrans::WSThreadConnectFailed:
        indicator()->close();
        showKey("str6103");
        stop();
        break;
    default:
        m_elapsed += dt;
        if (m_elapsed > kVersionLimit) {
            indicator()->close();
            stop();
        }
        break;
    }
}

// ---- Account step ---------------------------------------------------------------------------

void GameNetSend::send_isexist_account(int uid, std::string password)
{
    indicator()->close();
    indicator()->show(60);
    m_uid = uid;
    m_password = password;
    m_elapsed = 0;
    m_stopWait = 0;
    WSDispatchMessage::share();
    WSDataTransThread* link = WSDataTransThread::getCurDefaultThread();
    if (link && loopMayRun(link)) {
        link->Stop();
        m_stopWait = kStoppedLinkWait;
    }
    WSDataTransThread::DefaultThread()->m_bLoggedIn = false;
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(GameNetSend::updateSoketState), this);
    scheduler->scheduleSelector(schedule_selector(GameNetSend::updateSoketState), this, kAccountStep, false);
}

void GameNetSend::updateSoketState(float dt)
{
    if (m_stopWait == kStoppedLinkWait && !WSDataTransThread::DefaultThread()->m_bStopped)
        return;
    m_stopWait = 0;
    WSDataTransThread* link = connectFresh(m_gameHost.getData(), GameHost::current().tcpPort);
    const auto stop = [this] {
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(GameNetSend::updateSoketState),
                                                                   this);
    };
    switch (link->GetThreadStatus()) {
    case HttpDataTrans::WSThreadRunning:
        if (m_uid == 0 && m_password.str() == kNewPlayerMark) {
            sendCreateServeAccount();
        } else {
            refreshChannelLabel();
            if (m_loginPlatformType >= LoginPlatformChannel) {
                // The operator's own login opens again instead of ours.
                Platform::PlatformSDK::getSingleton()->OnLogout();
                Platform::PlatformSDK::getSingleton()->OnLogin(m_password.str());
            } else {
                post(5003, {m_uid, m_password.str(), clientVersion(), m_channelLabel.str()}, GameNetWait::none());
            }
        }
        stop();
        break;
    case HttpDataTrans::WSThreadConnectFailed:
        indicator()->close();
        showKey("str6103");
        stop();
        backToLogin();
        break;
    default:
        m_elapsed += dt;
        if (m_elapsed > kAccountLimit) {
            indicator()->close();
            stop();
            backToLogin();
        }
        break;
    }
}

// ---- Game server ----------------------------------------------------------------------------

void GameNetSend::sendGameServe(int n)
{
    if (n < 0 || n >= GameLinkRecords::shared().serverCount()) {
        showKey("str6157");
        return;
    }
    m_serverIndex = n;
    m_elapsed = 0;
    WSDataTransThread::DefaultThread()->Stop();
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(GameNetSend::updateserverListSoketState), this);
    scheduler->scheduleSelector(schedule_selector(GameNetSend::updateserverListSoketState), this, kServerStep, false);
    indicator()->show(60);
}

void GameNetSend::updateserverListSoketState(float dt)
{
    WSDataTransThread* old = WSDataTransThread::DefaultThread();
    if (old->GetThreadStatus() == HttpDataTrans::WSThreadRunning && !old->m_bStopped)
        return;
    GameNetReceive* receiver = GameNetReceive::getInstance();
    const SERVE_LISTDATA entry = GameLinkRecords::shared().server(m_serverIndex);
    WSDataTransThread* link = connectFresh(entry.address.getData(), entry.port);
    const auto stop = [this] {
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
            schedule_selector(GameNetSend::updateserverListSoketState), this);
    };
    switch (link->GetThreadStatus()) {
    case HttpDataTrans::WSThreadRunning: {
        TableParser::getSingleton()->SevecurServerinfo(entry.name);
        refreshChannelLabel();
        const std::string key = m_loginPlatformType == LoginPlatformChannel ? m_loginToken : receiver->m_loginKey;
        core2d::CCLog("channel label:%s", m_channelLabel.getData());
        post(1001, {receiver->m_Serve_Account_id, key, m_channelLabel.str()}, GameNetWait::none());
        stop();
        break;
    }
    case HttpDataTrans::WSThreadConnectFailed:
        indicator()->close();
        showKey("str6103");
        stop();
        break;
    default:
        m_elapsed += dt;
        if (m_elapsed > kServerLimit) {
            indicator()->close();
            link->Stop();
            stop();
        }
        break;
    }
}
