// The in-package browser on a 320 x 568 portrait screen against the stand-in, with the page's
// engine off: its modes and close rule, its bars, the unread badge, navigation by the page's
// load state, the tab row, and the link filter's native actions.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EmbeddedWebpageViewController.h"
#include "FloatingFixture.h"
#include "MD5Util.h"
#include "OVADViewController.h"
#include "OVUIPasteboard.h"
#include "OperatorCodec.h"
#include "SystemMessagesController.h"
#include "UPPayPlugin.h"

namespace {

using fakeoperator::Answer;
using vqtest::FloatingFixture;

class BrowserFixture : public FloatingFixture {
protected:
    void SetUp() override
    {
        FloatingFixture::SetUp();
        // Each payment result notification is recorded as its dictionary, or as an empty one when
        // it carries none; the tests compare these in order.
        OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformPaymentResultNotification,
                                                           [this](const OVNotification& note) {
                                                               payments.push_back(note.dictionary() ? *note.dictionary()
                                                                                                    : OVDictionary{});
                                                           });
    }
    void TearDown() override
    {
        // The observer is removed before the base teardown, so no notification reaches the fixture
        // while it is being destroyed.
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        FloatingFixture::TearDown();
    }
    // Presents the browser as the platform does, on its own navigation controller.
    std::shared_ptr<EmbeddedWebpageViewController> present(const std::function<void(EmbeddedWebpageViewController&)>& mode)
    {
        // The mode setter runs before the page is shown, so the URL and title it picks are already
        // in place when the view loads.
        auto page = std::make_shared<EmbeddedWebpageViewController>();
        mode(*page);
        platform()->navigationViewController(page, false);
        pump(0.5);
        return page;
    }
    // Pushes it over another screen, as the login box and the advert screen do.
    std::shared_ptr<EmbeddedWebpageViewController> push(const std::function<void(EmbeddedWebpageViewController&)>& mode)
    {
        // A plain controller is shown first and kept in the fixture, so the pushed page has
        // something to pop back to and tests can compare against it with shown().
        below = std::make_shared<ovui::ViewController>();
        platform()->navigationViewController(below, false);
        pump(0.5);
        auto page = std::make_shared<EmbeddedWebpageViewController>();
        mode(*page);
        below->navigationController()->pushViewController(page, false);
        pump(0.5);
        return page;
    }
    static std::map<std::string, std::string> fieldsOf(const std::string& url)
    {
        std::map<std::string, std::string> fields;
        // Only the text after the first '?' is parsed; a URL without a query gives an empty map,
        // so every field lookup then fails the checks.
        const size_t query = url.find('?');
        if (query != std::string::npos)
            fakeoperator::parseFields(url.substr(query + 1), fields);
        return fields;
    }
    // Builds unread + 1 messages: the first unread are marked "0" and one more is marked "1". For
    // example, messages(3) gives ids 1 to 4 with read flags 0, 0, 0, 1, and the badge must show 3,
    // so the read one is not counted.
    static Json::Value messages(int unread)
    {
        Json::Value v;
        v["msg_code"] = 2000;
        v["msg_desc"] = "成功";
        v["msgs"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < unread + 1; ++i) {
            Json::Value m;
            m["id"] = i + 1;
            m["read"] = i < unread ? "0" : "1";
            v["msgs"].append(m);
        }
        return v;
    }
    // The toasts shown, without the page's hidden loading overlay.
    static std::vector<std::string> messageBoxes()
    {
        std::vector<std::string> shownBoxes;
        // Toasts are read from the key window's root view, so a message from any screen counts,
        // while the loading overlay's own text is dropped.
        for (const std::string& text : toasts(ovui::Window::keyWindow()->rootView()))
            if (text != "加载中....")
                shownBoxes.push_back(text);
        return shownBoxes;
    }
    // Tabs are read back from the login answer, so expectations follow whatever menus that answer
    // carries.
    std::string tabURL(size_t i) { return loginAnswer()["menus"][static_cast<int>(i)]["url"].asString(); }

    // Cleared at the start of each loop case, so every case sees only its own reports.
    std::vector<OVDictionary> payments;
    ovui::ViewControllerPtr below;
};

using OVBrowserModesTest = BrowserFixture;
using OVBrowserNavigationTest = BrowserFixture;
using OVWebMenuTest = BrowserFixture;
using OVLinkFilterTest = BrowserFixture;

