/*
 * Keyboard text entry on top of a system-font label. insertText and deleteBackward edit
 * m_pInputText and pass the result through setString. setString keeps the label showing the input,
 * or the placeholder while the input is empty, and recounts the characters. An optional delegate
 * is asked before each attach, detach, insert, delete and draw, and a true answer stops that step.
 * Attaching and detaching also show or hide the keyboard through the director's GL view.
 */
#include "CCTextFieldTTF.h"

#include <algorithm>
#include <cstring>

#include "CCDirector.h"
#include "CCEGLViewProtocol.h"

namespace core2d {

namespace {

bool isContinuationByte(char c)
{
    // Continuation bytes have the pattern 10xxxxxx, so masking the top two bits leaves 0x80; for
    // example 0xA9 & 0xC0 = 0x80.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int countCharacters(const std::string& text)
{
    // Only lead bytes are counted, so a multi-byte character counts once: "é" (0xC3 0xA9) followed
    // by "a" gives 2.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

void setKeyboardShown(bool shown)
{
    // With no GL view there is no keyboard to show or hide, so nothing happens.
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(shown);
}

}  // namespace

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                         CCTextAlignment alignment, const char* fontName,
                                                         float fontSize)
{
    CCTextFieldTTF* field = new CCTextFieldTTF();
    // The label starts with an empty placeholder, and the given one is set afterwards; a null
    // placeholder leaves it empty.
    if (!field->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    // Autorelease comes only after a successful init, so a failed object is deleted directly and
    // never enters the pool.
    field->autorelease();
    if (placeholder)
        field->setPlaceHolder(placeholder);
    return field;
}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize)
{
    CCTextFieldTTF* field = new CCTextFieldTTF();
    if (!field->CCLabelTTF::initWithString("", fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder)
        field->setPlaceHolder(placeholder);
    return field;
}

bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const CCSize& dimensions, CCTextAlignment alignment,
                                         const char* fontName, float fontSize)
{
    if (placeholder)
        m_pPlaceHolder = placeholder;
    const std::string shown = m_pPlaceHolder;
    const bool ok = CCLabelTTF::initWithString(shown.c_str(), fontName, fontSize, dimensions, alignment);
    // The label's initialisation sets its text through setString, which would take the
    // placeholder for typed text: the field starts empty.
    m_pInputText.clear();
    m_nCharCount = 0;
    return ok;
}

// -- input method --

bool CCTextFieldTTF::attachWithIME()
{
    const bool attached = CCIMEDelegate::attachWithIME();
    if (attached)
        setKeyboardShown(true);
    return attached;
}

bool CCTextFieldTTF::detachWithIME()
{
    const bool detached = CCIMEDelegate::detachWithIME();
    if (detached)
        setKeyboardShown(false);
    return detached;
}

bool CCTextFieldTTF::canAttachWithIME()
{
    // With no delegate the field always agrees; otherwise the delegate's veto decides.
    return !m_pDelegate || !m_pDelegate->vetoAttachWithIME(this);
}

bool CCTextFieldTTF::canDetachWithIME()
{
    return !m_pDelegate || !m_pDelegate->vetoDetachWithIME(this);
}

void CCTextFieldTTF::insertText(const char* text, int len)
{
    if (!text || len <= 0)
        return;
    // len is a byte count and the text need not be terminated, so exactly len bytes are copied.
    std::string inserted(text, static_cast<size_t>(len));
    const std::string::size_type newline = inserted.find('\n');
    const bool hasNewline = newline != std::string::npos;
    // Everything from the first newline on is dropped, and the newline ends input instead of being
    // entered: "ab\ncd" appends "ab" and then detaches.
    if (hasNewline)
        inserted.erase(newline);

    if (!inserted.empty()) {
        // A veto drops this whole insert, including any newline that follows it.
        if (m_pDelegate && m_pDelegate->vetoInsertText(this, inserted.c_str(), static_cast<int>(inserted.size())))
            return;
        setString((m_pInputText + inserted).c_str());
    }
    if (!hasNewline)
        return;
    // The delegate can refuse the newline on its own, which keeps the field attached.
    if (m_pDelegate && m_pDelegate->vetoInsertText(this, "\n", 1))
        return;
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward()
{
    if (m_pInputText.empty())
        return;
    // Step back over continuation bytes to the lead byte of the last character.
    size_t start = m_pInputText.size() - 1;
    // The loop stops at index 0 even on a continuation byte, so start never underflows. For "aé"
    // (61 C3 A9), start goes from 2 to 1 and length is 2.
    while (start > 0 && isContinuationByte(m_pInputText[start]))
        --start;
    const int length = static_cast<int>(m_pInputText.size() - start);
    if (m_pDelegate && m_pDelegate->vetoDeleteBackward(this, m_pInputText.c_str() + start, length))
        return;
    if (start > 0) {
        setString(m_pInputText.substr(0, start).c_str());
        return;
    }
    // Deleting the only character clears the input and count here and shows the placeholder.
    m_pInputText.clear();
    m_nCharCount = 0;
    CCLabelTTF::setString(m_pPlaceHolder.c_str());
}

// -- text --

void CCTextFieldTTF::setString(const char* text)
{
    m_pInputText = text ? text : "";
    // The label shows the placeholder while the input is empty, but getString still returns the
    // empty input.
    CCLabelTTF::setString(m_pInputText.empty() ? m_pPlaceHolder.c_str() : m_pInputText.c_str());
    m_nCharCount = countCharacters(m_pInputText);
}

void CCTextFieldTTF::setPlaceHolder(const char* text)
{
    m_pPlaceHolder = text ? text : "";
    // While input exists, the label keeps showing it; the new placeholder appears only once the
    // input is cleared.
    if (m_pInputText.empty())
        CCLabelTTF::setString(m_pPlaceHolder.c_str());
}

void CCTextFieldTTF::draw()
{
    if (m_pDelegate && m_pDelegate->vetoDraw(this))
        return;
    if (!m_pInputText.empty()) {
        CCLabelTTF::draw();
        return;
    }
    // The placeholder is drawn in m_ColorSpaceHolder for this draw only. The label's own colour is
    // restored afterwards, so getColor keeps reporting it.
    const ccColor3B own = getColor();
    setColor(m_ColorSpaceHolder);
    CCLabelTTF::draw();
    setColor(own);
}

}  // namespace core2d
