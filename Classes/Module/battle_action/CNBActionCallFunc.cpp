/*
 * Makes a call action lasting 0.01 s. startWithTarget clamps its frame to the unit's frames, and
 * isDone makes the call once the unit's current frame reaches that frame.
 */
#include "CNBActionCallFunc.h"

#include "CFighter.h"

bool CNBActionCallFunc::initWithTarget(core2d::CCObject* object, core2d::SEL_CallFunc function, int frame)
{
    CNBActionInterval::initWithDuration(0.01f);
    callee = object;
    selector = function;
    frameIndex = frame;
    return true;
}

void CNBActionCallFunc::startWithTarget(CFighter* unit)
{
    CNBActionInterval::startWithTarget(unit);
    if (unit && frameIndex > 0) {
        const int last = unit->getRoleFramesCount() - 1;
        if (frameIndex > last)
            frameIndex = last;
    }
}

bool CNBActionCallFunc::isDone()
{
    // A waiting call with no unit yet skips the wait and calls at once.
    if (frameIndex > 0 && target && target->getCurrentFrameIndex() < frameIndex)
        return false;
    if (callee && selector)
        (callee->*selector)();
    return true;
}
