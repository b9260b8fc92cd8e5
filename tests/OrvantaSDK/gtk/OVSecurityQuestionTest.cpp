// The security-question pages: the drop-down of the four questions, the identity-card rule, the
// answer limits by typing, the button that follows the player's edits, the twice-escaped
// question and answer, and the server's refusals.
#include <string>
#include <vector>

#include "AccountSafeFixture.h"
#include "PasswordProtectViewControllers.h"

namespace {

// Each test opens the setting page through openSetting, which pushes a fresh
// SettingPwdAnswerViewController onto the fixture's navigation and pumps half a second so the push
// and layout settle before any check. The tests then act as a player would, through type, select,
// selectEvent, setText and bindPasswordQuestion. They read back the field texts, the drop-down
// frame, the arrow image path, the toasts and the requests counted per route. kSaveRoute and
// kVerifyRoute name the routes the setting and verification pages send to, so a test can count or
// inspect exactly those requests; kIdentity is the question whose answer gets the six-character
// shape check.
constexpr const char* kSaveRoute = "open/member/?act=changepwdprotect";
constexpr const char* kVerifyRoute = "open/member/?act=verifyaccoountprotect";
const std::string kIdentity = "您的身份证最后六位数字？";

// Holds the page from openSetting in a shared pointer so it lives for the whole test, while the
// helpers hand out raw pointers into it.
class OVSecurityQuestionTest : public vqtest::AccountSafeFixture {
protected:
    // Opens the member menu for an account built from false, an empty string and false, then
    // pushes the page without animation. Calling it again replaces the page held in setting.
    SettingPwdAnswerViewController* openSetting()
    {
        openMenu(account(false, "", false));
        setting = std::make_shared<SettingPwdAnswerViewController>();
        navigation->pushViewController(setting, false);
        pump(0.5);
        return setting.get();
    }
    // Returns the path of the arrow image beside the question field, or an empty string when no
    // image is set, so a file-name check fails with a readable message instead of reading through
    // null.
    std::string arrow() const
    {
        const ovui::ImagePtr& image = setting->selectProblemImage()->image();
        return image ? image->path() : "";
    }
    // Suffix test. The size check comes first so that text.size() - tail.size() cannot wrap below
    // zero: text "a" with tail "ab" returns false without calling compare.
    static bool endsWith(const std::string& text, const std::string& tail)
    {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    std::shared_ptr<SettingPwdAnswerViewController> setting;
};

// The menu's animation is timed: 0.15 s after the tap its height lies strictly between 0 and 120,
// and 0.2 s later it is fully open at 120, so opening takes between 0.15 and 0.35 s.
TEST_F(OVSecurityQuestionTest, TheDropDownOpensClosesAndPicks)
{
    SettingPwdAnswerViewController* page = openSetting();
    EXPECT_EQ(page->title(), "设置密保");
    EXPECT_EQ(ProblemMenu::questions(), (std::vector<std::string>{kIdentity, "您的爸爸叫什么名字？",
                                                                   "您的妈妈叫什么名字？", "您的座右铭是什么？"}));
    ProblemMenu* menu = page->problemMenu();
    EXPECT_EQ(menu->frame().height(), 0);
    EXPECT_EQ(menu->frame().y(), page->questionTextfield()->frame().maxY());
    EXPECT_TRUE(endsWith(arrow(), "ovt_xiala.png")) << arrow();

    // The call toggles the menu instead of focusing the field, and the arrow image is swapped at
    // once, before the animation has run.
    page->questionTextfield()->becomeFirstResponder();  // what a tap on the field does
    EXPECT_FALSE(page->questionTextfield()->isFirstResponder()) << "the question is never typed";
    EXPECT_TRUE(endsWith(arrow(), "ovt_shangla.png")) << arrow();
    pump(0.15);
    EXPECT_GT(menu->frame().height(), 0);
    EXPECT_LT(menu->frame().height(), 120);
    pump(0.2);
    EXPECT_EQ(menu->frame().height(), 120);
    page->questionTextfield()->becomeFirstResponder();  // what a tap on the field does
    pump(0.4);
    EXPECT_EQ(menu->frame().height(), 0);
    EXPECT_TRUE(menu->isHidden());
    EXPECT_TRUE(endsWith(arrow(), "ovt_xiala.png"));

    // An answer is typed first so the pick below can be seen to empty it.
    type(*page->answerTextfield(), "abc");
    // chooseProblem opens the menu; the 0.4 s pump lets it unfold fully before an entry is picked.
    page->chooseProblem();
    pump(0.4);
    // Index 2 picks the third of the four questions checked above.
    select(*menu, 2);
    EXPECT_EQ(page->questionTextfield()->text(), "您的妈妈叫什么名字？");
    EXPECT_EQ(page->answerTextfield()->text(), "") << "picking a question empties the answer";
    EXPECT_EQ(menu->frame().height(), 0);
    EXPECT_TRUE(endsWith(arrow(), "ovt_xiala.png"));
    EXPECT_FALSE(page->bindButton()->isEnabled()) << "the button keeps its state until the answer is edited";
    type(*page->answerTextfield(), "x");
    EXPECT_TRUE(page->bindButton()->isEnabled());
    page->answerTextfield()->deleteBackward();
    EXPECT_FALSE(page->bindButton()->isEnabled());
}

// Before any pick, typing is cut at six characters (10 typed, 6 kept). After a pick, 60 typed
// characters keep 51, and one deleteBackward still brings that to 50, so the limit blocks
// insertions but not deletions.
TEST_F(OVSecurityQuestionTest, AnswerLimitsByTyping)
{
    SettingPwdAnswerViewController* page = openSetting();
    type(*page->answerTextfield(), "1234567890");
    EXPECT_EQ(page->answerTextfield()->text(), "123456") << "before any pick: six characters";
    // The question is set by selectEvent and again by picking from the unfolded menu before the
    // long answer is typed.
    page->selectEvent("您的妈妈叫什么名字？");
    page->problemMenu()->unfold();
    pump(0.4);
    select(*page->problemMenu(), 2);
    type(*page->answerTextfield(), std::string(60, 'a'));
    EXPECT_EQ(page->answerTextfield()->text(), std::string(51, 'a'));
    page->answerTextfield()->deleteBackward();
    EXPECT_EQ(page->answerTextfield()->text().size(), 50u) << "deleting always works";
    page->answerTextfield()->resignFirstResponder();
}

// Each case sets the answer directly, past the typing limits, then presses bind, and each raises
// exactly one toast. The left column shows that only the length error clears the field; the other
// errors keep the text for editing. Spaces are not trimmed: " 12345X" fails the shape check rather
// than the length check.
TEST_F(OVSecurityQuestionTest, TheIdentityCardRule)
{
    SettingPwdAnswerViewController* page = openSetting();
    page->selectEvent(kIdentity);
    const struct {
        const char* answer;
        const char* toast;
        const char* left;
    } cases[] = {
        {"", "请输入密保答案", ""},
        {"   ", "请输入密保答案", "   "},
        {"12345", "密保长度不对", ""},
        {"1234x6", "身份证号码格式不对", "1234x6"},
        {" 12345X", "身份证号码格式不对", " 12345X"},
    };
    for (const auto& c : cases) {
        page->answerTextfield()->setText(c.answer);
        page->bindPasswordQuestion();
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{c.toast})) << c.answer;
        EXPECT_EQ(page->answerTextfield()->text(), c.left) << c.answer;
    }
    EXPECT_TRUE(page->answerTextfield()->isFirstResponder()) << "the field is focused for another try";
    page->answerTextfield()->resignFirstResponder();
    // With the question cleared and a plain answer set, the missing question is reported, and
    // settleRequests then shows nothing reached the save route.
    page->questionTextfield()->setText("");
    page->answerTextfield()->setText("abc");
    page->bindPasswordQuestion();
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"请选择密保问题"}));
    settleRequests();
    EXPECT_EQ(requests(kSaveRoute), 0u);
}