TEST_F(OVBrowserModesTest, SixModesWithTheirTitlesPagesButtonsAndCloseRule)
{
    login();
    platform()->setServerId("7");
    const std::string weibo = standIn.server.httpBase() + "oauth/sina/page";
    // Dismiss expects the page to be gone and the completion to run once. Pop expects a return to
    // the screen below with no completion. Advert expects only the close block to run while the
    // page stays.
    enum Close { Dismiss, Pop, Advert };
    const struct {
        const char* name;
        std::function<void(EmbeddedWebpageViewController&)> mode;
        const char* title;
        std::function<bool(const std::string&)> page;
        bool messageButton;
        Close close;
    } cases[] = {
        {"member centre", [](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); }, "账户",
         [this](const std::string& url) {
             auto f = fieldsOf(url);
             // The member-centre URL must start with the HTTPS base's account/index; it must carry
             // the server id set above, the login's access token, a sig equal to the MD5 built
             // here, and a cid field.
             return url.rfind(standIn.server.httpsBase() + "account/index?", 0) == 0 && f["appid"] == "100081" &&
                    f["mid"] == "10001" && f["sig"] == MD5Util::md5("100081|Vq7kD2pM") && f["sov"] == "1.0" &&
                    f["server_id"] == "7" && f["pf"] == "2" && f["access_token"] == "local-login-token" &&
                    f.count("cid") == 1;
         },
         true, Dismiss},
        {"wallet", [](EmbeddedWebpageViewController& p) { p.setChargeRequest(); }, "奥凡钱包中心",
         [](const std::string& url) {
             auto f = fieldsOf(url);
             // The wallet reuses the server id as seqNum, so setServerId("7") shows up in its
             // query.
             return url.find("act/charge.do?") != std::string::npos && f["seqNum"] == "7" && f["userName"] == "velquorvusk";
         },
         true, Dismiss},
        {"forgotten password", [](EmbeddedWebpageViewController& p) { p.setForgetPsdRequest(); }, "密码找回",
         [](const std::string& url) { return url.find("auth/goFindPwdWay.html?display=wap") != std::string::npos; }, false,
         Pop},
        {"weibo", [&](EmbeddedWebpageViewController& p) { p.setWeiboLoginRequest(weibo); }, "新浪微博登录",
         [&](const std::string& url) { return url.rfind(weibo + "?", 0) == 0 && fieldsOf(url).count("par_sig") == 1; },
         false, Pop},
        {"advert", [](EmbeddedWebpageViewController& p) { p.setAdRequest("http://ads.example/1", "新版本活动"); },
         "新版本活动", [](const std::string& url) { return url == "http://ads.example/1"; }, false, Advert},
        {"any page", [](EmbeddedWebpageViewController& p) { p.setRequestWithURL("http://x.example/p", "论坛"); }, "论坛",
         [](const std::string& url) { return url == "http://x.example/p"; }, true, Dismiss},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int completions = 0;
        int closeBlocks = 0;
        // Only the pop modes are pushed over another screen; the others are presented on their own
        // navigation controller, which is what makes a dismissal possible.
        auto page = c.close == Pop ? push(c.mode) : present(c.mode);
        // Only the advert case gets a close block, because with one set, closing calls it instead
        // of dismissing or running the completion.
        if (c.close == Advert)
            page->setCloseBlock([&] { ++closeBlocks; });
        EXPECT_EQ(page->titleLabel()->text(), c.title);
        EXPECT_TRUE(c.page(page->requestURL())) << page->requestURL();
        EXPECT_EQ(page->webView()->url(), page->requestURL()) << "loaded at once";
        EXPECT_EQ(page->msgButton() != nullptr, c.messageButton);
        page->closeViewWithcompletion([&] { ++completions; });
        // The pump runs past the close, so dismissals and pops have ended before the stack is
        // read.
        pump(0.6);
        switch (c.close) {
        case Dismiss:
            EXPECT_EQ(shown(), nullptr);
            EXPECT_EQ(completions, 1) << "after the dismissal";
            break;
        case Pop:
            EXPECT_EQ(shown(), below.get()) << "popped";
            EXPECT_EQ(completions, 0);
            break;
        case Advert:
            EXPECT_EQ(closeBlocks, 1);
            EXPECT_EQ(completions, 0);
            EXPECT_EQ(shown(), page.get()) << "the advert screen closes it";
            page->setCloseBlock(nullptr);
            page->back();  // no block: nothing
            pump(0.5);
            EXPECT_EQ(shown(), page.get());
            break;
        }
        // The reset ends each case; logging in and setting the server id again gives the next case
        // the same start as the first.
        platform()->resetForTesting();
        pump(0.1);
        login();
        platform()->setServerId("7");
    }
}

