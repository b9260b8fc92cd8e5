// The operator package's one game-facing object. The game hands it the identifiers under which the
// operator knows it, starts it (network check, start-up answer, update offer, adverts), sets a few
// display settings, asks it to log in and to sell an item, and listens to its notifications.
// Everything the package shows lies in a window of its own one level above the game's; this
// object decides when that window is key and tells the game when the package opens and closes.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OVInitInfo.h"
#include "OVNewVersionIPA.h"
#include "OVNotificationCenter.h"
#include "OVPlatformServices.h"
#include "OVUIGeometry.h"
#include "OVUIViewController.h"
#include "OVUITimer.h"
#include "OVUIWindow.h"
#include "OVUserCloseTest.h"

class OVAssistiveTouch;
class OVAssistiveTouchMenuViewController;
class OVChargePaymentWebVC;
class LoginStatusView;
class OVMenuButton;
namespace ovui {
class View;
}

// Posted by the message poll when unread messages arrive.
inline constexpr const char OVSystemNewMessageNotification[] = "OVSystemNewMessageNotification";

class OVPlatform : public OVPlatformServices {
public:
    static constexpr int kInitBoxTag = 100;
    static constexpr int kInitBoxSeconds = 1000;
    static constexpr const char* kNotLoggedIn = "您还没有登录，请先登录";

    // The shared instance, made on the first call: portrait only and rotating until the game
    // says otherwise.
    static OVPlatform* defaultOVPlatform();

    // ---- identifiers: opaque texts, copied ----
    void setAppId(const std::string& appId) { m_appId = appId; }
    void setAppKey(const std::string& appKey) { m_appKey = appKey; }
    void setMerchantId(const std::string& merchantId) { m_merchantId = merchantId; }
    void setServerId(const std::string& serverId) { m_serverId = serverId; }
    void setChannelId(const std::string& channelId) { m_channelId = channelId; }
    void setAppScheme(const std::string& appScheme) { m_appScheme = appScheme; }
    const std::string& appId() const override { return m_appId; }
    const std::string& appKey() const override { return m_appKey; }
    const std::string& merchantId() const override { return m_merchantId; }
    const std::string& serverId() const override { return m_serverId; }
    const std::string& channelId() const { return m_channelId; }
    const std::string& appScheme() const override { return m_appScheme; }

    // Starts the package; the retry buttons of the start-up tips call it again.
    void submitInit();
    void initInfoResponse(const OVNotification& note);
    void checkIpaUpdateResponse(const OVNotification& note);
    // Whether an update answer offers a newer build than the game's version.
    static bool offersUpdate(const OVNewVersionIPA* update, const std::string& currentVersion);
    // Opens the download address with the system: web addresses only.
    void plistInstallApp(const std::string& address);
    // The adverts of a moment: 0 at start-up (trigger bit 1), 1 after a login (bit 2).
    void showAdverts(int position);
    void showAdView(std::shared_ptr<adv> advert, int position);

    // ---- settings ----
    void setOVScreenOrientation(unsigned int mask) { m_screenOrientation = mask; }
    unsigned int OVScreenOrientation() const override { return m_screenOrientation; }
    void setOVAutoRotate(bool on) { m_autoRotate = on; }
    bool OVAutoRotate() const override { return m_autoRotate; }
    // Read once, when the floating button is made with the package window.
    void setAssistivePosition(int position) { m_assistivePosition = position; }
    int assistivePosition() const { return m_assistivePosition; }
    void setAssistiveCoordinate(ovui::Point point) { m_assistiveCoordinate = point; }
    ovui::Point assistiveCoordinate() const { return m_assistiveCoordinate; }
    // The game's wish to keep the floating button hidden, applied at once when it exists.
    void setOVAssistiveTouchHidden(bool hidden) override;
    bool OVtouchShouldHidden() const { return m_touchShouldHidden; }
    void setHasAmountInputBox(bool on) { m_hasAmountInputBox = on; }
    bool hasAmountInputBox() const { return m_hasAmountInputBox; }
    void setOVRootView(std::shared_ptr<ovui::View> view) { m_rootView = std::move(view); }
    ovui::View* OVRootView() const { return m_rootView.get(); }

    // ---- login state ----
    // A silent login with the default account when auto-login is on, else the login screen.
    void OVLogin() override;
    bool tryAutoLogin();
    void setIsAutoLogin(bool on);
    // Logs the saved account of that member id in (its emi, when saved).
    void OVLoginUser(const std::string& mid);
    void loginResponse(const OVNotification& note);
    // The captcha screen for a refused login; its answer re-sends the kept attempt.
    void OVVerifiCode(const std::string& vcodeUrl);
    void OVLogout() override;
    void OVLogoutResponse(const OVNotification& note);
    // What a refused login answer leads to (first match wins).
    enum class LoginRefusal { CloseTestBox, Nothing, Captcha, LoginScreen };
    struct RefusalChoice {
        LoginRefusal kind = LoginRefusal::LoginScreen;
        OVUserCloseTest closeTest;
        std::string captchaAddress;
    };
    static RefusalChoice refusalChoice(const Json::Value* answer);
    bool lastLoginSuccess() const { return m_lastLoginSuccess; }

