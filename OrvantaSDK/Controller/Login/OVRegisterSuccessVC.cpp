/*
 * A screen that finishes a phone or e-mail registration whose code the previous screen already
 * requested. setAccountInfo must run before the view loads, because addSubviews builds the
 * controls for the stored way and ends with sendCaptcha, which starts the 60-second countdown. A
 * resend goes through OVSendRegistrationCode and restarts the countdown when it succeeds. "完成"
 * sends the account, password and code under the verify-register tag, and registerfinish saves the
 * account, closes the login screen through the dissapear block and posts OVLoginOneUser with the
 * member id.
 */
#include "OVRegisterSuccessVC.h"

#include <cctype>

#include "OVAccountStore.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVLoginViews.h"
#include "OVNotices.h"
#include "OVPlatformServices.h"
#include "OVRegisterCommon.h"
#include "OVUIDevice.h"
#include "OVUIImageView.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

constexpr float kFieldHeight = 45;
// The longest host name allowed in total, dots included.
constexpr size_t kMaxHostLength = 253;

// Letters, digits and hyphens in dot-separated labels of 1 to 63 characters.
bool isHostName(const std::string& host)
{
    if (host.empty() || host.size() > kMaxHostLength)
        return false;
    // Characters in the label being read, reset at each dot.
    size_t label = 0;
    for (const char c : host) {
        if (c == '.') {
            // An empty label rejects a leading dot or two dots in a row, as in "a..com".
            if (label == 0)
                return false;
            label = 0;
            continue;
        }
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-')
            return false;
        if (++label > 63)
            return false;
    }
    // A trailing dot leaves an empty last label, so "example.com." is refused.
    return label != 0;
}

}  // namespace

OVRegisterSuccessVC::~OVRegisterSuccessVC()
{
    OrvantaAPI::clearListener(this);
}

// Only stores the values; the controls read them when the view loads, so calling it later changes
// nothing on screen.
void OVRegisterSuccessVC::setAccountInfo(const std::string& account, const std::string& password, int registerType)
{
    m_userAccoutText = account;
    m_passWordText = password;
    m_registertype = registerType;
}

std::string OVRegisterSuccessVC::webMailAddress(const std::string& account)
{
    const size_t at = account.find('@');
    if (at == std::string::npos)
        return "";
    const size_t end = account.find('@', at + 1);
    const std::string domain = account.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    // The address is built from typed text: only a host name may follow "mail.".
    if (!isHostName(domain))
        return "";
    return "http://mail." + domain;
}

// ---- building ----

void OVRegisterSuccessVC::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setBackgroundColor(ovui::Color::clear());
    view()->setFrame(screen);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    // The panel is 200 high but placed as if it were 250 high, so it sits 25 points above centre;
    // adjustSize recentres it when the view appears.
    m_mainView = OVMakePanel({15, (screen.height() - 250) / 2, screen.width() - 30, 200});
    view()->addSubview(m_mainView);
    addSubviews();
}

