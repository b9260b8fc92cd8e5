/*
 * A registration screen with three ways (phone, user name, e-mail), chosen from a bottom bar.
 * viewDidLoad builds the panel, the fields and the register button, then changeRegisterTab
 * rebuilds the bar and the texts for the current way. tryToRegist validates the input. The
 * user-name way registers at once, handled by userNameRegirsterWithResult, which may present a
 * picture captcha. Phone and e-mail first check the account, then request a code and push
 * OVRegisterSuccessVC. m_registertype is the state every step reads, and the dissapear block is
 * passed on so later screens can close the whole login screen.
 */
#include "OVRegisterVC.h"

#include <algorithm>

#include "OVAccountStore.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVImageView.h"
#include "OVInitInfo.h"
#include "OVInputValidators.h"
#include "OVKeptValues.h"
#include "OVLoginViews.h"
#include "OVNikeNameRegisterVC.h"
#include "OVNotices.h"
#include "OVPlatformServices.h"
#include "OVRegisterCommon.h"
#include "OVRegisterSuccessVC.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"
#include "VerifiCodeController.h"

namespace {

constexpr float kFieldHeight = 45;
constexpr float kBarHeight = 40;
constexpr float kWayButtonWidth = 40;
constexpr double kKeyboardMoveSeconds = 0.3;

// The last offered entry of the start-up answer's registration list for a type (2 user name,
// 3 e-mail).
std::shared_ptr<third_login> offeredWay(int type)
{
    // Later matching entries replace earlier ones, so the last offered entry wins; there is none
    // when the start-up info is absent.
    std::shared_ptr<third_login> chosen;
    OVInitInfoPtr info = OVKeptValues::getInInfo();
    if (!info)
        return chosen;
    for (const auto& entry : info->thirdRegistRecords())
        if (entry && entry->type == type && entry->support == 1)
            chosen = entry;
    return chosen;
}

const std::string* nonEmpty(const std::optional<std::string>& text)
{
    // Points into the optional itself, so the entry must outlive the pointer; empty text counts as
    // absent.
    return text && !text->empty() ? &*text : nullptr;
}

bool onlyDigits(const std::string& text)
{
    // Empty text passes, so deletions (an empty replacement) are always allowed.
    return text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

OVRegisterVC::~OVRegisterVC()
{
    // Stops API listenings and keyboard observing, then removes any remaining observers of this
    // screen.
    OrvantaAPI::clearListener(this);
    endKeyboardObservation();
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

// ---- building ----

void OVRegisterVC::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setBackgroundColor(ovui::Color::clear());
    view()->setFrame(screen);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    const float w = screen.width();
    const float h = screen.height();
    // In either orientation the panel is kPanelHeight high; adjustSize recentres it when the view
    // appears.
    const ovui::Rect frame = ovui::Device::isLandscape() ? ovui::Rect{(w - kPanelHeight) / 2, 15, h - 30, kPanelHeight}
                                                         : ovui::Rect{15, (h - kPanelHeight) / 2, w - 30, kPanelHeight};
    m_mainView = OVMakePanel(frame);
    view()->addSubview(m_mainView);
    addSubviews();
    const float width = m_mainView->frame().width();
    // The bar fills the panel's last 40 points; changeRegisterTab fills it and adds it to the
    // panel.
    m_bottomView = ovui::View::create({0, kPanelHeight - kBarHeight, width, kBarHeight});
    m_bottomView->setBackgroundColor(OVBundleResources::backgroundColor());
    // The screen always opens on the phone way.
    m_registertype = WayPhone;
    changeRegisterTab();
}

void OVRegisterVC::addSubviews()
{
    const float width = m_mainView->frame().width();
    const auto self = OVWeakSelf(this);

    m_titleLabel = OVPanelTitle({(width - 100) / 2, 0, 100, 38}, "手机号注册");
    m_mainView->addSubview(m_titleLabel);

    auto close = OVBaseView::closeButton();
    close->setFrame({width - close->frame().width() - 28, 0, 50, 38});
    close->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* screen = self())
            screen->quitLogin();
    });
    m_mainView->addSubview(close);

    m_usernameTextField = OVBaseTextField::textFieldWithLeftImage("", "请输入你的手机号", {13, 38, width - 26, kFieldHeight});
    m_usernameTextField->setLeftImageWithImageName("ovt_login_phone");
    m_usernameTextField->setBackground(OVBaseView::stretchableImage("ovt_Account-box_on.png", 4, 4));
    // On the user-name way, focusing the field puts the counter back and shows the current length.
    m_usernameTextField->delegate.shouldBeginEditing = [self](ovui::TextField& field) {
        OVRegisterVC* screen = self();
        if (screen && screen->m_registertype == WayUserName) {
            if (screen->m_wordLabel)
                field.setRightView(screen->m_wordLabel);
            screen->showCounter(OVUtf16Length(field.text()));
        }
        return true;
    };
    m_usernameTextField->delegate.shouldChangeCharacters = [self](ovui::TextField&, size_t location, size_t length,
                                                                  const std::string& replacement) {
        OVRegisterVC* screen = self();
        // Once the screen is gone, every edit is accepted.
        return !screen || screen->shouldChangeAccount(location, length, replacement);
    };
    m_usernameTextField->delegate.shouldReturn = [](ovui::TextField&) { return true; };
    m_mainView->addSubview(m_usernameTextField);

    m_passwordTextField = OVBaseTextField::textFieldWithLeftImage("", "请设定密码", {13, 83, width - 26, kFieldHeight});
    m_passwordTextField->setLeftImageWithImageName("ovt_register_pwd");
    // The field hides its text while m_isShowPsd is false.
    m_passwordTextField->setSecureTextEntry(!m_isShowPsd);
    m_passwordTextField->setBackground(OVBaseView::stretchableImage("ovt_password-box_under.png", 4, 4));
    m_passwordTextField->delegate.shouldReturn = [self](ovui::TextField&) {
        if (auto* screen = self())
            screen->tryToRegist();
        return true;
    };
    // The eye button sits in the password field's right view and toggles plain text.
    m_isShowPsdButton = ovui::Button::create({10, kFieldHeight / 4 - 4, 60, kFieldHeight / 2 + 4});
    m_isShowPsdButton->setImage(OVBundleResources::imageNamed("ovt_show_psd_off"), ovui::ControlStateNormal);
    m_isShowPsdButton->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* screen = self())
            screen->onShowPsd();
    });
    m_passwordTextField->setRightView(m_isShowPsdButton);
    m_mainView->addSubview(m_passwordTextField);

    m_registerButton = OVBaseView::bigOrangeButtonWithTitle("注  册");
    m_registerButton->setFrame({23, m_passwordTextField->frame().maxY() + 8, width - 46, 40});
    m_registerButton->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* screen = self())
            screen->tryToRegist();
    });
    m_mainView->addSubview(m_registerButton);
}

