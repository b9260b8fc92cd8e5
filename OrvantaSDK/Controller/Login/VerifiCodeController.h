// The captcha screen: a panel with the picture the server sends for a captcha address, a keypad
// of eight characters and a delete key, and a field that only the keypad writes into. The caller
// gives it a confirm block (the four-character answer) and a close block; the screen knows
// nothing of the request it serves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUITextField.h"
#include "OVUIViewController.h"

class VerifiCodeView : public ovui::View {
public:
    static constexpr float kHeight = 212;
    static constexpr int kKeys = 9;
    static constexpr int kDeleteKey = 2;

    static std::shared_ptr<VerifiCodeView> create(const ovui::Rect& frame, const std::string& vcodeUrl);
    ~VerifiCodeView() override;
    const char* className() const override { return "VerifiCodeView"; }

    std::function<void()> disappearBlock;
    std::function<void(const std::string&)> confirmBlock;

    // The captcha answer (tag 1028): the picture, and the key titles when it offers eight.
    void setData(const OVNotification& note);
    // Asks again for the same address; what was typed is cleared.
    void refreshVerifiCode();
    void deleteText();
    void inputText(ovui::Button& key);
    void confirmTapped();

    ovui::Label* tipMessage() const { return m_tipMessage.get(); }
    ovui::ImageView* verifiCodeImage() const { return m_image.get(); }
    ovui::Button* refreshButton() const { return m_refresh.get(); }
    ovui::TextField* vCodeTextfield() const { return m_field.get(); }
    ovui::Button* confirmButton() const { return m_confirm.get(); }
    const std::vector<std::shared_ptr<ovui::Button>>& keyboardButtons() const { return m_keys; }
    const std::string& textString() const { return m_text; }
    const std::string& vcodeUrl() const { return m_url; }

protected:
    VerifiCodeView(const ovui::Rect& frame, std::string vcodeUrl);

private:
    void build();

    std::shared_ptr<ovui::Label> m_tipMessage;
    std::shared_ptr<ovui::ImageView> m_image;
    std::shared_ptr<ovui::Button> m_refresh;
    std::shared_ptr<ovui::TextField> m_field;
    std::shared_ptr<ovui::Button> m_confirm;
    std::vector<std::shared_ptr<ovui::Button>> m_keys;
    std::string m_text;
    std::string m_url;
};

class VerifiCodeController : public ovui::ViewController {
public:
    explicit VerifiCodeController(std::string vcodeUrl) : m_url(std::move(vcodeUrl)) {}
    static std::shared_ptr<VerifiCodeController> initWithVcodeurl(const std::string& vcodeUrl)
    {
        return std::make_shared<VerifiCodeController>(vcodeUrl);
    }

    // Both are handed to the panel when the view loads: set them before it is shown.
    std::function<void()> dissapear;
    std::function<void(const std::string&)> vcodeConfirm;
    void setDissapear(std::function<void()> block) { dissapear = std::move(block); }
    void setVcodeConfirm(std::function<void(const std::string&)> block) { vcodeConfirm = std::move(block); }
    int modalPresentationStyle = 0;

    VerifiCodeView* verifiCodeView() const { return m_panel.get(); }
    const std::string& vcodeUrl() const { return m_url; }
    // Centres the panel in the view.
    void adjustSize();
    void willAnimateRotation() { adjustSize(); }
    bool shouldAutorotate() const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::string m_url;
    std::shared_ptr<VerifiCodeView> m_panel;
};
