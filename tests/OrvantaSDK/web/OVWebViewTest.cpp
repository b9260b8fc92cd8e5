// The web view on a real engine against the stand-in's pages: every navigation decided once with
// its address as written, refusals that keep the page, redirects, schemes that never load, the
// load time-out on the package clock, history, titles, HTML with a base and trusted https pages.
#include <string>
#include <vector>

#include "OVUIClock.h"
#include "WebPageFixture.h"

namespace {

class OVWebViewTest : public vqtest::WebPageFixture {
protected:
    void SetUp() override
    {
        WebPageFixture::SetUp();
        window = packageWindow();
        web = ovui::WebView::create({0, 0, 320, 400});
        web->shouldStartLoad = [this](const std::string& url) {
            decided.push_back(url);
            return refuse.empty() || url.compare(0, refuse.size(), refuse) != 0;
        };
        web->didStartLoad = [this](ovui::WebView&) { ++starts; };
        web->didFinishLoad = [this](ovui::WebView&) { ++finishes; };
        web->didFailLoad = [this](ovui::WebView&, const std::string& why) { failures.push_back(why); };
        window->rootView()->addSubview(web);
    }
    void TearDown() override
    {
        web->removeFromSuperview();
        web.reset();
        WebPageFixture::TearDown();
    }
    // Loads and waits for the end of the load.
    bool load(const std::string& url)
    {
        const int before = finishes + static_cast<int>(failures.size());
        web->loadURL(url);
        return waitFor([&] { return finishes + static_cast<int>(failures.size()) > before; });
    }
    std::string page(const std::string& route) const { return operatorServer.server.httpBase() + route; }
    // Clicks a link to a payment result (which both tests' deciders refuse) and waits until the
    // delegate was asked about it: the page asks about the navigations its clicks start in the
    // order of the clicks, so by then it has asked all it was going to about earlier ones.
    void clickRefusedMarker()
    {
        const std::string marker = "ovrpaymentresult://marker?n=" + std::to_string(++markers);
        clickAddress(*web, marker);
        ASSERT_TRUE(waitFor([&] { return !decided.empty() && decided.back() == marker; }))
            << "the delegate was not asked about " << marker << " within 60 s";
        decided.pop_back();
    }

