// The game's plain modal window: a skinned frame with a close button in its top-right corner,
// centred on the screen, that swallows every touch while it is visible and closes when the
// player touches outside it. Scripts add their own widgets to it and hear, through two
// handlers, when it is touched and when it has left the stage.
#pragma once

#include "SCDragNode.h"

namespace VIZeridu {
class SCButton;
}

class FrameWindow : public VIZeridu::SCDragNode {
public:
    FrameWindow() = default;
    ~FrameWindow() override = default;

    // Made, autoreleased and initialised; null on failure.
    static FrameWindow* frameWnd();
    // Tip frame, touches, the close button (when its images exist), 130 x 140 design units,
    // centred.
    bool init() override;

    // Points. The close button keeps its top-right corner 4 design units in from the window's,
    // and the window stays centred on the screen.
    void setContentSize(const core2d::CCSize& size) override;
    // Nothing without a close button.
    void setCloseBtnVisible(bool visible);
    // Whether a touch ending outside closes the window (default on).
    void setOutSpaceClickClose(bool close) { outSpaceClickClose = close; }
    // Called with the window's tag once it has left the stage, however it went.
    void luaSetReturnSelector(int handler) { returnHandler = handler; }
    // Called with the window's tag when a touch ends inside it.
    void luaSetSelectorOnTouched(int handler) { touchedHandler = handler; }

    // The close button's target: removes the window while it takes touches and has a parent.
    virtual void onClickClose(core2d::CCNode* sender);

    VIZeridu::SCButton* getCloseButton() const { return closeButton; }

    void onExit() override;
    void registerWithTouchDispatcher() override;
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;

private:
    VIZeridu::SCButton* closeButton = nullptr;  // child
    bool outSpaceClickClose = true;
    int returnHandler = 0;
    int touchedHandler = 0;
};
