// The login road against the stand-in operator server, on the fixture's clocks: the first login
// of a launch through the login box, the banners, the notifications to the game, the saved
// account, the message poll and the silent second login; every refusal and failure of a login
// answer; the captcha re-login; the logout answer.
#include <algorithm>
#include <string>
#include <vector>

#include "FakeHttpServer.h"
#include "LoginBoxView.h"
#include "LoginStatusView.h"
#include "OVAssistiveTouch.h"
#include "OVAssistiveTouchMenuViewController.h"
#include "OVMenuButton.h"
#include "OVServerConfig.h"
#include "OVUIClock.h"
#include "OVLoginViewController.h"
#include "OVPlatform.h"
#include "OVStoreFile.h"
#include "OVSystemMsgInfo.h"
#include "OVUIFixture.h"
#include "OVUIWebView.h"
#include "OperatorCodec.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"
#include "VerifiCodeController.h"

namespace {

using fakeoperator::Answer;

// Each test starts with the bundle written to the server's bundle path, web engines off, the game
// window key, no remembered user name and a five-minute poll interval. Every notification the game
// would hear (close, login result, logout result, new message) is recorded into seen in posting
// order.
class OVLoginTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        // A fatal failure here stops SetUp, and gtest then skips the test body.
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(operatorServer.bundle.path()));
        // Web views load nothing while their engines are off; TearDown turns them back on so later
        // suites are unaffected.
        ovui::WebView::setEnginesEnabled(false);
        ovui::Window::gameWindow()->makeKeyAndVisible();
        // Clears the name a previous test left behind, so each test's login box starts from the
        // same state.
        LoginBoxView::forgetLastUsername();
        // Five minutes is the interval the first test counts to when it checks the second poll.
        useInitAnswer(5);
        // All four observers are keyed by this fixture, so the single removeObserver(this) in
        // TearDown detaches every one of them.
        for (const char* name : {kOVPlatformCloseNotification, kOVPlatformLoginResultNotification,
                                 kOVPlatformLogoutResultNotification, OVSystemNewMessageNotification})
            OVNotificationCenter::defaultCenter()->addObserver(this, name, [this](const OVNotification& note) {
                seen.push_back(note);
            });
    }
    void TearDown() override
    {
        // The observers are removed before the platform reset, so anything the reset posts is not
        // recorded.
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        platform()->resetForTesting();
        ovui::WebView::setEnginesEnabled(true);
        OVUIFixture::TearDown();
    }
    // The start-up answer with the stand-in as messages server and that poll interval.
    void useInitAnswer(int minutes)
    {
        // The poll interval goes under msg_loop_action.fqcy_msg and the message address under
        // fqcy_url. PollRules passes 0 and -3 here to check that no timer gets scheduled.
        Json::Value init;
        init["msg_loop_action"]["fqcy_msg"] = minutes;
        init["msg_loop_action"]["fqcy_url"] = operatorServer.server.httpBase();
        OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    }
    static OVPlatform* platform() { return OVPlatform::defaultOVPlatform(); }
    static ovui::View* gameView() { return ovui::Window::gameWindow()->rootView(); }
    // The login screen is the top of a navigation controller presented on the platform window's
    // root. Any missing link in that chain yields nullptr, which is how the tests check that the
    // screen has closed.
    static OVLoginViewController* loginScreen()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        auto* wrapper = dynamic_cast<ovui::NavigationController*>(root ? root->presentedViewController() : nullptr);
        return wrapper ? dynamic_cast<OVLoginViewController*>(wrapper->topViewController()) : nullptr;
    }
    // Unlike the login screen, the captcha screen is presented directly, without a navigation
    // wrapper.
    static VerifiCodeController* captchaScreen()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        return dynamic_cast<VerifiCodeController*>(root ? root->presentedViewController() : nullptr);
    }
    // Requests to one route in the order they arrived; clearRequests empties the list between
    // cases.
    std::vector<fakeoperator::SeenRequest> requests(const char* route) const
    {
        return operatorServer.server.requestsTo(route);
    }
    // Types into the box of the shown login screen and taps the login button.
    void logInThroughTheBox(const std::string& name, const std::string& password)
    {
        // An ASSERT inside a helper returns only from the helper, so the calling test keeps
        // running after this failure.
        ASSERT_NE(loginScreen(), nullptr);
        LoginBoxView* box = loginScreen()->loginBoxView();
        box->usernameTextField()->setText(name);
        type(*box->passwordTextField(), password);
        tap(*box->loginButton());
    }
    // Keeps the order of seen, so an index into the result is also an index into seen.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& note : seen)
            out.push_back(note.name);
        return out;
    }
    static std::vector<std::string> keyWindowToasts()
    {
        // When there is no key window, toasts() is given nullptr.
        return toasts(ovui::Window::keyWindow() ? ovui::Window::keyWindow()->rootView() : nullptr);
    }

    // Holds the scripted answers and the recorded requests for every route; useInitAnswer points
    // the poll at its address.
    vqtest::OperatorStandIn operatorServer;
    // Tests clear this before any step whose notifications they count.
    std::vector<OVNotification> seen;
};