TEST_F(OVBrowserModesTest, TheOpenersAndTheLoginCheck)
{
    const struct {
        const char* name;
        std::function<void()> open;
        const char* title;
    } cases[] = {
        {"member centre", [] { platform()->appearOVMemberCenter(); }, "账户"},
        {"wallet", [] { platform()->OVpaymentForOVWallet(); }, "奥凡钱包中心"},
        {"menu page", [] { platform()->OVoffenMenuInsert("http://x.example/p", "论坛"); }, "论坛"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Before login, each opener shows nothing and only the login toast appears; the 2.5 s pump
        // lets that toast go before the second, logged-in try.
        c.open();
        EXPECT_EQ(shown(), nullptr);
        EXPECT_EQ(toasts(ovui::Window::keyWindow()->rootView()), std::vector<std::string>{"您还没有登录，请先登录"});
        pump(2.5);
        login();
        c.open();
        pump(0.5);
        auto* page = dynamic_cast<EmbeddedWebpageViewController*>(shown());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->pageTitle(), c.title);
        platform()->resetForTesting();
        pump(0.1);
    }
}

TEST_F(OVBrowserModesTest, BarsOnAPortraitPhone)
{
    login();
    auto page = present([](EmbeddedWebpageViewController& p) { p.setRequestWithURL("http://x.example/p", "论坛"); });
    // The nav bar starts at y 20 and is 44 high, so the web view starts at 64. It ends above the
    // 44-high bottom bar at 524: 568 - 64 - 44 = 460.
    EXPECT_EQ(page->navView()->frame(), (ovui::Rect{0, 20, 320, 44}));
    EXPECT_TRUE(page->view()->backgroundColor().isClear());
    EXPECT_EQ(page->backButton()->frame(), (ovui::Rect{10, 5, 60, 34}));
    EXPECT_EQ(page->backButton()->currentTitle(), "返回游戏");
    EXPECT_EQ(page->backButton()->fontSize(), 13);
    EXPECT_EQ(page->backButton()->titleColor(ovui::ControlStateNormal), OVUtil::colorWithHex("9d9d9d"));
    EXPECT_EQ(page->backButton()->backgroundColor(), OVUtil::colorWithHex("232323"));
    EXPECT_EQ(page->titleLabel()->frame(), (ovui::Rect{85, 0, 150, 44}));
    EXPECT_EQ(page->titleLabel()->fontSize(), 17);
    EXPECT_EQ(page->titleLabel()->textColor(), ovui::Color::white());
    const float iw = OVUtil::imageNamed("ovt_Web_Message.png") ? OVUtil::imageNamed("ovt_Web_Message.png")->size().width : 0;
    // The messages button is the image width plus 30 and is right-aligned; if the image is
    // missing, it is 30 wide at x 290.
    EXPECT_EQ(page->msgButton()->frame(), (ovui::Rect{320 - iw - 30, 0, iw + 30, 44}));
    EXPECT_FALSE(page->isShowMenu());
    EXPECT_EQ(page->webView()->frame(), (ovui::Rect{0, 64, 320, 568 - 64 - 44}));
    EXPECT_EQ(page->bottomView()->frame(), (ovui::Rect{0, 524, 320, 44}));
    // Four bottom buttons share the 320 width at 80 each.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page->bottomButton(i)->frame(), (ovui::Rect{80.f * static_cast<float>(i), 0, 80, 44})) << i;

    // After turning to 568 by 320, adjustSize recomputes the buttons: each is 142 wide, and the
    // fourth starts at 426.
    screen(568, 320);
    page->adjustSize();
    EXPECT_EQ(page->bottomButton(3)->frame(), (ovui::Rect{3 * 568 / 4.f, 0, 568 / 4.f, 44}))
        << "a quarter of the turned root view's width";
}

