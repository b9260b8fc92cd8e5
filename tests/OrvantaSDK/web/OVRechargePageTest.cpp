// The recharge page on the stand-in's recharge and latest-result pages: how it opens, its title and
// bar items with the history, its result links and what each posts after the page has gone, and
// the cancel.
#include <string>
#include <vector>

#include "OVBaseView.h"
#include "OVChargePaymentWebVC.h"
#include "OrvantaAPI.h"
#include "PaymentPageFixture.h"

namespace {

// Logs a player in for every test and counts keyboard-hide notifications. open() presents the
// recharge page as the platform does and waits for its first page.
class OVRechargePageTest : public vqtest::PaymentPageFixture {
protected:
    void SetUp() override
    {
        PaymentPageFixture::SetUp();
        // The observer is keyed by &keyboardNotes, so TearDown removes just this one before the
        // base fixture tears down. Its lambda captures this.
        OVNotificationCenter::defaultCenter()->addObserver(&keyboardNotes, OVPlatform_KeyBoardShoudHidden,
                                                           [this](const OVNotification&) { ++keyboardNotes; });
        login();
    }
    void TearDown() override
    {
        OVNotificationCenter::defaultCenter()->removeObserver(&keyboardNotes);
        PaymentPageFixture::TearDown();
    }
    // The recharge page for 100 yuan, presented as the platform does, once its first page shows.
    OVChargePaymentWebVC* open(int type, bool withBack = false)
    {
        // The money "100" reaches the server as the cm field checked below.
        auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::rechargeWithStringWithMoney("100"));
        // Type and back flag are set before presenting, since both are read as the page's bar is
        // built.
        page->setPaymentType(type);
        page->setIsDisplayBackButton(withBack);
        platform()->navigationViewController(page, true);
        return showsPage(page.get(), "充值") ? page.get() : nullptr;
    }
    bool showsPage(OVChargePaymentWebVC* page, const std::string& title)
    {
        const bool shown = waitFor([&] {
            // webView() is checked first because it can be null before the page's view exists.
            return page->webView() && finishedHere(*page->webView()) &&
                   evaluate(*page->webView(), "document.readyState == 'complete' ? document.title : ''") ==
                       std::optional<std::string>(title);
        });
        pump(0.5);
        return shown;
    }
    static std::string leftTitle(OVChargePaymentWebVC* page)
    {
        // An item that has been taken off its superview counts as absent, giving "".
        return page->leftItem() && page->leftItem()->superview() ? page->leftItem()->currentTitle() : "";
    }

    int keyboardNotes = 0;
};

TEST_F(OVRechargePageTest, TheRechargePageOpensSignedAndFollowsTheHistory)
{
    auto* page = open(0);
    ASSERT_NE(page, nullptr);
    // Opening the page posts the keyboard-hide note exactly once.
    EXPECT_EQ(keyboardNotes, 1);
    const auto asked = operatorServer.server.requestsTo("open/payment/go_recharge.html");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].signatureProblem, "");
    EXPECT_EQ(asked[0].field("cm"), "100");
    EXPECT_EQ(page->title(), "充值");
    EXPECT_EQ(leftTitle(page), "") << "no history, no back item asked for";
    ASSERT_NE(page->rightItem(), nullptr);
    EXPECT_EQ(page->rightItem()->currentTitle(), "关闭");
    EXPECT_EQ(findTag(page->webView(), OVChargePaymentWebVC::kLoadingTag)->displayedText(), "加载中....");

    click(*page->webView(), "next");
    ASSERT_TRUE(showsPage(page, "支付方式"));
    // With history, the left item is the history back item. Tapping it goes back, and on the first
    // page the item disappears again.
    EXPECT_EQ(leftTitle(page), "回退");
    page->leftButtonTaped();
    ASSERT_TRUE(showsPage(page, "充值"));
    EXPECT_EQ(leftTitle(page), "");

    // A page without a title gives the bar an empty one.
    page->webView()->loadHTMLString("<html><body>x</body></html>", operatorServer.server.httpBase());
    ASSERT_TRUE(showsPage(page, ""));
    EXPECT_EQ(page->title(), "");
}

