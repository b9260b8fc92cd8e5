// The platform object against the stand-in operator server, on the fixture's clocks: the
// start-up road (no network, no channel file, refusals, the update offer, the adverts), the
// package window's open and close rule, the floating menu and the new-message bubble, the entry
// points and the result notifications.
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ADShowTime.h"
#include "AmountInputBoxViewController.h"
#include "EmbeddedWebpageViewController.h"
#include "LogCapture.h"
#include "OVADViewController.h"
#include "OVAssistiveTouch.h"
#include "OVAssistiveTouchMenuViewController.h"
#include "OVChargePayWebViewController.h"
#include "OVChargePaymentWebVC.h"
#include "OVInitTipViewController.h"
#include "OVMenuButton.h"
#include "OVPlatform.h"
#include "OVSettingController.h"
#include "OVSystemMsgInfo.h"
#include "OVUIClock.h"
#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUIWebView.h"
#include "OperatorCodec.h"
#include "OperatorStandIn.h"
#include "OVServerConfig.h"
#include "SystemMessagesController.h"

namespace {

using fakeoperator::Answer;

// Each test runs the platform singleton against a local operator server. SetUp records the
// platform's open and close notifications in notes, so tests can check the order in which the
// package window opens and closes.
class OVPlatformTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(operatorServer.bundle.path()));
        // Web pages load nothing while engines are off; TearDown turns them back on.
        ovui::WebView::setEnginesEnabled(false);
        // Clears kept advert records so earlier closures do not bar this test's adverts.
        ADShowTime::forgetKept();
        ovui::Window::gameWindow()->makeKeyAndVisible();
        // Each notification is recorded as "open" or "close", in the order it was posted.
        for (const char* name : {kOVPlatformOpenNotification, kOVPlatformCloseNotification})
            OVNotificationCenter::defaultCenter()->addObserver(this, name, [this](const OVNotification& note) {
                notes.push_back(note.name == kOVPlatformOpenNotification ? "open" : "close");
            });
    }
    // Undoes SetUp in reverse and resets the platform singleton, so no window, user or browser
    // program carries over to the next test.
    void TearDown() override
    {
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        platform()->resetForTesting();
        ovui::WebView::setEnginesEnabled(true);
        ovui::Application::setBrowserProgram("");
        ADShowTime::forgetKept();
        OVUIFixture::TearDown();
    }
    static OVPlatform* platform() { return OVPlatform::defaultOVPlatform(); }
    static ovui::View* gameView() { return ovui::Window::gameWindow()->rootView(); }

    // The screen the package window shows (the top of its wrapper), or null.
    static ovui::ViewController* shown()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        ovui::ViewController* presented = root ? root->presentedViewController() : nullptr;
        if (auto* wrapper = dynamic_cast<ovui::NavigationController*>(presented))
            return wrapper->topViewController();
        return presented;
    }
    template <typename T>
    static T* shownAs()
    {
        return dynamic_cast<T*>(shown());
    }
    bool waitFor(const std::function<bool()>& condition) { return pumpUntil(condition); }
    size_t initRequests() const { return operatorServer.server.requestsTo("api/common/init").size(); }
    // The code is a Json value, so a test can send msg_code as a number (5000) or as a string
    // ("5000").
    static Json::Value answer(const Json::Value& code, const char* text)
    {
        Json::Value v;
        v["msg_code"] = code;
        v["msg_desc"] = text;
        return v;
    }
    void login() { platform()->setUserInformation(UserInfomation{"10001", "tok-1", ""}); }

    vqtest::OperatorStandIn operatorServer;
    std::vector<std::string> notes;
};

