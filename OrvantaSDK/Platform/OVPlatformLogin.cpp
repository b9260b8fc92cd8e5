// The platform object's login state: the silent login with the default account or the login
// screen, every login answer (success, refusal box, captcha, network failure), the login of an
// account chosen or registered on the package's screens, the logout, the two banners and the
// message poll that runs while a player is logged in.
#include "CCCommon.h"
#include "NSObjectExternal.h"
#include "LoginStatusView.h"
#include "OVAccountStore.h"
#include "OVAssistiveTouch.h"
#include "OVBundleResources.h"
#include "OVIdentifiers.h"
#include "OVKeptValues.h"
#include "OVLoginViewController.h"
#include "OVNotices.h"
#include "OVPlatform.h"
#include "OVSystemMsgInfo.h"
#include "OVUIButton.h"
#include "OVUIDevice.h"
#include "OVUIWindow.h"
#include "OVUILabel.h"
#include "OVBaseView.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"
#include "VerifiCodeController.h"

namespace {

// Error code that, found as a number under "code" in a failed login's error value, makes
// loginResponse show the timeout text instead of the general network text.
constexpr int kTimeoutCode = -1001;
// Width shared by both login banners and the refusal box. The heights below give each one its own
// height, and placement centres the rectangle.
constexpr float kBannerWidth = 260;
constexpr float kLoggingInHeight = 85;
constexpr float kWelcomeHeight = 60;
constexpr float kBoxHeight = 130;

// Returns a pointer to the member key, or null when object is null, is not a JSON object or lacks
// the key. Lookups can therefore be chained, as in member(member(a, "close_test"), "state"), which
// stays null if any link is missing.
const Json::Value* member(const Json::Value* object, const char* key)
{
    return object && object->isObject() && object->isMember(key) ? &(*object)[key] : nullptr;
}

// The answer's texts and numbers as the dictionary the game's observers read.
OVDictionary dictionaryOf(const Json::Value& answer)
{
    // A non-object answer gives an empty dictionary.
    OVDictionary out;
    if (!answer.isObject())
        return out;
    // Only scalar members are copied, each as text from NSNullSafe::description. Arrays and nested
    // objects are dropped, so {"code":0,"data":{}} yields only code.
    for (const std::string& key : answer.getMemberNames()) {
        const Json::Value& value = answer[key];
        if (!value.isArray() && !value.isObject())
            out[key] = NSNullSafe::description(value);
    }
    return out;
}

}  // namespace

// ---- logging in ----

void OVPlatform::OVLogin()
{
    // With auto login on, the default account is sent and no screen is shown. That answer also
    // arrives in loginResponse.
    if (tryAutoLogin())
        return;
    auto screen = std::make_shared<OVLoginViewController>();
    screen->modalPresentationStyle = 3;  // over the current context
    screen->setLastLoginSuccess(m_lastLoginSuccess);
    // Closing the screen also removes the refusal box if one is up.
    screen->setDissapear([this] { closeLoginScreen(); });
    // The screen's own success path sets the user, shows the welcome banner, posts the login
    // result and stops listening for the logging-in banner. This is a part of what loginResponse's
    // success branch does.
    screen->setLoginSuccess([this](const UserInfomation& user) {
        setUserInformation(user);
        appearWelcomeView();
        OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformLoginResultNotification, user});
        OVNotificationCenter::defaultCenter()->removeObserver(this, OVIsLoginingStatusAppearNotification);
    });
    presentViewController(std::make_shared<ovui::NavigationController>(screen), false);
    // The logging-in banner appears when this notification is posted, with its text object as the
    // user name. Both success paths remove this observer again.
    OVNotificationCenter::defaultCenter()->addObserverOnce(
        this, OVIsLoginingStatusAppearNotification, "appearIsLoginingView",
        [this](const OVNotification& note) { appearIsLoginingView(note.textObject()); });
    // loginResponse clears this listener on the first answer, so each login attempt registers it
    // anew.
    OVRequestBoxes::listenTag(OrvantaAPITagLogin, this, &OVPlatform::loginResponse);
}

// Closes the package screens, then removes the refusal box in the completion. m_closeTestView is
// only locked here, so a box already gone is skipped.
void OVPlatform::closeLoginScreen()
{
    closePackageScreens(false, [this] {
        if (auto box = m_closeTestView.lock())
            box->removeFromSuperview();
        m_closeTestView.reset();
    });
}

