// The map manager's battles: which battle starts when a map has loaded, the starts of a stage,
// a one-against-one match and a room battle on a loaded map, and the teardown of a map with
// the battle on it.
#include <vector>

#include "BattleMge.h"
#include "BattleOccludedOBJMge.h"
#include "BattleUIMge.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "GameScene.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "QZMainScene.h"
#include "SCNode.h"
#include "ScriptGlobal.h"
#include "TableParser.h"

using core2d::CCDirector;
using core2d::CCPoint;

void CMapMgr::launchMapFinish()
{
    showTrajectory = false;
    BattleUIMge::getSingleton()->shownDots = 0;
    unitZoomFactor = 0.5f;
    BattleMge::getSingleton()->autoAttack = false;
    BattleUIMge::getSingleton()->initBzXuliN();
    // The scripts' hook for a player-versus-player map, a room battle's or a match's alike.
    if (isRoomPvp || isPvp1v1)
        callScriptGlobal("pvp1v1OpenGame");

    if (Profitbattle::getSingleton()->getIsProfitbattle()) {
        isBattleMap = true;
        Profitbattle::getSingleton()->initProfitbattleData();
    } else if (isPvp1v1) {
        pvp_1v1indfMap();
    } else if (Novicebattle::getSingleton()->isActive) {
        isBattleMap = true;
        Novicebattle::getSingleton()->initNovicebattleData();
    } else {
        CMonsterMgr::getSingleton()->addMonster_MainScreen();
        initMapInfo();
    }

    CCDirector* director = CCDirector::sharedDirector();
    if (gameScene && director->getRunningScene() != gameScene)
        director->replaceScene(gameScene);
    if (QZMainScene* scene = mapScene()) {
        TableParser::getSingleton()->inituserMapitem();
        scene->setIsLaunchMapFinish(true);
    }
}

// ---- starting the battle ----

void CMapMgr::buildMapObjects()
{
    if (QZMainScene* scene = mapScene())
        BattleMge::getSingleton()->createMapPlayobj(static_cast<int>(scene->getMapInfo().mapObjId));
}

void CMapMgr::initMapInfo()
{
    isOpenBattle = true;
    BattleMge* battle = BattleMge::getSingleton();
    battle->result = BattleMge::kResultRunning;
    BattleOccludedOBJMge::getSingleton()->delALLOccludedOBJInfo();
    battle->BattlestepManagement(0);
    buildMapObjects();
    core2d::CCLog("initMapInfo  ==444");
    isBattleMap = true;
    battle->itemsEaten = 0;
    removeCover();
}

void CMapMgr::pvp_1v1indfMap()
{
    BattleOccludedOBJMge::getSingleton()->delALLOccludedOBJInfo();
    buildMapObjects();
    if (PVPBattle::getSingleton()->createpvp_1v1_Attackobj() == 1) {
        PVPBattle::getSingleton()->pvpBattlestepManagement(1);
        removeCover();
    } else {
        pvpUnitsFailed();
    }
    isBattleMap = true;
}

void CMapMgr::initPvPMapInfo()
{
    BattleOccludedOBJMge::getSingleton()->delALLOccludedOBJInfo();
    buildMapObjects();
    if (PVPBattle::getSingleton()->CreateAttackobj() == 1) {
        PVPBattle::getSingleton()->pvpBattlestepManagement(1);
        callScriptGlobal("GameHallOpenPvp");
        removeCover();
    } else {
        pvpUnitsFailed();
    }
    isBattleMap = true;
}

void CMapMgr::pvpUnitsFailed()
{
    showText("str6020");
    releaseObj();
    callScriptGlobal("openGameScreen_Wnd");
}

// ---- tearing down ----

void CMapMgr::releaseObj()
{
    if (VIZeridu::SCMainScene* scene = getMainScene()) {
        // Copies: stopping a unit may change the scene.
        const std::vector<VIZeridu::SCSortObject*> elements = scene->arrayOfElement()->getVector();
        for (VIZeridu::SCSortObject* element : elements)
            if (auto* unit = dynamic_cast<CFighter*>(element))
                unit->stopAction();
        scene->setScale(1);
        CMonsterMgr::getSingleton()->removeAllMonster();
        scene->removeAllElements();
        dropBackground();
        if (gameScene)
            gameScene->setPosition(CCPoint(0, 0));
        if (isPvp1v1)
            PVPBattle::getSingleton()->colsePvp_1v1Time();
        BattleMge::getSingleton()->removeAllUseMapitem();
        BattleMge::getSingleton()->colseAllMoshuiobj();
    }
    // No occluder outlives the map it stood on.
    BattleOccludedOBJMge::getSingleton()->delALLOccludedOBJInfo();
    // Nor does the tutorial keep units or timers of a map that went.
    Novicebattle::getSingleton()->forgetMap();

    isBattleMap = false;
    if (gameScene) {
        gameScene->setScale(1.0f);
        if (gameScene->getUINode())
            gameScene->getUINode()->setScale(1.0f);
    }
    BattleUIMge::getSingleton()->releaseBattleScreen();
    isRoomPvp = false;
    isPvp1v1 = false;
    isOpenBattle = false;
    PVPBattle::getSingleton()->isPvp1v1 = false;

    if (Profitbattle::getSingleton()->getIsProfitbattle()) {
        Profitbattle::getSingleton()->endProfitbattle();
        Profitbattle::purgeSingleton();
    }
    if (QZMainScene* scene = mapScene()) {
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
        scene->setIsVisible(false);
    }
}
