/*
 * Builds a window node whose init adds a close button from a UI image, and whose every
 * setContentSize repositions that button and the title and, once both files resolve, loads a
 * nine-patch frame sized to the window. draw paints the frame, then the title, while the frame is
 * shown. While visible the window claims every touch; a release inside it runs the touched
 * callbacks, and one outside can remove it. The close button either calls the back callback, when
 * started by a navigation controller, or removes the window, and onExit runs the close callbacks.
 * A bound controller is held until cleanup.
 */
#include "SCWindow.h"

#include <climits>
#include <utility>

#include "CCRefPtr.h"
#include "CCSet.h"
#include "CCTexture2D.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "SCAnimationHelp.h"
#include "SCCloseButton.h"
#include "SCDevice.h"
#include "SCPoint9Atlas.h"
#include "SCTile.h"
#include "SCWidgetImage.h"
#include "SCWindowController.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCWindow, SCNode)

namespace {

const char* const kCloseImage = "kernal/close-selected.png";
const char* const kFrameImage = "kernal/Window.png";
const char* const kFrameRects = "kernal/Window.ini";
const ccColor4B kWhite = {255, 255, 255, 255};

// Takes a subtree detached without its exit notification off the touch dispatcher, whose
// handlers would otherwise hold its touch-enabled widgets for good.
void leaveTouchDispatcher(CCNode* node)
{
    if (CCTouchDelegate* delegate = dynamic_cast<CCTouchDelegate*>(node))
        CCTouchDispatcher::sharedDispatcher()->removeDelegate(delegate);
    // Depth first, so every descendant's delegate is removed, not only the direct child's.
    if (CCArray* children = node->getChildren())
        for (unsigned int i = 0; i < children->count(); ++i)
            leaveTouchDispatcher(static_cast<CCNode*>(children->objectAtIndex(i)));
}

}  // namespace

SCWindow::SCWindow() = default;