// Covers one whole launch. The first OVLogin shows the screen even though auto-login was saved as
// on; a later OVLogin in the same launch logs in without the screen, using the emi saved by the
// first.
TEST_F(OVLoginTest, TheFirstLoginGoesThroughTheBoxAndTheSecondIsSilent)
{
    // A returning player: a saved account, and auto-login recorded as on in the keychain file.
    OVUtil::saveMidUserName("10001", "velquorvusk");
    OVUtil::saveMidPassword("10001", "emi-10001");
    OVStoreFile::keychain().setItem(kOrvantaLastUser, kOrvantaAutoLogin, "YES");
    // Reloads the store so that the items written above are what the login reads.
    OVStoreFile::reloadAll();

    platform()->OVLogin();
    pump(0.5);
    ASSERT_NE(loginScreen(), nullptr) << "the first login of a launch shows the login screen";
    // Nothing reaches the server before the login button is tapped.
    EXPECT_TRUE(requests("api/user/login").empty());
    // The answer waits until the banner has been seen.
    Answer held;
    held.own = true;
    // The gate holds the answer back until it is opened, so the logging-in banner can be checked
    // while the request is still pending.
    held.gate = std::make_shared<fakehttp::Gate>();
    operatorServer.server.script("api/user/login", held, 1);
    logInThroughTheBox("alice", "pw123456");
    pump(0.5);
    // The screen closes as soon as the button is tapped, before any answer has come back.
    EXPECT_EQ(loginScreen(), nullptr) << "the screen closed";

    // The logging-in banner, centred on the game's window.
    LoginStatusView* banner = platform()->isLoginingView();
    ASSERT_NE(banner, nullptr);
    // Centred on a 960 by 640 game window: x = (960 - 260) / 2 = 350 and y = (640 - 85) / 2 =
    // 277.5.
    EXPECT_EQ(banner->frame(), (ovui::Rect{(960 - 260) / 2.f, (640 - 85) / 2.f, 260, 85}));
    EXPECT_EQ(banner->title()->text(), "自动登录中...");
    EXPECT_TRUE(findText(banner, "奥凡通行证 : "));
    EXPECT_TRUE(findText(banner, "alice"));
    ASSERT_NE(banner->changeButton(), nullptr);
    EXPECT_EQ(banner->changeButton()->currentTitle(), "切换账户");

    held.gate->open();
    // Opening the gate lets the held answer through; the loop pumps until the platform reports a
    // logged-in user.
    ASSERT_TRUE(pumpUntil([&] { return platform()->isLogin(); }));
    // The poll asks and sets its timer in the pump that logs in. The waits below move the package's
    // clock on for as long as the answers take to come back, so its times count from here.
    const double loggedInAt = ovui::Clock::now();
    const auto login = requests("api/user/login").at(0);
    EXPECT_EQ(login.method, "POST");
    // A typed login sends the name, an ampersand and the SHA-256 of the password; the silent login
    // further down sends a different form.
    EXPECT_EQ(login.unscrambled.at("info"), "alice&" + OVUtil::sha256("pw123456"));
    // An empty signatureProblem means the server found nothing wrong with the request's signature.
    EXPECT_EQ(login.signatureProblem, "");

    // The welcome banner with the nick name, for three seconds.
    EXPECT_EQ(platform()->isLoginingView(), nullptr);
    LoginStatusView* welcome = platform()->loginSuccessView();
    ASSERT_NE(welcome, nullptr);
    // The same centring applied to a 260 by 60 banner: y = (640 - 60) / 2 = 290, and x is again
    // 350.
    EXPECT_EQ(welcome->frame(), (ovui::Rect{350, 290, 260, 60}));
    EXPECT_EQ(welcome->title()->text(), "登录成功");
    EXPECT_TRUE(findText(welcome, "alice"));
    EXPECT_TRUE(findText(welcome, "，欢迎回来"));

    // The game hears the close, then the user.
    const std::vector<std::string> order = names();
    const auto at = std::find(order.begin(), order.end(), kOVPlatformLoginResultNotification);
    ASSERT_NE(at, order.end());
    ASSERT_NE(at, order.begin());
    // This requires the close notification immediately before the login result, not merely
    // somewhere earlier.
    EXPECT_EQ(*(at - 1), kOVPlatformCloseNotification);
    // at - order.begin() is a valid index into seen because names() keeps seen's order.
    const UserInfomation* user = seen[at - order.begin()].user();
    ASSERT_NE(user, nullptr);
    const std::string mid = user->midText();
    EXPECT_FALSE(mid.empty());
    // The server builds both the token and the emi from the mid it assigns, so only the mid varies
    // between runs.
    EXPECT_EQ(user->tokenText(), "token-" + mid);
    EXPECT_EQ(user->avatarUrlText(), operatorServer.server.httpBase() + "images/avatar.png");

    // The account is saved; the poll asked at once.
    EXPECT_EQ(OVStoreFile::keychain().item(kOrvantaUsers, mid), "emi-" + mid);
    EXPECT_EQ(OVStoreFile::keychain().item(kOrvantaMidUsers, mid), "alice");
    EXPECT_EQ(OVStoreFile::keychain().item(kOrvantaLastUser, mid), "emi-" + mid);
    EXPECT_EQ(OVStoreFile::keychain().item(kOrvantaMidUsers, "10001"), "velquorvusk") << "kept beside";
    ASSERT_TRUE(pumpUntil([&] { return requests("api/list_msg").size() == 1; }));
    EXPECT_EQ(requests("api/list_msg")[0].field("mid"), mid);
    // msg_type is 0 here; PollRules shows 2 and 3 when only one kind of message is switched on.
    EXPECT_EQ(requests("api/list_msg")[0].field("msg_type"), "0");

    pump(3.1);
    EXPECT_EQ(platform()->loginSuccessView(), nullptr) << "gone after 3 s";
    // Moves the clock to half a second before the five-minute mark, net of the time the waits
    // already used. For example, if 2.4 s have passed since loggedInAt, this advances 300 - 0.5 -
    // 2.4 = 297.1 s.
    ovui::Clock::advance(5 * 60 - 0.5 - (ovui::Clock::now() - loggedInAt));
    pump(0.1);
    // Lets any request already in flight finish, so the count below cannot be caught early.
    operatorServer.settle();
    EXPECT_EQ(requests("api/list_msg").size(), 1u);
    // Crosses the five-minute mark, which is what fires the second poll.
    ovui::Clock::advance(0.5);
    pump(0.1);
    ASSERT_TRUE(pumpUntil([&] { return requests("api/list_msg").size() == 2; })) << "again after 5 minutes";

    // The second login of the launch: silent, with the saved emi, no logging-in banner.
    seen.clear();
    // With no screen and no logging-in banner, the login runs silently.
    platform()->OVLogin();
    EXPECT_EQ(loginScreen(), nullptr);
    EXPECT_EQ(platform()->isLoginingView(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return requests("api/user/login").size() == 2; }));
    // The saved form: the name, an empty middle field between two ampersands, then the saved emi
    // in place of a hashed password.
    EXPECT_EQ(requests("api/user/login")[1].unscrambled.at("info"), "alice&&emi-" + mid);
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty() && seen.back().name == kOVPlatformLoginResultNotification; }));
    EXPECT_EQ(platform()->isLoginingView(), nullptr);
    // The welcome banner shows on the silent login too.
    EXPECT_NE(platform()->loginSuccessView(), nullptr);
}

