// The account-security menu: its titles and routing by the player's security state, the refused
// pay-password entry, the chooser, the page base's scrolling in landscape and the common end of
// a flow back at the member centre.
#include <string>
#include <vector>

#include "AccountSafeFixture.h"
#include "AccountSafeInfo.h"
#include "NSObjectExternal.h"
#include "OVUIDevice.h"
#include "PasswordProtectViewControllers.h"

namespace {

// The helpers used below, such as account, openMenu, choose, openPage, toasts and refusal, come
// from the base fixtures. None of them is declared here.
class OVAccountSafeTest : public vqtest::AccountSafeFixture {};

TEST_F(OVAccountSafeTest, TheMemberCentreAsksForTheAccountAndKeepsIt)
{
    // The arguments of account are the phone flag, the security question and the pay-password
    // flag, in that order. AnswersOfAnyShapeReadSafely reads account(true, "q", true) back as all
    // three set.
    openMemberCentre(account(true, "您的座右铭是什么？", false));
    EXPECT_EQ(requests(kAccountRoute), 1u);
    EXPECT_EQ(requests(kWalletRoute), 1u);
    // The question from the account answer is kept in the shared member-centre information, and
    // the menu later reads the security state from there.
    EXPECT_EQ(OVUtil::getMemberCenterInfomation()["pwd_question"].asString(), "您的座右铭是什么？");
    EXPECT_EQ(centre->balanceLabel()->text(), "余额  1000奥豆(10.00 元)");
    ASSERT_EQ(centre->settings().size(), 4u);
    EXPECT_EQ(centre->settings()[1].title, "帐号安全");
    EXPECT_EQ(centre->settings()[1].icon, "ovt_safe");
    EXPECT_EQ(centre->settings()[1].settingtype, 2);
    select(*centre->settingsList(), 0);
    EXPECT_EQ(topName(), "AccountSafeViewController");
    EXPECT_EQ(top()->title(), "帐号安全");
    auto* menu = dynamic_cast<AccountSafeViewController*>(top());
    ASSERT_NE(menu->leftBarButton(), nullptr);
    EXPECT_EQ(menu->leftBarButton()->currentTitle(), "返回");
    tap(*menu->leftBarButton());
    // Gives the pop animation time to finish before the top controller is read.
    pump(0.5);
    EXPECT_EQ(topName(), "OVMemberCenterViewController") << "back pops the menu";
}

TEST_F(OVAccountSafeTest, TitlesFollowTheSecurityState)
{
    const struct {
        Json::Value info;
        std::vector<std::string> titles;
    } cases[] = {
        {account(true, "您的座右铭是什么？", true), {"修改登录密码", "换绑手机号码", "更换密保", "更换支付密码"}},
        {account(false, "", false), {"修改登录密码", "绑定手机号码", "设置密保", "设置支付密码"}},
        {Json::Value(), {"修改登录密码", "绑定手机号码", "设置密保", "设置支付密码"}},
    };
    for (const auto& c : cases) {
        // The menu builds its titles from the shared information when its view loads, so the
        // information is set first and view() forces the load. A null value reads like an account
        // with nothing bound.
        OVUtil::setMemberCenterInfomation(c.info);
        auto menu = std::make_shared<AccountSafeViewController>();
        menu->view();
        std::vector<std::string> titles;
        for (const auto& item : menu->infoitems())
            titles.push_back(item.title);
        EXPECT_EQ(titles, c.titles) << c.info.toStyledString();
        // The frame is the same in every case: the titles change with the state, but the number of
        // rows does not.
        EXPECT_EQ(menu->menu()->frame(), ovui::Rect(10, 10, 300, 176));
    }
}

TEST_F(OVAccountSafeTest, EachActionOpensItsVerificationAndTargetPages)
{
    // The first page is the check run before the action, and next is the page it leads to; an
    // empty name means none. The type is the menu action. Type 1 with both phone and question goes
    // to the chooser. Type 2 with both prefers the question, while type 3 with both prefers the
    // phone. Type 4 with no pay password goes straight to setting one. Type 4 with a pay password
    // but neither phone nor question, and the unknown type 5, give no page.
    const struct {
        int type;
        bool phone, question, pay;
        const char* first;
        const char* next;
    } cases[] = {
        {1, false, false, false, "ChangePwdViewController", ""},
        {1, true, true, false, "ChooseVerifyMethodViewController", ""},
        {1, true, false, false, "VerifyPhoneFirstViewController", "ChangePwdViewController"},
        {1, false, true, false, "VerifyPsdAnswerViewController", "ChangePwdViewController"},
        {2, true, true, false, "VerifyPsdAnswerViewController", "BindPhoneViewController"},
        {2, false, true, false, "VerifyPsdAnswerViewController", "BindPhoneViewController"},
        {2, true, false, false, "VerifyPhoneFirstViewController", "BindPhoneViewController"},
        {2, false, false, false, "VerifyLogoPswViewController", "BindPhoneViewController"},
        {3, true, true, false, "VerifyPhoneFirstViewController", "SettingPwdAnswerViewController"},
        {3, false, true, false, "VerifyPsdAnswerViewController", "SettingPwdAnswerViewController"},
        {3, false, false, false, "VerifyLogoPswViewController", "SettingPwdAnswerViewController"},
        {4, true, true, false, "SettingPayPwdViewController", ""},
        {4, true, true, true, "VerifyPhoneFirstViewController", "SettingPayPwdViewController"},
        {4, false, true, true, "VerifyPsdAnswerViewController", "SettingPayPwdViewController"},
        {4, false, false, true, "", ""},
        {5, true, true, true, "", ""},
    };
    for (const auto& c : cases) {
        // pagesFor takes the state as arguments, so these cases need no member-centre information.
        auto first = AccountSafeViewController::pagesFor(c.type, c.phone, c.question, c.pay);
        SCOPED_TRACE(std::to_string(c.type) + (c.phone ? " phone" : "") + (c.question ? " question" : "") +
                     (c.pay ? " pay" : ""));
        EXPECT_EQ(first ? first->className() : "", std::string(c.first));
        // The target page is not pushed yet; it is only held by the verification page until the
        // check passes.
        auto* next = first ? dynamic_cast<AccountSafeTableViewController*>(first->nextViewController().get()) : nullptr;
        EXPECT_EQ(next ? next->className() : "", std::string(c.next));
    }

    // Through the menu, the state is read afresh from the member centre's information.
    AccountSafeViewController* menu = openMenu(account(true, "您的座右铭是什么？", false));
    ASSERT_NE(menu, nullptr);
    OVUtil::setMemberCenterInfomation(account(false, "您的座右铭是什么？", false));
    // The second argument of choose is the action type, as in pagesFor: 2 with a question and no
    // phone leads to the question check.
    choose(menu, 2);
    EXPECT_EQ(topName(), "VerifyPsdAnswerViewController");
    EXPECT_EQ(dynamic_cast<AccountSafeTableViewController*>(top())->leftBarButton()->currentTitle(), "返回");
}

TEST_F(OVAccountSafeTest, APayPasswordWithoutPhoneOrQuestionIsRefused)
{
    // With a pay password but neither phone nor question, pagesFor(4, ...) returns no page. The
    // menu therefore stays and shows kRefusedPayPassword as a toast on its own view.
    AccountSafeViewController* menu = openMenu(account(false, "", true));
    ASSERT_NE(menu, nullptr);
    choose(menu, 4);
    EXPECT_EQ(topName(), "AccountSafeViewController") << "the menu stays";
    EXPECT_EQ(toasts(menu->view()), (std::vector<std::string>{AccountSafeViewController::kRefusedPayPassword}));
}

TEST_F(OVAccountSafeTest, TheChooserLeadsThroughTheQuestionToThePasswordPage)
{
    AccountSafeViewController* menu = openMenu(account(true, "您的座右铭是什么？", false));
    choose(menu, 1);
    auto* chooser = dynamic_cast<ChooseVerifyMethodViewController*>(top());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->title(), "修改密码");
    EXPECT_TRUE(findText(chooser->view(), "请选择验证方式："));
    // Selecting row 0 picks the question and row 1 picks the phone, as the two selections below
    // check.
    EXPECT_EQ(chooser->methodItems(), (std::vector<std::string>{"通过密保问题", "通过已绑定的手机号码"}));
    EXPECT_EQ(chooser->menu()->frame().y(), 60) << "below the label";
    select(*chooser->menu(), 0);
    ASSERT_EQ(topName(), "VerifyPsdAnswerViewController");
    auto* verify = dynamic_cast<AccountSafeTableViewController*>(top());
    EXPECT_EQ(dynamic_cast<AccountSafeTableViewController*>(verify->nextViewController().get())->className(),
              std::string("ChangePwdViewController"));
    // Back pops the question check and returns to the chooser, so the second selection starts from
    // the same menu.
    tap(*verify->leftBarButton());
    pump(0.5);
    select(*chooser->menu(), 1);
    EXPECT_EQ(topName(), "VerifyPhoneFirstViewController");
}