    ovui::Window* window = nullptr;
    std::shared_ptr<ovui::WebView> web;
    std::string refuse;  // addresses beginning so are refused
    std::vector<std::string> decided;
    int starts = 0;
    int finishes = 0;
    std::vector<std::string> failures;
    int markers = 0;
};

TEST_F(OVWebViewTest, EachLinkIsDecidedOnceAsWrittenAndARefusalKeepsThePage)
{
    const std::string html =
        "<html><head><title>links</title></head><body>"
        "<a id='quick' href='http://quickpay_alipay:a=1&amp;b=2'>q</a>"
        "<a id='result' href='ovrpaymentresult://success?order_no=A1'>r</a>"
        "<a id='wallet' href='alipayclient.do?a=1&amp;b=2'>w</a></body></html>";
    const std::string base = page("pay/");
    refuse = "";
    web->shouldStartLoad = [this](const std::string& url) {
        decided.push_back(url);
        return url.find("quickpay") == std::string::npos && url.find("ovrpaymentresult") == std::string::npos &&
               url.find("alipayclient") == std::string::npos;
    };
    web->loadHTMLString(html, base);
    ASSERT_TRUE(waitFor([&] { return finishes == 1; }));
    const std::string shown = web->currentURL();
    const struct {
        const char* id;
        std::string url;
    } links[] = {
        {"quick", "http://quickpay_alipay:a=1&b=2"},
        {"result", "ovrpaymentresult://success?order_no=A1"},
        {"wallet", page("pay/alipayclient.do?a=1&b=2")},
    };
    for (const auto& link : links) {
        decided.clear();
        click(*web, link.id);
        EXPECT_TRUE(waitFor([&] { return !decided.empty(); })) << link.id << ": no decision within 60 s";
        clickRefusedMarker();
        EXPECT_EQ(decided, std::vector<std::string>{link.url}) << link.id;
        EXPECT_EQ(web->currentURL(), shown) << link.id;
    }
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(operatorServer.server.requestsTo("pay/alipayclient.do").size(), 0u);
}

TEST_F(OVWebViewTest, ARefusedRedirectIsNoFailureAndOtherSchemesNeverLoad)
{
    refuse = "ovrpaymentresult:";
    web->loadURL(page("bad/redirect-result"));
    // The load cut by the refusal ends in the engine's report of it, where a failure would be
    // told: the view is no longer loading once that report has been handled.
    ASSERT_TRUE(waitFor([&] { return decided.size() >= 2 && starts >= 1 && !web->isLoading(); }))
        << "the refused redirect's load did not end within 60 s: " << decided.size() << " decided, " << starts
        << " started, loading " << web->isLoading();
    EXPECT_EQ(decided, (std::vector<std::string>{page("bad/redirect-result"), "ovrpaymentresult://ok"}));
    EXPECT_TRUE(failures.empty());

    // A redirect to a scheme no page loads fails its load.
    ASSERT_TRUE(load(page("bad/redirect-weird")));
    ASSERT_EQ(failures.size(), 1u);

    // Links to such schemes do nothing at all.
    ASSERT_TRUE(load(page("pay/next.html")));
    const std::string shown = web->currentURL();
    failures.clear();
    const int started = starts;
    // The delegate is asked about some (the engine itself keeps pages off local files, and a
    // script address is cut off at the click); a link the page clicks after one is asked about
    // after it, by when the one before would have started loading.
    const struct {
        const char* href;
        bool asked;
    } links[] = {{"file:///etc/passwd", false},
                 {"javascript:document.title='x'", false},
                 {"data:text/html,<p>x</p>", true},
                 {"weird://x", true}};
    for (const auto& [href, asked] : links) {
        decided.clear();
        clickAddress(*web, href);
        if (asked) {
            EXPECT_TRUE(waitFor([&] { return !decided.empty(); })) << href << ": no decision within 60 s";
        }
        clickRefusedMarker();
        EXPECT_EQ(web->currentURL(), shown) << href;
        EXPECT_EQ(starts, started) << href;
    }
    // Nor do such addresses asked in code: the engine would run a script address in the page.
    for (const char* address : {"javascript:document.title='x'", "file:///etc/passwd"}) {
        decided.clear();
        web->loadURL(address);
        roundTrip(*web);
        EXPECT_EQ(decided, std::vector<std::string>{address}) << "the delegate still sees it";
        EXPECT_EQ(web->currentURL(), shown) << address;
        EXPECT_EQ(starts, started) << address;
    }
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(evaluate(*web, "document.title"), std::optional<std::string>("支付方式"));
}

TEST_F(OVWebViewTest, APageUnfinishedAfterThirtySecondsFails)
{
    web->loadURL(page("bad/never-ends"));
    ASSERT_TRUE(waitFor([&] { return starts == 1; }));
    ovui::Clock::advance(ovui::WebView::kLoadTimeoutSeconds - 1);
    ovui::Timer::fireDue();
    EXPECT_TRUE(failures.empty());
    ovui::Clock::advance(1);
    ovui::Timer::fireDue();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(web->isLoading());
    // The engine reports the stopped load before a later one's end: the next page's load ends
    // after that report has been handled.
    ASSERT_TRUE(load(page("pay/next.html"))) << "the next page did not load within 60 s";
    EXPECT_EQ(failures.size(), 1u) << "the stop that follows is not a second failure";
}

TEST_F(OVWebViewTest, HistoryTitlesAndHtmlWithABase)
{
    ASSERT_TRUE(load(page("order/getResult.do?code=0")));
    EXPECT_FALSE(web->canGoBack());
    ASSERT_TRUE(load(page("pay/next.html")));
    EXPECT_TRUE(web->canGoBack());
    EXPECT_EQ(evaluate(*web, "document.title"), std::optional<std::string>("支付方式"));
    const int before = finishes;
    web->goBack();
    ASSERT_TRUE(waitFor([&] { return finishes > before; }));
    EXPECT_EQ(web->currentURL(), page("order/getResult.do?code=0"));
    EXPECT_TRUE(web->canGoForward());
    EXPECT_EQ(evaluate(*web, "document.title"), std::optional<std::string>("支付成功"));
    EXPECT_EQ(evaluate(*web, "1 + 1"), std::optional<std::string>("2"));
    EXPECT_EQ(evaluate(*web, "undefined"), std::nullopt);

    // Relative addresses of HTML text resolve against its base.
    const int shown = finishes;
    web->loadHTMLString("<html><body><a id='n' href='next.html'>n</a></body></html>", page("pay/"));
    ASSERT_TRUE(waitFor([&] { return finishes > shown; })) << web->currentURL();
    decided.clear();
    click(*web, "n");
    ASSERT_TRUE(waitFor([&] { return web->currentURL() == page("pay/next.html"); }));
    EXPECT_EQ(decided, std::vector<std::string>{page("pay/next.html")});
    EXPECT_TRUE(failures.empty());
}

TEST_F(OVWebViewTest, HttpsPagesLoadOnlyWithTheTrustedCertificate)
{
    const std::string host = "127.0.0.1";
    const std::string address = operatorServer.server.httpsBase() + "auth/goFindPwdWay.html";
    ovui::WebView::trustCertificateForHost(host, operatorServer.server.caFile());
    auto trusted = ovui::WebView::create({0, 0, 100, 100});
    int done = 0;
    std::vector<std::string> failed;
    trusted->didFinishLoad = [&](ovui::WebView&) { ++done; };
    trusted->didFailLoad = [&](ovui::WebView&, const std::string& why) { failed.push_back(why); };
    window->rootView()->addSubview(trusted);
    trusted->loadURL(address);
    ASSERT_TRUE(waitFor([&] { return done + failed.size() > 0; }));
    ovui::WebView::trustCertificateForHost(host, "");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(evaluate(*trusted, "document.title"), std::optional<std::string>("密码找回"));
    trusted->removeFromSuperview();
}

}  // namespace
