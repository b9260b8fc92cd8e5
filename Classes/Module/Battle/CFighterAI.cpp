// A monster's own turn up to its attack: the start against its target, the decision taken
// 0.1 s later (line up, roam, attack in place) and the item rules of its behaviour record. Every
// draw that decides comes from the battle's logic stream, so that one seed replays a turn.
#include <algorithm>
#include <vector>

#include "BattleContext.h"
#include "BattleEvents.h"
#include "BattleMge.h"
#include "BattleOccludedOBJMge.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "GlobalFunctionScreen.h"
#include "Item.h"
#include "ItemProcessor.h"
#include "MonsterTurn.h"
#include "SCMainScene.h"

using core2d::CCPoint;
using core2d::CCScheduler;
using namespace monsterturn;

namespace {

constexpr float kDecisionDelay = 0.1f;
constexpr float kAttackInPlaceDelay = 0.4f;
constexpr float kLineUpSeconds = 2.0f;
constexpr int kLineUpMargin = 120;  // from the map's top and bottom edge
constexpr int kLineUpNear = 9;      // a gap this small is replaced by a random one
constexpr int kLineUpSpread = 150;
constexpr float kInRangeShare = 0.9f;
constexpr int kInRangeGap = 200;
// Item rule conditions.
constexpr int kUseAndEnd = 1, kUseInTurn = 2, kUseAlways = 3;
// Behaviours.
constexpr int kAttackInPlace = 0, kRoam = 1, kLineUp = 2;

// The seconds of a roaming move, by the destination's x.
float roamSeconds(float x)
{
    const int at = truncToInt(x);
    if (at < 100)
        return 1.0f;
    if (at < 300)
        return 1.5f;
    if (at < 500)
        return 2.0f;
    return 1.0f;
}

}  // namespace

// ---- the turn's start and the decision ----

void CFighter::autoAttack(int targetId)
{
    attackTargetId = targetId;
    if (isPlayStatus())
        return;
    CFighter* target = unitById(targetId);
    if (!target) {
        battleContext().events().actionEnded(this);
        return;
    }
    hitScore = 0;
    attackCount = 1;
    monsterMovesLeft = 1;
    nextAttackQueued = false;
    volleysThisTurn = 0;
    monsterShotsThisTurn = 0;
    faceTarget(target);
    const CCPoint here = getPosition();
    if (stageBattle())
        centreMapOn(here.x, here.y);
    const CCPoint there = target->getPosition();
    const float reach = kInRangeShare * static_cast<float>(fighterInfo.attackDistance);
    if (core2d::ccpDistance(here, there) <= reach && std::abs(here.y - there.y) <= kInRangeGap) {
        monsterAttackPos = here;
    } else if (monsterAI.behaviour != kLineUp) {
        CCPoint origin = AutoPos(0, 0);
        const CCPoint step = getAnglePoint(truncToInt(getAngle(here, there)), monsterAI.param30, origin);
        monsterAttackPos = CCPoint(here.x + step.x, here.y + step.y);
        standStill();
    }
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    if (anchorTurns > 0 || anchored || !stageBattle() || Sp < kSpFull) {
        scheduler->unscheduleSelector(schedule_selector(CFighter::monsterOnTime), this);
        scheduler->scheduleSelector(schedule_selector(CFighter::monsterOnTime), this, kDecisionDelay, false);
        return;
    }
    battleContext().battle()->play_Killskills(fighterInfo.magicid, this);
    addAction(CNBActionDelayTime::create(0.06f));
    queueCall(callfunc_selector(CFighter::autoattackCall));
}

void CFighter::faceTarget(CFighter* target)
{
    const float x = getPosition().x, tx = target->getPosition().x;
    if (tx < x && direction != kFacingLeft)
        setDirection(kFacingLeft);
    else if (tx > x && direction != kFacingRight)
        setDirection(kFacingRight);
}

void CFighter::standStill()
{
    if (isBoss())
        setBossStandAction(this);
    else
        setPlayArmatureAction(1, true);
}

