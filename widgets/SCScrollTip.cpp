#include "SCScrollTip.h"

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "SCLabel.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCScrollTip, SCLabel)

SCScrollTip* SCScrollTip::boxWithWidthHeightFont(unsigned int w, unsigned int h, const char* fontName,
                                                 float fontSize)
{
    SCScrollTip* tip = new SCScrollTip();
    tip->autorelease();
    return tip->initWithWidthHeightFont(w, h, fontName, fontSize) ? tip : nullptr;
}

void SCScrollTip::onEnter()
{
    SCTextBox::onEnter();
    runScrollAction();
    setAnchorPoint(CCPoint(0, 1));
}

void SCScrollTip::runScrollAction()
{
    if (repeatTimes > 0) {
        // Every pass goes to the same place: after the first, a pass only takes time.
        const CCPoint end(-getContentSize().width, getPosition().y);
        runAction(CCSequence::actionOneTwo(
            CCMoveTo::actionWithDuration(cost, end),
            CCCallFunc::actionWithTarget(this, callfunc_selector(SCScrollTip::repeatUntilAction))));
        return;
    }
    CCNode* parent = getParent();
    if (!parent)
        return;
    // A parent that is not running yet is entering its children one by one: leaving its child
    // list now would make it skip or repeat a sibling, so the tip leaves at the next tick.
    if (!parent->getIsRunning()) {
        schedule(schedule_selector(SCScrollTip::leaveParent));
        return;
    }
    leaveParent(0);
}

void SCScrollTip::leaveParent(float)
{
    unschedule(schedule_selector(SCScrollTip::leaveParent));
    // Leaving the parent may drop the last reference while the tip's own action is calling.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void SCScrollTip::repeatUntilAction()
{
    --repeatTimes;
    runScrollAction();
}

}  // namespace VIZeridu
