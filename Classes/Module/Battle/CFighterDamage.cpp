// How a battle unit takes damage and heals: the counting damage number, the three hit paths
// (a projectile, a blast or burn tick, a hit the server decided), the hit flash, death and
// removal, healing and move points. The units that hurt it are kept by id: they may have left
// the battle by the time a later tick or the removal needs them.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "BattleContext.h"
#include "BattleEvents.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CNBActionCallFunc.h"
#include "CNBActionDelayTime.h"
#include "CNBActionPlayerArmature.h"
#include "CNBActionSequence.h"
#include "GlobalFunctionPictures.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCMainScene.h"

using core2d::CCPoint;

namespace {

constexpr float kFirstCount = 0.06f;  // before the number starts counting
constexpr float kCountStep = 0.05f;
constexpr float kFinalShown = 0.5f;
constexpr float kRemoveAfter = 1.0f;  // hidden after death, then off the map
constexpr int kBlastBonus = 10;       // move points (or Sp at death) a blast gives
constexpr int kBonusCap = 100;
const char* const kBlowSound = "blow_02.mp3";

// a - b held inside the int range: records from the server may hold anything.
int minusSaturated(int a, int64_t b)
{
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) - b, INT_MIN, INT_MAX));
}

// A hit never heals: the damage formula goes below zero with ordinary records (a weak torpedo
// against a strong defence), and the server's values may be anything.
int dealtDamage(int damage)
{
    return std::max(damage, 0);
}

// The count stops at what a number node can show.
constexpr int64_t kMostShown = UINT32_MAX;

// value + bonus, at most cap; a value already above the cap keeps.
int raisedTo(int value, int bonus, int cap)
{
    return value >= cap ? value : std::min(cap, value + bonus);
}

}  // namespace

// ---- shared steps ----

CFighter* CFighter::unitById(int id) const
{
    return battleContext().battle()->getcurBattlePlay(id);
}

void CFighter::queueArmatureAction(int id)
{
    addAction(CNBActionPlayerArmature::create(id, false, 1.0f));
}

void CFighter::queueCall(core2d::SEL_CallFunc step)
{
    auto* call = new CNBActionCallFunc();
    call->initWithTarget(this, step, 0);
    addAction(call);
}

void CFighter::queueHit()
{
    if (isBoss()) {
        setBossStandAction(this);
        queueArmatureAction(getBossCurAction(25));
    } else if (isOrdinary()) {
        queueArmatureAction(12);
    }
}

void CFighter::queueBossDeath()
{
    addAction(CNBActionSpawn::create(CNBActionPlayerArmature::create(27, true, 1.3f), CNBActionDelayTime::create(1.2f)));
}

void CFighter::playUnitSound(int index)
{
    std::string name = soundSet.sounds[index].getData();
    if (name.size() < 2)
        return;
    if (name.find(".mp3") == std::string::npos)
        name += ".mp3";
    playEffectMusic(name.c_str(), false);
}

// ---- the counting number ----

void CFighter::doDamage(unsigned int n, bool flag, int mode)
{
    const int64_t amount = n;
    if (mode == 98 || mode == 99) {
        if (mode == 98) {
            queueArmatureAction(19);
            queueCall(callfunc_selector(CFighter::NovicebattleattackCallEnd));
        } else {
            queueArmatureAction(12);
        }
        fighterInfo.nCurrLife = std::max(0, minusSaturated(fighterInfo.nCurrLife, amount));
        battleContext().events().unitHit(0, Id, static_cast<int>(std::min<int64_t>(amount, INT_MAX)), fighterInfo.nCurrLife);
        refreshLifeBar();
    }
    damageShown = 0;
    damageTarget = amount;
    damageStep = amount < 10 ? 1 : amount < 50 ? 3 : amount / 10;
    using namespace core2d;
    showDamageNumber(-1, flag,
                     CCSequence::actions(CCDelayTime::actionWithDuration(kFirstCount),
                                         CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::hurtLabelCall)),
                                         nullptr));
}

void CFighter::showDamageNumber(int64_t value, bool flag, core2d::CCFiniteTimeAction* then)
{
    removeChildByTag(kTagDamageNumber);
    // -1: the first node, which shows no digits yet.
    const auto digits = static_cast<unsigned int>(std::clamp<int64_t>(value, 0, kMostShown));
    VIZeridu::SCNode* number = getNumberImage(digits, flag, nullptr, 0, 0, 0);
    if (!number || !frontNode)
        return;
    number->setAnchorPoint(CCPoint(0.5f, 0));
    number->setPosition(AutoPos(0, 100));
    number->setTag(kTagDamageNumber);
    frontNode->addChild(number);
    number->runAction(then);
}