void CFighter::monsterOnTime(float)
{
    // One-shot: unscheduled before anything else, so that a stopped decision never repeats.
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CFighter::monsterOnTime), this);
    if (monsterMovesLeft < 1)
        return;
    CFighter* target = unitById(attackTargetId);
    if (!target)
        return;
    faceTarget(target);
    monsterUseItem();
    if (monsterUseItem2())
        return;
    switch (monsterAI.behaviour) {
    case kLineUp:
        lineUp(target);
        break;
    case kRoam:
        roam(target);
        break;
    case kAttackInPlace: {
        CCScheduler* scheduler = CCScheduler::sharedScheduler();
        scheduler->unscheduleSelector(schedule_selector(CFighter::autoAttackCallTime), this);
        scheduler->scheduleSelector(schedule_selector(CFighter::autoAttackCallTime), this, kAttackInPlaceDelay,
                                    false);
        break;
    }
    default:
        // The battle flow's own timer takes the turn on.
        monsterMovesLeft -= 1;
        break;
    }
}

void CFighter::lineUp(CFighter* target)
{
    removeAllActions();
    const CCPoint here = getPosition(), there = target->getPosition();
    const int gap = absOf(truncToInt(here.y - there.y) + fighterInfo.attack_offsetY);
    int dy = here.y > there.y ? -gap : gap;
    if (dy <= kLineUpNear)
        dy = chance(500, 1000) ? drawMod(kLineUpSpread) : -drawMod(kLineUpSpread);
    if (chance(400, 1000))
        dy = 0;
    const float mapHeight = m_pMainScene ? m_pMainScene->getMapSize().height : 0;
    float y = here.y + static_cast<float>(dy);
    y = std::max(y, static_cast<float>(kLineUpMargin));
    y = std::min(y, mapHeight - kLineUpMargin);
    addAction(CNBActionMoveTo::create(kLineUpSeconds, CCPoint(here.x, y), 0));
    queueCall(callfunc_selector(CFighter::autoattackCall));
    monsterMovesLeft -= 1;
}

void CFighter::roam(CFighter* target)
{
    removeAllActions();
    const bool weak = lifePercent() < 40;
    const bool tryItem = chance(weak ? 700 : 500, 1000);
    int32_t* slots[] = {&monsterAI.serverItem1, &monsterAI.serverItem2, &monsterAI.serverItem3};
    int32_t** slot = std::find_if(std::begin(slots), std::end(slots), [](int32_t* s) { return *s != 0; });
    if (tryItem && slot != std::end(slots) && stageBattle()) {
        const int itemId = **slot;
        **slot = 0;
        if (Item* item = ItemProcessor::getSingleton()->getItem(static_cast<unsigned int>(itemId)))
            battleContext().battle()->useItemSkill(item->getData(), this);
        queueCall(callfunc_selector(CFighter::autoattackCall));
        return;
    }
    if (anchored && anchorTurns > 0) {
        removeChildByTag(kTagChargeEffect);
        battleContext().events().actionEnded(this);
        return;
    }
    // Consulted as the monster always did; the move itself keeps to its attack position.
    battleContext().occluders()->getOccludedOBJAngle(this, 100);
    setIsMapCenter(true);
    if (isOrdinary())
        setPlayArmatureAction(5, true);
    faceTarget(target);
    if (chance(700, 1000)) {
        addAction(CNBActionMoveTo::create(roamSeconds(monsterAttackPos.x), monsterAttackPos, 0));
        if (stageBattle())
            addAction(CNBActionDelayTime::create(0.1f));
        queueCall(callfunc_selector(CFighter::autoattackEndCall));
    } else {
        queueCall(callfunc_selector(CFighter::autoattackCall));
    }
}

// ---- item rules ----
// The rules are the unit's own copy, read each time and never used up: a rule that applies at
// every decision applies again, and all four are walked in order.

void CFighter::monsterUseItem()
{
    for (const m_UseItem_AI& rule : monsterAI.useItems)
        if (rule.value2 == kUseAlways)
            battleContext().battle()->useItemSkill(ItemProcessor::getSingleton()->getSkillItem(rule.value4), this);
}

bool CFighter::monsterUseItem2()
{
    BattleMge* battle = battleContext().battle();
    // A copy: using an item may reach back into the unit's record.
    const std::vector<m_UseItem_AI> rules = monsterAI.useItems;
    for (const m_UseItem_AI& rule : rules) {
        if (rule.value2 == kUseInTurn) {
            if (drawMod(10000) <= rule.value5 && battle->round == rule.value3)
                battle->useItemSkill(ItemProcessor::getSingleton()->getSkillItem(rule.value4), this);
        } else if (rule.value2 == kUseAndEnd) {
            if (drawMod(10000) <= rule.value5) {
                battle->useItemSkill(ItemProcessor::getSingleton()->getSkillItem(rule.value4), this);
                battleContext().events().actionEnded(this);
                return true;
            }
        }
    }
    return false;
}
