// Tools, skill tools and torpedo tools in a one-against-one match: the acting device applies
// them through the battle manager and tells the server; the other device replays what can be
// seen of them. A multi-hit skill also tells the turn flow how many projectile ends to wait for.
#include <algorithm>
#include <utility>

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
#include "GlobalFunctionSound.h"
#include "GlobalFunctionTips.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "SCNode.h"
#include "WSBodyReader.h"
#include "WSTransData.h"

using namespace BattleEffect;

namespace {

const char* text(const char* key)
{
    return LanguageTextParser::getSingleton()->valueOfKey(key);
}

CFighter* unitOnMap(BattleContext& battle, int id)
{
    return battle.battle()->getcurBattlePlay(id);
}

// The unit a relayed tool use names; when it is not on the map the player is told so.
CFighter* relayedUser(BattleContext& battle, int id)
{
    CFighter* unit = unitOnMap(battle, id);
    if (!unit)
        showMessage(text("str6011"), 3);
    return unit;
}

}  // namespace

// ---- the local player's uses ----

void PVPBattle::pvp_1v1_send_useTool(int toolId)
{
    // The battle manager's list holds units only for this call: their ids go out, the list
    // is emptied.
    std::vector<CFighter*>& targets = battleContext().battle()->enemyTargets;
    // Each target contributes its role id in list order, so the server receives the ids in the
    // same order as enemyTargets held them.
    std::vector<int> ids;
    ids.reserve(targets.size());
    for (CFighter* unit : targets)
        ids.push_back(static_cast<int>(unit->getFighterInfo().idRole));
    // The battle manager's list is emptied only after the ids are copied, so a second send without
    // new targeting goes out with an empty id list.
    targets.clear();
    GameNetSend::getInstance()->send_pvp_usetool(toolId, ids);
}

// ---- relayed uses ----

void PVPBattle::countMultiHit(int toolId)
{
    // Only the triple and double hit types set the counts, to 3 and 2. For any other type
    // multiHitTotal and multiHitLeft keep whatever they held before, while multiHitSkill always
    // takes the new type.
    const int type = ItemProcessor::getSingleton()->getSkillItem(toolId).idType;
    if (type == kTripleHit)
        multiHitTotal = multiHitLeft = 3;
    else if (type == kDoubleHit)
        multiHitTotal = multiHitLeft = 2;
    multiHitSkill = type;
}

void PVPBattle::pvp_1v1_useTool(Msg* m)
{
    HeldTool use;
    // This tag is what applyTool switches on to route the use to pvp_battleplay_UseTool together
    // with its target list.
    use.message = 1074;
    int32_t count = 0;
    readWholeInt(m, use.unitId);
    readWholeInt(m, use.toolId);
    // The count read here only bounds the loop below; no more ids are kept than the body actually
    // holds.
    readWholeInt(m, count);
    // The count is the sender's word: the list stops where the body does.
    for (int32_t i = 0, id = 0; i < count && readWholeInt(m, id); ++i)
        use.targets.push_back(id);
    // Whatever is left of the body after the fields above is skipped, so none of this message
    // stays unread.
    skipMessageBody(m);
    // While the banner is showing and there is room, the use is queued; otherwise it runs at once.
    if (!holdTool(use))
        applyTool(use);
}

bool PVPBattle::holdTool(HeldTool use)
{
    // Uses are held only while bannerShowing is set. Once kMaxHeldTools uses are queued, holdTool
    // refuses more, and its caller applies them immediately instead.
    if (!bannerShowing || heldTools.size() >= kMaxHeldTools)
        return false;
    heldTools.push_back(std::move(use));
    return true;
}

void PVPBattle::applyTool(const HeldTool& use)
{
    // Routes by the tag the reader set. 1074 also hands over its targets; 1082 and 2020 carry only
    // a unit and a tool. Any other tag does nothing.
    switch (use.message) {
    case 1074:
        // toolTargets has to be set before the use runs, because the transform replay in
        // showPvPAllyang reads its targets from here.
        toolTargets = use.targets;
        pvp_battleplay_UseTool(use.unitId, use.toolId);
        break;
    case 1082: pvp_battleplay_UseSkillTool(use.unitId, use.toolId); break;
    case 2020: pvp_useTorpedoTool(use.unitId, use.toolId); break;
    default: break;
    }
}

void PVPBattle::pvp_battleplay_UseTool(int unitId, int toolId)
{
    const ItemInfo item = ItemProcessor::getSingleton()->getSkillItem(toolId);
    CFighter* unit = relayedUser(battleContext(), unitId);
    if (!unit)
        return;
    // On the acting device the battle manager applies the item itself and then empties its target
    // list. The other device replays only the visible part through pvp_useItemSkill.
    if (localPlayerActs()) {
        BattleMge* battle = battleContext().battle();
        // A transform item goes through getAllyang for the user before useItemSkill is called.
        if (item.idType == kTransform)
            battle->getAllyang(unit);
        battle->useItemSkill(item, unit);
        battle->enemyTargets.clear();
    } else {
        pvp_useItemSkill(item, unit);
    }
    // Counting after the use lets the turn flow wait for 2 or 3 projectile ends on a double or
    // triple hit.
    countMultiHit(toolId);
}

void PVPBattle::pvp_1v1_useSkillTool(Msg* m)
{
    HeldTool use;
    use.message = 1082;
    readWholeInt(m, use.unitId);
    readWholeInt(m, use.toolId);
    skipMessageBody(m);
    if (!holdTool(use))
        applyTool(use);
}