TEST_F(OVBrowserNavigationTest, TheBadgeCountsUnreadMessages)
{
    login();
    OVUtil::setSysMsgTypeShow(false);
    OVUtil::setActionMsgTypeShow(false);
    // With both message switches off, the bar is built without asking for messages, and no badge
    // is added.
    auto quiet = present([](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); });
    // The bar asks (or not) as it is built; once every request in flight has ended, one that
    // was asked would have reached the stand-in.
    ASSERT_NE(quiet->msgButton(), nullptr) << "the bar with the messages button is built";
    standIn.settle();
    pump(0.1);
    EXPECT_EQ(requestsTo("api/list_msg"), 0u) << "both switches off: nothing asked";
    EXPECT_EQ(quiet->msgNumImageView()->superview(), nullptr);
    platform()->resetForTesting();
    pump(0.1);

    login();
    OVUtil::setSysMsgTypeShow(true);
    OVUtil::setActionMsgTypeShow(true);
    // With both switches on, the scripted list of three unread and one read is fetched with
    // msg_type 0, and the badge is added to the messages button.
    standIn.server.script("api/list_msg", Answer::json(messages(3)));
    auto page = present([](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); });
    ASSERT_TRUE(pumpUntil([&] { return page->msgNumImageView()->superview() == page->msgButton(); }));
    EXPECT_EQ(page->numLabel()->text(), "3");
    EXPECT_EQ(standIn.server.requestsTo("api/list_msg").at(0).field("msg_type"), "0");

    // Tapping pushes the message list over the browser and removes the badge; popping the list
    // returns to the same browser page.
    EXPECT_TRUE(tap(*page->msgButton()));
    pump(0.5);
    auto* list = dynamic_cast<SystemMessagesController*>(shown());
    ASSERT_NE(list, nullptr) << "pushed over the browser";
    EXPECT_FALSE(list->isInsertByShotCut());
    EXPECT_EQ(page->msgNumImageView()->superview(), nullptr) << "the badge goes";
    page->navigationController()->popViewControllerAnimated(false);
    pump(0.5);
    EXPECT_EQ(shown(), page.get());
}

TEST_F(OVBrowserNavigationTest, BackForwardAndHomeWaitForALoadThatEnds)
{
    login();
    auto page = present([](EmbeddedWebpageViewController& p) { p.setRequestWithURL("http://x.example/home", "首页"); });
    ovui::WebView* web = page->webView();
    // loadURL stands for a link the page followed. The load callbacks are called by hand, so each
    // state the home button checks can be set exactly.
    web->loadURL("http://x.example/other");  // a link the page followed
    page->webViewDidStartLoad();
    EXPECT_TRUE(page->isLoading());
    EXPECT_FALSE(page->progressHUD()->isHidden());
    // Home is ignored while loading and again after a failed load; only a refresh whose load then
    // finishes lets it return to the request URL.
    page->webHome();
    EXPECT_EQ(web->currentURL(), "http://x.example/other") << "not while loading";
    page->webViewDidFailLoad();
    EXPECT_TRUE(page->isFailure());
    EXPECT_TRUE(page->progressHUD()->isHidden());
    page->webHome();
    EXPECT_EQ(web->currentURL(), "http://x.example/other") << "not after a failure";
    page->refreshWeb();
    page->webViewDidStartLoad();
    page->webViewDidFinishLoad();
    EXPECT_FALSE(page->isFailure());
    EXPECT_FALSE(page->isHome());
    page->webHome();
    EXPECT_EQ(web->currentURL(), "http://x.example/home") << "after a refresh succeeded";
    EXPECT_TRUE(page->isHome());
    // Finishing a load on the home URL sets the title back to the mode's title.
    page->webViewDidFinishLoad();
    EXPECT_EQ(page->titleLabel()->text(), "首页") << "home shows the mode's title";
}

TEST_F(OVBrowserNavigationTest, OnTheMemberCentreEveryMarkedPageIsHome)
{
    login();
    auto page = present([](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); });
    ovui::WebView* web = page->webView();
    // On the member centre, any account/index page counts as home and keeps the mode's title, so
    // webHome has nowhere else to go.
    web->loadURL(standIn.server.httpsBase() + "account/index?page=2");
    page->webViewDidFinishLoad();
    EXPECT_TRUE(page->isHome());
    EXPECT_EQ(page->titleLabel()->text(), "账户");
    page->webHome();
    EXPECT_EQ(web->currentURL(), standIn.server.httpsBase() + "account/index?page=2") << "home is inert";
    // Leaving for another URL clears home even before any finish callback.
    web->loadURL("http://x.example/elsewhere");
    EXPECT_FALSE(page->isHome());
}

