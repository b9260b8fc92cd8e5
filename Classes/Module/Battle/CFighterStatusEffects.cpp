// The one status effect a battle unit carries (shield, freeze, transformation, a projectile
// effect for its next shot ...), burning and the anchor, and the unit's reactions at its turn's
// end and to a missed shot. Effects that cannot be shown (a missing armature or animation) are
// skipped, but whatever their end would have done still happens, so that no turn waits for them.
#include <algorithm>
#include <cstring>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleEvents.h"
#include "BattleMge.h"
#include "BattleRandom.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CFighter.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"

using core2d::CCPoint;
using VIZeridu::SCArmatureNode;

namespace {

// Burn ticks come from the stage tables; more than this would only flood the overlay.
constexpr int kMaxBurnTicks = 100;
constexpr float kFirstBurn = 1.0f, kBurnInterval = 1.2f;

bool ends(core2d::MovementEventType type)
{
    // Both a single play's end and a loop's end count as the end of an armature movement.
    return type == core2d::COMPLETE || type == core2d::LOOP_COMPLETE;
}

// A frame animation of the shared cache in a node, or null when it does not resolve.
VIZeridu::SCAnimationNode* effectAnimation(int id)
{
    VIZeridu::SCAnimation* animation =
        VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(id, id, VIZeridu::EnumFrameAnchorCenter);
    return animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr;
}

// A status that ended; 0 is none.
void reportEnded(CFighter* unit, int id)
{
    if (id != 0)
        unit->battleContext().events().statusEnded(unit, id);
}

}  // namespace

// ---- the status record ----

void CFighter::addHurStater(const Additional_state& state, CFighter* attacker)
{
    statusEffect = state;
    // The attacker is kept as an id, and later callbacks look it up again with unitById.
    lastAttackerId = idOf(attacker);
    statusEffect.stateName = fighterInfo.nLookface;
    // statusSet reports the turns as given in state; for a freeze this comes before turnsLeft is
    // forced to 1.
    battleContext().events().statusSet(this, statusEffect.stateId, statusEffect.turnsLeft);
    if (state.stateId == BattleEffect::kTransform) {
        replacement_Appearance("object_1011", nullptr);
    } else if (state.stateId == BattleEffect::kFrozen) {
        statusEffect.turnsLeft = 1;
        frozenNode();
    }
}

void CFighter::setSkillInfo_action(int id, int turns, int value1, int value2, int value3)
{
    // Only these fields change: stateName and lastAttackerId keep their values, and skipCount
    // restarts at 0.
    statusEffect.stateId = id;
    statusEffect.turnsLeft = turns;
    statusEffect.value1 = value1;
    statusEffect.value2 = value2;
    statusEffect.value3 = value3;
    statusEffect.skipCount = 0;
    battleContext().events().statusSet(this, statusEffect.stateId, statusEffect.turnsLeft);
}

void CFighter::setHuduen(int id, int turns)
{
    // A shield that is already up is ended and reported first, so a new shield gives one
    // statusEnded and then one statusSet.
    if (statusEffect.stateId == BattleEffect::kShield) {
        removeChildByTag(kTagShield);
        statusEffect.stateId = 0;
        statusEffect.turnsLeft = 0;
        reportEnded(this, BattleEffect::kShield);
    }
    // The shield animation is added whatever id is passed; if it fails to load, the record is set
    // anyway.
    if (VIZeridu::SCAnimationNode* shield = effectAnimation(600501)) {
        shield->setAnchorPoint(CCPoint(0.5f, 0.5f));
        shield->setTag(kTagShield);
        addChild(shield);
    }
    statusEffect.stateId = id;
    statusEffect.turnsLeft = turns;
    battleContext().events().statusSet(this, statusEffect.stateId, statusEffect.turnsLeft);
}

void CFighter::delhudun()
{
    if (statusEffect.stateId != BattleEffect::kShield)
        return;
    removeChildByTag(kTagShield);
    statusEffect.stateId = 0;
    statusEffect.turnsLeft = 0;
    reportEnded(this, BattleEffect::kShield);
}

void CFighter::updatePvPbroadcast_Status(int status)
{
    // Status 1 also drops the transformed look and draws the unit again; any status of 1 or more
    // ends the record; 0 or less does nothing.
    if (status == 1) {
        removeChildByTag(kTagTransformed);
        setIsDraw(true);
    }
    if (status >= 1) {
        reportEnded(this, statusEffect.stateId);
        statusEffect = Additional_state();
    }
}

bool CFighter::isPlayStatus()
{
    if (statusEffect.stateId == 0)
        return false;
    // A pending skip uses up this action: actionEnded is reported at once and true tells the
    // caller not to act. Example: skipCount 2 skips two calls, and the third proceeds.
    if (statusEffect.skipCount != 0) {
        --statusEffect.skipCount;
        battleContext().events().actionEnded(this);
        return true;
    }
    // With no turns left, the record is closed through upHurStater and the unit still acts.
    if (statusEffect.turnsLeft <= 0)
        upHurStater();
    return false;
}

