// What the text widgets share about keyboard input: the keyboard layouts and return keys they
// hand to the GL view, the gate that keeps the keyboard attached, the one way they count
// characters, and the interfaces through which a text box tells its watcher about typing and
// hands its text to a markup parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCEGLViewProtocol.h"
#include "ccTypes.h"

namespace VIZeridu {

class SCButton;
class SCEdit;
class SCTextBox;

// The values scripts use (keyboard 0-7, return key 0-10) are the view's own.
using core2d::SCKeyboardType;
using core2d::SCReturnKeyType;

// While false, no rich-text control or edit field attaches to or detaches from the keyboard.
// Starts true; a control sets it again whenever it accepts typed text.
extern bool s_can_detach_input;

// The characters of a UTF-8 text: its bytes that are not continuation bytes (10xxxxxx). Null
// and empty texts have none. Invalid sequences count their lead bytes and stray bytes alike.
uint32_t _calcCharCount(const char* text);

// Where the last character of a non-empty UTF-8 text starts: its last byte that is not a
// continuation byte, never before the first byte (a text of stray continuation bytes is one
// character as a whole).
size_t lastCharacterStart(const std::string& text);

// The GL view's keyboard, shown with a layout and return key, or hidden; nothing without a view.
void showInputKeyboard(SCKeyboardType keyboardType, SCReturnKeyType returnKeyType);
void hideInputKeyboard();

// Watches a text box's typing.
class SCTextBoxDelegate {
public:
    virtual ~SCTextBoxDelegate() = default;

    virtual void onTextBoxBeginInput(SCTextBox* textBox) = 0;
    virtual void onTextBoxEndInput(SCTextBox* textBox) = 0;
    // True when the delegate took the text itself: nothing is inserted then.
    virtual bool onTextBoxInsertText(SCTextBox* textBox, const char* text, int length) = 0;
};

// Watches an edit field's typing.
class SCEditDelegate {
public:
    virtual ~SCEditDelegate() = default;

    virtual void onEditBeginInput(SCEdit* edit) = 0;
    virtual void onEditEndInput(SCEdit* edit) = 0;
    // True when the delegate took the text itself: nothing is inserted then.
    virtual bool onEditInsertText(SCEdit* edit, const char* text, int length) = 0;
};

// Turns marked-up text into a text box's content, and answers the taps on the buttons the
// markup made.
class SCTextParserDelegate {
public:
    virtual ~SCTextParserDelegate() = default;

    virtual void setText(SCTextBox* textBox, const char* text) = 0;
    virtual void addText(SCTextBox* textBox, const char* text) = 0;
    virtual void addLine(SCTextBox* textBox, const char* text) = 0;
    // The button carries the markup's bytes as its script content.
    virtual void onScriptButtonClicked(SCButton* button) = 0;
};

}  // namespace VIZeridu
