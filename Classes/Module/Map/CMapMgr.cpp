/*
 * Holds the map manager singleton and the scene work around it: making and running the game scene,
 * building the one map scene with the manager's callbacks and script handlers, and loading a map
 * file with its background picture behind it. A launch calls prepareMapScene; lualaunchMap then
 * clears the old map, sets its info and starts the load, and addBackground swaps in the picture.
 * launchMapFinish later marks the launch done. purgeSingleton and the destructor undo the
 * registrations made by the constructor and prepareMapScene.
 */
#include "CMapMgr.h"

#include <memory>
#include <string>

#include "CCCachedCast.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "GameScene.h"
#include "GlobalFunctionNoOps.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "QZMainScene.h"
#include "SCAnimationHelp.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCMessageCenter.h"

using core2d::CCDirector;
using core2d::CCPoint;

CMapMgr* CMapMgr::singleton = nullptr;
CMapMgr::MessageShower CMapMgr::messageShower = nullptr;

CMapMgr* CMapMgr::getSingleton()
{
    // Made lazily, on the first call after start-up or after a purge.
    if (!singleton)
        singleton = new CMapMgr();
    return singleton;
}

void CMapMgr::purgeSingleton()
{
    // Released, not deleted: whoever still holds the manager (a running action) keeps it alive
    // until it lets go. The map scene holds its callbacks without a reference: they go first,
    // and so do the zooms aimed at the manager.
    CMapMgr* old = singleton;
    // The singleton is cleared first, so a getSingleton reached during the teardown below makes a
    // new manager instead of handing out the one being let go.
    singleton = nullptr;
    if (!old)
        return;
    if (old->mainScene) {
        old->mainScene->clearCallbacksOf(old);
        old->mainScene->stopAllActions();
    }
    // Any stepped zoom scheduled on the manager would otherwise keep calling it after the release.
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
    VIZeridu::SCMessageCenter::getSingleton()->unregistCommandForTarget(old);
    old->release();
}

CMapMgr::CMapMgr()
{
    // This registration is undone by unregistCommandForTarget in purgeSingleton.
    VIZeridu::SCMessageCenter::getSingleton()->registCommand(kNpcInfoCommand, this, callfuncO_selector(CMapMgr::processNpcInfo));
}

CMapMgr::~CMapMgr()
{
    // The current game scene is cleared only while it is still this manager's scene, so a scene
    // installed by a newer manager is left alone.
    if (GameScene::current() == gameScene.get())
        GameScene::setCurrent(nullptr);
    if (mainScene)
        mainScene->clearCallbacksOf(this);
}

void CMapMgr::processNpcInfo(core2d::CCObject*) {}

void CMapMgr::showText(const char* key)
{
    const char* text = LTParser(key);
    // Until the game hands over a shower, the text goes to the log instead.
    if (messageShower)
        messageShower(text);
    else
        core2d::CCLog("map: %s", text);
}

bool CMapMgr::init()
{
    createGameScene();
    if (!gameScene)
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    // If the game scene already runs, nothing is replaced, so no transition to itself starts.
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
    // The failure is only logged: current is then set to null, and init returns false.
    if (!gameScene)
        core2d::CCLog("CMapMgr: the game scene could not be made");
    GameScene::setCurrent(gameScene.get());
}

MainInterface* CMapMgr::getMainInterface() const
{
    return gameScene ? gameScene->getMainInterface() : nullptr;
}

VIZeridu::SCMainScene* CMapMgr::getMainScene()
{
    core2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running ? core2d::cachedCast<VIZeridu::SCMainScene>(running->getChildByTag(MAP_SCENE_TAG)) : nullptr;
}

QZMainScene* CMapMgr::getQZMainScene()
{
    // Asked on every finger move of a charge: one remembered cast, not two.
    core2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running ? core2d::cachedCast<QZMainScene>(running->getChildByTag(MAP_SCENE_TAG)) : nullptr;
}

QZMainScene* CMapMgr::mapScene()
{
    // The manager's own scene is preferred; the running scene's tagged child is only a fallback.
    return mainScene ? mainScene : getQZMainScene();
}

void CMapMgr::luaSetSelectorOnLaunchMapFinish(int handler)
{
    launchFinishHandler = handler;
    // The handler is remembered, so a map scene made later by prepareMapScene gets it too.
    if (mainScene)
        mainScene->luaSetSelectorOnLaunchMapFinish(handler);
}

void CMapMgr::luaSetSelectorOnTouchAtMap(int handler)
{
    touchHandler = handler;
    // Kept for the same reason as the launch handler: prepareMapScene passes it on.
    if (mainScene)
        mainScene->setTouchHandler(handler);
}

// ---- launching ----

