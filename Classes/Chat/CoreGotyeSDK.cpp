/*
 * Forwards the scripts' chat requests to an installed function table, keeps a process-wide list of
 * message cells, and turns notifications into script-global calls on a later frame. Each request
 * goes through bridgeFor, which logs and yields null when no table is set, so requests are dropped
 * and questions answer false, 0 or an empty string. Scripts append cells with insertMsg and then
 * call refreshMsgList, which sorts by date and schedules the refresh. Each notification schedules
 * one member on this instance; runOnce then unschedules it and calls the named global from the
 * scheduler tick.
 */
#include "CoreGotyeSDK.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "CCCommon.h"
#include "CCScheduler.h"
#include "ScriptGlobal.h"

using core2d::CCScheduler;

namespace gotye {

namespace {

// Set and read only through setBridge and getBridge; the table is not owned.
const GotyeBridge* s_bridge = nullptr;
// Shared by every instance and kept for the life of the process.
std::vector<GotyeMsgCell> s_cells;
// The last value given to refreshMsgList, read back by the scripts.
int s_scrollToEnd = 0;

// The bridge, or null with a log line naming the dropped request.
const GotyeBridge* bridgeFor(const char* request)
{
    if (!s_bridge)
        core2d::CCLog("messaging: no bridge, %s dropped", request);
    return s_bridge;
}

// Script numbers are doubles: a time in milliseconds or garbage must not wrap into a date.
int32_t saturatedDate(double date)
{
    // NaN compares false with everything, so it is caught first and becomes 0.
    if (std::isnan(date))
        return 0;
    // A time in milliseconds such as 1.7e12 saturates to 2147483647 here instead of going through
    // an undefined cast.
    if (date >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (date <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // Truncates toward zero: 12.9 gives 12 and -3.7 gives -3.
    return static_cast<int32_t>(date);
}

}  // namespace

CoreGotyeSDK* CoreGotyeSDK::create()
{
    CoreGotyeSDK* sdk = new CoreGotyeSDK();
    // The caller must retain it to keep it past the current autorelease pool.
    sdk->autorelease();
    return sdk;
}

void CoreGotyeSDK::setBridge(const GotyeBridge* bridge)
{
    s_bridge = bridge;
}

const GotyeBridge* CoreGotyeSDK::getBridge()
{
    return s_bridge;
}

// ---- Requests -------------------------------------------------------------------------------

void CoreGotyeSDK::init(const std::string& appKey)
{
    if (const GotyeBridge* bridge = bridgeFor("init"))
        bridge->init(appKey);
}

void CoreGotyeSDK::login(const std::string& user, const std::string& password)
{
    if (const GotyeBridge* bridge = bridgeFor("login"))
        bridge->login(user, password);
}

void CoreGotyeSDK::logout()
{
    if (const GotyeBridge* bridge = bridgeFor("logout"))
        bridge->logout();
}

bool CoreGotyeSDK::isOnline()
{
    const GotyeBridge* bridge = bridgeFor("isOnline");
    // Short-circuits, so the bridge function is called only when a bridge exists.
    return bridge && bridge->isOnline();
}

void CoreGotyeSDK::enterRoom(int)
{
    // The room id is ignored and no bridge call is made.
    s_cells.clear();
}

void CoreGotyeSDK::open(const std::string& user)
{
    if (const GotyeBridge* bridge = bridgeFor("open"))
        bridge->open(user);
}

void CoreGotyeSDK::sendTextMsg(const std::string& text)
{
    if (const GotyeBridge* bridge = bridgeFor("sendTextMsg"))
        bridge->sendTextMsg(text);
}

void CoreGotyeSDK::showGallery()
{
    if (const GotyeBridge* bridge = bridgeFor("showGallery"))
        bridge->showGallery();
}

void CoreGotyeSDK::showCamera()
{
    if (const GotyeBridge* bridge = bridgeFor("showCamera"))
        bridge->showCamera();
}

void CoreGotyeSDK::startTalkTo()
{
    if (const GotyeBridge* bridge = bridgeFor("startTalkTo"))
        bridge->startTalkTo();
}

void CoreGotyeSDK::stopTalk()
{
    if (const GotyeBridge* bridge = bridgeFor("stopTalk"))
        bridge->stopTalk();
}

void CoreGotyeSDK::startPlay(const std::string& path)
{
    if (const GotyeBridge* bridge = bridgeFor("startPlay"))
        bridge->startPlay(path);
}

void CoreGotyeSDK::stopPlay()
{
    if (const GotyeBridge* bridge = bridgeFor("stopPlay"))
        bridge->stopPlay();
}

void CoreGotyeSDK::pullToLoadMore()
{
    if (const GotyeBridge* bridge = bridgeFor("pullToLoadMore"))
        bridge->pullToLoadMore();
}

std::string CoreGotyeSDK::getWriteAblePath()
{
    const GotyeBridge* bridge = bridgeFor("getWriteAblePath");
    return bridge ? bridge->getWriteAblePath() : std::string();
}

int CoreGotyeSDK::getAllUnReadCount()
{
    const GotyeBridge* bridge = bridgeFor("getAllUnReadCount");
    return bridge ? bridge->getAllUnReadCount() : 0;
}

int CoreGotyeSDK::getUserListCount()
{
    const GotyeBridge* bridge = bridgeFor("getUserListCount");
    return bridge ? bridge->getUserListCount() : 0;
}

std::string CoreGotyeSDK::getUserListUserNameByIndex(int index)
{
    const GotyeBridge* bridge = bridgeFor("getUserListUserNameByIndex");
    return bridge ? bridge->getUserListUserNameByIndex(index) : std::string();
}

int CoreGotyeSDK::getUserListUnReadCountByIndex(int index)
{
    const GotyeBridge* bridge = bridgeFor("getUserListUnReadCountByIndex");
    return bridge ? bridge->getUserListUnReadCountByIndex(index) : 0;
}

// ---- The cell list --------------------------------------------------------------------------

int CoreGotyeSDK::getMsgCount()
{
    return static_cast<int>(s_cells.size());
}

GotyeMsgCell CoreGotyeSDK::getMsgCellByIndex(int index)
{
    // Out-of-range indexes, negative ones included, give a default cell instead of reading past
    // the vector.
    if (index < 0 || index >= getMsgCount())
        return GotyeMsgCell();
    return s_cells[static_cast<size_t>(index)];
}

int CoreGotyeSDK::getSrollToEndValue()
{
    return s_scrollToEnd;
}

void CoreGotyeSDK::insertMsg(int, int type, double date, float duration, const std::string& text,
                             const std::string& savedPath, const std::string& sender)
{
    GotyeMsgCell cell;
    // Uses the count before the push, so the first cell gets 0 and the second 1. Sorting later
    // moves cells but keeps these numbers, so a cell's index can differ from its position.
    cell.index = getMsgCount();
    cell.type = type;
    cell.date = saturatedDate(date);
    cell.duration = duration;
    cell.text = text;
    cell.savedPath = savedPath;
    cell.sender = sender;
    s_cells.push_back(std::move(cell));
}

bool CoreGotyeSDK::MsgSort(const GotyeMsgCell& left, const GotyeMsgCell& right)
{
    return left.date < right.date;
}

void CoreGotyeSDK::refreshMsgList(int scrollToEnd)
{
    s_scrollToEnd = scrollToEnd;
    // std::sort is not stable: cells with equal dates may come out in any order.
    std::sort(s_cells.begin(), s_cells.end(), MsgSort);
    // The refresh global is called on the next tick, after the list is already sorted.
    callOnNextFrame(schedule_selector(CoreGotyeSDK::refreshMsgListCall));
}

// ---- Notifications --------------------------------------------------------------------------

void CoreGotyeSDK::callOnNextFrame(core2d::SEL_SCHEDULE call)
{
    // One entry per target and member: raised twice before the tick, it runs once.
    CCScheduler::sharedScheduler()->scheduleSelector(call, this, 0, false);
}

void CoreGotyeSDK::runOnce(core2d::SEL_SCHEDULE call, const char* global)
{
    // The scheduler may hold the last reference: the instance stays until the call is made.
    retain();
    // Unscheduled before the global is called, so an interval of 0 does not fire it again on the
    // next tick.
    CCScheduler::sharedScheduler()->unscheduleSelector(call, this);
    callScriptGlobal(global);
    // Balances the retain; the instance may be freed here if nothing else holds it.
    release();
}

void CoreGotyeSDK::loginSuccess()
{
    callOnNextFrame(schedule_selector(CoreGotyeSDK::loginSuccessCall));
}

void CoreGotyeSDK::loginFailed()
{
    callOnNextFrame(schedule_selector(CoreGotyeSDK::loginFailedCall));
}

void CoreGotyeSDK::enterRoomSuccess()
{
    callOnNextFrame(schedule_selector(CoreGotyeSDK::enterRoomSuccessCall));
}

void CoreGotyeSDK::enterRoomFailed()
{
    callOnNextFrame(schedule_selector(CoreGotyeSDK::enterRoomFailedCall));
}

void CoreGotyeSDK::onStartTalkTo()
{
    callOnNextFrame(schedule_selector(CoreGotyeSDK::onStartTalkToCall));
}

void CoreGotyeSDK::onStopTalkTo(int)
{
    // The duration is dropped; the global gets no arguments.
    callOnNextFrame(schedule_selector(CoreGotyeSDK::onStopTalkToCall));
}

void CoreGotyeSDK::loginSuccessCall(float)
{
    // Each Call member passes its own selector, so runOnce removes exactly this scheduled entry.
    runOnce(schedule_selector(CoreGotyeSDK::loginSuccessCall), "GotyeTalk_loginSuccess");
}

void CoreGotyeSDK::loginFailedCall(float)
{
    runOnce(schedule_selector(CoreGotyeSDK::loginFailedCall), "GotyeTalk_loginFailed");
}

void CoreGotyeSDK::enterRoomSuccessCall(float)
{
    runOnce(schedule_selector(CoreGotyeSDK::enterRoomSuccessCall), "GotyeTalk_enterRoomSuccess");
}

void CoreGotyeSDK::enterRoomFailedCall(float)
{
    runOnce(schedule_selector(CoreGotyeSDK::enterRoomFailedCall), "GotyeTalk_enterRoomFailed");
}

void CoreGotyeSDK::refreshMsgListCall(float)
{
    runOnce(schedule_selector(CoreGotyeSDK::refreshMsgListCall), "GotyeTalk_refreshMsgList");
}

void CoreGotyeSDK::onStartTalkToCall(float)
{
    runOnce(schedule_selector(CoreGotyeSDK::onStartTalkToCall), "GotyeTalk_onStartTalkTo");
}

void CoreGotyeSDK::onStopTalkToCall(float)
{
    runOnce(schedule_selector(CoreGotyeSDK::onStopTalkToCall), "GotyeTalk_onStopTalkTo");
}

}  // namespace gotye