TEST_F(OVWebMenuTest, TheRowShowsForTabPagesAndTabsBecomeHome)
{
    login();
    const std::string gift = tabURL(3);
    const std::string other = tabURL(4);
    const struct {
        const char* name;
        std::string start;
        bool row;
        int marked;
    } cases[] = {
        {"the member centre", "", true, 0},
        {"a tab's page", other, true, 1},
        {"another page", "http://x.example/p", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        auto page = present([&](EmbeddedWebpageViewController& p) {
            if (c.start.empty())
                p.setMemberCenterRequest();
            else
                p.setRequestWithURL(c.start, "页");
        });
        EXPECT_EQ(page->isShowMenu(), c.row);
        if (c.row) {
            OVWebMenuView* row = page->menuView();
            ASSERT_NE(row, nullptr);
            // The 30-high row sits under the nav bar and pushes the web view down to 94, leaving
            // 460 - 30 = 430 of height.
            EXPECT_EQ(row->frame(), (ovui::Rect{0, 64, 320, 30}));
            EXPECT_EQ(page->webView()->frame(), (ovui::Rect{0, 94, 320, 568 - 64 - 44 - 30}));
            EXPECT_EQ(row->urls(), (std::vector<std::string>{gift, other})) << "support 1 and bit 4, in order";
            // The member centre marks the first tab, a tab's own page marks its index, and a page
            // outside the row gets no row at all.
            EXPECT_EQ(row->currentSelectedIndex(), c.marked);
            EXPECT_FALSE(row->selectLine()->isHidden());
        } else {
            EXPECT_EQ(page->menuView(), nullptr);
        }
        platform()->resetForTesting();
        pump(0.1);
    }

    login();
    auto page = present([](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); });
    OVWebMenuView* row = page->menuView();
    ovui::Button& second = *row->buttons()[1];
    // A tab tap during a load is ignored. Once the load finishes, the tap loads the tab's URL,
    // makes it the request URL, and takes the tab's title.
    page->webViewDidStartLoad();
    EXPECT_TRUE(tap(second));
    EXPECT_EQ(page->webView()->currentURL(), page->requestURL()) << "ignored while loading";
    page->webViewDidFinishLoad();
    EXPECT_TRUE(tap(second));
    EXPECT_EQ(page->webView()->currentURL(), other);
    EXPECT_EQ(page->requestURL(), other) << "the tab's page is home now";
    EXPECT_EQ(page->pageTitle(), "活动");
    pump(0.1);
    // Two tabs on 320 give buttons 160 wide, and the select line slides to 160 + 7: it is not
    // there after 0.1 s, but it is after 0.4 s.
    EXPECT_NE(row->selectLine()->frame().x(), 160 + 7) << "moving";
    pump(0.3);
    EXPECT_EQ(row->selectLine()->frame().x(), 160 + 7);
    EXPECT_EQ(row->currentSelectedIndex(), 1);
    EXPECT_EQ(row->buttons()[0]->titleColor(ovui::ControlStateNormal), OVUtil::colorWithHex("ff6600"))
        << "the default tab keeps its title colour";
    page->webView()->loadURL("http://x.example/deeper");
    // After a deeper link, home returns to the tab's URL. Tapping the tab that is already shown
    // loads nothing new.
    page->webHome();
    EXPECT_EQ(page->webView()->currentURL(), other) << "home is the tab";
    EXPECT_TRUE(tap(second));
    EXPECT_EQ(page->webView()->currentURL(), other) << "the same page: nothing";
}

