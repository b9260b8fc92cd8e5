// The battle unit's queue of battle actions and the timer that steps it.
#include "CCScheduler.h"
#include "BattleTrace.h"
#include "CFighter.h"
#include "CNBAction.h"
#include "SCDragNode.h"

using core2d::CCScheduler;

namespace {

constexpr float kQueueInterval = 0.01f;

}  // namespace

void CFighter::dropActionQueue()
{
    // Queued actions are stopped while the unit is whole (they give it back its display and
    // forget it), then deleted: one that lives on elsewhere must not reach a gone unit.
    std::vector<CNBActionInterval*> queued;
    queued.swap(actionQueue);
    for (CNBActionInterval* action : queued)
        if (action)
            action->stop();
    for (CNBActionInterval* action : queued)
        deleteBattleAction(action);
}

void CFighter::addAction(CNBActionInterval* action)
{
    if (action)
        actionQueue.push_back(action);
}

void CFighter::addAction(CNBActionInterval* action, int tag)
{
    if (!action)
        return;
    action->setTag(tag);
    addAction(action);
}

CNBActionInterval* CFighter::getActionByTag(int tag)
{
    for (CNBActionInterval* action : actionQueue)
        if (action && action->getTag() == tag)
            return action;
    return nullptr;
}

void CFighter::removeAllActions()
{
    // Emptied first: an action restoring the unit while it goes may reach the queue.
    std::vector<CNBActionInterval*> queued;
    queued.swap(actionQueue);
    for (CNBActionInterval* action : queued)
        deleteBattleAction(action);
}

void CFighter::StartAction()
{
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(CFighter::actionScheduler), this);
    scheduler->scheduleSelector(schedule_selector(CFighter::actionScheduler), this, kQueueInterval, false);
}

void CFighter::stopAction()
{
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CFighter::actionScheduler), this);
}

void CFighter::setActionCallEnd(core2d::CCObject* target, core2d::SEL_CallFunc selector)
{
    actionEndTarget = target;
    actionEndSelector = selector;
}

void CFighter::actionScheduler(float dt)
{
    // Call-backs reached from here may empty the queue or let go of the unit. The unit is not
    // held here, at every tick: whoever calls keeps it alive across the call (the scheduler holds
    // the target it ticks until its turn ends, doStepZero holds the unit itself).
    while (!actionQueue.empty()) {
        CNBActionInterval* head = actionQueue.front();
        if (!head) {
            actionQueue.erase(actionQueue.begin());
            break;
        }
        // A quiet head takes one call: nothing before its step can change the queue, and its
        // step keeps it alive itself. Nothing of it is touched after its step.
        if (head->isQuiet()) {
            if (head->stepQuiet(this, dt, true)) {
                actionQueue.erase(actionQueue.begin());
                deleteBattleAction(head);
                dt = 0;
                continue;
            }
            endQueueStep();
            break;
        }
        // Any other head is held while it runs.
        head->retain();
        const bool done = head->isDone();
        // Whoever removed the head meanwhile has deleted it already.
        const bool stillHead = !actionQueue.empty() && actionQueue.front() == head;
        if (done) {
            if (stillHead) {
                actionQueue.erase(actionQueue.begin());
                deleteBattleAction(head);
            }
            head->release();
            dt = 0;
            continue;
        }
        if (!stillHead) {
            head->release();
            break;
        }
        if (!head->getTarget())
            head->startWithTarget(this);
        BattleTrace::actionStepped(this, dt);
        head->step(dt);
        // Nothing of the head is touched after its step.
        head->release();
        endQueueStep();
        break;
    }
}

void CFighter::endQueueStep()
{
    afterQueueStep();
    if (actionEndTarget && actionEndSelector) {
        core2d::CCObject* target = actionEndTarget;
        core2d::SEL_CallFunc selector = actionEndSelector;
        actionEndTarget = nullptr;
        actionEndSelector = nullptr;
        (target->*selector)();
    }
}

void CFighter::startup()
{
    if (!getIsStarted())
        StartAction();
    SCArmatureRole::startup();
}

void CFighter::cleanup()
{
    // Every timer of the unit ends here, also for a unit that never started: nothing may call
    // into it once the scene has let it go. The overlays' actions end too: their call-backs
    // hold the unit.
    CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
    // Its slow motion ends with it: nothing else would bring the game back to normal speed.
    if (slowMotion) {
        slowMotion = false;
        CCScheduler::sharedScheduler()->setTimeScale(1.0f);
    }
    for (VIZeridu::SCDragNode* overlay : {frontNode, backNode})
        if (overlay)
            overlay->cleanup();
    SCArmatureRole::cleanup();
}
