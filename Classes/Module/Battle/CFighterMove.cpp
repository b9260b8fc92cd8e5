// The battle unit's moves: the player's walk on move points, replayed opponent moves, the bubble
// trail behind a walking unit, the map pan onto a unit before it attacks, the zoom positions and
// the tutorial's scripted moves.
#include <algorithm>

#include "BattleContext.h"
#include "BattleEvents.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "CNBActionCallFunc.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "ColliderReach.h"
#include "GlobalFunctionScreen.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCMainScene.h"

using core2d::CCPoint;
using core2d::CCScheduler;

namespace {

constexpr float kStepInterval = 0.01f;  // one walking step a tick
constexpr int kStepLength = 4;
// The distance is truncated before the test, so a unit 19.9 away counts as 19 and stops, while one
// 20.0 away takes another step.
constexpr int kArrivedWithin = 19;      // a walk ends once the whole distance is no more
constexpr float kReportEvery = 0.15f;   // PvP position reports while walking
// The pan moves the map centre by up to 70 horizontally and 10 vertically per tick. From (0,0)
// toward (150,30) it goes to (70,10), then (140,20), then clamps to (150,30).
constexpr float kPanStepX = 70, kPanStepY = 10;
constexpr int kPanArrivedBelow = 6;
constexpr float kPanDelay = 0.03f;      // before the pan starts, and after it arrives

// Stage battles check monster collisions and send no PvP reports; every other battle goes through
// the PvP branches.
bool stageBattle(BattleContext& battle)
{
    return battle.map()->getopenBattle();
}

// Truncates toward zero, so every threshold below compares whole units.
int wholeDistance(const CCPoint& a, const CCPoint& b)
{
    return truncToInt(core2d::ccpDistance(a, b));
}

// At most `step` from `from` toward `goal`, landing on the goal when it is closer.
float toward(float from, float goal, float step)
{
    // From 100 toward 130 with step 70, the result is min(130,170) = 130. A goal equal to from
    // returns the goal, so the pan never overshoots.
    return goal > from ? std::min(goal, from + step) : std::max(goal, from - step);
}

void centreMapOn(BattleContext& battle, const CCPoint& p)
{
    battle.map()->initMapCenterPosition(truncToInt(p.x), truncToInt(p.y));
}

// A queued call of one of the unit's own steps.
CNBActionCallFunc* callStep(CFighter* unit, core2d::SEL_CallFunc step)
{
    // The call has no delay argument beyond the 0. The caller queues it with addAction, and the
    // unit's queue timer runs it after the actions queued before it.
    auto* action = new CNBActionCallFunc();
    action->initWithTarget(unit, step, 0);
    return action;
}

}  // namespace

// ---- the player's walk ----

void CFighter::moveToPosition(const CCPoint& point)
{
    setPlayArmatureAction(5, true);
    moveReportTime = 0;
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // Unscheduling first means a new walk replaces a running one instead of adding a second timer.
    scheduler->unscheduleSelector(schedule_selector(CFighter::moveUpdate), this);
    scheduler->scheduleSelector(schedule_selector(CFighter::moveUpdate), this, kStepInterval, false);
    const CCPoint start = getPosition();
    walkLastPos = start;
    CCPoint target = point;
    // The tapped point is converted to map-object coordinates before it becomes the walk's end.
    battleContext().map()->upPosToMapObjPos(target);
    walkTarget = target;
    walkDelta = core2d::ccpSub(target, start);
    setDirection(target.x > start.x ? kFacingRight : kFacingLeft);
    // The angle is fixed for the whole walk: every step follows it from the start, with no
    // re-aiming at the target.
    walkAngle = truncToInt(getAngle(start, target));
    // Outside stage battles the opponent gets the start position and facing before the first step.
    if (!stageBattle(battleContext()))
        battleContext().pvp()->pvp_sendMoveData(truncToInt(start.x), truncToInt(start.y), direction);
    drawnode();
}

