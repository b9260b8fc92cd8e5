// A unit's shots that are more than one projectile: the series of a performance skill, the
// ultimate projectile and its replay, the charge animation of a charged shot, the two-stage end
// of the full-screen ultimate effect, and the charge effects shown on or at the unit.
#include <cstdlib>
#include <string>

#include "BattleContext.h"
#include "BattleDevice.h"
#include "BattleGeometry.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "CCActionInstant.h"
#include "CCActionComposite.h"
#include "CCActionInterval.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "MapobjFighter.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "QzLookfaceParser.h"
#include "SCAnimationNode.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCMainScene.h"
#include "SkillFighter.h"

using core2d::CCPoint;

namespace {

// Performance kinds of a skill: two or three shots in a row, the ultimate series.
constexpr int kPerformTwo = 2002, kPerformThree = 2003, kPerformUltimate = 1000;
constexpr float kSeriesPause = 0.1f;

constexpr float kUltimateLead = 140;   // the ultimate projectile starts this far ahead
constexpr float kUltimateStart = 50;   // its curve starts this far ahead of that
constexpr int kUltimateSteps = 40;
constexpr int kUltimateSortKey = 1000;
constexpr int kUltimateTrail = 205601;

constexpr int kChargeAnimation = 205101;
constexpr float kChargeScale = 3.5f;
constexpr float kChargeSeconds = 2.4f;
constexpr const char* kChargeSound = "xuli_01.mp3";

constexpr const char* kGatheringLook = "object_1007";
constexpr float kGatheringSeconds = 2;
constexpr int kGatheringSortKey = 1600;

constexpr int kChargeArmature = 1, kChargeFrames = 2;

bool endsMovement(core2d::MovementEventType type)
{
    return type == core2d::COMPLETE || type == core2d::LOOP_COMPLETE;
}

// The ultimate effect's armature of that tag on the HUD, or null (also without a game scene).
VIZeridu::SCArmatureNode* ultimateEffectNode(BattleContext& battle, int tag)
{
    GameScene* scene = battle.map()->getGameScene();
    VIZeridu::SCNode* ui = scene ? scene->getUINode() : nullptr;
    return ui ? dynamic_cast<VIZeridu::SCArmatureNode*>(ui->getChildByTag(tag)) : nullptr;
}

// Takes the armature off the HUD; it may be in its own call-back, so it lives to the frame's end.
void dropUltimateEffectNode(VIZeridu::SCArmatureNode* node)
{
    node->setSelectorOnAnimationEvent(nullptr, nullptr);
    node->retain();
    node->autorelease();
    node->removeFromParentAndCleanup(true);
}

// The ultimate projectile of the unit on its own curve; null without a map scene or armature.
SkillFighter* launchUltimate(CFighter* unit, const CCPoint& start, const CCPoint (&curve)[4], uint8_t index)
{
    VIZeridu::SCMainScene* scene = CFighter::findMapScene();
    const BombSkillInfo skill = unit->effectiveSkill(true);
    SkillFighter* shot = scene ? SkillFighter::createSkill(skill.name.getData(), unit->battleContext()) : nullptr;
    if (!shot)
        return nullptr;
    shot->setMainScene(scene);
    shot->setType(CFighter::kTypeProjectile);
    shot->playWithName((std::string(skill.name.getData()) + "_01").c_str());
    shot->setPosition(start);
    // Without a shooter yet, the hit step at the start only stops the shot of an ended battle.
    shot->hitStep();
    shot->setDirection(unit->getDirection());
    scene->addElement(shot);
    shot->setBzNovicebattle(start, unit->getAttackPower(), curve[0], curve[1], curve[2], curve[3], kUltimateSteps);
    shot->setSortKey(kUltimateSortKey);
    shot->setEffectValue(kUltimateTrail);
    shot->setIsMapCenter(true);
    shot->setattackFighter(unit);
    shot->setIsPerformance(true);
    shot->setShotIndex(index);
    return shot;
}

}  // namespace

// ---- the series ----