TEST_F(OVAccountSafeTest, InLandscapeAFocusedFieldScrollsTwentyPointsBelowTheTop)
{
    ASSERT_TRUE(ovui::Device::isLandscape()) << "the game window is 960 x 640";
    // Binding without phone or question verifies by the login password first.
    auto* verify = openPage<AccountSafeTableViewController>(account(false, "", false), 2);
    ASSERT_NE(verify, nullptr);
    ASSERT_EQ(std::string(verify->className()), "VerifyLogoPswViewController");
    auto* field = findClass<ovui::TextField>(verify->view());
    ASSERT_NE(field, nullptr);
    field->becomeFirstResponder();
    pump(0.5);
    // The offset puts the field 20 points below the top of the scroll view. For example, a field
    // at y 100 gives an offset of 80.
    EXPECT_EQ(verify->scrollView()->contentOffset().y, field->frame().y() - 20);
    field->resignFirstResponder();
    pump(0.5);
    EXPECT_EQ(verify->scrollView()->contentOffset().y, 0);
    // The content size stays zero until didRotateFromInterfaceOrientation sets it to 400 by 400.
    EXPECT_EQ(verify->scrollView()->contentSize(), ovui::Size{}) << "no content size before a rotation";
    verify->didRotateFromInterfaceOrientation();
    EXPECT_EQ(verify->scrollView()->contentSize(), (ovui::Size{400, 400}));

    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Pad);
    auto pad = AccountSafeViewController::pagesFor(2, false, false, false);
    navigation->pushViewController(pad, false);
    pump(0.5);
    auto* padField = findClass<ovui::TextField>(pad->view());
    padField->becomeFirstResponder();
    pump(0.5);
    EXPECT_EQ(pad->scrollView()->contentOffset().y, 0) << "nothing scrolls on a pad";
    padField->resignFirstResponder();
    // The idiom is set back here so that the cases after this one see a phone again.
    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Phone);
}

