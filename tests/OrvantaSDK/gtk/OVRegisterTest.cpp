// The registration screen and the user-name page against the stand-in operator server: the way
// bar from the start-up answer, the account field's limits, the checks in their order, the
// phone and e-mail roads to the code screen, the user-name road with its captcha, the error rule,
// the keyboard in landscape and the stand-alone page.
#include <memory>
#include <string>
#include <vector>

#include "FakeHttpServer.h"
#include "MD5Util.h"
#include "OVAccountScreensFixture.h"
#include "OVImageView.h"
#include "OVInitInfo.h"
#include "OVNikeNameRegisterVC.h"
#include "OVRegisterSuccessVC.h"
#include "OVRegisterVC.h"
#include "VerifiCodeController.h"

namespace {

using fakeoperator::Answer;

// Builds one entry of the start-up answer's third_regists list. The tests use type 2 for user name
// and type 3 for e-mail. In the "none offered" case, support values 0 and 2 and type 4 add no way,
// so only support 1 with type 2 or 3 offers one.
Json::Value way(int type, int support, const std::string& pic = "")
{
    Json::Value v;
    v["type"] = type;
    v["support"] = support;
    v["pic"] = pic;
    v["pic_press"] = "";
    return v;
}

// The body, held back by the stand-in until the gate opens.
Answer held(const Json::Value& body, const std::shared_ptr<fakehttp::Gate>& gate)
{
    Answer answer = Answer::json(body);
    // Attaching the gate lets a test check the HUD, or switch ways, while the request is still
    // pending.
    answer.gate = gate;
    return answer;
}

// A registration the stand-in accepts, naming the account.
Json::Value accepted(const std::string& mid)
{
    // Code 2000 is the success code used throughout. Deriving emi as "emi-" plus the id lets tests
    // match the saved password to the member id.
    Json::Value v;
    v["msg_code"] = 2000;
    v["msg_desc"] = "注册成功";
    v["mid"] = mid;
    v["emi"] = "emi-" + mid;
    return v;
}

// Adds helpers to offer registration ways, open the registration screen, read the way bar and
// paste through a field's veto.
class OVRegisterTest : public vqtest::OVAccountScreensFixture {
protected:
    // Replaces the whole init info with one holding only third_regists. An empty vector gives an
    // empty array, so only the phone way remains.
    void offerWays(const std::vector<Json::Value>& ways)
    {
        Json::Value init;
        init["third_regists"] = Json::Value(Json::arrayValue);
        for (const Json::Value& w : ways)
            init["third_regists"].append(w);
        OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    }
    // Always opens the login screen first, then pushes a new registration screen. A short pump
    // lets it lay out.
    OVRegisterVC* showRegister()
    {
        showLoginScreen();
        screen = std::make_shared<OVRegisterVC>();
        screen->setDissapearBlock(closeBlock());
        m_navigation->pushViewController(screen, false);
        pump(0.1);
        return screen.get();
    }
    // The bar's buttons that switch ways, left to right, with their widths.
    std::vector<float> wayButtonWidths() const
    {
        std::vector<float> widths;
        for (const auto& child : screen->bottomView()->subviews())
            if (auto* button = dynamic_cast<ovui::Button*>(child.get()))
                if (button->currentTitle().empty())
                    widths.push_back(button->frame().width());
        return widths;
    }
    void fill(const std::string& account, const std::string& password)
    {
        screen->usernameTextField()->setText(account);
        screen->passwordTextField()->setText(password);
    }
    std::vector<std::string> panelToasts() const { return toasts(screen->mainView()); }
    // A paste at the end of the field: the whole text through the field's veto at once.
    static bool paste(ovui::TextField& field, const std::string& text)
    {
        const std::string before = field.text();
        if (field.delegate.shouldChangeCharacters &&
            !field.delegate.shouldChangeCharacters(field, before.size(), 0, text))
            return false;
        field.setText(before + text);
        return true;
    }