void CFighter::hurtLabelCall(core2d::CCNode*)
{
    using namespace core2d;
    // A count that reached the top of what can be shown has nowhere further to go: it is done too.
    if (damageTarget < damageShown || damageShown >= kMostShown) {
        showDamageNumber(damageTarget, false,
                         CCSequence::actions(CCDelayTime::actionWithDuration(kFinalShown),
                                             CCCallFuncN::actionWithTarget(
                                                 this, callfuncN_selector(CFighter::closehurtLabelCall)),
                                             nullptr));
        return;
    }
    damageShown = std::min(damageShown + damageStep, kMostShown);
    showDamageNumber(damageShown, false,
                     CCSequence::actions(CCDelayTime::actionWithDuration(kCountStep),
                                         CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::hurtLabelCall)),
                                         nullptr));
}

void CFighter::closehurtLabelCall(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

// ---- the hit paths ----

void CFighter::skill_Hurt(const BombSkillInfo& skill, int hurt, CFighter* attacker)
{
    const int damage = dealtDamage(hurt);
    if (!actionQueue.empty())
        return;
    if (attacker)
        attacker->hitScore += attacker == this ? -1 : 1;
    lastAttackerId = idOf(attacker);
    doDamage(static_cast<unsigned int>(damage), false, direction);
    hurtEffect();
    const int hp = minusSaturated(fighterInfo.nCurrLife, damage);
    battleContext().events().unitHit(idOf(attacker), Id, damage, std::max(hp, 0));
    if (hp > 0) {
        playUnitSound(playSound_Data::kHurtSound);
        playEffectMusic(kBlowSound, false);
        fighterInfo.nCurrLife = hp;
        refreshLifeBar();
        if (!isTransformed()) {
            queueHit();
            if (isOrdinary() && skill.hurtTargetAction > 0)
                queueArmatureAction(skill.hurtTargetAction);
        }
        return;
    }
    killed = 1;
    fighterInfo.nCurrLife = 0;
    refreshLifeBar();
    if (!isTransformed()) {
        if (isBoss())
            queueArmatureAction(27);
        else if (isOrdinary())
            queueArmatureAction(19);
    }
    queueCall(callfunc_selector(CFighter::removeSkill));
    playUnitSound(playSound_Data::kDeathSound);
}

void CFighter::blastEffect_Hurt(const BombSkillInfo& skill, int hurt, CFighter* attacker)
{
    const int damage = dealtDamage(hurt);
    lastHitSkill = skill;
    lastBlastAttackerId = idOf(attacker);
    doDamage(static_cast<unsigned int>(damage), false, direction);
    if (attacker)
        attacker->hitScore += attacker == this ? -1 : 1;
    const int hp = minusSaturated(fighterInfo.nCurrLife, damage);
    battleContext().events().unitHit(idOf(attacker), Id, damage, std::max(hp, 0));
    lastAttackerId = idOf(attacker);
    if (!(killed == 1 && fighterInfo.nCurrLife == 0))
        killed = 0;
    hurtEffect();
    BattleMge* battle = battleContext().battle();
    if (hp > 0) {
        fighterInfo.nCurrLife = hp;
        if (Type == kTypePlayer)
            battle->setPlayManaNode(fighterInfo.nCurrLife, fighterInfo.nMaxLife, 3);
        else
            fighterInfo.nCurrMana = raisedTo(fighterInfo.nCurrMana, kBlastBonus, kBonusCap);
        refreshLifeBar();
        playEffectMusic(kBlowSound, false);
        if (!isTransformed() && actionQueue.empty())
            queueHit();
        thawNode(false);
        return;
    }
    fighterInfo.nCurrLife = 0;
    turnEndsAtDeath = battle->turnEnds;
    if (Type == kTypePlayer)
        battle->setPlayManaNode(fighterInfo.nCurrLife, fighterInfo.nMaxLife, 3);
    else
        Sp = raisedTo(Sp, kBlastBonus, kBonusCap);
    refreshLifeBar();
    if (isTransformed())
        addAction(CNBActionDelayTime::create(0.3f));
    else if (isBoss())
        queueBossDeath();
    else if (isOrdinary())
        queueArmatureAction(19);
    queueCall(callfunc_selector(CFighter::removeSkill));
    playUnitSound(playSound_Data::kDeathSound);
}

void CFighter::pvp_Effect_Hurt(int hurt, CFighter* shooter)
{
    const int damage = dealtDamage(hurt);
    const int hp = fighterInfo.nCurrLife;
    doDamage(static_cast<unsigned int>(damage), false, direction);
    const int left = minusSaturated(hp, damage);
    battleContext().events().unitHit(idOf(shooter), Id, damage, std::max(left, 0));
    if (left <= 0) {
        // The server's word: the bar empties, the record waits for the server's own update.
        setMonsterLifeNode(0, fighterInfo.nMaxLife, false);
        turnEndsAtDeath = battleContext().battle()->turnEnds;
        if (isBoss())
            queueBossDeath();
        else if (isOrdinary())
            queueArmatureAction(19);
        queueCall(callfunc_selector(CFighter::removeSkill));
        return;
    }
    setMonsterLifeNode(left, fighterInfo.nMaxLife, false);
    fighterInfo.nCurrLife = left;
    playEffectMusic(kBlowSound, false);
    if (actionQueue.empty())
        queueHit();
    thawNode(false);
}

// ---- the hit flash ----

void CFighter::hurtEffect()
{
    if (!frontNode || frontNode->getChildByTag(kTagHurtFlash))
        return;
    VIZeridu::SCArmatureNode* flash = VIZeridu::SCArmatureNode::createWithJsonFile("object_1041");
    if (!flash)
        return;
    flash->setTag(kTagHurtFlash);
    flash->TransMirror(direction == kFacingLeft);
    flash->playWithName("object_1041_01");
    flash->setSelectorOnAnimationEvent(this, movementEvent_selector(CFighter::hurtEffectEnd));
    frontNode->addChild(flash);
}

void CFighter::hurtEffectEnd(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (type != core2d::COMPLETE && type != core2d::LOOP_COMPLETE)
        return;
    removeChildByTag(kTagHurtFlash);
}

// ---- death and removal ----

void CFighter::removeSkill()
{
    setIsDraw(false);
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(CFighter::removeFighter), this);
    scheduler->scheduleSelector(schedule_selector(CFighter::removeFighter), this, kRemoveAfter, false);
}

