// The notice detail screen without a web engine: the centred box in both orientations, its title
// bar, the loading overlay's start, closing, and an empty address.
#include <memory>
#include <string>

#include "NoticeDetailController.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUtil.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"

namespace {

class OVNoticeDetailTest : public vqtest::OVUIFixture {
protected:
    // Web engines are turned off, so the web view records its address without loading it. TearDown
    // turns them back on and detaches the root so later tests start clean.
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(standIn.bundle.path()));
        ovui::WebView::setEnginesEnabled(false);
    }
    void TearDown() override
    {
        // `window` is only set once `push` has run, so tests that never push skip this.
        if (window)
            window->setRootViewController(nullptr);
        ovui::WebView::setEnginesEnabled(true);
        OVUIFixture::TearDown();
    }
    void screen(int width, int height)
    {
        // The current host config is reinstalled with new pixel sizes; the tests call this before
        // pushing and again before `willAnimateRotation`.
        ovui::HostConfig config = ovui::Host::config();
        config.widthInPixels = width;
        config.heightInPixels = height;
        ovui::Host::install(config);
    }
    std::shared_ptr<NoticeDetailController> push(const std::string& url)
    {
        window = packageWindow();
        // A plain controller is placed below the detail screen, so closing has a screen to pop
        // back to.
        below = std::make_shared<ovui::ViewController>();
        navigation = std::make_shared<ovui::NavigationController>(below);
        window->setRootViewController(navigation);
        pump(0.5);
        auto detail = std::make_shared<NoticeDetailController>(url);
        navigation->pushViewController(detail, false);
        pump(0.5);
        return detail;
    }

    vqtest::OperatorStandIn standIn;
    ovui::Window* window = nullptr;
    ovui::ViewControllerPtr below;
    std::shared_ptr<ovui::NavigationController> navigation;
};

TEST_F(OVNoticeDetailTest, TheBoxIsCentredInEitherOrientationAndKeepsItsSize)
{
    screen(320, 568);
    auto detail = push("http://notices.example/1");
    NoticeDetailView* box = detail->detailView();
    ASSERT_NE(box, nullptr);
    // The 290 × 300 box is centred: (320 - 290) / 2 = 15 and (568 - 300) / 2 = 134.
    EXPECT_EQ(box->frame(), ovui::Rect(15, 134, 290, 300));
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    screen(568, 320);
    detail->willAnimateRotation();
    // After turning, (568 - 290) / 2 = 139 and (320 - 300) / 2 = 10; the box size is unchanged.
    EXPECT_EQ(box->frame(), ovui::Rect(139, 10, 290, 300));

}

TEST_F(OVNoticeDetailTest, TitleBarWebViewAndOverlay)
{
    screen(320, 568);
    auto detail = push("http://notices.example/detail?id=7&x=a%20b");
    NoticeDetailView* box = detail->detailView();
    EXPECT_EQ(box->titleLabel()->text(), "公告详情");
    EXPECT_EQ(box->titleLabel()->textColor(), OVUtil::colorWithHex("6d808d"));
    EXPECT_EQ(box->titleLabel()->fontSize(), 15);
    EXPECT_EQ(box->titleLabel()->frame(), ovui::Rect(0, 0, 290, 35));
    // The close button spans 240 to 290, the box's right edge. The web view fills the rest below
    // the 35-point title bar: 300 - 35 = 265.
    EXPECT_EQ(box->closeButton()->frame(), ovui::Rect(240, 0, 50, 35));
    EXPECT_EQ(box->backgroundColor(), OVUtil::colorWithHex("f7f7f7"));
    EXPECT_EQ(box->webview()->frame(), ovui::Rect(0, 35, 290, 265));
    // The address is passed through as given, with `%20` kept rather than decoded or re-encoded.
    EXPECT_EQ(box->webview()->url(), "http://notices.example/detail?id=7&x=a%20b") << "unchanged";
    pump(1);
    EXPECT_TRUE(ovui::ProgressOverlay::allOn(box->webview()).empty()) << "shown only while a page loads";

    // With engines off, no page ever loads, so the load hooks are called directly to drive the
    // overlay.
    box->webview()->didStartLoad(*box->webview());
    ASSERT_EQ(ovui::ProgressOverlay::allOn(box->webview()).size(), 1u);
    EXPECT_EQ(ovui::ProgressOverlay::allOn(box->webview())[0]->text(), "加载中....");
    EXPECT_FALSE(ovui::ProgressOverlay::allOn(box->webview())[0]->isUserInteractionEnabled());
    box->webview()->didFailLoad(*box->webview(), "cut");
    pump(1);
    EXPECT_TRUE(ovui::ProgressOverlay::allOn(box->webview()).empty());
    EXPECT_EQ(navigation->topViewController(), detail.get()) << "a failure changes nothing else";

    // The width appears with six decimals, as `%f` formats 290.
    EXPECT_EQ(NoticeDetailView::viewportScript(290),
              "document.getElementsByName(\"viewport\")[0].content=\"width=290.000000,initial-scale=1.0,"
              "minimum-scale=1.0,maximum-scale=1.0,user-scalable=no\"");
}

TEST_F(OVNoticeDetailTest, ClosePopsWithoutAnimationAndLeavesTheBarHidden)
{
    auto detail = push("");
    EXPECT_EQ(detail->detailView()->webview()->url(), "") << "an empty address loads nothing";
    std::weak_ptr<NoticeDetailController> gone = detail;
    // The test drops its own reference, so only the navigation stack keeps the detail screen
    // alive. Popping it on the close tap must let it be freed once pumped.
    detail.reset();
    EXPECT_TRUE(tap(*gone.lock()->detailView()->closeButton()));
    EXPECT_EQ(navigation->topViewController(), below.get()) << "at once, without animation";
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    pump(0.5);
    EXPECT_TRUE(gone.expired());
}

}  // namespace