std::shared_ptr<ovui::Button> OVRegisterVC::wayButton(const ovui::Rect& frame, const std::string* pic,
                                                      const std::string* picPressed, bool aspectFit,
                                                      const char* normal, const char* highlighted)
{
    // A picture named by the start-up answer is drawn in a child image view; without one, the
    // bundle images named by normal and highlighted are used.
    auto button = ovui::Button::create(frame);
    if (pic) {
        auto picture = OVImageView::create(button->bounds());
        picture->setContentMode(aspectFit ? ovui::ContentMode::ScaleAspectFit : ovui::ContentMode::ScaleToFill);
        picture->setUserInteractionEnabled(false);
        picture->setImageWithString(*pic);
        if (picPressed)
            picture->setHighlightedImageWithString(*picPressed);
        button->addSubview(picture);
    } else {
        button->setImage(OVBundleResources::imageNamed(normal), ovui::ControlStateNormal);
        button->setImage(OVBundleResources::imageNamed(highlighted), ovui::ControlStateHighlighted);
    }
    // The child picture is highlighted on touch-down and cleared when the touch ends outside; the
    // way actions clear it on touch-up inside.
    button->addTarget(ovui::ControlEvent::TouchDown, [](ovui::Button& b) { downButton(b); });
    button->addTarget(ovui::ControlEvent::TouchUpOutside, [](ovui::Button& b) { upOutsideButton(b); });
    return button;
}

