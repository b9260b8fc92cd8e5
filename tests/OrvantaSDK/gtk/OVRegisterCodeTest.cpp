// The code screen against the stand-in operator server: the announcement and the countdown of
// the send-again button, sending again, completing by phone (with the code) and by e-mail (with
// an empty code), the order in which the game hears of the new account, the web-mail link and
// the way back to the registration screen.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OVAccountScreensFixture.h"
#include "OVRegisterSuccessVC.h"
#include "OVRegisterVC.h"
#include "TestDir.h"

namespace {

using fakeoperator::Answer;

// Builds on the account-screens fixture. Each test shows the code screen straight over the login
// screen and keeps it in `screen`, so the helpers below can reach its panel.
class OVRegisterCodeTest : public vqtest::OVAccountScreensFixture {
protected:
    void TearDown() override
    {
        // Clearing the browser program before the base tear-down keeps the script set by the
        // web-mail test from being run by later tests.
        ovui::Application::setBrowserProgram("");
        OVAccountScreensFixture::TearDown();
    }
    // The login screen is opened only when there is no navigation yet, so a second call in one
    // test pushes onto the existing stack. The password is always "abc123". The tests pass way 0
    // for a phone number and way 4 for an e-mail address. The close block counts into m_closed,
    // and settle lets the screen lay out and start its countdown before the pointer is returned.
    OVRegisterSuccessVC* showCode(const std::string& account, int way)
    {
        if (!m_navigation)
            showLoginScreen();
        screen = std::make_shared<OVRegisterSuccessVC>();
        screen->setAccountInfo(account, "abc123", way);
        screen->setDissapearBlock(closeBlock());
        m_navigation->pushViewController(screen, false);
        settle();
        return screen.get();
    }
    // Toasts on the screen's own panel, as opposed to keyToasts, which reads those on the key
    // window.
    std::vector<std::string> panelToasts() const { return toasts(screen->mainView()); }

    // Holds the screen while it is on the stack. Each showCode call replaces it.
    std::shared_ptr<OVRegisterSuccessVC> screen;
};

// Both ways run in one test. Each case pops its screen at the end, so the next case pushes a fresh
// one.
TEST_F(OVRegisterCodeTest, TheScreenOpensWithTheAnnouncementAndCountsDown)
{
    struct Case {
        int way;
        const char* title;
        const char* announcement;
    };
    for (const Case& c : {Case{0, "短信验证", "验证码已发送到您的手机"}, Case{4, "邮箱验证", "验证邮件已发送"}}) {
        SCOPED_TRACE(c.title);
        showCode(c.way == 0 ? "13800138000" : "a@b.cn", c.way);
        EXPECT_EQ(screen->titleLabel()->text(), c.title);
        EXPECT_EQ(panelToasts(), std::vector<std::string>{c.announcement});
        ASSERT_NE(findTag(screen->mainView(), OVRegisterSuccessVC::kAnnouncementTag), nullptr);
        EXPECT_EQ(screen->validateCodeTextField() != nullptr, c.way == 0);
        EXPECT_EQ(screen->emailwebSite() != nullptr, c.way == 4);
        ovui::Button* again = screen->btnRequestCaptcha();
        EXPECT_EQ(again->currentTitle(), "重新发送(60)");
        EXPECT_FALSE(again->isEnabled());
        // Pumping 1.05 s rather than exactly 1 s makes sure the first tick has fired, so 60
        // becomes 59.
        pump(1.05);
        EXPECT_EQ(again->currentTitle(), "重新发送(59)");
        pump(2.5);
        EXPECT_TRUE(panelToasts().empty()) << "the announcement shows for 3 s";
        // About 59.05 s have now passed in total (1.05 + 2.5 + 55.5), so one second is left on the
        // count and the button is still disabled.
        pump(55.5);
        EXPECT_EQ(again->currentTitle(), "重新发送(1)");
        EXPECT_FALSE(again->isEnabled());
        pump(1);
        EXPECT_EQ(again->currentTitle(), "重新发送");
        EXPECT_TRUE(again->isEnabled());
        // Two more seconds leave the title unchanged, which shows the timer stopped instead of
        // counting below zero.
        pump(2);
        EXPECT_EQ(again->currentTitle(), "重新发送") << "the countdown has ended";
        m_navigation->popViewControllerAnimated(false);
    }
}

TEST_F(OVRegisterCodeTest, SendingAgainRestartsTheCountdownOrShowsTheRefusal)
{
    showCode("13800138000", 0);
    pump(61);
    ovui::Button* again = screen->btnRequestCaptcha();
    ASSERT_TRUE(again->isEnabled());
    // The HUD shows while the send is pending. The button turning disabled again means the answer
    // arrived and the countdown restarted at 60.
    tap(*again);
    EXPECT_TRUE(hudShown());
    ASSERT_TRUE(waitFor([&] { return !again->isEnabled(); }));
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(panelToasts(), std::vector<std::string>{"验证码已发送到您的手机"});
    EXPECT_EQ(screen->seconds(), 60);
    pump(1.05);
    EXPECT_EQ(again->currentTitle(), "重新发送(59)");
    const auto sent = standIn.server.requestsTo("api/common/sendSms");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("phone"), "13800138000");
    EXPECT_EQ(sent[0].field("action"), "1");
    EXPECT_EQ(sent[0].signatureProblem, "");

