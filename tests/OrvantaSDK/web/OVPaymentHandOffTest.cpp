// Handing payments to the card and wallet clients from both payment pages: the fetch and what it
// hands on, each client result as each page answers it, the missing wallet, the signature error,
// fetches that must never reach a client, and the two shared text helpers.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OVChargePayWebViewController.h"
#include "OVChargePaymentWebVC.h"
#include "OVPaymentHandOff.h"
#include "OrvantaAPI.h"
#include "PaymentPageFixture.h"
#include "TestDir.h"

namespace {

using OVPaymentHandOff::resolveRequestString;
using OVPaymentHandOff::stringContains;

// What the process writes to its standard error stream while the block runs.
std::string stderrOf(const std::function<void()>& block)
{
    // Flushes first so that text buffered before the block goes to the real stream and not into
    // the capture.
    std::fflush(stderr);
    // mkstemp replaces the XXXXXX in this writable array in place, so path then names the file
    // that is read back and unlinked below.
    char path[] = "/tmp/ov_stderr_XXXXXX";
    const int file = mkstemp(path);
    // Keeps a second descriptor to the original standard error; without it the dup2 below could
    // not put the stream back after the block.
    const int saved = dup(2);
    // From here descriptor 2 writes into the temporary file, which also catches writes that bypass
    // stdio.
    dup2(file, 2);
    block();
    // Flushes again before restoring, or text the block left buffered would reach the real stream
    // after the capture is read.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    // A new stream opens the file from its start, so the write position of the closed descriptor
    // does not matter.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    unlink(path);
    return text.str();
}

// Drives the two payment pages by calling their link decisions directly and reads what the
// scripted card and wallet clients were asked and what results were posted.
class OVPaymentHandOffTest : public vqtest::PaymentPageFixture {
protected:
    void SetUp() override
    {
        PaymentPageFixture::SetUp();
        // The pages' decisions are called as the web view would: no engine is needed.
        ovui::WebView::setEnginesEnabled(false);
        login();
    }
    void TearDown() override
    {
        ovui::WebView::setEnginesEnabled(true);
        PaymentPageFixture::TearDown();
    }
    std::string link(const std::string& route) const { return operatorServer.server.httpBase() + route; }
    std::shared_ptr<OVChargePayWebViewController> purchasePage()
    {
        // Presents the purchase page through the platform object; the pump lets the presentation
        // run before the shown controller is looked up.
        platform()->OVPayment(6.0f, "钻石:60", "钻石", "1|2|3");
        pump(1);
        auto* page = shownAs<OVChargePayWebViewController>();
        // Returns null when no purchase page is on screen, so callers can assert on it.
        return page ? std::static_pointer_cast<OVChargePayWebViewController>(page->shared_from_this()) : nullptr;
    }
    std::shared_ptr<OVChargePaymentWebVC> rechargePage(int type)
    {
        // The type is set before presenting, so the page has it when it first decides on links.
        auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::rechargeWithStringWithMoney("100"));
        page->setPaymentType(type);
        platform()->navigationViewController(page, true);
        pump(1);
        // Null unless the controller now on screen is this very page.
        return shownAs<OVChargePaymentWebVC>() == page.get() ? page : nullptr;
    }
    // The client's answer arrives and the page's closing, if any, ends.
    void answer() { pump(1); }
};

