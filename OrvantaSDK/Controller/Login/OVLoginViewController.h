// The login screen: a clear full-screen controller holding the login box and, above it, the
// notice strip. The platform object makes one for each presentation and sets the last result and
// both blocks before its view loads.
#pragma once

#include <functional>
#include <memory>

#include "LoginBoxView.h"
#include "NoticeScrollView.h"
#include "OVNotificationCenter.h"
#include "OVUIViewController.h"
#include "UserInfomation.h"

class OVLoginViewController : public ovui::ViewController {
public:
    static constexpr float kNoticeHeight = 80;
    static constexpr float kNoticeGap = 85;

    ~OVLoginViewController() override;

    bool lastLoginSuccess = false;
    std::function<void()> dissapear;
    std::function<void(const UserInfomation&)> loginSuccess;
    void setLastLoginSuccess(bool success) { lastLoginSuccess = success; }
    void setDissapear(std::function<void()> block) { dissapear = std::move(block); }
    void setLoginSuccess(std::function<void(const UserInfomation&)> block) { loginSuccess = std::move(block); }
    int modalPresentationStyle = 0;

    LoginBoxView* loginBoxView() const { return m_box.get(); }
    NoticeScrollView* noticeScrollView() const { return m_notice.get(); }

    void updateValues();
    // Centres the box and puts the notice strip above it.
    void adjustSize();
    void keyboardDidShow(const OVNotification& note);
    void keyboardDidHide(const OVNotification& note);
    void willAnimateRotation() { adjustSize(); }
    bool shouldAutorotate() const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void moveBoxTo(float y);

    std::shared_ptr<LoginBoxView> m_box;
    std::shared_ptr<NoticeScrollView> m_notice;
    bool m_observingKeyboard = false;
};
