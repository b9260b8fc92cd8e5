// The password pages: verification by the login password (proven by the server's "same
// password" refusal), the login-password change with its two-second success overlay, and the
// pay password's set, change and cancel forms with their local checks.
#include <string>
#include <vector>

#include "AccountSafeFixture.h"
#include "PasswordViewControllers.h"

namespace {

// Route for both the verify page and the login-password change; the verify page proves the
// password through this route's answers.
constexpr const char* kModifyRoute = "open/member/?act=modifyPassword";
// Route for the set, change and cancel forms of the pay password.
constexpr const char* kPayRoute = "open/pay-async/?act=set_psw";

class OVPasswordPagesTest : public vqtest::AccountSafeFixture {
protected:
    void SetUp() override
    {
        AccountSafeFixture::SetUp();
        // The account name set here is what the verify page shows as "账号：seaking".
        UserInfomation user{"10001", "tok-1", ""};
        user.userName = Json::Value("seaking");
        OVPlatform::defaultOVPlatform()->setUserInformation(user);
    }
    // The first call opens the menu with the given info. Later calls only replace the
    // member-centre info, as the centre does when it asks again. The page is then pushed without
    // animation and given 0.5 s to lay out.
    template <typename Page>
    Page* push(const Json::Value& info)
    {
        if (navigation)
            OVUtil::setMemberCenterInfomation(info);  // as the centre keeps it after asking again
        else
            openMenu(info);
        pushed = std::make_shared<Page>();
        navigation->pushViewController(pushed, false);
        pump(0.5);
        // The static_cast is valid because pushed was just made as a Page.
        return static_cast<Page*>(pushed.get());
    }
    void fill(TwoPasswordPage& page, const std::string& first, const std::string& second)
    {
        page.theOldPassworldTextfield()->setText(first);
        page.theNewPassworldTextfield()->setText(second);
    }

    // The test's only reference to the pushed page, so resetting it lets the test see whether
    // anything else still holds the page.
    std::shared_ptr<AccountSafeTableViewController> pushed;
};

TEST_F(OVPasswordPagesTest, TheLoginPasswordProvesThePlayerThroughTheSamePasswordRefusal)
{
    auto* page = openPage<VerifyLogoPswViewController>(account(false, "", false), 3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "登录密码验证");
    EXPECT_EQ(page->usernameLabel()->text(), "账号：seaking");
    EXPECT_TRUE(page->pswTextField()->isSecureTextEntry());
    EXPECT_EQ(page->pswTextField()->frame().y(), 80);
    EXPECT_EQ(page->confirmButton()->frame().y(), 146);

    // These fail the local format check: five characters, an underscore, and empty. Each one shows
    // the format toast and sends nothing.
    for (const char* wrong : {"abc12", "abc_123", ""}) {
        page->pswTextField()->setText(wrong);
        press(*page->confirmButton());
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{"密码格式不正确"})) << wrong;
    }
    EXPECT_EQ(requests(kModifyRoute), 0u);

    answer(kModifyRoute, refusal("当前密码错误"), 1);
    page->pswTextField()->setText("abc123");
    press(*page->confirmButton());
    EXPECT_EQ(topName(), "VerifyLogoPswViewController") << "a wrong password leaves the page";
    // The page asks to change the password to itself, sending the entered password as the old one,
    // the new one and the repeat.
    const auto first = operatorServer.server.requestsTo(kModifyRoute).at(0);
    for (const char* key : {"oldPassword", "password", "rePass"})
        EXPECT_EQ(first.field(key), "abc123") << key;

    // With no answer, the page shows the network toast and stays.
    silence(kModifyRoute);
    press(*page->confirmButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"亲，网络不给力，请稍后重试"}));
    EXPECT_EQ(topName(), "VerifyLogoPswViewController");

    // Clearing the scripts removes the silence, so the same-password refusal below is what gets
    // answered.
    operatorServer.server.clearScripts();
    // Refusing a change to the same password means the old password was accepted, so the page
    // moves on to the answer screen.
    answer(kModifyRoute, refusal(VerifyLogoPswViewController::kSamePassword), 1);
    press(*page->confirmButton());
    pump(0.5);
    EXPECT_EQ(topName(), "SettingPwdAnswerViewController") << "the same-password refusal proves it";
}

TEST_F(OVPasswordPagesTest, ChangingTheLoginPassword)
{
    auto* page = push<ChangePwdViewController>(account(false, "", false));
    EXPECT_EQ(page->title(), "修改登录密码");
    EXPECT_EQ(page->modifyButton()->currentTitle(), "确认修改");
    EXPECT_EQ(page->modifyButton()->frame().y(), 190);
    EXPECT_FALSE(page->theOldPassworldTextfield()->isSecureTextEntry());
    const struct {
        const char* old;
        const char* fresh;
        const char* toast;
    } cases[] = {{"", "", "请输入您的旧密码"},
                 {"abc123", "", "请输入您的新密码"},
                 {"abc12", "abc1234", "旧密码格式不正确"},
                 {"abc123", "abc-1234", "新密码格式不正确"}};
    for (const auto& c : cases) {
        fill(*page, c.old, c.fresh);
        press(*page->modifyButton());
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{c.toast})) << c.old << " " << c.fresh;
    }
    EXPECT_EQ(requests(kModifyRoute), 0u);

    int notes = 0;
    // Counts refresh notes, to show that this success path posts none.
    OVNotificationCenter::defaultCenter()->addObserver(this, MCRefreshUserInformation,
                                                       [&](const OVNotification&) { ++notes; });
    fill(*page, "abc123", "xyz789");
    press(*page->modifyButton());
    const auto seen = operatorServer.server.requestsTo(kModifyRoute).at(0);
    EXPECT_EQ(seen.field("oldPassword"), "abc123");
    EXPECT_EQ(seen.field("password"), "xyz789");
    EXPECT_EQ(seen.field("rePass"), "xyz789");
    // The success toast is shown on the page's own view.
    EXPECT_EQ(toasts(page->view()), (std::vector<std::string>{"修改成功"}));
    // 1.5 s and then 0.6 s bracket the two-second wait after success, after which the page pops
    // back to the member centre.
    pump(1.5);
    EXPECT_EQ(topName(), "ChangePwdViewController") << "still waiting";
    pump(0.6);
    EXPECT_EQ(topName(), "OVMemberCenterViewController");
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    EXPECT_EQ(notes, 0) << "this flow posts no refresh note";
    EXPECT_TRUE(shownToasts().empty()) << "and shows no 设置成功";
}