void CFighter::upHurStater()
{
    if (statusEffect.stateId != 0) {
        // Ending takes two calls: one with turns left only zeroes them, and the next clears the
        // visuals and reports the end.
        if (statusEffect.turnsLeft > 0) {
            statusEffect.turnsLeft = 0;
        } else {
            switch (statusEffect.stateId) {
            case BattleEffect::kFrozen: removeChildByTag(kTagFrozen); break;
            case BattleEffect::kShield: removeChildByTag(kTagShield); break;
            case BattleEffect::kTransform:
                removeChildByTag(kTagTransformed);
                setIsDraw(true);
                break;
            default: break;
            }
            reportEnded(this, statusEffect.stateId);
            statusEffect = Additional_state();
        }
    }
    // These two steps run on every call, with or without a status: the torpedo is reset and the
    // anchor counts down one turn.
    curSkill = TorpedoInfo();
    updateAnchor();
}

// ---- transformation and freeze ----

void CFighter::replacement_Appearance(const char* look, const char*)
{
    // Ice and any earlier look go first. resumeAfterThaw is cleared, so a thaw that is still
    // playing does not start an attack. The second argument is not read.
    removeChildByTag(kTagFrozen);
    removeChildByTag(kTagTransformed);
    resumeAfterThaw = false;
    if (SCArmatureNode* other = SCArmatureNode::createWithJsonFile(look)) {
        other->setTag(kTagTransformed);
        other->playWithIndex(0);
        addChild(other);
    }
    playEffectMusic("change_sheep.mp3", false);
}

void CFighter::frozenNode()
{
    resumeAfterThaw = false;
    SCArmatureNode* ice = SCArmatureNode::createWithJsonFile("object_1046");
    if (ice) {
        ice->setTag(kTagFrozen);
        ice->setAnchorPoint(CCPoint(0.5f, 0.5f));
        ice->playWithName("object_1046_01");
        ice->setSelectorOnAnimationEvent(this, movementEvent_selector(CFighter::playfrozenNodeEnd));
        addChild(ice);
    }
    // The unit's animation stops even when the ice fails to load.
    setStopArmatureFram();
    playEffectMusic("character_luca_launch_02.mp3", false);
    // Without the ice nothing reports its first movement's end: the freezing shot's turn ends now.
    if (!ice || !frontNode)
        battleContext().events().actionEnded(unitById(lastAttackerId));
}

void CFighter::playfrozenNodeEnd(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (!ends(type))
        return;
    // The end of the first ice movement starts the held movement and releases the freezing shot's
    // turn.
    if (auto* ice = frontNode ? dynamic_cast<SCArmatureNode*>(frontNode->getChildByTag(kTagFrozen)) : nullptr) {
        ice->setSelectorOnAnimationEvent(nullptr, nullptr);
        ice->playWithName("object_1046_02");
    }
    battleContext().events().actionEnded(unitById(lastAttackerId));
}

void CFighter::thawNode(bool resume)
{
    resumeAfterThaw = resume;
    // The thaw plays only when the unit is frozen with no skips pending; otherwise, unless resume
    // is asked, one skip is used up.
    if (statusEffect.stateId == BattleEffect::kFrozen && statusEffect.skipCount == 0) {
        pauseArmatureFram();
        auto* ice = frontNode ? dynamic_cast<SCArmatureNode*>(frontNode->getChildByTag(kTagFrozen)) : nullptr;
        if (!ice) {
            // Nothing to play: the thaw is over at once.
            playthawNodeEnd(nullptr, core2d::COMPLETE, nullptr);
            return;
        }
        ice->playWithName("object_1046_03");
        ice->setSelectorOnAnimationEvent(this, movementEvent_selector(CFighter::playthawNodeEnd));
    } else if (!resume && statusEffect.skipCount > 0) {
        --statusEffect.skipCount;
    }
}

void CFighter::playthawNodeEnd(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (!ends(type))
        return;
    if (auto* ice = frontNode ? dynamic_cast<SCArmatureNode*>(frontNode->getChildByTag(kTagFrozen)) : nullptr) {
        ice->setSelectorOnAnimationEvent(nullptr, nullptr);
        removeChildByTag(kTagFrozen);
    }
    // Whatever the record holds is reported and cleared; with resume asked, the unit then attacks
    // attackTargetId.
    reportEnded(this, statusEffect.stateId);
    statusEffect = Additional_state();
    if (resumeAfterThaw)
        autoAttack(attackTargetId);
}

// ---- burning and the anchor ----