TEST_F(OVPlatformTest, WithoutNetworkTheTipCountsDownInPortraitAndStartsAgain)
{
    ovui::Device::setNetworkOverride(false);
    platform()->submitInit();
    // The orientation is set after submitInit, the way a game calls it. The tip must still come up
    // for the portrait case.
    platform()->setOVScreenOrientation(30);  // as the game does, after the start
    auto* tip = shownAs<OVInitTipViewController>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->type(), 0);
    // No toast remains, so the initialising box was taken away when the tip appeared.
    EXPECT_TRUE(toasts(gameView()).empty()) << "the initialising box went";
    settle();
    EXPECT_EQ(tip->titleLabel()->text(), "网络错误");
    EXPECT_EQ(tip->contentLabel()->text(), "网络不通，不能进行游戏，请检查你的设备联网情况。");
    EXPECT_EQ(notes, (std::vector<std::string>{"open"}));

    const struct {
        double at;
        const char* title;
    } steps[] = {{0, "重试(10s)"}, {1, "重试(10s)"}, {2, "重试(9s)"}, {11, "重试(0s)"}};
    // now keeps the elapsed time, so each pump covers only the gap to the next step, plus 0.05 s.
    // The second step, for example, pumps 1.05 − 0.05 = 1 s.
    double now = 0;
    for (const auto& s : steps) {
        pump(s.at + 0.05 - now);
        now = s.at + 0.05;
        EXPECT_EQ(tip->bottomButton()->currentTitle(), s.title) << s.at;
    }
    // While offline, no init request is sent, however far the countdown has gone.
    EXPECT_EQ(initRequests(), 0u);
    ovui::Device::setNetworkOverride(true);
    // With the network back, this reaches 12.05 s, after the countdown's end, when the tip closes
    // and a new start sends the init request.
    pump(1);
    ASSERT_TRUE(waitFor([&] { return initRequests() == 1; })) << "a new start at 12 s";
    EXPECT_EQ(notes, (std::vector<std::string>{"open", "close"}));
}

