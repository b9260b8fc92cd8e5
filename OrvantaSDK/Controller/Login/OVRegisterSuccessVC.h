// The code screen that completes a registration by phone number or e-mail address: the SMS code
// is typed (phone) or the mail is confirmed (e-mail, with a link to the address's web mail), and
// "完成" asks the server to create the account. The code or mail can be sent again once a
// 60-second countdown has run out. A completed registration saves the account, tells the game,
// closes the whole login screen and logs the new account in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVBaseTextField.h"
#include "OVNotificationCenter.h"
#include "OVTappableLabel.h"
#include "OVUIButton.h"
#include "OVUITimer.h"
#include "OVUIViewController.h"

class OVRegisterSuccessVC : public ovui::ViewController {
public:
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kAnnouncementTag = 110;
    static constexpr int kAnnouncementSeconds = 3;

    ~OVRegisterSuccessVC() override;

    // The account (number or address), the password and the way (0 phone, 4 e-mail); set once,
    // before the screen shows.
    void setAccountInfo(const std::string& account, const std::string& password, int registerType);
    void setDissapearBlock(std::function<void()> block) { m_dissapearBlock = std::move(block); }
    const std::function<void()>& dissapearBlock() const { return m_dissapearBlock; }

    void quitLogin();
    void gobackLogin();
    void requestForCaptcha();
    void sendCaptcha();
    void enableRequestVerifyNumberButton();
    void timerMethod();
    void tryLogin();
    void myLabel(OVUILabel& label, int tag);
    void requestCaptcha(const OVNotification& note);
    void registerfinish(const OVNotification& note);
    void adjustSize();
    bool shouldAutorotate() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }
    void willAnimateRotationToInterfaceOrientation(int orientation, double duration);

    // The web-mail address of an account text ("http://mail.<domain>"), or "" when the text has
    // no at sign or the part after it is no host name.
    static std::string webMailAddress(const std::string& account);

    const std::string& userAccoutText() const { return m_userAccoutText; }
    const std::string& passWordText() const { return m_passWordText; }
    int registertype() const { return m_registertype; }
    int seconds() const { return m_seconds; }
    ovui::View* mainView() const { return m_mainView.get(); }
    OVBaseTextField* validateCodeTextField() const { return m_validateCodeTextField.get(); }
    ovui::Button* btnRequestCaptcha() const { return m_btnRequestCaptcha.get(); }
    OVUILabel* emailwebSite() const { return m_emailwebSite.get(); }
    ovui::Button* loginButton() const { return m_loginButton.get(); }
    ovui::Label* titleLabel() const { return m_titleLabel.get(); }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void addSubviews();
    bool knownWay() const { return m_registertype == 0 || m_registertype == 4; }

    std::string m_userAccoutText;
    std::string m_passWordText;
    int m_registertype = 0;
    std::function<void()> m_dissapearBlock;
    ovui::ViewPtr m_mainView;
    std::shared_ptr<ovui::Label> m_titleLabel;
    std::shared_ptr<OVBaseTextField> m_validateCodeTextField;
    std::shared_ptr<ovui::Button> m_btnRequestCaptcha;
    std::shared_ptr<OVUILabel> m_emailwebSite;
    std::shared_ptr<ovui::Button> m_loginButton;
    std::weak_ptr<ovui::Timer> m_timer;
    std::weak_ptr<ovui::Timer> m_enableTimer;
    int m_seconds = kCountdownSeconds;
};
