// The game's purchase page on the stand-in's order page: the signed order, the panel, the back
// button with the history, the result pages' delayed close, the close button and its question,
// load failures and the viewport.
#include <cstdlib>
#include <string>

#include "OVChargePayWebViewController.h"
#include "OVUIClock.h"
#include "OVUILabel.h"
#include "PaymentPageFixture.h"

namespace {

// Each test drives the purchase page through its public members and its web view. open() places
// the order, showsPage() makes every later step wait for a loaded page with the expected title,
// and follow() clicks through to the next page.
class OVPurchasePageTest : public vqtest::PaymentPageFixture {
protected:
    // Opens the page for the game's usual order and waits for its first page.
    OVChargePayWebViewController* open()
    {
        login();
        // These order values come back in the signed request checked below: 6.0f travels as "6.0",
        // the subject and body keep their text, and the last argument becomes transNo.
        platform()->OVPayment(6.0f, "钻石:60", "钻石", "1|2|3");
        auto* page = shownAs<OVChargePayWebViewController>();
        // Returns null when no purchase page is on screen or its first page doesn't appear within
        // waitFor's 60 s, so callers ASSERT_NE before touching the page.
        if (!page || !showsPage(page, "游戏支付"))
            return nullptr;
        return page;
    }
    // Waits until the page titled so has loaded, and the page has heard of it.
    bool showsPage(OVChargePayWebViewController* page, const std::string& title)
    {
        const bool shown = waitFor([&] {
            // finishedHere alone could pass on a page whose document is still parsing. The
            // readyState test makes the script answer '' until the document is complete, so the
            // title is compared only on a finished page.
            return finishedHere(*page->webView()) &&
                   evaluate(*page->webView(), "document.readyState == 'complete' ? document.title : ''") ==
                       std::optional<std::string>(title);
        });
        // A short pump after the load lets what the page queued on finishing run, such as showing
        // or hiding the back button, before the caller checks it.
        pump(0.05);
        return shown;
    }
    // Clicks the link and waits for the page it leads to.
    void follow(OVChargePayWebViewController* page, const std::string& id, const std::string& title)
    {
        click(*page->webView(), id);
        // The link id goes into the failure message, so a timed-out wait names the link that led
        // nowhere.
        EXPECT_TRUE(showsPage(page, title)) << id;
    }
    // Takes the amount parameter's value up to the next '&'. For "...&amount=6.05&x=1" it starts 8
    // characters past the match and returns "6.05". With no later '&', find gives npos and substr
    // runs to the end. An absent parameter gives "", and so does one that starts the query, since
    // no '&' precedes it.
    static std::string amountOf(const std::string& url)
    {
        const size_t at = url.find("&amount=");
        return at == std::string::npos ? "" : url.substr(at + 8, url.find('&', at + 8) - at - 8);
    }
};

TEST_F(OVPurchasePageTest, TheOrderPageIsAskedSignedWithTheOrder)
{
    auto* page = open();
    ASSERT_NE(page, nullptr);
    const auto asked = operatorServer.server.requestsTo("act/comsume.do");
    // Exactly one order request arrives, so a retried or doubled request fails here before its
    // fields are read.
    ASSERT_EQ(asked.size(), 1u);
    const auto& r = asked[0];
    EXPECT_EQ(r.signatureProblem, "");
    EXPECT_EQ(r.field("transNo"), "1|2|3");
    EXPECT_EQ(r.field("amount"), "6.0");
    EXPECT_EQ(r.field("seqNum"), "1");
    EXPECT_EQ(r.field("body"), "钻石");
    EXPECT_EQ(r.field("subject"), "钻石:60");
    EXPECT_EQ(r.field("userName"), "player1");
    EXPECT_EQ(r.field("time"), "1420000000");
    EXPECT_TRUE(r.has("paySig"));
    EXPECT_EQ(operatorServer.server.signatureFailures(), 0u);

    // The 290-point panel width reappears in the viewport below, formatted with six decimals.
    EXPECT_EQ(page->mainView()->frame().size.width, 290);
    EXPECT_EQ(page->mainView()->frame().size.height, 290);
    EXPECT_NE(findText(page->mainView(), "游戏支付"), nullptr);
    auto* overlay = findTag(page->webView(), OVChargePayWebViewController::kLoadingTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->displayedText(), "加载中....");
    // The loading overlay exists, labelled, but is hidden once the first page has loaded.
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_TRUE(page->backButton()->isHidden());
    // The viewport tag is rewritten after the load, so the test waits for the width prefix first.
    // rfind(..., 0) == 0 is a starts-with test.
    waitFor([&] {
        auto v = evaluate(*page->webView(), "document.getElementsByName('viewport')[0].content");
        return v && v->rfind("width=290.000000,", 0) == 0;
    });
    EXPECT_EQ(evaluate(*page->webView(), "document.getElementsByName('viewport')[0].content"),
              std::optional<std::string>("width=290.000000,initial-scale=1.0,minimum-scale=1.0,maximum-scale=1.0,"
                                         "user-scalable=no"));
}

TEST_F(OVPurchasePageTest, AmountsTravelWithOneDecimalAtLeast)
{
    login();
    const struct {
        float money;
        const char* text;
    } cases[] = {{6.0f, "6.0"}, {6.5f, "6.5"}, {6.05f, "6.05"}, {10.0f, "10.0"}, {0.0f, "0.0"}, {100.10f, "100.1"}};
    for (const auto& c : cases) {
        // A page built directly and never presented, so only the URL it would request is read.
        OVChargePayWebViewController page;
        page.doPayWithMoney(c.money, "p", "d", "e");
        EXPECT_EQ(amountOf(page.requestURL()), c.text) << c.money;
    }
}

TEST_F(OVPurchasePageTest, LoggedOutThereIsNoPageAndNoRequest)
{
    platform()->OVPayment(6.0f, "钻石:60", "钻石", "1|2|3");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(hasToast("您还没有登录，请先登录"));
    // A later order page, asked logged in, has been heard: the one order page asked is it.
    ASSERT_NE(open(), nullptr) << "the logged-in order page did not load within 60 s";
    const auto asked = operatorServer.server.requestsTo("act/comsume.do");
    ASSERT_EQ(asked.size(), 1u) << "the logged-out purchase asked for no page";
    EXPECT_EQ(asked.at(0).field("userName"), "player1");
}

TEST_F(OVPurchasePageTest, TheBackButtonFollowsTheHistoryAndCloseAsksOnceThePlayerMovedOn)
{
    auto* page = open();
    ASSERT_NE(page, nullptr);
    // On the first page the close button closes at once, silently.
    follow(page, "next", "支付方式");
    EXPECT_FALSE(page->backButton()->isHidden());
    page->backPage();
    EXPECT_TRUE(showsPage(page, "游戏支付"));
    EXPECT_TRUE(page->backButton()->isHidden());

    follow(page, "next", "支付方式");
    // After moving on, close asks first. Index 1 keeps the page and index 0 closes it.
    page->closeView();
    auto alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "交易未完成，是否确认退出？");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"确认", "取消"}));
    alert->clickButtonAtIndex(1);
    pump(1);
    ASSERT_EQ(shown(), page) << "取消 stays";
    page->closeView();
    lastAlert()->clickButtonAtIndex(0);
    pump(1);
    EXPECT_EQ(shown(), nullptr);
    // An abandoned purchase posts no notification, so results stays empty.
    EXPECT_TRUE(results.empty()) << "an abandoned purchase posts nothing";
}