TEST_F(OVAccountSafeTest, ASuccessfulChangeEndsAtTheMemberCentreWithOneNote)
{
    auto* verify = openPage<AccountSafeTableViewController>(account(false, "您的座右铭是什么？", false), 2);
    ASSERT_NE(verify, nullptr);
    ASSERT_EQ(topName(), "VerifyPsdAnswerViewController");
    int notes = 0;
    // Counts each MCRefreshUserInformation note, so the end of the flow can be checked to post
    // exactly one.
    OVNotificationCenter::defaultCenter()->addObserver(this, MCRefreshUserInformation,
                                                       [&](const OVNotification&) { ++notes; });
    // The target page is pushed directly, without running the question check, because only the
    // common end of the flow is under test.
    ovui::ViewControllerPtr target = verify->nextViewController();
    navigation->pushViewController(target, false);
    pump(0.5);
    // goback returns to the member centre with one controller left, posts the refresh note, shows
    // the success toast and makes the member centre ask again. That is why both routes reach 2
    // requests, counting the first opening.
    static_cast<AccountSafeTableViewController*>(target.get())->goback();
    pump(0.5);
    settleRequests();
    // The observer is removed before the notes counter goes out of scope, since the lambda
    // captures it by reference.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    EXPECT_EQ(topName(), "OVMemberCenterViewController");
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"设置成功"}));
    EXPECT_EQ(requests(kAccountRoute), 2u) << "the member centre asks again";
    EXPECT_EQ(requests(kWalletRoute), 2u);
}