TEST_F(OVSecurityQuestionTest, TheQuestionAndAnswerArriveEscapedTwice)
{
    SettingPwdAnswerViewController* page = openSetting();
    page->selectEvent("您的座右铭是什么？");
    // The answer has a space at each end and an ampersand, so the check below shows the spaces are
    // sent and the ampersand is escaped.
    page->answerTextfield()->setText(" a&b c ");
    page->bindPasswordQuestion();
    settleRequests();
    const auto seen = operatorServer.server.requestsTo(kSaveRoute);
    ASSERT_EQ(seen.size(), 1u);
    // Decoded once, the values are still escaped: the page escaped them before the request did.
    EXPECT_EQ(seen[0].field("question"), SettingPwdAnswerViewController::encodeToPercentEscapeString("您的座右铭是什么？"));
    EXPECT_EQ(seen[0].field("answer"), "%20a%26b%20c%20") << "sent as typed, spaces kept";
    // After the save succeeds, the half-second pump lets the page return to the member centre and
    // show its success toast.
    pump(0.5);
    EXPECT_EQ(topName(), "OVMemberCenterViewController");
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"设置成功"}));
    // Every reserved character, the percent sign included, is escaped, while - _ . ~ letters and
    // digits pass through unchanged.
    EXPECT_EQ(SettingPwdAnswerViewController::encodeToPercentEscapeString("!*'();:@&=+$,/?%#[]-_.~aZ9"),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D-_.~aZ9");
}

