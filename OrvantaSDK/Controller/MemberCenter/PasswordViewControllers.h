// The password pages of the account-security flow: proving the player by the login password,
// changing the login password, and setting, changing or (both fields left empty) cancelling
// the pay password.
#pragma once

#include <memory>

#include "AccountSafeTableViewController.h"
#include "OVUIProgressOverlay.h"
#include "OVUITimer.h"

class VerifyLogoPswViewController : public AccountSafeTableViewController {
public:
    // The server proves the password by refusing it as the new password.
    static constexpr const char* kSamePassword = "新密码不能与当前密码相同";

    const char* className() const override { return "VerifyLogoPswViewController"; }
    void verifyPsw();
    void verifyPswFinished(const OVNotification& note);
    void touchesEnded() override;

    ovui::Label* usernameLabel() const { return m_username.get(); }
    ovui::TextField* pswTextField() const { return m_password.get(); }
    ovui::Button* confirmButton() const { return m_confirm.get(); }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ovui::Label> m_username;
    std::shared_ptr<OVBaseTextField> m_password;
    std::shared_ptr<ovui::Button> m_confirm;
    std::weak_ptr<ovui::ProgressOverlay> m_tipHUD;
};

// What the two target pages share: two fields, return moving from the first to the second and
// from the second to the action, the second field lifting the page.
class TwoPasswordPage : public AccountSafeTableViewController {
public:
    virtual void confimeChangePwd() = 0;
    void touchesEnded() override;

    ovui::TextField* theOldPassworldTextfield() const { return m_first.get(); }
    ovui::TextField* theNewPassworldTextfield() const { return m_second.get(); }
    ovui::Button* modifyButton() const { return m_modify.get(); }

protected:
    void buildFields(const char* firstLabel, const char* firstImage, const char* firstPlaceholder,
                     const char* secondLabel, const char* secondImage, const char* secondPlaceholder);
    void showProgress(const char* text);
    void hideProgress();

    std::shared_ptr<OVBaseTextField> m_first;
    std::shared_ptr<OVBaseTextField> m_second;
    std::shared_ptr<ovui::Button> m_modify;
    std::weak_ptr<ovui::ProgressOverlay> m_tipHUD;
};

class ChangePwdViewController : public TwoPasswordPage {
public:
    static constexpr double kSuccessSeconds = 2;

    ~ChangePwdViewController() override;
    const char* className() const override { return "ChangePwdViewController"; }
    void confimeChangePwd() override;
    void changePasswordFinished(const OVNotification& note);
    void goBack();

protected:
    void viewDidLoad() override;

private:
    std::weak_ptr<ovui::ProgressOverlay> m_errorTipHUD;
    std::weak_ptr<ovui::Timer> m_wait;
};

class SettingPayPwdViewController : public TwoPasswordPage {
public:
    const char* className() const override { return "SettingPayPwdViewController"; }
    void confimeChangePwd() override;
    void changePasswordFinished(const OVNotification& note);
    bool hasPayPsw() const { return m_hasPayPsw; }
    void setHasPayPsw(bool has) { m_hasPayPsw = has; }
    ovui::Label* direction() const { return m_direction.get(); }

protected:
    void viewDidLoad() override;

private:
    bool m_hasPayPsw = false;
    std::shared_ptr<ovui::Label> m_direction;
};
