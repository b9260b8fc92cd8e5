// The toolkit's framed window: a nine-patch frame from the `kernal` skin, an optional title
// (text or image), a close button in the top-right corner, callbacks for touches ending inside
// it and for its leaving the stage, and a close when a touch ends outside it. While visible it
// is modal: it takes every touch that reaches it, so nothing drawn below it gets any.
//
// Shown three ways: as a plain child (its close button and outside touches remove it), pushed
// on a navigation controller (its close button pops it) or added there as a pop-up (its close
// button removes the top controller); the navigation controller sets it up for the last two.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCCloseButton;
class SCPoint9Atlas;
class SCTile;
class SCWindowController;

class SCWindow : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCWindow)

public:
    // The tag of every window's close button.
    static constexpr int kCloseButtonTag = 5918742;

    SCWindow();
    ~SCWindow() override;

    // A window of size (0, 0); null when the close button's image "kernal/close-selected.png"
    // is missing.
    static SCWindow* window();
    bool init() override;

    // Lays the close button, the title and the frame over the new size. Without the skin
    // files "kernal/Window.png" and "kernal/Window.ini" the window has no frame.
    void setContentSize(const core2d::CCSize& size) override;
    // The frame, then the title, while the frame is visible; no background colour.
    void draw() override;
    // Runs the close callback and the close handler, then leaves the stage.
    void onExit() override;
    // Detaches every child but the close button without sending it the exit notification.
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    // "MarkerFelt-Wide" at 18 x s.x x c pixels in opaque white.
    void setTitle(const char* text);
    // Null text, or text that does not render, leaves the window without a title.
    void setTitle(const char* text, const char* fontName, float fontSize, const core2d::ccColor4B& colour);
    // The whole image, or a rectangle (points) of it; placed as if the whole image were shown.
    void setTitleWithImage(const char* file);
    void setTitleWithImage(const char* file, const core2d::CCRect& rect);

    void setCloseButtonVisibled(bool visible);
    // Replaces the window's own handling of its close button.
    void setCloseButtonSelector(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    // Windows have no back button; kept for the scripts that call it.
    void setBackButtonVisibled(bool) {}
    // What the close button calls for a window started by a navigation controller.
    void setBackButtonSelector(core2d::CCObject* target, core2d::SEL_CallFuncN selector);

    void setAutoCloseOnTouchSpace(bool close) { autoCloseOnTouchSpace = close; }
    void setFrameVisibled(bool visible) { frameVisibled = visible; }

    // Native callbacks (targets not retained) and script handlers, called with the window.
    void setSelectorOnClose(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    void setSelectorOnTouched(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    void luaSetSelectorOnClose(int handler) { luaCloseHandler = handler; }
    void luaSetSelectorOnTouched(int handler) { luaTouchedHandler = handler; }

    // Marks the window as pushed; the argument is not read.
    void startByNavigationController(bool);
    // Keeps a controller alive while the window closes (the navigation controller's business):
    // the new one is retained, an earlier one released; null does nothing.
    void setBindWndCtrl(SCWindowController* controller);
    void releaseBindWndCtrl();
    // Stops the window's actions and selectors. A closing animation stopped this way never
    // reaches its end, so the window lets go of the controller it keeps alive for it.
    void cleanup() override;

    SCCloseButton* getCloseButton() const { return closeButton; }

    // The close button's own click: the click sound becomes "closeWindow.mp3"; a pushed window
    // calls its back target, any other removes itself.
    void onCloseButtonClicked(core2d::CCNode* sender);

private:
    void layoutTitle();
    void setTitleTile(core2d::CCRefPtr<SCTile> tile);

    bool autoCloseOnTouchSpace = true;
    bool frameVisibled = true;
    core2d::CCObject* closeTarget = nullptr;    // not retained
    core2d::CCObject* touchedTarget = nullptr;  // not retained
    core2d::CCObject* backTarget = nullptr;     // not retained
    core2d::SEL_CallFuncN closeSelector = nullptr;
    core2d::SEL_CallFuncN touchedSelector = nullptr;
    core2d::SEL_CallFuncN backSelector = nullptr;
    int luaCloseHandler = 0;
    int luaTouchedHandler = 0;
    core2d::CCRefPtr<SCCloseButton> closeButton;  // besides being a child
    core2d::CCRefPtr<SCTile> titleTile;
    core2d::CCRefPtr<SCPoint9Atlas> frameAtlas;
    bool startedByNavigationController = false;
    core2d::CCRefPtr<SCWindowController> boundController;
};

}  // namespace VIZeridu
