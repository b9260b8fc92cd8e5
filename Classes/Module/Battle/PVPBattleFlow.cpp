// The turn flow of a one-against-one match: the step machine, the turn banner, the start of each
// turn for the acting and the waiting player, relayed shots, moves, states and hurts, the end of
// a shot and the move to the next unit, players who went offline, unit statuses, the water flow
// of the coming turns and the end of the match.
#include "BattleContext.h"
#include "PVPBattle.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleRandom.h"
#include "BattleTrace.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionTransform.h"
#include "CCDirector.h"
#include "CCCommon.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "GameNetSend.h"
#include "GameScene.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "GlobalFunctionTips.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "PVPBattleBody.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCMainScene.h"
#include "ScriptGlobal.h"

using core2d::CCPoint;

namespace {

// The banner scales for kBannerGrow, then waits kBannerHold, so the turn starts about 2.6 seconds
// after the banner appears.
constexpr float kBannerGrow = 0.1f, kBannerHold = 2.5f;
// This is the wait after centring on the first unit whose status shows, before the view returns to
// the acting unit.
constexpr float kCentreAgainAfter = 0.6f;
// A 2036/4 attack record holds this many values, and all of them are read even though only some
// are kept.
constexpr int kAttackRecordValues = 21;

// Unit states relayed with 1073.
enum { kStateWalk = 11, kStateStop = 12, kStateBuffOn = 13, kStateBuffOff = 14, kStateShotEnd = 17 };

// The result is null when the unit is not on the map, and every caller checks it.
CFighter* unitOf(BattleContext& battle, int id)
{
    return battle.battle()->getcurBattlePlay(id);
}

// The heights of a relayed shot come negated; the most negative number has no opposite and
// stands for the largest.
int32_t negated(int32_t v)
{
    // For example, -5 gives 5 and 7 gives -7. INT32_MIN gives INT32_MAX, because negating it would
    // overflow.
    return v == INT32_MIN ? INT32_MAX : -v;
}

bool isRelayedUnitType(int type)
{
    // Only these unit types are searched by the 2010 offline notice.
    return type == CFighter::kTypePlayer || type == CFighter::kTypeMonster || type == CFighter::kTypeOpponent;
}

}  // namespace

void PVPBattle::centreOn(CFighter* unit)
{
    if (!unit)
        return;
    const CCPoint p = unit->getPosition();
    // The position is truncated to whole map coordinates.
    CMapMgr::getSingleton()->initMapCenterPosition(static_cast<int>(p.x), static_cast<int>(p.y));
}

CFighter* PVPBattle::ownUnit()
{
    return unitOf(battleContext(), myId);
}

void PVPBattle::faceFoe(CFighter* unit)
{
    if (!unit)
        return;
    const battleFighterInfo* other = firstOtherThan(unit->getId());
    CFighter* foe = other ? unitOf(battleContext(), static_cast<int>(other->idRole)) : nullptr;
    if (!foe)
        return;
    // A foe at the same x leaves the unit facing right.
    unit->setDirection(foe->getPosition().x < unit->getPosition().x ? CFighter::kFacingLeft : CFighter::kFacingRight);
}

// ---- the step machine ----

void PVPBattle::pvpBattlestepManagement(int step)
{
    // kStepNone and any unknown step do nothing.
    switch (step) {
    case kStepMatchStart: pvp_1v1_init(); break;
    case kStepBanner: showPvPHuiheNode(); break;
    case kStepTurnStart: pvp_battleStart(); break;
    case kStepDefeat: pvpgameOver(); break;
    case kStepVictory: pvpgameTvictory(); break;
    case kStepReplayUnlessMultiHit:
        // Double- and triple-hit shots are not replayed here. Any other shot is replayed, and the
        // step becomes kStepReplay, so a later run of nextPvpStep replays it again.
        if (shot.skillId != kDoubleHit && shot.skillId != kTripleHit) {
            PvPAttackE_S_skill(0);
            nextPvpStep = kStepReplay;
        }
        break;
    case kStepReplay: PvPAttackE_S_skill(0); break;
    default: break;
    }
}

void PVPBattle::pvp_1v1_init()
{
    // The turn state is cleared before the battle UI is created, so nothing left from an earlier
    // match reaches the first turn.
    shot.actorId = 0;
    multiHitLeft = multiHitSkill = nextActorId = 0;
    toolTargets.clear();
    bannerShowing = shotHeld = false;
    heldNextActorId = 0;
    heldTools.clear();
    heldShotAfter = 0;
    battleContext().battle()->setCurUseTorpedoId(0);
    battleContext().battle()->createBattleUI();
}