void CFighter::SkillPerformanceEnd(int)
{
    if (battleContext().mode().replaysRemoteTurn() || !frontNode)
        return;
    using namespace core2d;
    frontNode->runAction(CCSequence::actions(
        CCDelayTime::actionWithDuration(kSeriesPause),
        CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::SkillPerformanceattack)), nullptr));
}

void CFighter::SkillPerformanceattack(core2d::CCNode*)
{
    if (performKind == kPerformUltimate) {
        ++performCount;
        if (performCount <= 1) {
            jueji1();
            return;
        }
        battleContext().tutorial()->juejiShowNode();
        OrdinarySkill(0);
    } else if (performKind == kPerformTwo || performKind == kPerformThree) {
        ++performCount;
        const int shots = performKind == kPerformTwo ? 2 : 3;
        OrdinarySkill(performCount < shots ? performCount : 0);
    }
}

// ---- the ultimate projectile ----

void CFighter::jueji1()
{
    battleContext().tutorial()->juejiShowNode();
    const bool forward = direction == kFacingRight;
    const CCPoint& at = getPosition();
    const CCPoint start(forward ? at.x + kUltimateLead : at.x - kUltimateLead, at.y);
    float r = AutoPos_W(static_cast<float>(effectiveSkill(true).Distance));
    float x0 = kUltimateStart;
    if (!forward) {
        r = -r;
        x0 = -kUltimateStart;
    }
    float y1 = curveOffsets[1].y, y2 = curveOffsets[2].y, y3 = curveOffsets[3].y;
    battleContext().battle()->setFlowAttackData(direction, r, y1, y2, y3);
    const CCPoint curve[4] = {CCPoint(x0, 0), CCPoint(0.35f * r, -y1), CCPoint(0.7f * r, -y2), CCPoint(r, -y3)};
    launchUltimate(this, start, curve, performCount);

    if (Type == kTypePlayer) {
        // The opponent replays it by the kind, sent where an ordinary shot sends its facing.
        const CCPoint sent[4] = {curve[0], curve[1], curve[2], AutoPos(r, -y3)};
        battleContext().mode().playerShotAimed(getPosition(), performKind, sent, truncToInt(r / 12),
                                               truncToInt(attackPower * 100));
    }
}

void CFighter::pvpPerformanceCallAttackSkillEx()
{
    battleContext().tutorial()->juejiShowNode();
    const bool forward = direction == kFacingRight;
    const CCPoint& at = getPosition();
    const float lead = AutoPos_X(kUltimateLead);
    const CCPoint start(forward ? at.x + lead : at.x - lead, at.y);
    float r = static_cast<float>(effectiveSkill(true).Distance);
    float x0 = kUltimateStart;
    if (!forward) {
        r = -r;
        x0 = -kUltimateStart;
    }
    float y1 = curveOffsets[1].y, y2 = curveOffsets[2].y, y3 = curveOffsets[3].y;
    battleContext().battle()->setFlowAttackData(direction, r, y1, y2, y3);
    const CCPoint curve[4] = {AutoPos(x0, 0), AutoPos(0.35f * r, -y1), AutoPos(0.7f * r, -y2), AutoPos(r, -y3)};
    launchUltimate(this, start, curve, 1);
}

// ---- the charge animation of a charged shot ----

void CFighter::sotpSkillAnrAction()
{
    CMapMgr* map = battleContext().map();
    map->setBackImgColos(0, 255);
    battleContext().tutorial()->jueji2ShowNode();
    map->setGameScreenScale2(1);

    using namespace core2d;
    CCFiniteTimeAction* wait = CCSequence::actions(
        CCDelayTime::actionWithDuration(kChargeSeconds),
        CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::statSkillAnrAction)), nullptr);
    VIZeridu::SCAnimation* animation =
        QzLookfaceParser::getAnimationByIndex(kChargeAnimation, kChargeAnimation, VIZeridu::EnumFrameAnchorFoot);
    VIZeridu::SCAnimationNode* node = animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr;
    if (node && frontNode) {
        node->setTag(kTagSkillCharge);
        node->setAnchorPoint(CCPoint(0.5f, 0.5f));
        node->setPosition(AutoPos(0, -10));
        node->setScale(kChargeScale);
        frontNode->addChild(node);
        node->runAction(wait);
    } else if (frontNode) {
        // Without the animation the map still comes out of the dark after the charge time.
        frontNode->runAction(wait);
    }

    if (chargeSoundId != 0)
        stopEffect(chargeSoundId);
    chargeSoundId = playEffectMusic(kChargeSound, false);
}