TEST_F(OVPlatformTest, WithoutTheChannelFileNothingIsSent)
{
    // std::remove returns 0 only if the file was deleted. The reset that follows makes OVUtil read
    // the bundle again, so it finds the file gone.
    ASSERT_EQ(std::remove(operatorServer.bundle.file("OrvantaSDK.bundle/ChannelID.plist").c_str()), 0);
    OVUtil::resetForTesting();
    platform()->submitInit();
    EXPECT_EQ(toasts(gameView()), (std::vector<std::string>{"SDK文件缺失，初始化失败"}));
    pump(2.5);
    // The failure toast is gone after 2.5 s, and no request was sent or screen shown in that time.
    EXPECT_TRUE(toasts(gameView()).empty()) << "for two seconds";
    operatorServer.settle();
    EXPECT_EQ(initRequests(), 0u);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(OVPlatformTest, RefusedStartsShowMaintenanceOrRetry)
{
    Answer dropped;
    dropped.drop = true;
    const struct {
        const char* name;
        Answer answer;
        int requests;  // a failed https request is sent again over http
        int type;
        const char* text;
    } cases[] = {
        {"maintenance, number", Answer::json(answer(5000, "维护到十点")), 1, 1, "维护到十点"},
        {"maintenance, text", Answer::json(answer("5000", "维护到十一点")), 1, 1, "维护到十一点"},
        {"another refusal", Answer::json(answer(1001, "sig error")), 1, 2, "服务器无响应，请稍后重试。"},
        {"no answer", dropped, 2, 2, "服务器无响应，请稍后重试。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        operatorServer.server.script("api/common/init", c.answer, c.requests);
        platform()->submitInit();
        ASSERT_TRUE(waitFor([] { return shownAs<OVInitTipViewController>() != nullptr; }));
        auto* tip = shownAs<OVInitTipViewController>();
        EXPECT_EQ(tip->type(), c.type);
        EXPECT_EQ(tip->contentLabel()->text(), c.text);
        // Only the retry tip has a tryAgainBlock and a countdown title. The maintenance tip offers
        // just "确定".
        EXPECT_EQ(static_cast<bool>(tip->tryAgainBlock), c.type == 2) << "maintenance gets no retry";
        EXPECT_EQ(tip->bottomButton()->currentTitle(), c.type == 1 ? "确定" : "重试(180s)");
        // Confirming closes the tip, so the next case starts with nothing shown.
        tip->conformTapped();
        pump(0.1);
        EXPECT_EQ(shown(), nullptr);
    }

    operatorServer.server.clearRequests();
    operatorServer.server.script("api/common/init", Answer::json(answer(1001, "sig error")), 1);
    platform()->submitInit();
    ASSERT_TRUE(waitFor([] { return shownAs<OVInitTipViewController>() != nullptr; }));
    // The countdown starts at 180 s. After 180.5 s the retry has not been sent, and one more
    // second brings it.
    pump(180.5);
    EXPECT_EQ(initRequests(), 1u);
    pump(1);
    EXPECT_TRUE(waitFor([&] { return initRequests() == 2; })) << "retried at the 182nd tick";
}

class OVPlatformUpdateTest : public OVPlatformTest {
protected:
    void scriptUpdate(const std::string& versionCode, const std::string& downloadUrl)
    {
        Json::Value v = answer(2000, "成功");
        v["version_code"] = versionCode;
        v["download_url"] = downloadUrl;
        v["msg"] = "修复了一些问题";
        // 5242880 bytes is 5 × 1024 × 1024, which the tip shows as "5.00 MB".
        v["size"] = 5242880;
        v["time"] = "2015-01-01 12:00";
        operatorServer.server.script("api/common/checkUpdate", Answer::json(v), 1);
    }
    // The init answer with one advert for the start.
    void scriptAdvert(const std::string& url)
    {
        Json::Value v = answer(2000, "成功");
        Json::Value advert;
        advert["title"] = "活动";
        advert["url"] = url;
        advert["pic"] = "";
        advert["trigger_point"] = 1;
        v["advs"].append(advert);
        // A non-object entry in "advs" is skipped, so the one object is still shown.
        v["advs"].append(42);  // not an object: skipped
        operatorServer.server.script("api/common/init", Answer::json(v), 1);
    }
    // The browser program: a script that adds the address it is handed to the file, one line
    // each (one write each, appended).
    std::string recordOpener()
    {
        // The script appends its first argument and a newline to the "url" file, one write for
        // each call. chmod makes it executable before it is set as the browser program.
        const std::string script = opened.write("open.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " +
                                                               opened.file("url") + "\n");
        chmod(script.c_str(), 0700);
        ovui::Application::setBrowserProgram(script);
        return opened.file("url");
    }
    vqtest::TestDir opened;
};

TEST_F(OVPlatformUpdateTest, ANewerBuildIsOfferedAndItsAddressOpened)
{
    OVUtil::setCurrentVersion("9");
    const std::string address = operatorServer.server.httpBase() + "download/client.html";
    scriptUpdate("10", address);
    platform()->submitInit();
    ASSERT_TRUE(waitFor([] { return shownAs<OVInitTipViewController>() != nullptr; }));
    auto* tip = shownAs<OVInitTipViewController>();
    // Type 3 is the update offer.
    EXPECT_EQ(tip->type(), 3);
    EXPECT_EQ(tip->sizeLabel()->text(), "大小:5.00 MB");
    EXPECT_EQ(tip->rightButton()->currentTitle(), "立即更新");
    EXPECT_TRUE(toasts(gameView()).empty()) << "the initialising box went";
    const std::string file = recordOpener();
    tip->rightButtonTapped();
    pump(0.1);
    std::string url;
    // Polls until the browser script has written a non-empty first line.
    ASSERT_TRUE(waitFor([&] {
        std::ifstream in(file);
        return std::getline(in, url) && !url.empty();
    }));
    EXPECT_EQ(url, address);
    // The tip closes once the address has been handed to the browser.
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(OVPlatformUpdateTest, NoOfferMeansTheStartAdverts)
{
    const struct {
        const char* name;
        const char* version;
        const char* current;
        bool fail;
    } cases[] = {
        {"older by digit runs", "1.2", "1.10", false},
        {"the same", "7", "7", false},
        {"a failed check", "99", "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records are cleared for each case, so an earlier closure cannot bar the next advert.
        ADShowTime::forgetKept();
        OVUtil::setCurrentVersion(c.current);
        scriptAdvert(std::string("http://example.invalid/") + c.name);
        if (c.fail)
            operatorServer.server.script("api/common/checkUpdate", Answer::json(answer(1001, "失败")), 1);
        else
            scriptUpdate(c.version, "http://example.invalid/");
        platform()->submitInit();
        ASSERT_TRUE(waitFor([] { return shownAs<OVADViewController>() != nullptr; }));
        auto* popup = shownAs<OVADViewController>();
        EXPECT_EQ(popup->position(), 0);
        EXPECT_EQ(popup->adData()->title, "活动");
        // Closing the advert records it for today. The check after the loop relies on that record
        // for the last case's address.
        popup->closeAd();
        pump(0.1);
    }
    EXPECT_FALSE(OVUtil::isShowAd("http://example.invalid/a failed check", 0)) << "closed today";
    platform()->showAdverts(0);
    EXPECT_EQ(shown(), nullptr) << "barred by its record";
}

TEST_F(OVPlatformUpdateTest, TheOfferRuleAndAddressesThatAreNotOpened)
{
    const struct {
        const char* version;
        const char* url;
        const char* current;
        bool offered;
    } cases[] = {
        {"10", "http://x/", "9", true},   {"1.2", "http://x/", "1.10", false}, {"1.10", "http://x/", "1.2", true},
        {"", "http://x/", "1", false},    {"2", "", "1", false},               {"9", "http://x/", "9", false},
        {"0010", "http://x/", "9", true}, {"123456789012345678901234567890", "http://x/", "123456789012345678901234567889", true},
    };
    for (const auto& c : cases) {
        OVNewVersionIPA update;
        update.version_code = c.version;
        update.download_url = c.url;
        EXPECT_EQ(OVPlatform::offersUpdate(&update, c.current), c.offered) << c.version << " vs " << c.current;
    }
    EXPECT_FALSE(OVPlatform::offersUpdate(nullptr, "1"));

    const std::string file = recordOpener();
    vqtest::LogCapture log;
    // Addresses that are not web addresses are logged and never passed to the browser program.
    platform()->plistInstallApp("javascript:alert(1)");
    platform()->plistInstallApp("file:///etc/passwd");
    EXPECT_TRUE(log.contains("not a web address, not opened: javascript:alert(1)"));
    EXPECT_TRUE(log.contains("not a web address, not opened: file:///etc/passwd"));
    // A web address opened after them: once its line is written, a browser started for one of
    // the two before it would have been started earlier.
    const std::string after = "http://example.invalid/after";
    // Opened after the two refused addresses. Once its line shows up, any browser call for the
    // earlier two would already have written its line.
    platform()->plistInstallApp(after);
    std::string lines;
    ASSERT_TRUE(waitFor([&] {
        std::ifstream in(file);
        lines.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return lines.find('\n') != std::string::npos;
    })) << "the browser was not started for " << after;
    // The file must hold exactly one line, the web address.
    EXPECT_EQ(lines, after + "\n") << "only the web address is opened";
}

TEST_F(OVPlatformTest, IdentifiersSetAfterTheStartAreMissingFromIt)
{
    platform()->resetForTesting();
    // The start is sent before any identifier is set, so the request carries "(null)" for appid
    // and server_id instead of the later values.
    platform()->submitInit();
    platform()->setAppId("100081");
    platform()->setAppKey("Vq7kD2pM");
    platform()->setServerId("1");
    operatorServer.settle();
    const auto inits = operatorServer.server.requestsTo("api/common/init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].field("appid"), "(null)");
    EXPECT_EQ(inits[0].field("server_id"), "(null)");
}

TEST_F(OVPlatformTest, TheWindowOpensAndClosesByOneRule)
{
    login();
    // This wish is given before the floating button exists, and it is applied once the window
    // creates the button.
    platform()->setOVAssistiveTouchHidden(true);
    EXPECT_EQ(platform()->assistiveTouch(), nullptr) << "no button before the window";
    platform()->OVoffenMenuInsert("http://example.invalid/page", "页面");
    ovui::Window* window = platform()->existingPlatformWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(notes, (std::vector<std::string>{"open"}));
    auto* page = shownAs<EmbeddedWebpageViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->requestURL(), "http://example.invalid/page");
    EXPECT_EQ(page->pageTitle(), "页面");
    OVAssistiveTouchButton* button = platform()->assistiveTouch()->assistiveButton();
    // The button obeys the hide wish given before it was created.
    EXPECT_TRUE(button->isHidden()) << "the button starts hidden";

    page->closePage();
    pump(0.5);
    // Closing the page gives the key window back to the game, hides the package window and posts
    // close.
    EXPECT_TRUE(ovui::Window::gameWindow()->isKeyWindow());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(notes, (std::vector<std::string>{"open", "close"}));
    EXPECT_TRUE(button->isHidden()) << "the game's wish, while logged in";
    // The button ends up in the game window.
    EXPECT_EQ(button->window(), ovui::Window::gameWindow());

    platform()->setOVAssistiveTouchHidden(false);
    EXPECT_FALSE(button->isHidden());
    platform()->setUserInformation(std::nullopt);
    // A key-window change while logged out hides the button, even though the game asked to show
    // it.
    platform()->windowDidBecomeKeyNotification(nullptr);
    EXPECT_TRUE(button->isHidden()) << "hidden while logged out";
    EXPECT_EQ(notes.back(), "close");
    EXPECT_EQ(button->center(), (ovui::Point{17, 320})) << "position 0: middle left, on the edge";
}

TEST_F(OVPlatformTest, TheFloatingButtonStartsWhereTheGameSaid)
{
    const struct {
        int position;
        ovui::Point coordinate;
        ovui::Point place;
    } cases[] = {{1, {}, {0, 0}},     {2, {}, {910, 0}},   {3, {}, {0, 295}},     {4, {}, {910, 295}},
                 {5, {}, {0, 590}},   {6, {}, {910, 590}}, {9, {}, {0, 295}},     {6, {12, 34}, {12, 34}}};
    for (const auto& c : cases)
        EXPECT_EQ(OVAssistiveTouch::startPlace(c.position, c.coordinate, {0, 0, 960, 640}, {50, 50}), c.place)
            << c.position;
}

TEST_F(OVPlatformTest, MenuItemsOpenTheirScreens)
{
    login();
    // Position 6 puts the button at bottom right, which sets where the menu's items start in the
    // checks below.
    platform()->setAssistivePosition(6);
    platform()->platformWindow();
    const struct {
        const char* name;
        int tag;
        int action;
        bool loggedIn;
        std::function<bool()> check;
    } cases[] = {
        {"user entry", 0, 0, true,
         [] {
             auto* page = shownAs<EmbeddedWebpageViewController>();
             return page && page->pageTitle() == "账户" && page->requestURL() == OrvantaAPI::memberCenterForToken();
         }},
        {"messages", 5, 3, true,
         [] {
             auto* list = shownAs<SystemMessagesController>();
             return list && list->isInsertByShotCut();
         }},
        {"messages logged out", 5, 3, false,
         [] { return shown() == nullptr && toasts(ovui::Window::keyWindow()->rootView()) ==
                                                   std::vector<std::string>{OVPlatform::kNotLoggedIn}; }},
        {"settings", 5, 6, true, [] { return shownAs<OVSettingController>() != nullptr; }},
        {"web entry", 5, 9, true,
         [] {
             auto* page = shownAs<EmbeddedWebpageViewController>();
             return page && page->requestURL() == "http://example.invalid/menu" && page->pageTitle() == "论坛";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.loggedIn)
            login();
        else
            platform()->setUserInformation(std::nullopt);
        platform()->onAssistiveTouch(platform()->assistiveTouch()->assistiveButton());
        auto* menu = dynamic_cast<OVAssistiveTouchMenuViewController*>(shown());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->itemsPoint(), (ovui::Point{827, 605})) << "beside the button, moved up";
        EXPECT_FALSE(menu->isShowMsg());
        settle();
        // Each case builds its own menu item, with the tag, action, url and title that the item
        // handler reads.
        auto item = OVMenuButton::create();
        item->setTag(c.tag);
        item->action = c.action;
        item->url = "http://example.invalid/menu";
        item->setTitle("论坛");
        menu->onMenuItem(*item);
        pump(0.5);
        EXPECT_TRUE(c.check());
        // Dismissing from the window's root clears the opened screen before the next case.
        ovui::ViewController* root = platform()->platformWindow()->rootViewController();
        root->dismissViewControllerAnimated(false);
        pump(0.1);
    }

    login();
    // Opened without a button, the menu places its items from the origin instead of beside the
    // button.
    platform()->onAssistiveTouch(nullptr);
    auto* menu = dynamic_cast<OVAssistiveTouchMenuViewController*>(shown());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->itemsPoint(), (ovui::Point{133, 38})) << "no button: from the origin";
    ASSERT_NE(menu->logoutButton(), nullptr);
    EXPECT_EQ(menu->logoutButton()->tag(), 1);
    EXPECT_EQ(menu->logoutButton()->titleText(), "注销");
    bool loggedOut = false;
    OVNotificationCenter::defaultCenter()->addObserver(&loggedOut, kOVPlatformLogoutResultNotification,
                                                       [&](const OVNotification&) { loggedOut = true; });
    menu->onMenuItem(*menu->logoutButton());
    // Waits for the logout result. Afterwards the window and the button are both hidden and no
    // user is logged in.
    EXPECT_TRUE(waitFor([&] { return loggedOut; })) << "the stand-in's answer to the logout";
    OVNotificationCenter::defaultCenter()->removeObserver(&loggedOut);
    EXPECT_TRUE(loggedOut);
    EXPECT_FALSE(platform()->isLogin());
    EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());
    EXPECT_TRUE(platform()->assistiveTouch()->assistiveButton()->isHidden());
}

TEST_F(OVPlatformTest, TheBubbleOpensOnlyWithUnreadMessagesAndClosesAfterThreeSeconds)
{
    login();
    platform()->platformWindow();
    OVNotificationCenter::defaultCenter()->postNotification({OVSystemNewMessageNotification});
    // With no unread message, the new-message note opens no menu.
    EXPECT_EQ(platform()->menu(), nullptr) << "no unread message";
    pump(4);

    // One empty message counts as unread, so the same note now opens the menu with its message
    // bubble.
    OVUtil::setReadingMsgs({OVSystemMsgInfo::systemMsgInfoFromDictionary(Json::Value(Json::objectValue))});
    OVNotificationCenter::defaultCenter()->postNotification({OVSystemNewMessageNotification});
    ASSERT_NE(platform()->menu(), nullptr);
    EXPECT_TRUE(platform()->menu()->isShowMsg());
    EXPECT_EQ(shown(), platform()->menu());
    // 2.9 s and then 0.3 s bracket the three-second close. After it the window is hidden and the
    // button keeps a badge for the unread message.
    pump(2.9);
    EXPECT_NE(platform()->menu(), nullptr);
    pump(0.3);
    EXPECT_EQ(platform()->menu(), nullptr);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());
    OVAssistiveTouchButton* button = platform()->assistiveTouch()->assistiveButton();
    EXPECT_NE(button->viewWithTag(OVAssistiveTouchButton::kBadgeTag), nullptr) << "unread messages marked";
    OVUtil::setReadingMsgs({});
}

TEST_F(OVPlatformTest, EntryPointsNeedALoginButTheLatestResult)
{
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"payment", [] { platform()->OVPayment(6, "钻石:60", "钻石", "1|2|3"); }},
        {"wallet", [] { platform()->OVpaymentForOVWallet(); }},
        {"menu page", [] { platform()->OVoffenMenuInsert("http://x/", "x"); }},
        {"member centre", [] { platform()->appearOVMemberCenter(); }},
        {"recharge", [] { platform()->OVpaymentForOVWalletWithBackButton(true); }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.first);
        e.second();
        EXPECT_EQ(shown(), nullptr);
        EXPECT_EQ(toasts(ovui::Window::keyWindow()->rootView()), std::vector<std::string>{OVPlatform::kNotLoggedIn});
        // Waits long enough for this toast to go, so the next entry's check finds exactly one
        // toast.
        pump(2.5);
    }
    // The latest payment result opens even while logged out, without a back button.
    platform()->OVGetLatestPaymentResult();
    auto* result = shownAs<OVChargePaymentWebVC>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->requestURL(), OrvantaAPI::getLeatestPaymentResult());
    EXPECT_FALSE(result->isDisplayBackButton());
}

