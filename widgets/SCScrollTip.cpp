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
    // Without passes the tip leaves at the next tick, before it is ever drawn: leaving now
    // would change the parent's child list while the parent may be entering its children, and
    // could drop the last reference to the tip while addChild still uses it.
    if (repeatTimes > 0)
        runScrollAction();
    else
        schedule(schedule_selector(SCScrollTip::leaveParent));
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
    // Called from the tip's own action, whose manager keeps the tip alive until it is done.
    if (getParent())
        removeFromParentAndCleanup(true);
}

void SCScrollTip::repeatUntilAction()
{
    --repeatTimes;
    runScrollAction();
}

void SCScrollTip::leaveParent(float)
{
    unschedule(schedule_selector(SCScrollTip::leaveParent));
    if (getParent())
        removeFromParentAndCleanup(true);
}

}  // namespace VIZeridu