void CFighter::removeFighter(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CFighter::removeFighter), this);
    if (!m_pMainScene)
        return;
    // The battle lists and the scene may hold the last references.
    retain();
    battleContext().events().unitDied(Id);
    BattleMge* battle = battleContext().battle();
    battle->remove_Battleobj(this);
    // A projectile's kill ends its attacker's turn through the projectile's own end. Any other
    // kill ends the attacker's action here only while no action has ended since the kill and
    // nothing else of the attack will end it: otherwise the action would end twice and the unit
    // acting by then would lose or restart its turn.
    if (!killed && battleContext().mode().deathEndsAttackersAction()) {
        CFighter* attacker = unitById(lastAttackerId);
        if (battle->turnEnds == turnEndsAtDeath && !battle->actionEndPending(attacker))
            battleContext().events().actionEnded(attacker);
    }
    // Flames still to come go with the unit; the count they would have released is released now.
    if (burnTicks > 0) {
        burnTicks = 0;
        battle->delBurnNum();
    }
    stopAction();
    if (m_pMainScene)
        m_pMainScene->removeElement(this);
    release();
}

void CFighter::NovicebattleattackCallEnd()
{
    battleContext().events().unitDied(Id);
    battleContext().tutorial()->endNovicebattle();
    if (!m_pMainScene)
        return;
    stopAction();
    m_pMainScene->removeElement(this);
}

// ---- healing ----

void CFighter::addlife(int n)
{
    fighterInfo.nCurrLife = static_cast<int>(
        std::min<int64_t>(fighterInfo.nMaxLife, static_cast<int64_t>(fighterInfo.nCurrLife) + n));
    using namespace core2d;
    if (frontNode) {
        VIZeridu::SCAnimation* sparkle = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
            201701, 201701, VIZeridu::EnumFrameAnchorCenter);
        if (sparkle) {
            sparkle->setFPS(10);
            if (VIZeridu::SCAnimationNode* node = VIZeridu::SCAnimationNode::nodeWithAnimation(sparkle)) {
                node->setAnchorPoint(CCPoint(0.5f, 0.5f));
                node->setPosition(AutoPos(0, 15));
                frontNode->addChild(node);
                node->runAction(CCSequence::actions(
                    CCDelayTime::actionWithDuration(0.5f),
                    CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::endAddLifeNode)), nullptr));
            }
        }
        char strip[] = "img/img0062.png";
        if (VIZeridu::SCNode* number = getNumImage(strip, static_cast<unsigned int>(std::max(n, 0)), 34, 41, 1)) {
            number->setAnchorPoint(CCPoint(0.5f, 0.5f));
            number->setScale(1.5f);
            frontNode->addChild(number);
            number->runAction(CCSequence::actions(
                CCMoveTo::actionWithDuration(0.5f, AutoPos(0, 120)), CCDelayTime::actionWithDuration(0.1f),
                CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::endAddLifeNode)), nullptr));
        }
    }
    refreshLifeBar();
}

void CFighter::endAddLifeNode(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void CFighter::addman()
{
    fighterInfo.nCurrMana = static_cast<int>(
        std::min<int64_t>(fighterInfo.nMaxMana, static_cast<int64_t>(fighterInfo.nCurrMana) + 30));
    setHeroMana(false);
}
