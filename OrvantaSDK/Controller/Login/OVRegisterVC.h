// Registration: one panel over the login screen with three ways to register, switched in place.
// By phone number or e-mail address the server first confirms the account is free and sends a
// code or a mail, and the code screen completes the registration; by user name one request
// creates the account at once, after a captcha when the server demands one. Phone registration
// is always offered, the other two when the start-up answer lists them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVBaseTextField.h"
#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUILabel.h"
#include "OVUIViewController.h"

class OVRegisterVC : public ovui::ViewController {
public:
    // The ways, as the code screen also numbers them.
    enum Way { WayPhone = 0, WayUserName = 1, WayEmail = 4 };
    static constexpr float kPanelHeight = 220;
    static constexpr float kLandscapeKeyboardTop = -41;

    ~OVRegisterVC() override;

    void setDissapearBlock(std::function<void()> block) { m_dissapearBlock = std::move(block); }
    const std::function<void()>& dissapearBlock() const { return m_dissapearBlock; }
    ovui::View* mainView() const { return m_mainView.get(); }
    void setMainView(ovui::ViewPtr view) { m_mainView = std::move(view); }

    // Runs the close block (the whole login screen goes), when there is one.
    void quitLogin();
    // Back to the login box.
    void onRegister();
    void phoneRegister();
    void userNameRegister(ovui::Button* sender);
    void emailRegister(ovui::Button* sender);
    static void downButton(ovui::Button& sender);
    static void upOutsideButton(ovui::Button& sender);
    void onShowPsd();
    // Checks the two fields and sends the first request of the current way.
    void tryToRegist();
    // Rebuilds the bar, texts and fields for the current way.
    void changeRegisterTab();
    void adjustSize();
    void nikeNameRegistTaped();
    void pushVcodeView(const std::string& captchaAddress);

    void checkAcountWithResult(const OVNotification& note);
    void requestCaptcha(const OVNotification& note);
    void userNameRegirsterWithResult(const OVNotification& note);

    void keyboardWillShow();
    void keyboardWillHide();
    bool shouldAutorotate() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }
    // The screen turned: the view takes the screen's bounds and the panel is centred again.
    void willAnimateRotationToInterfaceOrientation(int orientation, double duration);

    int registertype() const { return m_registertype; }
    bool isShowPsd() const { return m_isShowPsd; }
    ovui::Label* titleLabel() const { return m_titleLabel.get(); }
    OVBaseTextField* usernameTextField() const { return m_usernameTextField.get(); }
    OVBaseTextField* passwordTextField() const { return m_passwordTextField.get(); }
    ovui::Button* isShowPsdButton() const { return m_isShowPsdButton.get(); }
    ovui::Button* registerButton() const { return m_registerButton.get(); }
    ovui::View* bottomView() const { return m_bottomView.get(); }
    ovui::Label* wordLabel() const { return m_wordLabel.get(); }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void addSubviews();
    void setWayTexts();
    std::shared_ptr<ovui::Button> wayButton(const ovui::Rect& frame, const std::string* pic, const std::string* picPressed,
                                            bool aspectFit, const char* normal, const char* highlighted);
    bool shouldChangeAccount(size_t location, size_t length, const std::string& replacement);
    void showCounter(size_t length);
    void endKeyboardObservation();
    // Shows a check's message on the panel and puts the cursor into the field.
    void refuse(const char* message, ovui::TextField* focus);

    ovui::ViewPtr m_mainView;
    std::shared_ptr<ovui::Label> m_titleLabel;
    std::shared_ptr<OVBaseTextField> m_usernameTextField;
    std::shared_ptr<OVBaseTextField> m_passwordTextField;
    std::shared_ptr<ovui::Button> m_isShowPsdButton;
    std::shared_ptr<ovui::Button> m_registerButton;
    ovui::ViewPtr m_bottomView;
    std::shared_ptr<ovui::Label> m_wordLabel;
    bool m_isShowPsd = false;
    int m_registertype = WayPhone;
    std::function<void()> m_dissapearBlock;
    bool m_observingKeyboard = false;
};