void OVRegisterVC::setWayTexts()
{
    struct Texts {
        const char* title;
        const char* placeholder;
        const char* icon;
    };
    // Any way other than user name or e-mail gets the phone texts.
    const Texts texts = m_registertype == WayUserName ? Texts{"用户名注册", "请设定用户名", "ovt_login_userName1"}
                        : m_registertype == WayEmail  ? Texts{"邮箱注册", "请输入你的邮箱", "ovt_login_email1"}
                                                      : Texts{"手机号注册", "请输入你的手机号", "ovt_login_phone"};
    m_titleLabel->setText(texts.title);
    m_usernameTextField->setPlaceholder(texts.placeholder);
    m_usernameTextField->setLeftImageWithImageName(texts.icon);
    m_passwordTextField->setPlaceholder("请设定密码");
    m_passwordTextField->setLeftImageWithImageName("ovt_register_pwd");
    // Switching ways clears both fields.
    m_usernameTextField->setText("");
    m_passwordTextField->setText("");
}

void OVRegisterVC::changeRegisterTab()
{
    if (!m_mainView)
        return;
    // The children are copied first because removing each one changes the bar's list.
    std::vector<ovui::ViewPtr> old = m_bottomView->subviews();
    for (const ovui::ViewPtr& child : old)
        child->removeFromSuperview();
    m_wordLabel.reset();
    const float barWidth = m_bottomView->frame().width();
    auto separator = OVSeparatorLine({7, 4, barWidth - 14, 2});
    m_bottomView->addSubview(separator);

    const std::shared_ptr<third_login> userNameWay = offeredWay(2);
    const std::shared_ptr<third_login> emailWay = offeredWay(3);
    // With the separator ending at 6, y = 6 + 11 - 5 = 12.
    const float y = separator->frame().maxY() + 22.f / 2 - 5;
    // The current way's button is 0 wide, so it vanishes and the next button shifts left.
    const auto widthOf = [this](int way) { return m_registertype == way ? 0.f : kWayButtonWidth; };
    const auto self = OVWeakSelf(this);

    // With no other way offered, no chooser shows and the fields keep the phone texts set in
    // addSubviews.
    if (userNameWay || emailWay) {
        auto other = OVPlainLabel({13, y, 90, 22}, "其他注册方式:", 13, OVBundleResources::colorWithHex("909090"));
        m_bottomView->addSubview(other);
        // On these ways the field is reset to full width.
        if (m_registertype == WayUserName || m_registertype == WayEmail) {
            ovui::Rect field = m_usernameTextField->frame();
            field.size.width = m_mainView->frame().width() - 26;
            m_usernameTextField->setFrame(field);
        }
        setWayTexts();
        // Only the user-name way gets a counter label; the other ways clear the right view.
        if (m_registertype == WayUserName) {
            m_wordLabel = ovui::Label::create({0, 0, 40, m_usernameTextField->frame().height()});
            m_wordLabel->setBackgroundColor(ovui::Color::clear());
            m_wordLabel->setTextColor(OVBaseView::grayColor());
            m_wordLabel->setFontSize(13);
            m_usernameTextField->setRightView(m_wordLabel);
        } else {
            m_usernameTextField->setRightView(nullptr);
        }

        // The phone button is always offered once any other way is.
        auto phone = ovui::Button::create({other->frame().maxX(), y, widthOf(WayPhone), 22});
        phone->setImage(OVBundleResources::imageNamed("ovt_login_phone"), ovui::ControlStateNormal);
        phone->setImage(OVBundleResources::imageNamed("ovt_login_phone_pressed"), ovui::ControlStateHighlighted);
        phone->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
            if (auto* screen = self())
                screen->phoneRegister();
        });
        m_bottomView->addSubview(phone);

        float next = phone->frame().maxX();
        if (userNameWay) {
            auto button = wayButton({next, y, widthOf(WayUserName), 22}, nonEmpty(userNameWay->pic),
                                    nonEmpty(userNameWay->picPressed), false, "ovt_login_userName1", "ovt_login_userName2");
            button->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button& b) {
                if (auto* screen = self())
                    screen->userNameRegister(&b);
            });
            m_bottomView->addSubview(button);
            next = button->frame().maxX();
        }
        if (emailWay) {
            auto button = wayButton({next, y, widthOf(WayEmail), 22}, nonEmpty(emailWay->pic),
                                    nonEmpty(emailWay->picPressed), true, "ovt_login_email1", "ovt_login_email2");
            button->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button& b) {
                if (auto* screen = self())
                    screen->emailRegister(&b);
            });
            m_bottomView->addSubview(button);
        }
    }

    // The "已有账号" button is right-aligned. With a 300-wide bar, a 44-wide title and an 8-wide
    // arrow, it starts at 300 - 44 - 15 - 8 = 233, is 62 wide and ends at 295; the arrow sits 5
    // points after the title.
    const std::string title = "已有账号";
    const float titleWidth = OVTextWidth(title, 11);
    ovui::ImagePtr arrow = OVBundleResources::imageNamed("ovt_enter_register");
    const ovui::Size arrowSize = arrow ? arrow->size() : ovui::Size{};
    auto back = ovui::Button::create({barWidth - titleWidth - 15 - arrowSize.width, y,
                                      titleWidth + arrowSize.width + 10, 22});
    back->setTitle(title, ovui::ControlStateNormal);
    back->setFontSize(11);
    back->setTitleColor(OVBundleResources::colorWithHex("909090"), ovui::ControlStateNormal);
    back->setTitleEdgeInsets({0, 0, 0, 15});  // the title keeps clear of the arrow
    auto arrowView = ovui::ImageView::create(
        {titleWidth + 5, (22 - arrowSize.height) / 2, arrowSize.width, arrowSize.height});
    arrowView->setImage(arrow);
    arrowView->setUserInteractionEnabled(false);
    back->addSubview(arrowView);
    back->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto* screen = self())
            screen->onRegister();
    });
    m_bottomView->addSubview(back);
    // The bar is added back to the panel after each rebuild.
    m_mainView->addSubview(m_bottomView);
}

