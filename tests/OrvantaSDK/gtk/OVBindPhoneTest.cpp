// Phone binding and phone verification: the number and code checks, the code request and the
// one-minute wait on the binding page, the six-character code field, the masked bound number,
// the lift of a landscape phone and the requests the stand-in sees.
#include <string>
#include <vector>

#include "AccountSafeFixture.h"
#include "BindPhoneViewController.h"

namespace {

// The send and bind routes are counted for the binding page; the protect-code and verify routes
// are counted for the verification page, which shares the same code field and buttons.
constexpr const char* kSendRoute = "open/member/?act=sendVerifyCode";
constexpr const char* kBindRoute = "open/member/?act=bindNumber";
constexpr const char* kProtectCodeRoute = "open/member/?act=getverfifyaccountprotectcode";
constexpr const char* kVerifyRoute = "open/member/?act=verifyaccoountprotect";

// Every helper used below (openMenu, account, pump, press, requests, shownToasts, answer, refusal,
// silence, openPage, type, topName) comes from AccountSafeFixture; this class adds only the pushed
// binding page.
class OVBindPhoneTest : public vqtest::AccountSafeFixture {
protected:
    // The binding page, reached through the question's verification (pushed by hand here).
    BindPhoneViewController* openBinding()
    {
        // The menu is opened first so that navigation exists before the binding page is pushed
        // onto it, and so there is a screen to return to once binding succeeds.
        openMenu(account(false, "", false));
        binding = std::make_shared<BindPhoneViewController>();
        navigation->pushViewController(binding, false);
        // The pump lets the push and the view load run, so the controls exist before any test
        // reads their frames or text.
        pump(0.5);
        return binding.get();
    }
    // setText goes around the typing path that stops at six characters, so codes that are too long
    // still reach the bind check and are refused there.
    void enterCode(PhoneCodePage& page, const std::string& code)
    {
        page.verificationCodeTextfield()->setText(code);
    }

    // The shared pointer keeps the page alive alongside the navigation stack, so the raw pointer
    // returned by openBinding stays valid for the whole test.
    std::shared_ptr<BindPhoneViewController> binding;
};

TEST_F(OVBindPhoneTest, TheBindingPageSendsTheCodeThenBindsWithIt)
{
    BindPhoneViewController* page = openBinding();
    EXPECT_EQ(page->title(), "绑定手机号码");
    EXPECT_EQ(page->titleLabel()->text(), "绑定的手机号码：");
    EXPECT_EQ(page->phoneNumTextfield()->placeholder(), BindPhoneViewController::kSampleNumber);
    EXPECT_EQ(page->bindButton()->currentTitle(), "确认绑定");
    EXPECT_EQ(page->bindButton()->frame().y(), 190);
    EXPECT_EQ(page->bindButton()->frame().height(), 48);
    const ovui::Rect number = page->phoneNumTextfield()->frame();
    // The send button sits inside the number field's right edge: x is maxX minus 61 with width 60,
    // which leaves one point free on the right.
    EXPECT_EQ(page->sendSMSButton()->frame(), ovui::Rect(number.maxX() - 61, 50, 60, 44));
    EXPECT_FALSE(page->bindButton()->isEnabled()) << "no binding before a code was sent";

    // The bad numbers are an empty one, ten digits, eleven digits starting with 2, and eleven
    // characters ending in a letter; each one gives the same toast, and none of them is sent.
    for (const char* wrong : {"", "1380013800", "23800138000", "1380013800a"}) {
        page->phoneNumTextfield()->setText(wrong);
        press(*page->sendSMSButton());
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{"请输入正确的手机号码"})) << wrong;
    }
    EXPECT_EQ(requests(kSendRoute), 0u);

    page->phoneNumTextfield()->setText("13800138000");
    press(*page->sendSMSButton());
    ASSERT_EQ(requests(kSendRoute), 1u);
    EXPECT_EQ(operatorServer.server.requestsTo(kSendRoute)[0].field("number"), "13800138000");
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"验证码已发送至您的手机，请查收"}));
    EXPECT_TRUE(page->bindButton()->isEnabled());
    EXPECT_FALSE(page->sendSMSButton()->isEnabled());

    // Only six ASCII digits pass; the cases are five digits, a letter, seven digits, and a
    // full-width leading digit. A refused code shows a toast instead of sending.
    const struct {
        const char* code;
        bool sent;
    } codes[] = {{"12345", false}, {"12a456", false}, {"1234567", false}, {"０12345", false}, {"012345", true}};
    for (const auto& c : codes) {
        enterCode(*page, c.code);
        // The count is taken before each press, so each case is checked for the one request it may
        // add, whatever earlier cases did.
        const size_t before = requests(kBindRoute);
        press(*page->bindButton());
        EXPECT_EQ(requests(kBindRoute), before + (c.sent ? 1 : 0)) << c.code;
        if (!c.sent) {
            EXPECT_EQ(shownToasts(), (std::vector<std::string>{"请检查验证码是否正确"})) << c.code;
        }
    }
    const auto bind = operatorServer.server.requestsTo(kBindRoute);
    ASSERT_EQ(bind.size(), 1u);
    EXPECT_EQ(bind[0].field("code"), "012345");
    EXPECT_FALSE(bind[0].has("number")) << "the second request sends only the code";
    // The pump lets the bind answer arrive and the page leave the stack before the top controller
    // is read.
    pump(0.5);
    EXPECT_EQ(topName(), "OVMemberCenterViewController") << "bound: the flow ends";
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"设置成功"}));
}