    std::shared_ptr<OVRegisterVC> screen;
};

TEST_F(OVRegisterTest, TheWayBarFollowsTheStartUpAnswer)
{
    struct Case {
        const char* name;
        std::vector<Json::Value> ways;
        bool otherWays;
        std::vector<float> widthsInPhoneWay;
    };
    // Phone is always the starting way, and its own bar button is 0 wide. "e-mail only" therefore
    // yields {0, 40}, and "both" adds a 40-wide user-name button.
    const std::vector<Case> cases = {
        {"none offered", {way(2, 0), way(3, 2), way(4, 1)}, false, {}},
        {"e-mail only", {way(3, 1)}, true, {0, 40}},
        {"both", {way(3, 1), way(2, 1)}, true, {0, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offerWays(c.ways);
        showRegister();
        EXPECT_EQ(findText(screen->bottomView(), "其他注册方式:") != nullptr, c.otherWays);
        EXPECT_NE(findText(screen->bottomView(), "已有账号"), nullptr);
        EXPECT_EQ(wayButtonWidths(), c.widthsInPhoneWay);
        EXPECT_EQ(screen->titleLabel()->text(), "手机号注册");
        EXPECT_EQ(screen->usernameTextField()->placeholder(), "请输入你的手机号");
        // Dismissing the root's presentation clears the login screen, so the next case starts from
        // nothing.
        m_root->dismissViewControllerAnimated(false);
        pump(0.1);
    }
    // Both offered: phone, user name, e-mail; the current way's button is 0 wide.
    showRegister();
    screen->userNameRegister(nullptr);
    EXPECT_EQ(wayButtonWidths(), (std::vector<float>{40, 0, 40}));
    auto* other = findText(screen->bottomView(), "其他注册方式:");
    ASSERT_NE(other, nullptr);
    // The way buttons sit side by side, starting at the label's right edge. Each x equals the
    // previous button's maxX, so the 0-wide current-way button takes no room.
    float x = other->frame().maxX();
    for (const auto& child : screen->bottomView()->subviews())
        if (auto* button = dynamic_cast<ovui::Button*>(child.get()); button && button->currentTitle().empty()) {
            EXPECT_EQ(button->frame().x(), x);
            x = button->frame().maxX();
        }
}

TEST_F(OVRegisterTest, ALaterEntryWinsAndAnEmptyPictureUsesTheBundle)
{
    // Two entries of type 2: the later one, with no picture, replaces the earlier one, so no
    // remote image view is built.
    offerWays({way(2, 1, standIn.server.httpBase() + "images/a.png"), way(2, 1, "")});
    showRegister();
    EXPECT_EQ(findClass<OVImageView>(screen->bottomView()), nullptr) << "the later entry has no picture";
    offerWays({way(2, 1, ""), way(2, 1, standIn.server.httpBase() + "images/a.png")});
    // Rebuilding the bar reads the init info again. With the order reversed, the later entry has a
    // picture and an image view appears.
    screen->changeRegisterTab();
    EXPECT_NE(findClass<OVImageView>(screen->bottomView()), nullptr);
}

TEST_F(OVRegisterTest, EachWayHasItsTextsAndSwitchingEmptiesTheFields)
{
    offerWays({way(2, 1), way(3, 1)});
    showRegister();
    struct Case {
        int way;
        const char* title;
        const char* placeholder;
    };
    // Phone is listed twice, to show that switching to the way already shown still empties both
    // fields.
    for (const Case& c : {Case{1, "用户名注册", "请设定用户名"}, Case{4, "邮箱注册", "请输入你的邮箱"},
                          Case{0, "手机号注册", "请输入你的手机号"}, Case{0, "手机号注册", "请输入你的手机号"}}) {
        fill("typed", "secret1");
        if (c.way == 1)
            screen->userNameRegister(nullptr);
        else if (c.way == 4)
            screen->emailRegister(nullptr);
        else
            screen->phoneRegister();
        EXPECT_EQ(screen->registertype(), c.way);
        EXPECT_EQ(screen->titleLabel()->text(), c.title);
        EXPECT_EQ(screen->usernameTextField()->placeholder(), c.placeholder);
        EXPECT_EQ(screen->passwordTextField()->placeholder(), "请设定密码");
        EXPECT_EQ(screen->usernameTextField()->text(), "");
        EXPECT_EQ(screen->passwordTextField()->text(), "");
        EXPECT_EQ(screen->wordLabel() != nullptr, c.way == 1);
        EXPECT_EQ(screen->usernameTextField()->rightView() != nullptr, c.way == 1);
    }
    // The show-password toggle.
    EXPECT_TRUE(screen->passwordTextField()->isSecureTextEntry());
    screen->onShowPsd();
    EXPECT_FALSE(screen->passwordTextField()->isSecureTextEntry());
    screen->onShowPsd();
    EXPECT_TRUE(screen->passwordTextField()->isSecureTextEntry());
}

TEST_F(OVRegisterTest, TheAccountFieldKeepsToTheWaysLimits)
{
    offerWays({way(2, 1), way(3, 1)});
    showRegister();
    OVBaseTextField* account = screen->usernameTextField();
    account->becomeFirstResponder();
    // Typing goes one character at a time through the veto. "a" is refused and "0" makes 11
    // digits.
    type(*account, "1380013800");
    type(*account, "a");
    type(*account, "0");
    EXPECT_EQ(account->text(), "13800138000") << "non-digits refused";
    type(*account, "1");
    EXPECT_EQ(account->text(), "13800138000") << "a twelfth digit refused";
    account->deleteBackward();
    EXPECT_EQ(account->text(), "1380013800") << "deleting is allowed";
    account->setText("");
    EXPECT_FALSE(paste(*account, "12 34")) << "a paste with a non-digit is refused whole";
    // A 10000-digit paste is over the 11-digit limit, so it is refused like the paste with a
    // space.
    EXPECT_FALSE(paste(*account, std::string(10000, '7'))) << "an oversized paste is refused";
    EXPECT_TRUE(paste(*account, "13800138000"));
    account->resignFirstResponder();

    screen->userNameRegister(nullptr);
    account = screen->usernameTextField();
    account->becomeFirstResponder();
    EXPECT_EQ(screen->wordLabel()->text(), "0/10");
    type(*account, "abcdefghij");
    EXPECT_EQ(screen->wordLabel()->text(), "10/10");
    type(*account, "k");
    EXPECT_EQ(account->text(), "abcdefghij") << "an eleventh character refused";
    EXPECT_EQ(screen->wordLabel()->text(), "10/10");
    account->deleteBackward();
    EXPECT_EQ(screen->wordLabel()->text(), "9/10");
    // The paste is refused, yet the counter goes from 9/10 to 10/10.
    EXPECT_FALSE(paste(*account, std::string(10000, 'x')));
    EXPECT_EQ(screen->wordLabel()->text(), "10/10");
    account->resignFirstResponder();

    screen->emailRegister(nullptr);
    account = screen->usernameTextField();
    // The e-mail way filters neither characters nor length while typing; spaces, non-ASCII text
    // and more than 40 characters all stay.
    type(*account, "any thing@例子.cn with 40 more characters .....");
    EXPECT_EQ(account->text(), "any thing@例子.cn with 40 more characters .....");
}

TEST_F(OVRegisterTest, TheChecksRunInOrderAndFocusTheFailingField)
{
    offerWays({way(2, 1), way(3, 1)});
    showRegister();
    struct Case {
        int way;
        const char* account;
        const char* password;
        const char* toast;
        int focus;  // 0 none, 1 account, 2 password
    };
    // An empty field moves focus nowhere. A badly formed account focuses the account field, and a
    // badly formed password focuses the password field. The account is checked before the
    // password, except that an empty password is reported before a malformed phone number.
    const std::vector<Case> cases = {
        {0, "", "", "请输入手机号", 0},
        {0, "13800138000", "", "请输入密码", 0},
        {0, "23800138000", "abc123", "手机号格式不正确", 1},
        {0, "13800138000", "abc", "密码为6-16位的数字字母组合", 2},
        {1, "", "abc123", "请输入用户名", 0},
        {1, "1abc", "abc123", "用户名为2-10个字符的字母、数字、下划线组合", 1},
        {4, "", "abc123", "请输入邮箱", 0},
        {4, "not-an-address", "abc123", "邮箱地址格式不正确", 1},
        {4, "a@b.cn", "abc_123", "密码为6-16位的数字字母组合", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        if (c.way != screen->registertype())
            c.way == 1 ? screen->userNameRegister(nullptr) : c.way == 4 ? screen->emailRegister(nullptr)
                                                                       : screen->phoneRegister();
        // Dropping any focus left by the previous case keeps the focus checks tied to this case's
        // tap.
        if (ovui::TextField* focused = ovui::TextField::firstResponder())
            focused->resignFirstResponder();
        fill(c.account, c.password);
        tap(*screen->registerButton());
        EXPECT_EQ(panelToasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(screen->usernameTextField()->isFirstResponder(), c.focus == 1);
        EXPECT_EQ(screen->passwordTextField()->isFirstResponder(), c.focus == 2);
        EXPECT_EQ(screen->usernameTextField()->text(), c.account) << "the fields stay";
    }
    // None of the failing checks reached the server.
    settleRequests();
    EXPECT_TRUE(standIn.server.requests().empty()) << "a failed check sends nothing";
}

TEST_F(OVRegisterTest, ThePhoneAndEmailRoadsEndOnTheCodeScreen)
{
    offerWays({way(3, 1)});
    struct Case {
        int way;
        const char* account;
        // account_type is "2" for a phone number and "3" for an e-mail address, as the check
        // request sends it.
        const char* type;
        const char* codeRoute;
        const char* codeField;
    };
    for (const Case& c : {Case{0, "13800138000", "2", "api/common/sendSms", "phone"},
                          Case{4, "new@example.cn", "3", "api/common/sendEmail", "email"}}) {
        SCOPED_TRACE(c.account);
        // Clearing the requests lets each case count only its own requests.
        standIn.server.clearRequests();
        showRegister();
        if (c.way == 4)
            screen->emailRegister(nullptr);
        fill(c.account, "abc123");
        const auto check = std::make_shared<fakehttp::Gate>();
        standIn.server.script("api/user/checkRegAccountValid", held(refusal(2000, "帐号可以注册"), check), 1);
        tap(*screen->registerButton());
        EXPECT_TRUE(hudShown()) << "the HUD while the account is checked";
        // Once the gate opens, the check's acceptance leads to one code request and then to the
        // code screen.
        check->open();
        ASSERT_TRUE(waitForRequests(c.codeRoute, 1));
        ASSERT_TRUE(waitFor([&] { return m_navigation->topViewController() != screen.get(); }));
        EXPECT_FALSE(hudShown());
        const auto checks = standIn.server.requestsTo("api/user/checkRegAccountValid");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].method, "GET");
        EXPECT_EQ(checks[0].field("account"), c.account);
        EXPECT_EQ(checks[0].field("account_type"), c.type);
        EXPECT_EQ(checks[0].signatureProblem, "");
        const auto code = standIn.server.requestsTo(c.codeRoute).at(0);
        EXPECT_EQ(code.field(c.codeField), c.account);
        EXPECT_EQ(code.field("action"), "1");
        EXPECT_EQ(code.signatureProblem, "");
        auto* codeScreen = dynamic_cast<OVRegisterSuccessVC*>(m_navigation->topViewController());
        ASSERT_NE(codeScreen, nullptr);
        EXPECT_EQ(codeScreen->userAccoutText(), c.account);
        EXPECT_EQ(codeScreen->passWordText(), "abc123");
        EXPECT_EQ(codeScreen->registertype(), c.way);
        // The code screen is given a close block, so completing there can close the account
        // screens.
        ASSERT_TRUE(codeScreen->dissapearBlock());
        m_root->dismissViewControllerAnimated(false);
        pump(0.1);
    }
}

TEST_F(OVRegisterTest, ARefusedCheckShowsItsTextAndASecondTapSendsOnce)
{
    offerWays({});
    showRegister();
    fill("13800138000", "abc123");
    // The refusal code is given as a string here, and the screen still shows the refusal's text.
    standIn.server.script("api/user/checkRegAccountValid", Answer::json(refusal("3002", "该手机号已注册")), 1);
    tap(*screen->registerButton());
    ASSERT_TRUE(waitFor([&] { return !panelToasts().empty(); }));
    EXPECT_EQ(panelToasts(), std::vector<std::string>{"该手机号已注册"});
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(standIn.server.requestsTo("api/common/sendSms").empty());

    // The scripted refusal covered only one request, so the second check is accepted and exactly
    // one SMS follows.
    tap(*screen->registerButton());
    ASSERT_TRUE(waitForRequests("api/common/sendSms", 1));
    settleRequests();
    EXPECT_EQ(standIn.server.requestsTo("api/user/checkRegAccountValid").size(), 2u);
    EXPECT_EQ(standIn.server.requestsTo("api/common/sendSms").size(), 1u);

    // No answer at all: the network text on the key window.
    showRegister();
    fill("13800138000", "abc123");
    // With no count given, the dropped answer applies to every later check. The failure text
    // appears on the key window, not on the panel.
    Answer dropped;
    dropped.drop = true;
    standIn.server.script("api/user/checkRegAccountValid", dropped);
    tap(*screen->registerButton());
    ASSERT_TRUE(waitFor([&] { return !keyToasts().empty(); }));
    EXPECT_EQ(keyToasts(), std::vector<std::string>{"亲，网络不给力，请稍后重试"});
    EXPECT_TRUE(panelToasts().empty());
}

TEST_F(OVRegisterTest, AUserNameRegistrationSavesAnnouncesClosesAndLogsIn)
{
    offerWays({way(2, 1)});
    showRegister();
    screen->userNameRegister(nullptr);
    fill("newbie1", "abc123");
    std::vector<std::string> notes;
    std::string loginMid;
    recordNotes(notes, {kOVPlatformRigisterNotification});
    OVNotificationCenter::defaultCenter()->addObserver(this, OVLoginOneUser, [&](const OVNotification& note) {
        notes.push_back(note.name);
        loginMid = note.textObject() ? *note.textObject() : "?";
    });
    tap(*screen->registerButton());
    EXPECT_TRUE(hudShown());
    ASSERT_TRUE(waitFor([&] { return !notes.empty() && notes.back() == OVLoginOneUser; }));
    const auto sent = standIn.server.requestsTo("api/user/regByUsername");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].signatureProblem, "");
    // The unscrambled info field is the user name, the password, and the MD5 of the two joined,
    // all separated by '&'.
    EXPECT_EQ(sent[0].unscrambled.at("info"), "newbie1&abc123&" + MD5Util::md5("newbie1abc123"));
    EXPECT_EQ(notes, (std::vector<std::string>{kOVPlatformRigisterNotification, OVLoginOneUser}));
    const auto saved = OVUtil::allUserInformations();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].at("mid"), loginMid);
    EXPECT_EQ(saved[0].at("pass"), "emi-" + loginMid);
    EXPECT_EQ(OVUtil::Mid(), loginMid);
    EXPECT_TRUE(OVUtil::isAutoLogin());
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(keyToasts(), std::vector<std::string>{"恭喜注册成功"});
    EXPECT_FALSE(hudShown());
}