// Each case scripts one answer to the login request, logs in through the box, then checks what
// stays on screen. Every case must leave the user logged out, with auto-login and lastLoginSuccess
// off and the game told of no login.
TEST_F(OVLoginTest, FailedAndRefusedLogins)
{
    Json::Value notice;
    notice["msg_code"] = 3010;
    notice["msg_desc"] = "帐号已冻结";
    notice["close_test"]["msg"] = "<b>帐号</b>已冻结，请联系客服";
    // With close_test.state 0 the notice box appears; the copy below with state 1 shows nothing at
    // all.
    notice["close_test"]["state"] = 0;
    Json::Value quiet = notice;
    quiet["close_test"]["state"] = 1;
    Json::Value both = notice;
    // The notice together with a captcha address still shows the notice box and no captcha screen,
    // per the case table.
    both["vcode_url"] = operatorServer.server.httpBase() + "api/common/vcode?key=1";
    Json::Value captcha;
    captcha["msg_code"] = 3001;
    captcha["msg_desc"] = "请输入验证码";
    captcha["vcode_url"] = both["vcode_url"];
    Json::Value refused;
    refused["msg_code"] = 3002;
    refused["msg_desc"] = "密码错误";
    // Each of the three malformed answers below is treated as a plain refusal and shows its
    // msg_desc as a toast.
    Json::Value oddNotice = refused;
    oddNotice["close_test"] = "冻结";
    Json::Value oddState = refused;
    oddState["close_test"]["msg"] = "x";
    oddState["close_test"]["state"] = "0";
    Json::Value oddCaptcha = refused;
    oddCaptcha["vcode_url"] = 7;
    Answer dropped;
    dropped.drop = true;
    Answer late = Answer::json(refused);
    late.gate = std::make_shared<fakehttp::Gate>();  // never opened: the answer never comes

    // Screen means the login screen stays, Box means the close-test notice box, Captcha means the
    // verify screen, and Nothing means none of the three.
    enum class Shows { Screen, Box, Nothing, Captcha };
    const struct {
        const char* name;
        Answer answer;
        Shows shows;
        const char* toast;  // on the key window, "" for none
    } cases[] = {
        {"time-out", late, Shows::Screen, "请求超时!login"},
        {"network failure", dropped, Shows::Screen, "亲，网络不给力，请稍后重试!"},
        {"refusal", Answer::json(refused), Shows::Screen, "密码错误"},
        {"notice of state 0", Answer::json(notice), Shows::Box, ""},
        {"notice of state 1", Answer::json(quiet), Shows::Nothing, ""},
        {"notice and captcha", Answer::json(both), Shows::Box, ""},
        {"captcha", Answer::json(captcha), Shows::Captcha, ""},
        {"notice not an object", Answer::json(oddNotice), Shows::Screen, "密码错误"},
        {"state not a number", Answer::json(oddState), Shows::Screen, "密码错误"},
        // The transport shows no text of its own for an answer with "vcode_url".
        {"captcha address not a text", Answer::json(oddCaptcha), Shows::Screen, "亲，网络不给力，请稍后重试!"},
    };
    // Long enough that the login screen's own notice request ends in time on a loaded machine.
    OVServerConfig::shared().timeoutSeconds = 4;
    // Every case ends by removing whatever it presented and clearing recorded requests, so each
    // case starts from the same state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Auto-login off makes each OVLogin present the screen rather than log in silently.
        OVUtil::setIsAutoLogin(false);
        // Clears the previous case's answer so it cannot reach this case's requests.
        operatorServer.server.clearScripts();
        // A failed request over https is sent again over http: both get the answer.
        operatorServer.server.script("api/user/login", c.answer);
        platform()->OVLogin();
        pump(0.3);
        // Cleared after the screen opens, so only notifications caused by this attempt are
        // checked.
        seen.clear();
        logInThroughTheBox("bob", "secret99");
        pump(0.1);
        ASSERT_TRUE(pumpUntil([&] { return !requests("api/user/login").empty(); }));
        // Lets the requests end before the state is checked; for the held answer, that end is the
        // time-out.
        operatorServer.settle();
        pump(0.5);
        EXPECT_FALSE(platform()->isLogin());
        EXPECT_FALSE(OVUtil::isAutoLogin());
        EXPECT_FALSE(platform()->lastLoginSuccess());
        EXPECT_EQ(platform()->isLoginingView(), nullptr);
        // Exactly one of the three views may match the case; for Nothing, all three must be
        // absent.
        EXPECT_EQ(loginScreen() != nullptr, c.shows == Shows::Screen);
        EXPECT_EQ(captchaScreen() != nullptr, c.shows == Shows::Captcha);
        EXPECT_EQ(platform()->closeTestView() != nullptr, c.shows == Shows::Box);
        EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const OVNotification& n) {
            return n.name == kOVPlatformLoginResultNotification;
        })) << "the game hears of no login";
        // An empty toast text in the table skips the toast check.
        if (*c.toast) {
            EXPECT_EQ(keyWindowToasts(), std::vector<std::string>{c.toast});
        }
        // The guard stops a missing screen, already reported on the line above, from being
        // dereferenced.
        if (c.shows == Shows::Screen && loginScreen()) {
            EXPECT_EQ(loginScreen()->loginBoxView()->usernameTextField()->text(), "bob") << "the name typed";
        }
        if (c.shows == Shows::Box) {
            ovui::View* box = platform()->closeTestView();
            // (640 - 130) / 2 = 255 centres the 130-high box vertically; x is 350, as for the
            // banners.
            EXPECT_EQ(box->frame(), (ovui::Rect{350, 255, 260, 130}));
            // The markup is shown as plain text, tags included.
            EXPECT_TRUE(findText(box, "<b>帐号</b>已冻结，请联系客服")) << "shown plain";
            auto* ok = dynamic_cast<ovui::Button*>(findText(box, "确定"));
            ASSERT_NE(ok, nullptr);
            tap(*ok);
            pump(0.3);
            EXPECT_NE(loginScreen(), nullptr) << "its button opens the login screen";
            // Quitting the login screen must also remove the notice box underneath it.
            loginScreen()->loginBoxView()->quitLogin();
            pump(0.5);
            EXPECT_EQ(platform()->closeTestView(), nullptr) << "closing the screen takes the box away";
        }
        // What the case left on screen goes before the next.
        ovui::Window* window = platform()->existingPlatformWindow();
        // Dismisses anything still presented, such as the login or captcha screen.
        if (ovui::ViewController* root = window ? window->rootViewController() : nullptr)
            if (root->presentedViewController())
                root->dismissViewControllerAnimated(false);
        if (ovui::View* box = platform()->closeTestView())
            box->removeFromSuperview();
        pump(0.3);
        // Without this, the non-empty check on api/user/login in the next case would pass on this
        // case's requests.
        operatorServer.server.clearRequests();
    }
}