void OVRegisterSuccessVC::addSubviews()
{
    const float width = m_mainView->frame().width();
    const auto self = OVWeakSelf(this);
    // Builds a button handler that calls the given member through the weak getter and does nothing
    // once the screen is freed.
    const auto action = [self](void (OVRegisterSuccessVC::*method)()) {
        return [self, method](ovui::Button&) {
            if (auto* screen = self())
                (screen->*method)();
        };
    };

    // Unknown ways get an empty title.
    m_titleLabel = OVPanelTitle({(width - 100) / 2, 0, 100, 40},
                                m_registertype == 4 ? "邮箱验证" : m_registertype == 0 ? "短信验证" : "");
    m_mainView->addSubview(m_titleLabel);

    auto close = OVBaseView::closeButton();
    close->setFrame({width - close->frame().width() - 28, 0, 50, 40});
    close->addTarget(ovui::ControlEvent::TouchUpInside, action(&OVRegisterSuccessVC::quitLogin));
    m_mainView->addSubview(close);

    auto back = OVBaseView::goBackButton();
    back->setFrame({10, 0, back->frame().width(), 40});
    back->addTarget(ovui::ControlEvent::TouchUpInside, action(&OVRegisterSuccessVC::gobackLogin));
    m_mainView->addSubview(back);

    auto content = ovui::View::create({13, m_titleLabel->frame().maxY() + 10, width - 26, 90});
    content->setBackgroundColor(ovui::Color::clear());
    m_mainView->addSubview(content);

    m_btnRequestCaptcha = OVBaseView::sendVerifyCodeButton();
    m_btnRequestCaptcha->addTarget(ovui::ControlEvent::TouchUpInside, action(&OVRegisterSuccessVC::requestForCaptcha));
    const ovui::Size buttonSize = m_btnRequestCaptcha->frame().size;
    const ovui::Color hintColour = OVBundleResources::colorWithHex("6d808d");

    // Phone way: a code field whose right view holds the resend button, with a hint line under it.
    if (m_registertype == 0) {
        m_validateCodeTextField =
            OVBaseTextField::textFieldWithLeftImage("", "请输入6位验证码", {0, 0, width - 26, kFieldHeight});
        m_validateCodeTextField->setBackground(OVBaseView::stretchableImage("ovt_textfied_box_bg", 4, 4));
        auto holder = ovui::View::create({0, 0, 90, kFieldHeight});
        holder->setBackgroundColor(ovui::Color::clear());
        // The vertical offset inside the 45-high holder is 45 / 4 - 4 = 7.25.
        m_btnRequestCaptcha->setFrame({10, kFieldHeight / 4 - 4, buttonSize.width, buttonSize.height});
        holder->addSubview(m_btnRequestCaptcha);
        m_validateCodeTextField->setRightView(holder);
        content->addSubview(m_validateCodeTextField);
        const float below = m_validateCodeTextField->frame().maxY();
        auto icon = ovui::ImageView::create({0, below + 12, 16, 16});
        icon->setContentMode(ovui::ContentMode::Center);
        icon->setImage(OVBundleResources::imageNamed("ovr_phoneRegMsgSign"));
        content->addSubview(icon);
        auto hint = OVPlainLabel({icon->frame().maxX() + 3, below + 10, m_validateCodeTextField->frame().width(), 20},
                                 "已发送验证短信至手机,请输入验证码完成注册。", 12, hintColour);
        content->addSubview(hint);
    } else if (m_registertype == 4) {
        // E-mail way: no code field, but a two-line hint, a tappable label that opens the web
        // mail, and the resend button right-aligned under the hint.
        auto hint = OVPlainLabel({0, 0, width - 26, kFieldHeight}, "已发送验证邮件至注册邮箱,请输入验证码完成注册。", 16,
                                 hintColour);
        hint->setNumberOfLines(2);
        content->addSubview(hint);
        m_emailwebSite = OVUILabel::create({width - 100, 22, 80, 20});
        m_emailwebSite->setText("(点击前往)");
        m_emailwebSite->delegate = [self](OVUILabel& label, int tag) {
            if (auto* screen = self())
                screen->myLabel(label, tag);
        };
        content->addSubview(m_emailwebSite);
        m_btnRequestCaptcha->setFrame(
            {hint->frame().width() - buttonSize.width, hint->frame().maxY() + 10, buttonSize.width, buttonSize.height});
        content->addSubview(m_btnRequestCaptcha);
    }

    m_loginButton = OVBaseView::bigOrangeButtonWithTitle("完成");
    // The button sits right under the content view, at y 140: the title's bottom at 40, plus 10,
    // plus the content's 90.
    m_loginButton->setFrame({23, content->frame().maxY(), width - 46, 41});
    m_loginButton->addTarget(ovui::ControlEvent::TouchUpInside, action(&OVRegisterSuccessVC::tryLogin));
    m_mainView->addSubview(m_loginButton);

    // The registration screen already sent the code or mail.
    sendCaptcha();
}

// ---- countdown ----

void OVRegisterSuccessVC::sendCaptcha()
{
    // Unknown ways show no box but still start the countdown.
    if (m_registertype == 0)
        OVNotices::messageBoxDetail(m_mainView.get(), "验证码已发送到您的手机", kAnnouncementSeconds, kAnnouncementTag);
    else if (m_registertype == 4)
        OVNotices::messageBoxDetail(m_mainView.get(), "验证邮件已发送", kAnnouncementSeconds, kAnnouncementTag);
    // Two timers run: a one-shot timer re-enables the button after 60 seconds, and a repeating
    // timer counts the title down each second.
    m_btnRequestCaptcha->setEnabled(false);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Any earlier timers are stopped first, so a resend restarts the count instead of running two
    // counts.
    if (auto old = m_enableTimer.lock())
        old->invalidate();
    m_enableTimer = ovui::Timer::scheduled(kCountdownSeconds, false, [weak](ovui::Timer&) {
        if (auto held = weak.lock())
            static_cast<OVRegisterSuccessVC*>(held.get())->enableRequestVerifyNumberButton();
    });
    m_seconds = kCountdownSeconds;
    if (auto old = m_timer.lock())
        old->invalidate();
    // The repeating timer stops itself once the screen is gone.
    m_timer = ovui::Timer::scheduled(1, true, [weak](ovui::Timer& timer) {
        auto held = weak.lock();
        if (!held) {
            timer.invalidate();
            return;
        }
        static_cast<OVRegisterSuccessVC*>(held.get())->timerMethod();
    });
}

