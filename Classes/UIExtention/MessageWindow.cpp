/*
 * Shows a modal message box of one of three kinds: OK only, OK and cancel, or one that counts down
 * and closes itself. The answer travels in the node's tag: 1 for OK or time-out, 0 for cancel or a
 * touch on a timed box, and kNoAnswer when the box leaves without one. endWindow reports the
 * answer once, first to the C++ target and then to the script handler, and then removes the box.
 * onExit tells a target that was not yet called, with kNoAnswer. The text box is made on first
 * use, wide without a picture and narrow beside one.
 */
#include "MessageWindow.h"

#include <string>

#include "CCDirector.h"
#include "CCRefPtr.h"
#include "CCScriptSupport.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCTextBox.h"
#include "TextParser.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCString;

namespace {

const ccColor4B kButtonTitleColour = {255, 252, 0, 255};
const ccColor4B kCountdownColour = {255, 132, 0, 123};
// The countdown text is written into a buffer of this many bytes, its end included.
constexpr size_t kCountdownBytes = 128;

// Buttons start hidden, and ajustWindow shows those that the window type uses. Null comes back
// when the button can't be made, so every user checks it.
SCButton* boxButton(const char* titleKey, int zOrder, MessageWindow* window, SEL_CallFuncN pressed)
{
    SCButton* button = SCButton::button(1);
    if (!button)
        return nullptr;
    button->setTitle(LTParser(titleKey), getDefaultFontName(), getFontSize(12), kButtonTitleColour);
    setNodeContentSize(button, CCSize(48, 26));
    button->setSelectorOnButtonClicked(window, pressed);
    button->setIsVisible(false);
    window->addChild(button, zOrder);
    return button;
}

// The whole part of a script's number of seconds, held to the range of int.
int wholeSeconds(float seconds)
{
    // A NaN fails both comparisons and gives 0. For example, 2e9 gives 1000000000 and -5e9 gives
    // 0, and neither reaches the cast, whose result would be undefined out of range.
    if (!(seconds > -1e9f && seconds < 1e9f))
        return seconds > 0 ? 1000000000 : 0;
    return static_cast<int>(seconds);
}

// "<seconds><text>" cut to fit the buffer, never inside a UTF-8 sequence.
std::string countdownText(int seconds, const char* text)
{
    // For example, 3 and "s" give "3s". A null text adds nothing.
    std::string out = std::to_string(seconds) + (text ? text : "");
    // Up to 127 bytes fit, which leaves the last byte for the end.
    if (out.size() < kCountdownBytes)
        return out;
    size_t end = kCountdownBytes - 1;
    // The loop backs off continuation bytes (10xxxxxx) from index 127. resize then drops the lead
    // byte too, so a cut sequence is lost whole. If byte 126 leads a sequence that continues at
    // 127, end becomes 126 and bytes 0 to 125 are kept.
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
        --end;
    out.resize(end);
    return out;
}

}  // namespace

MessageWindow* MessageWindow::windowWithContentType(const char* text, int type)
{
    auto* window = new MessageWindow();
    window->autorelease();
    if (!window->init())
        return nullptr;
    window->setWindowType(type);
    window->ajustWindow();
    window->setContent(text);
    return window;
}

bool MessageWindow::init()
{
    if (!SCDragNode::init())
        return false;
    setFrameType(FrameTip);
    setFrameVisibled(true);
    // kNoAnswer stays the tag until an answer sets 1 or 0.
    setTag(kNoAnswer);
    okButton = boxButton("str0287", 100, this, callfuncN_selector(MessageWindow::onClickOk));
    cancelButton = boxButton("str0237", 100, this, callfuncN_selector(MessageWindow::onClickCancel));
    countdownLabel = VIZeridu::SCLabel::labelWithStringFont(LTParser("str0290"), getDefaultFontName(), getFontSize(12));
    if (countdownLabel) {
        countdownLabel->setColor(kCountdownColour);
        countdownLabel->setIsVisible(false);
        addChild(countdownLabel);
    }
    const SCString first = resPath(nullptr, "img/img0045.png");
    // The picture starts from the first image, hidden, and setImgType swaps its image later.
    picture = first.isEmpty() ? nullptr : VIZeridu::SCImage::imageWithFile(first.getData());
    if (picture) {
        picture->setIsVisible(false);
        addChild(picture);
    }
    setTouchEnabled(true);
    ajustWindow();
    return true;
}

