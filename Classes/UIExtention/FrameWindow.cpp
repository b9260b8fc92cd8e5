/*
 * Shows a centred modal frame with a close button in its top-right corner, built only when both
 * button images resolve to paths. setContentSize keeps that button in the corner and the window
 * centred. While the window is visible it claims every touch that begins, moves, is cancelled or
 * ends. A touch ending inside runs the touched handler, and one ending outside removes the window
 * once. onExit runs the return handler on every exit, whether by the close button, by an outside
 * touch or by other code.
 */
#include "FrameWindow.h"

#include "CCDirector.h"
#include "CCRefPtr.h"
#include "CCTouch.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "SCButton.h"
#include "SCDevice.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCString;

namespace {

const char* const kCloseImage = "img/Btn2110.png";
const char* const kClosePressedImage = "img/Btn2111.png";

void centreOnScreen(CCNode* node)
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(win.width / 2, win.height / 2));
}

}  // namespace

FrameWindow* FrameWindow::frameWnd()
{
    auto* window = new FrameWindow();
    window->autorelease();
    return window->init() ? window : nullptr;
}

bool FrameWindow::init()
{
    if (!SCDragNode::init())
        return false;
    setFrameType(FrameTip);
    setFrameVisibled(true);
    setTouchEnabled(true);
    outSpaceClickClose = true;

    const SCString normal = resPath(nullptr, kCloseImage);
    const SCString pressed = resPath(nullptr, kClosePressedImage);
    // When either path is empty, no close button is made. closeButton stays null, and
    // setContentSize and setCloseBtnVisible then skip it.
    if (!normal.isEmpty() && !pressed.isEmpty()) {
        if (SCButton* button = SCButton::button(0)) {
            button->setSelectedImage(pressed.getData());
            button->setBackgroundImage(normal.getData());
            // With a top-right anchor, setContentSize only has to place the button's corner.
            button->setAnchorPoint(CCPoint(1, 1));
            button->setSelectorOnButtonClicked(this, callfuncN_selector(FrameWindow::onClickClose));
            addChild(button);
            closeButton = button;
        }
    }
    setNodeContentSize(this, CCSize(130, 140));
    centreOnScreen(this);
    return true;
}

void FrameWindow::setContentSize(const CCSize& size)
{
    SCDragNode::setContentSize(size);
    if (closeButton) {
        const CCPoint s = uiScale();
        // For example, with a scale of 2 and a window 260 x 280 points, the corner goes to (252,
        // 272).
        closeButton->setPosition(CCPoint(size.width - 4 * s.x, size.height - 4 * s.y));
    }
    centreOnScreen(this);
}

void FrameWindow::setCloseBtnVisible(bool visible)
{
    if (closeButton)
        closeButton->setIsVisible(visible);
}

void FrameWindow::onClickClose(CCNode*)
{
    // An outside touch turns touches off before it removes the window, so this button can't remove
    // it a second time.
    if (isTouchEnabled() && getParent())
        removeFromParentAndCleanup(true);
}

void FrameWindow::onExit()
{
    runScriptHandler(returnHandler);
    SCDragNode::onExit();
}

void FrameWindow::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void FrameWindow::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void FrameWindow::ccTouchesMoved(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void FrameWindow::ccTouchesCancelled(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void FrameWindow::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    CCTouch* touch = firstTouch(touches);
    if (!isTouchEnabled() || !getIsVisible() || !touch)
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    const CCSize size = getContentSize();
    // The check is made in the window's own space, with the edges counted as inside.
    const bool inside = p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height;
    // The handler may take the window away.
    const CCRefPtr<FrameWindow> keepAlive(this);
    if (inside)
        runScriptHandler(touchedHandler);
    claimTouches(touches);
    // The flag and touches are switched off before removal, so a later end event finds touches
    // disabled and returns early. keepAlive holds the window until this method returns.
    if (!inside && outSpaceClickClose && getParent()) {
        outSpaceClickClose = false;
        setTouchEnabled(false);
        removeFromParentAndCleanup(true);
    }
}
