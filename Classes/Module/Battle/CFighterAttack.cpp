// A battle unit's attacks: the firing curve and the aiming curve shown while the player aims,
// the torpedo of the next shot, the launch of the unit's own attack, the projectiles it fires,
// the replay of an opponent's shot in player-versus-player battles, and the turn's end once the
// last projectile is gone.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleEvents.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleUIMge.h"
#include "CCCommon.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CNBAction.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "SCDragNode.h"
#include "SCMainScene.h"
#include "SkillFighter.h"

using core2d::CCPoint;

namespace {

constexpr int kDotSpacing = 60;    // one aiming dot per this much range
constexpr int kShotStart = 50;     // a projectile's curve starts this far ahead of the unit
constexpr float kTurnEndDelay = 0.5f;
// Performance kinds of a skill: two or three shots in a row, the ultimate series.
constexpr int kPerformTwo = 2002, kPerformThree = 2003, kPerformUltimate = 1000;

// The queued actions of one relayed shot carry the first tag, its last action the second. A
// server that relays shots faster than they play gets the oldest dropped: a unit keeps at most
// this many waiting.
constexpr int kTagRelayedShot = 1052001, kTagRelayedShotEnd = 1052002;
constexpr size_t kMostRelayedShots = 4;

static_assert(static_cast<int>(CFighter::kTagCurve) == static_cast<int>(BattleUIMge::kTagTrajectory),
              "the unit's curve is the HUD's trajectory node");

}  // namespace

// ---- the firing curve and the aiming curve ----

void CFighter::setBZoffsetPosY(float y1, float y2, float y3)
{
    const float r = static_cast<float>(fighterInfo.attackDistance);
    setBZoffsetPos(CCPoint(0, 0), AutoPos(0.25f * r, y1), AutoPos(0.75f * r, y2), AutoPos(r, y3));
}

void CFighter::drawnode()
{
    if (battleContext().mode().drawsAim())
        return;
    BattleMge* battle = battleContext().battle();
    // The effective skill's range is always the unit's own.
    const int r = fighterInfo.attackDistance;
    int steps = r / kDotSpacing;
    battle->UpdatefolwMove(direction, steps);
    const CCPoint* aim = battle->aimCurvePoints();
    float heights[3] = {aim[0].y, aim[1].y, aim[2].y};
    const float side = direction == kFacingLeft ? -1.0f : 1.0f;
    const float x1 = side * static_cast<float>(static_cast<int>(0.35 * r));
    const float x2 = side * static_cast<float>(static_cast<int>(0.7 * r));
    const float x3 = side * static_cast<float>(r);
    float noRange = 0;
    battle->setFlowAttackData(direction, noRange, heights[0], heights[1], heights[2]);
    const CCPoint curve[4] = {CCPoint(0, 0), CCPoint(x1, heights[0]), CCPoint(x2, heights[1]), CCPoint(x3, heights[2])};
    battleContext().events().aimShown(this, curve, steps);
}

void CFighter::drawBzLineNode(int percent)
{
    percent = std::clamp(percent, 0, 100);
    int steps = fighterInfo.attackDistance / kDotSpacing;
    battleContext().battle()->UpdatefolwMove(direction, steps);
    const int64_t shown = static_cast<int64_t>(steps) * percent / 100;
    battleContext().events().aimCharged(this, static_cast<int>(shown), steps);
}

void CFighter::deldrawBznode()
{
    if (!frontNode)
        return;
    for (int tag : {kTagCurve, kTagCurveLine})
        if (core2d::CCNode* node = frontNode->getChildByTag(tag))
            node->setIsVisible(false);
}

// ---- the torpedo of the next shot ----

BombSkillInfo CFighter::effectiveSkill(bool forProjectile)
{
    BombSkillInfo skill = fighterInfo.skillInfo;
    if (curSkill.skillInfo.id > 0) {
        skill = curSkill.skillInfo;
        skill.data1 = curSkill.data1;
    }
    skill.Distance = fighterInfo.attackDistance;
    if (forProjectile)
        skill.name = fighterInfo.bomblook;
    return skill;
}

void CFighter::setCurBattleAttackSkill(int torpedo, int item, int mode, const char* text, int extra)
{
    if (Type != kTypeMonster)
        specialMode = mode;
    curSkill = TorpedoInfo();
    curSkill.idRole = static_cast<uint32_t>(torpedo);
    battleContext().battle()->getYuLeiInfo(static_cast<unsigned int>(torpedo), curSkill);
    if (!charged) {
        // An ordinary shot looks and sounds like the unit's own weapon.
        const BombSkillInfo& own = fighterInfo.skillInfo;
        BombSkillInfo& chosen = curSkill.skillInfo;
        chosen.name = own.name;
        chosen.hurtEffect = own.hurtEffect;
        chosen.hurtEffect_index = own.hurtEffect_index;
        chosen.nSound = own.nSound;
        chosen.nattackSound = own.nattackSound;
        chosen.text26 = own.text26;
        chosen.text27 = own.text27;
        chosen.Particleid = own.Particleid;
    }
    itemIconAction(item, text, extra);
}

