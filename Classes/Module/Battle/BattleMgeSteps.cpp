// The battle manager's step machine: preparation, story tips, the round banner, the turns of
// the player and of each monster, the zoom between phases and the hand-over to the end.
#include <algorithm>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "BattleTrace.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionTransform.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "QZMainScene.h"
#include "SCArmatureNode.h"
#include "SCLabel.h"
#include "SCMainScene.h"
#include "ScriptGlobal.h"
#include "lua_scriptexport_constants.h"

using battlescene::mapScene;
using core2d::CCPoint;
using namespace scriptexport;

namespace {

// Scale change per scheduler tick. Example: going from 1.0 down to a minimum of 0.5 takes 25
// ticks.
constexpr float kZoomStep = 0.02f;
constexpr float kBannerGrow = 0.1f, kBannerHold = 2.5f;
constexpr int kPlayerTurnSeconds = 20;
// Move points restored to the player at the start of each of its turns and at each new round.
constexpr int kFullMovePoints = 100;

// Null when the map scene is not a QZMainScene; the zoom updaters then stop without running the
// next step.
QZMainScene* qzScene()
{
    return dynamic_cast<QZMainScene*>(mapScene());
}

// Only the two end values count as ended; kResultRunning and any other value count as running.
bool ended(int result)
{
    return result == BattleMge::kResultDefeat || result == BattleMge::kResultVictory;
}

}  // namespace

void BattleMge::centreOn(CFighter* unit)
{
    if (!unit)
        return;
    const CCPoint p = unit->getPosition();
    // The map centre takes the unit's position truncated to whole numbers.
    CMapMgr::getSingleton()->initMapCenterPosition(static_cast<int>(p.x), static_cast<int>(p.y));
}

void BattleMge::refreshMonsters()
{
    // monsterList is a copy taken from the monster manager; it is refreshed before every scan.
    monsterList = CMonsterMgr::getSingleton()->getMonsters();
}

int BattleMge::getmonsterSize()
{
    return CMonsterMgr::getSingleton()->getMonstSize();
}

bool BattleMge::monstersLeft()
{
    // The lookup with -1 is the test, used throughout the turn code, for whether any monster
    // remains.
    return CMonsterMgr::getSingleton()->getByattackobj(-1) != nullptr;
}

// ---- steps ----