void PVPBattle::pvp_battleplay_UseSkillTool(int unitId, int toolId)
{
    const ItemInfo item = ItemProcessor::getSingleton()->getSkillItem(toolId);
    CFighter* unit = relayedUser(battleContext(), unitId);
    if (!unit)
        return;
    // The acting device ends the skill through Killskills. The other device calls unShowSPbuf on
    // the unit, replays the item and, unless it is a line animation, shows tip str6140.
    if (localPlayerActs()) {
        battleContext().battle()->Killskills(toolId);
    } else {
        unit->unShowSPbuf();
        pvp_useItemSkill(item, unit);
        if (item.idType != kLineAnimation)
            battleContext().hud()->showEffectTip(text("str6140"));
    }
    countMultiHit(toolId);
}

void PVPBattle::pvp_1v1_useTorpedo_tools(Msg* m)
{
    HeldTool use;
    use.message = 2020;
    readWholeInt(m, use.unitId);
    readWholeInt(m, use.toolId);
    skipMessageBody(m);
    if (!holdTool(use))
        applyTool(use);
}

void PVPBattle::pvp_useTorpedoTool(int unitId, int itemId)
{
    const ItemInfo item = ItemProcessor::getSingleton()->getSkillItem(itemId);
    // Unlike the other relayed uses, a missing unit here is skipped without telling the player.
    CFighter* unit = unitOnMap(battleContext(), unitId);
    if (!unit)
        return;
    // This choice is made by the battle mode, not by localPlayerActs. When the mode does not
    // replay the remote turn, the torpedo is applied locally, recorded as the current torpedo, the
    // reload button is refreshed and a sound is played.
    if (!battleContext().mode().replaysRemoteTurn()) {
        BattleMge* battle = battleContext().battle();
        battle->useItemSkill(item, unit);
        battle->setCurUseTorpedoId(itemId);
        battleContext().hud()->UpdateReloadTorpedoBut();
        playEffectMusic("zhuangtian.mp3", false);
    } else {
        pvp_useItemSkill(item, unit);
    }
}

void PVPBattle::pvp_1v1_addHp(Msg* m)
{
    int32_t unitId = 0, amount = 0;
    readWholeInt(m, unitId);
    readWholeInt(m, amount);
    skipMessageBody(m);
    // A unit that is not on the map gets nothing, and the message is dropped without a tip.
    if (CFighter* unit = unitOnMap(battleContext(), unitId))
        unit->addlife(amount);
}

// ---- the replay ----

void PVPBattle::pvp_useItemSkill(ItemInfo item, CFighter* unit, int)
{
    // A null unit does nothing. Every item first shows its icon and name over the unit; its type
    // then picks what else is replayed, and unlisted types show only the icon.
    if (!unit)
        return;
    unit->itemIconAction(item.uIcon, item.strName.getData(), item.id);
    switch (item.idType) {
    case kTransform:
        showPvPAllyang(unit, item.data1);
        break;
    case kShield:
        unit->setHuduen(kShield, 1);
        break;
    case kGoldMagnet:
        unit->updateEx_skillInfo(item);
        break;
    case kEmptyEnergy:
        // Empty energy sets the attack skill from data1, zeroes the unit's SP and sets the
        // battle's mana node with 0, 100 and 4.
        unit->setCurBattleAttackSkill(item.data1, item.uIcon, 0, nullptr, 0);
        unit->setSp(0);
        battleContext().battle()->setPlayManaNode(0, 100, 4);
        break;
    case kBurn:
    case kPassObjects:
    case kPassObjectsSkill:
        unit->setSkillInfo_action(item.idType, 0, 0, 0, 0);
        break;
    case kPierce:
    case kPierceSkill:
        // The pierce types pass param1 and data1 to the skill action, the barrier types pass
        // data1, param1 and param2, and burn and pass-through pass only zeros.
        unit->setCurBattleAttackSkill(item.data1, item.uIcon, item.id, nullptr, 0);
        unit->setSkillInfo_action(item.idType, item.param1, item.data1, 0, 0);
        break;
    case kBarrier:
    case kBarrierSkill:
        unit->setSkillInfo_action(item.idType, 0, item.data1, item.param1, item.param2);
        break;
    case kLineAnimation:
        battleContext().hud()->showEffectTip(text("str6139"));
        break;
    case kLineItem:
        CMapMgr::getSingleton()->setShowTrajectory(true);
        break;
    default:
        break;
    }
}

void PVPBattle::showPvPAllyang(CFighter* user, int bombSkillId)
{
    const Additional_state status = BattleMge::teamItemStatus(bombSkillId);
    if (!battlescene::mapScene())
        return;
    bool any = false;
    // Each id from the latest relayed tool use that is still on the map gets the status, with the
    // user as its source. Ids no longer present are skipped, and only the first target found is
    // centred on.
    for (int id : toolTargets) {
        CFighter* target = unitOnMap(battleContext(), id);
        if (!target)
            continue;
        target->addHurStater(status, user);
        if (!any)
            BattleMge::centreOn(target);
        any = true;
    }
    VIZeridu::SCNode* ui = CMapMgr::getSingleton()->getGameScene() ? battlescene::uiNode() : nullptr;
    // The recentre is scheduled only when some target was found and the UI node exists. Any
    // pending recentre with the same tag is stopped first, so repeated transforms restart the
    // delay instead of stacking callbacks.
    if (any && ui) {
        ui->stopActionByTag(BattleMge::kTagTeamItemRecentre);
        core2d::CCAction* back = ui->runAction(core2d::CCSequence::actions(
            core2d::CCDelayTime::actionWithDuration(BattleMge::kTeamItemRecentre),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(PVPBattle::showPvPplaypos)), nullptr));
        if (back)
            back->setTag(BattleMge::kTagTeamItemRecentre);
    }
}