// After a captcha answer, the name and password are kept aside. Confirming the code re-sends that
// same attempt with the letters added in the vcode field.
TEST_F(OVLoginTest, TheCaptchaReSendsTheKeptAttemptWithTheAnswer)
{
    Json::Value captcha;
    captcha["msg_code"] = 3001;
    captcha["msg_desc"] = "请输入验证码";
    captcha["vcode_url"] = operatorServer.server.httpBase() + "api/common/vcode?key=7";
    // Only the first login request gets the captcha answer; the re-sent one gets the server's
    // usual answer, which logs the user in.
    operatorServer.server.script("api/user/login", Answer::json(captcha), 1);
    platform()->OVLogin();
    pump(0.3);
    logInThroughTheBox("carol", "pass5678");
    // Waits for both the screen and its image request, so the keyboard can be filled from the
    // image.
    ASSERT_TRUE(pumpUntil([&] { return captchaScreen() && !requests("api/common/vcode").empty(); }));
    EXPECT_EQ(OVUtil::getVcodeTempUserPsd()["password"].asString(), "pass5678");
    // The password survives only in OVUtil's temporary copy, not in the API's dictionary.
    EXPECT_EQ(OrvantaAPI::userEmiDic()["password"].asString(), "") << "the API keeps no password after the answer";
    VerifiCodeView* panel = captchaScreen()->verifiCodeView();
    // The keys take their letters only after the image answer arrives, so the loop waits for the
    // first key to read "a".
    ASSERT_TRUE(pumpUntil([&] { return panel->keyboardButtons()[0]->title(0) == "a"; }));
    // Four key taps; the vcode checked below shows they spell abcd.
    for (int k : {0, 1, 3, 4})
        tap(*panel->keyboardButtons()[k]);
    tap(*panel->confirmButton());
    EXPECT_TRUE(OVUtil::getVcodeTempUserPsd().isNull()) << "dropped once the re-login is sent";
    ASSERT_TRUE(pumpUntil([&] { return platform()->isLogin(); }));
    const auto again = requests("api/user/login").at(1);
    EXPECT_EQ(again.field("vcode"), "abcd");
    // The re-send carries the same name and hash as the first attempt, rebuilt from the kept copy.
    EXPECT_EQ(again.unscrambled.at("info"), "carol&" + OVUtil::sha256("pass5678"));
    EXPECT_EQ(captchaScreen(), nullptr);
}