void CFighter::moveUpdate(float dt)
{
    // What a step reaches may let go of the unit.
    retain();
    const CCPoint pos = getPosition();
    // The walk also ends when the unit has no main scene.
    if (m_pMainScene && wholeDistance(pos, walkTarget) > kArrivedWithin) {
        // nCurrMana serves as move points: each step costs one, and one point left ends the walk
        // at zero. With 3 points the unit takes two steps (3→2, 2→1), then stops.
        const int left = fighterInfo.nCurrMana;
        if (left > 1) {
            fighterInfo.nCurrMana = left - 1;
            CCPoint origin(0, 0);
            const CCPoint next = core2d::ccpAdd(pos, getAnglePoint(walkAngle, kStepLength, origin));
            // A displacement the unit underwent since the last step is taken along as well.
            const CCPoint shift = core2d::ccpSub(next, walkLastPos);
            walkLastPos = next;
            const CCPoint to = core2d::ccpAdd(pos, shift);
            // The point is already spent when the step is refused, and the walk ends.
            if (!m_pMainScene->isPassMaskPos(to)) {
                walkStep(to, dt);
                release();
                return;
            }
        } else {
            fighterInfo.nCurrMana = 0;
        }
    }
    sotpPlayMove();
    release();
}

void CFighter::walkStep(const CCPoint& to, float dt)
{
    setPosition(to);
    const core2d::CCRect box = ColliderReach::boxOf(this);
    BattleMge* battle = battleContext().battle();
    PVPBattle* pvp = battleContext().pvp();
    // Collisions are checked with the box at the new position, after setPosition.
    battle->getCollisionBoneMapobj(box);
    if (stageBattle(battleContext())) {
        battle->getMonsteCollisionBone(box);
    } else if (battleContext().mode().sendsLocalActs()) {
        battle->getpvp_attack_CollisionBoneobj(box, this);
        // Reports are throttled by accumulated dt. With ticks of 0.01 s, roughly every sixteenth
        // step sends the position.
        moveReportTime += dt;
        if (moveReportTime > kReportEvery) {
            pvp->pvp_sendMoveData(truncToInt(to.x), truncToInt(to.y), direction);
            moveReportTime = 0;
        }
    }
    setHeroMana(false);
    OnMovePaoPao(direction);
    MonsterPosFace::GetInstance()->moveMonsterPosition();
    // The map recentres on each step, so the view follows the walking unit.
    centreMapOn(battleContext(), to);
    battle->getGoldattackobj(this);
}

void CFighter::sotpPlayMove()
{
    PVPBattle* pvp = battleContext().pvp();
    BattleMode& mode = battleContext().mode();
    const bool pvpBattle = mode.relaysMoves();
    const bool localActs = pvpBattle && mode.sendsLocalActs();
    // At a walk's end the local side reports its final position, while a replayed opponent snaps
    // to walkTarget so both screens agree.
    if (!stageBattle(battleContext()) && pvpBattle) {
        if (localActs)
            pvp->pvp_sendMoveData(truncToInt(getPosition().x), truncToInt(getPosition().y), direction);
        else
            setPosition(walkTarget);
    }
    // The idle animation is set only for units this side moves itself. A replayed unit keeps its
    // current animation.
    if (!pvpBattle || localActs)
        setPlayArmatureAction(1, true);
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CFighter::moveUpdate), this);
    // Listeners hear of spent move points only once the points reach zero, not when a mask or
    // arrival ends the walk.
    if (fighterInfo.nCurrMana < 1)
        battleContext().events().movesSpent(this);
    if (localActs)
        EndMovePaoPao();
}

void CFighter::pvp_moveToPosition(const CCPoint& point)
{
    // A replayed move spends no move points and uses no walk timer. A 0.1 s queued move carries
    // the unit, and walkTarget keeps the point for sotpPlayMove.
    moveReportTime = 0;
    const CCPoint start = getPosition();
    walkLastPos = start;
    walkTarget = point;
    walkDelta = core2d::ccpSub(point, start);
    setDirection(point.x > start.x ? kFacingRight : kFacingLeft);
    OnMovePaoPao(direction);
    addAction(CNBActionMoveTo::create(0.1f, point, 0));
}