void BattleMge::BattlestepManagement(int step)
{
    // An ended battle takes no step but the one that starts the next.
    if ((ended(result) && step != LOGING_STATE) || static_cast<unsigned>(step) > static_cast<unsigned>(kLastStep))
        return;
    // Many steps set nextStep and then start asynchronous work (zoom, tip, map move, banner); that
    // work calls BattlestepManagement(nextStep) when it ends. Example chain: MAP_ZOOM_STATE zooms
    // out, then MOVE_MAP_STATE centres on the player; with camp 0 it runs MAP_HUIHE_STATE, whose
    // banner starts the turn.
    CMapMgr* map = CMapMgr::getSingleton();
    switch (step) {
    case ADDMAP_DATA_STATE: {
        createMapPlayobj();
        createBattleUI();
        inputLocked = true;
        // zoomedOut false lets the next setZoomSuoPlay actually zoom out.
        zoomedOut = false;
        noviceLevel = false;
        callScriptGlobal("openBattleSkillWnd");
        round = 1;
        if (CFighter* player = getcurPlay()) {
            centreOn(player);
            curCamp = player->getFighterInfo().ucCamp;
            curAttackId = static_cast<int>(player->getFighterInfo().idRole);
        }
        break;
    }
    case LOGING_STATE: {
        result = kResultRunning;
        curUseTorpedoId = 0;
        // zoomedOut true makes a following setZoomSuoPlay skip the zoom and run its next step at
        // once.
        zoomedOut = true;
        nextStep = INITMOVEMAP;
        moveMode = 0;
        shotFired = true;
        spSkillPending = false;
        battleContext().pvp()->initPrepareinfo();
        const VIZeridu::SCString tip = map->battleTip;
        movedDuringAim = moveTipA = moveTipB = 0;
        subattackmoveTip = Hero::getSingleton()->getLeval() > 1 ? 1 : 0;
        ItemProcessor::getSingleton()->_UseItemInfo();
        // A stage tip shorter than 2 characters, or a mode that hides it, falls back to the story
        // tips. Those run INITMOVEMAP when there are none or after the last one.
        if (tip.length() < 2 || !battleContext().mode().showsStageTip())
            showStoryTips();
        else
            battleContext().hud()->showBattleTip(tip.getData(), nullptr, nullptr, nullptr, true, 0.8f, 0);
        break;
    }
    case MOVE_MAP_STATE:
        nextStep = MAP_HUIHE_STATE;
        moveMapToPos(false);
        break;
    case MAP_ZOOM_STATE:
        nextStep = MOVE_MAP_STATE;
        setZoomSuoPlay(0);
        break;
    case MAP_ZOOM_FAN_STATE:
        // Only sets the flag; no next step is run from here.
        zoomInPending = true;
        break;
    case MAP_HUIHE_STATE:
    case MAP_SELECTBALLTE_CAMP_STATE:
        showHuiheNode();
        break;
    case BATTLE_START:
        startBattle();
        break;
    case MAP_ZOOMATTACK_STATE:
        nextStep = MAP_HUIHE_STATE;
        setZoomSuoPlay(0);
        break;
    case GAMEOVER_STATE:
        // The result is set before gameover, so every step after this one is refused except
        // LOGING_STATE.
        result = kResultDefeat;
        gameover();
        break;
    case GAME_TV_STATE:
        result = kResultVictory;
        gameTvictory();
        break;
    case MONSTER_ATTACK_STATE:
        monsterAttack();
        break;
    case MAP_ZOOM_FAN_MONSTER_STATE:
        nextStep = BATTLE_START;
        setZoomFanPlay(0);
        break;
    case ATTACK_ENDSTATER:
        setExpression();
        break;
    // Like ADDMAP_DATA_STATE, but it neither creates map units nor locks input, and it starts with
    // camp 0. It then runs LOGING_STATE at once, which is allowed even after an ended battle.
    case INITPVPDATA_STATE:
        createBattleUI();
        zoomedOut = false;
        noviceLevel = false;
        callScriptGlobal("openBattleSkillWnd");
        round = 1;
        curCamp = 0;
        centreOn(getcurPlay());
        BattlestepManagement(LOGING_STATE);
        break;
    case INITMOVEMAP:
        // Only stores MAP_HUIHE_STATE for whatever later calls BattlestepManagement(nextStep).
        nextStep = MAP_HUIHE_STATE;
        battleContext().hud()->pvestatBattleNode();
        break;
    case MAP_NOVICE1:
    case MAP_NOVICE2:
    case MAP_NOVICE3:
        // Novice steps 1, 2 and 3 give results 100, 200 and 300. startBattle shows NoviceLevelMag
        // for 100 and 200 when the mode does not time turns. The third novice step also fills the
        // player's sp to 100.
        result = (step - MAP_NOVICE1 + 1) * 100;
        nextStep = MOVE_MAP_STATE;
        noviceLevel = true;
        if (step == MAP_NOVICE3)
            if (CFighter* player = getcurPlay())
                player->setSp(100);
        setZoomSuoPlay(0);
        break;
    default:  // 13, 16, 17: nothing
        break;
    }
}

// ---- zoom ----

void BattleMge::setZoomSuoPlay(float)
{
    // Zooms out only once, and only when a map scene exists. Zoom mode 1 skips the animation and
    // runs the next step now. Other modes run updatezoomMapobj every frame, and it runs the next
    // step when done. A nextStep of -1 is refused by the range check in BattlestepManagement.
    VIZeridu::SCMainScene* scene = mapScene();
    if (!zoomedOut && scene) {
        zoomScale = scene->getScale();
        zoomedOut = true;
        if (CMapMgr::getSingleton()->getZoomMode() != 1) {
            core2d::CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(BattleMge::updatezoomMapobj),
                                                                      this, 0, false);
            return;
        }
    }
    BattlestepManagement(nextStep);
}

void BattleMge::updatezoomMapobj(float)
{
    QZMainScene* scene = qzScene();
    if (!scene) {
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::updatezoomMapobj), this);
        return;
    }
    const float minimum = scene->getMinScale();
    // Example: from 0.55 with a minimum of 0.5, the scale goes to 0.53, 0.51 and 0.49. The next
    // tick sees 0.49 is not above the minimum, sets 0.5, stops and runs the step.
    if (zoomScale > minimum) {
        zoomScale -= kZoomStep;
        CMapMgr::getSingleton()->mapScale(zoomScale, 1, 0.03f);
        return;
    }
    zoomScale = minimum;
    CMapMgr::getSingleton()->mapScale(minimum, 1, 0.03f);
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::updatezoomMapobj), this);
    BattlestepManagement(nextStep);
}

