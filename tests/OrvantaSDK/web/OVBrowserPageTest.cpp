// The in-package browser on real pages of the stand-in, on a 320 x 568 portrait screen with the
// stand-in's known account signed in: the start page each mode asks for as the stand-in reads it,
// titles at home and away from it, the scripts the browser runs after each load read back from
// the page, the member centre's pages inside and outside its marker, tabs (one of them a script
// address), and a page that never ends.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EmbeddedWebpageViewController.h"
#include "OVNotificationCenter.h"
#include "OVPlatform.h"
#include "OVUIClock.h"
#include "OVUIDevice.h"
#include "OVUIPasteboard.h"
#include "OVUtil.h"
#include "WebPageFixture.h"

namespace {

using fakeoperator::Answer;

class OVBrowserPageTest : public vqtest::WebPageFixture {
protected:
    void SetUp() override
    {
        WebPageFixture::SetUp();
        ASSERT_TRUE(onPortraitPhone());
        ovui::Window::gameWindow()->makeKeyAndVisible();
        OVUtil::setSysMsgTypeShow(false);  // no unread count asked: the page's requests only
        OVUtil::setActionMsgTypeShow(false);
    }
    void TearDown() override
    {
        close();
        OVUtil::setSysMsgTypeShow(true);
        OVUtil::setActionMsgTypeShow(true);
        WebPageFixture::TearDown();
    }
    static OVPlatform* platform() { return OVPlatform::defaultOVPlatform(); }
    void login(const Json::Value& answer)
    {
        platform()->setUserInformation(UserInfomation::userInfomationWithDictionary(&answer));
        platform()->setServerId("7");
    }
    void login() { login(operatorServer.knownAccountLogin()); }

    // Presents the browser as the platform object does and follows its page's loads: each
    // decision, start, end and failure is counted after the browser has seen it. The page starts
    // loading when the browser comes on screen, before the toolkit runs again, so no event is
    // missed.
    EmbeddedWebpageViewController* open(const std::function<void(EmbeddedWebpageViewController&)>& mode)
    {
        starts = finishes = failures = 0;
        decided.clear();
        page = std::make_shared<EmbeddedWebpageViewController>();
        mode(*page);
        platform()->navigationViewController(page, false);
        ovui::WebView* web = page->webView();
        if (!web)
            return nullptr;
        web->shouldStartLoad = [this, filter = web->shouldStartLoad](const std::string& url) {
            decided.push_back(url);
            return filter(url);
        };
        web->didStartLoad = [this, start = web->didStartLoad](ovui::WebView& w) {
            start(w);
            ++starts;
        };
        web->didFinishLoad = [this, finish = web->didFinishLoad](ovui::WebView& w) {
            finish(w);
            ++finishes;
        };
        web->didFailLoad = [this, fail = web->didFailLoad](ovui::WebView& w, const std::string& why) {
            fail(w, why);
            ++failures;
        };
        return page.get();
    }
    // Dismisses the browser; the platform object keeps its settings.
    void close()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        if (ovui::ViewController* root = window ? window->rootViewController() : nullptr)
            root->dismissViewControllerAnimated(false);
        page.reset();
        pump(0.1);  // the dismissal ends at the next frame
    }
    // Waits for the n-th load to end (finished or failed).
    bool loaded(int n) { return waitFor([&] { return finishes + failures >= n; }); }
    // Waits for the title bar to read the text.
    bool titled(const std::string& title) { return waitFor([&] { return page->titleLabel()->text() == title; }); }
    std::optional<std::string> script(const std::string& text) { return evaluate(*page->webView(), text); }
    std::string https(const std::string& route) const { return operatorServer.server.httpsBase() + route; }
    std::string http(const std::string& route) const { return operatorServer.server.httpBase() + route; }
    size_t seen(const std::string& route) const { return operatorServer.server.requestsTo(route).size(); }

    std::shared_ptr<EmbeddedWebpageViewController> page;
    std::vector<std::string> decided;  // every address the link filter saw
    int starts = 0;
    int finishes = 0;
    int failures = 0;
};

