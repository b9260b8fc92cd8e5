// The map manager's battles: the battle's listener hears of a loaded map and of the starts of
// a stage, a one-against-one match and a room battle on it (the battle chooses and makes what
// starts); the teardown of a map with the battle on it.
#include <vector>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleOccludedOBJMge.h"
#include "BattleUIMge.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "GameScene.h"
#include "MapBattleListener.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "QZMainScene.h"
#include "SCNode.h"
#include "ScriptGlobal.h"
#include "TableParser.h"

using core2d::CCDirector;
using core2d::CCPoint;

MapBattleListener* CMapMgr::battleListener = nullptr;

void CMapMgr::launchMapFinish()
{
    showTrajectory = false;
    unitZoomFactor = 0.5f;
    // The battle the map was opened for starts on it.
    if (battleListener)
        battleListener->mapLoaded(*this);

    CCDirector* director = CCDirector::sharedDirector();
    if (gameScene && director->getRunningScene() != gameScene)
        director->replaceScene(gameScene);
    if (QZMainScene* scene = mapScene()) {
        TableParser::getSingleton()->inituserMapitem();
        scene->setIsLaunchMapFinish(true);
    }
}

// ---- starting the battle ----

void CMapMgr::initMapInfo()
{
    isOpenBattle = true;
    if (battleListener)
        battleListener->stageStarts(mapScene());
    core2d::CCLog("initMapInfo  ==444");
    isBattleMap = true;
    removeCover();
}

void CMapMgr::pvp_1v1indfMap()
{
    if (battleListener && battleListener->matchStarts(mapScene()))
        removeCover();
    else
        pvpUnitsFailed();
    isBattleMap = true;
}

void CMapMgr::initPvPMapInfo()
{
    if (battleListener && battleListener->roomBattleStarts(mapScene()))
        removeCover();
    else
        pvpUnitsFailed();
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
        if (BattleContext::running().mode().runsMatchClock())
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
    // Asked once the flags of the map's player-versus-player battles are cleared.
    BattleContext::running().mode().mapReleased();
    if (QZMainScene* scene = mapScene()) {
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
        scene->setIsVisible(false);
    }
}