TEST_F(OVPaymentHandOffTest, TheFetchedOrderReachesTheClient)
{
    auto purchase = purchasePage();
    ASSERT_NE(purchase, nullptr);
    EXPECT_FALSE(purchase->shouldStartLoad(link("pay/upmpclient.do?a=1&b=2")));
    EXPECT_FALSE(purchase->shouldStartLoad(link("pay/alipayclient.do?a=1&b=2")));
    ASSERT_EQ(UPPayPlugin::calls().size(), 1u);
    EXPECT_EQ(UPPayPlugin::calls()[0].transactionNumber, "201501011200000000010000000000000000A1tn");
    EXPECT_EQ(UPPayPlugin::calls()[0].mode, "00");
    ASSERT_EQ(AlixPay::shared()->calls().size(), 1u);
    EXPECT_EQ(AlixPay::shared()->calls()[0].order, "partner=\"2088\"&out_trade_no=\"A1\"&sign=xy");
    EXPECT_EQ(AlixPay::shared()->calls()[0].scheme, "velquorvusk");
    // The fetch keeps the link's query exactly as given.
    EXPECT_EQ(operatorServer.server.requestsTo("pay/upmpclient.do").at(0).target, "/pay/upmpclient.do?a=1&b=2");
    purchase->closeView();
    pump(1);

    auto recharge = rechargePage(0);
    ASSERT_NE(recharge, nullptr);
    EXPECT_FALSE(recharge->shouldStartLoad("http://quickpay_udpay:a=1&b=2"));
    EXPECT_FALSE(recharge->shouldStartLoad("http://quickpay_alipay:a=1&b=2"));
    const auto card = operatorServer.server.requestsTo("open/pay-async/?act=getquickpay_udpay");
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(card[0].target, "/open/pay-async/?act=getquickpay_udpay&a=1&b=2");
    EXPECT_EQ(OVPaymentHandOff::quickPayFetchURL("http://quickpay_udpay:a=1&b=2", OVPaymentHandOff::Client::Card),
              link("open/pay-async/?act=getquickpay_udpay&a=1&b=2"));
    EXPECT_EQ(operatorServer.server.requestsTo("open/pay-async/?act=getquickpay_alipay").size(), 1u);
    // Client calls accumulate across both pages, so each count is now 2.
    EXPECT_EQ(UPPayPlugin::calls().size(), 2u);
    EXPECT_EQ(AlixPay::shared()->calls().size(), 2u);
    // No result has been posted, since the test never pumps for the clients' answers.
    EXPECT_TRUE(results.empty());
}

TEST_F(OVPaymentHandOffTest, ThePurchasePageAnswersEachResult)
{
    const struct {
        const char* card;  // the card's answer, or null for the wallet
        int walletStatus;
        const char* returnURL;  // the wallet's return, when not its own
        bool closes;
        std::vector<std::string> posted;
    } rows[] = {
        {"success", 0, nullptr, true, {"payment  0"}},
        {"fail", 0, nullptr, false, {"payment  1"}},
        {"cancel", 0, nullptr, false, {"payment  1"}},
        {nullptr, 9000, nullptr, true, {"payment  0"}},
        {nullptr, 6001, nullptr, false, {"payment  1"}},
        {nullptr, 0, "velquorvusk://other/?x=1", false, {}},
    };
    for (const auto& row : rows) {
        // The trace name is the card's answer or the wallet status, such as "9000".
        const std::string name = row.card ? row.card : std::to_string(row.walletStatus);
        // Results accumulate across rows, so each row starts from an empty list.
        results.clear();
        auto page = purchasePage();
        ASSERT_NE(page, nullptr) << name;
        if (row.card) {
            UPPayPlugin::setScriptedResult(std::string(row.card));
            page->shouldStartLoad(link("pay/upmpclient.do?a=1&b=2"));
        } else if (row.returnURL) {
            // A return address that is not the wallet's own: nothing is posted and the page stays.
            ovui::Application::openURL(row.returnURL);
        } else {
            AlixPay::shared()->setScripted(AlixPay::kPayOpened, row.walletStatus);
            page->shouldStartLoad(link("pay/alipayclient.do?a=1&b=2"));
        }
        answer();
        EXPECT_EQ(results, row.posted) << name;
        // Per the table, only "success" and wallet status 9000 close the page.
        EXPECT_EQ(shown() == nullptr, row.closes) << name;
        // A page still on screen is closed, so the next row presents a fresh one.
        if (shown()) {
            page->closeView();
            pump(1);
        }
    }
}