TEST_F(OVBrowserPageTest, EachModeAsksTheStandInForItsStartPage)
{
    const struct {
        const char* name;
        std::function<void(EmbeddedWebpageViewController&)> mode;
        const char* route;
        bool overTls;
        std::map<std::string, std::string> fields;
        std::vector<std::string> present;  // fields whose value the stand-in's checks cover
        const char* title;
        const char* pageTitle;
    } cases[] = {
        {"member centre", [](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); }, "account/index", true,
         {{"appid", "100081"}, {"mid", "10001"}, {"cid", "1000"}, {"sov", "1.0"}, {"server_id", "7"}, {"pf", "2"},
          {"access_token", "local-login-token"}},
         {"sig"}, "账户", "账户"},
        {"wallet centre", [](EmbeddedWebpageViewController& p) { p.setChargeRequest(); }, "act/charge.do", false,
         {{"seqNum", "7"}, {"userName", "velquorvusk"}}, {"sig"}, "奥凡钱包中心", "奥凡钱包中心"},
        {"forgotten password", [](EmbeddedWebpageViewController& p) { p.setForgetPsdRequest(); },
         "auth/goFindPwdWay.html", false, {{"display", "wap"}}, {}, "密码找回", "密码找回"},
        {"weibo", [this](EmbeddedWebpageViewController& p) { p.setWeiboLoginRequest(http("oauth/sina/page")); },
         "oauth/sina/page", false, {}, {"sig", "di", "sinfo", "par_sig"}, "新浪微博登录", "新浪微博登录"},
        {"advert", [this](EmbeddedWebpageViewController& p) { p.setAdRequest(http("adverts/ad.html?id=3"), "新版本活动"); },
         "adverts/ad.html", false, {{"id", "3"}}, {}, "新版本活动", "活动"},
        {"any page", [this](EmbeddedWebpageViewController& p) { p.setRequestWithURL(http("adverts/forum.html"), "论坛"); },
         "adverts/forum.html", false, {}, {}, "论坛", "活动"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        operatorServer.server.clearRequests();
        ASSERT_NE(open(c.mode), nullptr);
        ASSERT_TRUE(loaded(1));
        EXPECT_EQ(finishes, 1);
        const auto asked = operatorServer.server.requestsTo(c.route);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].overTls, c.overTls);
        EXPECT_EQ(asked[0].signatureProblem, "");
        for (const auto& [key, value] : c.fields)
            EXPECT_EQ(asked[0].field(key), value) << key;
        for (const std::string& key : c.present)
            EXPECT_TRUE(asked[0].has(key)) << key;
        EXPECT_EQ(page->titleLabel()->text(), c.title) << "the start page is home";
        EXPECT_EQ(script("document.title"), std::optional<std::string>(c.pageTitle));
        close();
    }
}

TEST_F(OVBrowserPageTest, MemberCentrePagesAreHomeAndOthersShowTheirOwnTitle)
{
    login();
    ASSERT_NE(open([](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); }), nullptr);
    ASSERT_TRUE(page->isShowMenu()) << "a tab lies in the member centre";
    ASSERT_TRUE(loaded(1));
    const std::string start = page->webView()->currentURL();
    // After each load: the viewport of the web view (320 x 568 - 64 - 30 - 44) and no selection.
    const std::string viewport =
        "width=320.000000,height=430.000000,initial-scale=1.0,minimum-scale=1.0,maximum-scale=1.0,user-scalable=no";
    const auto scriptsRan = [&] {
        return script("document.getElementsByName('viewport')[0].content") == viewport &&
               script("document.documentElement.style.webkitUserSelect") == std::optional<std::string>("none") &&
               script("document.documentElement.style.webkitTouchCallout") == std::optional<std::string>("none");
    };
    EXPECT_TRUE(waitFor(scriptsRan));

    // A page inside the marker is home too: the title stays, back and home do nothing.
    click(*page->webView(), "inside");
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(page->webView()->currentURL(), https("account/index/orders.html"));
    EXPECT_EQ(seen("account/index/orders.html"), 1u);
    EXPECT_TRUE(page->isHome());
    EXPECT_EQ(page->titleLabel()->text(), "账户");
    EXPECT_EQ(script("document.title"), std::optional<std::string>("账户明细"));
    const size_t decisions = decided.size();
    page->forePage();
    page->webHome();
    // The engine shows the address of a load asked of it at once (a page of the history too),
    // and asks about a new one before the page answers a later script.
    EXPECT_EQ(page->webView()->currentURL(), https("account/index/orders.html"));
    roundTrip(*page->webView());
    EXPECT_EQ(decided.size(), decisions) << "back and home ask for no page at home";
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(finishes + failures, 2) << "back and home are inert at home";

    // Outside the marker the title is the page's own.
    click(*page->webView(), "outside");
    ASSERT_TRUE(loaded(3));
    EXPECT_EQ(page->webView()->currentURL(), https("account/away.html"));
    EXPECT_FALSE(page->isHome());
    EXPECT_TRUE(titled("账户以外"));
    EXPECT_TRUE(waitFor(scriptsRan)) << "again after this load";

    page->forePage();
    ASSERT_TRUE(loaded(4));
    EXPECT_EQ(page->webView()->currentURL(), https("account/index/orders.html"));
    EXPECT_EQ(page->titleLabel()->text(), "账户");
    page->nextPage();
    ASSERT_TRUE(loaded(5));
    EXPECT_EQ(page->webView()->currentURL(), https("account/away.html"));
    EXPECT_TRUE(titled("账户以外"));

    // Home is the start page, asked again with its signature.
    page->webHome();
    ASSERT_TRUE(loaded(6));
    EXPECT_EQ(page->webView()->currentURL(), start);
    EXPECT_EQ(page->titleLabel()->text(), "账户");
    const auto asked = operatorServer.server.requestsTo("account/index");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].signatureProblem, "");
    EXPECT_EQ(failures, 0);
}