void CFighter::hurtBurnDamage(int ticks, int damage)
{
    BattleMge* battle = battleContext().battle();
    burnDamage = damage;
    // Example: 250 ticks are held to 100, and -3 to 0.
    burnTicks = std::clamp(ticks, 0, kMaxBurnTicks);
    // burnTurns rises once per burn, and each burn gives exactly one delBurnNum: here, or from its
    // last tick.
    ++battle->burnTurns;
    if (burnTicks == 0 || !frontNode) {
        // No tick will ever come to count this burn down.
        battle->delBurnNum();
        return;
    }
    using namespace core2d;
    for (int i = 0; i < burnTicks; ++i) {
        // A missing flame still carries its tick.
        VIZeridu::SCNode* flame = effectAnimation(201501);
        if (!flame)
            flame = VIZeridu::SCNode::node();
        if (!flame)
            continue;
        // Each flame lands 250 to 299 units to the right, above or below by up to 49, at even
        // odds.
        const int x = battleVisualRandom() % 50;
        const int y = battleVisualRandom() % 50;
        const bool below = battleVisualRandom() % 100 < 50;
        flame->setTag(kTagBurn + i);
        flame->setAnchorPoint(CCPoint(0.5f, 0.5f));
        flame->setPosition(AutoPos(250.0f + static_cast<float>(x), static_cast<float>(below ? -y : y)));
        frontNode->addChild(flame);
        flame->runAction(CCSequence::actions(
            CCDelayTime::actionWithDuration(kFirstBurn + kBurnInterval * static_cast<float>(i)),
            CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::hurtBurnDamageCallEnd)), nullptr));
    }
}

void CFighter::hurtBurnDamageCallEnd(core2d::CCNode* node)
{
    // The hit below may take the unit's last reference away with its scene.
    retain();
    if (node)
        node->removeFromParentAndCleanup(true);
    blastEffect_Hurt(lastHitSkill, burnDamage, unitById(lastBlastAttackerId));
    // Example: with burnTicks 3, the third callback sees before 1 and releases the burn; earlier
    // ticks only deal damage.
    const int before = burnTicks--;
    if (before <= 1)
        battleContext().battle()->delBurnNum();
    release();
}

void CFighter::add_Anchor(int turns)
{
    anchored = true;
    anchorTurns = turns;
    SCArmatureNode* anchor = frontNode ? SCArmatureNode::createWithJsonFile("object_1028") : nullptr;
    // Without the armature, no drop animation will release the turn, so it is released here.
    if (!anchor) {
        // Its drop is what releases the turn.
        battleContext().battle()->delBurnNum();
        return;
    }
    anchor->setAnchorPoint(CCPoint(0.5f, 0.5f));
    anchor->setTag(kTagAnchor);
    anchor->setPosition(AutoPos(-90, -30));
    anchor->playWithName("object_1028_01");
    anchor->setSelectorOnAnimationEvent(this, movementEvent_selector(CFighter::AnchorEnd));
    addChild(anchor);
}

void CFighter::AnchorEnd(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (!ends(type))
        return;
    if (auto* anchor = frontNode ? dynamic_cast<SCArmatureNode*>(frontNode->getChildByTag(kTagAnchor)) : nullptr) {
        anchor->setSelectorOnAnimationEvent(nullptr, nullptr);
        // The first movement's end starts the second movement and releases the turn once; the
        // handler is cleared first so this does not repeat.
        anchor->playWithName("object_1028_02");
    }
    battleContext().battle()->delBurnNum();
}

void CFighter::updateAnchor()
{
    if (!anchored)
        return;
    // Example: 3 turns last through two calls and are removed on the third; 0 or 1 turns go on the
    // first call.
    if (anchorTurns > 1) {
        --anchorTurns;
        return;
    }
    anchored = false;
    anchorTurns = 0;
    removeChildByTag(kTagAnchor);
}

// ---- reactions ----

void CFighter::setExpression(int)
{
    if (isBoss()) {
        queueArmatureAction(0);
    } else {
        // A hitScore of 1 or more laughs, a negative one plays the double-fire sound, and 0 is
        // afraid. The argument is not read, and actionEnded is always reported.
        const char* sound = hitScore >= 1 ? "laugh_05.mp3" : hitScore < 0 ? "Double fire.mp3" : "afraid_01.mp3";
        if (isOrdinary())
            queueArmatureAction(hitScore >= 1 ? 13 : 1);
        playEffectMusic(sound, false);
    }
    battleContext().events().actionEnded(this);
}

void CFighter::MissLaugh()
{
    // Bosses, looks containing "monster_003" and units under any status do not laugh; the others
    // queue action 1 twice.
    if (isBoss() || std::strstr(fighterInfo.nLookface.getData(), "monster_003") || statusEffect.stateId != 0)
        return;
    queueArmatureAction(1);
    queueArmatureAction(1);
}
