// The amount entry as a screen of its own on the package window: the amount box in the middle of
// a clear full-screen view, kept above the keyboard. The presenter's disappear block closes the
// screen (animated on cancel, at once on confirm); its push block then gets the amount.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AmountInputBoxView.h"
#include "OVNotificationCenter.h"
#include "OVUIViewController.h"

class AmountInputBoxViewController : public ovui::ViewController {
public:
    static constexpr double kKeyboardSeconds = 0.2;

    ~AmountInputBoxViewController() override;

    // Set before the view loads: they are copied into the box then.
    std::function<void(const std::string& amount)> pushBlock;
    std::function<void(bool animated)> disappearBlock;
    void setPushBlock(std::function<void(const std::string&)> block) { pushBlock = std::move(block); }
    void setDisappearBlock(std::function<void(bool)> block) { disappearBlock = std::move(block); }
    // Kept: the box is shown over the current context.
    int modalPresentationStyle = 0;

    AmountInputBoxView* amountBoxView() const { return m_box.get(); }
    OVBaseTextField* amountField() const { return m_box ? m_box->amountField() : nullptr; }
    // The box's confirm and cancel buttons.
    void confirm();
    void cancel();

    unsigned int supportedInterfaceOrientations() const override { return 30; }
    // Places the box by the orientation, keeping its size.
    void adjustSize();
    void willAnimateRotationToInterfaceOrientation(int orientation, double duration);
    void keyboardDidShow(const OVNotification& note);
    void keyboardDidHide(const OVNotification& note);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // The centred y of the box in the view.
    float centredY() const;
    void moveBox(float y);

    std::shared_ptr<AmountInputBoxView> m_box;
    uint64_t m_animation = 0;
};
