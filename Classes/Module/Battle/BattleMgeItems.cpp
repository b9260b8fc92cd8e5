// Items and kill skills in battle: a bag item or an item skill turned into its effect on a unit
// (healing, energy, shields, status effects, a changed attack skill), whole-team items that put
// a status on every enemy, and the kill skill with its animation.
#include <algorithm>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameNetSend.h"
#include "GlobalFunctionTips.h"
#include "Item.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "QzLookfaceParser.h"
#include "SCAnimation.h"
#include "SCAnimationNode.h"
#include "SCNode.h"

using core2d::CCPoint;
using namespace BattleEffect;

namespace {

// Used as both index arguments of getAnimationByIndex.
constexpr int kKillSkillAnimation = 600201;
// Also divides the frame count to give the animation's length, so changing it changes both the
// play speed and the removal delay together.
constexpr float kKillSkillFps = 20;

// Shows the language text for the key with the same display argument 3 that the other battle tips
// use.
void refuse(const char* key)
{
    showMessage(LanguageTextParser::getSingleton()->valueOfKey(key), 3);
}

}  // namespace

// Returns false with the str6011 tip when the id is not positive, the bag has no such item, or
// there is no current unit. Otherwise the use is sent to the server before the effect is applied
// locally. skillInUse is reset to 0, whereas play_Killskills sets it to 1.
bool BattleMge::play_UseDrugs(int itemId)
{
    Item* item = itemId > 0 ? ItemProcessor::getSingleton()->getItem(static_cast<unsigned>(itemId)) : nullptr;
    CFighter* unit = getcurPlay();
    if (!item || !unit) {
        refuse("str6011");
        return false;
    }
    // Copied now: using the item may take it out of the bag.
    const ItemInfo record = item->getData();
    GameNetSend::getInstance()->send_useItem(itemId);
    // Must come before useItemSkill: the kTransform case calls showAllyang, which consumes the
    // enemyTargets that getAllyang fills here.
    if (record.idType == kTransform)
        getAllyang(unit);
    useItemSkill(record, unit);
    battleContext().hud()->showEffectTip(record.strName.getData());
    skillInUse = 0;
    return true;
}