// Returns true once a request with the default account is sent, so the caller skips the screen. A
// missing "user" sends an empty name and a missing "pass" an empty password. The listener is set
// before the request so the answer reaches loginResponse.
bool OVPlatform::tryAutoLogin()
{
    if (!OVAccountStore::isAutoLogin())
        return false;
    const OVDictionary account = OVAccountStore::defaultUser();
    OVRequestBoxes::listenTag(OrvantaAPITagLogin, this, &OVPlatform::loginResponse);
    const auto user = account.find("user");
    const auto pass = account.find("pass");
    OrvantaAPI::Login(user == account.end() ? "" : user->second, std::nullopt,
                      pass == account.end() ? std::optional<std::string>("") : pass->second, std::nullopt);
    return true;
}

void OVPlatform::setIsAutoLogin(bool on)
{
    OVAccountStore::setIsAutoLogin(on);
}

// Logs in an account chosen from the stored list by its mid. The "pass" of the last entry whose
// mid matches is sent as the third argument, or an empty text when no entry matches.
void OVPlatform::OVLoginUser(const std::string& mid)
{
    OVRequestBoxes::listenTag(OrvantaAPITagLogin, this, &OVPlatform::loginResponse);
    std::optional<std::string> emi;
    for (const OVDictionary& entry : OVAccountStore::allUserInformations())
        if (entry.at("mid") == mid)
            emi = entry.at("pass");
    OrvantaAPI::Login(mid, std::nullopt, emi.value_or(""), std::nullopt);
}

// Decides, in this order, where a refused login leads. A close_test notice with a numeric state
// wins: state 0 gives the refusal box and any other state gives nothing. Otherwise a text
// vcode_url gives the captcha screen, and otherwise the login screen. A null answer gives the
// login screen. Example: {"close_test":{"state":1},"vcode_url":"x"} gives Nothing.
OVPlatform::RefusalChoice OVPlatform::refusalChoice(const Json::Value* answer)
{
    RefusalChoice choice;
    // A notice that is not an object, or whose state is not a number, counts as none.
    const Json::Value* notice = member(answer, "close_test");
    const Json::Value* state = member(notice, "state");
    if (notice && notice->isObject() && state && state->isNumeric()) {
        choice.closeTest = OVUserCloseTest::userCloseTestFromDictionary(*notice);
        choice.kind = choice.closeTest.state == 0 ? LoginRefusal::CloseTestBox : LoginRefusal::Nothing;
        return choice;
    }
    // A captcha address that is not a text leads back to the login screen.
    const Json::Value* captcha = member(answer, "vcode_url");
    if (captcha && captcha->isString()) {
        choice.kind = LoginRefusal::Captcha;
        choice.captchaAddress = captcha->asString();
        return choice;
    }
    choice.kind = LoginRefusal::LoginScreen;
    return choice;
}

void OVPlatform::loginResponse(const OVNotification& note)
{
    // The listener is cleared before anything else, so each attempt's answer is handled once.
    OrvantaAPI::clearlistenTag(OrvantaAPITagLogin, this);
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    if (OrvantaAPI::isSuccessNotification(note)) {
        // The attempt is over: nothing of it is kept for a captcha.
        OVKeptValues::setVCodeTempUserPsd(Json::Value());
        m_lastLoginSuccess = true;
        // A response that cannot be read as user information gives a default UserInfomation, and
        // the success path still runs.
        const UserInfomation user =
            UserInfomation::userInfomationWithDictionary(&OrvantaAPI::responseOf(note)).value_or(UserInfomation());
        OVIdentifiers::setUserInformation(user);
        OVAccountStore::saveMidUserName(user.midText(), user.userNameText());
        OVAccountStore::saveMidPassword(user.midText(), user.emiText());
        appearWelcomeView();
        platformWindow();
        windowDidBecomeKeyNotification(nullptr);
        // Auto login is switched on only after a success and off on every failure. The next
        // OVLogin therefore skips the screen only after a login that worked.
        OVAccountStore::setIsAutoLogin(true);
        centre->postNotification({kOVPlatformLoginResultNotification, user});
        // Starts the message poll, which OVLogoutResponse stops on a successful logout.
        pollingSystemMessages();
        centre->removeObserver(this, OVIsLoginingStatusAppearNotification);
        return;
    }
    // A userInfo that is not an object gives the null value. member then returns null for "code",
    // and the timeout check below is false.
    const Json::Value& errorValue = note.userInfo.isObject() ? note.userInfo[kInfoError] : Json::Value::nullSingleton();
    m_lastLoginSuccess = false;
    disappearIsLoginingView();
    centre->removeObserver(this, OVIsLoginingStatusAppearNotification);
    OVAccountStore::setIsAutoLogin(false);
    const Json::Value* answer = note.userInfo.isObject() && note.userInfo.isMember(kInfoResponse)
                                    ? &note.userInfo[kInfoResponse]
                                    : nullptr;
    const RefusalChoice choice = refusalChoice(answer);
    // Kept captcha credentials survive only when the next step is the captcha screen, whose
    // confirm block reads them.
    if (choice.kind != LoginRefusal::Captcha)
        OVKeptValues::setVCodeTempUserPsd(Json::Value());
    switch (choice.kind) {
    case LoginRefusal::CloseTestBox: appearCloseTestBox(choice.closeTest); return;
    case LoginRefusal::Nothing: return;
    case LoginRefusal::Captcha: OVVerifiCode(choice.captchaAddress); return;
    case LoginRefusal::LoginScreen: break;
    }
    // Because auto login was just switched off, OVLogin shows the login screen here. The box then
    // shows the timeout text when error.code is -1001 and the network text for anything else; for
    // example, code -1009 or no code at all gives the network text.
    OVLogin();
    const Json::Value* code = member(&errorValue, "code");
    const bool timedOut = code && code->isNumeric() && code->asInt64() == kTimeoutCode;
    OVNotices::messageBox(timedOut ? "请求超时!login" : "亲，网络不给力，请稍后重试!");
}