TEST_F(OVPlatformTest, TheAmountBoxLeadsToTheRechargePage)
{
    login();
    for (bool back : {true, false}) {
        SCOPED_TRACE(back);
        platform()->OVpaymentForOVWalletWithBackButton(back);
        pump(0.5);
        // The amount box is presented directly on the root, not inside the wrapper that shown()
        // looks through.
        auto* box = dynamic_cast<AmountInputBoxViewController*>(
            platform()->existingPlatformWindow()->rootViewController()->presentedViewController());
        ASSERT_NE(box, nullptr);
        box->amountField()->setText("12.5");
        box->confirm();
        pump(0.5);
        auto* page = shownAs<OVChargePaymentWebVC>();
        ASSERT_NE(page, nullptr);
        // The recharge page is the platform's own rechargeWebVC. Its address is built from the
        // amount text exactly as typed.
        EXPECT_EQ(page, platform()->rechargeWebVC().get());
        EXPECT_EQ(page->requestURL(), OrvantaAPI::rechargeWithStringWithMoney("12.5"));
        EXPECT_EQ(page->isDisplayBackButton(), back);
        EXPECT_EQ(page->paymentType(), 0);
        EXPECT_TRUE(platform()->existingPlatformWindow()->isKeyWindow());
        platform()->disappearOVMemberCenterWithNotification();
        pump(0.5);
        EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());
    }
}