// ---- actions ----

void OVRegisterVC::quitLogin()
{
    if (m_dissapearBlock) {
        auto block = m_dissapearBlock;  // the block may free this screen
        block();
    }
}

void OVRegisterVC::onRegister()
{
    // Returns to the screen below without animation.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(false);
}

void OVRegisterVC::phoneRegister()
{
    m_registertype = WayPhone;
    changeRegisterTab();
}

void OVRegisterVC::userNameRegister(ovui::Button* sender)
{
    // Touch-up inside doesn't clear the picture highlight, so the action does it here.
    if (sender)
        upOutsideButton(*sender);
    m_registertype = WayUserName;
    changeRegisterTab();
}

void OVRegisterVC::emailRegister(ovui::Button* sender)
{
    if (sender)
        upOutsideButton(*sender);
    m_registertype = WayEmail;
    changeRegisterTab();
}

void OVRegisterVC::downButton(ovui::Button& sender)
{
    // Only image-view children change; a button drawn with bundle images has none and is left
    // alone.
    for (const ovui::ViewPtr& child : sender.subviews())
        if (auto* picture = dynamic_cast<OVImageView*>(child.get()))
            picture->setHighlighted(true);
}

void OVRegisterVC::upOutsideButton(ovui::Button& sender)
{
    for (const ovui::ViewPtr& child : sender.subviews())
        if (auto* picture = dynamic_cast<OVImageView*>(child.get()))
            picture->setHighlighted(false);
}

void OVRegisterVC::onShowPsd()
{
    // The image is chosen from the old state, so it shows the state after the toggle.
    m_isShowPsdButton->setImage(OVBundleResources::imageNamed(m_isShowPsd ? "ovt_show_psd_off" : "ovt_show_psd_on"),
                                ovui::ControlStateNormal);
    m_isShowPsd = !m_isShowPsd;
    m_passwordTextField->setSecureTextEntry(!m_isShowPsd);
}

void OVRegisterVC::showCounter(size_t length)
{
    // The shown count stops at 10, so a longer name still reads "10/10".
    if (m_wordLabel)
        m_wordLabel->setText(std::to_string(std::min<size_t>(length, 10)) + "/10");
}

bool OVRegisterVC::shouldChangeAccount(size_t location, size_t length, const std::string& replacement)
{
    // location and length are used as byte offsets into the UTF-8 text; a location past its end
    // replaces nothing.
    const std::string text = m_usernameTextField->text();
    // The change in UTF-16 units, as the platform's fields count them.
    const std::string replaced = location <= text.size() ? text.substr(location, length) : std::string();
    const size_t current = OVUtf16Length(text);
    const size_t added = OVUtf16Length(replacement);
    const size_t removed = OVUtf16Length(replaced);
    // The new length, floored at 0: a 3-unit text with 1 unit replaced by two gives 3 + 2 - 1 = 4.
    const size_t after = current + added - std::min(removed, current + added);
    // Only growing edits are held to the limits, so an overlong text can still be shortened.
    const bool growing = added > removed;
    switch (m_registertype) {
    case WayPhone:
        // Phone: at most 11 units, digits only.
        if (growing && after > 11)
            return false;
        return onlyDigits(replacement);
    case WayUserName: {
        const bool allowed = !(growing && after > 10);
        // The counter updates even for a refused edit.
        showCounter(after);
        return allowed;
    }
    // E-mail addresses get no length or character limit here.
    default:
        return true;
    }
}

