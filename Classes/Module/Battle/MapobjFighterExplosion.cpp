// Explosion objects: what a shot, a barrel or a close-range attack leaves at its impact. One plays
// its skill's look (an armature movement whose frame event resolves it, or a layered animation
// that resolves it at once), damages the units and collects the gold its colliders cover, may
// leave a barrier or an ink cloud behind or pull gold and objects in, and finally hands the
// shooter's action back to the battle flow. The shooter is found again by id every time: it may
// leave the battle while its explosion plays.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BattleContext.h"
#include "BattleDamage.h"
#include "BattleEffectCodes.h"
#include "BattleEvents.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "CNBActionCallFunc.h"
#include "CNBActionDelayTime.h"
#include "CNBActionPlayLayerAnimation.h"
#include "ColliderReach.h"
#include "GameNetSend.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "MapobjFighter.h"
#include "NBAnimation.h"
#include "PVPBattle.h"
#include "SCMainScene.h"

using core2d::CCPoint;

namespace {

constexpr float kLookFps = 24;
constexpr int kLookLayer = 2;
constexpr float kFrameDelay = 0.1f;
constexpr float kPullDelay = 0.1f, kPullTime = 0.4f, kBlackHoleWait = 2.0f;
constexpr int kBlackHoleRadius = 100;  // without a shooter
const char* const kInkLook = "object_1045";
constexpr int kInkSortKey = 20000;
const char* const kShieldText = "str6018";

bool decided(BattleContext& battle)
{
    const int result = battle.battle()->result;
    return result == BattleMge::kResultDefeat || result == BattleMge::kResultVictory;
}

// Skill codes whose explosion damages what it covers.
bool damages(int code)
{
    return code == 0 || code == BattleEffect::kDoubleShot || code == BattleEffect::kTripleShot ||
           code == BattleEffect::kGoldMagnet;
}

}  // namespace

// ---- creation and start ----

bool MapobjFighter::initSkillobj(const BombSkillInfo& info, bool look)
{
    VIZeridu::SCMainScene* scene = findMapScene();
    if (!scene || info.name.isEmpty())
        return false;
    setMainScene(scene);
    playLook = look;
    if (look && info.hurtEffect_type == kLookLayers) {
        const int n = atoi(info.hurtEffect_index.getData());
        setDisplayUseAnimationGroup(true);
        setAnimationForDisplay(0, n, n, VIZeridu::EnumFrameAnchorCenter, CCPoint(0, 0));
        setDisplayFps(kLookFps);
    } else if (look && info.hurtEffect_type == kLookArmature) {
        playWithName(info.hurtEffect_index.getData());
        // An explosion that cannot be shown cannot be resolved on its frame event.
        if (!initWithJsonFile(info.hurtEffect.getData()))
            return false;
    }
    skillInfo = info;
    armatureFile = info.hurtEffect;
    setType(kTypeEffect);
    return true;
}

void MapobjFighter::setSkillByFighter(CFighter* shooter)
{
    attackFighterId = idOf(shooter);
    const bool shooterFacesLeft = shooter && shooter->getDirection() == kFacingLeft;
    if (playLook && skillInfo.hurtEffect_type == kLookArmature) {
        TransMirror(shooterFacesLeft);
        set_FrameEvent(this, callfuncO_selector(MapobjFighter::onFrameCall));
        setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::EndskillEx));
    } else {
        // A layered look that could not be loaded would never report its end: it is left out.
        if (playLook && skillInfo.hurtEffect_type == kLookLayers && getAnimationWithLayerId(0)) {
            const int n = atoi(skillInfo.hurtEffect_index.getData());
            // The layered action mirrors by the object's own facing.
            direction = shooterFacesLeft ? kFacingLeft : kFacingRight;
            auto* look = new CNBActionPlayLayerAnimation();
            look->initWithAnimations(NBAnimation::getSingleton()->getEffect(direction, 0, n, n, kLookLayer), false,
                                     kLookFps);
            addAction(look);
        }
        resolveNow();
        // Nothing reports the end of this look: the explosion ends after it, in its queue.
        queueCall(callfunc_selector(MapobjFighter::skillEx));
    }
    if (!skillInfo.nattackSound.isEmpty())
        playEffectMusic((std::string(skillInfo.nattackSound.getData()) + ".mp3").c_str(), false);
}

void MapobjFighter::setAttackRangeType(int type)
{
    attackRangeType = type;
    if (type == 1)
        setIsDraw(false);
}

void MapobjFighter::resolveNow()
{
    if (skillInfo.StateType == BattleEffect::kBlackHole)
        heidongAttackobj();
    else
        skill_Hurtattackobj();
}

// ---- the frame event ----