// ---- the turn banner ----

void PVPBattle::showPvPHuiheNode()
{
    // The banner's end runs nextPvpStep, so this makes it start the turn.
    nextPvpStep = kStepTurnStart;
    // Nobody fires before the turn the banner announces has started (the turn start unlocks).
    battleContext().battle()->inputLocked = true;
    GameScene* game = CMapMgr::getSingleton()->getGameScene();
    VIZeridu::SCNode* ui = game ? game->getUINode() : nullptr;
    // Without a UI node the function returns with input already locked and bannerShowing still
    // false.
    if (!ui)
        return;
    const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
    VIZeridu::SCDragNode* banner = VIZeridu::SCDragNode::node();
    banner->setPosition(CCPoint(win.width / 2, win.height / 2 + AutoPos_Y(100)));
    banner->setContentSize(core2d::CCSize(win.width, AutoPos_H(60)));
    banner->setAnchorPoint(CCPoint(0.5f, 0.5f));
    ui->addChild(banner);
    // From here on, relayed shots and tool uses are held until the banner ends.
    bannerShowing = true;
    if (VIZeridu::SCArmatureNode* mark = VIZeridu::SCArmatureNode::createWithJsonFile("object_1033")) {
        // The banner plays one animation for the local player's turn and another for the other
        // player's turn.
        mark->playWithName(actingId == myId ? "object_1033_03" : "object_1033_04");
        mark->setPosition(CCPoint(win.width / 2, AutoPos_Y(30)));
        mark->setAnchorPoint(CCPoint(0.5f, 0.5f));
        banner->addChild(mark);
    }
    banner->runAction(core2d::CCSequence::actions(
        core2d::CCScaleTo::actionWithDuration(kBannerGrow, 1), core2d::CCDelayTime::actionWithDuration(kBannerHold),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(PVPBattle::endpvpshowHeroBattleNode)), nullptr));
}

void PVPBattle::endpvpshowHeroBattleNode(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
    // The flag is cleared before the step runs, so anything relayed from now on is applied at once
    // instead of being held.
    bannerShowing = false;
    centreOn(getpvpBattleobj());
    // Normally this is kStepTurnStart, which zeroes nextActorId and the multi-hit counts. That is
    // why the held items are applied only after it.
    pvpBattlestepManagement(nextPvpStep);
    // The turn has started: now the tool uses and the shot that came during the banner, in the
    // order they came, and the next unit if the end of that shot was announced meanwhile.
    std::vector<HeldTool> tools;
    // The swap empties heldTools before any use is applied, so uses applied here are never added
    // back to the list being walked.
    tools.swap(heldTools);
    // For example, with 3 held tools and heldShotAfter 1, tool 0 is applied, then the shot is
    // replayed, then tools 1 and 2 are applied. The min guards against a count larger than the
    // list.
    const size_t beforeShot = shotHeld ? std::min(heldShotAfter, tools.size()) : tools.size();
    for (size_t i = 0; i < beforeShot; ++i)
        applyTool(tools[i]);
    if (!shotHeld)
        return;
    shotHeld = false;
    // A 1054 that came for the held shot is restored after the turn start has zeroed nextActorId.
    if (heldNextActorId != 0)
        nextActorId = heldNextActorId;
    heldNextActorId = 0;
    shot = heldShot;
    actingId = shot.actorId;
    // The hurts shown belong to the previous shot. Clearing them lets the next 1053 list be kept
    // whole.
    shownHurts.clear();
    PvPAttackE_S_skill(0);
    nextPvpStep = kStepReplay;
    for (size_t i = beforeShot; i < tools.size(); ++i)
        applyTool(tools[i]);
}

// ---- the start of a turn ----

