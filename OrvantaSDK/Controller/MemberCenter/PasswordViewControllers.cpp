/*
 * Implements the login-password verification page and two password-entry pages built on
 * TwoPasswordPage. Each page subscribes to its request tag at load and sends its request after
 * local checks, while a progress overlay covers the view. Its finished handler first takes the
 * overlay down and then ignores replies for other tags. TwoPasswordPage lays out two labelled
 * fields and chains Return from the first field to the second, and from the second to the
 * subclass's confimeChangePwd. Changing the login password returns to the navigation root after a
 * timed success notice; setting the pay password goes back on success.
 */
#include "PasswordViewControllers.h"

#include "AccountSafeInfo.h"
#include "NSObjectExternal.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVInputValidators.h"
#include "OVNotices.h"
#include "OVPlatformServices.h"
#include "OVUIText.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

constexpr float kFieldHeight = 46;

std::string accountName()
{
    // Gives an empty name when no user information is held.
    const std::optional<UserInfomation>& user = OVPlatformServices::shared()->userInfomation();
    return user ? user->userNameText() : "";
}

}  // namespace

// ---- verification by the login password ----

void VerifyLogoPswViewController::viewDidLoad()
{
    AccountSafeTableViewController::viewDidLoad();
    setTitle("登录密码验证");
    // Each row is placed under the bottom edge of the previous one.
    m_username = addPageLabel(20, "账号：" + accountName());
    auto second = addPageLabel(m_username->frame().maxY(), "登录密码：");
    m_password = addPageField(second->frame().maxY(), kFieldHeight, "ovt_password", "输入登录密码", FieldLook::Password);
    m_password->setSecureTextEntry(true);
    m_confirm = OVBaseView::bigBlueButtonWithTitle("下一步");
    addActionButton(m_confirm, m_password->frame().maxY() + 20, [this] { verifyPsw(); });
    std::weak_ptr<VerifyLogoPswViewController> weak = weakSelf<VerifyLogoPswViewController>();
    m_password->delegate.shouldReturn = [weak](ovui::TextField& field) {
        field.resignFirstResponder();
        if (auto page = weak.lock())
            page->verifyPsw();
        return false;
    };
    OVRequestBoxes::listenTag(OrvantaAPITagVerifyPassword, this, &VerifyLogoPswViewController::verifyPswFinished);
}

void VerifyLogoPswViewController::touchesEnded()
{
    m_password->resignFirstResponder();
}

void VerifyLogoPswViewController::verifyPsw()
{
    const std::string password = m_password->text();
    // The format is checked locally first; a refused format sends nothing.
    if (!OVInputValidators::validatePassword(password)) {
        OVNotices::messageBox("密码格式不正确");
        return;
    }
    // The overlay is held weakly, so the handler removes it only if it still exists.
    m_tipHUD = ovui::ProgressOverlay::showOn(view(), ovui::ProgressOverlay::Mode::Activity, "验证中，请稍后...", true);
    m_password->resignFirstResponder();
    OrvantaAPI::VerifyPassword(password, password, password);
}

void VerifyLogoPswViewController::verifyPswFinished(const OVNotification& note)
{
    // The overlay is removed before the tag check, so it never stays up.
    if (auto hud = m_tipHUD.lock())
        hud->removeFromSuperview();
    // Replies that carry other tags are ignored.
    if (NSNullSafe::intValue(note.userInfo[kInfoTag]) != OrvantaAPITagVerifyPassword)
        return;
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    // A null response is treated as having no network.
    if (answer.isNull()) {
        OVNotices::messageBox(kNoNetwork);
        return;
    }
    if (!OrvantaAPI::isSuccessNotification(note) && answer.isObject() && answer.isMember("error_msg") &&
        answer["error_msg"].isString() && answer["error_msg"].asString() == kSamePassword)
        pushNext();
}

// ---- the two target pages ----