void MapobjFighter::onFrameCall(core2d::CCObject*)
{
    addAction(CNBActionDelayTime::create(kFrameDelay));
    queueCall(callfunc_selector(MapobjFighter::callonFrameCall));
}

void MapobjFighter::callonFrameCall()
{
    if (decided(battleContext())) {
        stopAction();
        setIsDraw(false);
        return;
    }
    if (frameDone)
        return;
    const int state = statusEffect.stateId;
    if (skillInfo.StateType == BattleEffect::kBlackHole) {
        heidongAttackobj();
        frameDone = true;
    } else if (isBarrierState()) {
        addBrayMapobj(getPosition());
        queueCall(callfunc_selector(MapobjFighter::skillEx));
    } else if (state == BattleEffect::kInk) {
        addMuoshuiMapobj(getPosition());
        queueCall(callfunc_selector(MapobjFighter::skillEx));
    } else {
        skill_Hurtattackobj();
        frameDone = true;
    }
}

void MapobjFighter::EndskillEx(core2d::CCObject*)
{
    skillEx();
}

// ---- damage ----

int MapobjFighter::getSkillHurt(CFighter* target)
{
    CFighter* shooter = unitById(attackFighterId);
    if (!shooter || !target)
        return 0;
    const int damage = battleRecordDamage(shooter, target, skillInfo.power);
    GameNetSend::getInstance()->send_GameHurt(shooter->getId(), target->getId(), damage, 0, 0);
    return damage;
}

void MapobjFighter::finishingSlowMotion(CFighter* target, float scale)
{
    CMapMgr* map = target->battleContext().map();
    map->setBackImgColos(255, 255);
    target->battleContext().battle()->setMapitemDraw(false);
    map->setTimeScale(1.0f);
    target->openTimeScaleMap(scale);
}

void MapobjFighter::skill_Hurtattackobj()
{
    if (decided(battleContext())) {
        stopAction();
        setIsDraw(false);
        return;
    }
    CFighter* shooter = unitById(attackFighterId);
    if (!shooter)
        return;
    // The scan below may let go of the explosion's last other reference.
    retain();
    BattleMge* battle = battleContext().battle();
    const int state = statusEffect.stateId;
    const int code = skillInfo.StateType;
    if (state == BattleEffect::kBurn || state == BattleEffect::kAnchor) {
        battle->burnUnitId = attackFighterId;
        battle->burnTurns = 0;
    }
    hitAny = false;
    bool laughed = false, slowMotion = false, firstHit = true;
    const int shooterId = static_cast<int>(shooter->getFighterInfo().idRole);
    // The explosion stands still while it scans: its colliders are measured once.
    const bool touches = attackRangeType == 0 || attackRangeType == 1;
    const ColliderReach reach(touches ? getArmature() : nullptr);
    for (CFighter* unit : unitsOnMap()) {
        const int type = unit->getType();
        if (unit == this || (type != kTypePlayer && type != kTypeMonster && type != kTypeGold && type != kTypeOpponent))
            continue;
        if (unit == shooter && (attackRangeType == 1 || code == BattleEffect::kTransform))
            continue;
        const bool touched = touches && (hasHitRect ? core2d::CCRect::CCRectContainsPoint(hitRect, unit->getPosition())
                                                    : reach.meets(ColliderReach::boxOf(unit)));
        if (type == kTypeGold) {
            if (touched)
                if (auto* gold = dynamic_cast<MapobjFighter*>(unit)) {
                    gold->setCollector(attackFighterId);
                    gold->EatupItemObj();
                }
            continue;
        }
        const battleFighterInfo& t = unit->getFighterInfo();
        if (t.nCurrLife < 1)
            continue;
        if (!touched) {
            if (!laughed && static_cast<int>(t.idRole) != shooterId && type != shooter->getType()) {
                unit->MissLaugh();
                laughed = true;
            }
            continue;
        }
        if (unit->getStatusEffect().stateId == BattleEffect::kShield) {
            unit->delhudun();
            unit->moveText(LanguageTextParser::getSingleton()->valueOfKey(kShieldText));
            continue;
        }
        if (code == BattleEffect::kFrozen) {
            // The record's value and flag: its turns and the turns it makes the unit skip.
            Additional_state vulnerable;
            vulnerable.stateId = BattleEffect::kFrozen;
            vulnerable.turnsLeft = skillInfo.StateNum;
            vulnerable.skipCount = static_cast<uint8_t>(std::clamp(skillInfo.Staterounds, 0, 255));
            unit->addHurStater(vulnerable, shooter);
            continue;
        }
        if (!damages(code))
            continue;
        const int damage = getSkillHurt(unit);
        const int hp = t.nCurrLife;
        hitAny = true;
        if (battleContext().mode().blastHit(*unit, damage, code, shooter))
            continue;
        unit->blastEffect_Hurt(skillInfo, damage, shooter);
        if (state == BattleEffect::kBurn) {
            unit->delhudun();
            unit->hurtBurnDamage(statusEffect.turnsLeft, static_cast<int>(static_cast<int64_t>(statusEffect.value1) *
                                                                          damage / 100));
        } else if (state == BattleEffect::kAnchor) {
            unit->add_Anchor(statusEffect.value1);
        }
        if (!battleContext().mode().blastSlowsDown())
            continue;
        if (hp <= damage) {
            if (battle->getmonsterSize() == 0 && shooter->getType() == kTypePlayer) {
                finishingSlowMotion(unit, 0.09f);
                slowMotion = true;
            }
        } else if (firstHit && shooter->getType() == kTypePlayer) {
            unit->openTimeScaleMap(0.15f);
            firstHit = false;
        }
    }
    if (shooter->getType() == kTypePlayer && hitAny) {
        if (!slowMotion)
            battleContext().map()->mapDT();
        battleContext().map()->setMainScale(20, 0.2f);
    }
    if (scatterMark != 1 && playLook)
        if (MapobjFighter* sparks = createParticleSystemobj("5003", "1000", 0.7f, battleContext()))
            if (VIZeridu::SCMainScene* scene = sparks->getMainScene()) {
                sparks->setPosition(getPosition());
                scene->addElement(sparks);
            }
    battleContext().mode().blastDone();
    release();
}

