/*
 * Builds the login box's views and wires every button to a member action through a weak reference,
 * so a tap after the box is gone does nothing. initWithFrame lays out the header, the two input
 * fields, the login button and the bottom bar, then subscribes to the disappear notification and
 * prunes the saved-account stores. Typed and QQ logins call the close block and then a login
 * request through OrvantaAPI; QQ first passes through the TencentOAuth callbacks tencentDidLogin
 * and getUserInfoResponse. The Weibo road hands the close block to the web page it pushes. The
 * last attempted account name lives in one static shared by all boxes.
 */
#include "LoginBoxView.h"

#include <set>

#include "EmbeddedWebpageViewController.h"
#include "OVAccountStore.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVImageView.h"
#include "OVKeptValues.h"
#include "OVNotices.h"
#include "OVRegisterVC.h"
#include "OVUIAlert.h"
#include "OVUIViewController.h"
#include "OVUIWindow.h"
#include "OVViewHelpers.h"
#include "OrvantaAPI.h"
#include "UsersTableController.h"

namespace {

constexpr float kHeaderHeight = 38;
constexpr float kFieldHeight = 45;
constexpr float kBarHeight = 36;
// Type codes of third-party login entries in the start-up info; entries of any other type are
// skipped.
constexpr int kQQType = 3;
constexpr int kWeiboType = 4;

// A function-local static, so it outlives every box: after a failed login a newly built box can
// refill the account field from it in updateInputViewsWithUser.
std::optional<std::string>& lastName()
{
    static std::optional<std::string> s_last;
    return s_last;
}

// Measures by building a throwaway label at that font size and asking its fitting width; used to
// centre the header and to size the register button.
float textWidth(const std::string& text, float points)
{
    auto probe = ovui::Label::create();
    probe->setFontSize(points);
    probe->setText(text);
    return probe->sizeThatFits(0).width;
}

// Only OVImageView children are touched, that is the remote picture thirdLoginButton adds when the
// entry has a picture address.
void setPictureHighlight(ovui::Button& button, bool highlighted)
{
    for (const auto& child : button.subviews())
        if (auto* picture = dynamic_cast<OVImageView*>(child.get()))
            picture->setHighlighted(highlighted);
}

}  // namespace

std::shared_ptr<LoginBoxView> LoginBoxView::initWithFrame(const ovui::Rect& frame)
{
    // addSubviews runs only once the shared_ptr owns the box, because its button and field
    // handlers capture self() as a weak reference.
    std::shared_ptr<LoginBoxView> box(new LoginBoxView(frame));
    box->setBackgroundColor(OVBundleResources::backgroundColor());
    box->setCornerRadius(1.5f);
    box->setClipsToBounds(true);
    box->addSubviews();
    LoginBoxView* raw = box.get();
    // The observer is keyed by raw, the same pointer the destructor passes to removeObserver.
    OVNotificationCenter::defaultCenter()->addObserver(raw, OVLoginViewDisappear,
                                                       [raw](const OVNotification&) { raw->quitLogin(); });
    // Runs on every box creation, so stale saved accounts are pruned before the drop-down can list
    // them.
    reconcileStores();
    return box;
}