TEST_F(OVRegisterTest, ACaptchaDemandReSendsThroughTheSameSubscriptionOnce)
{
    offerWays({way(2, 1)});
    showRegister();
    screen->userNameRegister(nullptr);
    fill("newbie2", "abc123");
    Json::Value demand = refusal(3010, "请输入验证码");
    demand["vcode_url"] = standIn.server.httpBase() + "api/common/vcode?sid=1";
    standIn.server.script("api/user/regByUsername", Answer::json(demand), 2);
    int registered = 0;
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformRigisterNotification,
                                                       [&](const OVNotification&) { ++registered; });
    const auto captchaShown = [&] { return dynamic_cast<VerifiCodeController*>(screen->presentedViewController()); };
    tap(*screen->registerButton());
    ASSERT_TRUE(waitFor([&] { return captchaShown() != nullptr; }));
    EXPECT_EQ(captchaShown()->vcodeUrl(), demand["vcode_url"].asString());
    EXPECT_TRUE(toasts(screen->mainView()).empty()) << "the captcha instead of a toast";
    EXPECT_FALSE(hudShown());
    // The captcha controller fetches its picture from the vcode URL it was given.
    ASSERT_TRUE(waitForRequests("api/common/vcode", 1));
    captchaShown()->dissapear();
    pump(0.5);
    ASSERT_EQ(captchaShown(), nullptr);

    // A second tap subscribes again; its demand opens one captcha.
    tap(*screen->registerButton());
    ASSERT_TRUE(waitFor([&] { return captchaShown() != nullptr; }));
    auto* captcha = captchaShown();
    pump(0.5);
    settleRequests();
    // Counting the requests so far lets the wait below pick out the re-send alone.
    const size_t before = standIn.server.requestsTo("api/user/regByUsername").size();
    // The fields are changed after the captcha opened, to show that the re-send reads them at
    // confirmation time.
    fill("newbie3", "abc456");
    captcha->vcodeConfirm("wxyz");
    EXPECT_FALSE(hudShown()) << "the re-send shows no HUD";
    captcha->dissapear();
    ASSERT_TRUE(waitForRequests("api/user/regByUsername", before + 1));
    ASSERT_TRUE(waitFor([&] { return registered > 0; }));
    settleRequests();
    const auto resent = standIn.server.requestsTo("api/user/regByUsername").back();
    EXPECT_EQ(resent.field("vcode"), "wxyz");
    EXPECT_EQ(resent.signatureProblem, "");
    EXPECT_EQ(resent.unscrambled.at("info").substr(0, 15), "newbie3&abc456&") << "the fields' current texts";
    // One registration despite two taps and a re-send means no answer reached the screen's
    // handling twice.
    EXPECT_EQ(registered, 1) << "each answer handled once";
    EXPECT_EQ(m_closed, 1);
}