TEST_F(OVPaymentHandOffTest, TheRechargePageAnswersEachResult)
{
    const struct {
        const char* card;
        int walletStatus;
        int type;
        bool latest;  // loads the latest-result page, posts nothing, stays
        std::vector<std::string> posted;
    } rows[] = {
        {"success", 0, 0, true, {}},
        {"fail", 0, 0, false, {"recharge  1"}},
        {"cancel", 0, 2, false, {"payment  1"}},
        {nullptr, 9000, 2, true, {}},
        {nullptr, 4000, 0, false, {"recharge  1"}},
        {nullptr, 4000, 2, false, {"payment  1"}},
        {"fail", 0, 1, false, {}},
    };
    for (const auto& row : rows) {
        // For example "4000 type 2"; the same answer is checked under different payment types.
        const std::string name = (row.card ? row.card : std::to_string(row.walletStatus)) + " type " + std::to_string(row.type);
        results.clear();
        auto page = rechargePage(row.type);
        ASSERT_NE(page, nullptr) << name;
        if (row.card) {
            UPPayPlugin::setScriptedResult(std::string(row.card));
            page->shouldStartLoad("http://quickpay_udpay:a=1&b=2");
        } else {
            AlixPay::shared()->setScripted(AlixPay::kPayOpened, row.walletStatus);
            page->shouldStartLoad("http://quickpay_alipay:a=1&b=2");
        }
        answer();
        EXPECT_EQ(results, row.posted) << name;
        // A latest row keeps this page on screen, loaded with the latest-result address, instead
        // of posting.
        EXPECT_EQ(shown() == page.get(), row.latest) << name;
        if (row.latest) {
            EXPECT_EQ(page->webView()->url(), OrvantaAPI::getLeatestPaymentResult()) << name;
            // Closed before the next row presents another recharge page.
            page->cancelPaymentAndCloseController();
            pump(1);
        }
    }
    // A return that is not the wallet's answer does nothing.
    results.clear();
    auto page = rechargePage(0);
    ovui::Application::openURL("velquorvusk://elsewhere");
    answer();
    EXPECT_EQ(shown(), page.get());
    EXPECT_TRUE(results.empty());
}

TEST_F(OVPaymentHandOffTest, AMissingWalletAsksToInstallItAndASignatureErrorIsOnlyLogged)
{
    // The recorder script stands in for the browser program: it writes its first argument to the
    // opened file, so the store address can be read back.
    vqtest::TestDir dir;
    const std::string recorder = dir.path() + "/browser";
    const std::string opened = dir.path() + "/opened";
    std::ofstream(recorder) << "#!/bin/sh\necho \"$1\" > " << opened << "\n";
    // The script must be executable to be run as the browser program.
    chmod(recorder.c_str(), 0755);
    ovui::Application::setBrowserProgram(recorder);

    auto page = purchasePage();
    ASSERT_NE(page, nullptr);
    AlixPay::shared()->setScripted(AlixPay::kNotInstalled, std::nullopt);
    page->shouldStartLoad(link("pay/alipayclient.do?a=1&b=2"));
    // The alert is read without pumping: the refused hand-off raises it within the decision
    // itself.
    auto alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "您还没有安装支付宝快捷支付，请先安装。");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"安装", "取消"}));
    EXPECT_EQ(alert->tag(), 123);
    // Index 0 is the install button.
    alert->clickButtonAtIndex(0);
    // The file can exist before the echo has written its line, so a second wait reads until the
    // line is not empty.
    ASSERT_TRUE(waitFor([&] { return std::ifstream(opened).good(); }));
    std::string line;
    waitFor([&] {
        std::ifstream in(opened);
        std::getline(in, line);
        return !line.empty();
    });
    EXPECT_EQ(line, OVPaymentHandOff::kWalletStoreURL);

    AlixPay::shared()->setScripted(AlixPay::kSignatureError, std::nullopt);
    // The signature error is checked only through standard error, captured around this one
    // decision.
    const std::string logged = stderrOf([&] { page->shouldStartLoad(link("pay/alipayclient.do?a=1&b=2")); });
    EXPECT_NE(logged.find("\t签名错误！\n"), std::string::npos) << logged;
    EXPECT_TRUE(ovui::AlertView::visibleAlerts().empty());
    answer();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(shown(), page.get());
}