void TwoPasswordPage::buildFields(const char* firstLabel, const char* firstImage, const char* firstPlaceholder,
                                  const char* secondLabel, const char* secondImage, const char* secondPlaceholder)
{
    // The offsets are fixed: labels at 20 and 100, and 46-high fields at 50 and 130. The
    // subclasses place their action button at 190 or lower.
    addPageLabel(20, firstLabel);
    m_first = addPageField(50, kFieldHeight, firstImage, firstPlaceholder, FieldLook::Password);
    addPageLabel(100, secondLabel);
    m_second = addPageField(130, kFieldHeight, secondImage, secondPlaceholder, FieldLook::Password);
    setLowerField(m_second);
    std::weak_ptr<TwoPasswordPage> weak = weakSelf<TwoPasswordPage>();
    ovui::TextField* second = m_second.get();
    // Return on the first field moves focus to the second; the second is captured raw because the
    // page owns both fields.
    m_first->delegate.shouldReturn = [second](ovui::TextField& field) {
        field.resignFirstResponder();
        second->becomeFirstResponder();
        return true;
    };
    // Return on the second field submits through the subclass's confimeChangePwd.
    m_second->delegate.shouldReturn = [weak](ovui::TextField& field) {
        field.resignFirstResponder();
        if (auto page = weak.lock())
            page->confimeChangePwd();
        return true;
    };
}

void TwoPasswordPage::touchesEnded()
{
    m_first->resignFirstResponder();
    m_second->resignFirstResponder();
}

void TwoPasswordPage::showProgress(const char* text)
{
    // Showing progress also drops both keyboards.
    m_tipHUD = ovui::ProgressOverlay::showOn(view(), ovui::ProgressOverlay::Mode::Activity, text, true);
    touchesEnded();
}

void TwoPasswordPage::hideProgress()
{
    if (auto hud = m_tipHUD.lock())
        hud->hide(true);
}

// ---- changing the login password ----

ChangePwdViewController::~ChangePwdViewController()
{
    // A pending success timer is invalidated so it cannot fire once the page is gone.
    if (auto wait = m_wait.lock())
        wait->invalidate();
}

void ChangePwdViewController::viewDidLoad()
{
    AccountSafeTableViewController::viewDidLoad();
    setTitle("修改登录密码");
    buildFields("旧密码:", "ovt_password", "6-16位数字和字母", "新密码：", "ovt_password", "6-16位数字和字母");
    m_modify = OVBaseView::bigBlueButtonWithTitle("确认修改");
    addActionButton(m_modify, 190, [this] { confimeChangePwd(); });
    OVRequestBoxes::listenTag(OrvantaAPITagModifyPassword, this, &ChangePwdViewController::changePasswordFinished);
}

void ChangePwdViewController::confimeChangePwd()
{
    const std::string oldText = m_first->text();
    const std::string newText = m_second->text();
    // The checks run in order and the first failing message wins: empty old, empty new, old
    // format, new format. Example: an empty old password with a badly formed new one reports only
    // the empty old password.
    const char* refusal = oldText.empty()                       ? "请输入您的旧密码"
                          : newText.empty()                     ? "请输入您的新密码"
                          : !OVInputValidators::validatePassword(oldText) ? "旧密码格式不正确"
                          : !OVInputValidators::validatePassword(newText) ? "新密码格式不正确"
                                                                : nullptr;
    if (refusal) {
        OVNotices::messageBox(refusal);
        return;
    }
    showProgress("修改中，请稍后...");
    // The new password is sent twice, as the new value and as its confirmation.
    OrvantaAPI::ModifyPassword(oldText, newText, newText);
}

