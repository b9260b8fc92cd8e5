/*
 * Forwards the game's login, logout and payment requests to the installed PlatformBridge, and
 * drops each with a log line when none is set. It turns the results the scripts report into
 * deferred script calls. The payment ids and channel label live in file-level statics. The results
 * run from scheduler call-backs on the singleton: OnPaySuccess and OnLoginoutSuccessEnd each
 * schedule a selector. Each call-back unschedules itself before calling script globals, so it runs
 * once per scheduling.
 */
#include "PlatformSDK.h"

#include "BattleMge.h"
#include "CCCommon.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "SCNode.h"
#include "ScriptGlobal.h"

using core2d::CCScheduler;

namespace Platform {

namespace {

// Not owned; setBridge only swaps the pointer.
PlatformBridge* s_bridge = nullptr;
std::string s_channelLabel = "velquor";
PlatformMsgCell s_lastPayment;

// The bridge, or null with a log line naming the dropped request.
PlatformBridge* bridgeFor(const char* request)
{
    if (!s_bridge)
        core2d::CCLog("channel operator: no bridge, %s dropped", request);
    return s_bridge;
}

}  // namespace

PlatformSDK* PlatformSDK::getSingleton()
{
    // Kept for the life of the process: the scheduler may still hold it at exit.
    static PlatformSDK* s_sdk = new PlatformSDK();
    return s_sdk;
}

void PlatformSDK::setBridge(PlatformBridge* bridge)
{
    s_bridge = bridge;
}

PlatformBridge* PlatformSDK::getBridge()
{
    return s_bridge;
}

std::string PlatformSDK::getChannelLabel()
{
    return s_channelLabel;
}

void PlatformSDK::setChannelLabel(std::string label)
{
    s_channelLabel = std::move(label);
}

void PlatformSDK::init(std::string text)
{
    if (PlatformBridge* bridge = bridgeFor("init"))
        bridge->init(text);
}

void PlatformSDK::OnLogin(std::string)
{
    if (PlatformBridge* bridge = bridgeFor("login"))
        bridge->OnLogin();
}

void PlatformSDK::OnLogout()
{
    if (PlatformBridge* bridge = bridgeFor("logout"))
        bridge->OnLogout();
}

void PlatformSDK::OnPay(int a, int b, int c, int num)
{
    if (PlatformBridge* bridge = bridgeFor("payment"))
        bridge->OnPay(a, b, c, num);
}

void PlatformSDK::OnRepay(int a, int b, int c, int num)
{
    // A repeat payment goes to the bridge exactly as a new payment request.
    OnPay(a, b, c, num);
}

void PlatformSDK::OnQuery()
{
    if (PlatformBridge* bridge = bridgeFor("query"))
        bridge->OnQuery();
}

void PlatformSDK::OnUnsub()
{
    if (PlatformBridge* bridge = bridgeFor("unsubscribe"))
        bridge->OnUnsub();
}

void PlatformSDK::OnClean()
{
    if (PlatformBridge* bridge = bridgeFor("clean"))
        bridge->OnClean();
}

void PlatformSDK::OnPaySuccess(std::string orderId, std::string tradeId)
{
    // The ids are stored before the call is scheduled, so getMsgCellInfo already returns them when
    // it runs.
    s_lastPayment.orderId = std::move(orderId);
    s_lastPayment.tradeId = std::move(tradeId);
    // A second report before the next tick replaces the ids; the script is called once.
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(PlatformSDK::OnPaySuccessCall), this, 0, false);
}

PlatformMsgCell PlatformSDK::getMsgCellInfo()
{
    return s_lastPayment;
}

void PlatformSDK::OnPaySuccessCall(float)
{
    // Unscheduling first turns the interval-0 repeating timer into a single call on the next tick.
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(PlatformSDK::OnPaySuccessCall), this);
    callScriptGlobal("Recharge_sendRechargeResult");
}

void PlatformSDK::OnLoginoutSuccessEnd()
{
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // Unscheduling before scheduling restarts the 0.1 s wait when a logout end is reported twice.
    scheduler->unscheduleSelector(schedule_selector(PlatformSDK::OnLoginoutSuccessEndCall), this);
    scheduler->scheduleSelector(schedule_selector(PlatformSDK::OnLoginoutSuccessEndCall), this, 0.1f, false);
}

void PlatformSDK::OnLoginoutSuccessEndCall(float)
{
    CMapMgr* maps = CMapMgr::getSingleton();
    // The battle is ended before the UI is emptied and before the login window opens.
    if (maps->getopenBattle())
        BattleMge::getSingleton()->EndGame(nullptr);
    if (GameScene* scene = maps->getGameScene()) {
        if (VIZeridu::SCNode* ui = scene->getUINode())
            ui->removeAllChildrenWithCleanup(true);
    }
    // The selector is removed before the scripts run, so the timer does not fire it again.
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(PlatformSDK::OnLoginoutSuccessEndCall), this);
    // The automatic-login script runs before the login window opens.
    callScriptGlobal("login_setautologing");
    callScriptGlobal("login_openWnd");
}

}  // namespace Platform