// Shows the captcha screen for the address and asks OrvantaAPI for the captcha at that address.
void OVPlatform::OVVerifiCode(const std::string& vcodeUrl)
{
    auto screen = VerifiCodeController::initWithVcodeurl(vcodeUrl);
    screen->modalPresentationStyle = 3;
    screen->setDissapear([this] { closePackageScreens(false); });
    screen->setVcodeConfirm([](const std::string& answer) {
        const Json::Value kept = OVKeptValues::getVcodeTempUserPsd();
        // Without a kept attempt nothing is sent and the confirm does nothing.
        if (!kept.isObject())
            return;
        auto text = [&kept](const char* key) { return kept[key].isString() ? kept[key].asString() : std::string(); };
        // The attempt goes with this re-login; its password is not kept any longer.
        OVKeptValues::setVCodeTempUserPsd(Json::Value());
        // An attempt with an empty password resends its emi as the third argument, otherwise the
        // password as the second. Either way the entered captcha answer goes last.
        if (text("password").empty())
            OrvantaAPI::Login(text("username"), std::nullopt, text("emi"), answer);
        else
            OrvantaAPI::Login(text("username"), text("password"), std::nullopt, answer);
    });
    presentViewController(screen, false);
    OrvantaAPI::getVerifiCode(vcodeUrl);
    // Registered here because the confirm block registers no listener of its own; the resent
    // login's answer then reaches loginResponse.
    OVRequestBoxes::listenTag(OrvantaAPITagLogin, this, &OVPlatform::loginResponse);
    OVNotificationCenter::defaultCenter()->addObserverOnce(
        this, OVIsLoginingStatusAppearNotification, "appearIsLoginingView",
        [this](const OVNotification& note) { appearIsLoginingView(note.textObject()); });
}

// ---- logging out ----

void OVPlatform::OVLogout()
{
    // Hides the floating button before the logout request. The answer arrives in OVLogoutResponse.
    if (m_assistiveTouch)
        m_assistiveTouch->setAssistiveTouchHiden(true, nullptr);
    OVRequestBoxes::listenTag(OrvantaAPITagLogout, this, &OVPlatform::OVLogoutResponse);
    OrvantaAPI::OVLogout();
}

void OVPlatform::OVLogoutResponse(const OVNotification& note)
{
    OrvantaAPI::clearlistenTag(OrvantaAPITagLogout, this);
    // While the platform window is key and visible, the answer is dropped after the listener is
    // cleared. The user then stays logged in and no message appears.
    if (m_window && m_window->isKeyWindow() && !m_window->isHidden())
        return;
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    // On success the user is cleared, the logout result is posted with the answer's scalar fields,
    // and m_isLogin turns false. That makes requireLogin refuse every page. The poll is stopped
    // last.
    if (OrvantaAPI::isSuccessNotification(note)) {
        setUserInformation(std::nullopt);
        OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformLogoutResultNotification, dictionaryOf(answer)});
        m_isLogin = false;
        stopPollingSystemMsgs();
        return;
    }
    // On failure the server's message is shown only when it is present and its text is non-empty.
    const Json::Value* message = member(&answer, kErrorMsg);
    if (message && !message->isNull() && !NSNullSafe::description(*message).empty())
        OVNotices::messageBox(NSNullSafe::description(*message));
}