TEST_F(OVWebMenuTest, SevenTabsShareTheRowAfterTheRelayout)
{
    Json::Value answer = loginAnswer();
    answer["menus"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < 9; ++i) {
        Json::Value e;
        e["title"] = "T" + std::to_string(i);
        e["url"] = "http://tabs.example/" + std::to_string(i);
        // Nine entries are made: entry 7 has support 0 and entry 8 has trigger point 3, so both
        // are dropped and seven buttons remain.
        e["support"] = i == 7 ? 0 : 1;
        e["trigger_point"] = i == 8 ? 3 : 4;
        answer["menus"].append(e);
    }
    login(answer);
    auto row = OVWebMenuView::create({0, 64, 320, 30});
    ASSERT_EQ(row->buttons().size(), 7u) << "support 0 and trigger 3 left out";
    EXPECT_EQ(row->buttons()[6]->currentTitle(), "T6");
    // Before the relayout, each button is 64 wide and 29 high, leaving the row's last point for
    // the select line.
    EXPECT_EQ(row->buttonWidth(), 64);
    EXPECT_EQ(row->buttons()[1]->frame(), (ovui::Rect{64, 0, 64, 29}));
    EXPECT_EQ(row->menuScrollView()->contentSize().width, 64) << "one button";
    EXPECT_EQ(row->buttons()[3]->tag(), 8891);
    row->setDefaultPosition(2);
    // The line is 50 wide inside a 64 button, so it is inset by 7: for index 2, x is 2 × 64 + 7 =
    // 135.
    EXPECT_EQ(row->selectLine()->frame(), (ovui::Rect{135, 28, 50, 2}));
    EXPECT_EQ(row->buttons()[2]->titleColor(ovui::ControlStateNormal), OVUtil::colorWithHex("ff6600"));
    // A negative position only hides the line and keeps the last selected index.
    row->setDefaultPosition(-1);
    EXPECT_TRUE(row->selectLine()->isHidden());
    EXPECT_EQ(row->currentSelectedIndex(), 2) << "unchanged";
    // Relayout spreads the seven buttons over 320, so each is about 45.71 wide, and the line moves
    // to 2 × 320 / 7 + 7.
    row->layoutForWidth(320);
    EXPECT_FLOAT_EQ(row->buttons()[6]->frame().width(), 320 / 7.f);
    EXPECT_FLOAT_EQ(row->buttons()[6]->frame().x(), 6 * 320 / 7.f);
    EXPECT_FLOAT_EQ(row->selectLine()->frame().x(), 2 * 320 / 7.f + 7);
}