TEST_F(OVBindPhoneTest, TheSendButtonCountsDownAMinute)
{
    BindPhoneViewController* page = openBinding();
    page->phoneNumTextfield()->setText("13800138000");
    press(*page->sendSMSButton());
    ASSERT_FALSE(page->sendSMSButton()->isEnabled());
    // The countdown starts at 60: after 1 s the title reads 59, after 59 s it reads 1, and at 60 s
    // it returns to the resting title and font with the button enabled again.
    pump(1);
    EXPECT_EQ(page->sendSMSButton()->currentTitle(), "59秒");
    EXPECT_EQ(page->sendSMSButton()->fontSize(), 15);
    pump(58);
    EXPECT_EQ(page->sendSMSButton()->currentTitle(), "1秒");
    EXPECT_FALSE(page->sendSMSButton()->isEnabled());
    pump(1);
    EXPECT_EQ(page->sendSMSButton()->currentTitle(), "获取验证码");
    EXPECT_EQ(page->sendSMSButton()->fontSize(), 10);
    EXPECT_TRUE(page->sendSMSButton()->isEnabled());

    // The number field still holds the number, so a second press sends without it being entered
    // again.
    press(*page->sendSMSButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"验证码已发送至您的手机，请查收"}));
    pump(1);
    EXPECT_EQ(page->sendSMSButton()->currentTitle(), "59秒") << "the second wait starts afresh";
}

TEST_F(OVBindPhoneTest, RefusalsKeepThePageAsItWas)
{
    BindPhoneViewController* page = openBinding();
    // The refusal's own message becomes the toast, and neither the bind button nor the countdown
    // is started by it.
    answer(kSendRoute, refusal("手机号码已被绑定"), 1);
    page->phoneNumTextfield()->setText("13800138000");
    press(*page->sendSMSButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"手机号码已被绑定"}));
    EXPECT_FALSE(page->bindButton()->isEnabled());
    EXPECT_TRUE(page->sendSMSButton()->isEnabled()) << "a refused request can be tried again at once";
    // With no answer on the send route, the page shows its network toast and again leaves the send
    // button usable.
    silence(kSendRoute);
    press(*page->sendSMSButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"亲，网络不给力，请稍后重试"}));
    EXPECT_TRUE(page->sendSMSButton()->isEnabled());
}

TEST_F(OVBindPhoneTest, TheCodeFieldStopsAtSixCharacters)
{
    BindPhoneViewController* page = openBinding();
    // type goes through the editing path, where the code field keeps only the first six of eight
    // characters; the number field below has no such cap.
    type(*page->verificationCodeTextfield(), "12345678");
    EXPECT_EQ(page->verificationCodeTextfield()->text(), "123456");
    page->verificationCodeTextfield()->deleteBackward();
    EXPECT_EQ(page->verificationCodeTextfield()->text(), "12345");
    type(*page->phoneNumTextfield(), "138001380001234");
    EXPECT_EQ(page->phoneNumTextfield()->text(), "138001380001234") << "the number field takes any change";
    page->phoneNumTextfield()->pressReturn();
    EXPECT_TRUE(page->verificationCodeTextfield()->isFirstResponder()) << "return moves on to the code";
    // Focus is released so no field is left editing when the test ends.
    page->verificationCodeTextfield()->resignFirstResponder();
}

