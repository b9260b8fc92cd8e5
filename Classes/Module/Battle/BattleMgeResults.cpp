// The end of a battle against monsters: the defeat and victory animations, the star rating and
// drop, the report of a won stage (1016), the result windows (script globals), and the server's
// answers that continue a lost stage (revival 1062, bought torpedoes 1240).
#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "BattleUIMge.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "GameNetSend.h"
#include "GlobalFunctionTips.h"
#include "GlobalFunctionSound.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "SCMainScene.h"
#include "SCNode.h"
#include "ScriptGlobal.h"

namespace {

void showResultCover(bool show)
{
    if (VIZeridu::SCNode* ui = battlescene::uiNode())
        if (core2d::CCNode* cover = ui->getChildByTag(BattleMge::kTagResultCover))
            cover->setIsVisible(show);
}

bool torpedoesUsedUp()
{
    const Hero* hero = Hero::getSingleton();
    return hero->torpedoLimit > 0 && hero->torpedoesUsed >= hero->torpedoLimit;
}

// The local player's side of a finished match: its id and the name the reward carries.
VIZeridu::SCString notePvpSide(BattleContext& battle, int playerId)
{
    // Stores playerId on the match object before the reward is sent, so each send_pvpReward call
    // below is preceded by it; the hero's name is what the reward carries.
    battle.pvp()->myId = playerId;
    return Hero::getSingleton()->getName();
}

}  // namespace

// Defeat path, reached from GAMEOVER_STATE and from startBattle or monsterAttack once result is
// kResultDefeat. Without a UI node nothing happens and no window is ever scheduled. The defeat
// window opens after kDefeatWindowDelay, in openOver_AchievementWnd.
void BattleMge::gameover()
{
    if (!battlescene::uiNode())
        return;
    showResultCover(true);
    CFighter* unit = getcurBattlePlay(curAttackId);
    // Only a monster that was acting when the player lost is centred on and plays action 13; a
    // player unit as the acting unit gets neither.
    if (unit && unit->getType() == CFighter::kTypeMonster) {
        centreOn(unit);
        unit->setPlayArmatureAction(13, false);
    }
    MonsterPosFace::DestroyObject();
    openBattleTime(false);
    playEffectMusic("lost.mp3", false);
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // Unscheduling first keeps a second call from stacking a second window; it restarts the delay
    // instead.
    scheduler->unscheduleSelector(schedule_selector(BattleMge::openOver_AchievementWnd), this);
    scheduler->scheduleSelector(schedule_selector(BattleMge::openOver_AchievementWnd), this, kDefeatWindowDelay,
                                false);
}

// Victory path: records the player's remaining life for the win report, plays the player's action
// 13 and opens the victory window after kVictoryWindowDelay.
void BattleMge::gameTvictory()
{
    if (!battlescene::uiNode())
        return;
    showResultCover(true);
    // Set before the lookup, so with no player unit the life sent later is 1 rather than a value
    // from an earlier battle; that case also schedules no window.
    lifeLeft = 1;
    CFighter* unit = getcurPlay();
    if (!unit)
        return;
    lifeLeft = unit->getFighterInfo().nCurrLife;
    MonsterPosFace::DestroyObject();
    unit->GanEffectActionShow(false);
    centreOn(unit);
    unit->setPlayArmatureAction(13, false);
    openBattleTime(false);
    // The star rating and drop are worked out here from the life at the moment of victory;
    // openAchievementWnd works them out again before reporting.
    setPlayLevel(0);
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(BattleMge::openAchievementWnd), this);
    scheduler->scheduleSelector(schedule_selector(BattleMge::openAchievementWnd), this, kVictoryWindowDelay, false);
    playEffectMusic("winner.mp3", false);
}

// Traced: round 5 or later gives 1 star. "quick" is round 2 or less with at least 95% life. With
// nothing placed: quick gives 3, else 60% life gives 2, else 1. Example: round 2, life 97, 10
// placed. 10 eaten is a share of 100 > 95, so 3 stars. 6 eaten is a share of 60, so 2 stars (quick
// no longer counts). 5 eaten is a share of 50, so 1 star.
int BattleMge::rateBattle(int round, int lifePercent, int itemsPlaced, int itemsEaten)
{
    if (round >= 5)
        return 1;
    const bool quick = round <= 2 && lifePercent >= 95;
    if (itemsPlaced < 1)
        return quick ? 3 : lifePercent >= 60 ? 2 : 1;
    // itemsPlaced is at least 1 here, so there is no division by zero. The 64-bit product keeps
    // itemsEaten * 100 from overflowing int.
    const int64_t share = int64_t(itemsEaten) * 100 / itemsPlaced;
    if (share > 95)
        return quick ? 3 : lifePercent >= 60 ? 2 : 1;
    if (share <= 50)
        return 1;
    return lifePercent >= 60 ? 2 : 1;
}

