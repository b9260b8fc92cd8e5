/*
 * Builds the amount box and its overlay host. The box checks the typed text with verdict and, on
 * acceptance, calls backblock(false) then conformBlock; cancel calls backblock(true). The overlay
 * wires its push and disappear blocks into those, drives every box movement through moveBox, which
 * keeps one animation at a time, and listens for the keyboard only between a finished slide-in and
 * a finished slide-out. m_hiding stops keyboard moves once the box starts leaving.
 */
#include "AmountInputBoxView.h"

#include <utility>

#include "NSObjectExternal.h"
#include "OVBundleResources.h"
#include "OVInputValidators.h"
#include "OVMoneyText.h"
#include "OVNotices.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVUIImageView.h"

// ---- the box ----

std::shared_ptr<AmountInputBoxView> AmountInputBoxView::create(const ovui::Rect& frame)
{
    // Subviews are added only after the shared pointer owns the box, since addSubviews calls
    // shared_from_this.
    std::shared_ptr<AmountInputBoxView> box(new AmountInputBoxView(frame));
    box->addSubviews();
    return box;
}

AmountInputBoxView::~AmountInputBoxView()
{
    // Drops the closures the box gave the field, so the field cannot call into a box being
    // destroyed.
    if (m_field)
        m_field->delegate = {};
}

void AmountInputBoxView::addSubviews()
{
    auto background = ovui::ImageView::create(bounds());
    background->setImage(OVBundleResources::imageNamed("ovt_inputAmountBox_bg"));
    addSubview(background);

    m_field = OVBaseTextField::textFieldWithLeftImage("ovt_inputAmountBox_sign", "请输入金额",
                                                      {0, 31, frame().width(), 46});
    m_field->setBackground(OVBundleResources::imageNamed("ovt_inputAmountBox_input_bg"));
    m_field->setSecureTextEntry(false);
    std::weak_ptr<ovui::View> weak = shared_from_this();
    // The closures held by the field and buttons see the box only weakly; a strong capture would
    // make the box own itself through its subviews.
    const auto box = [weak]() { return std::static_pointer_cast<AmountInputBoxView>(weak.lock()); };
    m_field->delegate.shouldReturn = [box](ovui::TextField& field) {
        field.resignFirstResponder();
        if (auto self = box())
            self->conformClicked();
        return false;
    };
    addSubview(m_field);

    // Both buttons are 95 by 35 at y 92; confirm sits at x 39, cancel at x 159.
    const auto button = [&](float x, const char* normal, const char* pressed, void (AmountInputBoxView::*action)()) {
        auto b = ovui::Button::create({x, 92, 95, 35});
        b->setImage(OVBundleResources::imageNamed(normal), ovui::ControlStateNormal);
        b->setImage(OVBundleResources::imageNamed(pressed), ovui::ControlStateHighlighted);
        b->addTarget(ovui::ControlEvent::TouchUpInside, [box, action](ovui::Button&) {
            if (auto self = box())
                ((*self).*action)();
        });
        addSubview(b);
        return b;
    };
    m_confirm = button(39, "ovt_inputAmountBox_conform_normal", "ovt_inputAmountBox_conform_pressed",
                       &AmountInputBoxView::conformClicked);
    m_cancel = button(159, "ovt_inputAmountBox_cancel_normal", "ovt_inputAmountBox_cancel_pressed",
                      &AmountInputBoxView::cancelClicked);
}

std::optional<std::string> AmountInputBoxView::verdict(const std::string& text)
{
    if (text.empty())
        return std::string(kEmpty);
    // The checks read the amount in single precision, as the server's clients always have.
    const double value = ovmoney::singlePrecision(ovmoney::leadingNumber(text));
    // Checked before the format, so any text whose leading number reads as 0 gets the zero toast.
    if (value == 0)
        return std::string(kZero);
    if (OVInputValidators::validateMoney(text)) {
        if (value > 100000)
            return std::string(kTooGreat);
        return std::nullopt;
    }
    // A rejected text is called too small when its value is under 0.01, such as 0.005, and
    // malformed otherwise.
    return std::string(value < 0.01 ? kTooSmall : kMalformed);
}

void AmountInputBoxView::conformClicked()
{
    // Keeps the box alive while the blocks run, even if one of them removes it from its host.
    auto keep = shared_from_this();
    const std::string text = m_field ? m_field->text() : "";
    // Without a field the text is empty and the empty toast is shown.
    if (std::optional<std::string> refusal = m_field ? verdict(text) : std::optional<std::string>(kEmpty)) {
        OVNotices::messageBox(*refusal);
        return;
    }
    m_field->resignFirstResponder();
    // The blocks are copied first: either may take the box away.
    auto back = backblock;
    auto conform = conformBlock;
    if (back)
        back(false);
    if (conform)
        conform(text);
}

void AmountInputBoxView::cancelClicked()
{
    auto keep = shared_from_this();
    // The keyboard is dismissed here only when the overlay hosts the box.
    if (dynamic_cast<AmountInputBoxCustomView*>(superview()) && m_field)
        m_field->resignFirstResponder();
    if (auto back = backblock)
        back(true);
}

std::optional<float> amountBoxLift(float boxY, float hostHeight, float keyboardHeight)
{
    const float bottom = boxY + AmountInputBoxView::kHeight;
    const float limit = hostHeight - keyboardHeight;
    if (bottom <= limit)
        return std::nullopt;
    // Example: a box at y 300 in a 768-high host with a 400-high keyboard has bottom 444 and limit
    // 368, so it goes to 300 - 72 = 228 and its bottom lands at 372.
    return boxY - (bottom - limit - 4);
}