// Takes the item by value. Each kind either shows its icon, changes the unit's attack skill from
// data1, param1 or param3, or both. Unlisted kinds change nothing on the unit, but the HUD is
// still told that an item skill was used.
void BattleMge::useItemSkill(ItemInfo item, CFighter* unit)
{
    if (!unit)
        return;
    const char* name = item.strName.getData();
    auto icon = [&](const char* text, int value) { unit->itemIconAction(item.uIcon, text, value); };
    auto attackSkill = [&](int torpedo, int value, const char* text, int extra) {
        unit->setCurBattleAttackSkill(torpedo, item.uIcon, value, text, extra);
    };
    // In modes where life comes from the server, a heal only shows its icon. Otherwise data1 is
    // added to the unit's life when it is at least 1.
    const bool lifeFromServer = battleContext().mode().healsFromServer();
    switch (item.idType) {
    case kDoubleShot:
    case kTripleShot:
    case kMoveShooter:
        icon(name, item.id);
        attackSkill(item.data1, 0, nullptr, 0);
        break;
    case kHeal:
        if (lifeFromServer) {
            icon(name, item.id);
            break;
        }
        icon(LanguageTextParser::getSingleton()->valueOfKey(" "), item.id);
        if (item.data1 >= 1)
            unit->addlife(item.data1);
        break;
    case kEnergy:
        icon(name, item.id);
        // Integer division: data1 14 gives setSpimgode(2), and data1 4 gives 0.
        setSpimgode(item.data1 / 5);
        spSkillPending = true;
        break;
    case kDamageFactor:
    case kDamageSkill:
        icon(name, item.id);
        unit->setUsedMapItem(item.data1);
        if (item.idType == kDamageSkill)
            attackSkill(item.param1, 0, nullptr, 0);
        break;
    case kTransform:
        showAllyang(unit, item.data1);
        break;
    case kShield:
        icon(name, 0);
        unit->setHuduen(item.idType, 1);
        break;
    case kFrozen:
        attackSkill(item.data1, 0, nullptr, 0);
        break;
    case kBlackHole:
        attackSkill(item.data1, 0, name, item.id);
        unit->itemEffect2 = item.param3;
        break;
    case kGoldMagnet:
        attackSkill(item.data1, item.id, nullptr, 0);
        unit->updateEx_skillInfo(item);
        break;
    case kEmptyEnergy:
        attackSkill(item.data1, 0, nullptr, 0);
        // The unit's SP is emptied first. With energy bubbles present, setSpimgode(5) then runs.
        unit->setSp(0);
        if (ItemProcessor::getSingleton()->getEnergyBubbles())
            setSpimgode(5);
        break;
    case kBurn:
        icon(name, 0);
        unit->setSkillInfo_action(item.idType, item.data1, item.param1, 0, 0);
        break;
    case kPierce:
    case kPierceSkill:
        icon(name, 0);
        attackSkill(item.data1, item.id, nullptr, 0);
        unit->setSkillInfo_action(item.idType, item.param1, item.data1, 0, 0);
        break;
    case kBarrier:
    case kAnchor:
    case kInk:
    case kBarrierSkill:
        icon(name, 0);
        // setSkillInfo_action takes its arguments in a different order per group. Burn passes
        // data1 then param1, pierce passes param1 then data1, and this group passes 1, data1,
        // param1 and param2.
        unit->setSkillInfo_action(item.idType, 1, item.data1, item.param1, item.param2);
        if (item.idType == kBarrierSkill)
            attackSkill(item.param3, 0, nullptr, 0);
        break;
    case kPassObjects:
    case kPassObjectsSkill:
        icon(name, 0);
        unit->setSkillInfo_action(item.idType, 1, 0, 0, 0);
        if (item.idType == kPassObjectsSkill)
            attackSkill(item.param1, 0, nullptr, 0);
        break;
    case kLineAnimation:
    case kLineItem:
        icon(name, 0);
        CMapMgr::getSingleton()->setShowTrajectory(true);
        unit->drawnode();
        if (item.idType == kLineAnimation)
            attackSkill(item.param1, 0, nullptr, 0);
        break;
    default:
        break;
    }
    battleContext().hud()->pvpUseItemSkillClicked();
}

// Clears and refills enemyTargets with every other unit on the map that is a monster, or an
// opponent whose camp differs from unit's. A null unit is compared as camp 0.
void BattleMge::getAllyang(CFighter* unit)
{
    enemyTargets.clear();
    const int camp = unit ? unit->getFighterInfo().ucCamp : 0;
    for (CFighter* other : battlescene::unitsOnMap()) {
        if (other == unit)
            continue;
        const int type = other->getType();
        if (type == CFighter::kTypeMonster ||
            (type == CFighter::kTypeOpponent && other->getFighterInfo().ucCamp != camp))
            enemyTargets.push_back(other);
    }
}

// The status is built before the checks, so the bomb skill is read even when nothing is hit. Each
// target still on the map gets the status, with unit as its source, but the camera centres only on
// the first one. After kTeamItemRecentre, showplaypos centres on the current player. Stopping the
// tagged action first means a second use restarts that delay instead of queuing two recentres.
void BattleMge::showAllyang(CFighter* unit, int bombSkillId)
{
    // The list holds only for this call: whatever happens, nothing of it is read later.
    std::vector<CFighter*> targets;
    targets.swap(enemyTargets);
    const Additional_state status = teamItemStatus(bombSkillId);
    if (!battlescene::mapScene() || targets.empty())
        return;
    const std::vector<CFighter*> onMap = battlescene::unitsOnMap();
    bool centred = false;
    for (CFighter* target : targets) {
        // A unit that left the map meanwhile is not touched.
        if (std::find(onMap.begin(), onMap.end(), target) == onMap.end())
            continue;
        target->addHurStater(status, unit);
        if (!centred)
            centreOn(target);
        centred = true;
    }
    if (VIZeridu::SCNode* ui = battlescene::uiNode()) {
        ui->stopActionByTag(kTagTeamItemRecentre);
        core2d::CCAction* back = ui->runAction(core2d::CCSequence::actions(
            core2d::CCDelayTime::actionWithDuration(kTeamItemRecentre),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleMge::showplaypos)), nullptr));
        if (back)
            back->setTag(kTagTeamItemRecentre);
    }
}

