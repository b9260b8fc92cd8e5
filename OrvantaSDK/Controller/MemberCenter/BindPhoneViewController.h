// The two pages of the account-security flow that work with the mobile number: binding a number
// with a six-digit code sent to it (with a 60-second wait before another code), and proving the
// player by a code sent to the bound number. Both have a number field with a send-code button,
// a code field and an action button that waits for an accepted code request.
#pragma once

#include <memory>

#include "AccountSafeTableViewController.h"
#include "OVUITimer.h"

class PhoneCodePage : public AccountSafeTableViewController {
public:
    void onSendSMSButton();
    void sendSMS();
    void onBindButton();
    void bindPhone();
    void SendBindFinished(const OVNotification& note);
    void touchesEnded() override;

    ovui::TextField* phoneNumTextfield() const { return m_phone.get(); }
    ovui::TextField* verificationCodeTextfield() const { return m_code.get(); }
    ovui::Button* sendSMSButton() const { return m_send.get(); }
    ovui::Button* bindButton() const { return m_bind.get(); }
    ovui::Label* titleLabel() const { return m_titleLabel.get(); }

protected:
    struct Look {
        const char* title;
        std::string label;
        const char* numberPlaceholder;
        float codeHeight;
        const char* action;
        int codeTag;
        int checkTag;
    };
    virtual Look look() const = 0;
    virtual void sendCode(const std::string& number) const = 0;
    virtual void sendCheck(const std::string& code) const = 0;
    virtual void codeAccepted() {}
    virtual void checkAccepted() = 0;
    void viewDidLoad() override;

    std::shared_ptr<OVBaseTextField> m_phone;
    std::shared_ptr<OVBaseTextField> m_code;
    std::shared_ptr<ovui::Button> m_send;
    std::shared_ptr<ovui::Button> m_bind;
    std::shared_ptr<ovui::Label> m_titleLabel;
};

class BindPhoneViewController : public PhoneCodePage {
public:
    static constexpr int kWaitSeconds = 60;
    // The placeholder: a mobile number with its middle hidden.
    static constexpr const char* kSampleNumber = "138******00";

    ~BindPhoneViewController() override;
    const char* className() const override { return "BindPhoneViewController"; }

    void timerMethod(ovui::Timer& timer);
    void enableRequestVerifyNumberButton();
    ovui::Timer* timer() const { return m_timer.lock().get(); }
    int seconds() const { return m_seconds; }
    void setSeconds(int seconds) { m_seconds = seconds; }

protected:
    Look look() const override;
    void sendCode(const std::string& number) const override;
    void sendCheck(const std::string& code) const override;
    void codeAccepted() override;
    void checkAccepted() override;

private:
    std::weak_ptr<ovui::Timer> m_timer;
    int m_seconds = kWaitSeconds;
};

class VerifyPhoneFirstViewController : public PhoneCodePage {
public:
    const char* className() const override { return "VerifyPhoneFirstViewController"; }

protected:
    Look look() const override;
    void sendCode(const std::string& number) const override;
    void sendCheck(const std::string& code) const override;
    void checkAccepted() override;
};
