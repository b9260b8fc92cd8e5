// Page boxes under real touches and stepped frames (snapping, turn events, first-time flags,
// pages under a point), table boxes and the page hint read back in pixels.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCArray.h"
#include "SCPageHint.h"
#include "SCPageScrollBox.h"
#include "SCTable.h"
#include "SCTableBox.h"
#include "TextFixture.h"

using namespace core2d;
using VIZeridu::SCNode;
using VIZeridu::SCPageHint;
using VIZeridu::SCPageScrollBox;
using VIZeridu::SCPageScrollBoxDelegate;
using VIZeridu::SCTable;
using VIZeridu::SCTableBox;

namespace {

// Notes each turn with whether the page turned to still counted as not yet shown.
class TurnNotes : public SCPageScrollBoxDelegate {
public:
    // Each turn handler logs whether the page now current still reads as not yet shown at the
    // moment the delegate is called.
    void onPageScrollBoxScrollToPrevious(SCPageScrollBox* box) override { note("prev", box); }
    void onPageScrollBoxScrollToNext(SCPageScrollBox* box) override { note("next", box); }
    std::string log;

private:
    void note(const char* what, SCPageScrollBox* box)
    {
        // The flag is read through getPageIndex when the turn is reported. A log of "next:first;"
        // therefore means the page had not been shown yet at that point. The test expects the flag
        // to read false right afterwards.
        log += std::string(what) + (box->isPageFirstTimeSelected(unsigned(box->getPageIndex())) ? ":first;" : ";");
    }
};

class SCPageScrollBoxTest : public vqtest::TextFixture {
protected:
    // A box of three pages at (80, 50): 320 x 100 pages side by side, or 320 x 100 pages
    // stacked when vertical.
    SCPageScrollBox* pages(bool vertical = false)
    {
        // The box spans x 80..400 and y 50..150, so the touch point (240, 100) used by swipe lies
        // inside it.
        SCPageScrollBox* b = SCPageScrollBox::boxWithWidthHeight(320, 100);
        b->setPosition(CCPoint(80, 50));
        b->setTag(5);
        if (vertical)
            b->setScrollHorizontal(false);
        for (int i = 0; i < 3; ++i) {
            SCNode* page = SCNode::node();
            page->setContentSize(CCSize(320, 100));
            // Horizontal pages sit at x 0, 320 and 640. Vertical pages sit at y 0, -100 and -200.
            page->setPosition(vertical ? CCPoint(0, -100.0f * i) : CCPoint(320.0f * i, 0));
            b->addChild(page);
        }
        // The content size is set after the pages: 3 x 320 = 960 wide, or 3 x 100 = 300 tall.
        b->setContentSize(vertical ? CCSize(320, 300) : CCSize(960, 100));
        b->luaSetSelectorOnScrollToNext(recorder("next"));
        b->luaSetSelectorOnScrollToPrevious(recorder("prev"));
        scene->addChild(b);
        // Twenty frames let the box settle, so every test starts from a resting box.
        frames(20);
        return b;
    }
    // One finger step of (dx, dy) points inside the box, then the lift and the settle.
    void swipe(float dx, float dy)
    {
        // Only one move event is sent, so the whole finger distance arrives as a single step.
        began(240, 100);
        moved(240 + dx, 100 + dy);
        ended(240 + dx, 100 + dy);
        // Twenty frames leave the snap or spring-back time to finish before offsets are read.
        frames(20);
    }
};

}  // namespace

