// A one-line text field: placeholder, secure entry, views beside the text (left and right), a
// picture behind it all (its edit box), a clear button while editing, and a delegate of closures
// that may veto beginning, each change and clearing. One field at a time is the first responder;
// the keyboard notes follow it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVUIImage.h"
#include "OVUIView.h"

namespace ovui {

class TextField;

struct TextFieldDelegate {
    std::function<bool(TextField&)> shouldBeginEditing;
    std::function<void(TextField&)> didBeginEditing;
    std::function<void(TextField&)> didEndEditing;
    // Replacing `length` bytes at byte `location` by `replacement`; false keeps the text.
    std::function<bool(TextField&, size_t location, size_t length, const std::string& replacement)>
        shouldChangeCharacters;
    std::function<bool(TextField&)> shouldReturn;
    std::function<bool(TextField&)> shouldClear;
    std::function<void(TextField&)> didChange;
};

class TextField : public View {
public:
    static std::shared_ptr<TextField> create(const Rect& frame = {});
    ~TextField() override;
    const char* className() const override { return "TextField"; }
    std::string displayedText() const override { return m_secure ? std::string() : text(); }

    TextFieldDelegate delegate;

    // Sets the text without asking the delegate.
    void setText(const std::string& text);
    std::string text() const;
    void setPlaceholder(const std::string& placeholder);
    const std::string& placeholder() const { return m_placeholder; }
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return m_secure; }
    void setFontSize(float points);
    void setTextColor(const Color& color);
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setClearButtonWhileEditing(bool on);
    bool showsClearButton() const;
    void setLeftView(ViewPtr view);
    void setRightView(ViewPtr view);
    View* leftView() const { return m_left.get(); }
    View* rightView() const { return m_right.get(); }
    // Stretched over the whole field, below the text and the side views; null draws nothing.
    void setBackground(ImagePtr image);
    const ImagePtr& background() const { return m_background; }

    bool becomeFirstResponder();
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    bool isEditing() const { return isFirstResponder(); }
    static TextField* firstResponder();

    // Typing as the player does: each text goes through the delegate's veto at the caret (the
    // end). Return ends with the delegate's shouldReturn; clear with shouldClear.
    void typeText(const std::string& text);
    void deleteBackward();
    void pressReturn();
    void pressClear();

protected:
    explicit TextField(const Rect& frame);
    void layoutContent() override;

private:
    friend struct TextFieldSignals;
    void updateClearButton();
    bool applyChange(size_t location, size_t length, const std::string& replacement);

    std::string m_text;  // the text without a display
    std::string m_placeholder;
    bool m_secure = false;
    bool m_enabled = true;
    bool m_clearWhileEditing = false;
    bool m_programmatic = false;
    float m_fontSize = 14;
    Color m_textColor = Color::rgb(0x80, 0x80, 0x80);
    ViewPtr m_left;
    ViewPtr m_right;
    ImagePtr m_background;
    _GtkWidget* m_entry = nullptr;
    void* m_css = nullptr;
};

}  // namespace ovui