void MessageWindow::ajustWindow()
{
    const CCPoint s = uiScale();
    const float w = getContentSize().width;
    const float okWidth = okButton ? okButton->getContentSize().width : 0;
    // An unknown type leaves the buttons and label as they were.
    switch (windowType) {
    case kOneButton:
        if (cancelButton)
            cancelButton->setIsVisible(false);
        if (okButton) {
            okButton->setIsVisible(true);
            // For example, a width of 300 and an OK width of 48 give x = 126.
            okButton->setPosition(CCPoint(w / 2 - okWidth / 2, 15 * s.y));
        }
        break;
    case kTwoButtons:
        if (okButton) {
            okButton->setIsVisible(true);
            // With the same numbers, OK goes to x = 76 and cancel to x = 176. Both are offset by
            // OK's width.
            okButton->setPosition(CCPoint(w / 3 - okWidth / 2, 10 * s.y));
        }
        if (cancelButton) {
            cancelButton->setIsVisible(true);
            cancelButton->setPosition(CCPoint(2 * w / 3 - okWidth / 2, 10 * s.y));
        }
        break;
    case kTimedClose:
        if (okButton)
            okButton->setIsVisible(false);
        if (cancelButton)
            cancelButton->setIsVisible(false);
        if (countdownLabel) {
            countdownLabel->setIsVisible(true);
            countdownLabel->setAnchorPoint(CCPoint(1, 0));
            countdownLabel->setPosition(CCPoint(w - 8 * s.x, 15 * s.y));
        }
        // ajustWindow also runs from setWindowType and setContentSize, so each of those calls on a
        // timed box restarts the countdown at kTimedCloseSeconds.
        setAutoClose(kTimedCloseSeconds);
        break;
    default:
        break;
    }
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The drag node's own size: the box's setContentSize would lay it out again.
    SCDragNode::setContentSize(CCSize(300 * s.x, 130 * s.y));
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    setPosition(CCPoint(win.width / 2, win.height / 2));
}

void MessageWindow::setWindowType(int type)
{
    windowType = type;
    ajustWindow();
}

void MessageWindow::setAutoClose(float seconds)
{
    remainingSeconds = seconds;
    // Unscheduling first keeps a single one-second timer, however often the countdown is
    // restarted.
    unschedule(schedule_selector(MessageWindow::onTimeToClose));
    schedule(schedule_selector(MessageWindow::onTimeToClose), 1.0f);
}

void MessageWindow::onTimeToClose(float)
{
    // Starting from 2.5, the ticks leave 1.5, 0.5 and then -0.5. The label shows 1, 0 and 0, and
    // the box closes on the third tick.
    remainingSeconds -= 1;
    if (countdownLabel)
        countdownLabel->setText(countdownText(wholeSeconds(remainingSeconds), LTParser("str0291")).c_str());
    // A time that is not a whole number of seconds steps over 0: it closes below it (and a time
    // that is no number at once).
    if (!(remainingSeconds > 0)) {
        // A time-out answers like OK.
        setTag(1);
        unschedule(schedule_selector(MessageWindow::onTimeToClose));
        endWindow();
    }
}

void MessageWindow::setImgType(int type)
{
    imgType = type;
    if (!picture)
        return;
    if (!hasPicture(type)) {
        picture->setIsVisible(false);
        return;
    }
    // For example, type 2 gives "img/img0047.png". A path that doesn't resolve leaves the picture
    // as it was.
    const std::string name = "img/img00" + std::to_string(45 + type) + ".png";
    const SCString file = resPath(nullptr, name.c_str());
    if (file.isEmpty())
        return;
    picture->setImage(file.getData());
    picture->setIsVisible(true);
    // x is 25 and y is half of the height left over after the picture.
    picture->setPosition(CCPoint(25, (getContentSize().height - picture->getContentSize().height) / 2));
}

VIZeridu::SCTextBox* MessageWindow::getTextBox() const
{
    // The text box chosen follows imgType at the moment of the call, and each of the two kinds is
    // kept in its own field.
    return hasPicture(imgType) ? narrowTextBox : wideTextBox;
}