TEST_F(SCPageScrollBoxTest, AQuarterPageTurnsAndLessSpringsBack)
{
    // The threshold is a quarter of a 320-point page, which is 80 points, and a move must pass it
    // strictly. From 0, a move of -90 turns to 320, while -80 and -70 spring back. From 320, a
    // move of +80 stays. A move of +40 from 0 has no earlier page to go to. Each turn reports tag
    // 5.
    const struct {
        float from, finger, to;
        const char* event;
    } cases[] = {
        {0, -70, 0, "nil"},          {0, -90, 320, "next:5:nil;"}, {640, 90, 320, "prev:5:nil;"},
        {640, 70, 640, "nil"},       {0, -80, 0, "nil"},           {320, 80, 320, "nil"},
        {0, 40, 0, "nil"},           {320, 0, 320, "nil"},
    };
    SCPageScrollBox* b = pages();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.finger));
        b->setCurOffset(CCPoint(c.from, 0));
        frames(2);
        forget();
        swipe(c.finger, 0);
        EXPECT_EQ(b->getOffset().x, c.to);
        // The content layer moves opposite to the offset. Offset 320 places the layer at x -320.
        EXPECT_EQ(b->getContentLayer()->getPosition().x, -c.to);
        EXPECT_EQ(seen(), c.event);
        EXPECT_FALSE(b->getScrolling());
    }

    // Standing on end: a finger down brings the earlier page.
    b->removeFromParentAndCleanup(true);
    SCPageScrollBox* v = pages(true);
    frames(2);
    forget();
    // A page is 100 tall, so its quarter is 25 points. A finger step of 30 turns the page.
    swipe(0, 30);
    EXPECT_EQ(v->getOffset().y, 100);
    swipe(0, -30);
    EXPECT_EQ(v->getOffset().y, 0);
    EXPECT_EQ(seen(), "next:5:nil;prev:5:nil;");
}

TEST_F(SCPageScrollBoxTest, FirstTimeFlagsClearAfterTheHandlersRan)
{
    SCPageScrollBox* b = pages();
    TurnNotes notes;
    b->setDelegate(&notes);
    EXPECT_EQ(b->getPageCount(), 3u);
    // Page 0 starts as already shown, while the other pages start as not yet shown.
    const std::vector<bool> fresh = {false, true, true};
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(b->isPageFirstTimeSelected(i), fresh[i]) << i;
    // An index past the last page reads as not yet shown.
    EXPECT_TRUE(b->isPageFirstTimeSelected(50));

    frames(2);
    swipe(-100, 0);
    EXPECT_EQ(notes.log, "next:first;");
    EXPECT_FALSE(b->isPageFirstTimeSelected(1));
    swipe(100, 0);
    swipe(-100, 0);
    EXPECT_EQ(notes.log, "next:first;prev;next;");
    // canclePageSelectedFlag makes page 1 read as not yet shown again.
    b->canclePageSelectedFlag(1);
    EXPECT_TRUE(b->isPageFirstTimeSelected(1));

    // Removing the middle page drops its flag; the last page keeps its place.
    b->setPageIndexSelected(2, false);
    b->setPageIndexSelected(80, false);  // past the flags: ignored
    SCNode* last = static_cast<SCNode*>(b->getChildren()->objectAtIndex(2));
    b->removeChild(static_cast<SCNode*>(b->getChildren()->objectAtIndex(1)), true);
    EXPECT_EQ(b->getPageCount(), 2u);
    EXPECT_FALSE(b->isPageFirstTimeSelected(1));
    // The last page is not moved when the middle page goes, so it stays at x 640.
    EXPECT_EQ(last->getPosition().x, 640);
    // A node that was never a child leaves both the page count and the flags alone.
    b->removeChild(SCNode::node(), true);  // not a page
    EXPECT_EQ(b->getPageCount(), 2u);
    EXPECT_FALSE(b->isPageFirstTimeSelected(1));

    b->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(b->getPageCount(), 0u);
    // With no pages left, index 0 is past the end and so reads as not yet shown.
    EXPECT_TRUE(b->isPageFirstTimeSelected(0));
    b->setDelegate(nullptr);
}

TEST_F(SCPageScrollBoxTest, PagesUnderAPointNeitherSnapNorStopTheProgram)
{
    SCPageScrollBox* b = pages();
    // A page width below one point: the 50-point drag below is kept as offset 50 without snapping,
    // and the page index stays 0.
    b->setPageSize(CCSize(0.5f, 0));
    EXPECT_EQ(b->getPageIndex(), 0);
    frames(2);
    swipe(-50, 0);
    EXPECT_EQ(b->getOffset().x, 50);
    EXPECT_EQ(b->getPageIndex(), 0);
    b->removeChild(static_cast<SCNode*>(b->getChildren()->objectAtIndex(2)), true);
    EXPECT_EQ(b->getPageCount(), 2u);
}

