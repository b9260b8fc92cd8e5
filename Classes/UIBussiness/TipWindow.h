// The game's tip window in its line-tip face: a strip across the whole screen announcing a
// short message. Two bars fly in from the top and bottom edges and open around an icon, the
// text appears with a sound, and the strip closes by itself after 6 s or waits for its YES/NO
// buttons or a touch outside it. A scene's UI node holds at most one tip, under TIP_WINDOW_TAG.
#pragma once

#include "CCObject.h"
#include "SCDragNode.h"
#include "ccTypes.h"

// A drag node, so that it can show the game's window frame; the strip's touch handling is its
// own and replaces the drag node's.
class TipWindow : public VIZeridu::SCDragNode {
public:
    static constexpr int TIP_WINDOW_TAG = 888888;
    // A second strip that scripts show beside the first.
    static constexpr int MASS_TIP_WINDOW_TAG = 888889;
    // Children of a line tip.
    static constexpr int kYesTag = 317;
    static constexpr int kNoTag = 318;
    static constexpr int kLowerBarTag = 319;
    static constexpr int kUpperBarTag = 320;
    static constexpr int kIconTag = 321;
    static constexpr int kTextTag = 323;
    // Children of a boxed tip: its markup content, its title and its buttons (the first
    // button's tag, then one more for each).
    static constexpr int kContentTag = 324;
    static constexpr int kTitleTag = 325;
    static constexpr int kFirstButtonTag = 330;
    static constexpr int kMaxButtons = 100;
    // The answer in the window's tag when it leaves the stage without a button press.
    static constexpr int kLeftStageAnswer = 1024;
    // Seconds a line tip without buttons stays up.
    static constexpr float kLineTipSeconds = 6.0f;

    TipWindow() = default;
    // Drops the script return handler.
    ~TipWindow() override;

    // A boxed tip in the middle of the screen: made, autoreleased and initialised; null on
    // failure.
    static TipWindow* newWindow();
    // The box's size and frame.
    bool init() override;
    // The markup text in the box (what was there before goes).
    void setContent(const char* text);
    // One button per label, left to right along the bottom (at most kMaxButtons; null labels
    // make no button). A press puts the button's index in the window's tag, calls the return
    // handler with the window and closes it.
    void setBtnList(const char** labels, int count);
    // The markup title above the content; centred when asked.
    void setTitle(const char* text, bool centred);

    // A line tip across the screen at its middle (made without init, autoreleased): 0 buttons
    // closes by itself, 1 shows YES, 2 YES and NO.
    static TipWindow* newLineTipWindow(const char* text, int buttons);
    // The same in the colour given, yes and no asking for those buttons.
    static TipWindow* lineTipWindow(const char* text, const core2d::ccColor4B& colour, int yes, int no);

    // Builds the strip on the window's current size: bars, icon and buttons (only when both bar
    // images exist), the text in the colour given (hidden until the bars have opened), and the
    // 6 s close when yes and no are both 0.
    void setlineNodeAction(const char* text, const core2d::ccColor4B& colour, int yes, int no);

    void setOutSpaceClose(bool close) { outSpaceClose = close; }
    void luaSetReturnSelector(int handler) { luaReturnHandler = handler; }
    // Called with the window's tag when a touch outside closes it.
    void luaSetOnCloseTipWin(int handler) { luaCloseHandler = handler; }
    // Either handler at 1 or more keeps the strip open on a touch outside. With a YES handler
    // the text moves up above the buttons.
    void luaSetLineBtnYES_NO(int yes, int no);
    // Called once with the window, whose tag then holds the answer.
    void setReturnSelector(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    void setSetLineBtnYESSelector(core2d::CCObject* target, core2d::SEL_CallFuncN selector);

    // 0 tip window, 1 line tip.
    int getKind() const { return kind; }

    void onExit() override;
    void registerWithTouchDispatcher() override;
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;

private:
    void setlineBtn(int yes, int no);
    void setlineContent(const char* text, const core2d::ccColor4B& colour);
    // The reveal once the bars are open: icon, text and buttons of the strip under the tag on
    // the running scene's UI node, with a sound.
    void showlineText();
    void showlineMassText();
    // Hides the content and flies the bars out; without bars the strip goes at once.
    void lineTypeAction();
    // Takes the tip off the game scene's UI node.
    void closelineTipWindow();
    void onClickedlineBtn(core2d::CCNode* button);
    void onClickedBoxBtn(core2d::CCNode* button);

    static void revealLineTip(int tag);
    // Removes the strip's children and the strip itself, when it is on stage.
    static void removeLineTip(core2d::CCNode* tip);
    void callScript(int handler, int value);

    int kind = 0;
    bool outSpaceClose = true;
    core2d::CCObject* returnTarget = nullptr;  // not retained
    core2d::SEL_CallFuncN returnSelector = nullptr;
    core2d::CCObject* yesTarget = nullptr;     // not retained
    core2d::SEL_CallFuncN yesSelector = nullptr;
    int luaReturnHandler = 0;
    int luaCloseHandler = 0;
    int luaYesHandler = 0;
    int luaNoHandler = 0;
};
