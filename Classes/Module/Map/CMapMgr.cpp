#include "CMapMgr.h"

#include "BattleOccludedOBJMge.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCCommon.h"
#include "CCScheduler.h"
#include "CMonsterMgr.h"
#include "GameScene.h"
#include "QZMainScene.h"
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

QZMainScene* CMapMgr::getQZMainScene()
{
    return dynamic_cast<QZMainScene*>(getMainScene());
}

void CMapMgr::initMapCenterPosition(int x, int y)
{
    QZMainScene* scene = getQZMainScene();
    if (!scene)
        return;
    mapCenter = core2d::CCPoint(static_cast<float>(x), static_cast<float>(y));
    const float s = scene->getScale();
    const int cx = static_cast<int>(s * static_cast<float>(x));
    const int cy = static_cast<int>(s * static_cast<float>(y));
    // A background picture wider than the window slides by the point's share of the map.
    core2d::CCNode* picture = gameScene ? gameScene->getChildByTag(MAP_BACKGROUND_TAG) : nullptr;
    const float mapWidth = s * scene->getMapSize().width;
    if (picture && mapWidth > 0) {
        const float spare = picture->getContentSize().width * picture->getScaleX() -
                            CCDirector::sharedDirector()->getWinSize().width;
        if (spare > 0) {
            float t = static_cast<float>(cx) / mapWidth * spare;
            t = t < 0 ? 0 : t > spare ? spare : t;
            picture->setPosition(core2d::CCPoint(-t, 0));
        }
    }
    scene->setMapCenter(cx, cy);
}

void CMapMgr::upCenterPosition(core2d::CCNode*)
{
    initMapCenterPosition(static_cast<int>(mapCenter.x), static_cast<int>(mapCenter.y));
}

void CMapMgr::setTimeScale(float scale)
{
    if (getMainScene())
        core2d::CCScheduler::sharedScheduler()->setTimeScale(scale);
}

void CMapMgr::setMainTouchAction(bool on)
{
    if (QZMainScene* scene = getQZMainScene())
        scene->setIsTouchAction(on);
}

void CMapMgr::mapDT()
{
    if (QZMainScene* scene = getQZMainScene())
        scene->mapDT();
}

void CMapMgr::upPosToMapObjPos(core2d::CCPoint& point)
{
    QZMainScene* scene = getQZMainScene();
    if (!scene)
        return;
    point = scene->convertToNodeSpaceAR(point);
    point.y = scene->getMapSize().height - point.y;
}

void CMapMgr::launchMapFinish()
{
    showTrajectory = false;
    unitZoomFactor = 0.5f;
    // Treasure, one-against-one and tutorial battles take over here once they exist; every
    // other map places the stage's monsters and starts a stage battle.
    CMonsterMgr::getSingleton()->addMonster_MainScreen();
    initMapInfo();
    CCDirector* director = CCDirector::sharedDirector();
    if (gameScene && director->getRunningScene() != gameScene)
        director->replaceScene(gameScene);
    TableParser::getSingleton()->inituserMapitem();
}

void CMapMgr::initMapInfo()
{
    isOpenBattle = true;
    BattleOccludedOBJMge::getSingleton()->delALLOccludedOBJInfo();
    isBattleMap = true;
    if (gameScene && gameScene->getUINode())
        gameScene->getUINode()->removeChildByTag(MAP_COVER_TAG, true);
}

void CMapMgr::releaseObj()
{
    // Nothing of the map's battle outlives it: no monster kept, no occluder compared.
    if (getMainScene())
        CMonsterMgr::getSingleton()->removeAllMonster();
    BattleOccludedOBJMge::getSingleton()->delALLOccludedOBJInfo();
    if (getMainScene())
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
    isBattleMap = false;
    if (gameScene) {
        gameScene->setScale(1.0f);
        if (gameScene->getUINode())
            gameScene->getUINode()->setScale(1.0f);
    }
    isOpenBattle = false;
}