void OVRegisterVC::refuse(const char* message, ovui::TextField* focus)
{
    OVNotices::messageBox(m_mainView.get(), message);
    if (focus)
        focus->becomeFirstResponder();
}

void OVRegisterVC::tryToRegist()
{
    // Before the view loads there are no fields to read.
    if (!m_mainView)
        return;
    const std::string account = m_usernameTextField->text();
    const std::string password = m_passwordTextField->text();
    struct Checks {
        const char* emptyAccount;
        bool (*valid)(const std::string&);
        const char* invalidAccount;
    };
    const Checks checks = m_registertype == WayUserName
                              ? Checks{"请输入用户名", OVInputValidators::validateUserName, "用户名为2-10个字符的字母、数字、下划线组合"}
                          : m_registertype == WayEmail ? Checks{"请输入邮箱", OVInputValidators::validateEmailAddress, "邮箱地址格式不正确"}
                                                       : Checks{"请输入手机号", OVInputValidators::validateMobile, "手机号格式不正确"};
    // Checks run in this order: empty account, empty password, account format, password format;
    // only the format errors move focus.
    if (account.empty())
        return refuse(checks.emptyAccount, nullptr);
    if (password.empty())
        return refuse("请输入密码", nullptr);
    if (!checks.valid(account))
        return refuse(checks.invalidAccount, m_usernameTextField.get());
    if (!OVInputValidators::validatePassword(password))
        return refuse("密码为6-16位的数字字母组合", m_passwordTextField.get());

    if (m_registertype == WayUserName) {
        // Listening again changes nothing: each answer is handled once.
        OVRequestBoxes::listenTag(OrvantaAPITagRegisterByUserName, this, &OVRegisterVC::userNameRegirsterWithResult);
        OrvantaAPI::RegisterAccountWithUserid(account, password, std::nullopt);
    } else {
        OVRequestBoxes::listenTag(OrvantaAPITagCheckAccount, this, &OVRegisterVC::checkAcountWithResult);
        // Phone and e-mail first ask whether the account exists, typed as "2" for phone and "3"
        // for e-mail.
        OrvantaAPI::checkAccountIsExist(account, m_registertype == WayEmail ? "3" : "2");
    }
    OVNotices::showHub();
}

// ---- answers ----

void OVRegisterVC::checkAcountWithResult(const OVNotification& note)
{
    OVNotices::hideHub();
    OrvantaAPI::clearlistenTag(OrvantaAPITagCheckAccount, this);
    if (!OrvantaAPI::isSuccessNotification(note)) {
        OVShowAnswerError(m_mainView.get(), note);
        return;
    }
    // On acceptance the code is requested; for ways other than 0 and 4, nothing is sent and no HUD
    // shows.
    if (OVSendRegistrationCode(m_registertype, m_usernameTextField->text(), m_passwordTextField->text(), this,
                               &OVRegisterVC::requestCaptcha))
        OVNotices::showHub();
}

void OVRegisterVC::requestCaptcha(const OVNotification& note)
{
    OVNotices::hideHub();
    OrvantaAPI::clearlistenTag(OrvantaAPITagRegistPhoneCode, this);
    OrvantaAPI::clearlistenTag(OrvantaAPITagRegistEmailCode, this);
    if (!OrvantaAPI::isSuccessNotification(note)) {
        OVShowAnswerError(m_mainView.get(), note);
        return;
    }
    // The typed account, password and way go to the code screen, and the dissapear block is passed
    // on so that screen can close the whole login screen.
    auto code = std::make_shared<OVRegisterSuccessVC>();
    code->setAccountInfo(m_usernameTextField->text(), m_passwordTextField->text(), m_registertype);
    if (m_dissapearBlock)
        code->setDissapearBlock(m_dissapearBlock);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->pushViewController(code, false);
}

