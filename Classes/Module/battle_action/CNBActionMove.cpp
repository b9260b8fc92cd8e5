/*
 * MoveTo records its start point and delta when it starts. Each update turns the progress into a
 * point on the line and moves the unit only by the difference from the previous point, so steps
 * from other movers are kept. The default form takes its progress from the unit's frame index
 * instead of time and finishes inside isDone, which is why it is not quiet. MoveBy reuses all of
 * this but keeps its own delta in place of the one MoveTo derives from the goal.
 */
#include "CNBActionMove.h"

#include "BattleContext.h"
#include "BattleMge.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "ColliderReach.h"
#include "QuietStep.h"
#include "SCMainScene.h"

using core2d::CCPoint;

CNBActionMoveTo* CNBActionMoveTo::create(float duration, const CCPoint& to, int value)
{
    auto* action = new CNBActionMoveTo();
    action->initWithDuration(duration, to, value);
    return action;
}

bool CNBActionMoveTo::initWithDuration(float d, const CCPoint& goal, int v)
{
    CNBActionInterval::initWithDuration(d);
    to = goal;
    followFrames = false;
    quiet = true;
    value = v;
    return true;
}

bool CNBActionMoveTo::initWithDefault(const CCPoint& goal, int v)
{
    CNBActionInterval::initWithDuration(0);
    to = goal;
    value = v;
    followFrames = true;
    // Its end moves the unit from isDone.
    quiet = false;
    return true;
}

void CNBActionMoveTo::startWithTarget(CFighter* unit)
{
    CNBActionInterval::startWithTarget(unit);
    // With no unit, the move starts from the origin.
    start = previous = unit ? unit->getPosition() : CCPoint();
    delta = CCPoint(to.x - start.x, to.y - start.y);
}

void CNBActionMoveTo::reset(float d, const CCPoint& goal)
{
    if (!target || isDone())
        return;
    duration = d;
    elapsed = 0;
    to = goal;
    start = previous = target->getPosition();
    delta = CCPoint(to.x - start.x, to.y - start.y);
}

bool CNBActionMoveTo::stepQuiet(CFighter* unit, float dt, bool traced)
{
    return stepQuietly(this, unit, dt, traced);
}

bool CNBActionMoveTo::isDone()
{
    if (!followFrames)
        return CNBActionInterval::isDone();
    if (!target || !target->isPlayAnimationCompleted())
        return false;
    followFrames = false;
    // The final update(1) places the unit at the end of the line before the move reports done.
    update(1);
    return true;
}

void CNBActionMoveTo::update(float t)
{
    CFighter* unit = target;
    if (!unit)
        return;
    if (followFrames) {
        // A unit without frames has nothing to follow: it is at the end.
        const int frames = unit->getRoleFramesCount();
        // Frame 4 of 10 gives t = 0.5, and the last frame gives 1.
        t = frames > 0 ? static_cast<float>(unit->getRoleFrameIndex() + 1) / frames : 1.0f;
    }
    const CCPoint p(start.x + delta.x * t, start.y + delta.y * t);
    // For example, with start (0,0), delta (100,0) and t going from 0.2 to 0.3, the unit moves 10
    // pixels right from wherever it now stands.
    const CCPoint stepBy(p.x - previous.x, p.y - previous.y);
    previous = p;
    const CCPoint& at = unit->getPosition();
    const CCPoint goal(at.x + stepBy.x, at.y + stepBy.y);
    // Only a scene with a mask layer masks anything: the others are not asked.
    VIZeridu::SCMainScene* scene = unit->getMainScene();
    if (scene && scene->getMaskLayer() && scene->isPassMaskPos(goal)) {
        // Setting duration to 0 makes a timed move's isDone true at the next check.
        duration = 0;  // done at the next check
        return;
    }
    const int type = unit->getType();
    if ((type == CFighter::kTypePlayer || type == CFighter::kTypeOpponent || type == CFighter::kTypeMonster) &&
        unit->battleContext().battle()->getCollisionBoneMapobj(ColliderReach::boxOf(unit)))
        return;
    if (unit->getIsMapCenter())
        unit->battleContext().map()->initMapCenterPosition(static_cast<int>(goal.x), static_cast<int>(goal.y));
    unit->setPosition(goal);
}

CNBActionMoveBy* CNBActionMoveBy::create(float duration, const CCPoint& by)
{
    auto* action = new CNBActionMoveBy();
    action->initWithDuration(duration, by, 0);
    // initWithDuration treats the offset as a goal, so the real delta is then written over it.
    action->delta = by;
    return action;
}

void CNBActionMoveBy::startWithTarget(CFighter* unit)
{
    // MoveTo's start would set delta to the goal minus the position; saving and restoring it keeps
    // the move relative to the unit.
    const CCPoint by = delta;
    CNBActionMoveTo::startWithTarget(unit);
    delta = by;
}

void CNBActionMoveBy::reset(float d, const CCPoint& by)
{
    CNBActionMoveTo::reset(d, by);
    // The base treats the offset as a goal, so delta is put back to the offset afterwards.
    delta = by;
}
