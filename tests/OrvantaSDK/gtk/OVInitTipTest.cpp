// The start-up tip screen: the countdowns and their retries, the maintenance and update kinds,
// the size text, the panel's height for texts of any length, and the action run after the close.
#include <string>

#include "CCFileUtils.h"
#include "OVBaseViewController.h"
#include "OVInitTipViewController.h"
#include "OVPlatform.h"
#include "OVUIFixture.h"
#include "OVUtil.h"
#include "OrvantaBundleWriter.h"
#include "TestDir.h"

namespace {

// Each case gets a bundle written into a temporary directory. The previous bundle path, the OVUtil
// state and the platform state are restored or reset in TearDown, so cases do not see one
// another's screens.
class OVInitTipTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        m_bundle = core2d::CCFileUtils::getBundlePath();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(bundle.path()));
        core2d::CCFileUtils::setBundlePath(bundle.path());
        OVUtil::resetForTesting();
        OVPlatform::defaultOVPlatform()->resetForTesting();
        ovui::Window::gameWindow()->makeKeyAndVisible();
    }
    void TearDown() override
    {
        OVPlatform::defaultOVPlatform()->resetForTesting();
        core2d::CCFileUtils::setBundlePath(m_bundle);
        OVUtil::resetForTesting();
        OVUIFixture::TearDown();
    }
    // Presented as the platform does: in the wrapper, without animation.
    std::shared_ptr<OVInitTipViewController> show(std::shared_ptr<OVInitTipViewController> tip)
    {
        // The try-again block only counts its runs, so each case can check how many times the
        // action ran and when.
        tip->setTryAgainBlock([this] { ++actions; });
        OVPlatform::defaultOVPlatform()->navigationViewController(tip, false);
        settle();
        return tip;
    }
    static bool isShown(OVInitTipViewController& tip)
    {
        // A tip counts as shown while its navigation wrapper is still presented by some
        // controller.
        return tip.navigationController() && tip.navigationController()->presentingViewController();
    }

    vqtest::TestDir bundle;
    std::string m_bundle;
    int actions = 0;
};

// Kind 0: the button keeps "10s" through the first second, shows 9 at 2 s and 0 at 11 s, and the
// retry runs at 12 s, after the screen closes.
TEST_F(OVInitTipTest, TheNetworkTipCountsDownAndRetriesAtTheTwelfthTick)
{
    auto tip = show(std::make_shared<OVInitTipViewController>(0, "网络不通，不能进行游戏，请检查你的设备联网情况。"));
    EXPECT_EQ(tip->titleLabel()->text(), "网络错误");
    // 560 is the short side of 640 less 80; the height of 111 holds the short message.
    EXPECT_EQ(tip->containerView()->frame().height(), 111);
    EXPECT_EQ(tip->containerView()->frame().width(), 560) << "landscape: the short side less 80";
    const struct {
        double at;
        const char* title;
    } steps[] = {{0, "重试(10s)"}, {1, "重试(10s)"}, {2, "重试(9s)"}, {11, "重试(0s)"}};
    double now = 0;
    for (const auto& s : steps) {
        // Each check lands 0.05 s after a whole second: pumps of 0.05, 1.0, 1.0 and 9.0 reach
        // 0.05, 1.05, 2.05 and 11.05, so the tick at that second has already fired.
        pump(s.at - now + 0.05);
        now = s.at + 0.05;
        EXPECT_EQ(tip->bottomButton()->currentTitle(), s.title) << s.at;
    }
    EXPECT_EQ(actions, 0);
    // This reaches 12.05 s, just past the twelfth tick.
    pump(1);
    EXPECT_EQ(actions, 1) << "retried at 12 s, after the close";
    EXPECT_FALSE(isShown(*tip));
    pump(15);
    EXPECT_EQ(actions, 1) << "the countdown ended with the screen";
}