TEST_F(SCPageScrollBoxTest, TablesStandSideBySideAndCloseUpWhenOneGoes)
{
    SCTableBox* box = SCTableBox::boxWithWidthHeight(200, 100);
    ASSERT_NE(box, nullptr);
    // A table box scrolls sideways only.
    EXPECT_FALSE(box->getScrollVertical());
    std::vector<SCTable*> tables;
    for (int i = 0; i < 3; ++i) {
        tables.push_back(SCTable::table());
        box->addTable(tables.back());
    }
    // A null table and a table already in the box are both ignored, so the count stays at 3.
    box->addTable(nullptr);
    box->addTable(tables[0]);  // already there
    EXPECT_EQ(box->getPageCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each table sits at index x 200, the box width, and its tag is its index.
        EXPECT_EQ(tables[i]->getPosition().x, 200.0f * i);
        EXPECT_EQ(tables[i]->getTag(), i);
        EXPECT_EQ(box->getTableByIndex(unsigned(i)), tables[i]);
    }
    EXPECT_EQ(box->getContentSize().width, 600);
    EXPECT_EQ(box->getTableByIndex(3), nullptr);

    box->removeTableByIndex(1);
    // Tables after the removed one move one slot left and take the new index as their tag. The
    // content width shrinks from 600 to 400.
    EXPECT_EQ(tables[2]->getPosition().x, 200);
    EXPECT_EQ(tables[2]->getTag(), 1);
    EXPECT_EQ(tables[0]->getPosition().x, 0);
    EXPECT_EQ(box->getContentSize().width, 400);
    // An index past the end and a table not in the box are both ignored.
    box->removeTableByIndex(7);
    box->removeTable(SCTable::table());
    EXPECT_EQ(box->getPageCount(), 2u);
    box->removeTable(tables[2]);
    EXPECT_EQ(box->getPageCount(), 1u);
    box->removeAllTables();
    EXPECT_EQ(box->getPageCount(), 0u);
    // With no tables left, the content width falls back to the box width of 200 instead of 0.
    EXPECT_EQ(box->getContentSize().width, 200);
}

TEST_F(SCPageScrollBoxTest, TheHintDrawsADotPerPageWithTheCurrentOneInItsOwnImage)
{
    EXPECT_EQ(SCPageHint::hintWithType(VIZeridu::EnumPgaeHintTypeHorizontal), nullptr) << "no dot images";
    writeImage("kernal/page-current.png", 10, 10, vqtest::kGreen);
    writeImage("kernal/page-other.png", 10, 10, vqtest::kRed);
    SCPageHint* hint = SCPageHint::hintWithType(VIZeridu::EnumPgaeHintTypeHorizontal);
    ASSERT_NE(hint, nullptr);
    hint->setContentSize(CCSize(100, 20));
    hint->setPosition(CCPoint(100, 100));
    scene->addChild(hint);
    frames(2);
    EXPECT_EQ(litPixels(), 0) << "bound to no box";

    SCPageScrollBox* b = SCPageScrollBox::boxWithWidthHeight(320, 100);
    hint->setBoundPageScrollBox(b);
    frames(2);
    EXPECT_EQ(litPixels(), 0) << "a box without pages";
    for (int i = 0; i < 3; ++i) {
        SCNode* page = SCNode::node();
        page->setPosition(CCPoint(320.0f * i, 0));
        b->addChild(page);
    }
    b->setContentSize(CCSize(960, 100));
    frames(2);
    EXPECT_EQ(hint->getDotCount(), 3u);
    // Three 10-point dots with 5-point gaps take 40 points. Centred in the 100-point hint at x
    // 100, they start at 100 + (100 - 40) / 2 = 130, so the dots span x 130, 145 and 160.
    // Vertically, the 20-point hint centres each dot at y 105..115. Each dot fills 10 x 10 = 100
    // pixels.
    EXPECT_EQ(colouredIn(130, 105, 140, 115, vqtest::kGreen), 100);
    EXPECT_EQ(colouredIn(145, 105, 155, 115, vqtest::kRed), 100);
    EXPECT_EQ(colouredIn(160, 105, 170, 115, vqtest::kRed), 100);
    // Three dots of 100 pixels each make 300, so nothing else is drawn.
    EXPECT_EQ(litPixels(), 300);

    // Offset 640 is page 2, so the third dot takes the current image.
    b->setCurOffset(CCPoint(640, 0));
    frames(2);
    EXPECT_EQ(colouredIn(130, 105, 140, 115, vqtest::kRed), 100);
    EXPECT_EQ(colouredIn(160, 105, 170, 115, vqtest::kGreen), 100);
    hint->setBoundPageScrollBox(nullptr);
}
