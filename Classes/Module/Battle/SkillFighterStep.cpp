// The shot's hit step, run after every move of its queue (map objects, gold, the units it
// overlaps and the damage they take), the water flow that sweeps it away, and the end of its
// flight: the impact that bursts into explosion objects or moves the shooter, and the hand-back
// of the shooter's action.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "BattleContext.h"
#include "BattleDamage.h"
#include "BattleEffectCodes.h"
#include "BattleEvents.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleRandom.h"
#include "BattleTrace.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "CNBActionBezierMove.h"
#include "CNBActionMove.h"
#include "ColliderReach.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "SCMainScene.h"
#include "SkillFighter.h"

using core2d::CCPoint;

namespace {

constexpr float kImpactDelay = 0.02f;
constexpr double kShotShare = 0.4;  // a shot does this share of the shooter's damage
// Burst counts come from the skill table; the impact makes no more than this.
constexpr int kMaxBurstObjects = 16;

// Record ids of this range are map objects, never the targets of a shot.
bool isMapObjectId(int64_t id)
{
    return id >= 100000000 && id <= 199999999;
}

// One scatter offset of a burst object, -99..99.
float scatter()
{
    const int magnitude = battleDecisionRandom() % 100;
    return static_cast<float>(battleDecisionRandom() % 100 < 50 ? -magnitude : magnitude);
}

bool isOneOf(int id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// ---- the hit step ----

void SkillFighter::setPosition(const CCPoint& p)
{
    if (isScatter != 1 && skillInfo.Particleid >= 1) {
        // Every second step leaves a bubble.
        if (trailCounter <= 0) {
            ++trailCounter;
        } else {
            paopaoMove(p);
            trailCounter = 0;
        }
    }
    CFighter::setPosition(p);
    // Placing only notes the place; what the shot hit there is the hit step's question.
    placesToTest.push_back(p);
}

void SkillFighter::afterQueueStep()
{
    hitStep();
}

void SkillFighter::hitStep()
{
    // Oldest first; a test may lead to another step of the queue, which takes the rest.
    while (!placesToTest.empty()) {
        const CCPoint p = placesToTest.front();
        placesToTest.erase(placesToTest.begin());
        hitTest(p);
    }
}

void SkillFighter::hitTest(const CCPoint& p)
{
    if (battleContext().mode().takesHitPoint(p))
        return;
    BattleMge* battle = battleContext().battle();
    if (battle->result == BattleMge::kResultDefeat || battle->result == BattleMge::kResultVictory) {
        stopAction();
        setIsDraw(false);
        return;
    }
    CFighter* shooter = getAttackFighter();
    if (!shooter)
        return;

    const core2d::CCRect box = ColliderReach::boxOf(this);
    if (CFighter* object = battle->getCollisionBoneMapobj(box)) {
        const int state = statusEffect.stateId;
        if (object->getType() == kTypeMapObject) {
            if (isOneOf(state, {BattleEffect::kPierce, BattleEffect::kPierceSkill})) {
                // Breaks the object and flies on while the piercing lasts.
                if (statusEffect.turnsLeft <= 1) {
                    statusEffect.stateId = 0;
                    statusEffect.turnsLeft = 0;
                } else {
                    --statusEffect.turnsLeft;
                }
                strikeMapObject(object, box, p);
                return;
            }
            if (!isOneOf(state, {BattleEffect::kPassObjects, BattleEffect::kPassObjectsSkill}) &&
                reactToMapObject(object, box, p)) {
                battleContext().map()->mapDT();
                removePr();
                return;
            }
        } else if (object->getType() == kTypeUsedItem &&
                   (shooter->getType() == kTypePlayer || shooter->getType() == kTypeOpponent)) {
            useMapItem(object);
        }
    }
    if (shooter->getType() == kTypePlayer)
        getGoldattackobj();

    CFighter* target = getByattackobj();
    if (!target || addbyattackobj(static_cast<int>(target->getFighterInfo().idRole)))
        return;
    if (target->getStatusEffect().stateId == BattleEffect::kShield) {
        target->moveText(LanguageTextParser::getSingleton()->valueOfKey("str6018"));
        return;
    }
    const int hp = target->getFighterInfo().nCurrLife;
    const int damage = truncToInt(getSkillHurt(target) * kShotShare);
    if (battleContext().mode().shotHit(*target, damage, shooter))
        return;
    BattleTrace::shotHit(this, target);
    target->skill_Hurt(skillInfo, damage, shooter);
    if (damage >= hp && battle->getmonsterSize() == 0 && shooter->getType() == kTypePlayer) {
        // The finishing hit, in slow motion.
        CMapMgr* map = battleContext().map();
        map->setBackImgColos(255, 255);
        battle->setMapitemDraw(false);
        map->setTimeScale(1.0f);
        target->openTimeScaleMap(0.03f);
    }
}

CFighter* SkillFighter::getByattackobj()
{
    if (!m_pMainScene || !m_pMainScene->arrayOfElement())
        return nullptr;
    CFighter* shooter = getAttackFighter();
    for (VIZeridu::SCSortObject* element : m_pMainScene->arrayOfElement()->getVector()) {
        auto* unit = dynamic_cast<CFighter*>(element);
        if (!unit || unit == this || unit == shooter)
            continue;
        const int64_t id = unit->getFighterInfo().idRole;
        if (id == 0 || isMapObjectId(id))
            continue;
        if (getCurCollisionBone(ColliderReach::boxOf(unit)))
            return unit;
    }
    return nullptr;
}

int SkillFighter::addbyattackobj(int id)
{
    if (std::find(hitIds.begin(), hitIds.end(), id) != hitIds.end())
        return 1;
    hitIds.push_back(id);
    return 0;
}

int SkillFighter::getSkillHurt(CFighter* target)
{
    return battleRecordDamage(getAttackFighter(), target, 0);
}

// ---- water flow ----

void SkillFighter::flowCollision(int resistance)
{
    if (flowResistance <= 0)
        return;
    flowResistance = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(flowResistance) - resistance, INT_MIN, INT_MAX));
    if (flowResistance > 0)
        return;
    flowResistance = 0;
    setActionCallEnd(this, callfunc_selector(SkillFighter::flowCollisionCall));
}

