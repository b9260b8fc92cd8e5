// The amount entry: the player types an amount in yuan and confirms it; the push block gets the
// text, the disappear block takes the box away.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVUIButton.h"
#include "OVUITextField.h"
#include "OVUIViewController.h"

class AmountInputBoxViewController : public ovui::ViewController {
public:
    std::function<void(const std::string& amount)> pushBlock;
    std::function<void(bool animated)> disappearBlock;
    void setPushBlock(std::function<void(const std::string&)> block) { pushBlock = std::move(block); }
    void setDisappearBlock(std::function<void(bool)> block) { disappearBlock = std::move(block); }
    // Kept: the box is shown over the current context.
    int modalPresentationStyle = 0;

    ovui::TextField* amountField() const { return m_field.get(); }
    // Confirms what was typed: the box goes, then the push block gets the text.
    void confirm();
    void cancel();

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ovui::TextField> m_field;
};