TEST_F(OVBrowserPageTest, ATabLoadsItsPageAndAScriptTabIsRefused)
{
    Json::Value answer = operatorServer.knownAccountLogin();
    Json::Value tab;
    tab["title"] = "脚本";
    tab["action"] = 9;
    tab["support"] = 1;
    tab["trigger_point"] = 4;
    tab["url"] = "javascript:document.title='脚本'";
    answer["menus"].append(tab);
    login(answer);
    ASSERT_NE(open([](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); }), nullptr);
    OVWebMenuView* row = page->menuView();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->buttons().size(), 3u);
    ASSERT_TRUE(loaded(1));
    const std::string start = page->webView()->currentURL();

    EXPECT_TRUE(tap(*row->buttons()[2]));
    // The script's answer comes after whatever the tab asked of the page before it.
    EXPECT_EQ(script("document.title"), std::optional<std::string>("账户")) << "nothing runs";
    EXPECT_EQ(starts, 1) << "and nothing loads";
    EXPECT_EQ(page->webView()->currentURL(), start);
    EXPECT_EQ(page->requestURL(), start) << "home is unchanged";
    EXPECT_EQ(page->pageTitle(), "账户");
    EXPECT_EQ(row->currentSelectedIndex(), 0);

    EXPECT_TRUE(tap(*row->buttons()[1]));
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(seen("adverts/tab.html"), 1u);
    EXPECT_EQ(page->webView()->currentURL(), http("adverts/tab.html"));
    EXPECT_EQ(page->requestURL(), http("adverts/tab.html")) << "the tab is home";
    EXPECT_EQ(page->titleLabel()->text(), "活动");
    EXPECT_EQ(row->currentSelectedIndex(), 1);
}

TEST_F(OVBrowserPageTest, APageThatNeverEndsFailsAndARefreshIsTheWayOut)
{
    // Past the engine's first look at a body (a few hundred bytes), so that it shows what came.
    Answer stalled = Answer::raw("<html><head><title>慢</title></head><body><!--" + std::string(2048, ' ') + "-->",
                                 "text/html; charset=UTF-8");
    stalled.stall = true;
    operatorServer.server.script("adverts/slow.html", stalled, 1);
    login();
    ASSERT_NE(open([this](EmbeddedWebpageViewController& p) { p.setRequestWithURL(http("adverts/slow.html"), "慢页"); }),
              nullptr);
    ASSERT_TRUE(waitFor([&] { return starts == 1 && seen("adverts/slow.html") == 1; }));
    EXPECT_TRUE(page->isLoading());
    EXPECT_FALSE(page->progressHUD()->isHidden());
    // The engine has shown what the stand-in sent, all it ever sends of the page: the load
    // stays unfinished.
    EXPECT_TRUE(waitFor([&] { return script("document.title") == std::optional<std::string>("慢"); }))
        << "the stalled page's start did not show within 60 s";
    EXPECT_EQ(finishes + failures, 0);

    ovui::Clock::advance(ovui::WebView::kLoadTimeoutSeconds);
    ovui::Timer::fireDue();
    ASSERT_EQ(failures, 1);
    EXPECT_TRUE(page->isFailure());
    EXPECT_FALSE(page->isLoading());
    EXPECT_TRUE(page->progressHUD()->isHidden());
    const size_t decisions = decided.size();
    page->webHome();
    page->forePage();
    page->nextPage();
    // The engine asks about a load asked of it before the page answers a later script.
    roundTrip(*page->webView());
    EXPECT_EQ(decided.size(), decisions) << "no page asked for";
    EXPECT_EQ(starts, 1) << "back, forward and home wait for a page that ends";
    EXPECT_EQ(seen("adverts/slow.html"), 1u);

    page->refreshWeb();
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(seen("adverts/slow.html"), 2u);
    EXPECT_FALSE(page->isFailure());
    EXPECT_EQ(page->titleLabel()->text(), "慢页");
}

