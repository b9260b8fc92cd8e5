// The package's screen frame: the orientation rules read from the platform object, the back item,
// the navigation wrapper that takes the package window away on dismissal, the list menu and the
// busy indicator.
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "NetWorkWorkingView.h"
#include "OVBaseViewController.h"
#include "OVMenuView.h"
#include "OVNotificationCenter.h"
#include "OVPlatform.h"
#include "OVUIFixture.h"
#include "OVUtil.h"
#include "OrvantaBundleWriter.h"
#include "TestDir.h"

namespace {

// Fixture that points the file utilities at a temporary bundle holding the package's files and two
// page pictures, and puts back the former bundle path afterwards.
class OVBaseControllersTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        // The current bundle path is saved before the switch so TearDown can restore it for later
        // tests.
        m_bundle = core2d::CCFileUtils::getBundlePath();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(bundle.path()));
        bundle.write("ovt_page_normal.png", vqfixture::orvantaPicturePng("ovt_page_normal", 1));
        bundle.write("ovt_page_selected.png", vqfixture::orvantaPicturePng("ovt_page_selected", 1));
        core2d::CCFileUtils::setBundlePath(bundle.path());
        OVUtil::resetForTesting();
        OVPlatform::defaultOVPlatform()->resetForTesting();
    }
    void TearDown() override
    {
        // Resetting the platform object drops the orientation mask and rotation flag set here, so
        // they do not reach other tests.
        OVPlatform::defaultOVPlatform()->resetForTesting();
        core2d::CCFileUtils::setBundlePath(m_bundle);
        OVUtil::resetForTesting();
        OVUIFixture::TearDown();
    }

    vqtest::TestDir bundle;
    std::string m_bundle;
};

// Both the screen and its navigation wrapper must admit, for each mask, exactly the orientations
// in the table and must return the mask unchanged.
TEST_F(OVBaseControllersTest, OrientationsFollowThePlatformMask)
{
    // Single-bit masks 2, 4, 8 and 16 each admit one orientation, 1 to 4; 6 admits none although 2
    // and 4 alone each admit one, so the table, not a plain bit test, is the reference.
    const struct {
        unsigned mask;
        std::vector<int> admitted;
    } cases[] = {{2, {1}},       {4, {2}},          {8, {3}},          {16, {4}}, {24, {3, 4}},
                 {26, {1, 3, 4}}, {30, {1, 2, 3, 4}}, {6, {}},           {0, {}}};
    OVPlatform* platform = OVPlatform::defaultOVPlatform();
    auto controller = std::make_shared<OVBaseViewController>();
    auto wrapper = OVBaseViewController::navigationViewControllerWithRoot(controller);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        platform->setOVScreenOrientation(c.mask);
        for (int orientation = 1; orientation <= 4; ++orientation) {
            const bool expected =
                std::find(c.admitted.begin(), c.admitted.end(), orientation) != c.admitted.end();
            EXPECT_EQ(controller->shouldAutorotateToInterfaceOrientation(orientation), expected) << orientation;
            EXPECT_EQ(wrapper->shouldAutorotateToInterfaceOrientation(orientation), expected) << orientation;
        }
        EXPECT_EQ(controller->supportedInterfaceOrientations(), c.mask) << "returned unchanged";
        EXPECT_EQ(wrapper->supportedInterfaceOrientations(), c.mask);
    }
    // Auto-rotation follows the platform flag, and the wrapper reports false once the flag is
    // turned off.
    EXPECT_TRUE(controller->shouldAutorotate());
    platform->setOVAutoRotate(false);
    EXPECT_FALSE(wrapper->shouldAutorotate());
}

