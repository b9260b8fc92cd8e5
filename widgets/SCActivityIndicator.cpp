#include "SCActivityIndicator.h"

#include <climits>

#include "CCDirector.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCTouchDispatcher.h"
#include "SCDevice.h"
#include "SCLabel.h"

using namespace core2d;

namespace VIZeridu {

namespace {
bool s_initialised = false;  // init has succeeded (since the last purge that allows it again)
constexpr float kLongestShow = 5;
}  // namespace

SCActivityIndicator* SCActivityIndicator::s_singleton = nullptr;

SCActivityIndicator* SCActivityIndicator::getSingleton()
{
    if (!s_singleton)
        s_singleton = new SCActivityIndicator();
    return s_singleton;
}

void SCActivityIndicator::purgeSingleton(bool initAgain)
{
    SCActivityIndicator* old = s_singleton;
    s_singleton = nullptr;
    if (initAgain)
        s_initialised = false;
    if (!old)
        return;
    // The indicator may be on stage, closing itself later or still awaiting its not-added
    // check: the scene and the scheduler must hold nothing of it once our reference goes.
    old->close();
    old->cleanup();
    old->release();
}

SCActivityIndicator::SCActivityIndicator() = default;
SCActivityIndicator::~SCActivityIndicator() = default;

bool SCActivityIndicator::init()
{
    if (s_initialised || !SCNode::init())
        return false;
    if (!addWaitingAnimation())
        return false;
    setBackgroundColor(ccColor4B{0, 0, 0, 100});
    s_initialised = true;
    return true;
}

bool SCActivityIndicator::addWaitingAnimation()
{
    // Seam: the armature widget does not exist yet. Once it does, this makes the armature
    // "object_1040" (false when that fails), plays its movement "object_1040_01", anchors it at
    // (0.5, 0.5) in the centre of the window and adds it as a child widget. Until then the
    // indicator shows without its animation.
    return true;
}

void SCActivityIndicator::registerWithTouchDispatcher()
{
    CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, INT_MIN, true);
}

bool SCActivityIndicator::ccTouchBegan(CCTouch*, CCEvent*)
{
    return true;
}

void SCActivityIndicator::show(float)
{
    if (showAble)
        showWithText(nullptr, kLongestShow);
}

void SCActivityIndicator::showWithText(const char* text, float seconds)
{
    if (m_pParent)
        removeFromParentAndCleanup(true);
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = director->getRunningScene();
    if (!scene)
        return;
    setTouchEnabled(true);
    // The engine's own operation: a scene that is a widget would not take a plain child.
    scene->CCNode::addChild(this, INT_MAX, getTag());

    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    const SEL_SCHEDULE selector = schedule_selector(SCActivityIndicator::closeAfterDelay);
    scheduler->unscheduleSelector(selector, this);
    scheduler->scheduleSelector(selector, this, seconds, false);
    closePending = true;

    if (!waitingLabel) {
        const float c = director->getContentScaleFactor();
        waitingLabel = SCLabel::labelWithStringFont("waiting", "MarkerFelt-Wide", 15 * uiScale().x * c);
        if (waitingLabel) {
            // Kept unparented until a text is shown.
            waitingLabel->undoCleanupIfNotBeAdded();
            waitingLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
            const CCSize win = director->getWinSize();
            waitingLabel->setPosition(CCPoint(win.width / 2, win.height / 2));
        }
    }
    if (!waitingLabel)
        return;
    if (text && *text) {
        waitingLabel->setText(text);
        if (!waitingLabel->getParent())
            CCNode::addChild(waitingLabel, 0, 0);
    } else if (waitingLabel->getParent()) {
        waitingLabel->removeFromParentAndCleanup(true);
    }
}

void SCActivityIndicator::closeAfterDelay(float)
{
    close();
}

void SCActivityIndicator::close()
{
    // Called for every incoming game message: the scheduler is only asked when a close is due.
    if (closePending) {
        closePending = false;
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCActivityIndicator::closeAfterDelay),
                                                           this);
    }
    if (!m_pParent)
        return;
    setTouchEnabled(false);
    removeFromParentAndCleanup(true);
}

}  // namespace VIZeridu
