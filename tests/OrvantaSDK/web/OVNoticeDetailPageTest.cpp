// The notice detail screen on real pages of the stand-in: the address asked as given, the
// loading overlay for each load, the viewport fixed to the web view's width after each load, and
// a failed load.
#include <memory>
#include <string>

#include "NoticeDetailController.h"
#include "OVUIProgressOverlay.h"
#include "WebPageFixture.h"

namespace {

class OVNoticeDetailPageTest : public vqtest::WebPageFixture {
protected:
    void SetUp() override
    {
        WebPageFixture::SetUp();
        ASSERT_TRUE(onPortraitPhone());
    }
    void TearDown() override
    {
        if (window)
            window->setRootViewController(nullptr);
        WebPageFixture::TearDown();
    }
    // Pushes the detail and follows its page's loads: each start, end and failure is counted
    // after the box has seen it, with whether the loading overlay showed then. The box starts its
    // load when it comes on screen, before the toolkit runs again, so no event is missed.
    NoticeDetailView* open(const std::string& url)
    {
        window = packageWindow();
        below = std::make_shared<ovui::ViewController>();
        navigation = std::make_shared<ovui::NavigationController>(below);
        window->setRootViewController(navigation);
        pump(0.5);
        detail = std::make_shared<NoticeDetailController>(url);
        navigation->pushViewController(detail, false);
        NoticeDetailView* box = detail->detailView();
        if (!box)
            return nullptr;
        ovui::WebView* web = box->webview();
        web->didStartLoad = [this, box, start = web->didStartLoad](ovui::WebView& w) {
            start(w);
            ++starts;
            overlayAtStart.push_back(overlayShowing(*box));
        };
        web->didFinishLoad = [this, box, finish = web->didFinishLoad](ovui::WebView& w) {
            finish(w);
            ++finishes;
            overlayAtEnd.push_back(overlayShowing(*box));
        };
        web->didFailLoad = [this, box, fail = web->didFailLoad](ovui::WebView& w, const std::string& why) {
            fail(w, why);
            ++failures;
            overlayAtEnd.push_back(overlayShowing(*box));
        };
        return box;
    }
    static bool overlayShowing(NoticeDetailView& box)
    {
        for (const auto& overlay : ovui::ProgressOverlay::allOn(box.webview()))
            if (!overlay->isHiding() && overlay->text() == "加载中....")
                return true;
        return false;
    }
    // The viewport as the page reads it now.
    std::optional<std::string> viewport(NoticeDetailView& box)
    {
        return evaluate(*box.webview(), "document.getElementsByName('viewport')[0].content");
    }
    static constexpr const char* kFixed =
        "width=290.000000,initial-scale=1.0,minimum-scale=1.0,maximum-scale=1.0,user-scalable=no";

    ovui::Window* window = nullptr;
    ovui::ViewControllerPtr below;
    std::shared_ptr<NoticeDetailController> detail;
    std::shared_ptr<ovui::NavigationController> navigation;
    int starts = 0;
    int finishes = 0;
    int failures = 0;
    std::vector<bool> overlayAtStart;
    std::vector<bool> overlayAtEnd;
};

TEST_F(OVNoticeDetailPageTest, EachLoadShowsTheOverlayAndEndsWithTheViewportFixed)
{
    const std::string url = operatorServer.server.httpBase() + "notices/detail.html?id=7&x=a%20b";
    NoticeDetailView* box = open(url);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(waitFor([&] { return finishes + failures == 1; }));
    ASSERT_EQ(finishes, 1);
    const auto asked = operatorServer.server.requestsTo("notices/detail.html");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].target, "/notices/detail.html?id=7&x=a%20b") << "the address as given";
    EXPECT_EQ(box->webview()->currentURL(), url);
    EXPECT_TRUE(waitFor([&] { return viewport(*box) == std::optional<std::string>(kFixed); }))
        << viewport(*box).value_or("(none)");
    EXPECT_EQ(evaluate(*box->webview(), "document.title"), std::optional<std::string>("公告"));

    click(*box->webview(), "next");
    ASSERT_TRUE(waitFor([&] { return finishes + failures == 2; }));
    EXPECT_EQ(operatorServer.server.requestsTo("notices/next.html").size(), 1u);
    EXPECT_EQ(box->webview()->currentURL(), operatorServer.server.httpBase() + "notices/next.html");
    EXPECT_TRUE(waitFor([&] { return viewport(*box) == std::optional<std::string>(kFixed); }))
        << "fixed again after the next load: " << viewport(*box).value_or("(none)");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(overlayAtStart, (std::vector<bool>{true, true})) << "the overlay shows for each load";
    EXPECT_EQ(overlayAtEnd, (std::vector<bool>{false, false})) << "and goes when it ends";
}

TEST_F(OVNoticeDetailPageTest, AFailedLoadOnlyHidesTheOverlay)
{
    NoticeDetailView* box = open(operatorServer.server.httpBase() + "notices/broken.html");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(waitFor([&] { return finishes + failures == 1; }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(operatorServer.server.requestsTo("notices/broken.html").size(), 1u);
    EXPECT_EQ(overlayAtStart, std::vector<bool>{true});
    EXPECT_EQ(overlayAtEnd, std::vector<bool>{false});
    // What the failure queued has run, and the page process has answered since.
    roundTrip(*box->webview());
    EXPECT_EQ(navigation->topViewController(), detail.get());
    EXPECT_EQ(lastAlert(), nullptr);
    EXPECT_TRUE(toasts(window->rootView()).empty());
    EXPECT_FALSE(overlayShowing(*box));
}

}  // namespace