void SkillFighter::flowCollisionCall()
{
    removeAllActions();
    addAction(CNBActionMoveBy::create(2.0f, CCPoint(direction == kFacingRight ? 200.0f : -200.0f, 400.0f)));
    queueCall(callfunc_selector(SkillFighter::removePr));
}

void SkillFighter::bzCall(core2d::CCObject* move)
{
    auto* curve = dynamic_cast<CNBActionBezierMove*>(move);
    if (!curve)
        return;
    const int steps = truncToInt(curve->getSamples());
    if (steps != 0)
        battleContext().events().shotAdvanced(this, static_cast<int>(static_cast<int64_t>(curve->getIndex()) * 100 / steps));
}

// ---- the end of the flight ----

void SkillFighter::removePr()
{
    CFighter* shooter = getAttackFighter();
    stopAction();
    if (shooter) {
        core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
        scheduler->unscheduleSelector(schedule_selector(SkillFighter::callremovePr), this);
        scheduler->scheduleSelector(schedule_selector(SkillFighter::callremovePr), this, kImpactDelay, false);
        return;
    }
    // Nobody to hand an impact to: the tutorial and the treasure battle only learn where the
    // shot came down.
    retain();
    if (m_pMainScene)
        m_pMainScene->removeChildByTag(skillInfo.id, true);
    BattleMode& mode = battleContext().mode();
    if (mode.watchesLandings()) {
        stopFlightSound();
        mode.shotLanded(getPosition());
    }
    leaveMap();
    release();
}

void SkillFighter::leaveMap()
{
    stopAction();
    if (m_pMainScene)
        m_pMainScene->removeElement(this);
}

void SkillFighter::callremovePr(float)
{
    // The scene may hold the shot's last reference.
    retain();
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SkillFighter::callremovePr), this);
    stopFlightSound();
    if (m_pMainScene)
        m_pMainScene->removeChildByTag(skillInfo.id, true);
    CFighter* shooter = getAttackFighter();
    BattleMge* battle = battleContext().battle();

    if (isPerformance) {
        if (shooter)
            shooter->SkillPerformanceEnd(shotIndex);
        else
            battleContext().events().actionEnded(nullptr);
        leaveMap();
        release();
        return;
    }

    if (battleContext().mode().shotMovesShooter(skillInfo.StateType)) {
        if (shooter)
            shooter->setPosition(getPosition());
        battleContext().mode().shooterMoved(shooter);
        leaveMap();
        release();
        return;
    }

    const CCPoint impact = getPosition();
    int made = 0;
    const int bursts = std::min(burstCount, kMaxBurstObjects);
    for (int i = 0; i < bursts; ++i) {
        CFighter* object = createBurstObject();
        if (!object)
            break;
        ++made;
        CCPoint at = impact;
        if (i >= 1) {
            at.x += AutoPos_X(scatter());
            at.y += AutoPos_Y(scatter());
        }
        const Additional_state& s = statusEffect;
        if (isOneOf(s.stateId, {BattleEffect::kBurn, BattleEffect::kBarrier, BattleEffect::kAnchor, BattleEffect::kInk,
                                BattleEffect::kBarrierSkill}))
            object->setSkillInfo_action(s.stateId, s.turnsLeft, s.value1, s.value2, s.value3);
        object->setPosition(at);
        startBurstObject(object, shooter);
    }
    battle->lastImpactPos = impact;
    // Asked while the shot still counts among the projectiles on the map.
    if (made == 0)
        endWithoutBurst(shooter);
    leaveMap();
    release();
}

void SkillFighter::endWithoutBurst(CFighter* shooter)
{
    if (shotIndex != 0 && shooter) {
        shooter->SkillPerformanceEnd(shotIndex);
        return;
    }
    BattleMge* battle = battleContext().battle();
    battle->skillRunning = false;
    battleContext().mode().attackEnded(shooter, skillInfo.id);
}