void BattleMge::setZoomFanPlay(float)
{
    VIZeridu::SCMainScene* scene = mapScene();
    // Mirror of setZoomSuoPlay. When not zoomed out, or with no scene, it only flags zoomInPending
    // and runs the next step at once.
    if (zoomedOut && scene) {
        zoomScale = scene->getScale();
        zoomedOut = false;
        if (CMapMgr::getSingleton()->getZoomMode() != 1) {
            core2d::CCScheduler::sharedScheduler()->scheduleSelector(
                schedule_selector(BattleMge::updatezoomCurMapobjPos), this, 0, false);
            return;
        }
    } else {
        zoomInPending = true;
    }
    BattlestepManagement(nextStep);
}

void BattleMge::updatezoomCurMapobjPos(float)
{
    QZMainScene* scene = qzScene();
    if (!scene) {
        // Like the zoom out: a scene that has gone reads no scale and runs no step.
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
            schedule_selector(BattleMge::updatezoomCurMapobjPos), this);
        return;
    }
    const float maximum = scene->getMaxScale();
    if (zoomScale < maximum) {
        // The clamp lands the last tick exactly on the maximum, so that same tick stops. Example:
        // 0.97, 0.99, then 1.0 with a maximum of 1.0.
        zoomScale = std::min(zoomScale + kZoomStep, maximum);
        CMapMgr::getSingleton()->mapScale(zoomScale, 1, 0.03f);
        if (zoomScale < maximum)
            return;
    }
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::updatezoomCurMapobjPos),
                                                              this);
    BattlestepManagement(nextStep);
}

void BattleMge::setPlayattackZoomSuoPlay()
{
    if (!mapScene())
        return;
    // Forcing zoomedOut false makes the zoom out run again; nextStep -1 turns the step run at its
    // end into a no-op.
    zoomedOut = false;
    nextStep = -1;
    setZoomSuoPlay(0);
}

// ---- tips, banner, view ----

void BattleMge::showStoryTips()
{
    // Each call shows one tip and moves on; the tip's tap calls this again. Past the last tip, the
    // stored step runs first, and only then are the list and index reset.
    if (storyTips.empty()) {
        BattlestepManagement(nextStep);
        return;
    }
    if (storyTipIndex >= 0 && static_cast<size_t>(storyTipIndex) < storyTips.size()) {
        // The index moves on first: the tip's tap asks for the next one.
        const VIZeridu::SCString text = storyTips[static_cast<size_t>(storyTipIndex)];
        ++storyTipIndex;
        battleContext().hud()->showBattleTip(text.getData(), nullptr, nullptr, nullptr, true, 1.0f, 0);
        return;
    }
    BattlestepManagement(nextStep);
    storyTips.clear();
    storyTipIndex = 0;
}

void BattleMge::showHuiheNode()
{
    VIZeridu::SCNode* ui = battlescene::uiNode();
    if (!ui)
        return;
    LanguageTextParser* texts = LanguageTextParser::getSingleton();
    // Round text is str1002, then the round number, then str1003. An old banner with the same tag
    // is removed first, so only one banner shows.
    const std::string text =
        std::string(texts->valueOfKey("str1002")) + std::to_string(round) + texts->valueOfKey("str1003");
    ui->removeChildByTag(kTagRoundBanner, true);
    VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(text.c_str(), getDefaultFontName(), getFontSize(30));
    if (!label)
        return;
    const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label->setPosition(CCPoint(win.width / 2, win.height / 2));
    label->setScale(0.01f);
    label->setTag(kTagRoundBanner);
    ui->addChild(label);
    // On the player's own turn, a marker animation is added under the banner text.
    if (curAttackId == curPlayId && curPlayId > 0)
        if (VIZeridu::SCArmatureNode* mark = VIZeridu::SCArmatureNode::createWithJsonFile("object_1033")) {
            mark->playWithName("object_1033_03");
            mark->setPosition(CCPoint(label->getContentSize().width / 2, -AutoPos_Y(60)));
            label->addChild(mark);
        }
    label->runAction(core2d::CCSequence::actions(
        core2d::CCScaleBy::actionWithDuration(kBannerGrow, 100), core2d::CCDelayTime::actionWithDuration(kBannerHold),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleMge::endshowHeroBattleNode)), nullptr));
}

void BattleMge::endshowHeroBattleNode(core2d::CCNode* banner)
{
    if (banner)
        banner->removeFromParentAndCleanup(true);
    // A battle that ended while the banner showed does not start another turn.
    if (!ended(result))
        startBattle();
}

void BattleMge::moveMapToPos(bool)
{
    moveToPosEnd(getcurPlay());
}

