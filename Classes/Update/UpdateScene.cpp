/*
 * Runs the launch sequence from start-up to the update window. The constructor registers the
 * network handlers, and init reloads the texts and applies the sound switches. onEnter lays a
 * white cover with the LOGO armature on the UI node. When the logo's movement completes,
 * splashScreen swaps it for a still picture, and after kSplashSeconds that picture leads to
 * updateFile. updateFile clears the unpack flag, opens the update window and removes the cover.
 * Every failure along the way jumps straight to updateFile, so the update window opens even when
 * the logo or splash cannot be shown.
 */
#include "UpdateScene.h"

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCMessageBox.h"
#include "CCPointExtension.h"
#include "GameNetReceive.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "PlatformSDK.h"
#include "SCArmatureNode.h"
#include "SCImage.h"
#include "TableParser.h"
#include "UpdateProcessor.h"
#include "UpdateWindowControllor.h"

using namespace core2d;

namespace VIZeridu {

UpdateScene::UpdateScene()
{
    // Done in the constructor, before init, so the handlers are in place when the update window
    // sends its version request.
    GameNetReceive::getInstance()->initNetReceive();
}

UpdateScene::~UpdateScene() = default;

bool UpdateScene::init()
{
    if (!SCBaseScene::init())
        return false;
    // The texts are read afresh: an update may have brought new ones.
    LanguageTextParser::purgeSingleton();
    // Purging first makes this call build a new parser that reads the texts from disk.
    LanguageTextParser::getSingleton();
    TableParser::getSingleton();
    UpdateProcessor::getSingleton();
    // Applied before the logo sound below, so the stored switches already hold when it plays.
    UpdateProcessor::readGameSetting();
    playEffectMusic("logo.mp3", false);
    setEffectsVolume(1);
    setBackgroundMusicVolume(1);
    Platform::PlatformSDK::getSingleton()->init("");
    return true;
}

void UpdateScene::onEnter()
{
    SCBaseScene::onEnter();
    buildLogo();
}

SCNode* UpdateScene::addCover()
{
    SCNode* ui = getUINode();
    // The cover is only built when there is a UI node to hang it on.
    SCNode* cover = ui ? SCNode::node() : nullptr;
    if (!cover)
        return nullptr;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    cover->setContentSize(win);
    cover->setAnchorPoint(ccp(0.5f, 0.5f));
    cover->setBackgroundColor(ccc4(255, 255, 255, 255));
    // The tag lets splashScreen and updateFile remove the cover without keeping a pointer to it.
    cover->setTag(kCoverTag);
    cover->setPosition(ccp(win.width / 2, win.height / 2));
    ui->addChild(cover);
    return cover;
}

int UpdateScene::buildLogo()
{
    SCNode* cover = addCover();
    if (!cover)
        return 0;
    SCArmatureNode* logo = SCArmatureNode::createWithJsonFile("LOGO");
    if (!logo) {
        // Without the logo's movement nothing would ever move on.
        CCLog("update scene: no LOGO armature, straight to the splash");
        splashScreen();
        return 0;
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    logo->playWithName("LOGO");
    logo->setAnchorPoint(ccp(0.5f, 0.5f));
    logo->setTag(kLogoTag);
    logo->setPosition(ccp(win.width / 2, win.height / 2));
    cover->addChild(logo);
    // logoShade is called for each of the logo's movement events; only the completion events move
    // on.
    logo->setSelectorOnAnimationEvent(this, movementEvent_selector(UpdateScene::logoShade));
    return 0;
}

void UpdateScene::logoShade(CCArmature*, MovementEventType type, const char*)
{
    if (type == COMPLETE || type == LOOP_COMPLETE)
        splashScreen();
}

void UpdateScene::splashScreen()
{
    unschedule(schedule_selector(UpdateScene::updateFile));
    const SCString path = resPath(nullptr, "LOGO.pn");
    SCNode* ui = getUINode();
    // Any missing piece (no splash file, no UI node, no cover, no image) skips the splash and
    // opens the update window at once.
    if (path.isEmpty() || !ui) {
        updateFile(0);
        return;
    }
    // Removing the cover also removes the logo armature, which is the cover's child.
    ui->removeChildByTag(kCoverTag, true);
    if (!addCover()) {
        updateFile(0);
        return;
    }
    SCImage* splash = SCImage::imageWithFile("LOGO.pn");
    if (!splash) {
        updateFile(0);
        return;
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    splash->setAnchorPoint(ccp(0.5f, 0.5f));
    splash->setPosition(ccp(win.width / 2, win.height / 2));
    // The splash hangs on the UI node rather than the cover, so updateFile's removal of the cover
    // leaves the splash in place.
    ui->addChild(splash);
    splash->runAction(CCSequence::actionOneTwo(CCDelayTime::actionWithDuration(kSplashSeconds),
                                               CCCallFunc::actionWithTarget(this, callfunc_selector(UpdateScene::closeSplash))));
}

void UpdateScene::closeSplash()
{
    updateFile(0);
}

void UpdateScene::updateFile(float)
{
    unschedule(schedule_selector(UpdateScene::updateFile));
    // Starts the processor from the "nothing to unpack" state; only a verified download sets the
    // flag to true.
    UpdateProcessor::getSingleton()->setUpversion(false);
    buildUpdateWindowControllor();
    // The cover goes only after the window has been added.
    if (SCNode* ui = getUINode())
        ui->removeChildByTag(kCoverTag, true);
}

bool UpdateScene::buildUpdateWindowControllor()
{
    SCNode* ui = getUINode();
    if (!ui)
        return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // A missing background is no reason to stop the start-up: the window opens without it.
    const SCString background = resPath(nullptr, "img/img1035.pn");
    if (SCImage* picture = background.isEmpty() ? nullptr : SCImage::imageWithFile("img/img1035.pn")) {
        const CCSize size = picture->getContentSize();
        // Guards the division. For example, a 480×320 picture on a 960×640 window is scaled by 2
        // on each axis.
        if (size.width > 0 && size.height > 0) {
            picture->setScaleX(win.width / size.width);
            picture->setScaleY(win.height / size.height);
        }
        ui->addChild(picture);
    }
    UpdateWindowControllor* window = UpdateWindowControllor::createUpdateWndCtrl();
    if (!window) {
        // The caller ignores the result, so after this message the scene stays without a window.
        CCMessageBox(LTParser("installing program error"), LTParser("sorry"));
        return false;
    }
    window->setTag(kUpdateWindowTag);
    ui->addChild(window);
    return true;
}

UpdateWindowControllor* UpdateScene::getUpdateWnd()
{
    SCNode* ui = getUINode();
    // dynamic_cast yields null when the tagged child is some other node type.
    return ui ? dynamic_cast<UpdateWindowControllor*>(ui->getChildByTag(kUpdateWindowTag)) : nullptr;
}

}  // namespace VIZeridu