void PVPBattle::pvp_battleStart()
{
    BattleMge* battle = battleContext().battle();
    battle->inputLocked = false;
    // Statuses that waited in pendingStatuses are shown before the turn's state is reset.
    pvp_battle_update_broadcast_Status();
    nextActorId = multiHitSkill = multiHitTotal = multiHitLeft = 0;
    toolTargets.clear();
    shot.actorId = 0;
    offlineActorId = 0;
    // myId is refreshed from the hero at every turn start.
    myId = Hero::getSingleton()->getID();
    CFighter* acting = getpvpBattleobj();
    // Without the acting unit on the map, the facing, the HUD and the water flow are left as they
    // were.
    if (!acting)
        return;
    for (const battleFighterInfo& r : fighterInfos)
        if (CFighter* unit = unitOf(battleContext(), static_cast<int>(r.idRole)))
            unit->upHurStater();
    faceFoe(acting);
    acting->showBubble();
    BattleUIMge* hud = battleContext().hud();
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    if (actingId == myId) {
        battle->setVnode(true, false);
        hud->showPvPPrepare();
        myTurn = true;
        battle->openBattleTime(true);
        hud->colsePvPWatTip();
    } else {
        battle->setVnode(false, false);
        hud->ClosePvPPrepare();
        hud->showPvPWatTip();
        myTurn = false;
        battle->openBattleTime(false);
        CFighter* own = ownUnit();
        // Only the device whose own unit has tail3 1, the room owner, ends an offline player's
        // turn.
        if (acting->getFighterInfo().tail3 == kOffline && own && own->getFighterInfo().tail3 == 1) {
            // The room's owner ends the absent player's turn for it.
            scheduler->unscheduleSelector(schedule_selector(PVPBattle::pvp_OfflineHuiheEnd), this);
            // The remainder is 0 or 1, so the delay is 2 or 3 seconds.
            const float delay = static_cast<float>(battleDecisionRandom() % 2 + 2);
            scheduler->scheduleSelector(schedule_selector(PVPBattle::pvp_OfflineHuiheEnd), this, delay, false);
        }
    }
    CMapMgr::getSingleton()->setMainTouchAction(true);
    // A flow with one round or fewer left is applied at the turn start and then forgotten. A
    // strength below 1 is not applied. Flows of two or more rounds were applied on arrival in
    // pvp_1v1_flow.
    if (nextFlowRounds <= 1 && nextFlowStrength >= 1) {
        battle->setPvP_folwData(nextFlowType, nextFlowStrength);
        nextFlowType = nextFlowStrength = nextFlowRounds = 0;
    }
}

void PVPBattle::pvp_OfflineHuiheEnd(float)
{
    // This runs once: the timer cancels itself before sending the attack end.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(PVPBattle::pvp_OfflineHuiheEnd), this);
    GameNetSend::getInstance()->sendPvPAttackEnd();
}

void PVPBattle::statePvpsendTime()
{
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // Rescheduling restarts the wait, so repeated calls show the banner kBannerAfter after the
    // last call.
    scheduler->unscheduleSelector(schedule_selector(PVPBattle::getPvPupdate), this);
    scheduler->scheduleSelector(schedule_selector(PVPBattle::getPvPupdate), this, kBannerAfter, false);
}

void PVPBattle::getPvPupdate(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(PVPBattle::getPvPupdate), this);
    showPvPHuiheNode();
}

void PVPBattle::pvp_playAttackTimeout()
{
    BattleUIMge* hud = battleContext().hud();
    hud->showEffectTip(LanguageTextParser::getSingleton()->valueOfKey("str6141"));
    // The HUD's next-unit handler is called with no sender after the timeout tip.
    hud->on_pvp_NextBattleClicked(nullptr);
}

void PVPBattle::colsePvp_1v1Time()
{
    // Only the pending flow and the pending banner timer are dropped; the other timers keep
    // running.
    nextFlowType = nextFlowStrength = nextFlowRounds = 0;
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(PVPBattle::getPvPupdate), this);
}

// ---- relayed actions ----

void PVPBattle::pvp_1v1_CallAction(Msg* m)
{
    PvpBody body(m);
    // The new shot starts from the previous one, so fields that 1052 does not carry (head, spares,
    // readyFlag) keep their values.
    pvp_1v1_attackInfo s = shot;
    s.actorId = body.num();
    s.ctrlY1 = negated(body.num());
    s.ctrlY2 = negated(body.num());
    s.ctrlY3 = negated(body.num());
    s.angle100 = body.num();
    s.skillId = body.num();
    s.extra = body.num();
    s.startX = body.num();
    s.startY = body.num();
    s.power = body.num();
    // A shot the body cuts short is not replayed.
    if (!body.good())
        return;
    // Multi-hit shots are stored in shot but are not replayed on arrival.
    const bool replay = s.skillId != kDoubleHit && s.skillId != kTripleHit;
    if (replay && bannerShowing) {
        // Replayed now, the shot would fly again when the banner ends in the replay step, and
        // the turn would never start on this device: it waits for the banner.
        heldShot = s;
        shotHeld = true;
        // heldShotAfter records how many held tool uses came before the shot, so the banner's end
        // can apply them in arrival order.
        heldShotAfter = heldTools.size();
        return;
    }
    // A new shot begins, so the hurts shown for the previous one no longer cancel entries of the
    // next list.
    shot = s;
    actingId = shot.actorId;
    shownHurts.clear();
    if (replay) {
        PvPAttackE_S_skill(0);
        nextPvpStep = kStepReplay;
    }
}