    // ---- banners, the refusal box and the message poll ----
    static constexpr double kWelcomeSeconds = 3.0;
    void appearIsLoginingView(const std::string* userName);
    void disappearIsLoginingView();
    void appearWelcomeView();
    void disMissWelcomeView();
    void appearCloseTestBox(const OVUserCloseTest& record);
    void loginChange();
    void pollingSystemMessages();
    void pollingMessagesResponse(const OVNotification& note);
    void stopPollingSystemMsgs();
    LoginStatusView* isLoginingView() const { return m_isLoginingView.get(); }
    LoginStatusView* loginSuccessView() const { return m_loginSuccessView.get(); }
    ovui::View* closeTestView() const { return m_closeTestView.lock().get(); }
    const ovui::TimerPtr& pollTimer() const { return m_pollTimer; }
    const std::optional<UserInfomation>& userInfomation() const override { return m_user; }
    void setUserInformation(std::optional<UserInfomation> user) override;
    bool isLogin() const { return m_isLogin; }
    bool OVCheckLoginStatus() const { return m_isLogin; }
    std::optional<UserInfomation> OVReadMemberInfo() const { return m_isLogin ? m_user : std::nullopt; }
    std::optional<std::string> currentMemberId() const;
    std::optional<std::string> currentToken() const;

    // ---- pages ----
    void OVPayment(float amount, const std::string& productName, const std::string& productDescribe,
                   const std::string& extInfo);
    void OVpaymentForOVWallet();
    void OVpaymentForOVWalletWithBackButton(bool showBack);
    void OVGetLatestPaymentResult();
    void OVoffenMenuInsert(const std::string& address, const std::string& title);
    void appearOVMemberCenter();
    void disappearOVMemberCenterWithNotification() override;
    void disappearOVChargeCenter() {}
    void dissappearOVAssistive() {}
    const std::shared_ptr<OVChargePaymentWebVC>& rechargeWebVC() const { return m_rechargeWebVC; }

    // ---- the package window ----
    ovui::Window* platformWindow();
    // The window when it exists (null before the first screen).
    ovui::Window* existingPlatformWindow() const { return m_window.get(); }
    void presentViewController(ovui::ViewControllerPtr controller, bool animated, ovui::Completion completion = nullptr);
    void navigationViewController(ovui::ViewControllerPtr controller, bool animated,
                                  ovui::Completion completion = nullptr);
    void pushAmountInputBoxControllerWithPushBlock(std::function<void(const std::string&)> pushBlock);
    // A null note (the login answer's) closes without a window.
    void windowDidBecomeKeyNotification(const OVNotification* note);
    OVAssistiveTouch* assistiveTouch() const { return m_assistiveTouch.get(); }

    // ---- floating menu ----
    void onAssistiveTouch(ovui::View* button);
    void newMessageShow(const OVNotification& note);
    void newMessageHide();
    OVAssistiveTouchMenuViewController* menu() const { return m_menu.get(); }

    // Back to the state at creation: no window, button, user, identifiers or listeners (tests).
    void resetForTesting();

private:
    OVPlatform();
    void observeLogins();
    bool requireLogin();
    // Dismisses what the package window shows, then the window resigns key and hides.
    void closePackageScreens(bool animated, ovui::Completion then = nullptr);
    void hidePackageWindow();
    // Acts on a chosen menu button once the menu has gone; `menuClosed` is the menu's own close.
    void onMenuItem(OVMenuButton& item, std::function<void()> menuClosed);
    std::shared_ptr<OVAssistiveTouchMenuViewController> makeMenu(ovui::Point point, bool showMessage,
                                                                 std::function<void()> dismissed);
    // The package window hides; the button takes that hidden state and its badge.
    void afterMenuClosed(bool hidden);
    void bubbleClosed();
    // The login screen's close: dismissed, window hidden, the refusal box gone.
    void closeLoginScreen();
    std::shared_ptr<LoginStatusView> placeBanner(int status, const std::string* name, float width, float height);
    ovui::Rect placement(float width, float height, ovui::View** parent) const;

    bool m_isLogin = false;
    bool m_touchShouldHidden = false;
    std::unique_ptr<ovui::Window> m_window;
    std::unique_ptr<OVAssistiveTouch> m_assistiveTouch;
    std::shared_ptr<ovui::View> m_rootView;
    std::shared_ptr<OVAssistiveTouchMenuViewController> m_menu;
    bool m_hasAmountInputBox = false;
    bool m_autoRotate = true;
    std::string m_merchantId;
    std::string m_appId;
    std::string m_appKey;
    std::string m_serverId;
    std::string m_channelId;
    std::string m_appScheme;
    int m_assistivePosition = 0;
    std::optional<UserInfomation> m_user;
    unsigned int m_screenOrientation = 2;
    std::shared_ptr<OVChargePaymentWebVC> m_rechargeWebVC;
    ovui::Point m_assistiveCoordinate;
    bool m_lastLoginSuccess = false;
    std::shared_ptr<LoginStatusView> m_isLoginingView;
    std::shared_ptr<LoginStatusView> m_loginSuccessView;
    std::weak_ptr<ovui::View> m_closeTestView;
    ovui::TimerPtr m_pollTimer;
    ovui::TimerPtr m_welcomeTimer;
};