// A non-zero level forces that star count with rnum 100; zero derives both from the player's life.
// With no player unit, the level is 0 and reward.info keeps its old value.
void BattleMge::setPlayLevel(int level)
{
    reward.maplevel = 1;
    CFighter* unit = getcurPlay();
    if (!unit) {
        reward.level = 0;
        return;
    }
    if (level != 0) {
        reward.rnum = 100;
        reward.level = level;
    } else {
        const battleFighterInfo& info = unit->getFighterInfo();
        // A record without a maximum counts as whole, as the life bar shows it.
        int percent = 100;
        if (info.nMaxLife > 0) {
            const float share = static_cast<float>(info.nCurrLife) / static_cast<float>(info.nMaxLife) * 100.0f;
            // The float is clamped before the cast, because converting an out-of-range float to
            // int is undefined. Example: 350 of 500 gives 70. Life above the maximum gives more
            // than 100.
            percent = share >= 2147483647.0f ? INT32_MAX : share <= -2147483648.0f ? INT32_MIN : static_cast<int>(share);
        }
        reward.rnum = percent;
        reward.level = rateBattle(round, percent, itemsPlaced, itemsEaten);
    }
    reward.info = ItemProcessor::getSingleton()->getMapDropItemInfo(static_cast<unsigned>(reward.mapid), reward.level);
}

// Runs once: it unschedules itself first. Checks run in order: match rewards (sends result 0),
// then used-up torpedoes, then a missing player unit, then the plain defeat window. Only the first
// and last branches release the map objects.
void BattleMge::openOver_AchievementWnd(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::openOver_AchievementWnd),
                                                               this);
    setPlayLevel(0);
    openBattleTime(false);
    CMapMgr* map = CMapMgr::getSingleton();
    if (battleContext().mode().rewardsAsMatch()) {
        map->releaseObj();
        GameNetSend::getInstance()->send_pvpReward(0, notePvpSide(battleContext(), curPlayId));
        callScriptGlobal("pvpReward_FailureWnd");
        return;
    }
    if (torpedoesUsedUp()) {
        callScriptGlobal("defeat_battle_yl_openWnd");
        return;
    }
    if (!getcurPlay()) {
        callScriptGlobal("defeat_battle_openWnd");
        return;
    }
    map->releaseObj();
    callScriptGlobal("AchievementWnd_fasle");
}

// When nextStep is 44, the stage gets 3 stars outright and its own window, and nothing is sent to
// the server. Otherwise a stage reports the eaten items, remaining life and torpedoes used. A
// match sends reward 1 and leaves for the game screen after 20 seconds, unless
// stopWatBattleGotoGameScreen cancels it.
void BattleMge::openAchievementWnd(float)
{
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(BattleMge::openAchievementWnd), this);
    CMapMgr* map = CMapMgr::getSingleton();
    if (nextStep == 44) {
        setPlayLevel(3);
        map->releaseObj();
        callScriptGlobal("AchievementnewLevel1_Wnd");
        openBattleTime(false);
        return;
    }
    setPlayLevel(0);
    if (!battleContext().mode().rewardsAsMatch()) {
        GameNetSend::getInstance()->send_winCopy(reward.mapid, itemsEaten, lifeLeft, Hero::getSingleton()->torpedoesUsed);
    } else {
        GameNetSend::getInstance()->send_pvpReward(1, notePvpSide(battleContext(), curPlayId));
        scheduler->unscheduleSelector(schedule_selector(BattleMge::WatBattleGotoGameScreen), this);
        scheduler->scheduleSelector(schedule_selector(BattleMge::WatBattleGotoGameScreen), this, 20.0f, false);
    }
    openBattleTime(false);
}

// The 20-second fallback after a won match: it ends the game and shows message str6230 for 3
// seconds.
void BattleMge::WatBattleGotoGameScreen(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::WatBattleGotoGameScreen),
                                                               this);
    // Nothing to leave once the battle's map is gone.
    if (!battlescene::mapScene())
        return;
    EndGame(nullptr);
    showMessage(LanguageTextParser::getSingleton()->valueOfKey("str6230"), 3);
}

void BattleMge::stopWatBattleGotoGameScreen()
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::WatBattleGotoGameScreen),
                                                               this);
}

// Shared tail of both continuation answers: cancels the pending defeat window, hides the cover,
// shows the tip text for the given key, and returns the turn to the player.
void BattleMge::continueLostCopy(const char* tip)
{
    // An answer that comes while the defeat window is still pending: the battle goes on, so
    // the window must not open (and release the map) under it.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::openOver_AchievementWnd),
                                                               this);
    showResultCover(false);
    battleContext().hud()->showTip(LanguageTextParser::getSingleton()->valueOfKey(tip), 1.0f,
                                         core2d::ccc4(255, 255, 255, 255));
    // Without this, BattlestepManagement would refuse every step, because ended(result) would
    // still hold.
    result = kResultRunning;
    curAttackId = curPlayId;
}

// The loop removes every unit carrying the player's id (the hero's id when curPlayId is not
// positive) until the lookup finds none. Then a fresh player unit is created. Without a UI node,
// the unit is created but the battle does not resume.
void BattleMge::Copy_Resurgenceobj()
{
    // One unit per id: a dead unit still on the map makes way for the revived one.
    if (VIZeridu::SCMainScene* scene = battlescene::mapScene())
        while (CFighter* old = getcurBattlePlay(curPlayId > 0 ? curPlayId : Hero::getSingleton()->getID()))
            scene->removeElement(old);
    createMapPlayobj();
    if (!battlescene::uiNode())
        return;
    continueLostCopy("str6128");
    startBattle();
}

void BattleMge::Copy_BuyYuleiobj()
{
    if (!battlescene::uiNode())
        return;
    continueLostCopy("str6248");
    // One more allowed torpedo makes the used-up test false again, both here and in endCurBallte.
    // startBattle then runs a player turn, because continueLostCopy set curAttackId to curPlayId.
    Hero::getSingleton()->torpedoLimit += 1;
    battleContext().hud()->UpdateTotalBomb();
    startBattle();
}
