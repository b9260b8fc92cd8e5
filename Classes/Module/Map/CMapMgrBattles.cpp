// The map manager's battles: the battle's listener hears of a loaded map and of the starts of
// a stage, a one-against-one match and a room battle on it (the battle chooses and makes what
// starts); the teardown of a map, whose steps the listener hears too.
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "GameScene.h"
#include "MapBattleListener.h"
#include "QZMainScene.h"
#include "SCMainScene.h"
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
        if (battleListener)
            battleListener->mapClearing(*scene);
        scene->setScale(1);
        CMonsterMgr::getSingleton()->removeAllMonster();
        scene->removeAllElements();
        dropBackground();
        if (gameScene)
            gameScene->setPosition(CCPoint(0, 0));
        if (battleListener)
            battleListener->mapCleared();
    }
    isBattleMap = false;
    if (gameScene) {
        gameScene->setScale(1.0f);
        if (gameScene->getUINode())
            gameScene->getUINode()->setScale(1.0f);
    }
    isRoomPvp = false;
    isPvp1v1 = false;
    isOpenBattle = false;
    if (battleListener)
        battleListener->mapReleased();
    if (QZMainScene* scene = mapScene()) {
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
        scene->setIsVisible(false);
    }
}