void PVPBattle::PvPAttackE_S_skill(float)
{
    CFighter* unit = unitOf(battleContext(), shot.actorId);
    if (!unit)
        return;
    unit->setBZoffsetPosY(static_cast<float>(shot.ctrlY1), static_cast<float>(shot.ctrlY2),
                          static_cast<float>(shot.ctrlY3));
    const CCPoint start(static_cast<float>(shot.startX), static_cast<float>(shot.startY));
    // For example, angle100 4550 gives 45.5.
    const float power = static_cast<float>(shot.angle100 / 100.0);
    // The choice is made on multiHitSkill, which the tool bookkeeping sets, not on shot.skillId.
    // The charged shot with power 1000 passes 0 first and 1000 last.
    if (multiHitSkill == kChargedShotSkill && shot.power == 1000)
        unit->pvpAttackEx(0, start, power, 1000);
    else
        unit->pvpAttackEx(shot.power, start, power, 0);
}

void PVPBattle::pvp_1v1_CallHurt(Msg* m)
{
    PvpBody body(m);
    // Each 1053 carries the shot's whole list so far, so it replaces keptHurts instead of adding
    // to it.
    keptHurts.clear();
    // The copy lets each shown hurt cancel one listed entry. For example, shown (7, 30) and listed
    // (7, 30) twice keeps one (7, 30).
    std::vector<hurtInfo> shown = shownHurts;
    const int32_t n = body.num();
    for (int32_t i = 0; i < n && body.good(); ++i) {
        hurtInfo h;
        h.id = body.num();
        h.value = body.num();
        const int32_t flag = body.num();
        if (!body.good())
            break;
        // The critical ones arrived by 1059.
        if (flag == 1)
            continue;
        // The list is the shot's whole so far: what the replay has shown of it is not kept again.
        const auto same = std::find_if(shown.begin(), shown.end(),
                                       [&h](const hurtInfo& s) { return s.id == h.id && s.value == h.value; });
        if (same != shown.end()) {
            shown.erase(same);
            continue;
        }
        // Kept hurts are marked non-critical with a third field of 0.
        keptHurts.push_back({h.id, h.value, 0});
    }
}

void PVPBattle::pvp_1v1_CallBattle_ct_hurt(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num();
    const int32_t value = body.num();
    // Only a complete message is kept, marked critical with a third field of 1.
    if (body.good())
        criticalHurts.push_back({id, value, 1});
}

void PVPBattle::pvp_1v1_CallBattleMove(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num(), x = body.num(), y = body.num(), facing = body.num();
    // A body cut short and a unit not on the map are both ignored.
    CFighter* unit = body.good() ? unitOf(battleContext(), id) : nullptr;
    if (!unit)
        return;
    unit->setDirection(facing);
    unit->pvp_moveToPosition(CCPoint(static_cast<float>(x), static_cast<float>(y)));
}

void PVPBattle::pvp_1v1_Broadcast_Status(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num(), state = body.num();
    // The local unit's own relayed states are ignored; this device has already played them.
    if (!body.good() || id == myId)
        return;
    CFighter* unit = unitOf(battleContext(), id);
    if (!unit)
        return;
    // The unit turns towards its foe before each relayed state.
    faceFoe(unit);
    switch (state) {
    case kStateWalk:
        unit->setPlayArmatureAction(5, true);
        unit->OnMovePaoPao(unit->getDirection());
        break;
    case kStateStop:
        unit->setPlayArmatureAction(1, true);
        unit->EndMovePaoPao();
        // A stop also ends the current shot, through the same path as kStateShotEnd.
        pvp_1v1_BomAttackNextBattleObj();
        break;
    case kStateBuffOn: unit->showSPbuf(); break;
    case kStateBuffOff: unit->unShowSPbuf(); break;
    case kStateShotEnd: pvp_1v1_BomAttackNextBattleObj(); break;
    default: break;
    }
}

void PVPBattle::pvp_1v1_chat_status(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num(), type = body.num();
    // The chat type is set only for a complete message whose unit is on the map.
    if (CFighter* unit = body.good() ? unitOf(battleContext(), id) : nullptr)
        unit->setBattleChatType(type);
}

// ---- the end of a shot and the next unit ----

