// The flowing rich-text control: coloured text runs, text and image buttons and inline images
// appended left to right, wrapped at a fixed line width and grouped in paragraphs so that the
// oldest one can be dropped (chat logs). Inside a text box it also takes keyboard input.
//
// Layout works in pixels (points x the content scale): the cursor, the row height, item sizes
// and the run quads. The cursor's y is the top of the current row, 0 on the first row and
// negative below, so the control draws downward from its origin; child widgets are placed in
// points. Every row advances by one row height, the tallest item added since the last clear.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "CCIMEDelegate.h"
#include "CCRefPtr.h"
#include "SCNode.h"
#include "SCTextInput.h"

namespace core2d {
class CCArray;
}

namespace VIZeridu {

class SCButton;
class SCTextAtlas;
class SCTextBox;

// One paragraph: the runs, buttons and images that belong to it, and the summed height of its
// finished rows (pixels). A run belongs to the paragraph in which its last character lies.
struct __TextVectorHeight__ {
    std::vector<core2d::CCRefPtr<SCNode>> items;
    int32_t height = 0;
};

class SCText : public SCNode, public core2d::CCIMEDelegate {
    SC_DECLARE_RUNTIME_CLASS(SCText)

public:
    SCText();
    ~SCText() override;

    // As wide as the window.
    static SCText* text();
    // In "MarkerFelt-Wide" of size 13.
    static SCText* textWithWidth(unsigned int width);
    static SCText* textWithWidthFont(unsigned int width, const char* fontName, float fontSize);
    bool init() override;

    virtual unsigned int getMaxCharCount() { return maxCharCount; }
    virtual void setMaxCharCount(unsigned int count) { maxCharCount = count; }
    // Characters accepted from the keyboard since the last clear.
    virtual unsigned int getCharCount() { return charCount; }
    virtual SCKeyboardType getKeyboardType() { return keyboardType; }
    virtual void setKeyboardType(SCKeyboardType type) { keyboardType = type; }
    virtual SCReturnKeyType getReturnKeyType() { return returnKeyType; }
    virtual void setReturnKeyType(SCReturnKeyType type) { returnKeyType = type; }
    virtual bool initWithWidth(unsigned int width);
    // The line width in points; the content size becomes (width, font size).
    virtual bool initWithWidthFont(unsigned int width, const char* fontName, float fontSize);

    // -- keyboard (the IME dispatcher's side, and the owner's) --
    // Refused while the keyboard gate is closed; otherwise tells the owner's input delegate and
    // begin (or end) handler, and the control is inputting (or not) from then on.
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // On success the view's keyboard gets the control's layout and return key and is shown
    // (hidden when detaching).
    bool attachWithIME() override;
    bool detachWithIME() override;
    // Text up to the first newline is taken when it fits the maximum (else input ends and
    // nothing is inserted) and neither the owner's handler nor delegate takes it; a newline
    // ends input afterwards. Length counts bytes; the text is never read beyond it.
    void insertText(const char* text, int length) override;
    // Removes the owner's last character (a whole UTF-8 sequence); nothing without an owner.
    void deleteBackward() override;
    // The owner's text copy; null without an owner.
    const char* getContentText() override;

    // -- content --
    void addNormalText(const char* text, const core2d::ccColor4B& colour);
    // An underlined button titled with the text in the control's font; scriptBytes become its
    // script content. An empty or null text adds nothing.
    void addTextButton(const char* text, const core2d::ccColor4B& colour, const void* scriptBytes,
                       unsigned int length);
    // Buttons showing a rectangle (points) of a UI image, or the whole image.
    void addImageButton(const char* fileName, const core2d::CCRect& rect, const void* scriptBytes,
                        unsigned int length);
    void addImageButton(const char* fileName, const void* scriptBytes, unsigned int length);
    // An image of a rectangle (points) of a UI image, or the whole image, scaled by factor.
    void addNormalImage(const char* fileName, const core2d::CCRect& rect, float factor);
    void addNormalImage(const char* fileName, float factor);
    // Drops the first paragraph and moves the control up by its height. The last paragraph is
    // never dropped: alone, it is emptied and the next item starts at its left edge.
    void removeTopLine();
    // One empty paragraph, no runs or child widgets, cursor and row height 0, no characters,
    // the owner's copy empty. The height dropped by removeTopLine and the position stay.
    void clear();
    // The height of the text still held, in points.
    unsigned int getTextHeight();
    // Starts a new row when an item of this many pixels does not fit on the current one.
    void adjustmentFocusWithWidth(float width);

    // Sends a tap on one of the control's buttons to the owner's parser delegate.
    void onButtonClicked(core2d::CCNode* node);

    // Touches on also blink the caret every 0.5 s.
    void setTouchEnabled(bool enabled);
    void draw() override;
    // A tap that begins and ends inside the clip rectangle handed down by a clipping container
    // attaches the keyboard; a stand-alone control is never clipped and never takes focus so.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    // The text box that made the control (not retained); null for a stand-alone control.
    void setOwner(SCTextBox* box) { owner = box; }
    SCTextBox* getOwner() const { return owner; }
    bool isInputting() const { return inputting; }
    bool isCaretVisible() const { return caretVisible; }

    // -- layout state, in pixels --
    const std::deque<__TextVectorHeight__>& getParagraphs() const { return paragraphs; }
    // The runs in the order added.
    core2d::CCArray* getRuns() const { return runs; }
    const core2d::CCPoint& getCursor() const { return cursor; }
    unsigned int getRowHeight() const { return rowHeight; }
    int32_t getRemovedHeight() const { return removedHeight; }
    unsigned int getLineWidth() const { return lineWidth; }

private:
    // Ends the current row: the paragraph's height grows by the row height.
    void newRow();
    // A button or image placed at the cursor as a whole item of pixelWidth x pixelHeight.
    void placeItem(SCNode* item, float pixelWidth, uint32_t pixelHeight);
    // A button with the script bytes whose clicks come to onButtonClicked.
    void placeButton(SCButton* button, const void* scriptBytes, unsigned int length);
    void blinkCaret(float dt);
    // The owner's begin, end or insert script handler with the owner's tag.
    void runOwnerHandler(int handler);

    uint32_t maxCharCount = 10000;
    uint32_t charCount = 0;
    SCKeyboardType keyboardType = core2d::SCKeyboardTypeDefault;
    SCReturnKeyType returnKeyType = core2d::SCReturnKeyDone;
    std::string fontName;
    float fontSize = 0;
    uint32_t rowHeight = 0;
    uint32_t lineWidth = 0;  // points
    core2d::CCPoint cursor;
    core2d::CCRefPtr<core2d::CCArray> runs;  // SCTextAtlas
    int32_t removedHeight = 0;
    std::deque<__TextVectorHeight__> paragraphs;  // never empty; the last is the current one
    SCTextBox* owner = nullptr;                   // not retained
    bool pressed = false;
    bool inputting = false;
    bool caretVisible = false;
};

}  // namespace VIZeridu