TEST_F(OVAccountSafeTest, AnswersOfAnyShapeReadSafely)
{
    // These fields have the wrong types. An array for the phone and a number for the question read
    // as false, while the string " +00yes" reads as a set pay password.
    Json::Value odd(Json::objectValue);
    odd["bind_mobile"] = Json::Value(Json::arrayValue);
    odd["pwd_question"] = 7;
    odd["pay_password"] = " +00yes";
    odd["member_num"] = Json::Value(Json::objectValue);
    const struct {
        Json::Value info;
        bool phone, question, pay;
    } cases[] = {
        {Json::Value(), false, false, false},
        {Json::Value("text"), false, false, false},
        {Json::Value(Json::arrayValue), false, false, false},
        {odd, false, false, true},
        {account(true, "q", true), true, true, true},
    };
    // from accepts any JSON value: null, a string or an array reads as an account with nothing
    // set.
    for (const auto& c : cases) {
        const AccountSafeInfo info = AccountSafeInfo::from(c.info);
        EXPECT_EQ(info.bindMobile, c.phone) << c.info.toStyledString();
        EXPECT_EQ(info.hasQuestion, c.question) << c.info.toStyledString();
        EXPECT_EQ(info.payPassword, c.pay) << c.info.toStyledString();
    }
    // A number counts as true unless it is zero, so 0.5 is true. The strings "", "0" and "no" are
    // false, while "  -07", "true" and "Yes" are true. A null value is false.
    const struct {
        Json::Value value;
        bool truth;
    } booleans[] = {{true, true}, {false, false}, {0, false}, {2, true}, {0.5, true}, {"", false}, {"0", false},
                    {"  -07", true}, {"true", true}, {"no", false}, {"Yes", true}, {Json::Value(), false}};
    for (const auto& b : booleans)
        EXPECT_EQ(NSNullSafe::boolValue(b.value), b.truth) << b.value.toStyledString();
    // The mask keeps the first three characters, adds "****", then keeps whatever follows the
    // seventh character. For example, "12345678" becomes "123****8" and "1234567" becomes
    // "123****". Characters are counted, not bytes, so the eight-character Chinese string keeps
    // its last one.
    const struct {
        const char* number;
        const char* masked;
    } numbers[] = {{"13800138000", "138****8000"}, {"", "****"}, {"12", "12****"}, {"1234567", "123****"},
                   {"12345678", "123****8"}, {"一二三四五六七八", "一二三****八"}};
    for (const auto& n : numbers)
        EXPECT_EQ(AccountSafeInfo::maskedNumber(n.number), n.masked) << n.number;
}

TEST_F(OVAccountSafeTest, RefusalsShowTheServersTextAsItIs)
{
    const struct {
        Json::Value answer;
        const char* toast;
    } cases[] = {
        {refusal("<b>参数</b>错误"), "<b>参数</b>错误"},
        {refusal(42), "42"},
        {refusal(Json::Value(Json::arrayValue)), "[]"},
        {refusal(Json::Value()), "refused"},
    };
    // Toasts from showRefusal land on the package window's root view rather than on a page.
    ovui::Window* w = packageWindow();
    for (const auto& c : cases) {
        OVNotification note;
        // The refusal is taken from the note's response. A text msg_desc is shown as it is, markup
        // included. A number or array is shown as its JSON text, and a null gives "refused".
        note.userInfo[kInfoTag] = 1010;
        note.userInfo[kInfoResponse] = c.answer;
        AccountSafeTableViewController::showRefusal(note);
        EXPECT_EQ(toasts(w->rootView()), (std::vector<std::string>{c.toast}));
    }
    // A note without a response falls back to the network message.
    OVNotification silent;
    silent.userInfo[kInfoTag] = 1010;
    AccountSafeTableViewController::showRefusal(silent);
    EXPECT_EQ(toasts(w->rootView()), (std::vector<std::string>{"亲，网络不给力，请稍后重试"}));
}

}  // namespace