// Covers two things. OVLoginOneUser logs in a chosen mid silently, and the banner's change button
// re-runs a silent login while auto-login is on.
TEST_F(OVLoginTest, ChosenAccountsAndTheChangeButton)
{
    // A chosen account of the store logs in with its emi; one not in the store with none.
    OVUtil::saveMidUserName("20002", "dave");
    OVUtil::saveMidPassword("20002", "emi-dave");
    OVNotificationCenter::defaultCenter()->postNotification({OVLoginOneUser, std::string("20002")});
    // The second mid has no saved emi, so its info ends with two empty fields.
    OVNotificationCenter::defaultCenter()->postNotification({OVLoginOneUser, std::string("30003")});
    ASSERT_TRUE(pumpUntil([&] { return requests("api/user/login").size() == 2; }));
    std::vector<std::string> infos;
    for (const auto& r : requests("api/user/login"))
        infos.push_back(r.unscrambled.at("info"));
    // Sorted because the two logins may reach the server in either order.
    std::sort(infos.begin(), infos.end());
    EXPECT_EQ(infos, (std::vector<std::string>{"20002&&emi-dave", "30003&&"}));
    operatorServer.settle();
    // Gives both answers and the welcome banner time to finish.
    pump(4);

    // "切换账户" on the logging-in banner: with auto-login on, a silent login instead of the screen.
    ASSERT_TRUE(OVUtil::isAutoLogin());
    platform()->appearIsLoginingView(nullptr);
    LoginStatusView* banner = platform()->isLoginingView();
    ASSERT_NE(banner, nullptr);
    operatorServer.server.clearRequests();
    tap(*banner->changeButton());
    // The tap removes the banner at once.
    EXPECT_EQ(banner->superview(), nullptr);
    EXPECT_EQ(loginScreen(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return requests("api/user/login").size() == 1; }));

    // The game's logout only makes the next login show the screen; the user stays.
    operatorServer.settle();
    pump(0.5);
    // Turning auto-login off is all it takes for the next OVLogin to present the screen; isLogin
    // still reports the earlier user.
    platform()->setIsAutoLogin(false);
    platform()->OVLogin();
    pump(0.3);
    EXPECT_NE(loginScreen(), nullptr);
    EXPECT_TRUE(platform()->isLogin());
}