// ---- the bubble trail ----

void CFighter::OnMovePaoPao(int facing)
{
    if (!frontNode)
        return;
    // If either armature fails to load, nothing is added and trailShown stays false, so the next
    // call tries again.
    if (!trailShown) {
        VIZeridu::SCArmatureNode* first = VIZeridu::SCArmatureNode::createWithJsonFile("magic001");
        VIZeridu::SCArmatureNode* second = VIZeridu::SCArmatureNode::createWithJsonFile("magic002");
        if (!first || !second)
            return;
        first->setAnchorPoint(CCPoint(0.5f, 0.5f));
        second->setAnchorPoint(CCPoint(0.5f, 0.5f));
        first->setTag(kTagTrail1);
        second->setTag(kTagTrail2);
        placeTrail(first, second);
        first->playWithName("magic001");
        second->playWithName("magic002");
        frontNode->addChild(first);
        frontNode->addChild(second);
        trailShown = true;
    } else if (facing == direction) {
        core2d::CCNode* first = frontNode->getChildByTag(kTagTrail1);
        core2d::CCNode* second = frontNode->getChildByTag(kTagTrail2);
        if (first && second)
            placeTrail(first, second);
    }
}

void CFighter::placeTrail(core2d::CCNode* first, core2d::CCNode* second)
{
    // The trail follows the submarine: behind it on the side it comes from.
    const bool facesRight = direction == 0 || direction == kFacingRight;
    const float side = facesRight ? -1.0f : 1.0f;
    first->setPosition(AutoPos(side * 150, 0));
    second->setPosition(AutoPos(side * 220, 25));
    for (core2d::CCNode* node : {first, second})
        if (auto* armature = dynamic_cast<VIZeridu::SCArmatureNode*>(node))
            armature->TransMirror(!facesRight);
}

void CFighter::EndMovePaoPao()
{
    if (!trailShown)
        return;
    if (frontNode) {
        frontNode->removeChildByTag(kTagTrail1, true);
        frontNode->removeChildByTag(kTagTrail2, true);
    }
    // The flag is cleared even without frontNode, so the next walk builds a new trail.
    trailShown = false;
}

// ---- the map pan before an attack ----

void CFighter::setMoveTopos(int arg, float power)
{
    // The attack's argument and power wait here until setMoveToposEnd fires at the pan's end.
    attackArg = arg;
    attackPower = power;
    panToCorner = false;
    // The end call-back is set before the pan starts, because the pan reads it when it arrives.
    setMoveEnd(this, callfuncO_selector(CFighter::setMoveToposEnd));
    // The pan starts from the current map centre.
    setMoveFighterPos(battleContext().map()->getMapCenter());
}

void CFighter::setMoveFighterPos(const CCPoint& point)
{
    panPoint = point;
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(CFighter::onTimeMoveFighter), this);
    scheduler->scheduleSelector(schedule_selector(CFighter::onTimeMoveFighter), this, kPanDelay, false);
}

void CFighter::setMoveEnd(core2d::CCObject* target, core2d::SEL_CallFuncO selector)
{
    moveEndTarget = target;
    moveEndSelector = selector;
}

void CFighter::onTimeMoveFighter(float)
{
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    // This is a one-shot delay: it replaces itself with a per-frame pan (interval 0).
    scheduler->unscheduleSelector(schedule_selector(CFighter::onTimeMoveFighter), this);
    scheduler->unscheduleSelector(schedule_selector(CFighter::setMoveFighterPosUp), this);
    scheduler->scheduleSelector(schedule_selector(CFighter::setMoveFighterPosUp), this, 0, false);
}

