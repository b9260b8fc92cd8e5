/*
 * Counts a duration down on a label. setTime records the wall-clock second it starts and schedules
 * onCountDown, which recomputes the rest from the clock on each tick and shows it through
 * formatTime. While time remains it calls the tick handler; on reaching zero it stops the schedule
 * and calls the close handler. Both handlers run with the node retained, and onExit stops the
 * schedule, so no handler fires after the node leaves.
 */
#include "CountDownNode.h"

#include <algorithm>
#include <cstdio>

#include "CCScriptSupport.h"
#include "CCTime.h"
#include "GlobalFunctionScreen.h"
#include "SCLabel.h"

using namespace core2d;

namespace {

const char kFont[] = "MarkerFelt-Wide";
constexpr int kTenHours = 36000;

// Whole seconds of the wall clock; 0 when it cannot be read (the count then shows no more
// than its duration).
int64_t wallSecond()
{
    cc_timeval now;
    return CCTime::timeOfDay(&now, nullptr) == 0 ? now.tv_sec : 0;
}

}  // namespace

CountDownNode* CountDownNode::newCountDownNode(int type, int size)
{
    CountDownNode* node = new CountDownNode();
    node->autorelease();
    return node->init(type, size) ? node : nullptr;
}

bool CountDownNode::init(int type, int size)
{
    if (!SCNode::init())
        return false;
    // The type is stored unchecked; showTime ignores any value outside the three kinds.
    m_nType = type;
    // The fitted font size is truncated to a whole number.
    const float fontSize = static_cast<float>(static_cast<int>(getFontSize(static_cast<float>(size))));
    // The label starts as a blank so the node already has a size.
    VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(" ", kFont, fontSize);
    if (!label)
        return false;
    m_pLabel = label;
    label->setTag(kLabelTag);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPointZero);
    setContentSize(label->getContentSize());
    addChild(label);
    return true;
}

void CountDownNode::setTime(int seconds, float interval)
{
    m_nDuration = std::max(seconds, 0);
    m_nStartSecond = wallSecond();
    // Unscheduling first lets setTime restart a running count without a second schedule.
    unschedule(schedule_selector(CountDownNode::onCountDown));
    schedule(schedule_selector(CountDownNode::onCountDown), interval);
    m_nRest = m_nDuration;
    showTime(m_nDuration);
}

void CountDownNode::setColor(const ccColor4B& colour)
{
    if (m_pLabel)
        m_pLabel->setColor(colour);
}

// Worked examples for 3725 seconds: type 0 gives "3725", type 1 "02:05" (the hour dropped), and
// type 2 "01:02:05". 40000 seconds in type 2 give "11:06:40", with the hours unpadded from ten
// hours up.
std::string CountDownNode::formatTime(int type, int seconds)
{
    const int s = std::max(seconds, 0);
    char text[32];
    switch (type) {
    case kSeconds:
        std::snprintf(text, sizeof text, "%d", s);
        break;
    case kMinutesSeconds:
        // Whole hours are dropped.
        std::snprintf(text, sizeof text, "%02d:%02d", s / 60 % 60, s % 60);
        break;
    case kHoursMinutesSeconds:
        std::snprintf(text, sizeof text, s < kTenHours ? "%02d:%02d:%02d" : "%d:%02d:%02d", s / 3600, s / 60 % 60,
                      s % 60);
        break;
    default:
        return "";
    }
    return text;
}

void CountDownNode::showTime(int seconds)
{
    if (!m_pLabel || m_nType < kSeconds || m_nType > kHoursMinutesSeconds)
        return;
    m_pLabel->setText(formatTime(m_nType, seconds).c_str());
    m_pLabel->setPosition(CCPointZero);
    setContentSize(m_pLabel->getContentSize());
}

void CountDownNode::callHandler(int handler)
{
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (!handler || !engine)
        return;
    // The retain keeps the node alive if the handler removes it.
    retain();
    engine->executeFunctionByRefID(handler, 0);
    release();
}

// Worked example: a 60-second count started at second 1000 shows 15 at second 1045 and calls the
// tick handler; at 1060 or later it shows 0, stops and calls only the close handler. A clock set
// back to 990 gives 70, clamped to 60. A zero duration ends at the first tick.
void CountDownNode::onCountDown(float)
{
    const int64_t now = wallSecond();
    if (m_nDuration == 0) {
        showTime(0);
    } else {
        // A clock set back must not count up past the duration.
        const int64_t remaining = std::clamp<int64_t>(m_nStartSecond + m_nDuration - now, 0, m_nDuration);
        m_nRest = static_cast<int>(remaining);
        showTime(m_nRest);
        if (remaining > 0) {
            callHandler(m_nTickHandler);
            return;
        }
    }
    unschedule(schedule_selector(CountDownNode::onCountDown));
    callHandler(m_nCloseHandler);
}

void CountDownNode::onExit()
{
    unschedule(schedule_selector(CountDownNode::onCountDown));
    SCNode::onExit();
}
