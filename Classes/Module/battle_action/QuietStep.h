// The whole turn of a quiet action in its queue or sequence, for the one virtual call that
// action kinds answer with it: asked from the action's own kind, its question and its step
// are direct calls, not two more dispatches through the action's table.
#pragma once

#include "BattleTrace.h"
#include "CNBAction.h"

// Done: true. Otherwise starts the action on the unit if it has no unit yet, reports the step
// to the battle trace when `traced` (the queue's own step, not a sequence's), steps it and
// returns false.
template <class Action>
bool stepQuietly(Action* action, CFighter* unit, float dt, bool traced)
{
    if (action->isDone())
        return true;
    if (!action->getTarget())
        action->startWithTarget(unit);
    if (traced)
        BattleTrace::actionStepped(unit, dt);
    action->step(dt);
    return false;
}