void PVPBattle::pvp_1v1_BomAttackNextBattleObj()
{
    // The shot was relayed from the other player. Each end of a multi-hit projectile counts down,
    // and the turn moves on only at the last one: from multiHitLeft 3, two calls return and the
    // third goes on.
    if (shot.actorId >= 1 && shot.actorId != myId) {
        if (multiHitSkill == kDoubleHit || multiHitSkill == kTripleHit) {
            --multiHitLeft;
            if (multiHitLeft > 0) {
                core2d::CCLog("m_pvp_skillhurtNum2  ==%d", multiHitLeft);
                return;
            }
            core2d::CCLog("m_pvp_skillhurtNum2<= 0");
        }
        setpvpMoveEnd();
        return;
    }
    CFighter* acting = getpvpBattleobj();
    CFighter* own = ownUnit();
    // The local shot is recognised by its own turn with shot.actorId 0. Local shots do not set
    // shot.actorId, and the turn start zeroes it.
    const bool ownShot = actingId == myId && shot.actorId == 0;
    const bool coverAbsent = acting && acting->getFighterInfo().tail3 == kOffline && own &&
                             own->getFighterInfo().tail3 == 1;
    // The attack end is sent only for the local shot or for an offline player covered by the room
    // owner. Otherwise the other device reports its own end.
    if (ownShot || coverAbsent)
        GameNetSend::getInstance()->sendPvPAttackEnd();
    setpvpMoveEnd();
}

void PVPBattle::setpvpMoveEnd()
{
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // The poll is cancelled before deciding, so at most one poll runs.
    scheduler->unscheduleSelector(schedule_selector(PVPBattle::pvp_1v1_updateBomAttackNextBattleObj), this);
    // If 1054 came before the shot ended, the turn moves on at once. Otherwise the poll checks
    // every kNextUnitPoll seconds.
    if (nextActorId != 0) {
        pvp_1v1_CallNextBattleObj(0.0f);
        return;
    }
    scheduler->scheduleSelector(schedule_selector(PVPBattle::pvp_1v1_updateBomAttackNextBattleObj), this,
                                kNextUnitPoll, false);
}

void PVPBattle::pvp_1v1_updateBomAttackNextBattleObj(float)
{
    // The poll keeps running until an announced unit id of at least 1 is present.
    if (nextActorId < 1)
        return;
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
        schedule_selector(PVPBattle::pvp_1v1_updateBomAttackNextBattleObj), this);
    pvp_1v1_CallNextBattleObj(0.0f);
}

void PVPBattle::pvp_1v1_CallNextBattleObj(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num();
    if (!body.good())
        return;
    // nextActorId is left alone here, because the turn start of the held shot's banner would zero
    // it.
    if (shotHeld) {
        // The end of the shot that waits for the banner: the turn start must not forget it.
        heldNextActorId = id;
        return;
    }
    nextActorId = id;
    // An acting unit that is not on the map counts as online.
    CFighter* acting = getpvpBattleobj();
    const bool absent = acting && acting->getFighterInfo().tail3 == kOffline;
    // When the acting player is offline, by its tail3 or by the 2010 notice, no shot end will
    // come, so the turn moves on as soon as the next unit is known.
    if (absent || (offlineActorId >= 1 && offlineActorId == actingId))
        pvp_1v1_CallNextBattleObj(0.0f);
}

void PVPBattle::pvp_1v1_CallNextBattleObj(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
        schedule_selector(PVPBattle::pvp_1v1_updateBomAttackNextBattleObj), this);
    if (CFighter* acting = getpvpBattleobj()) {
        acting->addman();
        acting->unShowBubble();
    }
    // The outstanding hurts are shown while actingId still names the ending turn's unit, which is
    // passed as the shooter.
    showOutstandingHurts();
    // Both devices move on here, so both traces tell each turn's end in the same place.
    BattleTrace::turnEnd(actingId);
    // The announced unit becomes the acting one, and the banner then starts its turn.
    actingId = nextActorId;
    shownHurts.clear();
    showPvPHuiheNode();
    criticalHurts.clear();
}

// ---- players ----

void PVPBattle::pvp_1v1_status_flagObj(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num();
    if (!body.good())
        return;
    // The notice is remembered only when it concerns the acting player. For anyone else the
    // remembered id is reset to 0.
    offlineActorId = id == actingId ? id : 0;
    // Only the first unit with the id and a relayed type is handled.
    for (CFighter* unit : battlescene::unitsOnMap()) {
        if (!isRelayedUnitType(unit->getType()) || static_cast<int>(unit->getFighterInfo().idRole) != id)
            continue;
        // The notice comes again as long as the player stays away: it is told once.
        if (unit->getFighterInfo().tail3 == kOffline)
            break;
        // A tail3 of kOffline is what the turn start and the end of a shot check for.
        unit->getFighterInfo().tail3 = kOffline;
        const std::string text =
            std::string(unit->getFighterInfo().szName.getData()) + LanguageTextParser::getSingleton()->valueOfKey("str6219");
        battleContext().hud()->showTip(text.c_str(), 1, core2d::ccc4(255, 255, 255, 255));
        break;
    }
}