// ---- black hole, barrier, ink ----

void MapobjFighter::heidongAttackobj()
{
    CFighter* shooter = unitById(attackFighterId);
    const int radius = shooter ? shooter->getStatusEffect().value1 : kBlackHoleRadius;
    const CCPoint centre = getPosition();
    for (CFighter* unit : unitsOnMap()) {
        const int type = unit->getType();
        auto* object = dynamic_cast<MapobjFighter*>(unit);
        if (!object || object == this)
            continue;
        if (type != kTypeGold && !(type == kTypeMapObject && object->JudgingBoneOf("yes")))
            continue;
        if (truncToInt(core2d::ccpDistance(centre, object->getPosition())) >= radius)
            continue;
        object->setCollector(attackFighterId);
        object->addAction(CNBActionDelayTime::create(kPullDelay));
        object->InhalationItemObj(centre, kPullTime);
    }
    addAction(CNBActionDelayTime::create(kBlackHoleWait));
}

void MapobjFighter::addBrayMapobj(const CCPoint& p)
{
    MapObjInfo info;
    BattleMge* battle = battleContext().battle();
    // A barrier whose rows are missing is nothing at all.
    if (!battle->getMapObjInfo(statusEffect.value3, info) || !battle->getMapobjTypeData(statusEffect.value1, info))
        return;
    MapobjFighter* barrier = createMapobj(info, battleContext());
    if (!barrier || !m_pMainScene)
        return;
    barrier->setType(kTypeMapObject);
    m_pMainScene->addElement(barrier);
    barrier->setSortKeyOverride(info.sortKey);
    barrier->setPosition(p);
    if (isBarrierState()) {
        const Additional_state& s = statusEffect;
        barrier->setSkillInfo_action(s.stateId, 0, s.value1, s.value2, s.value3);
    }
}

void MapobjFighter::addMuoshuiMapobj(const CCPoint& p)
{
    MapobjFighter* ink = createMoshui(kInkLook, statusEffect.value1, battleContext());
    if (!ink || !m_pMainScene)
        return;
    ink->setType(kTypeMapObject);
    m_pMainScene->addElement(ink);
    ink->setSortKeyOverride(kInkSortKey);
    ink->setPosition(p);
    battleContext().battle()->addMoshuiobj(ink);
}

// ---- the end ----

void MapobjFighter::skillEx()
{
    // A look may both queue the end and report its display's end: one end is handed on.
    if (ended)
        return;
    ended = true;
    // Reached from the armature's own update: the object must outlive it, so the scene's
    // reference is handed to the frame's pool.
    retain();
    autorelease();
    if (m_pMainScene) {
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1.0f);
        stopAction();
        m_pMainScene->removeElement(this);
    }
    CFighter* shooter = unitById(attackFighterId);
    BattleMge* battle = battleContext().battle();
    const int state = statusEffect.stateId;
    if (shotIndex != 0 && shooter) {
        shooter->SkillPerformanceEnd(shotIndex);
    } else if ((state == BattleEffect::kBurn || state == BattleEffect::kAnchor) && hitAny) {
        // The lasting effect ends the turn later.
    } else {
        battle->skillRunning = false;
        battleContext().mode().attackEnded(shooter, skillInfo.id);
    }
}