// ---- banners and the refusal box ----

ovui::Rect OVPlatform::placement(float width, float height, ovui::View** parent) const
{
    // Centres a width×height rectangle in the parent it reports through parent: the root view when
    // set, else the game window's root view. In landscape the root frame's sides are swapped. For
    // example, a 320×568 frame with a 260×85 banner gives x=(568−260)/2=154 and
    // y=(320−85)/2=117.5.
    if (m_rootView) {
        *parent = m_rootView.get();
        const ovui::Rect f = m_rootView->frame();
        if (ovui::Device::isLandscape())
            return {(f.height() - width) / 2, (f.width() - height) / 2, width, height};
        return {(f.width() - width) / 2, (f.height() - height) / 2, width, height};
    }
    ovui::Window* game = ovui::Window::gameWindow();
    *parent = game->rootView();
    const ovui::Rect f = game->frame();
    return {(f.width() - width) / 2, (f.height() - height) / 2, width, height};
}

// The caller keeps the returned banner so it can remove it later. Without a parent the banner is
// built but not added.
std::shared_ptr<LoginStatusView> OVPlatform::placeBanner(int status, const std::string* name, float width, float height)
{
    ovui::View* parent = nullptr;
    const ovui::Rect frame = placement(width, height, &parent);
    auto banner = LoginStatusView::initWithFrame(frame, status, name);
    if (parent)
        parent->addSubview(banner);
    return banner;
}

void OVPlatform::appearIsLoginingView(const std::string* userName)
{
    // Shown once: while the banner is up, further calls do nothing, including the floating-button
    // update.
    if (m_isLoginingView)
        return;
    if (m_assistiveTouch)
        m_assistiveTouch->setAssistiveTouchHiden(m_touchShouldHidden, nullptr);
    m_isLoginingView = placeBanner(LoginStatusView::kLoggingIn, userName, kBannerWidth, kLoggingInHeight);
}

void OVPlatform::disappearIsLoginingView()
{
    if (!m_isLoginingView)
        return;
    m_isLoginingView->removeFromSuperview();
    m_isLoginingView.reset();
}

void OVPlatform::appearWelcomeView()
{
    // The welcome banner replaces the logging-in banner. A second call while the welcome banner is
    // up only removes the logging-in one.
    disappearIsLoginingView();
    if (m_loginSuccessView)
        return;
    if (m_assistiveTouch) {
        m_assistiveTouch->assistiveButton()->setButtonIconState();
        m_assistiveTouch->setAssistiveTouchHiden(m_touchShouldHidden, nullptr);
    }
    std::string name;
    // The name is the nick name, or the user name when the nick name is empty, or empty when no
    // user is set.
    if (m_user)
        name = m_user->nickNameText().empty() ? m_user->userNameText() : m_user->nickNameText();
    m_loginSuccessView = placeBanner(LoginStatusView::kLoggedIn, &name, kBannerWidth, kWelcomeHeight);
    // A one-shot timer removes the banner through the shared platform object after
    // kWelcomeSeconds.
    m_welcomeTimer = ovui::Timer::scheduled(kWelcomeSeconds, false,
                                            [](ovui::Timer&) { defaultOVPlatform()->disMissWelcomeView(); });
}

void OVPlatform::disMissWelcomeView()
{
    // Dropping the timer cancels a pending dismissal when this is called directly.
    m_welcomeTimer.reset();
    if (m_loginSuccessView) {
        m_loginSuccessView->removeFromSuperview();
        m_loginSuccessView.reset();
    }
    // Runs the second advert moment (1) even when no banner was up.
    showAdverts(1);
}

