/*
 * Plays one armature action on a fighter and puts back the fighter's previous action once it has
 * finished. Creation fixes where the end comes from. A timed action uses a scheduler timer that
 * calls up after `seconds`. An untimed one uses the fighter's action display-end call-back, which
 * calls playEnd. Both set `finished`; isDone then calls stop, which cancels the timer and replays
 * the remembered action id.
 */
#include "CNBActionPlayerArmature.h"

#include "CCScheduler.h"
#include "CFighter.h"

using core2d::CCScheduler;

CNBActionPlayerArmature::~CNBActionPlayerArmature()
{
    // Both hooks are removed so that neither the timer nor the fighter calls into a deleted
    // action.
    if (timed)
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CNBActionPlayerArmature::up), this);
    if (target)
        target->setSelectorActionOnDisplayEnd(nullptr, nullptr);
}

CNBActionPlayerArmature* CNBActionPlayerArmature::create(int actionId, bool timed, float seconds)
{
    auto* action = new CNBActionPlayerArmature();
    action->initWithDuration(seconds);
    action->actionId = actionId;
    action->timed = timed;
    action->seconds = seconds;
    return action;
}

void CNBActionPlayerArmature::startWithTarget(CFighter* unit)
{
    CNBActionInterval::startWithTarget(unit);
    if (!unit)
        return;
    if (timed) {
        CCScheduler* scheduler = CCScheduler::sharedScheduler();
        // Unscheduling first means a restarted action keeps a single timer.
        scheduler->unscheduleSelector(schedule_selector(CNBActionPlayerArmature::up), this);
        scheduler->scheduleSelector(schedule_selector(CNBActionPlayerArmature::up), this, seconds, false);
    } else {
        unit->setSelectorActionOnDisplayEnd(this, callfuncO_selector(CNBActionPlayerArmature::playEnd));
    }
    // Read before the new action replaces it; stop replays this id.
    previousActionId = unit->getCurActionId();
    unit->setPlayArmatureAction(actionId, false);
}

void CNBActionPlayerArmature::up(float)
{
    finished = true;
}

void CNBActionPlayerArmature::playEnd(core2d::CCObject*)
{
    finished = true;
}

bool CNBActionPlayerArmature::isDone()
{
    if (!finished)
        return false;
    // The restore happens inside isDone, so the owner does not need to call stop itself; the timer
    // is removed on the first pass.
    stop();
    return true;
}

void CNBActionPlayerArmature::stop()
{
    // The timer would otherwise hold the action alive and keep firing.
    if (timed)
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CNBActionPlayerArmature::up), this);
    if (CFighter* unit = target) {
        // Passing `true` here, where start passed `false`, is the only difference between
        // restoring and playing.
        unit->setPlayArmatureAction(previousActionId, true);
        CNBActionInterval::stop();
    }
}
