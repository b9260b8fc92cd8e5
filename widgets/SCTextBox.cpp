/*
 * Wraps one rich-text control in a vertically scrolling box. setText, addText and addLine go to a
 * parser delegate when one is set, else straight to the control as plain runs. After each of these
 * calls the scroll content grows to the control's text height and the box's plain copy is updated.
 * Input settings are forwarded to the control, which reaches back through its owner pointer for
 * the script handlers and the copy.
 */
#include "SCTextBox.h"

#include "CCDirector.h"
#include "CCEGLViewProtocol.h"
#include "CCTouch.h"
#include "SCDevice.h"
#include "SCText.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCTextBox, SCScrollBox)

namespace {

const char* const kDefaultFont = "MarkerFelt-Wide";
constexpr float kDefaultFontSize = 13;

void showKeyboard(bool shown)
{
    // Without a view there is no keyboard to show or hide, and nothing happens.
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(shown);
}

}  // namespace

SCTextBox* SCTextBox::boxWithWidthHeight(unsigned int w, unsigned int h)
{
    SCTextBox* box = new SCTextBox();
    box->autorelease();
    return box->initWithWidthHeight(w, h) ? box : nullptr;
}

SCTextBox* SCTextBox::boxWithWidthHeightFont(unsigned int w, unsigned int h, const char* fontName, float fontSize)
{
    SCTextBox* box = new SCTextBox();
    box->autorelease();
    return box->initWithWidthHeightFont(w, h, fontName, fontSize) ? box : nullptr;
}

bool SCTextBox::initWithWidthHeight(unsigned int w, unsigned int h)
{
    // The default size follows both scales: at content scale 2 and a horizontal UI scale of 1, it
    // is 26.
    return initWithWidthHeightFont(w, h, kDefaultFont, kDefaultFontSize * widgetContentScale() * uiScale().x);
}

bool SCTextBox::initWithWidthHeightFont(unsigned int w, unsigned int h, const char* fontName, float fontSize)
{
    if (!SCScrollBox::initWithWidthHeight(w, h))
        return false;
    setContentSize(CCSize(float(w), float(h)));
    setIncreaseRender(false);
    SCText* control = new SCText();
    textControl = control;
    // The control starts with one reference from new; on a failed init that reference is released
    // and the box refuses to initialise.
    if (!control->initWithWidthFont(w, fontName, fontSize)) {
        control->release();
        textControl = nullptr;
        return false;
    }
    control->setOwner(this);
    // Placed at the top edge because the control lays its rows out downward from its origin.
    control->setPosition(CCPoint(0, float(h)));
    addChild(control);
    // After addChild has taken its own reference, the creation reference is dropped; the child
    // list then owns the control and textControl only points at it.
    control->release();
    setScrollHorizontal(false);
    return true;
}

// -- text --

void SCTextBox::setText(const char* text, const ccColor4B& colour)
{
    if (!text)
        return;
    if (parserDelegate) {
        parserDelegate->setText(this, text);
    } else if (textControl) {
        textControl->clear();
        textControl->addNormalText(text, colour);
    }
    resetContentSize();
    // The copy is replaced even when the parser delegate did the layout.
    textCopy = text;
}

void SCTextBox::addText(const char* text, const ccColor4B& colour)
{
    // Like setText, a null text is ignored.
    if (!text)
        return;
    if (parserDelegate)
        parserDelegate->addText(this, text);
    else if (textControl)
        textControl->addNormalText(text, colour);
    resetContentSize();
    textCopy += text;
}

void SCTextBox::addLine(const char* text, const ccColor4B& colour)
{
    if (!text)
        return;
    if (parserDelegate) {
        parserDelegate->addLine(this, text);
    } else if (textControl) {
        // The newline run ends the row and opens a new paragraph before the text is laid out.
        textControl->addNormalText("\n", colour);
        textControl->addNormalText(text, colour);
    }
    resetContentSize();
    textCopy += "\n";
    textCopy += text;
}

void SCTextBox::clear()
{
    if (textControl)
        textControl->clear();
    // Since resetContentSize never shrinks, the scrollable height stays at its largest after a
    // clear.
    resetContentSize();
}

void SCTextBox::resetContentSize()
{
    if (!textControl)
        return;
    const float textHeight = float(textControl->getTextHeight());
    // Only grows: with a content height of 200, a text height of 260 sets 260, while 120 leaves
    // 200.
    if (textHeight > contentSize.height)
        setContentSize(CCSize(contentSize.width, textHeight));
}

unsigned int SCTextBox::getLineCount() const
{
    // A paragraph that wraps over several rows still counts as one line.
    return textControl ? static_cast<unsigned int>(textControl->getParagraphs().size()) : 0;
}

void SCTextBox::removeTopLine()
{
    if (textControl)
        textControl->removeTopLine();
    const size_t lineBreak = textCopy.find('\n');
    // "a\nb\nc" becomes "b\nc", and "abc" becomes empty.
    textCopy = lineBreak == std::string::npos ? std::string() : textCopy.substr(lineBreak + 1);
}

// -- input --

void SCTextBox::setInputEnabled(bool enabled)
{
    inputEnabled = enabled;
    if (textControl)
        textControl->setTouchEnabled(enabled);
    parserDelegate = nullptr;
}

bool SCTextBox::getIsInputing() const
{
    return textControl && textControl->isInputting();
}

void SCTextBox::stopInput()
{
    if (textControl)
        textControl->detachWithIME();
}

int SCTextBox::closeKeyboard()
{
    if (!canDetachWithIME())
        return 0;
    showKeyboard(false);
    return 1;
}

void SCTextBox::setMaxCharCount(unsigned int count)
{
    if (textControl)
        textControl->setMaxCharCount(count);
}

unsigned int SCTextBox::getMaxCharCount() const
{
    return textControl ? textControl->getMaxCharCount() : 0;
}

unsigned int SCTextBox::getCharCount() const
{
    return textControl ? textControl->getCharCount() : 0;
}

void SCTextBox::setKeyboardType(SCKeyboardType type)
{
    if (textControl)
        textControl->setKeyboardType(type);
}

SCKeyboardType SCTextBox::getKeyboardType() const
{
    return textControl ? textControl->getKeyboardType() : core2d::SCKeyboardTypeDefault;
}

void SCTextBox::setReturnKeyType(SCReturnKeyType type)
{
    if (textControl)
        textControl->setReturnKeyType(type);
}

SCReturnKeyType SCTextBox::getReturnKeyType() const
{
    return textControl ? textControl->getReturnKeyType() : core2d::SCReturnKeyDone;
}

void SCTextBox::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    CCTouch* touch = firstTouch(touches);
    if (touch && inputEnabled) {
        const CCPoint p = convertTouchToNodeSpace(touch);
        // The touch counts only inside the box's own rectangle in node space.
        if (p.x >= 0 && p.x <= contentSize.width && p.y >= 0 && p.y <= contentSize.height)
            showKeyboard(true);
    }
    // The scroll box gets every touch, whether or not the keyboard was shown.
    SCScrollBox::ccTouchesBegan(touches, event);
}

}  // namespace VIZeridu
