/*
 * Sets up the interval's clock, passes quiet steps to the shared stepQuietly, pushes a finished
 * chain on with a zero step, and deletes actions for their owners.
 */
#include "CNBAction.h"

#include "CCScheduler.h"
#include "CFighter.h"
#include "QuietStep.h"

bool CNBActionInterval::initWithDuration(float seconds)
{
    elapsed = 0;
    duration = seconds;
    return true;
}

bool CNBActionInterval::stepQuiet(CFighter* unit, float dt, bool traced)
{
    return stepQuietly(this, unit, dt, traced);
}

void CNBActionInterval::doStepZero()
{
    CNBActionInterval* top = this;
    // Climbs the parent links, stepping each container with 0 and keeping the outermost, whose
    // target's queue runs next.
    for (CNBActionInterval* a = this; a; a = a->parent) {
        a->step(0);
        top = a;
    }
    // The queue may delete this action and its containers: nothing of them is touched after.
    CFighter* unit = top->getTarget();
    if (!unit)
        return;
    // The unit is held around its queue run so that it is not freed while that run is in progress.
    unit->retain();
    unit->actionScheduler(0);
    unit->release();
}

void deleteBattleAction(CNBAction* action)
{
    if (!action)
        return;
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(action);
    action->release();
}