TEST_F(OVPlatformTest, ResultsAndReturnNotesReachOnlyTheirObservers)
{
    std::vector<OVNotification> payments;
    std::vector<std::string> returns;
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    centre->addObserver(&payments, kOVPlatformPaymentResultNotification,
                        [&](const OVNotification& n) { payments.push_back(n); });
    centre->addObserver(&returns, kOVPlatfromAlixQuickPayEnd, [&](const OVNotification&) { returns.push_back("alipay"); });
    centre->addObserver(&returns, kOVPlatfromQQloginEnd, [&](const OVNotification&) { returns.push_back("qq"); });
    // A null dictionary still posts a payment result, with an empty orderNo and code "0".
    // "order_no" is posted as "orderNo" and the code is turned into text.
    OVUtil::sendPaymentResultNotificationWithDictionary(nullptr, 0);
    const OVDictionary withOrder{{"order_no", "A1"}};
    OVUtil::sendPaymentResultNotificationWithDictionary(&withOrder, 1);
    // A recharge result posts nothing under the payment-result name, so only two payment notes
    // arrive.
    OVUtil::sendRechargeResultNotificationWithDictionary(&withOrder, 2);
    // A note reaches only the observers of its own name, so the Alipay observer records nothing.
    centre->postNotification({kOVPlatfromQQloginEnd, std::string("qq://x")});
    centre->removeObserver(&payments);
    centre->removeObserver(&returns);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(*payments[0].dictionary(), (OVDictionary{{"orderNo", ""}, {"code", "0"}}));
    EXPECT_EQ(*payments[1].dictionary(), (OVDictionary{{"orderNo", "A1"}, {"code", "1"}}));
    EXPECT_EQ(returns, (std::vector<std::string>{"qq"}));
    EXPECT_STREQ(kOVPlatfromQQloginEnd, "kOVPlatfromQQloginEnd");
    EXPECT_STREQ(kOVPlatfromAlixQuickPayEnd, "kOVPlatfromAlixQuickPayEnd");
    EXPECT_STREQ(kOVPlatformOpenNotification, "kOVPlatformOpenNotification");
}