TEST_F(OVLinkFilterTest, ResultLinksCloseThenReport)
{
    login();
    enum Mode { Page, ForgetPsd, Weibo, Advert };
    const struct {
        const char* name;
        Mode mode;
        const char* link;
        std::vector<std::string> codes;
    } cases[] = {
        {"paid", Page, "http://pay.x/order/getResult.do?code=0", {"0"}},
        {"not paid", Page, "http://pay.x/order/getResult.do?code=1", {"1"}},
        {"paid and a copy", Page, "http://pay.x/order/getResult.do?code=0&u=objc://x", {"0"}},
        {"forgotten password", ForgetPsd, "http://pay.x/order/getResult.do?code=0", {}},
        {"weibo", Weibo, "http://pay.x/order/getResult.do?code=1", {}},
        {"advert", Advert, "http://pay.x/order/getResult.do?code=0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        payments.clear();
        int closeBlocks = 0;
        auto mode = [&](EmbeddedWebpageViewController& p) {
            switch (c.mode) {
            case Page: p.setRequestWithURL("http://x.example/p", "页"); break;
            case ForgetPsd: p.setForgetPsdRequest(); break;
            case Weibo: p.setWeiboLoginRequest("http://x.example/weibo"); break;
            case Advert: p.setAdRequest("http://x.example/ad", "广告"); break;
            }
        };
        // Page and advert modes are presented, while the forgotten-password and Weibo modes are
        // pushed over another screen.
        auto page = c.mode == Page || c.mode == Advert ? present(mode) : push(mode);
        page->setCloseBlock([&] { ++closeBlocks; });
        // A getResult.do link is never loaded. In plain page mode, its code is reported with an
        // empty order number only after the page has closed; a second link inside the query still
        // gives a single report.
        EXPECT_FALSE(page->shouldStartLoad(c.link));
        EXPECT_TRUE(payments.empty()) << "not before the page has gone";
        pump(0.6);
        // The forgotten-password, Weibo and advert modes report nothing; the advert mode instead
        // calls its close block once.
        ASSERT_EQ(payments.size(), c.codes.size());
        for (size_t i = 0; i < payments.size(); ++i)
            EXPECT_EQ(payments[i], (OVDictionary{{"orderNo", ""}, {"code", c.codes[i]}}));
        EXPECT_EQ(closeBlocks, c.mode == Advert ? 1 : 0);
        if (c.mode == Page) {
            EXPECT_EQ(shown(), nullptr);
        }
        platform()->resetForTesting();
        pump(0.1);
        login();
    }
}

TEST_F(OVLinkFilterTest, CardClientResults)
{
    login();
    const struct {
        const char* result;
        const char* code;
        bool closes;
    } cases[] = {{"success", "0", true}, {"fail", "1", true}, {"cancel", "2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        payments.clear();
        auto page = present([](EmbeddedWebpageViewController& p) { p.setChargeRequest(); });
        // Success and fail close the page and report 0 or 1 after it has gone. Cancel reports 2 at
        // once and leaves the page shown.
        page->UPPayPluginResult(c.result);
        EXPECT_EQ(payments.size(), c.closes ? 0u : 1u) << "cancel reports at once";
        pump(0.6);
        ASSERT_EQ(payments.size(), 1u);
        EXPECT_EQ(payments[0], (OVDictionary{{"orderNo", ""}, {"code", c.code}}));
        EXPECT_EQ(shown() == nullptr, c.closes);
        platform()->resetForTesting();
        pump(0.1);
        login();
    }
}

TEST_F(OVLinkFilterTest, CopyLinksFillTheClipboard)
{
    login();
    auto page = present([](EmbeddedWebpageViewController& p) { p.setMemberCenterRequest(); });
    // The clipboard starts with known text, so a link that copies nothing can be seen leaving the
    // earlier value in place.
    ovui::Pasteboard::setString("before");
    const struct {
        const char* link;
        const char* copied;
        const char* toast;
    } cases[] = {
        {"objc://%E8%AE%A2%E5%8D%95", "订单", "订单信息复制成功"},
        {"objd://ABCD-1234", "ABCD-1234", "激活码复制成功"},
        {"objc://%E8%AE", "ABCD-1234", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_FALSE(page->shouldStartLoad(c.link));
        EXPECT_EQ(ovui::Pasteboard::string(), c.copied);
        const auto shownToasts = messageBoxes();
        EXPECT_EQ(shownToasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        // The pump lets each toast go before the next case reads the toasts.
        pump(2.5);
    }
    EXPECT_EQ(shown(), page.get()) << "copying keeps the page";
    EXPECT_TRUE(page->shouldStartLoad("http://x.example/any")) << "other links load";
}

TEST_F(OVLinkFilterTest, TheWeiboAnswerLogsInOrSaysWhy)
{
    const std::string intercept = standIn.server.httpBase() + "login/intercept?login=weibo";
    int closeBlocks = 0;
    auto page = push([&](EmbeddedWebpageViewController& p) { p.setWeiboLoginRequest(standIn.server.httpBase() + "oauth/sina/page"); });
    page->setCloseBlock([&] { ++closeBlocks; });
    // A success code on the intercept link calls the close block and posts the callback request.
    // The percent-encoded & and = stay inside nick as one field, the phone field is sent empty,
    // and the request's signature passes the server's check.
    EXPECT_FALSE(page->shouldStartLoad(intercept + "&msg_code=2000&openid=o1&nick=a%26b%3Dc&gender=m"));
    EXPECT_EQ(closeBlocks, 1);
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("oauth/sina/callback") == 1; }));
    const auto seen = standIn.server.requestsTo("oauth/sina/callback")[0];
    EXPECT_EQ(seen.field("openid"), "o1");
    EXPECT_EQ(seen.field("nick"), "a&b=c") << "one field";
    EXPECT_EQ(seen.field("gender"), "m");
    EXPECT_TRUE(seen.has("phone"));
    EXPECT_EQ(seen.field("phone"), "");
    EXPECT_TRUE(seen.signatureProblem.empty()) << seen.signatureProblem;

    // Any other code shows the decoded msg_desc as a toast, does not call the close block again,
    // and leaves the page in place.
    EXPECT_FALSE(page->shouldStartLoad(intercept + "&msg_code=3001&msg_desc=%E5%A4%B1%E8%B4%A5"));
    EXPECT_EQ(closeBlocks, 1);
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{"失败"});
    EXPECT_EQ(shown(), page.get()) << "it stays";
}

}  // namespace