// ---- the unit's own attack ----

void CFighter::queueUltimateEffect()
{
    const BombSkillInfo& skill = curSkill.skillInfo;
    battleContext().events().ultimateOpened(this, skill.text26.getData(), skill.text27.getData());
    stopAction();
    addAction(CNBActionDelayTime::create(0.1f));
    resumeWithoutUltimateEffect();
}

void CFighter::attackRun(int arg, float power)
{
    removeAllActions();
    BattleMge* battle = battleContext().battle();
    if (Type == kTypePlayer) {
        if (isPlayStatus())
            return;
        battle->setSpimgode(5);
        battle->openBattleTime(false);
    }
    attackCount = 0;
    attackSubCount = 0;
    hitScore = 0;
    nextAttackQueued = false;
    attackPower = power;
    attackArg = arg;
    queueArmatureAction(7);
    CMapMgr* map = battleContext().map();
    map->setGameScreenScale(1);
    removeChildByTag(kTagChargeEffect);
    if (charged && curSkill.skillInfo.id > 0)
        queueUltimateEffect();
    charged = false;
    queueCall(callfunc_selector(CFighter::attackEx));
    map->setMainTouchAction(false);
}

void CFighter::attackEx()
{
    autoExSkill(0);
    battleContext().map()->setGameScreenScale(2);
    if (Type == kTypePlayer) {
        // Two counts of the same shot: the player's attacks over the whole session, which the
        // reward message reports, and the torpedoes of this copy, which its limit and counter
        // read (the copy's start clears it).
        Hero* hero = Hero::getSingleton();
        hero->attackCount += 1;
        hero->torpedoesUsed += 1;
        battleContext().battle()->showBombLimit();
    }
}

void CFighter::autoExSkill(float)
{
    const BombSkillInfo skill = effectiveSkill(false);
    setPlayArmatureAction(1, true);
    performKind = skill.column22;
    performCount = 1;
    if (performKind == kPerformTwo || performKind == kPerformThree) {
        OrdinarySkill(1);
    } else if (performKind == kPerformUltimate) {
        battleContext().tutorial()->juejiShowNode();
        OrdinarySkill(0);
    } else {
        OrdinarySkill(0);
    }
}

SkillFighter* CFighter::makeProjectile()
{
    if (!m_pMainScene)
        return nullptr;
    SkillFighter* shot = SkillFighter::createSkill(effectiveSkill(true), battleContext());
    if (!shot)
        return nullptr;
    shot->setPosition(getPosition());
    // Without a shooter yet, the hit step at the start only stops the shot of an ended battle.
    shot->hitStep();
    shot->setIsMapCenter(false);
    m_pMainScene->addElement(shot);
    shot->setDirection(direction);
    shot->setAttackPower(attackPower);
    return shot;
}

void CFighter::handOverProjectileEffect(SkillFighter* shot)
{
    const Additional_state& s = statusEffect;
    if (!BattleEffect::isProjectileEffect(s.stateId))
        return;
    shot->setSkillCombustion_bomb_action(s.stateId, s.turnsLeft, s.value1, s.value2, s.value3);
    upHurStater();
}

void CFighter::OrdinarySkill(int index)
{
    SkillFighter* shot = makeProjectile();
    if (!shot)
        return;
    const int distance = shot->getSkillInfo().Distance;
    float r = AutoPos_W(static_cast<float>(distance));
    const float x0 = direction == kFacingRight ? kShotStart : -kShotStart;
    core2d::CCLog(" info.Distance  ==  %d    === %f ", distance, static_cast<double>(r));
    float y1 = curveOffsets[1].y, y2 = curveOffsets[2].y, y3 = curveOffsets[3].y;
    if (Type == kTypePlayer) {
        const CCPoint curve[4] = {CCPoint(x0, 0), CCPoint(0.35f * r, -y1), CCPoint(0.7f * r, -y2), CCPoint(r, -y3)};
        battleContext().mode().playerShotAimed(getPosition(), direction, curve, truncToInt(r / 12),
                                               truncToInt(attackPower * 100));
    }
    // The range stays a float: at content scale 2 half a point is a pixel of the curve.
    battleContext().battle()->setFlowAttackData(direction, r, y1, y2, y3);
    // The heights are mirrored: the curve was drawn on the screen, the shot flies on the map.
    // The shot mirrors every x for a unit facing -x, so the start goes in unsigned: a signed one
    // would be mirrored back and start the shot behind its shooter, where a neighbour stands.
    shot->setBZoffsetPos(CCPoint(kShotStart, 0), CCPoint(0.35f * r, -y1), CCPoint(0.7f * r, -y2), CCPoint(r, -y3));
    shot->setattackFighter(this);
    shot->setShotIndex(static_cast<uint8_t>(index));
    handOverProjectileEffect(shot);
    shot->ex_action();
}