void CMapMgr::prepareMapScene()
{
    const bool made = mainScene != nullptr;
    // A visible map scene returns before fitScale is recomputed, so a second launch over a shown
    // map keeps its zoom.
    if (made && mainScene->getIsVisible())
        return;  // a visible map keeps its scale
    if (!made) {
        mainScene = QZMainScene::node();
        mainScene->setTag(MAP_SCENE_TAG);
        mainScene->luaSetSelectorOnLaunchMapFinish(launchFinishHandler);
        // These callbacks are bound to this manager without a reference; purgeSingleton and the
        // destructor clear them.
        mainScene->setLaunchMapFinish(this, callfunc_selector(CMapMgr::launchMapFinish));
        mainScene->setTouchAtMap(this, mappoint_selector(CMapMgr::OnTouchAtmap));
        mainScene->setDoubleclickTouchAtMap(this, mappoint_selector(CMapMgr::onDoubleclickTouchAtMap));
        mainScene->setSlideTouchAtMap(this, mapslide_selector(CMapMgr::onSlideTouchAtMap));
        mainScene->setTouchMoveAtMap(this, mappoint_selector(CMapMgr::onTouchMoveAtMap));
        mainScene->setTouchEndMap(this, mappoint_selector(CMapMgr::onTouchEndMap));
        mainScene->setTouchHandler(touchHandler);
        mainScene->setAnchorPoint(CCPoint(0, 0));
    }
    // The fit scale is window height over AutoPos_H(640): a window exactly that tall gives 1, and
    // one twice as tall gives 2.
    fitScale = CCDirector::sharedDirector()->getWinSize().height / AutoPos_H(640);
    fitScaleCopy = fitScale;
    mainScene->setMaxScale(fitScale);
    // The scene starts at its minimum scale, with fitScale as its maximum.
    mainScene->setScale(mainScene->getMinScale());
    if (made)
        mainScene->setIsVisible(true);
    else if (gameScene)
        gameScene->addChild(mainScene, 0);
}

int CMapMgr::lualaunchMap(int copyId, int mapId, const char* mapName, int mapObjId, int bgId)
{
    prepareMapScene();
    // For example, mapId 12 gives "common/map/12.tmx".
    const std::string file = "common/map/" + std::to_string(mapId) + ".tmx";
    // The resolved path is released when the function returns, on every path.
    std::unique_ptr<VIZeridu::SCString, void (*)(VIZeridu::SCString*)> path(
        VIZeridu::SCAnimationHelp::getSingleton()->getRealUIResourcePath(file.c_str(), false, false),
        [](VIZeridu::SCString* s) { CC_SAFE_RELEASE(s); });
    if (!path) {
        // The hero's id goes out in an action packet, and 0 is returned before any child of the
        // map scene is removed.
        sendActionPacket(105, Hero::getSingleton()->getID(), 0, 0, 0, 0);
        return 0;
    }
    // The old map's children go before the new file loads.
    mainScene->removeAllChildrenWithCleanup(true);
    _mapinfo info;
    info.copyId = static_cast<uint32_t>(copyId);
    info.mapId = static_cast<uint32_t>(mapId);
    info.mapName = mapName ? mapName : "";
    info.mapObjId = static_cast<uint32_t>(mapObjId);
    mainScene->setMapInfo(info);
    // The launch flag stays false until launchMapFinish sets it again.
    mainScene->setIsLaunchMapFinish(false);
    const int launched = mainScene->launchMap(path->getData());
    // A background that cannot be made turns the result into 0, even though the map load has
    // already started.
    return addBackground(bgId) ? launched : 0;
}

bool CMapMgr::addBackground(int bgId)
{
    // The old picture is dropped even when the new one turns out to be missing.
    dropBackground();
    const std::string file = "common/map/" + std::to_string(bgId) + ".jpg";
    std::unique_ptr<VIZeridu::SCString, void (*)(VIZeridu::SCString*)> path(
        VIZeridu::SCAnimationHelp::getSingleton()->getRealUIResourcePath(file.c_str(), false, false),
        [](VIZeridu::SCString* s) { CC_SAFE_RELEASE(s); });
    // A missing picture file is not a failure: the map just has no background.
    if (!path)
        return true;  // a map without a background
    VIZeridu::SCImage* picture = VIZeridu::SCImage::imageWithFile(path->getData());
    if (!picture)
        return false;
    picture->setTag(MAP_BACKGROUND_TAG);
    const float height = CCDirector::sharedDirector()->getWinSize().height;
    // Only taller windows are scaled: a height of twice AutoPos_H(800) gives scale 2, and a
    // shorter one keeps scale 1.
    if (height > AutoPos_H(800))
        picture->setScale(height / AutoPos_H(800));
    if (gameScene)
        gameScene->addChild(picture, -1);
    // The tint overlay that setBackImgColos colours.
    if (VIZeridu::SCDragNode* overlay = VIZeridu::SCDragNode::node()) {
        // The overlay takes the picture's size, so the tint covers all of it.
        overlay->setContentSize(picture->getContentSize());
        picture->addChild(overlay, 0, 1);
    }
    // backImg holds the picture until dropBackground clears it.
    backImg = picture;
    return true;
}

void CMapMgr::dropBackground()
{
    // A second launch without a release would otherwise leave the old picture behind the new
    // one, and the tint and parallax would find the old one first.
    if (backImg) {
        backImg->removeFromParentAndCleanup(true);
        backImg = nullptr;
    }
    // This also catches a picture under the background tag that backImg no longer points to.
    if (gameScene)
        gameScene->removeChildByTag(MAP_BACKGROUND_TAG, true);
}

// ---- the loading cover ----

void CMapMgr::removeCover()
{
    // The cover lives on the game scene's UI node; with no game scene or UI node there is nothing
    // to remove.
    if (gameScene && gameScene->getUINode())
        gameScene->getUINode()->removeChildByTag(MAP_COVER_TAG, true);
}