// Builds the refusal box from the notice's tip text and a button that calls loginChange. The box
// is held only through m_closeTestView, which closeLoginScreen locks, so closing the login screen
// removes it.
void OVPlatform::appearCloseTestBox(const OVUserCloseTest& record)
{
    ovui::View* parent = nullptr;
    const ovui::Rect frame = placement(kBannerWidth, kBoxHeight, &parent);
    auto box = ovui::View::create(frame);
    box->setBackgroundColor(OVBundleResources::backgroundColor());
    const float width = frame.width();
    // With width 260 the label is 240 wide at x 10. The button below is 130 wide at x 65, and its
    // y is 20+50+20=90 from the label's frame as created.
    auto text = ovui::Label::create({10, 20, width - 20, 50});
    text->setText(record.tipMsg.value_or(""));
    text->setFontSize(14);
    text->setNumberOfLines(0);
    box->addSubview(text);
    auto button = ovui::Button::create({width / 4, text->frame().maxY() + 20, width / 2, 30});
    button->setTitle("确定");
    button->setBackgroundImage(OVBaseView::stretchableImage("ovt_forgetPsd_bg", 8, 8), ovui::ControlStateNormal);
    button->setBackgroundImage(OVBaseView::stretchableImage("ovt_forgetPsd_bg_pressed", 8, 8),
                               ovui::ControlStateHighlighted);
    button->setTitleColor(OVBundleResources::colorWithHex("acacac"));
    button->addTarget(ovui::ControlEvent::TouchUpInside, [](ovui::Button&) { defaultOVPlatform()->loginChange(); });
    box->addSubview(button);
    if (parent)
        parent->addSubview(box);
    m_closeTestView = box;
}

void OVPlatform::loginChange()
{
    // Auto login must be off first; otherwise OVLogin would resend the default account instead of
    // showing the screen.
    setIsAutoLogin(false);
    OVLogin();
}

// ---- message poll ----

void OVPlatform::pollingSystemMessages()
{
    // Cancels any pending run so that only one poll timer ever exists.
    if (m_pollTimer) {
        m_pollTimer->invalidate();
        m_pollTimer.reset();
    }
    const bool system = OVKeptValues::sysMsgTypeShow();
    const bool action = OVKeptValues::actionMsgTypeShow();
    // With neither message type shown, nothing is requested and no timer remains.
    if (!system && !action)
        return;
    OVRequestBoxes::listenTag(OrvantaAPITagSystemMessages, this, &OVPlatform::pollingMessagesResponse);
    // Type text: "0" for both kinds, "3" for action messages only, "2" for system messages only.
    OrvantaAPI::systemMessagesListType(system && action ? "0" : action ? "3" : "2");
    // Without a positive interval the poll would ask again at once, for ever: it stops here.
    const OVInitInfoPtr info = OVKeptValues::getInInfo();
    const int32_t minutes = info && info->msg_loop_action ? info->msg_loop_action->fqcy_msg : 0;
    if (minutes <= 0) {
        core2d::CCLog("operator package: no message poll interval, polling stops");
        return;
    }
    // One-shot timer that re-enters this method, so each run schedules the next. For example, 5
    // minutes gives 300 seconds.
    m_pollTimer = ovui::Timer::scheduled(minutes * 60.0, false,
                                         [](ovui::Timer&) { defaultOVPlatform()->pollingSystemMessages(); });
}

void OVPlatform::pollingMessagesResponse(const OVNotification& note)
{
    // A failed answer leaves the kept message list unchanged.
    OrvantaAPI::clearlistenTag(OrvantaAPITagSystemMessages, this);
    if (!OrvantaAPI::isSuccessNotification(note))
        return;
    const Json::Value* list = member(&OrvantaAPI::responseOf(note), "msgs");
    std::vector<OVSystemMsgInfoPtr> unread;
    if (list && list->isArray())
        for (const Json::Value& element : *list) {
            OVSystemMsgInfoPtr message = OVSystemMsgInfo::systemMsgInfoFromDictionary(element);
            // "read" of any type is read as an integer; 1 means read.
            if (message && NSNullSafe::intValue(Json::Value(message->isReaded.value_or(""))) != 1)
                unread.push_back(std::move(message));
        }
    // Posts OVSystemNewMessageNotification unless the first unread message has the same msgID as
    // the first one kept before. For example, first ids 7 and 7 post nothing, while an empty new
    // list or an empty kept list always posts.
    const std::vector<OVSystemMsgInfoPtr>& previous = OVKeptValues::readingMsgs();
    const bool same = !previous.empty() && previous.front() && !unread.empty() &&
                      previous.front()->msgID == unread.front()->msgID;
    OVKeptValues::setReadingMsgs(std::move(unread));
    if (!same)
        OVNotificationCenter::defaultCenter()->postNotification({OVSystemNewMessageNotification});
}

void OVPlatform::stopPollingSystemMsgs()
{
    // The listener is also dropped, so an answer already on its way is not handled after logout.
    if (m_pollTimer) {
        m_pollTimer->invalidate();
        m_pollTimer.reset();
    }
    OrvantaAPI::clearlistenTag(OrvantaAPITagSystemMessages, this);
}