void BattleMge::moveToPosEnd(core2d::CCObject* object)
{
    auto* unit = dynamic_cast<CFighter*>(object);
    centreOn(unit);
    // Camp 1 shows the banner directly. Camp 0 first takes the player's camp and id, then runs the
    // stored step. Any other camp does nothing.
    if (curCamp == 1) {
        if (!ended(result))
            showHuiheNode();
    } else if (curCamp == 0) {
        if (CFighter* player = getcurPlay()) {
            curCamp = player->getFighterInfo().ucCamp;
            curAttackId = player->getId();
        }
        BattlestepManagement(nextStep);
    }
}

// ---- turns ----

void BattleMge::startBattle()
{
    upMapobjFlow(nullptr);
    inputLocked = false;
    // With no unit for curAttackId, the turn does not start, though input is already unlocked.
    CFighter* unit = getcurBattlePlay(curAttackId);
    if (!unit)
        return;
    unit->showBubble();
    unit->setShowHeader(true);
    if (unit->getType() == CFighter::kTypePlayer)
        centreOn(unit);

    // Monster turn: with the player alive, the player's controls are hidden, the timer stops in
    // timed modes, and the acting monster moves toward the player. With the player dead, the
    // battle is lost.
    if (curAttackId != curPlayId) {
        CFighter* player = getcurPlay();
        if (player && player->getFighterInfo().nCurrLife > 0) {
            setVnode(false, false);
            if (battleContext().mode().timesTurns())
                openBattleTime(false);
            if (CFighter* monster = CMonsterMgr::getSingleton()->getByattackobj(curAttackId))
                monster->setMoveTopos(curPlayId, 1);
        } else if (!ended(result)) {
            result = kResultDefeat;
            gameover();
        }
        return;
    }

    UpdatefolwData();
    updateMoveBoxobj();
    std::vector<CCPoint> monsters;
    for (CFighter* other : battlescene::unitsOnMap())
        if (other->getType() == CFighter::kTypeMonster)
            monsters.push_back(other->getPosition());
    // The player's unit is turned using the positions of every monster unit on the map.
    unit->autoSetDirection(monsters);
    shotFired = false;
    turnSeconds = kPlayerTurnSeconds;
    battleContext().hud()->showPvPPrepare();
    if (battleContext().mode().closesAutoAttackEachTurn())
        battleContext().hud()->setCloseButAutoAttack();
    if (!autoAttack)
        setVnode(true, false);
    UpdateMoshuiobj();
    inputLocked = false;
    crareUseMapitem();
    if (autoAttack) {
        playAutoattackStat();
    }
    battleContext().hud()->statBz();
    // Timed modes start the turn timer. Otherwise, novice messages show unless the result is 300.
    if (battleContext().mode().timesTurns())
        openBattleTime(true);
    else if (result != 300)
        battleContext().hud()->NoviceLevelMag(result);
    MonsterPosFace::GetInstance()->showMonsterPosition();
    if (CMapMgr::getSingleton()->getMapSi() == 1)
        battleContext().hud()->setLevel2Creat();
    unit->upHurStater();
    unit->getFighterInfo().nCurrMana = kFullMovePoints;
    unit->setHeroMana(false);
    upetBattleobj();
}

// Returns the first living monster, in manager order, that has not acted this round. Null means
// every living monster has had its turn.
CFighter* BattleMge::getBattleobj()
{
    refreshMonsters();
    for (CFighter* monster : monsterList)
        if (monster->getFighterInfo().nCurrLife > 0 &&
            std::find(actedIds.begin(), actedIds.end(), monster->getId()) == actedIds.end())
            return monster;
    return nullptr;
}

void BattleMge::upetBattleobj()
{
    refreshMonsters();
    // Iterating over a copy keeps the loop on the list as it stood, even if a call refreshes
    // monsterList.
    for (CFighter* monster : std::vector<CFighter*>(monsterList))
        monster->upHurStater();
}

void BattleMge::remove_Battleobj(CFighter* unit)
{
    if (unit)
        CMonsterMgr::getSingleton()->remove_Monster(static_cast<int>(unit->getFighterInfo().idRole));
    refreshMonsters();
    if (!monsterList.empty())
        return;
    // Removing the last monster works out the star level at once: 3 when nextStep is 44, otherwise
    // from the player's life.
    setPlayLevel(nextStep == 44 ? 3 : 0);
    openBattleTime(false);
}

void BattleMge::takeTurn(CFighter* next)
{
    curAttackId = next->getId();
    actedIds.push_back(curAttackId);
    // A monster in kLosesTurnState is counted as having acted, then ends its turn at once, which
    // moves on to the next monster.
    if (next->getStatusEffect().stateId == kLosesTurnState) {
        endCurBallte(next);
        return;
    }
    BattlestepManagement(BATTLE_START);
}