void PVPBattle::pvp_1v1_setHomeowners(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num();
    CFighter* unit = body.good() ? unitOf(battleContext(), id) : nullptr;
    if (!unit)
        return;
    // The previous owner's flag is cleared before the new owner gets tail3 1. Nothing changes when
    // the new owner is not on the map.
    pvp_initHuihe();
    unit->getFighterInfo().tail3 = 1;
}

void PVPBattle::pvp_initHuihe()
{
    for (CFighter* unit : battlescene::unitsOnMap()) {
        const int type = unit->getType();
        // Offline units keep their kOffline flag; only owner flags of 1 are cleared.
        if ((type == CFighter::kTypePlayer || type == CFighter::kTypeOpponent) && unit->getFighterInfo().tail3 == 1)
            unit->getFighterInfo().tail3 = 0;
    }
}

// ---- statuses and the water flow ----

void PVPBattle::pvp_1v1_broadcast_pvp_status(Msg* m)
{
    // Each 2009 replaces the statuses that were still pending.
    pendingStatuses.clear();
    PvpBody body(m);
    const int32_t n = body.num();
    for (int32_t i = 0; i < n && body.good(); ++i) {
        const int32_t id = body.num(), status = body.num();
        if (!body.good())
            break;
        // Statuses below 1 wait for the next turn start. The others go to the active list at once.
        if (status < 1) {
            auto entry = std::make_unique<Broadcast_PvP_Status>();
            entry->id = id;
            entry->status = static_cast<uint8_t>(status);
            pendingStatuses.push_back(std::move(entry));
        } else {
            pvp_update_broadcast_Status(id, status);
        }
    }
}

void PVPBattle::pvp_update_broadcast_Status(int id, int status)
{
    const uint8_t stored = static_cast<uint8_t>(status);
    for (auto it = activeStatuses.begin(); it != activeStatuses.end(); ++it)
        if ((*it)->id == id && (*it)->status != stored) {
            if ((*it)->status == 1)
                if (CFighter* unit = unitOf(battleContext(), id))
                    unit->updatePvPbroadcast_Status(1);
            activeStatuses.erase(it);
            break;
        }
    // A status below 1 only removes an entry and adds none.
    if (status < 1)
        return;
    // A unit keeps one entry: the same status again replaces its entry instead of adding one,
    // so that a server repeating its list cannot grow it without end.
    activeStatuses.erase(std::remove_if(activeStatuses.begin(), activeStatuses.end(),
                                        [id](const std::unique_ptr<Broadcast_PvP_Status>& e) { return e->id == id; }),
                         activeStatuses.end());
    auto entry = std::make_unique<Broadcast_PvP_Status>();
    entry->id = id;
    entry->status = stored;
    activeStatuses.push_back(std::move(entry));
}

void PVPBattle::pvp_battle_update_broadcast_Status()
{
    bool any = false;
    for (const auto& entry : pendingStatuses) {
        CFighter* unit = unitOf(battleContext(), entry->id);
        if (!unit || entry->status != 1)
            continue;
        unit->updatePvPbroadcast_Status(1);
        // The map centres on the first unit shown.
        if (!any)
            centreOn(unit);
        any = true;
    }
    // The pending list is emptied whether or not anything was shown.
    pendingStatuses.clear();
    if (!any)
        return;
    // After kCentreAgainAfter the view returns to the acting unit.
    if (VIZeridu::SCNode* ui = battlescene::uiNode())
        ui->runAction(core2d::CCSequence::actions(
            core2d::CCDelayTime::actionWithDuration(kCentreAgainAfter),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(PVPBattle::showPvPplaypos)), nullptr));
}

void PVPBattle::showPvPplaypos(core2d::CCNode*)
{
    centreOn(getpvpBattleobj());
}

void PVPBattle::pvp_1v1_flow(Msg* m)
{
    PvpBody body(m);
    const int32_t type = body.num(), strength = body.num(), rounds = body.num();
    if (!body.good())
        return;
    nextFlowType = type;
    nextFlowStrength = strength;
    nextFlowRounds = rounds;
    // Flows of two or more rounds take effect now. The values are stored either way, for the turn
    // start to apply or clear.
    if (rounds >= 2)
        battleContext().battle()->setPvP_folwData(type, strength);
}

