// The rich-text control's keyboard side: focus by tap, attaching to and detaching from the
// IME dispatcher under the shared gate, typed text and deletion, and the blinking caret.
#include <cstring>
#include <string>

#include "CCScriptSupport.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "SCText.h"
#include "SCTextBox.h"

using namespace core2d;

namespace VIZeridu {

namespace {

const ccColor4B kTypedColour = {255, 255, 255, 255};
constexpr float kCaretBlinkSeconds = 0.5f;

}  // namespace

void SCText::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void SCText::setTouchEnabled(bool enabled)
{
    SCNode::setTouchEnabled(enabled);
    // Cleared first so each enabling starts one fresh blink schedule; disabling stops the blink
    // and leaves caretVisible as it last was.
    unschedule(schedule_selector(SCText::blinkCaret));
    if (enabled)
        schedule(schedule_selector(SCText::blinkCaret), kCaretBlinkSeconds);
}

void SCText::blinkCaret(float)
{
    caretVisible = !caretVisible;
}

// -- focus by tap --

void SCText::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    // Reset on every touch; it becomes true only when the first touch lands inside clipRect with
    // clipping on, and any move cancels it.
    pressed = false;
    if (!getIsVisible())
        return;
    if (CCTouch* touch = firstTouch(touches))
        pressed = clipping && CCRect::CCRectContainsPoint(clipRect, touchWorldPoint(touch));
    CCLayer::ccTouchesBegan(touches, event);
}

void SCText::ccTouchesMoved(CCSet*, CCEvent*)
{
    pressed = false;
}

void SCText::ccTouchesEnded(CCSet* touches, CCEvent* event)
{
    CCTouch* touch = firstTouch(touches);
    if (!pressed || !touch)
        return;
    // With clipping off or input already on, the touch ends here without reaching the layer.
    if (!clipping || inputting)
        return;
    // The release must land inside clipRect as well as the press; only then does the control ask
    // for the keyboard and claim the touches.
    if (CCRect::CCRectContainsPoint(clipRect, touchWorldPoint(touch))) {
        attachWithIME();
        claimTouches(touches);
    }
    CCLayer::ccTouchesEnded(touches, event);
    pressed = false;
}

// -- the IME dispatcher's side --

void SCText::runOwnerHandler(int handler)
{
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    // A handler id of 0 means none; the script receives the owner's tag.
    if (handler && engine && owner)
        engine->executeFunctionWithIntegerData(handler, owner->getTag());
}

bool SCText::canAttachWithIME()
{
    // Refusing here skips the begin callbacks and leaves inputting untouched.
    if (!s_can_detach_input)
        return false;
    if (owner) {
        if (SCTextBoxDelegate* delegate = owner->getInputDelegate())
            delegate->onTextBoxBeginInput(owner);
        runOwnerHandler(owner->beginInputHandler);
    }
    inputting = true;
    return true;
}

bool SCText::canDetachWithIME()
{
    if (!s_can_detach_input)
        return false;
    if (owner) {
        if (SCTextBoxDelegate* delegate = owner->getInputDelegate())
            delegate->onTextBoxEndInput(owner);
        runOwnerHandler(owner->endInputHandler);
    }
    inputting = false;
    return true;
}

bool SCText::attachWithIME()
{
    // The keyboard is shown only when the base attach succeeds.
    if (!CCIMEDelegate::attachWithIME())
        return false;
    showInputKeyboard(keyboardType, returnKeyType);
    return true;
}

bool SCText::detachWithIME()
{
    if (!CCIMEDelegate::detachWithIME())
        return false;
    hideInputKeyboard();
    return true;
}

void SCText::insertText(const char* text, int length)
{
    if (!text || length < 0)
        return;
    // The bytes given, no further: up to the first newline, which ends input once the text
    // before it is taken, or an embedded NUL, where a text ends for everything downstream.
    const size_t given = static_cast<size_t>(length);
    // For "ab\ncd" with length 5, the newline is at 2, so typed is "ab" and input ends after it is
    // taken; for "a\0b" with length 3, typed is "a".
    const char* newline = static_cast<const char*>(std::memchr(text, '\n', given));
    const size_t beforeNewline = newline ? size_t(newline - text) : given;
    const char* nul = static_cast<const char*>(std::memchr(text, '\0', beforeNewline));
    const std::string typed(text, nul ? size_t(nul - text) : beforeNewline);

    if (!typed.empty()) {
        const int typedLength = static_cast<int>(typed.size());
        const uint32_t count = _calcCharCount(typed.c_str());
        // Widened to 64 bits so the sum cannot wrap. Text that would pass maxCharCount is dropped
        // whole and input ends: charCount 9, max 10, typed "ab" makes 11 and is refused.
        if (uint64_t(charCount) + count > maxCharCount) {
            detachWithIME();
            return;
        }
        if (owner) {
            CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
            if (owner->insertTextHandler && engine)
                engine->executeFunctionWith2IntegerString(owner->insertTextHandler, owner->getTag(), typedLength,
                                                          typed.c_str());
            SCTextBoxDelegate* delegate = owner->getInputDelegate();
            // The script handler always hears the text first; a delegate returning true swallows
            // it, so charCount and the gate stay as they were.
            if (delegate && delegate->onTextBoxInsertText(owner, typed.c_str(), typedLength))
                return;
        }
        charCount += count;
        s_can_detach_input = true;
        if (owner)
            owner->addText(typed.c_str(), kTypedColour);
        else
            addNormalText(typed.c_str(), kTypedColour);
    }
    // Reached also when the typed part is empty, so a lone newline only ends input.
    if (newline)
        detachWithIME();
}

void SCText::deleteBackward()
{
    if (!owner || owner->textCopy.empty())
        return;
    // Taken by value before clear() runs, so the cut does not depend on what clear does to the
    // owner.
    const std::string content = owner->textCopy;
    const size_t last = lastCharacterStart(content);
    clear();
    // A single-character text (last 0) ends cleared, with no setText.
    if (last == 0)
        return;
    // For "aé", last is 1, so rest is "a" and charCount becomes 1, recounted from rest rather than
    // decremented.
    const std::string rest = content.substr(0, last);
    owner->setText(rest.c_str(), kTypedColour);
    charCount = _calcCharCount(rest.c_str());
}

const char* SCText::getContentText()
{
    return owner ? owner->getText() : nullptr;
}

}  // namespace VIZeridu