    // Another 60 s runs the restarted countdown out, so the button can be tapped again.
    pump(60);
    ASSERT_TRUE(again->isEnabled());
    // A refusal with its own text is scripted for the next sendSms, to check that the screen shows
    // the server's text rather than restarting the countdown.
    standIn.server.script("api/common/sendSms", Answer::json(refusal(3003, "发送过于频繁")), 1);
    tap(*again);
    ASSERT_TRUE(waitFor([&] { return !hudShown(); }));
    EXPECT_EQ(panelToasts(), std::vector<std::string>{"发送过于频繁"});
    EXPECT_TRUE(again->isEnabled());
    EXPECT_EQ(again->currentTitle(), "重新发送");

    // The e-mail way sends the mail again with the password.
    showCode("a@b.cn", 4);
    pump(61);
    tap(*screen->btnRequestCaptcha());
    ASSERT_TRUE(waitForRequests("api/common/sendEmail", 1));
    const auto mail = standIn.server.requestsTo("api/common/sendEmail").at(0);
    EXPECT_EQ(mail.field("email"), "a@b.cn");
    EXPECT_EQ(mail.field("action"), "1");
    EXPECT_EQ(mail.signatureProblem, "");
    // Lets the pending mail request finish before the fixture tears down.
    settleRequests();
}

TEST_F(OVRegisterCodeTest, CompletingByPhoneSavesAnnouncesClosesAndLogsIn)
{
    showCode("13800138000", 0);
    // With the code field empty, the tap shows the key-window prompt and sends nothing.
    tap(*screen->loginButton());
    EXPECT_EQ(keyToasts(), std::vector<std::string>{"请输入验证码"});
    settleRequests();
    EXPECT_TRUE(standIn.server.requestsTo("api/user/verifyRegisterAccount").empty());

    std::vector<std::string> notes;
    std::string loginMid;
    // The register note and the login note are pushed into one vector, so their order can be
    // compared. The login observer also records the member id carried by the note.
    recordNotes(notes, {kOVPlatformRigisterNotification});
    OVNotificationCenter::defaultCenter()->addObserver(this, OVLoginOneUser, [&](const OVNotification& note) {
        notes.push_back(note.name);
        loginMid = note.textObject() ? *note.textObject() : "?";
    });
    // A one-digit code is accepted and sent unchanged, so the screen applies no length check to
    // the code.
    screen->validateCodeTextField()->setText("7");
    tap(*screen->loginButton());
    EXPECT_TRUE(hudShown());
    ASSERT_TRUE(waitFor([&] { return notes.size() == 2; }));
    const auto sent = standIn.server.requestsTo("api/user/verifyRegisterAccount");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].field("phone"), "13800138000");
    EXPECT_EQ(sent[0].field("vcode"), "7") << "sent as typed";
    EXPECT_EQ(sent[0].signatureProblem, "") << "par_sig over phone, code and password";
    EXPECT_EQ(notes, (std::vector<std::string>{kOVPlatformRigisterNotification, OVLoginOneUser}))
        << "the game hears of the account before the login starts";
    // The saved entry pairs the member id from the login note with the "emi-"-prefixed value as
    // its password, and auto-login is switched on.
    const auto saved = OVUtil::allUserInformations();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].at("mid"), loginMid);
    EXPECT_EQ(saved[0].at("pass"), "emi-" + loginMid);
    EXPECT_EQ(OVUtil::Mid(), loginMid);
    EXPECT_TRUE(OVUtil::isAutoLogin());
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(keyToasts(), std::vector<std::string>{"恭喜注册成功"});
    // After a short pump the login screen is gone: the close block ran once and nothing reopened
    // it.
    pump(0.1);
    EXPECT_FALSE(loginScreenShown());
}

// The e-mail way has no code field, yet the request still carries a vcode field with an empty
// value.
TEST_F(OVRegisterCodeTest, CompletingByEmailSendsAnEmptyCode)
{
    showCode("a@b.cn", 4);
    int registered = 0;
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformRigisterNotification,
                                                       [&](const OVNotification&) { ++registered; });
    tap(*screen->loginButton());
    ASSERT_TRUE(waitFor([&] { return registered == 1; }));
    const auto sent = standIn.server.requestsTo("api/user/verifyRegisterAccount");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("email"), "a@b.cn");
    EXPECT_TRUE(sent[0].has("vcode"));
    EXPECT_EQ(sent[0].field("vcode"), "");
    EXPECT_EQ(sent[0].signatureProblem, "");
}