TEST_F(OVBindPhoneTest, ALandscapePhoneLiftsThePageWhileTheCodeIsEdited)
{
    BindPhoneViewController* page = openBinding();
    ovui::View* view = page->view();
    // A 568 by 320 frame is landscape; focusing the code field moves the view to y = -100, and
    // halfway through the move it is still above that.
    view->setFrame({0, 0, 568, 320});
    page->verificationCodeTextfield()->becomeFirstResponder();
    pump(0.1);
    EXPECT_GT(view->frame().y(), -100) << "it moves over 0.2 s";
    pump(0.2);
    EXPECT_EQ(view->frame().y(), -100);
    page->verificationCodeTextfield()->resignFirstResponder();
    pump(0.3);
    EXPECT_EQ(view->frame().y(), 0);

    page->phoneNumTextfield()->becomeFirstResponder();
    pump(0.3);
    EXPECT_EQ(view->frame().y(), 0) << "only the code field lifts the page";
    page->phoneNumTextfield()->resignFirstResponder();
    // A 320 by 524 frame is portrait, where the same focus leaves y at 0.
    view->setFrame({0, 0, 320, 524});
    page->verificationCodeTextfield()->becomeFirstResponder();
    pump(0.3);
    EXPECT_EQ(view->frame().y(), 0) << "not in portrait";
    page->verificationCodeTextfield()->resignFirstResponder();
}

TEST_F(OVBindPhoneTest, TheVerificationPageShowsTheMaskedNumberAndPushesItsTarget)
{
    auto* page = openPage<VerifyPhoneFirstViewController>(account(true, "", true), 4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "手机验证");
    // The bound number 13800138000 is shown with its first three and last four digits kept and the
    // four between them replaced by stars.
    EXPECT_EQ(page->titleLabel()->text(), "已绑定的手机号码：138****8000");
    EXPECT_EQ(page->bindButton()->currentTitle(), "下一步");
    EXPECT_EQ(page->verificationCodeTextfield()->frame().height(), 46);

    page->phoneNumTextfield()->setText("13800138000");
    press(*page->sendSMSButton());
    // This page sends the number to the protect-code route and starts no countdown, so the bind
    // button is enabled at once and the send button stays enabled.
    EXPECT_EQ(operatorServer.server.requestsTo(kProtectCodeRoute).at(0).field("number"), "13800138000");
    EXPECT_TRUE(page->bindButton()->isEnabled());
    EXPECT_TRUE(page->sendSMSButton()->isEnabled()) << "no wait on this page";

    // The first verify answer is a refusal: its message is shown and the page stays on top. The
    // second press is the one that passes, sends the code as verifycode, and pushes the
    // pay-password page.
    answer(kVerifyRoute, refusal("验证码错误"), 1);
    enterCode(*page, "654321");
    press(*page->bindButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"验证码错误"}));
    EXPECT_EQ(topName(), "VerifyPhoneFirstViewController");
    press(*page->bindButton());
    pump(0.5);
    EXPECT_EQ(operatorServer.server.requestsTo(kVerifyRoute).at(1).field("verifycode"), "654321");
    EXPECT_EQ(topName(), "SettingPayPwdViewController");
}

TEST_F(OVBindPhoneTest, AShortOrMissingBoundNumberIsMaskedFromWhatExists)
{
    Json::Value info = account(true, "", false, "12345");
    auto* page = openPage<VerifyPhoneFirstViewController>(info, 3);
    ASSERT_NE(page, nullptr);
    // With only five digits stored, the label keeps the first three and adds the stars, with no
    // tail after them.
    EXPECT_EQ(page->titleLabel()->text(), "已绑定的手机号码：123****");
    // With the member info emptied, a fresh page has no number to show. Reading view through the
    // PhoneCodePage base loads it, so its label is filled with stars alone.
    OVUtil::setMemberCenterInfomation(Json::Value(Json::arrayValue));
    auto other = std::make_shared<VerifyPhoneFirstViewController>();
    EXPECT_EQ(static_cast<PhoneCodePage*>(other.get())->view() != nullptr, true);
    EXPECT_EQ(other->titleLabel()->text(), "已绑定的手机号码：****");
}

}  // namespace
