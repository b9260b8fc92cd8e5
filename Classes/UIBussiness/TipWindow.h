// The game's tip window, in two faces.
// - The boxed tip: a small framed box in the middle of the screen with a markup text, an
//   optional title and a list of buttons; a press (or a touch outside it) closes it and the
//   answer lands in the window's tag: the pressed button's index, or 1024 when it left the
//   stage without a press.
// - The line tip: a strip across the whole screen. Two bars fly in from the top and bottom
//   edges and open around an icon, the text appears with a sound, and the strip closes by itself
//   after 6 s or waits for its YES/NO buttons or a touch outside it.
// A scene's UI node holds at most one tip, under TIP_WINDOW_TAG.
#pragma once

#include <vector>

#include "CCObject.h"
#include "SCDragNode.h"
#include "SCString.h"
#include "ccTypes.h"

namespace VIZeridu {
class SCTextBox;
}

// A drag node, so that it can show the game's window frame; its touch handling is its own and
// replaces the drag node's.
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
    // The answer in the window's tag when it leaves the stage without a button press.
    static constexpr int kLeftStageAnswer = 1024;
    // Seconds a line tip without buttons stays up.
    static constexpr float kLineTipSeconds = 6.0f;
    // Scripts ask for as many buttons as they like: a list stops here.
    static constexpr int kMaxListButtons = 100;

    TipWindow() = default;
    // Drops the script return handler.
    ~TipWindow() override;

    // -- the boxed tip --

    // Made, autoreleased and initialised; null on failure.
    static TipWindow* newWindow();
    // The tip frame, touches, 130 design units wide and as high as its text (none yet), centred
    // on the screen.
    bool init() override;
    // The markup text: "_" separates lines, and pieces that show nothing ("", " ", "*", "*9")
    // are dropped. The box is sized by an estimate of the lines (at most 220 points), framed by
    // its own nine-patch, and the window grows around it, 10 design units wider per call.
    // Null does nothing.
    void setContent(const char* text);
    // A markup title above the text; the window grows by its height. centred places it 1 design
    // unit left of the centre line instead of 20. Null does nothing.
    void setTitle(const char* title, bool centred);
    // One label gives one centred button; more give the two-column grid below. Each button's
    // tag is its index; a null label array or label counts as empty.
    void setBtnList(const char** labels, int count);
    // The grid: two buttons per row, index 0 at the top left, the last row 5 design units above
    // the window's bottom. At most kMaxListButtons; missing labels are empty.
    void setBtnList(const std::vector<VIZeridu::SCString>& labels, int count);
    // The scripts' form: the first count pieces of the text cut at "_" go to the grid (fewer
    // when the text has fewer).
    void setBtnList(const char* labels, int count);

    // -- the line tip --

    // A strip across the middle of the screen (made without init, autoreleased): 0 buttons
    // closes by itself, 1 shows YES, 2 YES and NO.
    static TipWindow* newLineTipWindow(const char* text, int buttons);
    // The same in the colour given, yes and no asking for those buttons.
    static TipWindow* lineTipWindow(const char* text, const core2d::ccColor4B& colour, int yes, int no);
    // Builds the strip on the window's current size: bars, icon and buttons (only when both bar
    // images exist), the text in the colour given (hidden until the bars have opened), and the
    // 6 s close when yes and no are both 0. A strip whose script YES handler is already set
    // reveals the strip under MASS_TIP_WINDOW_TAG when its bars open.
    void setlineNodeAction(const char* text, const core2d::ccColor4B& colour, int yes, int no);

    // -- answers --

    // A touch outside closes the window (default on).
    void setOutSpaceClose(bool close) { outSpaceClose = close; }
    // Called with the pressed button's index.
    void luaSetReturnSelector(int handler) { luaReturnHandler = handler; }
    // Called with the window's tag when a touch outside closes it.
    void luaSetOnCloseTipWin(int handler) { luaCloseHandler = handler; }
    // Either handler at 1 or more keeps the window open on a touch outside. With a YES handler
    // the line tip's text moves up above the buttons.
    void luaSetLineBtnYES_NO(int yes, int no);
    // Called once with the window, whose tag then holds the answer.
    void setReturnSelector(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    // Line tip: called with the window when YES is pressed.
    void setSetLineBtnYESSelector(core2d::CCObject* target, core2d::SEL_CallFuncN selector);

    // 0 boxed tip, 1 line tip.
    int getKind() const { return kind; }
    // The boxed tip's text box and its frame; null before the first setContent.
    VIZeridu::SCTextBox* getContentBox() const { return contentBox; }
    VIZeridu::SCDragNode* getFrameNode() const { return frameNode; }
    // The text height of the last setContent, in points.
    int getTextHeight() const { return textHeight; }

    void onExit() override;
    void registerWithTouchDispatcher() override;
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;

private:
    // -- boxed tip --
    // Moves the text box to the text margin and its frame just around it.
    void placeContent();
    void onClickedBtn(core2d::CCNode* button);

    // -- line tip --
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
    static void revealLineTip(int tag);
    // Removes the strip's children and the strip itself, when it is on stage.
    static void removeLineTip(core2d::CCNode* tip);

    void callScript(int handler, int value);

    VIZeridu::SCTextBox* contentBox = nullptr;  // child
    int textMargin = 10;                        // points: the y of the text box
    int kind = 0;
    core2d::CCObject* returnTarget = nullptr;  // not retained
    core2d::SEL_CallFuncN returnSelector = nullptr;
    core2d::CCObject* yesTarget = nullptr;     // not retained
    core2d::SEL_CallFuncN yesSelector = nullptr;
    int luaReturnHandler = 0;
    int luaCloseHandler = 0;
    int textHeight = 0;  // points
    int luaYesHandler = 0;
    int luaNoHandler = 0;
    bool outSpaceClose = true;
    VIZeridu::SCDragNode* frameNode = nullptr;  // child
};