// A refusal leaves the typed code in place and shows the server's text on the panel.
TEST_F(OVRegisterCodeTest, ARefusedOrUnusableCompletionKeepsTheScreen)
{
    showCode("13800138000", 0);
    int registered = 0;
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformRigisterNotification,
                                                       [&](const OVNotification&) { ++registered; });
    screen->validateCodeTextField()->setText("123456");
    standIn.server.script("api/user/verifyRegisterAccount", Answer::json(refusal(3004, "验证码错误")), 1);
    tap(*screen->loginButton());
    ASSERT_TRUE(waitFor([&] { return !hudShown(); }));
    EXPECT_EQ(panelToasts(), std::vector<std::string>{"验证码错误"});
    EXPECT_EQ(screen->validateCodeTextField()->text(), "123456");

    // Accepted, but its member id is an object: nothing is saved and the game hears nothing.
    Json::Value odd = refusal(2000, "注册成功");
    // With "mid" set to an object, the screen treats the answer as a failure. It shows the network
    // text on the key window and keeps the screen on top.
    odd["mid"]["id"] = 5;
    odd["emi"] = "emi-5";
    standIn.server.script("api/user/verifyRegisterAccount", Answer::json(odd), 1);
    tap(*screen->loginButton());
    ASSERT_TRUE(waitFor([&] { return !keyToasts().empty(); }));
    EXPECT_EQ(keyToasts(), std::vector<std::string>{"亲，网络不给力，请稍后重试"});
    EXPECT_EQ(registered, 0);
    EXPECT_TRUE(OVUtil::allUserInformations().empty());
    EXPECT_EQ(m_closed, 0);
    EXPECT_EQ(m_navigation->topViewController(), screen.get());
}

TEST_F(OVRegisterCodeTest, TheWebMailLinkOpensOnlyAHostOfTheAddress)
{
    struct Case {
        std::string account;
        std::string address;
    };
    const std::vector<Case> cases = {
        {"a@b.c", "http://mail.b.c"},
        {"me@163.com", "http://mail.163.com"},
        {"a@b.cn@c.cn", "http://mail.b.cn"},
        {"no-at-sign", ""},
        {"a@", ""},
        {"a@b c.cn", ""},
        {"a@b.cn/evil", ""},
        {"a@b.cn:80", ""},
        {"a@evil.cn?x=1", ""},
        {"a@.cn", ""},
        {"a@" + std::string(254, 'b'), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OVRegisterSuccessVC::webMailAddress(c.account), c.address) << c.account;

    // Through the opener, as the link's tap reaches it.
    vqtest::TestDir opened;
    // The script writes its first argument into the "url" file. chmod makes it executable, and
    // setBrowserProgram has the app run it when a link opens.
    const std::string script =
        opened.write("open.sh", "#!/bin/sh\nprintf '%s' \"$1\" > " + opened.file("url") + "\n");
    chmod(script.c_str(), 0700);
    ovui::Application::setBrowserProgram(script);
    showCode("a@b.c", 4);
    // A touch that begins and ends at (1,1), inside the link, counts as a tap.
    screen->emailwebSite()->touchesBegan({1, 1});
    screen->emailwebSite()->touchesEnded({1, 1});
    std::string url;
    // The opener runs as a separate process, so the file is polled until it holds text.
    ASSERT_TRUE(waitFor([&] {
        std::ifstream in(opened.file("url"));
        std::stringstream text;
        text << in.rdbuf();
        url = text.str();
        return !url.empty();
    }));
    EXPECT_EQ(url, "http://mail.b.c");
}

TEST_F(OVRegisterCodeTest, BackReturnsToTheRegistrationWithItsFields)
{
    showLoginScreen();
    auto registration = std::make_shared<OVRegisterVC>();
    registration->setDissapearBlock(closeBlock());
    m_navigation->pushViewController(registration, false);
    pump(0.1);
    registration->usernameTextField()->setText("13800138000");
    registration->passwordTextField()->setText("abc123");
    tap(*registration->registerButton());
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<OVRegisterSuccessVC*>(m_navigation->topViewController()); }));
    // The wait above has already confirmed the top controller's type.
    auto* code = static_cast<OVRegisterSuccessVC*>(m_navigation->topViewController());
    // Going back pops to the same registration screen object, so its typed fields are still there.
    code->gobackLogin();
    pump(0.5);
    EXPECT_EQ(m_navigation->topViewController(), registration.get());
    EXPECT_EQ(registration->usernameTextField()->text(), "13800138000");
    EXPECT_EQ(registration->passwordTextField()->text(), "abc123");
    // The close button takes the whole login screen away.
    registration->quitLogin();
    EXPECT_EQ(m_closed, 1);
}

}  // namespace
