// The small dark banner over the game while an account logs in ("自动登录中...", the account
// name and a "切换账户" button) and for a while after a login succeeded ("登录成功" and the name
// followed by "，欢迎回来"). Built whole in its initialiser; never changes afterwards.
#pragma once

#include <memory>
#include <string>

#include "OVUIButton.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIView.h"

class LoginStatusView : public ovui::View {
public:
    static constexpr int kLoggingIn = 0;
    static constexpr int kLoggedIn = 1;
    static constexpr const char* kRotationKey = "rotationAnimation";

    // Status 0: logging in; 1: logged in; others: the success icon and title, nothing below.
    static std::shared_ptr<LoginStatusView> initWithFrame(const ovui::Rect& frame, int status, const std::string* userName);
    const char* className() const override { return "LoginStatusView"; }

    // Removes the banner and asks the platform object for a login.
    void changeUser();

    ovui::ImageView* loginSign() const { return m_loginSign.get(); }
    ovui::Label* title() const { return m_title.get(); }
    ovui::View* contentView() const { return m_contentView.get(); }
    // The "切换账户" button (logging in only).
    ovui::Button* changeButton() const { return m_change.get(); }
    // The icon turns (2π every 2 s at speed 1.5, without end) while logging in.
    bool isSpinning() const { return m_spinning; }

protected:
    explicit LoginStatusView(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void build(int status, const std::string& name);
    void buildWelcomeLine(const std::string& name);
    void buildLoggingInLine(const std::string& name);

    std::shared_ptr<ovui::ImageView> m_loginSign;
    std::shared_ptr<ovui::Label> m_title;
    std::shared_ptr<ovui::View> m_contentView;
    std::shared_ptr<ovui::Button> m_change;
    bool m_spinning = false;
};