void OVRegisterVC::userNameRegirsterWithResult(const OVNotification& note)
{
    OVNotices::hideHub();
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    if (OrvantaAPI::isSuccessNotification(note)) {
        const std::optional<std::string> mid = OVSaveRegisteredAccount(answer);
        if (mid) {
            OrvantaAPI::clearlistenTag(OrvantaAPITagRegisterByUserName, this);
            // If the way was switched meanwhile, the account is still saved and announced, but no
            // login follows.
            if (m_registertype != WayUserName)
                return;
            auto keep = shared_from_this();  // closing the login screen may free this screen
            OVNotices::messageBox("恭喜注册成功");
            quitLogin();
            OVAccountStore::setIsAutoLogin(true);
            OVNotificationCenter::defaultCenter()->postNotification({OVLoginOneUser, *mid});
            return;
        }
        // An accepted answer that names no account registered nothing usable.
        OVNotices::messageBox(kOVNetworkTrouble);
        return;
    } else if (answer.isObject() && answer["vcode_url"].isString() && !answer["vcode_url"].asString().empty()) {
        // A refusal that carries a non-empty "vcode_url" asks for a picture captcha instead of
        // showing the error.
        pushVcodeView(answer["vcode_url"].asString());
        return;
    }
    OVShowAnswerError(m_mainView.get(), note);
}

void OVRegisterVC::pushVcodeView(const std::string& captchaAddress)
{
    auto captcha = std::make_shared<VerifiCodeController>(captchaAddress);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Closing the captcha dismisses what this screen presented, unless the screen is gone.
    captcha->setDissapear([weak] {
        if (auto held = weak.lock())
            held->dismissViewControllerAnimated(false);
    });
    captcha->setVcodeConfirm([weak](const std::string& answer) {
        auto held = weak.lock();
        if (!held)
            return;
        auto* screen = static_cast<OVRegisterVC*>(held.get());
        // The subscription of the first try hears the answer; no HUD for the re-send.
        OrvantaAPI::RegisterAccountWithUserid(screen->m_usernameTextField->text(), screen->m_passwordTextField->text(),
                                              answer);
    });
    // The captcha is presented first, then its picture is fetched.
    presentViewController(captcha, false);
    OrvantaAPI::getVerifiCode(captchaAddress);
}

void OVRegisterVC::nikeNameRegistTaped()
{
    // Pushes the stand-alone user-name page, animated.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->pushViewController(std::make_shared<OVNikeNameRegisterVC>(), true);
}

// ---- layout and keyboard ----

void OVRegisterVC::adjustSize()
{
    OVCentreInSuperview(m_mainView.get());
}

void OVRegisterVC::willAnimateRotationToInterfaceOrientation(int, double)
{
    if (isViewLoaded())
        view()->setFrame(ovui::Device::screenBounds());
    adjustSize();
}

void OVRegisterVC::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    adjustSize();
    // Pads never move the panel; the flag stops a second appearance from adding the observers
    // twice.
    if (ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad || m_observingKeyboard)
        return;
    m_observingKeyboard = true;
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    // The handlers capture this directly; viewWillDisappear and the destructor remove them.
    centre->addObserver(this, UIKeyboardWillShowNotification, [this](const OVNotification&) { keyboardWillShow(); });
    centre->addObserver(this, UIKeyboardWillHideNotification, [this](const OVNotification&) { keyboardWillHide(); });
}

void OVRegisterVC::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    endKeyboardObservation();
}

void OVRegisterVC::endKeyboardObservation()
{
    // Does nothing when not observing, so both callers may run it.
    if (!m_observingKeyboard)
        return;
    m_observingKeyboard = false;
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    centre->removeObserver(this, UIKeyboardWillShowNotification);
    centre->removeObserver(this, UIKeyboardWillHideNotification);
}

void OVRegisterVC::keyboardWillShow()
{
    // Only landscape moves the panel; in portrait it stays where it is.
    if (!m_mainView || !ovui::Device::isLandscape())
        return;
    ovui::Rect frame = m_mainView->frame();
    // The panel moves to the fixed top kLandscapeKeyboardTop over 0.3 seconds.
    frame.origin.y = kLandscapeKeyboardTop;
    OVAnimateFrame(m_mainView.get(), frame, kKeyboardMoveSeconds);
}

void OVRegisterVC::keyboardWillHide()
{
    if (!m_mainView || !ovui::Device::isLandscape())
        return;
    ovui::Rect frame = m_mainView->frame();
    // Moves the panel back to the vertical centre of the view.
    frame.origin.y = (view()->bounds().height() - frame.height()) / 2;
    OVAnimateFrame(m_mainView.get(), frame, kKeyboardMoveSeconds);
}