SCWindow::~SCWindow()
{
    // Drops the registration made through setTouchEnabled, whatever touch state the window ended
    // in.
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

SCWindow* SCWindow::window()
{
    SCWindow* window = new SCWindow();
    window->autorelease();
    // Autoreleased before init, so a failed init returns null and leaves the window to the
    // autorelease pool.
    return window->init() ? window : nullptr;
}

bool SCWindow::init()
{
    if (!SCNode::init())
        return false;
    // If the close image does not resolve, no window is built at all.
    if (!SCAnimationHelp::getSingleton()->getRealUIResourcePath(kCloseImage, true, false))
        return false;

    closeButton = CCRefPtr<SCCloseButton>::adopt(new SCCloseButton());
    if (!closeButton->init()) {
        closeButton = nullptr;
        return false;
    }
    closeButton->setAnchorPoint(CCPoint(1, 0.5f));
    closeButton->setBackgroundImage(kCloseImage);
    closeButton->setSelectedImage(kCloseImage);
    closeButton->setSelectorOnButtonClicked(this, callfuncN_selector(SCWindow::onCloseButtonClicked));
    closeButton->setTouchRectScale(1.5f, 1.5f);
    // The INT_MAX z-order keeps the close button above every child added later.
    addChild(closeButton, INT_MAX, kCloseButtonTag);

    setTouchEnabled(true);
    // Runs the layout at the starting size so the button, title and frame are placed before any
    // size is set.
    setContentSize(obContentSize);
    return true;
}

void SCWindow::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

// -- layout and looks --

void SCWindow::setContentSize(const CCSize& size)
{
    SCNode::setContentSize(size);
    const CCPoint& s = uiScale();
    // With uiScale (1, 1) and size 300x200, the button's right-middle anchor lands at (298, 184).
    if (closeButton)
        closeButton->setPosition(CCPoint(size.width - 2 * s.x, size.height - 16 * s.y));
    layoutTitle();
    // Loaded once; a missing file or failed load leaves it null, so the next resize tries again.
    if (!frameAtlas) {
        SCAnimationHelp* lookup = SCAnimationHelp::getSingleton();
        SCString* image = lookup->getRealUIResourcePath(kFrameImage, true, false);
        SCString* rects = lookup->getRealUIResourcePath(kFrameRects, true, false);
        if (image && rects) {
            frameAtlas = CCRefPtr<SCPoint9Atlas>::adopt(new SCPoint9Atlas());
            if (!frameAtlas->initWithFile(image->getData(), rects->getData()))
                frameAtlas = nullptr;
        }
    }
    if (frameAtlas)
        frameAtlas->setRect(skinTargetRect(size));
}

void SCWindow::layoutTitle()
{
    if (!titleTile)
        return;
    // Placed by the whole texture's size, also for a title cut from a larger sheet.
    const float c = widgetContentScale();
    const CCPoint& s = uiScale();
    const CCSize whole = titleTile->getTexture()->getContentSizeInPixels();
    titleTile->setCanvasSize(toPixels(obContentSize));
    // At scale 1 and uiScale 1, a 100x20 title goes at (73 - 50, (28 - 20) / 2 + 10) = (23, 14):
    // centred on x = 73, in a 28-high band raised by 10.
    titleTile->setDrawAt(
        CCPoint(73 * s.x * c - whole.width / 2, (28 * s.x * c - whole.height) / 2 + 10 * s.y * c));
}

void SCWindow::setTitleTile(CCRefPtr<SCTile> tile)
{
    titleTile = std::move(tile);
    layoutTitle();
}

void SCWindow::setTitle(const char* text)
{
    // The size is in pixels: 18 at uiScale 1 and content scale 2 gives 36.
    setTitle(text, "MarkerFelt-Wide", 18 * uiScale().x * widgetContentScale(), kWhite);
}

void SCWindow::setTitle(const char* text, const char* fontName, float fontSize, const ccColor4B& colour)
{
    setTitleTile(newTextTile(text, fontName, fontSize, colour));
}

void SCWindow::setTitleWithImage(const char* file)
{
    CCTexture2D* texture = loadWidgetTexture(file);
    // A missing image passes CCRectZero, and the second overload then leaves no title.
    setTitleWithImage(file, texture ? wholeTextureRect(texture) : CCRectZero);
}

void SCWindow::setTitleWithImage(const char* file, const CCRect& rect)
{
    // Cleared first so a file that does not load leaves no title rather than the old one.
    setTitleTile(nullptr);
    if (CCTexture2D* texture = loadWidgetTexture(file))
        setTitleTile(newWidgetTile(texture, rect));
}

void SCWindow::draw()
{
    // Hides only what the window paints itself, the frame and the title.
    if (!frameVisibled)
        return;
    if (frameAtlas)
        frameAtlas->draw();
    if (titleTile)
        titleTile->draw();
}

// -- the close button --

void SCWindow::setCloseButtonVisibled(bool visible)
{
    if (closeButton)
        closeButton->setIsVisible(visible);
}

void SCWindow::setCloseButtonSelector(CCObject* target, SEL_CallFuncN selector)
{
    if (closeButton)
        closeButton->setSelectorOnButtonClicked(target, selector);
}

void SCWindow::setBackButtonSelector(CCObject* target, SEL_CallFuncN selector)
{
    backTarget = target;
    backSelector = selector;
}

void SCWindow::onCloseButtonClicked(CCNode*)
{
    // The button plays its sound after this call, from "common/Audio/".
    closeButton->setMusicPath("closeWindow.mp3");
    // Under a navigation controller the window never removes itself here; without a back callback
    // the click does nothing more.
    if (startedByNavigationController) {
        if (backTarget && backSelector)
            (backTarget->*backSelector)(this);
        return;
    }
    removeFromParentAndCleanup(true);
}

// -- callbacks and the controller kept alive while closing --

void SCWindow::setSelectorOnClose(CCObject* target, SEL_CallFuncN selector)
{
    closeTarget = target;
    closeSelector = selector;
}

void SCWindow::setSelectorOnTouched(CCObject* target, SEL_CallFuncN selector)
{
    touchedTarget = target;
    touchedSelector = selector;
}

void SCWindow::startByNavigationController(bool)
{
    startedByNavigationController = true;
}

void SCWindow::setBindWndCtrl(SCWindowController* controller)
{
    // A null controller leaves the current binding in place.
    if (controller)
        boundController = controller;
}

void SCWindow::releaseBindWndCtrl()
{
    boundController = nullptr;
}

void SCWindow::cleanup()
{
    SCNode::cleanup();
    // Released after the base cleanup, so the controller outlives the window's own teardown.
    releaseBindWndCtrl();
}

void SCWindow::onExit()
{
    // Runs on every exit from the stage, not only after the close button.
    if (closeTarget && closeSelector)
        (closeTarget->*closeSelector)(this);
    runScriptHandler(luaCloseHandler);
    SCNode::onExit();
}

void SCWindow::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren)
        return;
    // The index advances only past the close button, which always stays; each removal shifts the
    // next child into slot i.
    for (unsigned int i = 0; i < m_pChildren->count();) {
        CCNode* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
        if (child == closeButton) {
            ++i;
            continue;
        }
        if (cleanup)
            child->cleanup();
        // No onExit reaches the removed children, so their touch registrations are dropped here by
        // walking the subtree.
        leaveTouchDispatcher(child);
        child->setParent(nullptr);
        m_pChildren->removeObjectAtIndex(i);
    }
}

// -- touches --

void SCWindow::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    // Claimed wherever the touch lands, inside the window or not.
    if (getIsVisible())
        claimTouches(touches);
}

void SCWindow::ccTouchesMoved(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void SCWindow::ccTouchesCancelled(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void SCWindow::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    CCTouch* touch = firstTouch(touches);
    // Only the release checks isTouchEnabled; began, moved and cancelled claim touches regardless.
    if (!isTouchEnabled() || !getIsVisible() || !touch)
        return;
    // The callbacks may take the window off the stage.
    const CCRefPtr<SCWindow> keepAlive(this);
    const CCPoint p = convertTouchToNodeSpace(touch);
    // All four edges count as inside: (300, 200) on a 300x200 window is inside.
    const bool inside = p.x >= 0 && p.x <= obContentSize.width && p.y >= 0 && p.y <= obContentSize.height;
    // The callbacks run only while the window has a parent.
    if (inside && m_pParent) {
        if (touchedTarget && touchedSelector)
            (touchedTarget->*touchedSelector)(this);
        runScriptHandler(luaTouchedHandler);
    }
    claimTouches(touches);
    // Checked after the callbacks; touch is switched off before removal.
    if (!inside && autoCloseOnTouchSpace && m_pParent) {
        setTouchEnabled(false);
        removeFromParentAndCleanup(true);
    }
}

}  // namespace VIZeridu
