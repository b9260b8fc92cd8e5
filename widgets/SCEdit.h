// The single-line edit field: its content (or a dimmed placeholder, or one star per character
// in password mode) on an optional coloured box, clipped to the field, the end of a long text
// kept in view, a blinking caret while typing, and typed text taken from the IME dispatcher
// under a maximum and a minimum character count, a digits-only mode, a delegate and four
// script handlers.
//
// The minimum holds the keyboard: after every edit the shared gate s_can_detach_input is set to
// whether the field has reached its minimum, so a field below it cannot give up the keyboard.
// Sizes are points: the field's recorded size (obContentSize) and the rendered textures'.
#pragma once

#include <cstdint>
#include <string>

#include "CCIMEDelegate.h"
#include "CCRefPtr.h"
#include "SCNode.h"
#include "SCTextInput.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

class SCEdit : public SCNode, public core2d::CCIMEDelegate {
    SC_DECLARE_RUNTIME_CLASS(SCEdit)

public:
    SCEdit();
    // A field still typing into opens the gate and hides the keyboard.
    ~SCEdit() override;

    // In "MarkerFelt-Wide" of 18 design units (scaled by the horizontal UI scale and the
    // content scale). Null on failure.
    static SCEdit* edit();
    static SCEdit* editWithFont(const char* fontName, float fontSize);
    bool init() override;

    virtual SCEditDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(SCEditDelegate* listener) { delegate = listener; }
    // UTF-8 characters of the content.
    virtual unsigned int getCharCount() { return charCount; }
    // Setting either bound leaves the content as it is.
    virtual unsigned int getMaxCharCount() { return maxCharCount; }
    virtual void setMaxCharCount(unsigned int count) { maxCharCount = count; }
    virtual unsigned int getMinCharCount() { return minCharCount; }
    virtual void setMinCharCount(unsigned int count) { minCharCount = count; }
    virtual bool getIsPasswordText() { return passwordText; }
    virtual void setIsPasswordText(bool on) { passwordText = on; }
    // Only typed text whose first byte is a digit is taken.
    virtual bool getIsNumberText() { return numberText; }
    virtual void setIsNumberText(bool on) { numberText = on; }
    // The box's colour; an alpha of 0 draws no box.
    virtual const core2d::ccColor4B& getBottomColor() { return bottomColor; }
    virtual void setBottomColor(const core2d::ccColor4B& color) { bottomColor = color; }
    virtual const core2d::ccColor4B& getFontColor() { return fontColor; }
    virtual void setFontColor(const core2d::ccColor4B& color) { fontColor = color; }
    virtual SCKeyboardType getKeyboardType() { return keyboardType; }
    virtual void setKeyboardType(SCKeyboardType type) { keyboardType = type; }
    virtual SCReturnKeyType getReturnKeyType() { return returnKeyType; }
    virtual void setReturnKeyType(SCReturnKeyType type) { returnKeyType = type; }
    // The font size is kept in whole points, in 8 bits. The field gets no size of its own: its
    // creator sets one. Touches are on from here.
    virtual bool initWithFont(const char* fontName, float fontSize);
    const char* getContentText() override { return content.c_str(); }

    // -- keyboard (the IME dispatcher's side) --
    // Refused while the gate is closed; otherwise the delegate and the begin (or end) handler
    // hear of it and the field is typing (or not) from then on.
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // On success the view's keyboard gets the field's layout and return key and is shown
    // (hidden when detaching).
    bool attachWithIME() override;
    bool detachWithIME() override;
    // Takes the text (at most length bytes, up to a NUL) when the field can hold all of it and
    // neither the insert handler nor the delegate takes it; the part before a newline is
    // appended and the newline ends input. The newline counts toward both bounds. A Return at
    // the maximum ends input; one below the minimum does nothing.
    void insertText(const char* text, int length) override;
    // Removes the last character (a whole UTF-8 sequence) and tells the delete handler.
    void deleteBackward() override;

    // Renders the text as the new content; null or the same text changes nothing. Nobody is
    // told and the gate is left alone. A text that does not render leaves no texture (the
    // placeholder shows in its place).
    void setContentText(const char* text);
    // Rendered at once, not kept; null changes nothing.
    void setPlaceHolder(const char* text);

    // Begin and end get the tag; insert (tag, length, text), a result of 1 taking the text;
    // delete (tag, 0, "") when the last character went, else (tag, the byte length before the
    // deletion, the text left).
    void luaSetSelectorOnBeginInput(int handler) { beginInputHandler = handler; }
    void luaSetSelectorOnEndInput(int handler) { endInputHandler = handler; }
    void luaSetSelectorOnInsertText(int handler) { insertTextHandler = handler; }
    void luaSetSelectorOndeleteText(int handler) { deleteTextHandler = handler; }

    bool getIsInputing() const { return inputting; }
    bool isCaretVisible() const { return caretVisible; }

    // Starts the caret's 0.5 s blink.
    void onEnter() override;
    // Draws clipped to the field grown by one pixel on every side.
    void visit() override;
    void draw() override;
    // A touch that begins inside the field (and inside the clip rectangle handed down by a
    // clipping container), or that moves at all, and ends inside attaches the keyboard and is
    // claimed.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

private:
    void blinkCaret(float dt);
    // The gate follows whether the count has reached the minimum.
    void updateGate(uint64_t count);
    // Where the caret stands, in points from the field's left edge.
    float caretX();

    SCEditDelegate* delegate = nullptr;  // not retained
    uint32_t charCount = 0;
    uint32_t maxCharCount = 1000;
    uint32_t minCharCount = 0;
    bool passwordText = false;
    bool numberText = false;
    core2d::ccColor4B bottomColor = {255, 255, 255, 255};
    core2d::ccColor4B fontColor = {0, 0, 0, 255};
    SCKeyboardType keyboardType = core2d::SCKeyboardTypeDefault;
    SCReturnKeyType returnKeyType = core2d::SCReturnKeyDone;
    core2d::CCRefPtr<core2d::CCTexture2D> contentTexture;
    core2d::CCRefPtr<core2d::CCTexture2D> placeholderTexture;
    core2d::CCRefPtr<core2d::CCTexture2D> starTexture;
    std::string content;
    std::string fontName = "MarkerFelt-Wide";
    uint8_t fontSize = 20;
    bool inputting = false;
    bool caretVisible = false;
    bool pressed = false;
    int beginInputHandler = 0;
    int endInputHandler = 0;
    int insertTextHandler = 0;
    int deleteTextHandler = 0;
};

}  // namespace VIZeridu