TEST_F(OVRechargePageTest, BackIsOfferedOnlyWhenAskedAndOnlyPops)
{
    // The page is pushed onto the test's own navigation stack with the back flag set, so its left
    // item is the back item rather than the history one. comeBack pops to the root and posts
    // nothing.
    auto root = std::make_shared<OVBaseViewController>();
    auto navigation = OVBaseViewController::navigationViewControllerWithRoot(root);
    platform()->presentViewController(navigation, false);
    auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::rechargeWithStringWithMoney("100"));
    page->setPaymentType(0);
    page->setIsDisplayBackButton(true);
    navigation->pushViewController(page, false);
    ASSERT_TRUE(showsPage(page.get(), "充值"));
    EXPECT_EQ(leftTitle(page.get()), "返回");
    page->comeBack();
    pump(1);
    EXPECT_EQ(navigation->topViewController(), root.get());
    EXPECT_TRUE(results.empty());
    navigation->dismissViewControllerAnimated(false);
    pump(1);
}

TEST_F(OVRechargePageTest, EachResultLinkClosesThePageThenPosts)
{
    const struct {
        const char* link;  // a link id of the page, or an address
        std::vector<std::string> posted;
    } rows[] = {
        {"success", {"recharge A1 0"}},   {"fail", {"recharge  1"}},    {"wait", {"recharge  2"}},
        {"finish", {"payment  0"}},       {"unfinish", {"payment  1"}}, {"other", {}},
        {"ovrpaymentresult://success?order_no=A1%zz", {"recharge  0"}},
    };
    for (const auto& row : rows) {
        results.clear();
        auto* page = open(0);
        ASSERT_NE(page, nullptr) << row.link;
        // Wraps the page's decider so an address is noted only after the page has acted on it.
        const auto decided = noteDecisions(*page->webView());
        // Addresses contain "://" and link ids don't, which chooses the click helper.
        if (std::string(row.link).find("://") == std::string::npos)
            click(*page->webView(), row.link);
        else
            clickAddress(*page->webView(), row.link);
        // The page acts on the link when it decides it: the close begins then, the post waits.
        ASSERT_TRUE(waitFor([&] { return !decided->empty(); })) << row.link << ": not decided within 60 s";
        // roundTrip makes queued work run first, so the empty results prove the post waits for the
        // dismissal.
        roundTrip(*page->webView());
        EXPECT_TRUE(results.empty()) << row.link << ": posted after the page has gone";
        pump(1);
        EXPECT_EQ(shown(), nullptr) << row.link;
        EXPECT_EQ(results, row.posted) << row.link;
    }
}

TEST_F(OVRechargePageTest, TheLatestResultPageLeavesNoBarButton)
{
    platform()->OVGetLatestPaymentResult();
    auto* page = shownAs<OVChargePaymentWebVC>();
    ASSERT_NE(page, nullptr);
    // Asking for the latest result shows a page of type 2, with no bar items and no close text
    // anywhere in the package window.
    EXPECT_EQ(page->paymentType(), 2);
    ASSERT_TRUE(showsPage(page, "充值结果"));
    EXPECT_EQ(operatorServer.server.requestsTo("open/payment/show_leatest_charge_result.html").at(0).signatureProblem, "");
    EXPECT_EQ(page->leftItem(), nullptr);
    EXPECT_EQ(page->rightItem(), nullptr);
    ASSERT_NE(platform()->existingPlatformWindow(), nullptr);
    EXPECT_EQ(findText(platform()->existingPlatformWindow()->rootView(), "关闭"), nullptr);
}

TEST_F(OVRechargePageTest, CloseCancelsAPaymentBeforeTheDismissalAndARechargeAfter)
{
    // Type 2 posts its payment cancel ("payment  2") at once and the failure after the dismissal.
    // Type 0 posts only the failure, after the dismissal. The fixture writes failures as "failure
    // " plus the text.
    for (const auto& [type, before, after] :
         {std::tuple<int, std::vector<std::string>, std::vector<std::string>>{
              2, {"payment  2"}, {"payment  2", "failure 用户取消支付"}},
          {0, {}, {"failure 用户取消支付"}}}) {
        results.clear();
        auto* page = open(type);
        ASSERT_NE(page, nullptr);
        page->cancelPaymentAndCloseController();
        EXPECT_EQ(results, before) << type;
        EXPECT_EQ(shown(), page) << type;
        pump(1);
        EXPECT_EQ(shown(), nullptr) << type;
        EXPECT_EQ(results, after) << type;
    }
}

}  // namespace