TEST_F(OVLoginTest, LogoutAnswersAndThePoll)
{
    OVUtil::saveMidUserName("40004", "erin");
    OVUtil::saveMidPassword("40004", "emi-erin");
    // Logs in the saved mid silently; the poll starts once the login succeeds.
    platform()->OVLoginUser("40004");
    ASSERT_TRUE(pumpUntil([&] { return platform()->isLogin() && !requests("api/list_msg").empty(); }))
        << platform()->isLogin() << " " << requests("api/user/login").size() << " " << requests("api/list_msg").size();
    EXPECT_NE(platform()->pollTimer(), nullptr);

    // An answer arriving while a package screen shows is ignored.
    operatorServer.settle();
    pump(4);
    platform()->setIsAutoLogin(false);
    // OVLogin right after OVLogout puts the login screen up before the logout answer comes back,
    // so that answer arrives while a screen shows and is ignored.
    platform()->OVLogout();
    platform()->OVLogin();
    ASSERT_TRUE(pumpUntil([&] { return requests("api/user/logout").size() == 1; }));
    operatorServer.settle();
    pump(0.2);
    // The user is still logged in because the logout answer was ignored.
    EXPECT_TRUE(platform()->isLogin());
    // Closes the screen so the floating menu can be presented on the same window.
    loginScreen()->loginBoxView()->quitLogin();
    pump(0.5);

    // From the floating menu: the answer's dictionary reaches the game and the poll stops.
    seen.clear();
    auto item = OVMenuButton::create();
    // The item tagged 1 is the one the menu treats as logout in this test.
    item->setTag(1);
    // Presents the floating menu on the platform window's root.
    platform()->onAssistiveTouch(nullptr);
    pump(0.3);
    ovui::Window* window = platform()->existingPlatformWindow();
    auto* menu = dynamic_cast<OVAssistiveTouchMenuViewController*>(window->rootViewController()->presentedViewController());
    ASSERT_NE(menu, nullptr);
    menu->onMenuItem(*item);
    ASSERT_TRUE(pumpUntil([&] { return !platform()->isLogin(); }));
    const auto logout = std::find_if(seen.begin(), seen.end(), [](const OVNotification& n) {
        return n.name == kOVPlatformLogoutResultNotification;
    });
    ASSERT_NE(logout, seen.end());
    ASSERT_NE(logout->dictionary(), nullptr);
    EXPECT_EQ(logout->text("msg_desc"), "注销成功");
    // Logging out also cancels the poll timer.
    EXPECT_EQ(platform()->pollTimer(), nullptr);
}