TEST_F(OVRegisterTest, AnAnswerForAnotherWayOrWithoutUsableIdsDoesNotLogIn)
{
    offerWays({way(2, 1)});
    showRegister();
    screen->userNameRegister(nullptr);
    fill("newbie4", "abc123");
    const auto registration = std::make_shared<fakehttp::Gate>();
    standIn.server.script("api/user/regByUsername", held(accepted("20001"), registration), 1);
    int registered = 0;
    int logins = 0;
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformRigisterNotification,
                                                       [&](const OVNotification&) { ++registered; });
    OVNotificationCenter::defaultCenter()->addObserver(this, OVLoginOneUser, [&](const OVNotification&) { ++logins; });
    // Switched away while the request is pending: saved and announced, but nothing else.
    tap(*screen->registerButton());
    // Switching to the phone way while the request is held makes the answer arrive for another
    // way.
    screen->phoneRegister();
    registration->open();
    ASSERT_TRUE(waitFor([&] { return registered == 1; }));
    settleRequests();
    EXPECT_EQ(OVUtil::allUserInformations().size(), 1u);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(m_closed, 0);
    EXPECT_FALSE(OVUtil::isAutoLogin());
    EXPECT_TRUE(keyToasts().empty());

    // "mid" or "emi" that name no account: a refusal; nothing saved or announced.
    const size_t saved = OVUtil::allUserInformations().size();
    // Each bad value is tried once as "mid", with a usable emi, and once as "emi", with a usable
    // numeric mid.
    for (const Json::Value& bad : {Json::Value(Json::objectValue), Json::Value(Json::arrayValue), Json::Value(""),
                                   Json::Value(true), Json::Value(1.5)}) {
        Json::Value answer = refusal(2000, "注册成功");
        answer["mid"] = bad;
        answer["emi"] = "emi-1";
        Json::Value noEmi = refusal(2000, "注册成功");
        noEmi["mid"] = 20002;
        noEmi["emi"] = bad;
        for (const Json::Value& a : {answer, noEmi}) {
            screen->userNameRegister(nullptr);
            fill("newbie5", "abc123");
            standIn.server.script("api/user/regByUsername", Answer::json(a), 1);
            registered = 0;
            tap(*screen->registerButton());
            ASSERT_TRUE(waitFor([&] { return !keyToasts().empty(); }));
            EXPECT_EQ(keyToasts(), std::vector<std::string>{"亲，网络不给力，请稍后重试"});
            EXPECT_EQ(registered, 0);
            EXPECT_EQ(OVUtil::allUserInformations().size(), saved);
            // Removing the key window's overlays lets the next round's wait see only its own
            // toast.
            ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
        }
    }
    EXPECT_EQ(logins, 0);
}