LoginBoxView::~LoginBoxView()
{
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

// Turns a member-function pointer into a button handler that holds only a weak reference, so a
// handler stored in a button the box owns does not keep the box alive, and a tap after the box is
// gone is ignored.
template <typename F>
std::function<void(ovui::Button&)> LoginBoxView::act(F action)
{
    std::weak_ptr<ovui::View> weak = self();
    return [weak, action](ovui::Button&) {
        if (auto box = weak.lock())
            (static_cast<LoginBoxView*>(box.get())->*action)();
    };
}

void LoginBoxView::addSubviews()
{
    // Everything is laid out from the frame width at this moment; resizing the box later does not
    // move the subviews.
    const float width = frame().width();

    auto header = ovui::View::create({0, 0, width, kHeaderHeight});
    addSubview(header);
    const std::string title = "通行证:登录";
    const float titleWidth = textWidth(title, 17);
    auto logo = ovui::ImageView::create();
    ovui::ImagePtr logoImage = OVBundleResources::imageNamed("ovt_logo_big");
    logo->setImage(logoImage);
    const ovui::Size logoSize = logoImage ? logoImage->size() : ovui::Size{};
    // Logo and title are centred as a pair. For example, width 300, logo 40 wide and title 100
    // wide give x = (300 - 40 - 100 - 2) / 2 = 79; the title then spans 119 to 221, leaving 79
    // points on each side. The trailing -1 lifts the logo one point.
    logo->setFrame({(width - logoSize.width - titleWidth - 2) / 2, (kHeaderHeight - logoSize.height) / 2 - 1,
                    logoSize.width, logoSize.height});
    header->addSubview(logo);
    m_titleLabel = ovui::Label::create({logo->frame().maxX(), 0, titleWidth + 2, kHeaderHeight});
    m_titleLabel->setText(title);
    m_titleLabel->setFontSize(17);
    m_titleLabel->setTextColor(OVBundleResources::colorWithHex("6d808d"));
    m_titleLabel->setBackgroundColor(OVBundleResources::backgroundColor());
    header->addSubview(m_titleLabel);
    m_closeButton = OVBaseView::closeButton();
    const ovui::ImagePtr closeImage = m_closeButton->image(ovui::ControlStateNormal);
    // Positioned from the close image's width; with no image the button starts 28 points from the
    // right edge.
    m_closeButton->setFrame({width - (closeImage ? closeImage->size().width : 0) - 28, 0, 50, kHeaderHeight});
    m_closeButton->addTarget(ovui::ControlEvent::TouchUpInside, act(&LoginBoxView::quitLogin));
    header->addSubview(m_closeButton);

    m_inputPanel = ovui::View::create({13, kHeaderHeight, width - 26, 2 * kFieldHeight});
    addSubview(m_inputPanel);
    const float panelWidth = m_inputPanel->frame().width();
    std::weak_ptr<ovui::View> weak = self();
    // Installs the same two handlers on both fields; they tell the fields apart by comparing the
    // TextField's address with m_username and m_password.
    auto delegateFor = [weak](OVBaseTextField& field) {
        field.delegate.didBeginEditing = [weak](ovui::TextField& f) {
            auto box = weak.lock();
            if (!box)
                return;
            auto* self = static_cast<LoginBoxView*>(box.get());
            // The password is typed afresh every time editing begins.
            if (&f == self->m_password.get())
                f.setText("");
            if (ovui::Window* window = f.window(); window && !window->isKeyWindow())
                window->makeKeyAndVisible();
        };
        field.delegate.shouldReturn = [weak](ovui::TextField& f) {
            auto box = weak.lock();
            if (!box)
                return false;
            auto* self = static_cast<LoginBoxView*>(box.get());
            // Return on the account field moves focus to the password field; return on the
            // password field submits the login.
            if (&f == self->m_username.get())
                self->m_password->becomeFirstResponder();
            else if (&f == self->m_password.get())
                self->tryLogin();
            return false;
        };
    };
    m_username = OVBaseTextField::textFieldWithLeftImage("", "用户名/邮箱/手机号/奥号", {0, 0, panelWidth, kFieldHeight});
    m_username->setBackground(OVBaseView::stretchableImage("ovt_Account-box_on", 4, 4));
    delegateFor(*m_username);
    m_inputPanel->addSubview(m_username);
    m_password = OVBaseTextField::textFieldWithLeftImage("", "输入密码", {0, kFieldHeight, panelWidth, kFieldHeight});
    m_password->setSecureTextEntry(true);
    m_password->setBackground(OVBaseView::stretchableImage("ovt_password-box_under", 4, 4));
    delegateFor(*m_password);
    m_inputPanel->addSubview(m_password);

    m_dropdown = ovui::Button::create({0, 0, kFieldHeight, kFieldHeight});
    m_dropdown->setImage(OVBundleResources::imageNamed("ovt_xiala"));
    m_dropdown->addTarget(ovui::ControlEvent::TouchUpInside, act(&LoginBoxView::showUsersTable));
    // Shown only when the store has a last user; updateInputViewsWithUser changes this after a
    // successful login.
    m_dropdown->setHidden(!OVAccountStore::lastUserInformation());
    m_username->setRightView(m_dropdown);

    m_psdRightView = ovui::View::create({0, 0, 80, kFieldHeight});
    // The 60-point button sits 10 points into the 80-point right view and is vertically centred:
    // 45/4 = 11.25 from the top and 22.5 tall.
    m_psdRightButton = ovui::Button::create({10, kFieldHeight / 4, 60, kFieldHeight / 2});
    m_psdRightButton->setBackgroundImage(OVBaseView::stretchableImage("ovt_forgetPsd_bg", 8, 8), ovui::ControlStateNormal);
    m_psdRightButton->setBackgroundImage(OVBaseView::stretchableImage("ovt_forgetPsd_bg_pressed", 8, 8),
                                         ovui::ControlStateHighlighted);
    m_psdRightButton->setTitle("忘记密码?");
    m_psdRightButton->setFontSize(10);
    m_psdRightButton->setTitleColor(OVBundleResources::colorWithHex("acacac"));
    m_psdRightButton->addTarget(ovui::ControlEvent::TouchUpInside, act(&LoginBoxView::rightButtonTapped));
    m_psdRightView->addSubview(m_psdRightButton);
    m_password->setRightView(m_psdRightView);

    m_loginButton = OVBaseView::bigOrangeButtonWithTitle("登  录");
    // With the box's kHeight of 220, the button spans y 136 (38 + 90 + 8) to 176, leaving 8 points
    // above the bottom bar at 184.
    m_loginButton->setFrame({23, m_inputPanel->frame().maxY() + 8, width - 46, 40});
    m_loginButton->addTarget(ovui::ControlEvent::TouchUpInside, act(&LoginBoxView::tryLogin));
    addSubview(m_loginButton);

    addOtherButtons();
}

// Prefers the entry's remote pictures, shown in an OVImageView over the button, and falls back to
// the bundled images image and image + "_pressed" when there is no picture address. The picture
// ignores touches, so the button still receives them, and the TouchDown and TouchUpOutside
// handlers drive its highlight by hand. The action itself clears the highlight after
// TouchUpInside.
std::shared_ptr<ovui::Button> LoginBoxView::thirdLoginButton(const third_login& entry, float x, const char* image,
                                                             void (LoginBoxView::*action)())
{
    auto button = ovui::Button::create({x, 8, 40, 22});
    if (entry.pic && !entry.pic->empty()) {
        auto picture = OVImageView::create(button->bounds());
        picture->setContentMode(ovui::ContentMode::ScaleToFill);
        picture->setUserInteractionEnabled(false);
        picture->setImageWithString(*entry.pic);
        if (entry.picPressed && !entry.picPressed->empty())
            picture->setHighlightedImageWithString(*entry.picPressed);
        button->addSubview(picture);
    } else {
        button->setImage(OVBundleResources::imageNamed(image), ovui::ControlStateNormal);
        button->setImage(OVBundleResources::imageNamed(std::string(image) + "_pressed"), ovui::ControlStateHighlighted);
    }
    button->addTarget(ovui::ControlEvent::TouchDown, [](ovui::Button& b) { setPictureHighlight(b, true); });
    button->addTarget(ovui::ControlEvent::TouchUpOutside, [](ovui::Button& b) { setPictureHighlight(b, false); });
    button->addTarget(ovui::ControlEvent::TouchUpInside, act(action));
    m_bottomBar->addSubview(button);
    return button;
}

void LoginBoxView::addOtherButtons()
{
    const float width = frame().width();
    // The bar is pinned to the bottom: y = frame height - 36.
    m_bottomBar = ovui::View::create({0, frame().height() - kBarHeight, width, kBarHeight});
    m_bottomBar->setBackgroundColor(OVBundleResources::backgroundColor());
    auto separator = ovui::ImageView::create({7, 0, width - 14, 2});
    separator->setImage(OVBundleResources::imageNamed("ovt_login_sepline"));
    m_bottomBar->addSubview(separator);

    const std::string registerTitle = "快速注册";
    const float r = textWidth(registerTitle, 11);
    ovui::ImagePtr arrow = OVBundleResources::imageNamed("ovt_enter_register");
    const ovui::Size a = arrow ? arrow->size() : ovui::Size{};
    const float buttonHeight = kBarHeight - 2;
    // The right edge always lands 5 points inside the box. For example, width 300, title 44 and
    // arrow 8 give x = 233 and width 62, ending at 295; the arrow sits at 49 inside the button,
    // and the 15-point title inset keeps the title clear of it.
    m_registerButton = ovui::Button::create({width - r - 15 - a.width, 2, a.width + r + 10, buttonHeight});
    m_registerButton->setTitle(registerTitle);
    m_registerButton->setFontSize(11);
    m_registerButton->setTitleColor(OVBundleResources::colorWithHex("909090"));
    m_registerButton->setTitleEdgeInsets({0, 0, 0, 15});  // the title keeps clear of the arrow
    auto arrowView = ovui::ImageView::create({r + 5, (buttonHeight - a.height) / 2, a.width, a.height});
    arrowView->setImage(arrow);
    arrowView->setUserInteractionEnabled(false);
    m_registerButton->addSubview(arrowView);
    m_registerButton->addTarget(ovui::ControlEvent::TouchUpInside, act(&LoginBoxView::onRegister));
    m_bottomBar->addSubview(m_registerButton);

    // The last offered entry of each kind wins; entries not offered are ignored.
    if (OVInitInfoPtr info = OVKeptValues::getInInfo()) {
        for (const auto& entry : info->thirdLoginRecords()) {
            // Only entries whose support flag equals exactly 1 count as offered.
            if (entry->support != 1)
                continue;
            if (entry->type == kQQType)
                m_qqLogin = entry;
            else if (entry->type == kWeiboType)
                m_weiboLogin = entry;
        }
    }
    // The QQ notification observer is added only when QQ is offered; it passes the returning
    // address to TencentOAuth.
    if (m_qqLogin) {
        m_qqButton = thirdLoginButton(*m_qqLogin, 0, "ovt_login_qq", &LoginBoxView::qqLogin);
        LoginBoxView* raw = this;
        OVNotificationCenter::defaultCenter()->addObserver(raw, kOVPlatfromQQloginEnd,
                                                           [raw](const OVNotification& note) { raw->QQloginEnd(note); });
    }
    if (m_weiboLogin)
        m_weiboButton = thirdLoginButton(*m_weiboLogin, m_qqButton ? 40 : 0, "ovt_login_webo", &LoginBoxView::weboLogin);
    addSubview(m_bottomBar);
}

// After a failure, the name typed at the last attempt (empty if none) comes back, and the
// drop-down is left as it was. After a success, the drop-down follows whether a user exists, and
// the field takes the user's "user" value (empty if that key is missing). The field is left
// unchanged when there is no user.
void LoginBoxView::updateInputViewsWithUser(const std::optional<OVDictionary>& user, bool lastSuccess)
{
    if (!lastSuccess) {
        m_username->setText(lastName().value_or(""));
        return;
    }
    m_dropdown->setHidden(!user);
    if (user) {
        const auto name = user->find("user");
        m_username->setText(name == user->end() ? "" : name->second);
    }
}

// Only presence is checked, so a whitespace-only account or password passes. Each message is shown
// over the input panel and stops the attempt.
void LoginBoxView::tryLogin()
{
    const std::string account = m_username->text();
    const std::string password = m_password->text();
    if (account.empty()) {
        OVNotices::messageBox(m_inputPanel.get(), "请输入帐号");
        return;
    }
    if (password.empty()) {
        OVNotices::messageBox(m_inputPanel.get(), "请输入密码");
        return;
    }
    // keep holds the box alive across dissapearBlock, which may release the last other owner while
    // this method still runs.
    auto keep = self();
    m_username->resignFirstResponder();
    m_password->resignFirstResponder();
    // The name is recorded before the screen closes and the request goes out, so a box rebuilt
    // after a failed login can restore it.
    lastName() = account;
    if (dissapearBlock)
        dissapearBlock();
    OrvantaAPI::Login(account, password, std::nullopt, std::nullopt);
}

void LoginBoxView::quitLogin()
{
    auto keep = self();
    if (dissapearBlock)
        dissapearBlock();
}

ovui::ViewController* LoginBoxView::owningController() const
{
    // May return null; every caller checks it before presenting or pushing.
    return OVViewHelpers::viewPresentController(this);
}

void LoginBoxView::showUsersTable()
{
    if (ovui::ViewController* owner = owningController())
        owner->presentViewController(std::make_shared<UsersTableController>(), false);
}

void LoginBoxView::rightButtonTapped()
{
    ovui::ViewController* owner = owningController();
    // Without an owning controller inside a navigation controller, the tap does nothing.
    if (!owner || !owner->navigationController())
        return;
    auto page = std::make_shared<EmbeddedWebpageViewController>();
    page->setForgetPsdRequest();
    owner->navigationController()->pushViewController(page, false);
}

void LoginBoxView::onRegister()
{
    ovui::ViewController* owner = owningController();
    if (!owner || !owner->navigationController())
        return;
    auto registration = std::make_shared<OVRegisterVC>();
    // The registration page receives the same close block, so finishing there closes the login
    // screen too.
    if (dissapearBlock)
        registration->setDissapearBlock(dissapearBlock);
    owner->navigationController()->pushViewController(registration, false);
}

void LoginBoxView::qqLogin()
{
    // Clears the highlight the TouchDown handler set on the remote picture.
    if (m_qqButton)
        setPictureHighlight(*m_qqButton, false);
    // A new TencentOAuth replaces any earlier one on every tap. This box is its delegate, so
    // tencentDidLogin and getUserInfoResponse arrive here.
    m_tencentOAuth = TencentOAuth::initWithAppId(kQQAppId, this);
    m_tencentOAuth->authorize({kOPEN_PERMISSION_GET_SIMPLE_USER_INFO}, false);
}

void LoginBoxView::tencentDidLogin()
{
    // Only a non-empty access token leads to the user-info request; otherwise the user sees a
    // message and nothing else happens.
    if (m_tencentOAuth && !m_tencentOAuth->accessToken().empty())
        m_tencentOAuth->getUserInfo();
    else
        OVNotices::messageBox("登录不成功 没有获取accesstoken");
}

void LoginBoxView::getUserInfoResponse(const APIResponse& response)
{
    // A non-zero retCode shows the error and leaves the login screen open.
    if (response.retCode != 0) {
        ovui::Alert::show("操作失败", response.errorMsg, {"我知道啦"});
        return;
    }
    if (!m_tencentOAuth)
        return;
    const Json::Value& profile = response.jsonResponse;
    // Reads a member only when the response is an object and that member is a string; otherwise an
    // empty string is sent.
    auto text = [&profile](const char* key) {
        const Json::Value* v = profile.isObject() && profile.isMember(key) ? &profile[key] : nullptr;
        return v && v->isString() ? v->asString() : std::string();
    };
    auto keep = self();
    OrvantaAPI::QQLogin(m_tencentOAuth->accessToken(), m_tencentOAuth->openId(), text("nickname"), text("gender"));
    if (dissapearBlock)
        dissapearBlock();
}

void LoginBoxView::weboLogin()
{
    if (m_weiboButton)
        setPictureHighlight(*m_weiboButton, false);
    ovui::ViewController* owner = owningController();
    // Needs a navigation controller and an offered Weibo entry. A missing entry address becomes an
    // empty string.
    if (!owner || !owner->navigationController() || !m_weiboLogin)
        return;
    auto page = std::make_shared<EmbeddedWebpageViewController>();
    page->setWeiboLoginRequest(m_weiboLogin->url.value_or(""));
    if (dissapearBlock)
        page->setCloseBlock(dissapearBlock);
    owner->navigationController()->pushViewController(page, false);
}

void LoginBoxView::QQloginEnd(const OVNotification& note)
{
    // Notes without a text object are ignored.
    if (const std::string* url = note.textObject())
        TencentOAuth::HandleOpenURL(*url);
}

void LoginBoxView::didRegistedNotification(const OVNotification& note)
{
    // Closes first, then reports the user, but only when loginSuccess is set and the note carries
    // one.
    auto keep = self();
    if (dissapearBlock)
        dissapearBlock();
    if (loginSuccess && note.user())
        loginSuccess(*note.user());
}

// Example: proof mids {a, b} and name mids {b, c} delete a and c from both stores and keep b. Each
// entry must have a "mid" key, since at() throws otherwise.
void LoginBoxView::reconcileStores()
{
    // The two lists are paired by member id: only an account missing from one of them is
    // deleted, so a saved account whose proof changed keeps its name and its place.
    std::set<std::string> proofs;
    std::set<std::string> names;
    for (const OVDictionary& entry : OVAccountStore::allUserInformations())
        proofs.insert(entry.at("mid"));
    for (const OVDictionary& entry : OVAccountStore::allMidUsers())
        names.insert(entry.at("mid"));
    for (const std::string& mid : proofs)
        if (!names.count(mid)) {
            OVAccountStore::removeMid(mid);
            OVAccountStore::removeUserWithMid(mid);
        }
    for (const std::string& mid : names)
        if (!proofs.count(mid)) {
            OVAccountStore::removeMid(mid);
            OVAccountStore::removeUserWithMid(mid);
        }
}

const std::optional<std::string>& LoginBoxView::lastUsername()
{
    return lastName();
}

void LoginBoxView::forgetLastUsername()
{
    // Afterwards a failed login refills the account field with an empty string.
    lastName().reset();
}