Additional_state BattleMge::teamItemStatus(int bombSkillId)
{
    BombSkillInfo skill;
    // The status fields come straight from the BombSkillInfo that getBombSkilldata fills for this
    // id.
    ItemProcessor::getSingleton()->getBombSkilldata(bombSkillId, skill);
    Additional_state status;
    status.stateId = skill.StateType;
    status.turnsLeft = skill.StateNum;
    // Only the low 8 bits survive the cast: 300 becomes 44.
    status.skipCount = static_cast<uint8_t>(skill.Staterounds);  // an 8-bit value on the wire
    return status;
}

void BattleMge::showplaypos(core2d::CCNode*)
{
    centreOn(getcurPlay());
}

// Refuses non-positive ids with str6014. Without a current unit nothing happens, and the HUD's
// prepare panel closes only when the skill was played.
void BattleMge::Killskills(int skillItemId)
{
    if (skillItemId <= 0) {
        refuse("str6014");
        return;
    }
    if (CFighter* unit = getcurPlay()) {
        play_Killskills(skillItemId, unit);
        battleContext().hud()->ClosePvPPrepare();
    }
}

void BattleMge::play_Killskills(int skillItemId, CFighter* unit)
{
    if (skillItemId <= 0) {
        refuse("str6014");
        return;
    }
    if (!unit)
        return;
    // Marks the skill as used and hides the SP buff before the effect is applied.
    unit->killSkillUsed = true;
    unit->unShowSPbuf();
    const ItemInfo record = ItemProcessor::getSingleton()->getSkillItem(skillItemId);
    // Set before useItemSkill so that the item's handling sees a kill skill in use.
    skillInUse = 1;
    useItemSkill(record, unit);
    // Runs after useItemSkill, so SP ends at 0 whatever the item's own case did with it.
    unit->setSp(0);
    // Removing the previous animation keeps only one on the unit when kill skills come quickly one
    // after another.
    unit->removeChildByTag(kTagKillSkillAnimation);
    VIZeridu::SCAnimation* animation =
        QzLookfaceParser::getAnimationByIndex(kKillSkillAnimation, kKillSkillAnimation, VIZeridu::EnumFrameAnchorFoot);
    VIZeridu::SCAnimationNode* node = animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr;
    // When the animation cannot be made, the skill's effect still stands and only the visual is
    // skipped.
    if (!node)
        return;
    animation->setFPS(kKillSkillFps);
    node->setTag(kTagKillSkillAnimation);
    node->setPosition(CCPoint(-49, -67));
    unit->addChild(node);
    // One cycle, then the node goes: an action on the node itself, so a unit that leaves first
    // takes the pending removal with it.
    const float cycle = static_cast<float>(animation->getFrameCount()) / kKillSkillFps;
    node->runAction(core2d::CCSequence::actions(
        core2d::CCDelayTime::actionWithDuration(cycle),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleMge::remove_FighterAni)), nullptr));
}

// Called by the action with its own node, which it detaches and cleans up. With null, it falls
// back to removing the tagged animation from the current player.
void BattleMge::remove_FighterAni(core2d::CCNode* animation)
{
    if (animation) {
        animation->removeFromParentAndCleanup(true);
        return;
    }
    if (CFighter* unit = getcurPlay())
        unit->removeChildByTag(kTagKillSkillAnimation);
}