TEST_F(OVBrowserPageTest, ThePagesOwnLinksActNatively)
{
    std::vector<std::string> payments;
    OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformPaymentResultNotification,
                                                       [&](const OVNotification& n) { payments.push_back(n.text("code")); });
    login();
    ASSERT_NE(open([this](EmbeddedWebpageViewController& p) { p.setRequestWithURL(http("browser/links.html"), "链接"); }),
              nullptr);
    int closeBlocks = 0;
    page->setCloseBlock([&] { ++closeBlocks; });
    ASSERT_TRUE(loaded(1));
    ovui::Window* window = platform()->existingPlatformWindow();
    const auto toastShown = [&](const std::string& text) {
        for (const std::string& t : toasts(window->rootView()))
            if (t == text)
                return true;
        return false;
    };

    ovui::Pasteboard::setString("before");
    click(*page->webView(), "order");
    EXPECT_TRUE(waitFor([&] { return ovui::Pasteboard::string() == "订单"; })) << ovui::Pasteboard::string();
    EXPECT_TRUE(toastShown("订单信息复制成功"));
    click(*page->webView(), "code");
    EXPECT_TRUE(waitFor([&] { return ovui::Pasteboard::string() == "ABCD-1234"; })) << ovui::Pasteboard::string();
    EXPECT_TRUE(toastShown("激活码复制成功"));

    click(*page->webView(), "weibo-refused");
    EXPECT_TRUE(waitFor([&] { return toastShown("失败"); }));
    click(*page->webView(), "weibo");
    // Once failed without a clue (the request never reached the server, under load); what the
    // page did and the server heard is shown should it happen again.
    ASSERT_TRUE(waitFor([&] { return seen("oauth/sina/callback") == 1; })) << [&] {
        std::ostringstream heard;
        heard << "close blocks " << closeBlocks << ", page at " << page->webView()->currentURL() << "; toasts:";
        for (const std::string& t : toasts(window->rootView()))
            heard << " [" << t << "]";
        heard << "; the server heard:";
        for (const fakeoperator::SeenRequest& r : operatorServer.server.requests())
            heard << " " << r.method << (r.overTls ? " tls " : " ") << r.route;
        return heard.str();
    }();
    const auto login = operatorServer.server.requestsTo("oauth/sina/callback")[0];
    EXPECT_EQ(login.field("openid"), "o1");
    EXPECT_EQ(login.field("nick"), "n");
    EXPECT_EQ(login.field("gender"), "m");
    EXPECT_TRUE(login.has("phone"));
    EXPECT_EQ(closeBlocks, 1);
    EXPECT_EQ(starts, 1) << "none of them loaded";
    EXPECT_EQ(page->webView()->currentURL(), http("browser/links.html"));

    click(*page->webView(), "paid");
    ASSERT_TRUE(waitFor([&] { return !decided.empty() && decided.back() == http("order/getResult.do?code=0"); }));
    EXPECT_TRUE(payments.empty()) << "not before the browser has gone";
    pump(0.6);  // the dismissal's animation, then its completion
    EXPECT_EQ(payments, std::vector<std::string>{"0"});
    EXPECT_EQ(platform()->existingPlatformWindow()->rootViewController()->presentedViewController(), nullptr);
    EXPECT_EQ(seen("order/getResult.do"), 0u) << "the result page itself is not loaded";
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

}  // namespace