TEST_F(OVPasswordPagesTest, APageLeftDuringTheSuccessWaitIsLeftAlone)
{
    auto* page = push<ChangePwdViewController>(account(false, "", false));
    fill(*page, "abc123", "xyz789");
    press(*page->modifyButton());
    std::weak_ptr<AccountSafeTableViewController> weak = pushed;
    // Going back during the success wait.
    tap(*page->leftBarButton());
    pump(0.5);
    pushed.reset();
    // Once the test's reference is gone, the page is freed, so the pending wait holds only a weak
    // link to it.
    EXPECT_TRUE(weak.expired()) << "the wait does not keep the page";
    // Running past the two seconds shows that the expired wait pops nothing off the menu.
    pump(2);
    EXPECT_EQ(topName(), "AccountSafeViewController") << "nothing pops the menu afterwards";
}

TEST_F(OVPasswordPagesTest, ThePayPasswordsTwoForms)
{
    auto* set = push<SettingPayPwdViewController>(account(false, "", false));
    // Without a pay password the page is the set form: it has "确认设置", the button at y 190 and no
    // direction label.
    EXPECT_FALSE(set->hasPayPsw());
    EXPECT_EQ(set->modifyButton()->currentTitle(), "确认设置");
    EXPECT_EQ(set->modifyButton()->frame().y(), 190);
    EXPECT_EQ(set->direction(), nullptr);
    fill(*set, "", "");
    press(*set->modifyButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"请输入您的支付密码"}));
    EXPECT_EQ(requests(kPayRoute), 0u);
    navigation->popToRootViewControllerAnimated(false);
    pump(0.5);

    auto* change = push<SettingPayPwdViewController>(account(true, "", true));
    EXPECT_TRUE(change->hasPayPsw());
    EXPECT_EQ(change->modifyButton()->currentTitle(), "确认修改");
    // The change form's button sits lower than the set form's 190, and this form has the direction
    // label above it.
    EXPECT_EQ(change->modifyButton()->frame().y(), 218);
    ASSERT_NE(change->direction(), nullptr);
    EXPECT_EQ(change->direction()->text(), "注：当支付密码和确认密码框都为空的时候，点击确认修改即取消支付密码设置");
    const struct {
        const char* a;
        const char* b;
        const char* toast;
    } cases[] = {{"abcdefghij123", "abcdefghij123", "您的支付密码长度不正确"},
                 {"abc12", "abc12", "您的支付密码长度不正确"},
                 {"abc123", "abc124", "两次输入的密码不一致"},
                 {"", "abc123", "两次输入的密码不一致"},
                 {"abc_12", "abc_12", "密码格式不正确"}};
    for (const auto& c : cases) {
        fill(*change, c.a, c.b);
        press(*change->modifyButton());
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{c.toast})) << c.a << " " << c.b;
    }
    EXPECT_EQ(requests(kPayRoute), 0u);

    // Both fields empty is the cancellation described by the direction label. It sends a request
    // instead of a toast.
    fill(*change, "", "");
    press(*change->modifyButton());
    const auto seen = operatorServer.server.requestsTo(kPayRoute);
    ASSERT_EQ(seen.size(), 1u);
    // Both keys must be present with empty values, not left out.
    EXPECT_TRUE(seen[0].has("password") && seen[0].has("rePass")) << "a cancellation sends two empty values";
    EXPECT_EQ(seen[0].field("password"), "");
    EXPECT_EQ(seen[0].field("rePass"), "");
    pump(0.5);
    EXPECT_EQ(topName(), "OVMemberCenterViewController");
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"设置成功"}));
}

TEST_F(OVPasswordPagesTest, ReturnMovesFromTheFirstFieldToTheAction)
{
    auto* page = push<SettingPayPwdViewController>(account(false, "", false));
    // Return in the first field moves focus to the second. Return in the second submits the form
    // just as the button does.
    type(*page->theOldPassworldTextfield(), "abc123");
    page->theOldPassworldTextfield()->pressReturn();
    EXPECT_TRUE(page->theNewPassworldTextfield()->isFirstResponder());
    type(*page->theNewPassworldTextfield(), "abc123");
    page->theNewPassworldTextfield()->pressReturn();
    settleRequests();
    EXPECT_EQ(requests(kPayRoute), 1u);
    // Scripted for the next submit, on a freshly pushed set form.
    answer(kPayRoute, refusal("支付密码设置失败"));
    navigation->popToRootViewControllerAnimated(false);
    pump(0.5);
    auto* again = push<SettingPayPwdViewController>(account(false, "", false));
    fill(*again, "abc123", "abc123");
    press(*again->modifyButton());
    // The server's refusal text is shown as the toast, and the page stays.
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"支付密码设置失败"}));
    EXPECT_EQ(topName(), "SettingPayPwdViewController");
}

}  // namespace
