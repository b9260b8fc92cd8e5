// A clipped, vertically scrolling box around one rich-text control. It keeps a plain copy of
// the text it was given, can hand setText, addText and addLine to a markup parser, grows its
// scrollable content with the text (never shrinking it), can drop its oldest line (chat logs)
// and, with input enabled, lets the player type into the control.
#pragma once

#include <string>

#include "CCIMEDelegate.h"
#include "SCScrollBox.h"
#include "SCTextInput.h"

namespace VIZeridu {

class SCText;

class SCTextBox : public SCScrollBox, public core2d::CCIMEDelegate {
    SC_DECLARE_RUNTIME_CLASS(SCTextBox)

public:
    SCTextBox() = default;
    ~SCTextBox() override = default;

    // In "MarkerFelt-Wide" of 13 x content scale x the horizontal UI scale.
    static SCTextBox* boxWithWidthHeight(unsigned int width, unsigned int height);
    static SCTextBox* boxWithWidthHeightFont(unsigned int width, unsigned int height, const char* fontName,
                                             float fontSize);
    bool initWithWidthHeight(unsigned int width, unsigned int height) override;

    virtual SCTextParserDelegate* getParserDelegate() { return parserDelegate; }
    // Not retained.
    virtual void setParserDelegate(SCTextParserDelegate* delegate) { parserDelegate = delegate; }
    virtual SCTextBoxDelegate* getInputDelegate() { return inputDelegate; }
    // Not retained.
    virtual void setInputDelegate(SCTextBoxDelegate* delegate) { inputDelegate = delegate; }
    // A control of the box's width at its top edge, drawing downward; no horizontal scrolling
    // and no culling (the control lays out below its own origin).
    virtual bool initWithWidthHeightFont(unsigned int width, unsigned int height, const char* fontName,
                                         float fontSize);

    // Through the parser delegate when there is one, else as plain text in the colour; the
    // copy follows. setText ignores null.
    void setText(const char* text, const core2d::ccColor4B& colour);
    void addText(const char* text, const core2d::ccColor4B& colour);
    // A line break, then the text.
    void addLine(const char* text, const core2d::ccColor4B& colour);
    void clear();
    // Grows the scrollable height to the text's.
    void resetContentSize();
    const char* getText() const { return textCopy.c_str(); }
    SCText* getTextControl() const { return textControl; }
    // The control's paragraphs.
    unsigned int getLineCount() const;
    // The control drops its first paragraph; the copy drops everything up to and including
    // its first line break (all of it when it holds none).
    void removeTopLine();

    // Touches on the control (caret, focus by tap), and the parser delegate is dropped: typed
    // text is never markup.
    void setInputEnabled(bool enabled);
    bool getInputEnabled() const { return inputEnabled; }
    bool getIsInputing() const;
    // Ends input through the control.
    void stopInput();
    // Hides the keyboard only when the box's own IME side could detach, which it never can;
    // stopInput is what ends input. 1 when the keyboard was detached, else 0.
    int closeKeyboard();

    // Forwarded to the control.
    void setMaxCharCount(unsigned int count);
    unsigned int getMaxCharCount() const;
    unsigned int getCharCount() const;
    void setKeyboardType(SCKeyboardType type);
    SCKeyboardType getKeyboardType() const;
    void setReturnKeyType(SCReturnKeyType type);
    SCReturnKeyType getReturnKeyType() const;

    // Script handlers: begin and end get the box's tag, insert (tag, byte length, text).
    void luaSetSelectorOnBeginInput(int handler) { beginInputHandler = handler; }
    void luaSetSelectorOnEndInput(int handler) { endInputHandler = handler; }
    void luaSetSelectorOnInsertText(int handler) { insertTextHandler = handler; }

    // With input enabled, a touch on the content shows the keyboard; then the scroll box's.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;

private:
    // The control reads the handlers and keeps the copy while typing.
    friend class SCText;

    SCTextParserDelegate* parserDelegate = nullptr;  // not owned
    SCTextBoxDelegate* inputDelegate = nullptr;      // not owned
    SCText* textControl = nullptr;                   // a child of the content layer
    int beginInputHandler = 0;
    int endInputHandler = 0;
    int insertTextHandler = 0;
    bool inputEnabled = false;
    std::string textCopy;
};

}  // namespace VIZeridu