// Kind 2 starts from 180 s with the same one-second lag as kind 0: at 6.05 s the count shows 180 −
// 5 = 175. A tap closes the screen at once and runs the action exactly once.
TEST_F(OVInitTipTest, TappingRetryClosesAtOnceAndNoRetryFollows)
{
    auto tip = show(std::make_shared<OVInitTipViewController>(2, "服务器无响应，请稍后重试。"));
    EXPECT_EQ(tip->titleLabel()->text(), "连接失败");
    EXPECT_EQ(tip->bottomButton()->currentTitle(), "重试(180s)");
    pump(6.05);
    EXPECT_EQ(tip->bottomButton()->currentTitle(), "重试(175s)");
    tap(*tip->bottomButton());
    pump(0.1);
    EXPECT_EQ(actions, 1);
    pump(200);
    EXPECT_EQ(actions, 1);
    // Closing also hides the platform window.
    EXPECT_TRUE(OVPlatform::defaultOVPlatform()->existingPlatformWindow()->isHidden());
}

// Kind 1 limits its text to three lines, and its "确定" button closes the screen without running the
// action.
TEST_F(OVInitTipTest, MaintenanceInformsOnlyAndItsPanelNeverOutgrowsThreeLines)
{
    auto shortTip = show(std::make_shared<OVInitTipViewController>(1, "维护中"));
    const float shortHeight = shortTip->containerView()->frame().height();
    EXPECT_EQ(shortTip->titleLabel()->text(), "服务器维护通知");
    EXPECT_EQ(shortTip->contentLabel()->numberOfLines(), 3);
    EXPECT_EQ(shortTip->bottomButton()->currentTitle(), "确定");
    tap(*shortTip->bottomButton());
    pump(0.1);
    EXPECT_EQ(actions, 0) << "no action";

    auto longTip = show(std::make_shared<OVInitTipViewController>(1, std::string(10000, 'x')));
    const float longHeight = longTip->containerView()->frame().height();
    EXPECT_GT(longHeight, shortHeight);
    // With 10000 characters the panel grows, but it stays under the 139 of the 76-point base plus
    // 3 plus three lines.
    EXPECT_LT(longHeight, 76 + 3 + 3 * 20) << "three lines of 12-point text at most";
    EXPECT_LT(longHeight, 640);
    // Closes the screen directly, so the next tip is shown alone.
    longTip->conformTapped();
    pump(0.1);

    auto empty = show(std::make_shared<OVInitTipViewController>(1, ""));
    // With no text the content label is 0 + 3 high and the panel is 76 + 3 = 79.
    EXPECT_EQ(empty->contentLabel()->frame().height(), 3) << "no text: the height is 0 + 3";
    EXPECT_EQ(empty->containerView()->frame().height(), 79);
}

// Kind 3 shows size, time and content: 5242880 bytes is 5 × 1048576, shown as "5.00 MB". Cancel
// runs no action; accept runs it once the close has finished.
TEST_F(OVInitTipTest, TheUpdateOfferShowsItsSizeAndOpensOnlyOnAccept)
{
    auto update = std::make_shared<OVNewVersionIPA>();
    update->size = 5242880;
    update->time = "2015-01-01 12:00";
    update->updateContent = "修复了一些问题";
    update->download_url = "http://example.invalid/client";
    auto tip = show(std::make_shared<OVInitTipViewController>(3, update));
    EXPECT_EQ(tip->titleLabel()->text(), "更新提示");
    EXPECT_EQ(tip->sizeLabel()->text(), "大小:5.00 MB");
    EXPECT_EQ(tip->timeLabel()->text(), "2015-01-01 12:00");
    EXPECT_EQ(tip->contentLabel()->frame().y(), 50);
    EXPECT_EQ(tip->leftButton()->currentTitle(), "取消");
    EXPECT_EQ(tip->rightButton()->currentTitle(), "立即更新");
    tap(*tip->leftButton());
    pump(0.1);
    EXPECT_EQ(actions, 0);

    tip = show(std::make_shared<OVInitTipViewController>(3, update));
    tap(*tip->rightButton());
    EXPECT_EQ(actions, 0) << "the action waits for the close";
    pump(0.1);
    EXPECT_EQ(actions, 1);

    const struct {
        double bytes;
        const char* text;
    } sizes[] = {{5242880, "5.00 MB"}, {1048576, "1024.00 KB"}, {512000, "500.00 KB"}, {0, "0.00 KB"}};
    for (const auto& s : sizes)
        EXPECT_EQ(OVInitTipViewController::attachmentSize(s.bytes), s.text);
}

}  // namespace