void BattleMge::endCurBallte(CFighter* unit)
{
    // A mode may take over the end of the action entirely. Otherwise, on the player's turn: a dead
    // player loses, no monsters wins, and used-up torpedoes lose. A turn whose monster is gone
    // either wins or goes straight to the next monster.
    ++turnEnds;
    BattleTrace::turnEnd(idOf(unit));
    if (battleContext().mode().takesActionEnd(unit))
        return;
    inputLocked = false;
    CMonsterMgr* monsters = CMonsterMgr::getSingleton();
    if (curAttackId == curPlayId) {
        CFighter* player = getcurPlay();
        Hero* hero = Hero::getSingleton();
        if (!player || player->getFighterInfo().nCurrLife < 1) {
            BattlestepManagement(GAMEOVER_STATE);
            return;
        }
        if (!monstersLeft()) {
            BattlestepManagement(GAME_TV_STATE);
            return;
        }
        if (hero->torpedoLimit > 0 && hero->torpedoesUsed >= hero->torpedoLimit) {
            BattlestepManagement(GAMEOVER_STATE);
            return;
        }
    } else if (!monsters->getByattackobj(curAttackId)) {
        if (!monstersLeft()) {
            BattlestepManagement(GAME_TV_STATE);
            return;
        }
        if (CFighter* next = getBattleobj()) {
            takeTurn(next);
            return;
        }
    }

    if (CFighter* player = getcurPlay()) {
        player->unShowMoveTip();
        player->EndMovePaoPao();
    }
    callScriptGlobal("unShowMoveTip");
    moveMode = 0;

    // nextStep 39 and 32 hand control to scripted level actions instead of the next turn.
    if (nextStep == 39) {
        nextStep = 40;
        LevelAction_9();
        return;
    }
    if (nextStep == 32) {
        nextStep = 33;
        LevelAction_6();
        return;
    }
    if (!unit)
        return;
    unit->setShowHeader(false);

    CFighter* next = nullptr;
    if (unit->getId() == curPlayId) {
        if (unit->getFighterInfo().nCurrLife < 1) {
            BattlestepManagement(GAMEOVER_STATE);
            return;
        }
        setPlayattackZoomSuoPlay();
        if (!monstersLeft()) {
            BattlestepManagement(GAME_TV_STATE);
            return;
        }
        if (nextStep == 44) {
            nextStep = 42;
            Leve2Action_1();
            return;
        }
        // Starts a new round of monster turns. If no living monster can be picked, the player acts
        // again.
        actedIds.clear();
        next = getBattleobj();
        if (!next) {
            BattlestepManagement(BATTLE_START);
            return;
        }
    } else {
        if (!monstersLeft()) {
            BattlestepManagement(GAME_TV_STATE);
            return;
        }
        next = getBattleobj();
        if (!next) {
            CFighter* player = getcurPlay();
            if (!player || player->getFighterInfo().nCurrLife <= 0) {
                BattlestepManagement(GAMEOVER_STATE);
                return;
            }
            // All monsters have acted, so the round advances and the player's move points are
            // refilled. MAP_ZOOMATTACK_STATE zooms out, then shows the round banner, whose end
            // starts the player's turn.
            ++round;
            curCamp = player->getFighterInfo().ucCamp;
            curAttackId = player->getId();
            player->getFighterInfo().nCurrMana = kFullMovePoints;
            centreOn(player);
            BattlestepManagement(MAP_ZOOMATTACK_STATE);
            return;
        }
    }
    takeTurn(next);
}

void BattleMge::monsterAttack()
{
    if (CFighter* unit = getcurBattlePlay(curAttackId)) {
        centreOn(unit);
        if (!ended(result))
            startBattle();
        return;
    }
    CFighter* player = getcurPlay();
    if (!player) {
        if (!ended(result)) {
            result = kResultDefeat;
            gameover();
        }
        return;
    }
    // A camp other than the player's means a monster turn. It ends on the first remaining monster,
    // or the battle is won when none remain.
    if (curCamp != player->getFighterInfo().ucCamp) {
        CFighter* monster = CMonsterMgr::getSingleton()->getByattackobj(-1);
        if (!monster) {
            if (!ended(result)) {
                result = kResultVictory;
                gameTvictory();
            }
            return;
        }
        endCurBallte(monster);
        return;
    }
    endCurBallte(player);
}

void BattleMge::setExpression()
{
    // With no acting unit, the turn ends with null: the state checks still run, and the method
    // returns at the missing unit.
    if (CFighter* unit = getcurBattlePlay(curAttackId))
        unit->setExpression(0);
    else
        endCurBallte(nullptr);
}