// Each refusal is scripted on the save route before the press. The first case shows that a
// refusal's server text can be replaced by the page's own text, and the second that another text
// is shown as sent. Either way the page stays open.
TEST_F(OVSecurityQuestionTest, TheServersRefusals)
{
    SettingPwdAnswerViewController* page = openSetting();
    page->selectEvent("您的座右铭是什么？");
    const struct {
        Json::Value answer;
        const char* toast;
    } cases[] = {{refusal("参数错误"), "请输入有效问题答案"}, {refusal("答案太短"), "答案太短"}};
    for (const auto& c : cases) {
        answer(kSaveRoute, c.answer, 1);
        page->answerTextfield()->setText("好好学习");
        page->bindPasswordQuestion();
        settleRequests();
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{c.toast}));
        EXPECT_EQ(topName(), "SettingPwdAnswerViewController") << "the page stays for another try";
    }
    // With the save route silenced, the press ends in the network toast rather than in a refusal.
    silence(kSaveRoute);
    page->bindPasswordQuestion();
    settleRequests();
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"亲，网络不给力，请稍后重试"}));
}

// The verification page shows the account's question read-only and keeps its button disabled until
// an answer is typed. The length error empties the field, while " 12345X " fails the shape check
// with no request sent. Only the valid six-character answer reaches kVerifyRoute, unescaped, and
// the page then pushes ChangePwdViewController.
TEST_F(OVSecurityQuestionTest, TheVerificationPageShowsTheQuestionAndPushesItsTarget)
{
    auto* page = openPage<VerifyPsdAnswerViewController>(account(false, kIdentity, false), 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "密保验证");
    EXPECT_EQ(page->questionTextfield()->text(), kIdentity);
    EXPECT_FALSE(page->questionTextfield()->isEnabled());
    EXPECT_EQ(page->bindButton()->currentTitle(), "下一步");
    EXPECT_FALSE(page->bindButton()->isEnabled());
    type(*page->answerTextfield(), "12345X9");
    EXPECT_EQ(page->answerTextfield()->text(), "12345X") << "the identity answer takes six characters";
    EXPECT_TRUE(page->bindButton()->isEnabled());
    page->answerTextfield()->setText("12345");
    press(*page->bindButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"密保长度不对"}));
    EXPECT_EQ(page->answerTextfield()->text(), "");
    page->answerTextfield()->setText(" 12345X ");
    press(*page->bindButton());
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"身份证号码格式不对"})) << "the shape is checked as typed";
    EXPECT_EQ(requests(kVerifyRoute), 0u);
    page->answerTextfield()->setText("12345X");
    press(*page->bindButton());
    ASSERT_EQ(requests(kVerifyRoute), 1u);
    EXPECT_EQ(operatorServer.server.requestsTo(kVerifyRoute)[0].field("answer"), "12345X");
    pump(0.5);
    EXPECT_EQ(topName(), "ChangePwdViewController");
}

}  // namespace