TEST_F(OVPurchasePageTest, CloseOnTheFirstPageDismissesSilently)
{
    auto* page = open();
    ASSERT_NE(page, nullptr);
    page->closeView();
    EXPECT_TRUE(ovui::AlertView::visibleAlerts().empty());
    pump(1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(results.empty());
}

TEST_F(OVPurchasePageTest, AResultPageClosesThreeSecondsLaterThenPosts)
{
    // The expected texts follow the fixture's "payment " + orderNo + " " + code. The order number
    // is empty here, hence the double space in "payment  0".
    for (const auto& [id, expected] : {std::pair<const char*, const char*>{"paid", "payment  0"}, {"unpaid", "payment  1"}}) {
        results.clear();
        auto* page = open();
        ASSERT_NE(page, nullptr) << id;
        follow(page, id, std::string(id) == "paid" ? "支付成功" : "支付未完成");
        // At 2.9 s the page is still up. By 3.1 s its close has begun, but nothing posts until the
        // dismissal ends, one more second later.
        pump(2.9);
        EXPECT_EQ(shown(), page) << id;
        EXPECT_TRUE(results.empty()) << id;
        pump(0.2);
        EXPECT_TRUE(results.empty()) << "posted once the page has gone";
        pump(1);
        EXPECT_EQ(shown(), nullptr) << id;
        EXPECT_EQ(results, std::vector<std::string>{expected}) << id;
    }
}

TEST_F(OVPurchasePageTest, CloseDuringTheThreeSecondsPostsOnceAtOnce)
{
    auto* page = open();
    ASSERT_NE(page, nullptr);
    follow(page, "paid", "支付成功");
    pump(1);
    // Closing one second into the countdown posts at once, after the transition. The timer's later
    // firing adds nothing.
    page->closeView();
    pump(ovui::ViewController::kTransitionSeconds + 0.1);
    EXPECT_EQ(results, std::vector<std::string>{"payment  0"});
    pump(5);
    EXPECT_EQ(results, std::vector<std::string>{"payment  0"}) << "the timer posts nothing further";
}

TEST_F(OVPurchasePageTest, ALoadFailureShowsItsToastAndThePageStays)
{
    auto* page = open();
    ASSERT_NE(page, nullptr);
    // A redirect to a scheme no page loads fails: a toast appears, the page stays and the overlay
    // is hidden.
    page->webView()->loadURL(operatorServer.server.httpBase() + "bad/redirect-weird");
    ASSERT_TRUE(waitFor([&] { return hasToast("加载失败！"); }));
    EXPECT_EQ(shown(), page);
    EXPECT_TRUE(findTag(page->webView(), OVChargePayWebViewController::kLoadingTag)->isHidden());

    // A page that never ends fails after 30 s of the package clock.
    page->webView()->loadURL(operatorServer.server.httpBase() + "bad/never-ends");
    // The time-out counts from the load's start, so pumping begins only once the view is loading.
    ASSERT_TRUE(waitFor([&] { return page->webView()->isLoading(); }));
    pump(3);  // the first toast goes
    EXPECT_FALSE(hasToast("加载失败！"));
    // Assuming the 30 s named above: 3 + 26.5 = 29.5 s, just short of the time-out, so no toast
    // yet. The next second reaches 30.5 s and the failure toast appears.
    pump(ovui::WebView::kLoadTimeoutSeconds - 3.5);
    EXPECT_FALSE(hasToast("加载失败！"));
    pump(1);
    EXPECT_TRUE(hasToast("加载失败！"));
    EXPECT_EQ(shown(), page);
}

}  // namespace
