// The tip windows on the running scene, number pictures and the level badge lookup.
#include <gtest/gtest.h>

#include "../../widgets/gl/WindowFixture.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunction.h"
#include "Item.h"
#include "ItemInfo.h"
#include "ParsedNode.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "TableParser.h"
#include "TextParser.h"
#include "TipWindow.h"

using namespace core2d;

namespace {

// Fixture for the tip helpers: each test starts the map manager on a fresh window and keeps the
// game scene's UI node, which is where every tip is expected to land.
class TipAndPictureHelpers : public vqtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The manager must initialise before its game scene exists; one frame then runs before the
        // UI node is read.
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        frames(1);
        ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
    }
    void TearDown() override
    {
        // The singletons are purged before the window goes, so the next test rebuilds the text,
        // map and table state from nothing.
        TextParser::purgeSingleton();
        CMapMgr::purgeSingleton();
        TableParser::purgeSingleton();
        WindowFixture::TearDown();
    }
    // The buttons of a tip, which are tagged by their index.
    int buttonsOf(CCNode* tip)
    {
        // Button tags run 0, 1, 2 and so on, and the count stops at the first tag that is not an
        // SCButton; buttons tagged 0, 1 and 3 would count as 2.
        int n = 0;
        while (dynamic_cast<VIZeridu::SCButton*>(tip->getChildByTag(n)))
            ++n;
        return n;
    }
    bool hasTitle(CCNode* tip)
    {
        CCArray* children = tip->getChildren();
        // Any ParsedNode child counts as the title. A node without a children array has no title.
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (dynamic_cast<ParsedNode*>(children->objectAtIndex(i)))
                return true;
        return false;
    }

    VIZeridu::SCNode* ui = nullptr;
};

TEST_F(TipAndPictureHelpers, OneTipAtATimeWithItsButtons)
{
    const char* labels[] = {"Yes", "No", "Later"};
    // The text and three labels should give a tip under the tip tag with one button per label and
    // a content box.
    TipWindow* first = showTip("*2first", labels, 3, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), first);
    EXPECT_EQ(buttonsOf(first), 3);
    EXPECT_NE(first->getContentBox(), nullptr);

    ItemInfo info;
    Item item(info);
    item.setName("Torpedo");
    item.setTip("*3fast");
    // The labels hold empty pieces between and after the underscores, yet the test expects only
    // two buttons, OK and Cancel, plus a title taken from the item.
    TipWindow* second = showTipExe(&item, "OK__Cancel_", 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), second);
    // Showing a second tip takes the first off the UI node, so the first pointer is no longer
    // attached anywhere.
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(buttonsOf(second), 2);
    EXPECT_TRUE(hasTitle(second));
    unsigned tips = 0;
    CCArray* children = ui->getChildren();
    // The UI node is walked in full to prove that exactly one child carries the tip tag.
    for (unsigned i = 0; i < children->count(); ++i)
        tips += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == TipWindow::TIP_WINDOW_TAG;
    EXPECT_EQ(tips, 1u);

    // Each call below is expected to make no tip: an item with no labels, a call with a null third
    // argument, and a null item.
    EXPECT_EQ(showTipExe(&item, nullptr, 0), nullptr);
    EXPECT_EQ(showTipEx("x", "t", nullptr, 0, 3), nullptr);
    EXPECT_EQ(showTip(static_cast<Item*>(nullptr), labels, 3, nullptr, nullptr), nullptr);
}

TEST_F(TipAndPictureHelpers, NoRunningSceneNoTip)
{
    // The manager is purged and the director ended, and two frames let the scene go. If the
    // director still has a running scene, the test cannot check this case and skips.
    CMapMgr::purgeSingleton();
    CCDirector::sharedDirector()->end();
    frames(2);
    if (getRunningScene())
        GTEST_SKIP() << "the director keeps its scene";
    // Without a running scene, the tip helpers and the navigation lookup return null, and the
    // window-controller check is false.
    EXPECT_EQ(showTipLua("x"), nullptr);
    EXPECT_EQ(showTip("x", "t", 0, 2), nullptr);
    EXPECT_EQ(getCurentSceneNavigationController(), nullptr);
    EXPECT_FALSE(isWindControllerExistence(9000));
}

TEST_F(TipAndPictureHelpers, NumberPictures)
{
    // 12 cells of 10 x 8 pixels: the digits, then two signs.
    writeImage("img/num.png", 120, 8, vqtest::kGreen);
    char file[] = "img/num.png";
    // Zero is drawn as a single digit child.
    VIZeridu::SCNode* zero = getNumImage(file, 0, 10, 8, 1);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getChildrenCount(), 1u);

    // The gap is truncated to whole pixels. With a special X scale of 1.5 it is 3, so 123 is 3 *
    // (10 - 3) = 21 wide.
    const int gap = static_cast<int>(2 * getSpecialScaleX());
    VIZeridu::SCNode* number = getNumImage(file, 123, 10, 8, 0);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getContentSize().width, 3 * (10 - gap));
    EXPECT_EQ(number->getChildrenCount(), 3u);
    // The units digit is the first made, in the last slot.
    auto* units = static_cast<CCNode*>(number->getChildren()->objectAtIndex(0));
    EXPECT_GT(units->getPosition().x, 0);

    char missing[] = "img/none.png";
    // An image that does not exist makes no number node at all.
    EXPECT_EQ(getNumImage(missing, 5, 10, 8, 0), nullptr);
}

TEST_F(TipAndPictureHelpers, LevelBadgesOnlyForLevelsOneToHundred)
{
    // Zero, negative and above-100 levels all give no badge node.
    for (int level : {0, -5, 101})
        EXPECT_EQ(getWizardAniNodeWithLevel(level), nullptr) << level;
    // Without the arrow animation the guide is its empty drag node.
    VIZeridu::SCDragNode* guide = getGuide_node(0, nullptr, 9);
    ASSERT_NE(guide, nullptr);
    // The empty guide is 20 design units wide, scaled by the UI X scale.
    EXPECT_EQ(guide->getContentSize().width, 20 * gUIScale().x);
}

}  // namespace