TEST_F(OVPaymentHandOffTest, AFailedFetchCallsNoClientAndSaysNothing)
{
    auto page = purchasePage();
    ASSERT_NE(page, nullptr);
    // A success is scripted, so any fetch that did reach the card client would be recorded; the
    // empty call list proves none did.
    UPPayPlugin::setScriptedResult(std::string("success"));
    // Each address holds "pay/upmpclient.do", as the server's hand-off links do.
    for (const std::string route : {"bad/status", "bad/invalid-utf8", "bad/huge-order", "bad/stalled-order"}) {
        const std::string url = link(route + "?to=pay/upmpclient.do");
        EXPECT_FALSE(page->shouldStartLoad(url)) << route;
    }
    // A loopback address on port 1, where the fetch gets no order.
    EXPECT_FALSE(page->shouldStartLoad("http://127.0.0.1:1/pay/upmpclient.do"));
    answer();
    EXPECT_TRUE(UPPayPlugin::calls().empty());
    EXPECT_TRUE(ovui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(hasToast("加载失败！"));
    EXPECT_EQ(shown(), page.get());
    // Status 200 with a short order passes; status 304 fails, and so does an order one byte past
    // kMaxOrderBytes.
    EXPECT_TRUE(OVPaymentHandOff::isAcceptableOrder(200, "tn"));
    EXPECT_FALSE(OVPaymentHandOff::isAcceptableOrder(204 + 100, "tn"));
    EXPECT_FALSE(OVPaymentHandOff::isAcceptableOrder(200, std::string(OVPaymentHandOff::kMaxOrderBytes + 1, 'a')));
}

TEST(OVPaymentTextHelpers, ResolveRequestString)
{
    const struct {
        const char* url;
        OVDictionary pairs;
    } cases[] = {
        {"ovrpaymentresult://success?order_no=A1", {{"order_no", "A1"}}},
        {"ovrpaymentresult://finish", {}},
        {"x://y?a=1&b=2&a=3", {{"a", "3"}, {"b", "2"}}},
        {"x://y?sig=YWJj=&n=1", {{"n", "1"}}},        // a value holding "=" is dropped
        {"x://y?v=a%26b%3Dc&n=1", {{"v", "a"}, {"b", "c"}, {"n", "1"}}},  // unescaping comes first
        {"x://y?a=1?b=2", {{"a", "1"}}},              // up to a second "?"
        {"x://y?flag&=e&k=", {{"", "e"}, {"k", ""}}},
        {"x://y?name=%E5%85%83", {{"name", "元"}}},
        {"x://y?order_no=A1%zz", {}},                 // a broken escape: no pairs
        {"x://y?order_no=%FF", {}},                   // not UTF-8: no pairs
        {"x://y?order_no=A%1", {}},
        {"", {}},
    };
    // Later duplicates overwrite earlier ones: "a=1&b=2&a=3" yields a as "3".
    for (const auto& c : cases)
        EXPECT_EQ(resolveRequestString(c.url), c.pairs) << c.url;
}

TEST(OVPaymentTextHelpers, StringContains)
{
    // A plain substring test, except that an empty needle is never found, unlike
    // std::string::find, which finds it at 0.
    EXPECT_TRUE(stringContains("http://p/order/getResult.do?code=0", "order/getResult.do?code=0"));
    EXPECT_FALSE(stringContains("http://p/order/getResult.do?code=1", "order/getResult.do?code=0"));
    EXPECT_FALSE(stringContains("anything", ""));
    EXPECT_FALSE(stringContains("", ""));
    EXPECT_FALSE(stringContains("", "a"));
}

}  // namespace