TEST_F(OVLoginTest, PollRules)
{
    // The user is set directly, without a login, so no login-driven poll runs alongside these
    // calls.
    platform()->setUserInformation(UserInfomation{"50005", "tok", ""});
    auto polls = [&] { return requests("api/list_msg").size(); };
    auto newMessages = [&] {
        return std::count_if(seen.begin(), seen.end(),
                             [](const OVNotification& n) { return n.name == OVSystemNewMessageNotification; });
    };

    // Both kinds switched off: nothing is asked and no timer is left.
    OVUtil::setSysMsgTypeShow(false);
    OVUtil::setActionMsgTypeShow(false);
    // With both kinds off, pollingSystemMessages sends nothing and sets no timer.
    platform()->pollingSystemMessages();
    operatorServer.settle();
    EXPECT_EQ(polls(), 0u);
    EXPECT_EQ(platform()->pollTimer(), nullptr);
    const struct {
        bool system, action;
        const char* type;
    } types[] = {{true, false, "2"}, {false, true, "3"}};
    for (const auto& t : types) {
        OVUtil::setSysMsgTypeShow(t.system);
        OVUtil::setActionMsgTypeShow(t.action);
        const size_t before = polls();
        platform()->pollingSystemMessages();
        ASSERT_TRUE(pumpUntil([&] { return polls() == before + 1; }));
        EXPECT_EQ(requests("api/list_msg").back().field("msg_type"), t.type);
    }
    OVUtil::setSysMsgTypeShow(true);
    OVUtil::setActionMsgTypeShow(true);

    // A zero or missing interval polls once and schedules nothing.
    for (int minutes : {0, -3}) {
        useInitAnswer(minutes);
        const size_t before = polls();
        platform()->pollingSystemMessages();
        EXPECT_EQ(platform()->pollTimer(), nullptr) << minutes;
        ASSERT_TRUE(pumpUntil([&] { return polls() == before + 1; }));
        pump(1);
        operatorServer.settle();
        // After another second and a settle, the count is unchanged: no second poll was scheduled.
        EXPECT_EQ(polls(), before + 1) << minutes;
    }
    useInitAnswer(5);

    // Unread messages: read ones skipped, odd elements skipped; the note once per new first message.
    Json::Value list;
    list["msg_code"] = 2000;
    list["msg_desc"] = "成功";
    // The list holds a non-object (skipped), a message marked read (skipped), and an unread one
    // whose id is the text "9" and whose read field is an array.
    list["msgs"].append(Json::Value("not a message"));
    Json::Value read;
    read["id"] = 1;
    read["read"] = 1;
    list["msgs"].append(read);
    Json::Value unread;
    unread["id"] = "9";
    unread["read"] = Json::Value(Json::arrayValue);
    list["msgs"].append(unread);
    // The same answer with msgs as a text instead of an array, which keeps no messages.
    Json::Value empty = list;
    empty["msgs"] = "none";
    const struct {
        Json::Value answer;
        size_t kept;
        long notes;
    } polled[] = {{empty, 0, 1}, {list, 1, 2}, {list, 1, 2}, {empty, 0, 3}};
    // Starts with no kept messages, so the first answer is compared against an empty list.
    OVUtil::setReadingMsgs({});
    seen.clear();
    for (const auto& p : polled) {
        operatorServer.server.script("api/list_msg", Answer::json(p.answer), 1);
        const size_t before = polls();
        platform()->pollingSystemMessages();
        ASSERT_TRUE(pumpUntil([&] { return polls() == before + 1; }));
        operatorServer.settle();
        EXPECT_EQ(OVUtil::readingMsgsCount(), p.kept);
        EXPECT_EQ(newMessages(), p.notes);
        if (p.kept) {
            // The text id "9" ends up as the number 9.
            EXPECT_EQ(OVUtil::readingMsgs()[0]->msgID, 9);
        }
    }
}

}  // namespace
