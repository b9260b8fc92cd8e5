// The notice detail screen on real pages of the stand-in: the address asked as given, the
// loading overlay for each load, the viewport fixed to the web view's width after each load, and
// a failed load.
#include <memory>
#include <string>

#include "NoticeDetailController.h"
#include "OVUIProgressOverlay.h"
#include "OrvantaBundleWriter.h"
#include "WebPageFixture.h"

namespace {

class OVNoticeDetailPageTest : public vqtest::WebPageFixture {
protected:
    void SetUp() override
    {
        WebPageFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(operatorServer.bundle.path()));
        ovui::HostConfig config = ovui::Host::config();
        config.widthInPixels = 320;
        config.heightInPixels = 568;
        ovui::Host::install(config);
    }
    void TearDown() override
    {
        if (window)
            window->setRootViewController(nullptr);
        WebPageFixture::TearDown();
    }
    NoticeDetailView* open(const std::string& url)
    {
        window = packageWindow();
        below = std::make_shared<ovui::ViewController>();
        navigation = std::make_shared<ovui::NavigationController>(below);
        window->setRootViewController(navigation);
        pump(0.5);
        detail = std::make_shared<NoticeDetailController>(url);
        navigation->pushViewController(detail, false);
        pump(0.5);
        return detail->detailView();
    }
    // Waits for the condition, counting how often the loading overlay came up meanwhile.
    bool watch(NoticeDetailView& box, const std::function<bool()>& condition)
    {
        return waitFor([&] {
            bool showing = false;
            for (const auto& overlay : ovui::ProgressOverlay::allOn(box.webview()))
                showing = showing || (!overlay->isHiding() && overlay->text() == "加载中....");
            if (showing && !overlayShowing)
                ++overlayShows;
            overlayShowing = showing;
            return condition();
        });
    }
    bool viewportFixed(NoticeDetailView& box)
    {
        const auto content = evaluate(*box.webview(), "document.getElementsByName('viewport')[0].content");
        return content == std::optional<std::string>(
                              "width=290.000000,initial-scale=1.0,minimum-scale=1.0,maximum-scale=1.0,user-scalable=no");
    }

    ovui::Window* window = nullptr;
    ovui::ViewControllerPtr below;
    std::shared_ptr<ovui::NavigationController> navigation;
    std::shared_ptr<NoticeDetailController> detail;
    int overlayShows = 0;
    bool overlayShowing = false;
};

TEST_F(OVNoticeDetailPageTest, EachLoadShowsTheOverlayAndEndsWithTheViewportFixed)
{
    const std::string url = operatorServer.server.httpBase() + "notices/detail.html?id=7&x=a%20b";
    NoticeDetailView* box = open(url);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(watch(*box, [&] {
        return box->webview()->hasEngine() && !box->webview()->isLoading() &&
               box->webview()->currentURL().find("detail.html") != std::string::npos && !overlayShowing;
    }));
    const auto asked = operatorServer.server.requestsTo("notices/detail.html");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].target, "/notices/detail.html?id=7&x=a%20b") << "the address as given";
    EXPECT_TRUE(waitFor([&] { return viewportFixed(*box); }));
    EXPECT_EQ(overlayShows, 1);

    click(*box->webview(), "next");
    ASSERT_TRUE(watch(*box, [&] {
        return !box->webview()->isLoading() && box->webview()->currentURL().find("next.html") != std::string::npos &&
               !overlayShowing;
    }));
    EXPECT_TRUE(waitFor([&] { return viewportFixed(*box); })) << "fixed again after the next load";
    EXPECT_EQ(overlayShows, 2);
}

TEST_F(OVNoticeDetailPageTest, AFailedLoadOnlyHidesTheOverlay)
{
    NoticeDetailView* box = open(operatorServer.server.httpBase() + "notices/broken.html");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(watch(*box, [&] {
        return !operatorServer.server.requestsTo("notices/broken.html").empty() && !box->webview()->isLoading() &&
               !overlayShowing;
    }));
    EXPECT_EQ(overlayShows, 1);
    linger();
    EXPECT_EQ(navigation->topViewController(), detail.get());
    EXPECT_EQ(lastAlert(), nullptr);
    EXPECT_TRUE(toasts(window->rootView()).empty());
}

}  // namespace
