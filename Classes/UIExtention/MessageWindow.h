// The game's modal message box: a framed box of fixed size in the middle of the screen with a
// markup text, an optional picture on its left, and one OK button, OK and cancel, or no button
// and a countdown after which it closes by itself. It answers in its tag: 1 for OK or a
// finished countdown, 0 for cancel or a tap on a timed box, 5 while it has not answered.
#pragma once

#include "CCObject.h"
#include "SCDragNode.h"

namespace VIZeridu {
class SCButton;
class SCImage;
class SCLabel;
class SCTextBox;
}  // namespace VIZeridu

class MessageWindow : public VIZeridu::SCDragNode {
public:
    // Window types.
    enum { kOneButton = 1, kTwoButtons = 2, kTimedClose = 3 };
    // The tag of a box that has not answered.
    static constexpr int kNoAnswer = 5;
    // Seconds a timed box stays up.
    static constexpr float kTimedCloseSeconds = 3;

    MessageWindow() = default;
    ~MessageWindow() override = default;

    // Made, autoreleased, initialised, typed, laid out and filled; null when init fails.
    static MessageWindow* windowWithContentType(const char* text, int windowType);
    // Frame, buttons, countdown label and picture (all hidden), touches; laid out as a box of
    // no buttons.
    bool init() override;
    // 300 x 130 design units at the screen centre, the buttons or the countdown of the type.
    // Every layout of a timed box restarts its countdown.
    void ajustWindow();
    void setWindowType(int type);
    // Counts the seconds down once a second; the box ends with 1 once they run out.
    void setAutoClose(float seconds);
    // 0, 1, 2 show the pictures "img/img0045.png" to "img/img0047.png" at the left; any other
    // value hides the picture. The text box follows the type at the next setContent.
    void setImgType(int type);
    // The markup text, in the narrow box beside a picture or the wide box without one.
    void setContent(const char* text);
    // Called once with the box when it ends or leaves the stage unanswered (tag 5).
    void setReturnSelector(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    // Called once with the box's tag when it ends.
    void luaSetYesOrNoClicked(int handler) { scriptHandler = handler; }
    // The box keeps its fixed size: the layout runs again.
    void setContentSize(const core2d::CCSize& size) override;

    int getWindowType() const { return windowType; }
    int getImgType() const { return imgType; }
    VIZeridu::SCButton* getOkButton() const { return okButton; }
    VIZeridu::SCButton* getCancelButton() const { return cancelButton; }
    VIZeridu::SCLabel* getCountdownLabel() const { return countdownLabel; }
    VIZeridu::SCImage* getPicture() const { return picture; }
    // The text box of the current picture type; null before setContent made it.
    VIZeridu::SCTextBox* getTextBox() const;

    void onClickOk(core2d::CCNode* sender);
    void onClickCancel(core2d::CCNode* sender);
    void onTimeToClose(float dt);

    void onExit() override;
    void registerWithTouchDispatcher() override;
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;

private:
    // Answers once: the native handler, then the script handler, then the box leaves.
    void endWindow();
    static bool hasPicture(int type) { return type >= 0 && type <= 2; }

    int windowType = 5;
    int imgType = 3;
    int scriptHandler = 0;
    float remainingSeconds = 0;
    core2d::CCObject* returnTarget = nullptr;  // not retained
    core2d::SEL_CallFuncN returnSelector = nullptr;
    VIZeridu::SCButton* okButton = nullptr;          // child
    VIZeridu::SCButton* cancelButton = nullptr;      // child
    VIZeridu::SCLabel* countdownLabel = nullptr;     // child
    VIZeridu::SCImage* picture = nullptr;            // child
    VIZeridu::SCTextBox* narrowTextBox = nullptr;    // child
    VIZeridu::SCTextBox* wideTextBox = nullptr;      // child
};