void OVRegisterSuccessVC::timerMethod()
{
    // Starting from 60, the title reads "重新发送(59)" after the first tick, down to "(1)" after the
    // 59th; the 60th tick stops the timer, resets the count and shows the bare title.
    if (m_seconds == 1) {
        if (auto timer = m_timer.lock())
            timer->invalidate();
        m_seconds = kCountdownSeconds;
        m_btnRequestCaptcha->setTitle("重新发送", ovui::ControlStateNormal);
        return;
    }
    --m_seconds;
    m_btnRequestCaptcha->setTitle("重新发送(" + std::to_string(m_seconds) + ")", ovui::ControlStateNormal);
}

void OVRegisterSuccessVC::enableRequestVerifyNumberButton()
{
    m_btnRequestCaptcha->setEnabled(true);
}

// ---- requests ----

void OVRegisterSuccessVC::requestForCaptcha()
{
    // Only ways 0 and 4 send anything; for other ways no HUD shows.
    if (OVSendRegistrationCode(m_registertype, m_userAccoutText, m_passWordText, this,
                               &OVRegisterSuccessVC::requestCaptcha))
        OVNotices::showHub();
}

void OVRegisterSuccessVC::requestCaptcha(const OVNotification& note)
{
    OVNotices::hideHub();
    // Either tag may be the one being listened to, so both are dropped.
    OrvantaAPI::clearlistenTag(OrvantaAPITagRegistPhoneCode, this);
    OrvantaAPI::clearlistenTag(OrvantaAPITagRegistEmailCode, this);
    if (OrvantaAPI::isSuccessNotification(note))
        sendCaptcha();
    else
        OVShowAnswerError(m_mainView.get(), note);
}

void OVRegisterSuccessVC::tryLogin()
{
    if (m_registertype == 0) {
        // The phone way needs a non-empty typed code.
        const std::string code = m_validateCodeTextField ? m_validateCodeTextField->text() : std::string();
        if (code.empty()) {
            OVNotices::messageBox("请输入验证码");
            return;
        }
        OVRequestBoxes::listenTag(OrvantaAPITagVerifyRegister, this, &OVRegisterSuccessVC::registerfinish);
        OrvantaAPI::VerficationRegisterAccountWithMobile(m_userAccoutText, m_passWordText, code);
    } else if (m_registertype == 4) {
        OVRequestBoxes::listenTag(OrvantaAPITagVerifyRegister, this, &OVRegisterSuccessVC::registerfinish);
        // The e-mail way sends an empty code.
        OrvantaAPI::VerficationRegisterAccountWithEmail(m_userAccoutText, m_passWordText, "");
    } else {
        return;
    }
    OVNotices::showHub();
}

void OVRegisterSuccessVC::registerfinish(const OVNotification& note)
{
    OVNotices::hideHub();
    OrvantaAPI::clearlistenTag(OrvantaAPITagVerifyRegister, this);
    if (!OrvantaAPI::isSuccessNotification(note)) {
        OVShowAnswerError(m_mainView.get(), note);
        return;
    }
    // OVSaveRegisteredAccount saves, makes current and announces the account; it returns none when
    // mid or emi is missing.
    const std::optional<std::string> mid = OVSaveRegisteredAccount(OrvantaAPI::responseOf(note));
    if (!mid) {
        // An accepted answer that names no account registered nothing usable.
        OVNotices::messageBox(kOVNetworkTrouble);
        return;
    }
    auto keep = shared_from_this();  // closing the login screen may free this screen
    OVNotices::messageBox("恭喜注册成功");
    // Auto-login is switched on, and OVLoginOneUser carries the member id, only after the login
    // screen is closed.
    quitLogin();
    OVAccountStore::setIsAutoLogin(true);
    OVNotificationCenter::defaultCenter()->postNotification({OVLoginOneUser, *mid});
}

// ---- navigation and layout ----

void OVRegisterSuccessVC::quitLogin()
{
    if (m_dissapearBlock) {
        // A copy is called, so the block stays alive even if calling it frees this screen and its
        // member.
        auto block = m_dissapearBlock;
        block();
    }
}

void OVRegisterSuccessVC::gobackLogin()
{
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void OVRegisterSuccessVC::myLabel(OVUILabel&, int)
{
    // An account without a valid host after the at sign opens nothing.
    const std::string address = webMailAddress(m_userAccoutText);
    if (!address.empty())
        ovui::Application::openURL(address);
}

void OVRegisterSuccessVC::adjustSize()
{
    OVCentreInSuperview(m_mainView.get());
}

void OVRegisterSuccessVC::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    adjustSize();
}

void OVRegisterSuccessVC::willAnimateRotationToInterfaceOrientation(int, double)
{
    // After rotation the view takes the new screen bounds before the panel is recentred.
    if (isViewLoaded())
        view()->setFrame(ovui::Device::screenBounds());
    adjustSize();
}
