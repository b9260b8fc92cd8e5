/*
 * Implements the shared number-and-code page and its two variants. PhoneCodePage lays out the
 * fields and buttons, checks the input, and calls the subclass's sendCode or sendCheck. Both
 * requests answer on the tags from look(), and SendBindFinished tells them apart by the answer's
 * tag: it either enables the action button or calls checkAccepted. BindPhoneViewController adds a
 * countdown on the send button after each accepted code request and goes back once the number is
 * bound. VerifyPhoneFirstViewController pushes its next page once the code is verified.
 */
#include "BindPhoneViewController.h"

#include "AccountSafeInfo.h"
#include "NSObjectExternal.h"
#include "OVBaseView.h"
#include "OVInputValidators.h"
#include "OVNotices.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

// True only for exactly six characters, each from 0 to 9. For example, "012345" passes, while
// "12345" and "12345a" fail.
bool isSixDigits(const std::string& code)
{
    if (code.size() != 6)
        return false;
    for (char c : code)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

// ---- both pages ----

void PhoneCodePage::viewDidLoad()
{
    AccountSafeTableViewController::viewDidLoad();
    const Look l = look();
    setTitle(l.title);
    m_titleLabel = addPageLabel(20, l.label);

    m_phone = addPageField(50, 44, "ovt_mobile", l.numberPlaceholder, FieldLook::Phone);
    m_phone->setClearButtonWhileEditing(false);
    m_send = OVBaseView::sendVerifyCodeButton();
    const ovui::Rect number = m_phone->frame();
    // The send button sits at the right end of the number field. It is 60 wide, with its right
    // edge 1 inside the field's right edge.
    m_send->setFrame({number.maxX() - 61, number.y(), 60, number.height()});
    m_send->addTarget(ovui::ControlEvent::TouchUpInside, [run = weakly([this] { onSendSMSButton(); })](ovui::Button&) {
        run();
    });
    view()->addSubview(m_send);
    // It stays at the number field's right end as the field stretches with the page.
    m_flexible.addPinnedRight(view(), m_send);

    addPageLabel(100, "验证码：");
    m_code = addPageField(130, l.codeHeight, "ovt_sms", "6位数字", FieldLook::Phone);
    setLowerField(m_code);

    m_bind = OVBaseView::bigBlueButtonWithTitle(l.action);
    // Stays disabled until a code request is accepted in SendBindFinished, so a check can't be
    // sent before a code has been requested.
    m_bind->setEnabled(false);
    addActionButton(m_bind, 190, [this] { onBindButton(); });

    // Return from the number goes on to the code; no field ends the page by return.
    ovui::TextField* code = m_code.get();
    m_phone->delegate.shouldReturn = [code](ovui::TextField& field) {
        field.resignFirstResponder();
        code->becomeFirstResponder();
        return false;
    };
    m_code->delegate.shouldReturn = [](ovui::TextField&) { return false; };
    // The code takes six characters; deleting always works.
    m_code->delegate.shouldChangeCharacters = [](ovui::TextField& field, size_t, size_t,
                                                 const std::string& replacement) {
        // Refuses any insertion once the field holds six or more characters. An empty replacement
        // is a deletion and is always let through. Example: with "12345", typing "6" is accepted;
        // with "123456", typing "7" is refused.
        return !(field.text().size() > 5 && !replacement.empty());
    };

    // The code request and the check answer on separate tags, and one handler serves both.
    OVRequestBoxes::listenTag(l.codeTag, this, &PhoneCodePage::SendBindFinished);
    OVRequestBoxes::listenTag(l.checkTag, this, &PhoneCodePage::SendBindFinished);
}

void PhoneCodePage::touchesEnded()
{
    m_phone->resignFirstResponder();
    m_code->resignFirstResponder();
}

void PhoneCodePage::onSendSMSButton()
{
    touchesEnded();
    if (!OVInputValidators::validateMobile(m_phone->text())) {
        OVNotices::messageBox("请输入正确的手机号码");
        return;
    }
    sendSMS();
}

void PhoneCodePage::sendSMS()
{
    sendCode(m_phone->text());
    OVNotices::showHubForView(view());
}

void PhoneCodePage::onBindButton()
{
    touchesEnded();
    // The code is checked locally before anything is sent.
    if (!isSixDigits(m_code->text())) {
        OVNotices::messageBox("请检查验证码是否正确");
        return;
    }
    bindPhone();
}

void PhoneCodePage::bindPhone()
{
    sendCheck(m_code->text());
    OVNotices::showHubForView(view());
}

void PhoneCodePage::SendBindFinished(const OVNotification& note)
{
    // The hub shown by sendSMS or bindPhone is hidden for every answer, whether it succeeded or
    // not.
    OVNotices::hideHubForView(view());
    if (!OrvantaAPI::isSuccessNotification(note)) {
        showRefusal(note);
        return;
    }
    const Look l = look();
    // The answer's tag says which request it belongs to. The code request enables the action
    // button and runs codeAccepted; the check calls checkAccepted; any other tag does nothing.
    const int tag = static_cast<int>(NSNullSafe::intValue(note.userInfo[kInfoTag]));
    if (tag == l.codeTag) {
        OVNotices::messageBox("验证码已发送至您的手机，请查收");
        m_bind->setEnabled(true);
        codeAccepted();
    } else if (tag == l.checkTag) {
        checkAccepted();
    }
}

// ---- binding ----

BindPhoneViewController::~BindPhoneViewController()
{
    // Stops the countdown if it is still scheduled.
    if (auto timer = m_timer.lock())
        timer->invalidate();
}

PhoneCodePage::Look BindPhoneViewController::look() const
{
    return {"绑定手机号码", "绑定的手机号码：", kSampleNumber, 44, "确认绑定", OrvantaAPITagBindPhoneCode,
            OrvantaAPITagBindPhone};
}

void BindPhoneViewController::sendCode(const std::string& number) const
{
    OrvantaAPI::VerficationCodeWithBindPhone(number);
}

void BindPhoneViewController::sendCheck(const std::string& code) const
{
    OrvantaAPI::BindPhone(code);
}

void BindPhoneViewController::codeAccepted()
{
    m_send->setEnabled(false);
    // The countdown and the delayed re-enabling keep the page alive until they have run, as
    // a run-loop timer holds its target.
    std::shared_ptr<BindPhoneViewController> self = weakSelf<BindPhoneViewController>().lock();
    // A one-shot timer that re-enables the send button after kWaitSeconds, separately from the
    // countdown.
    ovui::Timer::scheduled(kWaitSeconds, false, [self](ovui::Timer&) { self->enableRequestVerifyNumberButton(); });
    m_seconds = kWaitSeconds;
    // Only one countdown runs at a time: a new accepted request stops the previous countdown, and
    // the new one starts again from kWaitSeconds.
    if (auto old = m_timer.lock())
        old->invalidate();
    m_timer = ovui::Timer::scheduled(1, true, [self](ovui::Timer& timer) { self->timerMethod(timer); });
}

void BindPhoneViewController::timerMethod(ovui::Timer& timer)
{
    // Counts down from 60. The first tick shows "59秒" and the 59th shows "1秒". The 60th tick finds
    // 1, stops the timer, resets m_seconds and restores the title. That is about 60 seconds after
    // codeAccepted, which is when the one-shot timer re-enables the button.
    if (m_seconds == 1) {
        timer.invalidate();
        m_seconds = kWaitSeconds;
        m_send->setTitle("获取验证码", ovui::ControlStateNormal);
        m_send->setFontSize(10);
        return;
    }
    --m_seconds;
    m_send->setTitle(std::to_string(m_seconds) + "秒", ovui::ControlStateNormal);
    m_send->setFontSize(15);
}

void BindPhoneViewController::enableRequestVerifyNumberButton()
{
    m_send->setEnabled(true);
}

void BindPhoneViewController::checkAccepted()
{
    // Once the number is bound, the page goes back.
    goback();
}

// ---- verification ----

PhoneCodePage::Look VerifyPhoneFirstViewController::look() const
{
    // The label shows the bound number in masked form, read when the page loads.
    return {"手机验证", "已绑定的手机号码：" + AccountSafeInfo::maskedNumber(AccountSafeInfo::current().memberNumber),
            "请输入已绑定的手机号码", 46, "下一步", OrvantaAPITagAccountProtectCode,
            OrvantaAPITagVerifyAccountDetail};
}

void VerifyPhoneFirstViewController::sendCode(const std::string& number) const
{
    OrvantaAPI::getVerfifyAccountProtectcode(number);
}

void VerifyPhoneFirstViewController::sendCheck(const std::string& code) const
{
    OrvantaAPI::VerifyAccountDetail(code);
}

void VerifyPhoneFirstViewController::checkAccepted()
{
    // Goes on to the page that pagesFor or ChooseVerifyMethodViewController linked behind this
    // one.
    pushNext();
}