// ---- attack records (2036/4) ----

bool PVPBattle::getPvPTime_AttackData(Msg* m, pvp_1v1_attackInfo& out)
{
    PvpBody body(m);
    int32_t v[kAttackRecordValues];
    for (int32_t& x : v)
        x = body.num();
    // Fields the record does not fill keep their default values.
    out = pvp_1v1_attackInfo();
    out.actorId = v[0];
    out.skillId = v[3];
    out.extra = v[6];
    out.spare1 = v[11];
    out.spare3 = v[12];
    out.head = v[13];
    out.ctrlY1 = v[14];
    out.ctrlY2 = v[15];
    out.ctrlY3 = v[16];
    out.angle100 = v[17];
    out.readyFlag = v[18];
    out.spare4 = v[19];
    out.spare5 = v[20];
    // The check covers all 21 values, because a read past the end leaves the body bad.
    return body.good();
}

void PVPBattle::getpvpAttackplayData(Msg* m)
{
    // Each PvpBody reads from the message's own read position, so the two records read after this
    // follow the count.
    PvpBody count(m);
    const int32_t n = count.num();
    // Fewer than two records leaves everything unchanged.
    if (!count.good() || n < 2)
        return;
    pvp_1v1_attackInfo a, b;
    if (!getPvPTime_AttackData(m, a) || !getPvPTime_AttackData(m, b))
        return;
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    CFighter* own = ownUnit();
    // Without the local unit on the map, the pending flow and the banner timer are dropped.
    if (!own) {
        nextFlowType = nextFlowStrength = nextFlowRounds = 0;
        scheduler->unscheduleSelector(schedule_selector(PVPBattle::getPvPupdate), this);
        return;
    }
    // A local record already marked with tail1 1 makes the function stop here.
    if (own->getFighterInfo().tail1 == 1)
        return;
    // When neither record is the local player's, b is taken as mine and a as the other.
    const pvp_1v1_attackInfo& mine = a.actorId == myId ? a : b;
    const pvp_1v1_attackInfo& other = a.actorId == myId ? b : a;
    if (mine.readyFlag != 1 || other.extra < 1)
        return;
    // The local record gets tail1 1 and every other record 0, on the units on the map as well.
    setpvp_1v1_objFornInfo(myId, 1);
    actingId = other.actorId;
    setPvPAttackSendData(other);
    savedAttackA = mine.spare5;
    savedAttackB = mine.spare4;
    nextFlowType = nextFlowStrength = nextFlowRounds = 0;
    scheduler->unscheduleSelector(schedule_selector(PVPBattle::getPvPupdate), this);
    // The banner ends in the turn start; the stored shot is not replayed.
    showPvPHuiheNode();
    GameNetSend::getInstance()->send_Prepare(roomId, 7, 0);
}

void PVPBattle::setPvPAttackSendData(const pvp_1v1_attackInfo& attack)
{
    // The record replaces shot whole, and the acting unit then turns towards the first other
    // participant.
    shot = attack;
    CFighter* acting = getpvpBattleobj();
    const battleFighterInfo* other = firstOtherThan(actingId);
    CFighter* foe = other ? unitOf(battleContext(), static_cast<int>(other->idRole)) : nullptr;
    if (acting && foe)
        acting->setDirection(acting->getPosition().x <= foe->getPosition().x ? CFighter::kFacingRight
                                                                              : CFighter::kFacingLeft);
}

void PVPBattle::setpvp_1v1_objFornInfo(int id, int value)
{
    for (battleFighterInfo& r : fighterInfos) {
        const int rid = static_cast<int>(r.idRole);
        // Every record with the id gets value and all other records get 0, so at most that id
        // carries the flag.
        r.tail1 = rid == id ? value : 0;
        if (CFighter* unit = unitOf(battleContext(), rid))
            unit->getFighterInfo().tail1 = r.tail1;
    }
}

// ---- a local turn change ----

void PVPBattle::pvp_1v1_EndAttack(CFighter*)
{
    const bool mine = actingId == myId;
    // With the acting unit gone from the map, its owner loses: defeat if the turn was the local
    // player's, victory otherwise.
    if (!getpvpBattleobj()) {
        nextPvpStep = mine ? kStepDefeat : kStepVictory;
        pvpBattlestepManagement(nextPvpStep);
        return;
    }
    const battleFighterInfo* other = firstOtherThan(actingId);
    const int otherId = other ? static_cast<int>(other->idRole) : 0;
    CFighter* foe = unitOf(battleContext(), otherId);
    // A missing or dead foe ends the match: defeat when the foe is the local player, victory
    // otherwise.
    if (!foe || foe->getFighterInfo().nCurrLife <= 0) {
        nextPvpStep = otherId == myId ? kStepDefeat : kStepVictory;
        pvpBattlestepManagement(nextPvpStep);
        return;
    }
    // Turns alternate between the local player and the first other participant.
    actingId = mine ? otherId : myId;
    // One banner, which ends in the turn start.
    showPvPHuiheNode();
}

