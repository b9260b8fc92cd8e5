// The amount box: a 293 x 144 panel with one amount field and confirm and cancel buttons. It
// checks the typed amount (in yuan) and hands the text on unchanged; its host supplies what the
// amount opens and how the host closes. Two hosts wrap it: the full-screen screen
// (AmountInputBoxViewController) and the overlay laid over a page (AmountInputBoxCustomView),
// which slides the box in from below and keeps it above the keyboard.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OVBaseTextField.h"
#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIView.h"

class AmountInputBoxView : public ovui::View {
public:
    static constexpr float kWidth = 293;
    static constexpr float kHeight = 144;

    static constexpr const char* kEmpty = "请输入金额！";
    static constexpr const char* kZero = "金额不能为0！";
    static constexpr const char* kTooGreat = "您输入的金额过大！";
    static constexpr const char* kTooSmall = "您输入的金额不能小于0.01(1奥豆)！";
    static constexpr const char* kMalformed = "您输入的金额格式不合法！";

    static std::shared_ptr<AmountInputBoxView> create(const ovui::Rect& frame);
    ~AmountInputBoxView() override;
    const char* className() const override { return "AmountInputBoxView"; }

    // What the checks say of a typed text: the refusal's toast, or none when it is accepted.
    // The same whatever the locale.
    static std::optional<std::string> verdict(const std::string& text);

    // Receives the amount text once it is accepted.
    std::function<void(const std::string& amount)> conformBlock;
    // Closes the host: NO after an accepted amount (before conformBlock), YES on cancel.
    std::function<void(bool cancelled)> backblock;

    OVBaseTextField* amountField() const { return m_field.get(); }
    ovui::Button* confirmButton() const { return m_confirm.get(); }
    ovui::Button* cancelButton() const { return m_cancel.get(); }

    // The confirm action: a refusal shows its toast and leaves everything as it is.
    void conformClicked();
    void cancelClicked();

private:
    explicit AmountInputBoxView(const ovui::Rect& frame) : ovui::View(frame) {}
    void addSubviews();

    std::shared_ptr<OVBaseTextField> m_field;
    std::shared_ptr<ovui::Button> m_confirm;
    std::shared_ptr<ovui::Button> m_cancel;
};

// The box laid over a host page: it starts out of sight below the host, slides to the middle,
// rises above the keyboard and slides out again. The host removes it in its disappear block.
class AmountInputBoxCustomView : public ovui::View {
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kKeyboardSeconds = 0.2;

    // With the host view's bounds: clear, the box centred across and just below the bottom.
    static std::shared_ptr<AmountInputBoxCustomView> create(const ovui::Rect& frame);
    ~AmountInputBoxCustomView() override;
    const char* className() const override { return "AmountInputBoxCustomView"; }

    void setPushBlock(std::function<void(const std::string&)> block) { m_pushBlock = std::move(block); }
    void setDisappearBlock(std::function<void(bool)> block) { m_disappearBlock = std::move(block); }

    AmountInputBoxView* amountBoxView() const { return m_box.get(); }

    // Gives the box its blocks and slides it to the middle in 0.3 s; from then on (not on the
    // iPad) the box follows the keyboard.
    void boxShow();
    // Slides the box out at the bottom in 0.3 s, stops following the keyboard, then the
    // disappear block runs with YES.
    void boxHide();
    // The interface turned: the overlay takes the orientation's sides and centres the box (not
    // on the iPad).
    void adjustSize();
    void keyboardDidShow(const OVNotification& note);
    void keyboardDidHide(const OVNotification& note);
    bool observesKeyboard() const { return m_observing; }

private:
    explicit AmountInputBoxCustomView(const ovui::Rect& frame) : ovui::View(frame) {}
    void moveBox(float y, double seconds, std::function<void()> done);
    void observeKeyboard(bool on);

    std::function<void(const std::string&)> m_pushBlock;
    std::function<void(bool)> m_disappearBlock;
    std::shared_ptr<AmountInputBoxView> m_box;
    uint64_t m_animation = 0;
    bool m_observing = false;
    bool m_hiding = false;  // the box slides out: the keyboard moves it no more
};

// Where the keyboard leaves room for the box: the box's new y when its bottom (y + 144) passes
// the limit (the host's height less the keyboard's), so that the bottom ends 4 points below the
// limit; none when it clears the limit.
std::optional<float> amountBoxLift(float boxY, float hostHeight, float keyboardHeight);