TEST_F(OVRegisterTest, TheKeyboardLiftsThePanelInLandscapeOnPhonesOnly)
{
    offerWays({});
    showRegister();
    // In the default screen size the panel is centred vertically, with a 15-point margin on each
    // side (640 − 30 = 610 wide).
    const float centred = (640 - OVRegisterVC::kPanelHeight) / 2;
    EXPECT_EQ(screen->mainView()->frame().y(), centred);
    EXPECT_EQ(screen->mainView()->frame().width(), 640 - 30);
    screen->usernameTextField()->becomeFirstResponder();
    pump(0.5);
    EXPECT_EQ(screen->mainView()->frame().y(), OVRegisterVC::kLandscapeKeyboardTop);
    screen->usernameTextField()->resignFirstResponder();
    pump(0.5);
    EXPECT_EQ(screen->mainView()->frame().y(), centred);

    m_root->dismissViewControllerAnimated(false);
    pump(0.1);
    // The idiom is set back to phone before the portrait check, so the pad setting does not carry
    // over.
    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Pad);
    showRegister();
    screen->usernameTextField()->becomeFirstResponder();
    pump(0.5);
    EXPECT_EQ(screen->mainView()->frame().y(), centred) << "never on the pad";
    screen->usernameTextField()->resignFirstResponder();

    m_root->dismissViewControllerAnimated(false);
    pump(0.1);
    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Phone);
    useScreen(640, 960);
    showRegister();
    screen->usernameTextField()->becomeFirstResponder();
    pump(0.5);
    // A 640 × 960 screen is portrait. The panel stays centred at y = (960 − 220) / 2 = 370, with
    // the keyboard up or not.
    EXPECT_EQ(screen->mainView()->frame(), ovui::Rect(15, (960 - 220) / 2.f, 610, 220)) << "never in portrait";
    screen->usernameTextField()->resignFirstResponder();
}

