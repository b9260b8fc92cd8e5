// The login box: account and password fields, the login button, the saved-account drop-down, the
// forgotten-password page, quick registration, and the QQ and Weibo logins that the start-up
// answer offers. It never waits for a login answer: every road closes the login screen through
// the close block and sends a login request, whose answer the platform object handles.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OVBaseTextField.h"
#include "OVInitInfo.h"
#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUILabel.h"
#include "OVUIView.h"
#include "TencentOAuth.h"
#include "UserInfomation.h"

// Posted by a saved account when it is chosen: the login box closes the login screen.
inline constexpr const char OVLoginViewDisappear[] = "OVLoginViewDisappear";

class LoginBoxView : public ovui::View, public TencentSessionDelegate {
public:
    static constexpr float kHeight = 220;
    // The QQ application id the game registered with QQ.
    static constexpr const char* kQQAppId = "1104318017";

    static std::shared_ptr<LoginBoxView> initWithFrame(const ovui::Rect& frame);
    ~LoginBoxView() override;
    const char* className() const override { return "LoginBoxView"; }

    std::function<void()> dissapearBlock;
    std::function<void(const UserInfomation&)> loginSuccess;
    void setDissapearBlock(std::function<void()> block) { dissapearBlock = std::move(block); }
    void setLoginSuccess(std::function<void(const UserInfomation&)> block) { loginSuccess = std::move(block); }

    // After a successful login: the default account's name and the drop-down when there is
    // one; after a failed one: the name typed at the last attempt.
    void updateInputViewsWithUser(const std::optional<OVDictionary>& user, bool lastSuccess);
    void tryLogin();
    void quitLogin();
    void showUsersTable();
    void rightButtonTapped();
    void onRegister();
    void qqLogin();
    void weboLogin();
    void QQloginEnd(const OVNotification& note);
    void didRegistedNotification(const OVNotification& note);

    // TencentSessionDelegate
    void tencentDidLogin() override;
    void tencentDidNotLogin(bool) override {}
    void tencentDidNotNetWork() override {}
    void tencentDidLogout() override {}
    void getUserInfoResponse(const APIResponse& response) override;

    // The saved-account stores agree: every account present in only one of them is deleted.
    static void reconcileStores();
    // The account name of the last attempt that passed the checks (kept across screens).
    static const std::optional<std::string>& lastUsername();
    static void forgetLastUsername();

    ovui::Label* titleLabel() const { return m_titleLabel.get(); }
    ovui::View* inputPanel() const { return m_inputPanel.get(); }
    OVBaseTextField* usernameTextField() const { return m_username.get(); }
    OVBaseTextField* passwordTextField() const { return m_password.get(); }
    ovui::Button* dropdownButton() const { return m_dropdown.get(); }
    // Whether the account field shows its drop-down.
    bool dropdownShown() const { return m_dropdown && !m_dropdown->isHidden(); }
    ovui::Button* psdRightButton() const { return m_psdRightButton.get(); }
    ovui::Button* loginButton() const { return m_loginButton.get(); }
    ovui::Button* closeButton() const { return m_closeButton.get(); }
    ovui::Button* registerButton() const { return m_registerButton.get(); }
    ovui::View* bottomBar() const { return m_bottomBar.get(); }
    ovui::Button* qqButton() const { return m_qqButton.get(); }
    ovui::Button* weiboButton() const { return m_weiboButton.get(); }
    const std::shared_ptr<third_login>& qqEntry() const { return m_qqLogin; }
    const std::shared_ptr<third_login>& weiboEntry() const { return m_weiboLogin; }
    const std::shared_ptr<TencentOAuth>& tencentOAuth() const { return m_tencentOAuth; }

protected:
    explicit LoginBoxView(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void addSubviews();
    void addOtherButtons();
    std::shared_ptr<ovui::Button> thirdLoginButton(const third_login& entry, float x, const char* image,
                                                   void (LoginBoxView::*action)());
    ovui::ViewController* owningController() const;
    template <typename F>
    std::function<void(ovui::Button&)> act(F action);

    std::shared_ptr<ovui::Label> m_titleLabel;
    std::shared_ptr<ovui::View> m_inputPanel;
    std::shared_ptr<OVBaseTextField> m_username;
    std::shared_ptr<OVBaseTextField> m_password;
    std::shared_ptr<ovui::Button> m_dropdown;
    std::shared_ptr<ovui::View> m_psdRightView;
    std::shared_ptr<ovui::Button> m_psdRightButton;
    std::shared_ptr<ovui::Button> m_loginButton;
    std::shared_ptr<ovui::Button> m_closeButton;
    std::shared_ptr<ovui::View> m_bottomBar;
    std::shared_ptr<ovui::Button> m_registerButton;
    std::shared_ptr<ovui::Button> m_qqButton;
    std::shared_ptr<ovui::Button> m_weiboButton;
    std::shared_ptr<third_login> m_qqLogin;
    std::shared_ptr<third_login> m_weiboLogin;
    std::shared_ptr<TencentOAuth> m_tencentOAuth;
};