// ---- the overlay ----

std::shared_ptr<AmountInputBoxCustomView> AmountInputBoxCustomView::create(const ovui::Rect& frame)
{
    std::shared_ptr<AmountInputBoxCustomView> overlay(new AmountInputBoxCustomView(frame));
    overlay->setBackgroundColor(ovui::Color::clear());
    const float w = AmountInputBoxView::kWidth;
    const float h = AmountInputBoxView::kHeight;
    // A y equal to the host's height puts the box just out of sight below it.
    overlay->m_box = AmountInputBoxView::create({(frame.width() - w) / 2, frame.height(), w, h});
    overlay->addSubview(overlay->m_box);
    return overlay;
}

AmountInputBoxCustomView::~AmountInputBoxCustomView()
{
    // The keyboard observers capture a raw this, so they go with the overlay.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_animation)
        ovui::Animation::cancel(m_animation);
}

void AmountInputBoxCustomView::moveBox(float y, double seconds, std::function<void()> done)
{
    // Cancelling the running movement keeps two animations from setting the frame at once.
    if (m_animation)
        ovui::Animation::cancel(m_animation);
    const float from = m_box->frame().y();
    std::weak_ptr<ovui::View> weakBox = m_box;
    std::weak_ptr<ovui::View> weakSelf = shared_from_this();
    m_animation = ovui::Animation::run(
        seconds,
        [weakBox, from, y](float progress) {
            if (auto box = weakBox.lock()) {
                ovui::Rect frame = box->frame();
                frame.origin.y = from + (y - from) * progress;
                box->setFrame(frame);
            }
        },
        [weakSelf, done = std::move(done)](bool finished) {
            // done is skipped when the overlay is gone or the completion reports an unfinished
            // animation.
            auto self = std::static_pointer_cast<AmountInputBoxCustomView>(weakSelf.lock());
            if (self && finished && done)
                done();
        });
}

void AmountInputBoxCustomView::observeKeyboard(bool on)
{
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    // Both observations are removed first, so turning observing on twice registers each
    // notification once.
    centre->removeObserver(this, UIKeyboardDidShowNotification);
    centre->removeObserver(this, UIKeyboardDidHideNotification);
    m_observing = on;
    if (!on)
        return;
    centre->addObserver(this, UIKeyboardDidShowNotification, [this](const OVNotification& n) { keyboardDidShow(n); });
    centre->addObserver(this, UIKeyboardDidHideNotification, [this](const OVNotification& n) { keyboardDidHide(n); });
}

void AmountInputBoxCustomView::boxShow()
{
    if (m_pushBlock)
        m_box->conformBlock = m_pushBlock;
    if (m_disappearBlock) {
        std::weak_ptr<ovui::View> weak = shared_from_this();
        // Whatever the flag, closing the box slides the overlay out.
        m_box->backblock = [weak](bool) {
            if (auto self = weak.lock())
                static_cast<AmountInputBoxCustomView*>(self.get())->boxHide();
        };
    }
    std::weak_ptr<ovui::View> weak = shared_from_this();
    // For a 768-high host the box's y becomes (768 - 144) / 2 = 312.
    moveBox((frame().height() - AmountInputBoxView::kHeight) / 2, kSlideSeconds, [weak] {
        if (auto self = weak.lock())
            if (ovui::Device::userInterfaceIdiom() != ovui::Idiom::Pad)
                static_cast<AmountInputBoxCustomView*>(self.get())->observeKeyboard(true);
    });
}

void AmountInputBoxCustomView::boxHide()
{
    // Set before the slide so keyboard notifications arriving meanwhile no longer move the box.
    m_hiding = true;
    std::weak_ptr<ovui::View> weak = shared_from_this();
    moveBox(frame().height(), kSlideSeconds, [weak] {
        auto self = std::static_pointer_cast<AmountInputBoxCustomView>(weak.lock());
        if (!self)
            return;
        if (ovui::Device::userInterfaceIdiom() != ovui::Idiom::Pad)
            self->observeKeyboard(false);
        if (auto disappear = self->m_disappearBlock)
            disappear(true);
    });
}

void AmountInputBoxCustomView::adjustSize()
{
    if (ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad)
        return;
    float w = frame().width();
    float h = frame().height();
    const bool landscape = ovui::Device::isLandscape();
    // Width and height are swapped when they disagree with the orientation: in landscape a 320 by
    // 480 frame becomes 480 by 320, and the box goes to (93.5, 88).
    if ((landscape && w < h) || (!landscape && w > h))
        std::swap(w, h);
    setFrame({0, 0, w, h});
    m_box->setFrame({(w - AmountInputBoxView::kWidth) / 2, (h - AmountInputBoxView::kHeight) / 2,
                     AmountInputBoxView::kWidth, AmountInputBoxView::kHeight});
}

void AmountInputBoxCustomView::keyboardDidShow(const OVNotification& note)
{
    if (m_hiding)
        return;
    const float keyboard =
        note.userInfo.isObject() ? static_cast<float>(NSNullSafe::floatValue(note.userInfo["height"])) : 0;
    if (std::optional<float> y = amountBoxLift(m_box->frame().y(), frame().height(), keyboard))
        moveBox(*y, kKeyboardSeconds, nullptr);
}

void AmountInputBoxCustomView::keyboardDidHide(const OVNotification&)
{
    if (m_hiding)
        return;
    // Returns the box to the vertical middle.
    moveBox((frame().height() - AmountInputBoxView::kHeight) / 2, kKeyboardSeconds, nullptr);
}