// ---- the end ----

void PVPBattle::showOutstandingHurts()
{
    CFighter* shooter = getpvpBattleobj();
    std::vector<hurtInfo> left;
    // Both lists are emptied. Hurts of 0 or less, or of units not on the map, are dropped rather
    // than kept.
    left.swap(keptHurts);
    left.insert(left.end(), criticalHurts.begin(), criticalHurts.end());
    criticalHurts.clear();
    for (const hurtInfo& h : left) {
        CFighter* unit = unitOf(battleContext(), h.id);
        if (!unit || h.value <= 0)
            continue;
        unit->pvp_Effect_Hurt(h.value, shooter);
        // Each hurt shown is recorded, so a later list of the same shot does not show it again.
        shownHurts.push_back({h.id, h.value, 0});
    }
}

void PVPBattle::pvp_1v1_CallBattleEnd(Msg* m)
{
    PvpBody body(m);
    const int32_t result = body.num();
    if (!body.good())
        return;
    showOutstandingHurts();
    // A result other than 0 or 1 only shows the outstanding hurts.
    if (result == 0)
        pvpgameOver();
    else if (result == 1)
        pvpgameTvictory();
}

namespace {

void showResultCover()
{
    // The cover is found on the UI node by its tag and is only made visible.
    if (VIZeridu::SCNode* ui = battlescene::uiNode())
        if (core2d::CCNode* cover = ui->getChildByTag(PVPBattle::kTagResultCover))
            cover->setIsVisible(true);
}

}  // namespace

void PVPBattle::pvpgameTvictory()
{
    if (!battlescene::uiNode())
        return;
    showResultCover();
    CFighter* own = ownUnit();
    // Unlike pvpgameOver, a victory without the local unit on the map stops here, and no reward
    // window is scheduled.
    if (!own)
        return;
    MonsterPosFace::DestroyObject();
    own->unShowBubble();
    centreOn(own);
    own->setPlayArmatureAction(13, true);
    battleContext().battle()->openBattleTime(false);
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(PVPBattle::pvp_openAchievementWnd), this);
    // The timer is cancelled before scheduling, so a repeated victory keeps one pending window.
    scheduler->scheduleSelector(schedule_selector(PVPBattle::pvp_openAchievementWnd), this, kResultDelay, false);
    playEffectMusic("winner.mp3", false);
}

void PVPBattle::pvp_openAchievementWnd(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(PVPBattle::pvp_openAchievementWnd),
                                                               this);
    // This is the only place that sets winnerId and loserId.
    winnerId = myId;
    const battleFighterInfo* other = firstOtherThan(myId);
    loserId = other ? static_cast<int>(other->idRole) : 0;
    // The reward goes out with 1 and the first other participant's name.
    GameNetSend::getInstance()->send_pvpReward(1, other ? other->szName : VIZeridu::SCString());
}

void PVPBattle::pvpgameOver()
{
    if (!battlescene::uiNode())
        return;
    showResultCover();
    if (CFighter* own = ownUnit()) {
        MonsterPosFace::DestroyObject();
        own->unShowBubble();
        centreOn(own);
        own->setPlayArmatureAction(1, true);
        battleContext().battle()->openBattleTime(false);
    }
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(PVPBattle::pvpopenOver_AchievementWnd), this);
    scheduler->scheduleSelector(schedule_selector(PVPBattle::pvpopenOver_AchievementWnd), this, kResultDelay, false);
    playEffectMusic("lost.mp3", false);
}

void PVPBattle::pvpopenOver_AchievementWnd(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
        schedule_selector(PVPBattle::pvpopenOver_AchievementWnd), this);
    // The failure reward goes out with 0 and the local player's own name, before the map objects
    // are released and the script opens the failure window.
    GameNetSend::getInstance()->send_pvpReward(0, getCampobjName(myId));
    CMapMgr::getSingleton()->releaseObj();
    callScriptGlobal("pvpReward_FailureWnd");
}

void PVPBattle::showNoMatch()
{
    showMessage(LanguageTextParser::getSingleton()->valueOfKey("str6135"), 3);
}