void CFighter::statSkillAnrAction(core2d::CCNode*)
{
    CMapMgr* map = battleContext().map();
    map->setBackImgColos(0, 0);
    removeChildByTag(kTagSkillCharge);
    if (chargeSoundId != 0)
        stopEffect(chargeSoundId);
    chargeSoundId = 0;
    map->setGameScreenScale2(2);
}

// ---- the end of the ultimate effect ----

void CFighter::resumeWithoutUltimateEffect()
{
    if (!ultimateEffectNode(battleContext(), kTagUltimateFirst))
        StartAction();
}

void CFighter::jujiEffectEnd2(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (!endsMovement(type) || !battleContext().map()->getGameScene())
        return;
    if (VIZeridu::SCArmatureNode* first = ultimateEffectNode(battleContext(), kTagUltimateFirst))
        dropUltimateEffectNode(first);
    VIZeridu::SCArmatureNode* second = ultimateEffectNode(battleContext(), kTagUltimateSecond);
    if (!second) {
        // Nothing else will end the effect: the queue would wait for ever.
        StartAction();
        return;
    }
    second->setIsVisible(true);
    second->playWithName((std::string(curSkill.skillInfo.text26.getData()) + "_01").c_str());
    second->setSelectorOnAnimationEvent(this, movementEvent_selector(CFighter::jujiEffectEnd));
}

void CFighter::jujiEffectEnd(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (!endsMovement(type))
        return;
    StartAction();
    if (VIZeridu::SCArmatureNode* second = ultimateEffectNode(battleContext(), kTagUltimateSecond))
        dropUltimateEffectNode(second);
}

// ---- charge effects ----

void CFighter::XuLiBuf()
{
    const BombSkillInfo skill = effectiveSkill(false);
    if (!BattleDevice::isLargeScreen() || !frontNode)
        return;
    const int kind = std::atoi(skill.text24.getData());
    if (kind == kChargeArmature) {
        if (VIZeridu::SCArmatureNode* effect = VIZeridu::SCArmatureNode::createWithJsonFile(skill.text25.getData())) {
            effect->playWithIndex(0);
            effect->setPosition(CCPoint(-20, 80));
            effect->setTag(kTagChargeEffect);
            frontNode->addChild(effect);
        }
    } else if (kind == kChargeFrames) {
        removeChildByTag(kTagChargeEffect);
        const int id = std::atoi(skill.text25.getData());
        VIZeridu::SCAnimation* animation =
            QzLookfaceParser::getAnimationByIndex(id, static_cast<unsigned int>(id), VIZeridu::EnumFrameAnchorFoot);
        if (VIZeridu::SCAnimationNode* effect =
                animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr) {
            effect->setTag(kTagChargeEffect);
            effect->setPosition(CCPoint(90, -115));
            frontNode->addChild(effect);
        }
    }
}

void CFighter::removeXuLiBuf()
{
    removeChildByTag(kTagChargeEffect);
}

void CFighter::showSPxuliBuf()
{
    VIZeridu::SCMainScene* scene = m_pMainScene ? m_pMainScene : findMapScene();
    MapobjFighter* gathering =
        MapobjFighter::createGasgathering(kGatheringLook, kGatheringSeconds, false, battleContext());
    gathering->setSortKeyOverride(kGatheringSortKey);
    gathering->setPosition(getPosition());
    gathering->setEffectMusic(kChargeSound);
    if (scene)
        scene->addElement(gathering);
}
