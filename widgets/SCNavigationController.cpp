/*
 * Keeps a stack of window controllers in windowControllers and puts each controller's window on
 * the scene's UI node. Pushed windows slide in and pop-ups grow from a small scale; pops and
 * removals play the reverse animation, after which removeFromParentAction detaches the window and
 * tells the new top with onBackToSelf. A leaving controller is marked as being removed, loses its
 * navigation controller and leaves the array at once, while its window stays bound to it until the
 * animation ends. Controller callbacks and script events can change the stack mid-call, so steps
 * hold CCRefPtr references and recheck onStage after each callback. dropAll tears everything down
 * without animation and also runs from the destructor.
 */
#include "SCNavigationController.h"

#include <algorithm>
#include <vector>

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CCPointExtension.h"
#include "SCBaseScene.h"
#include "SCPath.h"
#include "SCWindow.h"
#include "SCWindowController.h"
#include "SimpleAudioEngine.h"

using namespace core2d;

namespace VIZeridu {

// This static flag is shared by every navigation controller and gates the open sound.
bool SCNavigationController::m_bMusciEnable = true;

namespace {

constexpr float kAnimation = 0.2f;  // seconds of every slide, growth and shrink
constexpr float kPopUpScale = 0.1f;
const char* const kOpenSound = "common/Audio/openWindow.mp3";

// Where a pushed window starts, from its place in the centre. A pop moves the other way.
CCPoint pushOffset(NavigateStyle style)
{
    // The offsets are computed from the window size. On a 960 by 640 window, RightToLeft starts
    // the window at (1440, 320). A style without a name returns zero and does not slide.
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    switch (style) {
    case NavigateStyleRightToLeft:
        return CCPoint(win.width, 0);
    case NavigateStyleLeftToRight:
        return CCPoint(-win.width, 0);
    case NavigateStyleBottomToTop:
        return CCPoint(0, -win.height);
    case NavigateStyleTopToBottom:
        return CCPoint(0, win.height);
    }
    return CCPointZero;
}

bool onStage(SCWindow* window)
{
    // A window counts as on stage when it has any parent, not only this UI node.
    return window && window->getParent();
}

}  // namespace

SCNavigationController::SCNavigationController() : windowControllers(CCRefPtr<CCArray>::adopt(new CCArray())) {}

SCNavigationController::~SCNavigationController()
{
    // Destruction removes every window immediately, with no animations.
    dropAll();
}

// -- the stack --

SCWindowController* SCNavigationController::rootWindowController()
{
    return windowControllers->count() ? static_cast<SCWindowController*>(windowControllers->objectAtIndex(0))
                                      : nullptr;
}

SCWindowController* SCNavigationController::topWindowController()
{
    return static_cast<SCWindowController*>(windowControllers->lastObject());
}

void SCNavigationController::show(SCWindowController* controller)
{
    // A controller shown again after an earlier removal is no longer being removed.
    controller->setRemoveIng(false);
    controller->setNavigationController(this);
    SCWindow* window = controller->getWindow();
    scene->getUINode()->addChild(window, window->getZOrder(), window->getTag());
    // The array's reference keeps the controller alive while it is on the stack.
    windowControllers->addObject(controller);
}

bool SCNavigationController::setRootWindowController(SCWindowController* controller)
{
    // A window shown elsewhere cannot be put on the UI node as well.
    if (!scene || windowControllers->count() || !controller || !controller->getWindow() ||
        onStage(controller->getWindow()))
        return false;
    show(controller);
    return true;
}

SCWindowController* SCNavigationController::getWindowControllerByTag(int tag)
{
    for (unsigned int i = 0; i < windowControllers->count();) {
        SCWindowController* controller = static_cast<SCWindowController*>(windowControllers->objectAtIndex(i));
        if (controller->getTag() != tag) {
            ++i;
            continue;
        }
        // The first match whose window is on stage is returned. Matches whose windows are off
        // stage are evicted along the way.
        if (onStage(controller->getWindow()))
            return controller;
        // The removal takes it out, so the one that followed it moves to i; one already
        // being removed stays where it is and is passed over.
        CCRefPtr<SCWindowController> kept(controller);
        removeWindowController(controller);
        if (i < windowControllers->count() && windowControllers->objectAtIndex(i) == controller)
            ++i;
    }
    return nullptr;
}

// -- push and pop --

void SCNavigationController::pushWindowController(SCWindowController* controller, NavigateStyle style)
{
    // A duplicate tag blocks the push only when that window is on stage, because off-stage holders
    // were just evicted by the lookup.
    if (!scene || !controller || getWindowControllerByTag(controller->getTag()))
        return;
    SCWindow* window = controller->getWindow();
    if (!window || onStage(window))
        return;
    window->setCloseButtonVisibled(true);
    window->setBackButtonVisibled(false);
    window->startByNavigationController(true);
    // The back button is wired to pop the stack.
    window->setBackButtonSelector(this, callfuncN_selector(SCNavigationController::onBackButtonClicked));
    window->setAutoCloseOnTouchSpace(false);
    show(controller);

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre(win.width / 2, win.height / 2);
    window->setAnchorPoint(CCPoint(0.5f, 0.5f));
    window->setPosition(ccpAdd(centre, pushOffset(style)));
    // After the 0.2-second slide to the centre, pushEnded runs.
    window->runAction(CCSequence::actions(CCMoveTo::actionWithDuration(kAnimation, centre),
                                          CCCallFunc::actionWithTarget(this, callfunc_selector(SCNavigationController::pushEnded)),
                                          nullptr));
}

void SCNavigationController::pushEnded()
{
    // This acts on the current top, which is not the window that slid in if another was pushed
    // during the slide.
    SCWindowController* top = topWindowController();
    if (!top)
        return;
    CCRefPtr<SCWindowController> kept(top);
    top->onPushEnded();
    // The sound plays after onPushEnded and before the script event.
    playOpenSound();
    top->sendEvent(LuaControllerEventPushEnded);
}

void SCNavigationController::playOpenSound()
{
    if (!m_bMusciEnable)
        return;
    // The path is resolved once and cached. A failed lookup leaves it empty, so the next call
    // tries again.
    if (openSoundPath.empty())
        if (SCString* path = SCPath::getSingleton()->getResourceFile(nullptr, kOpenSound))
            openSoundPath = path->getData();
    if (!openSoundPath.empty())
        SoundKit::SimpleAudioEngine::sharedEngine()->playEffect(openSoundPath.c_str(), false);
}

void SCNavigationController::onBackButtonClicked(CCNode*)
{
    // The back button always pops with LeftToRight.
    popWindowController(NavigateStyleLeftToRight);
}

void SCNavigationController::popWindowController(NavigateStyle style)
{
    // From the top down, past the controllers already on their way out: a handler that pops
    // again from the pop's own event pops the next one, not the same one for ever.
    for (unsigned int i = windowControllers->count(); i > 0; i = std::min(i - 1, windowControllers->count())) {
        SCWindowController* top = static_cast<SCWindowController*>(windowControllers->objectAtIndex(i - 1));
        if (top->getRemoveIng())
            continue;
        CCRefPtr<SCWindowController> keptTop(top);
        // The controller is detached and marked as being removed before its callbacks run, so a
        // pop or removal made from inside them skips it.
        top->setNavigationController(nullptr);
        SCWindow* window = top->getWindow();
        if (onStage(window)) {
            CCRefPtr<SCWindow> keptWindow(window);
            top->setRemoveIng(true);
            top->onPopBegan();
            top->sendEvent(LuaControllerEventPopBegan);
            // A handler that took the window away leaves nothing to slide.
            if (onStage(window)) {
                const CCPoint from = window->getPosition();
                // The window slides out by the reverse offset and is snapped back to its start, so
                // it is in place if shown again; then it is detached.
                window->runAction(CCSequence::actions(
                    CCMoveTo::actionWithDuration(kAnimation, ccpSub(from, pushOffset(style))),
                    CCMoveTo::actionWithDuration(0, from),
                    CCCallFuncN::actionWithTarget(this, callfuncN_selector(SCNavigationController::removeFromParentAction)),
                    nullptr));
                top->cleanup();
                // Binding the window to the controller keeps the controller alive until
                // removeFromParentAction releases it.
                window->setBindWndCtrl(top);
            } else {
                top->cleanup();
            }
            // Only one on-stage controller is popped per call; the array drops it at once.
            windowControllers->removeObject(top);
            return;
        }
        // A top whose window is off stage is dropped without animation, and the loop moves on to
        // the next one down.
        top->cleanup();
        windowControllers->removeObject(top);
    }
}

void SCNavigationController::removeFromParentAction(CCNode* node)
{
    // The window's close handlers run from here and may change the stack or drop the scene.
    CCRefPtr<SCNavigationController> keptSelf(this);
    SCWindow* window = dynamic_cast<SCWindow*>(node);
    // A window that was already taken off during the animation is not detached again, but the new
    // top is still told.
    if (onStage(window)) {
        CCRefPtr<SCWindow> keptWindow(window);
        window->releaseBindWndCtrl();
        window->removeFromParentAndCleanup(true);
    }
    if (SCWindowController* top = topWindowController()) {
        CCRefPtr<SCWindowController> keptTop(top);
        top->onBackToSelf();
        top->sendEvent(LuaControllerEventBackToSelf);
    }
}

// -- pop-ups --

void SCNavigationController::addWindowController(SCWindowController* controller)
{
    // Unlike a push, a pop-up is not checked for a duplicate tag.
    if (!scene || !controller || !controller->getWindow() || onStage(controller->getWindow()))
        return;
    addAsPopUp(controller);
}

void SCNavigationController::addAsPopUp(SCWindowController* controller)
{
    SCWindow* window = controller->getWindow();
    window->setBackButtonVisibled(false);
    window->setCloseButtonVisibled(true);
    window->setCloseButtonSelector(this, callfuncN_selector(SCNavigationController::onCloseButtonClicked));
    window->setAutoCloseOnTouchSpace(false);
    show(controller);
    // The window starts at scale 0.1 and grows to full size in 0.2 seconds, then addEnded runs; no
    // sound plays.
    window->setScale(kPopUpScale);
    window->runAction(CCSequence::actions(CCScaleTo::actionWithDuration(kAnimation, 1.0f),
                                          CCCallFunc::actionWithTarget(this, callfunc_selector(SCNavigationController::addEnded)),
                                          nullptr));
}

void SCNavigationController::addEnded()
{
    SCWindowController* top = topWindowController();
    if (!top)
        return;
    CCRefPtr<SCWindowController> kept(top);
    top->onAddEnded();
    top->sendEvent(LuaControllerEventAddEnded);
}

void SCNavigationController::onCloseButtonClicked(CCNode*)
{
    // This removes whatever is on top when the button is clicked.
    removeWindowController(topWindowController());
}

void SCNavigationController::removeWindowController(SCWindowController* controller)
{
    // A controller already being removed is ignored, which makes repeated removals do nothing.
    if (!windowControllers->count() || !controller || controller->getRemoveIng())
        return;
    CCRefPtr<SCWindowController> keptController(controller);
    controller->setNavigationController(nullptr);
    if (SCWindow* window = controller->getWindow()) {
        CCRefPtr<SCWindow> keptWindow(window);
        controller->setRemoveIng(true);
        controller->onRemovBegan();
        controller->sendEvent(LuaControllerEventRemoveBegan);
        // Whether the window is on stage is checked again, because the removal callbacks may have
        // detached it.
        if (onStage(window)) {
            // The window shrinks to 0.1, snaps back to full scale, and is then detached.
            window->runAction(CCSequence::actions(
                CCScaleTo::actionWithDuration(kAnimation, kPopUpScale), CCScaleTo::actionWithDuration(0, 1.0f),
                CCCallFuncN::actionWithTarget(this, callfuncN_selector(SCNavigationController::removeFromParentAction)),
                nullptr));
            controller->cleanup();
            window->setBindWndCtrl(controller);
        } else {
            // Off stage the shrink would never run, and window and controller would keep each
            // other alive: both go now.
            controller->cleanup();
        }
    } else {
        controller->cleanup();
    }
    // The controller leaves the array on every path.
    windowControllers->removeObject(controller);
}

void SCNavigationController::removeTopWindowController()
{
    SCWindowController* top = topWindowController();
    if (top && !top->getRemoveIng())
        removeWindowController(top);
}

void SCNavigationController::removeWindowControllerByTag(int tag)
{
    // The lookup may first evict off-stage controllers with this tag, and it returns only an
    // on-stage one.
    if (SCWindowController* controller = getWindowControllerByTag(tag))
        removeWindowController(controller);
}

void SCNavigationController::bringWindowControllerToTop(SCWindowController* controller)
{
    if (!controller || windowControllers->count() < 2 || controller == topWindowController() ||
        !windowControllers->containsObject(controller))
        return;
    CCRefPtr<SCWindowController> kept(controller);
    SCWindow* window = controller->getWindow();
    // The window is detached without animation and, if it is still free, shown again as a pop-up
    // on top, even if it was pushed.
    if (onStage(window))
        window->removeFromParentAndCleanup(true);
    windowControllers->removeObject(controller);
    // The window's close handlers ran in between and may have shown it elsewhere.
    if (scene && window && !onStage(window)) {
        addAsPopUp(controller);
    } else {
        controller->setNavigationController(nullptr);
        controller->cleanup();
    }
}

void SCNavigationController::removeAllWindowControllers(bool animated)
{
    if (!animated) {
        dropAll();
        return;
    }
    // Each removal takes the top out of the array, so the loop works down the stack.
    while (SCWindowController* top = topWindowController()) {
        if (!top->getRemoveIng()) {
            removeWindowController(top);
            continue;
        }
        // Marked as being removed by someone else: the removal would do nothing, and the
        // loop would never end.
        top->setNavigationController(nullptr);
        windowControllers->removeObject(top);
    }
}

void SCNavigationController::dropAll()
{
    // This snapshot excludes controllers marked as being removed, which stay in the array
    // untouched. Its references keep each controller alive through callbacks that may change the
    // array.
    std::vector<CCRefPtr<SCWindowController>> dropped;
    for (unsigned int i = 0; i < windowControllers->count(); ++i) {
        SCWindowController* controller = static_cast<SCWindowController*>(windowControllers->objectAtIndex(i));
        if (!controller->getRemoveIng())
            dropped.emplace_back(controller);
    }
    for (SCWindowController* controller : dropped) {
        controller->setNavigationController(nullptr);
        SCWindow* window = controller->getWindow();
        if (onStage(window))
            window->removeFromParentAndCleanup(true);
        controller->cleanup();
    }
    // Controllers leave the array only after every window is gone, and the snapshot's reference is
    // released last.
    for (CCRefPtr<SCWindowController>& controller : dropped) {
        windowControllers->removeObject(controller);
        controller.reset();
    }
}

}  // namespace VIZeridu