// Shows the back item in the wrapper's bar, back popping a pushed screen, and dismissal handing
// key status back to the game window before the completion runs.
TEST_F(OVBaseControllersTest, TheWrapperShowsTheBackItemAndItsDismissalTakesTheWindowAway)
{
    // The game window is made key first, so dismissal has a window to hand key status back to.
    ovui::Window::gameWindow()->makeKeyAndVisible();
    ovui::Window* window = packageWindow();
    auto root = std::make_shared<OVBaseViewController>();
    window->setRootViewController(root);
    auto first = std::make_shared<OVBaseViewController>();
    auto wrapper = OVBaseViewController::navigationViewControllerWithRoot(first);
    root->presentViewController(wrapper, false);
    pump(0.1);
    ASSERT_NE(first->leftBarButton(), nullptr);
    EXPECT_EQ(first->leftBarButton()->currentTitle(), "返回");
    EXPECT_TRUE(first->leftBarButton()->isDescendantOf(wrapper->navigationBar()));
    // 960 is the package window's width in this fixture.
    EXPECT_EQ(first->view()->frame().width(), 960) << "the screen fills the wrapper below its bar";
    EXPECT_EQ(first->mainView()->frame().width(), 960) << "its width follows the screen";

    auto second = std::make_shared<OVBaseViewController>();
    wrapper->pushViewController(second, false);
    pump(0.1);
    tap(*second->leftBarButton());
    pump(0.5);
    EXPECT_EQ(wrapper->topViewController(), first.get()) << "back pops";

    std::vector<std::string> events;
    // The observer logs which window became key; it is removed before the checks because it
    // captures locals by reference.
    OVNotificationCenter::defaultCenter()->addObserver(this, UIWindowDidBecomeKeyNotification,
                                                       [&](const OVNotification& note) {
                                                           events.push_back(note.window() == window ? "package" : "game");
                                                       });
    wrapper->dismissViewControllerAnimated(true, [&] { events.push_back("completion"); });
    // With animation on, the package window stays key until the dismissal finishes.
    EXPECT_TRUE(window->isKeyWindow()) << "nothing before the move ends";
    pump(0.5);
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    // The game window becomes key before the completion block runs, and the package window ends
    // hidden.
    EXPECT_EQ(events, (std::vector<std::string>{"game", "completion"}));
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(ovui::Window::gameWindow()->isKeyWindow());
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The menu builds one 44 point row per item, 132 for three, and reports the tapped item with its
// index.
TEST_F(OVBaseControllersTest, TheListMenu)
{
    std::vector<std::pair<std::string, size_t>> chosen;
    auto menu = OVMenuView::menuViewWithItems(
        {OVMenuView::Item::text("甲"), OVMenuView::Item::text("乙"), OVMenuView::Item::text("丙")},
        [&](const OVMenuView::Item& item, size_t index) { chosen.emplace_back(item.title, index); });
    EXPECT_EQ(menu->frame(), ovui::Rect(0, 0, 320, 132));
    ASSERT_EQ(menu->numberOfRows(), 3u);
    for (size_t row = 0; row < 3; ++row) {
        ovui::View* line = menu->cellForRow(row)->viewWithTag(OVMenuView::kLineTag).get();
        ASSERT_NE(line, nullptr);
        // Each row's separator is a 1 point line at y 43, the row's bottom, inset 2 points on each
        // side of 320; the last row's line is hidden.
        EXPECT_EQ(line->isHidden(), row == 2) << row;
        EXPECT_EQ(line->frame(), ovui::Rect(2, 43, 316, 1));
        EXPECT_TRUE(findText(menu->cellForRow(row), row == 0 ? "甲" : row == 1 ? "乙" : "丙"));
    }
    ovui::Window* window = packageWindow();
    window->rootView()->addSubview(menu);
    tap(*menu->cellForRow(1));
    EXPECT_EQ(chosen, (std::vector<std::pair<std::string, size_t>>{{"乙", 1}}));

    auto icons = OVMenuView::menuViewWithItems(
        {OVMenuView::Item::entry("帐号安全", OVUtil::imageNamed("ovt_safe")), OVMenuView::Item::entry("关于", nullptr)},
        nullptr);
    // An entry with an icon gets an image view; one with a null image gets none.
    EXPECT_TRUE(findClassName(icons->cellForRow(0), "ImageView"));
    EXPECT_FALSE(findClassName(icons->cellForRow(1), "ImageView")) << "no icon, no image";
    EXPECT_TRUE(findText(icons->cellForRow(1), "关于"));
    window->rootView()->addSubview(icons);
    tap(*icons->cellForRow(0));  // without a block only the row is deselected
}

// Shown, the indicator steps one page every 0.2 s through three pages; hiding pauses it with its
// timer still valid, and showing again restarts at page 0.
TEST_F(OVBaseControllersTest, TheBusyIndicatorStepsOnlyWhileShown)
{
    auto busy = NetWorkWorkingView::create({0, 0, 320, 20});
    EXPECT_TRUE(busy->isHidden());
    busy->show();
    EXPECT_FALSE(busy->isHidden());
    std::vector<int> pages{busy->currentPage()};
    for (int i = 0; i < 4; ++i) {
        pump(0.2);
        pages.push_back(busy->currentPage());
    }
    // Starting at 0, four steps give 1, 2, back to 0, then 1.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 0, 1}));
    busy->hide();
    pump(1);
    EXPECT_EQ(busy->currentPage(), 1) << "paused";
    EXPECT_TRUE(busy->timer()->isValid());
    busy->show();
    EXPECT_EQ(busy->currentPage(), 0) << "show restarts at the first page";
}

}  // namespace