TEST_F(OVPlatformTest, BrowserPagesKeepTheirTitleAndAddress)
{
    login();
    const std::string weibo = operatorServer.server.httpBase() + "oauth/sina/page";
    const struct {
        const char* name;
        std::function<void(EmbeddedWebpageViewController&)> request;
        std::string title;
        std::string address;
        bool forgetPsd;
        bool advert;
    } cases[] = {
        {"forgotten password", [](EmbeddedWebpageViewController& p) { p.setForgetPsdRequest(); }, "密码找回",
         OVServerConfig::shared().webAccountBase + "auth/goFindPwdWay.html?display=wap", true, false},
        {"weibo", [&](EmbeddedWebpageViewController& p) { p.setWeiboLoginRequest(weibo); }, "新浪微博登录",
         OrvantaAPI::weiboLoginUrl(weibo), true, false},
        {"advert", [](EmbeddedWebpageViewController& p) { p.setAdRequest("http://x/ad", "广告"); }, "广告",
         "http://x/ad", false, true},
        {"member centre", [](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); }, "账户",
         OrvantaAPI::memberCenterForToken(), false, false},
        {"any page", [](EmbeddedWebpageViewController& p) { p.setRequestWithURL("http://x/p", "页"); }, "页",
         "http://x/p", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = std::make_shared<EmbeddedWebpageViewController>();
        c.request(*page);
        EXPECT_EQ(page->pageTitle(), c.title);
        EXPECT_EQ(page->requestURL(), c.address);
        EXPECT_EQ(page->isForgetPsdPage, c.forgetPsd);
        EXPECT_EQ(page->isAdView, c.advert);
    }
    auto wallet = std::make_shared<EmbeddedWebpageViewController>();
    wallet->setChargeRequest();
    EXPECT_EQ(wallet->pageTitle(), "奥凡钱包中心");
    // rfind(..., 0) == 0 is a prefix test: the wallet address must start with the pay base plus
    // "act/charge.do?".
    EXPECT_EQ(wallet->requestURL().rfind(OVServerConfig::shared().payBase + "act/charge.do?", 0), 0u)
        << wallet->requestURL();
    EXPECT_NE(wallet->requestURL().find("&seqNum=1"), std::string::npos);
}

TEST_F(OVPlatformTest, ThePurchaseAmountIsWrittenWithoutTrailingZeros)
{
    const struct {
        float money;
        const char* text;
    } cases[] = {{6, "6.0"}, {6.5f, "6.5"}, {6.05f, "6.05"}, {10, "10.0"}, {0, "0.0"}, {100.1f, "100.1"}};
    for (const auto& c : cases) {
        OVChargePayWebViewController page;
        page.doPayWithMoney(c.money, "钻石:60", "钻石", "1|2|3");
        std::map<std::string, std::string> fields;
        fakeoperator::parseFields(page.requestURL().substr(page.requestURL().find('?') + 1), fields);
        EXPECT_EQ(fields["amount"], c.text) << c.money;
        EXPECT_EQ(fields["transNo"], "1|2|3");
        // The signature is recomputed from the amount text and the time read back from the same
        // URL, so it only matches if the page signed exactly the text it sent.
        EXPECT_EQ(fields["paySig"], fakeoperator::saltedHash({"", c.text, fields["time"], "Vq7kD2pM", "1.0"}));
    }
}

}  // namespace