TEST_F(OVRegisterTest, TheUserNamePageRegistersAndStays)
{
    showLoginScreen();
    auto page = std::make_shared<OVNikeNameRegisterVC>();
    m_navigation->pushViewController(page, false);
    pump(0.5);
    EXPECT_EQ(page->title(), "用户名注册");
    EXPECT_EQ(page->btnRegist()->currentTitle(), "确认注册");
    page->fieldUserName()->setText("1bad");
    page->fieldPasssword()->setText("abc123");
    tap(*page->btnRegist());
    EXPECT_EQ(toasts(page->inputView()), std::vector<std::string>{"用户名为2-10个字符的字母、数字、下划线组合"});
    EXPECT_TRUE(page->fieldUserName()->isFirstResponder());

    // Auto-login is switched on first, to show that a registration from this page turns it off.
    OVUtil::setIsAutoLogin(true);
    int registered = 0;
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformRigisterNotification,
                                                       [&](const OVNotification&) { ++registered; });
    page->fieldUserName()->setText("pageuser");
    tap(*page->btnRegist());
    ASSERT_TRUE(waitFor([&] { return registered == 1; }));
    EXPECT_FALSE(OVUtil::isAutoLogin());
    EXPECT_EQ(OVUtil::allUserInformations().size(), 1u);
    // Unlike the registration screen, this page does not close or log in after success. It stays
    // on top.
    EXPECT_EQ(m_navigation->topViewController(), page.get()) << "the page stays";
    EXPECT_EQ(standIn.server.requestsTo("api/user/regByUsername").at(0).signatureProblem, "");

    // Clearing overlays left on the input view makes the toast wait below see only the refusal.
    ovui::ProgressOverlay::hideAllOn(page->inputView(), false);
    standIn.server.script("api/user/regByUsername", Answer::json(refusal(3001, "用户名已存在")), 1);
    tap(*page->btnRegist());
    ASSERT_TRUE(waitFor([&] { return !toasts(page->inputView()).empty(); }));
    EXPECT_EQ(toasts(page->inputView()), std::vector<std::string>{"用户名已存在"});
}

}  // namespace
