#include "CMapMgr.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "CCCommon.h"
#include "CCScheduler.h"
#include "GameScene.h"
#include "SCNode.h"
#include "TableParser.h"

using core2d::CCDirector;

CMapMgr* CMapMgr::singleton = nullptr;

CMapMgr* CMapMgr::getSingleton()
{
    if (!singleton)
        singleton = new CMapMgr();
    return singleton;
}

void CMapMgr::purgeSingleton()
{
    // Released, not deleted: whoever still holds the manager (a scheduled selector, a
    // pending action) keeps it alive until it lets go.
    core2d::CCObject* old = singleton;
    singleton = nullptr;
    if (old) {
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
        old->release();
    }
}

CMapMgr::~CMapMgr()
{
    CC_SAFE_RELEASE(gameScene);
}

bool CMapMgr::init()
{
    createGameScene();
    if (!gameScene)
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == gameScene)
        return true;
    if (director->getRunningScene())
        director->replaceScene(gameScene);
    else
        director->runWithScene(gameScene);
    return true;
}

void CMapMgr::createGameScene()
{
    if (gameScene)
        return;
    gameScene = GameScene::node();
    if (gameScene)
        gameScene->retain();
    else
        core2d::CCLog("CMapMgr: the game scene could not be made");
}

core2d::CCNode* CMapMgr::getMainScene()
{
    core2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running ? running->getChildByTag(MAP_SCENE_TAG) : nullptr;
}

void CMapMgr::launchMapFinish()
{
    showTrajectory = false;
    unitZoomFactor = 0.5f;
    // Treasure, one-against-one and tutorial battles take over here once they exist; every
    // other map starts a stage battle.
    initMapInfo();
    CCDirector* director = CCDirector::sharedDirector();
    if (gameScene && director->getRunningScene() != gameScene)
        director->replaceScene(gameScene);
    TableParser::getSingleton()->inituserMapitem();
}

void CMapMgr::initMapInfo()
{
    isOpenBattle = true;
    isBattleMap = true;
    if (gameScene && gameScene->getUINode())
        gameScene->getUINode()->removeChildByTag(MAP_COVER_TAG, true);
}

void CMapMgr::releaseObj()
{
    isBattleMap = false;
    if (gameScene) {
        gameScene->setScale(1.0f);
        if (gameScene->getUINode())
            gameScene->getUINode()->setScale(1.0f);
    }
    isOpenBattle = false;
}