void MessageWindow::setContent(const char* text)
{
    // Only the first call for a kind creates and places its box. Later calls just replace the
    // text, in white.
    if (VIZeridu::SCTextBox* box = getTextBox()) {
        box->setText(text, colorWhite());
        return;
    }
    const CCPoint s = uiScale();
    const bool wide = !hasPicture(imgType);
    // The box starts at the OK button's y plus its height, or at 0 without an OK button.
    const float y = okButton ? okButton->getPosition().y + okButton->getContentSize().height : 0;
    VIZeridu::SCTextBox* box =
        wide ? VIZeridu::SCTextBox::boxWithWidthHeightFont(static_cast<unsigned>(240 * s.x),
                                                           static_cast<unsigned>(65 * s.y), getDefaultFontName(),
                                                           getFontSize(15))
             : VIZeridu::SCTextBox::boxWithWidthHeightFont(static_cast<unsigned>(220 * s.x),
                                                           static_cast<unsigned>(32.5f * s.y), getDefaultFontName(),
                                                           getFontSize(15));
    if (!box)
        return;
    box->setPosition(CCPoint(wide ? 30.0f : 55.0f, y));
    box->setParserDelegate(TextParser::getSingleton());
    box->setScrollHorizontal(false);
    TextParser::getSingleton()->addContent(box, text);
    addChild(box);
    (wide ? wideTextBox : narrowTextBox) = box;
}

void MessageWindow::setReturnSelector(CCObject* target, SEL_CallFuncN selector)
{
    returnTarget = target;
    returnSelector = selector;
}

void MessageWindow::setContentSize(const CCSize& size)
{
    SCDragNode::setContentSize(size);
    ajustWindow();
}

void MessageWindow::endWindow()
{
    // The handlers may take the box away: it stays alive, and answers once, until it is done.
    const CCRefPtr<MessageWindow> keepAlive(this);
    // Target and selector are cleared before the call, so a handler that ends the box again, or
    // the onExit caused by removal, finds nothing left to call.
    unschedule(schedule_selector(MessageWindow::onTimeToClose));
    CCObject* target = returnTarget;
    const SEL_CallFuncN selector = returnSelector;
    returnTarget = nullptr;
    returnSelector = nullptr;
    if (target && selector)
        (target->*selector)(this);
    const int handler = scriptHandler;
    scriptHandler = 0;
    // The engine is looked up only for a nonzero handler, and the handler gets the answer tag.
    CCScriptEngineProtocol* engine = handler ? CCScriptEngineManager::sharedManager()->getScriptEngine() : nullptr;
    if (engine)
        engine->executeFunctionWithIntegerData(handler, getTag());
    // With touches off, later clicks and touch ends return at once.
    setTouchEnabled(false);
    if (getParent())
        removeFromParentAndCleanup(true);
}

void MessageWindow::onClickOk(CCNode*)
{
    // A box that has already answered has touches off, so a second click does nothing.
    if (!isTouchEnabled())
        return;
    setTag(1);
    endWindow();
}

void MessageWindow::onClickCancel(CCNode*)
{
    if (!isTouchEnabled())
        return;
    setTag(0);
    endWindow();
}

void MessageWindow::onExit()
{
    unschedule(schedule_selector(MessageWindow::onTimeToClose));
    setTouchEnabled(false);
    // A box removed without an answer tells its target with kNoAnswer. The script handler is not
    // run on this path.
    CCObject* target = returnTarget;
    const SEL_CallFuncN selector = returnSelector;
    returnTarget = nullptr;
    returnSelector = nullptr;
    if (target && selector) {
        setTag(kNoAnswer);
        (target->*selector)(this);
    }
    SCDragNode::onExit();
}

void MessageWindow::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void MessageWindow::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void MessageWindow::ccTouchesMoved(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void MessageWindow::ccTouchesCancelled(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void MessageWindow::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    if (!isTouchEnabled() || !getIsVisible())
        return;
    claimTouches(touches);
    // Only a timed box closes on a touch, and it answers 0, like cancel.
    if (windowType != kTimedClose)
        return;
    setTag(0);
    setTouchEnabled(false);
    endWindow();
}
