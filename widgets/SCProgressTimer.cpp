#include "SCProgressTimer.h"

#include "CCProgressTimer.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "CCSprite.h"
#include "CCDirector.h"

using namespace core2d;

namespace {

// The tag the engine timer carries, for scripts that look it up.
constexpr int kTimerTag = 10000;
// The countdown advances by a hundredth per frame: the frame rate, not the clock, sets the
// speed.
constexpr double kStepsPerUnit = 100;
constexpr float kFull = 100;

}  // namespace

SCProgressTimer::SCProgressTimer() = default;

SCProgressTimer::~SCProgressTimer()
{
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCProgressTimer::update), this);
    luaActionsEndHandler = 0;
}

SCProgressTimer* SCProgressTimer::newProgressTimer()
{
    SCProgressTimer* widget = new SCProgressTimer();
    if (!widget->init()) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool SCProgressTimer::init()
{
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    unschedule(schedule_selector(SCProgressTimer::update));
    schedule(schedule_selector(SCProgressTimer::update), 0);
    return SCNode::init();
}

void SCProgressTimer::PlayActions(const char* file, float, float start, float length)
{
    if (progressTimer)
        return;
    CCSprite* sprite = file ? CCSprite::spriteWithFile(file) : nullptr;
    CCProgressTimer* timer = sprite ? CCProgressTimer::progressWithTexture(sprite->getTexture()) : nullptr;
    if (!timer)
        return;
    timer->setType(kCCProgressTimerTypeRadialCCW);
    timer->setAnchorPoint(CCPoint(0.5f, 0.5f));
    timer->setContentSize(sprite->getContentSize());
    timer->setPercentage(start);
    timer->setTag(kTimerTag);
    timer->onEnter();
    progressTimer = timer;
    startPercentage = start;
    duration = length;
    setContentSize(progressTimer->getContentSize());
}

void SCProgressTimer::update(float)
{
    if (!progressTimer)
        return;
    // Worked out from the frame count: adding 0.01 up in a float drifts below the true sum
    // and would end the countdown one frame late (301 frames for 3 s at 100 %).
    ++elapsedFrames;
    const double elapsed = elapsedFrames / kStepsPerUnit;
    const float percentage = static_cast<float>(kFull - elapsed / duration * startPercentage);
    if (percentage > 0) {
        progressTimer->setPercentage(percentage);
        return;
    }
    progressTimer->setPercentage(0);
    // The handler may drop the last outside reference; removal below needs the object.
    const CCRefPtr<SCProgressTimer> keepAlive(this);
    runScriptHandler(luaActionsEndHandler);
    removeFromParentAndCleanup(true);
}

void SCProgressTimer::onEnter()
{
    CCLayer::onEnter();
    if (progressTimer)
        progressTimer->onEnter();
}

void SCProgressTimer::onExit()
{
    CCLayer::onExit();
    if (progressTimer)
        progressTimer->onExit();
    unschedule(schedule_selector(SCProgressTimer::update));
}

void SCProgressTimer::draw()
{
    if (progressTimer)
        progressTimer->visit();
}