void CFighter::setMoveFighterPosUp(float)
{
    // The goal is read again each tick, so the pan follows a unit that moves meanwhile.
    const CCPoint goal = panToCorner ? AutoPos(200, 200) : getPosition();
    if (wholeDistance(goal, panPoint) < kPanArrivedBelow) {
        CCScheduler* scheduler = CCScheduler::sharedScheduler();
        scheduler->unscheduleSelector(schedule_selector(CFighter::setMoveFighterPosUp), this);
        // On arrival the map centres on the unit itself, also in corner mode, and the corner flag
        // resets.
        centreMapOn(battleContext(), getPosition());
        panToCorner = false;
        scheduler->unscheduleSelector(schedule_selector(CFighter::onTimeMoveEnd), this);
        scheduler->scheduleSelector(schedule_selector(CFighter::onTimeMoveEnd), this, kPanDelay, false);
        return;
    }
    panPoint.x = toward(panPoint.x, goal.x, kPanStepX);
    panPoint.y = toward(panPoint.y, goal.y, kPanStepY);
    centreMapOn(battleContext(), panPoint);
}

void CFighter::onTimeMoveEnd(float)
{
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CFighter::onTimeMoveEnd), this);
    // Cleared first: the call-back may arm the next one.
    core2d::CCObject* target = moveEndTarget;
    core2d::SEL_CallFuncO selector = moveEndSelector;
    moveEndTarget = nullptr;
    moveEndSelector = nullptr;
    // The call-back runs 0.03 s after arrival. No call-back is made when none was set.
    if (target && selector)
        (target->*selector)(this);
}

void CFighter::setMoveToposEnd(core2d::CCObject*)
{
    // Monsters attack automatically. Other units attack at once unless charged.
    if (Type == kTypeMonster) {
        autoAttack(attackArg);
        return;
    }
    if (!charged) {
        attackRun(attackArg, attackPower);
        return;
    }
    // A charged unit plays animation 25 and starts the charge darkening, then attacks, and the map
    // recentres on it.
    setPlayArmatureAction(25, true);
    sotpSkillAnrAction();
    attackRun(attackArg, attackPower);
    centreMapOn(battleContext(), getPosition());
}

// ---- zoom and the tutorial ----

void CFighter::initZoomPos()
{
    const float a = battleContext().map()->getUnitZoomFactor();
    const CCPoint p = getPosition();
    TCurzoomPos = p;
    // With a factor of 0.8 and a position of (500,250), the zoomed position is (400,
    // 250+0.2·250/25) = (400,252). TCurzoomPos keeps the unzoomed point.
    TmpezoomPos = CCPoint(a * p.x, p.y + (1 - a) * p.y / 25);
}

void CFighter::setNovicebattleMoveAction(const CCPoint& point, float seconds)
{
    setPlayArmatureAction(1, true);
    // The move and the call after it wait in the action queue, so they run only while its timer is
    // started.
    addAction(CNBActionMoveTo::create(seconds, point, 0));
    addAction(callStep(this, callfunc_selector(CFighter::onNovicebattleMoveActionEnd)));
}

void CFighter::onNovicebattleMoveActionEnd()
{
    setPlayArmatureAction(1, true);
}

void CFighter::setNovicebattleBossMoveAction()
{
    // Both targets are offsets from the position at this call, not chained. The boss goes 352
    // right, then 224 down from the start's height, after a 0.8 s wait: 3.5 s in all.
    const CCPoint pos = getPosition();
    addAction(CNBActionDelayTime::create(0.8f));
    addAction(callStep(this, callfunc_selector(CFighter::onNoviceBossMoveAction1)));
    addAction(CNBActionMoveTo::create(1.8f, core2d::ccpAdd(pos, AutoPos(352, 0)), 0));
    addAction(CNBActionMoveTo::create(0.9f, core2d::ccpAdd(pos, AutoPos(352, -224)), 0));
    addAction(callStep(this, callfunc_selector(CFighter::onNoviceBossMoveActionEnd)));
    // The map follows the boss during its entrance.
    setIsMapCenter(true);
}

void CFighter::onNoviceBossMoveAction1()
{
    setPlayArmatureAction(1, true);
    // The boss faces right only after the initial wait, when its rightward move begins.
    setDirection(kFacingRight);
}

void CFighter::onNoviceBossMoveActionEnd()
{
    setDirection(kFacingLeft);
    setIsMapCenter(false);
    // The tutorial is told once the boss faces left again and the map stops following it.
    battleContext().tutorial()->MonsterBossMoveEnd();
}