void ChangePwdViewController::changePasswordFinished(const OVNotification& note)
{
    hideProgress();
    if (NSNullSafe::intValue(note.userInfo[kInfoTag]) != OrvantaAPITagModifyPassword)
        return;
    if (!OrvantaAPI::isSuccessNotification(note)) {
        // On failure the page stays open and showRefusal reports the reply.
        showRefusal(note);
        return;
    }
    // Any earlier success notice is removed before a new one is shown.
    if (auto old = m_errorTipHUD.lock())
        old->removeFromSuperview();
    m_errorTipHUD = ovui::ProgressOverlay::showOn(view(), ovui::ProgressOverlay::Mode::Text, "修改成功", true);
    // The wait runs on the package clock; a page left meanwhile is neither touched nor kept.
    if (auto wait = m_wait.lock())
        wait->invalidate();
    std::weak_ptr<ChangePwdViewController> weak = weakSelf<ChangePwdViewController>();
    m_wait = ovui::Timer::scheduled(kSuccessSeconds, false, [weak](ovui::Timer&) {
        auto page = weak.lock();
        if (!page)
            return;
        if (auto hud = page->m_errorTipHUD.lock())
            hud->removeFromSuperview();
        page->goBack();
    });
}

void ChangePwdViewController::goBack()
{
    // Pops to the first controller of the navigation stack, animated.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

// ---- the pay password ----

void SettingPayPwdViewController::viewDidLoad()
{
    AccountSafeTableViewController::viewDidLoad();
    setTitle("设置支付密码");
    // Whether a pay password already exists decides the texts, the note and the button position.
    m_hasPayPsw = AccountSafeInfo::current().payPassword;
    buildFields("支付密码:", "ovt_pwd_a", "6-12位数字和字母", "确认密码：", "ovt_pwd_a", "请再次输入密码");
    if (m_hasPayPsw) {
        m_direction = ovui::Label::create({13, 180, view()->bounds().width() - 26, 30});
        m_direction->setText("注：当支付密码和确认密码框都为空的时候，点击确认修改即取消支付密码设置");
        m_direction->setFontSize(12);
        m_direction->setNumberOfLines(2);
        m_direction->setTextColor(OVBundleResources::colorWithHex("686868"));
        m_direction->setBackgroundColor(ovui::Color::clear());
        view()->addSubview(m_direction);
        m_flexible.add(view(), m_direction);
    }
    m_modify = OVBaseView::bigBlueButtonWithTitle(m_hasPayPsw ? "确认修改" : "确认设置");
    // The note spans y 180 to 210, so the button moves down to 218 to clear it.
    addActionButton(m_modify, m_hasPayPsw ? 218 : 190, [this] { confimeChangePwd(); });
    OVRequestBoxes::listenTag(OrvantaAPITagSetPayPassword, this, &SettingPayPwdViewController::changePasswordFinished);
}

void SettingPayPwdViewController::confimeChangePwd()
{
    std::string a = m_first->text();
    std::string b = m_second->text();
    // When both fields are empty, the request is refused if no pay password exists; otherwise the
    // empty pair is sent as it is.
    if (a.empty() && b.empty()) {
        if (!m_hasPayPsw) {
            OVNotices::messageBox("请输入您的支付密码");
            return;
        }
    } else {
        const size_t length = ovui::utf8Length(a);
        // Length is counted on the first field only, and a non-empty value must be 6 to 12
        // characters. Example: "abc12" (5 characters) fails, and so does a 13-character value. An
        // empty first field with a filled second passes the length test and then fails as a
        // mismatch.
        const char* refusal = (!a.empty() && length < 6) || length > 12 ? "您的支付密码长度不正确"
                              : a != b                                   ? "两次输入的密码不一致"
                              : !OVInputValidators::validatePassword(a) || !OVInputValidators::validatePassword(b) ? "密码格式不正确"
                                                                                               : nullptr;
        if (refusal) {
            OVNotices::messageBox(refusal);
            return;
        }
    }
    showProgress(m_hasPayPsw ? "修改中，请稍后..." : "设置中，请稍后...");
    OrvantaAPI::SetPayPassword(a, b);
}

void SettingPayPwdViewController::changePasswordFinished(const OVNotification& note)
{
    hideProgress();
    if (NSNullSafe::intValue(note.userInfo[kInfoTag]) != OrvantaAPITagSetPayPassword)
        return;
    // On success the page goes back; on failure it stays and shows the refusal.
    if (OrvantaAPI::isSuccessNotification(note))
        goback();
    else
        showRefusal(note);
}
