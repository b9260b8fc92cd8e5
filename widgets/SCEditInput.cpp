// The edit field's keyboard side: focus by tap, attaching to and detaching from the IME
// dispatcher under the shared gate, typed text under the field's rules, and deletion.
#include <cstring>

#include "CCRefPtr.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "SCEdit.h"

using namespace core2d;

namespace VIZeridu {

void SCEdit::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

// -- focus by tap --

void SCEdit::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    pressed = false;
    if (!getIsVisible())
        return;
    CCTouch* touch = firstTouch(touches);
    if (touch) {
        // Only the part of the field that a clipping container shows takes a touch.
        if (isOutsideClip(touch))
            return;
        pressed = touchInsideContent(touch);
    }
    CCLayer::ccTouchesBegan(touches, event);
}

void SCEdit::ccTouchesMoved(CCSet*, CCEvent*)
{
    // Any movement arms the field: a touch that slides onto it and ends there focuses it.
    pressed = true;
}

void SCEdit::ccTouchesEnded(CCSet* touches, CCEvent* event)
{
    CCTouch* touch = firstTouch(touches);
    if (!pressed || !touch)
        return;
    if (touchInsideContent(touch)) {
        attachWithIME();
        claimTouches(touches);
    }
    CCLayer::ccTouchesEnded(touches, event);
    pressed = false;
}

// -- the IME dispatcher's side --

bool SCEdit::canAttachWithIME()
{
    if (!s_can_detach_input)
        return false;
    if (delegate)
        delegate->onEditBeginInput(this);
    runScriptHandler(beginInputHandler);
    inputting = true;
    return true;
}

bool SCEdit::canDetachWithIME()
{
    if (!s_can_detach_input)
        return false;
    inputting = false;
    if (delegate)
        delegate->onEditEndInput(this);
    runScriptHandler(endInputHandler);
    return true;
}

bool SCEdit::attachWithIME()
{
    if (!CCIMEDelegate::attachWithIME())
        return false;
    showInputKeyboard(keyboardType, returnKeyType);
    return true;
}

bool SCEdit::detachWithIME()
{
    if (!CCIMEDelegate::detachWithIME())
        return false;
    hideInputKeyboard();
    return true;
}

void SCEdit::updateGate(uint64_t count)
{
    s_can_detach_input = count >= minCharCount;
}

void SCEdit::insertText(const char* text, int length)
{
    if (!text || length <= 0)
        return;
    // The bytes given, no further, and no further than a NUL, where a text ends for the
    // handlers and the renderer alike.
    const size_t given = static_cast<size_t>(length);
    const char* nul = static_cast<const char*>(std::memchr(text, '\0', given));
    std::string typed(text, nul ? size_t(nul - text) : given);
    if (typed.empty())
        return;
    const size_t newline = typed.find('\n');
    const bool endsInput = newline != std::string::npos;

    // The newline and whatever follows it count too.
    const uint64_t total = uint64_t(charCount) + _calcCharCount(typed.c_str());
    if (total > maxCharCount) {
        if (endsInput)
            detachWithIME();
        return;
    }
    updateGate(total);
    if (endsInput && total < minCharCount)
        return;
    if (numberText && (typed[0] < '0' || typed[0] > '9'))
        return;

    // The handlers may take the field off the stage and let it go.
    const CCRefPtr<SCEdit> keepAlive(this);
    const int typedLength = static_cast<int>(typed.size());
    const bool taken = runScriptHandler(insertTextHandler, typedLength, typed.c_str()) == 1 ||
                       (delegate && delegate->onEditInsertText(this, typed.c_str(), typedLength));
    if (!taken) {
        if (endsInput)
            typed.resize(newline);
        if (!typed.empty())
            setContentText((content + typed).c_str());
        if (endsInput)
            detachWithIME();
    }
}

void SCEdit::deleteBackward()
{
    if (content.empty())
        return;
    const size_t last = lastCharacterStart(content);
    const CCRefPtr<SCEdit> keepAlive(this);
    if (last == 0) {
        charCount = 0;
        setContentText("");
        updateGate(0);
        runScriptHandler(deleteTextHandler, 0, "");
    } else {
        const int before = static_cast<int>(content.size());
        const std::string rest = content.substr(0, last);
        charCount = _calcCharCount(rest.c_str());
        setContentText(rest.c_str());
        updateGate(charCount);
        runScriptHandler(deleteTextHandler, before, rest.c_str());
    }
}

}  // namespace VIZeridu