// ---- an opponent's shot replayed ----

size_t CFighter::relayedShotsWaiting() const
{
    return static_cast<size_t>(std::count_if(actionQueue.begin(), actionQueue.end(), [](CNBActionInterval* a) {
        return a && a->getTag() == kTagRelayedShotEnd;
    }));
}

void CFighter::dropOldestRelayedShot()
{
    std::vector<CNBActionInterval*> dropped;
    for (auto it = actionQueue.begin(); it != actionQueue.end();) {
        const int tag = *it ? (*it)->getTag() : 0;
        if (tag != kTagRelayedShot && tag != kTagRelayedShotEnd) {
            ++it;
            continue;
        }
        dropped.push_back(*it);
        it = actionQueue.erase(it);
        if (tag == kTagRelayedShotEnd)
            break;
    }
    for (CNBActionInterval* action : dropped)
        deleteBattleAction(action);
}

void CFighter::pvpAttackEx(int face, const CCPoint& point, float power, int kind)
{
    if (const size_t waiting = relayedShotsWaiting(); waiting >= kMostRelayedShots) {
        dropOldestRelayedShot();
        core2d::CCLog("unit %d: a relayed shot dropped, %zu were waiting to play", Id, waiting);
    }
    const size_t first = actionQueue.size();
    // The values come from the server: a power out of range is held to it, a point that is no
    // place at all is not moved to.
    attackPower = std::isnan(power) ? 0.0f : std::clamp(power, 0.0f, 1.0f);
    if (face > 0 && face != direction)
        setDirection(face);
    const CCPoint& at = getPosition();
    const bool here = point.x == std::trunc(at.x) && point.y == std::trunc(at.y);
    if (std::isfinite(point.x) && std::isfinite(point.y) && !here)
        addAction(CNBActionMoveTo::create(0.1f, point, 0));
    if (charged && curSkill.skillInfo.id > 0)
        queueUltimateEffect();
    charged = false;
    addAction(CNBActionDelayTime::create(0.5f));
    queueArmatureAction(7);
    if (kind == kPerformUltimate)
        queueCall(callfunc_selector(CFighter::pvpPerformanceCallAttackSkillEx));
    else if (kind == 0)
        queueCall(callfunc_selector(CFighter::pvpCallAttackSkillEx));
    for (size_t i = first; i < actionQueue.size(); ++i)
        if (actionQueue[i])
            actionQueue[i]->setTag(i + 1 == actionQueue.size() ? kTagRelayedShotEnd : kTagRelayedShot);
}

void CFighter::pvpCallAttackSkillEx()
{
    SkillFighter* shot = makeProjectile();
    if (!shot)
        return;
    shot->setIsMapCenter(true);
    shot->setShotStyle(specialMode);
    specialMode = 0;
    BattleMge* battle = battleContext().battle();
    battle->addAttackSkillobj(shot);
    const int distance = shot->getSkillInfo().Distance;
    float r = static_cast<float>(distance);
    core2d::CCLog(" info.Distance  ==  %d    === %f ", distance, static_cast<double>(r));
    float y1 = curveOffsets[1].y, y2 = curveOffsets[2].y, y3 = curveOffsets[3].y;
    battle->setFlowAttackData(direction, r, y1, y2, y3);
    // Ahead of the unit either way: the shot mirrors the start with the rest.
    shot->setBZoffsetPos(AutoPos(kShotStart, 0), AutoPos(0.35f * r, -y1), AutoPos(0.7f * r, -y2), AutoPos(r, -y3));
    shot->setattackFighter(this);
    shot->setShotIndex(0);
    handOverProjectileEffect(shot);
    shot->ex_action();
}

// ---- the end of an attack ----

void CFighter::endskillAttack(int)
{
    usedMapItem = 0;
    if (battleContext().battle()->getskillCurObj())
        return;
    setArmatureOpacity(255);
    attackCount = 0;
    attackSubCount = 0;
    curSkill = TorpedoInfo();
    if (nextAttackQueued)
        return;
    nextAttackQueued = true;
    addAction(CNBActionDelayTime::create(kTurnEndDelay));
    queueCall(callfunc_selector(CFighter::selectNextAttack));
}

void CFighter::selectNextAttack()
{
    battleContext().events().actionEnded(this);
}
