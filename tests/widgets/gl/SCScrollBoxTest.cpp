// The scroll box under real touches and stepped frames: the rubber band and the settle, the
// inertia of a flick, taps, held horizontal scrolling, nested boxes, scrolling switched off,
// the bars' geometry, emptying, culling, touch clipping and the scissor at content scale 1
// and 2.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "SCButton.h"
#include "SCScrollBox.h"
#include "SCSlider.h"
#include "TextFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCNode;
using VIZeridu::SCScrollBox;
using VIZeridu::SCSlider;

namespace {

class SCScrollBoxTest : public vqtest::TextFixture {
protected:
    // A box of w x h points at (x, y) in the scene, scrolling content of the given size, drawn
    // until the settle that the new content size started has ended (later moves do not stop
    // it).
    SCScrollBox* box(float x, float y, unsigned int w, unsigned int h, const CCSize& content)
    {
        SCScrollBox* b = SCScrollBox::boxWithWidthHeight(w, h);
        b->setPosition(CCPoint(x, y));
        b->setContentSize(content);
        scene->addChild(b);
        frames(20);
        return b;
    }
    static CCPoint layerAt(SCScrollBox* b) { return b->getContentLayer()->getPosition(); }
    // A finger put down at (x, y) that moves by each step in turn.
    void drag(float x, float y, const std::vector<CCPoint>& steps, bool lift = true)
    {
        began(x, y);
        for (const CCPoint& step : steps) {
            x += step.x;
            y += step.y;
            moved(x, y);
        }
        if (lift)
            ended(x, y);
    }
};

class ScissorTest : public vqtest::TextFixture, public ::testing::WithParamInterface<float> {
protected:
    float screenScale() const override { return GetParam(); }
    void SetUp() override
    {
        TextFixture::SetUp();
        if (GetParam() != 1) {
            ASSERT_TRUE(director()->enableRetinaDisplay(true));
        }
    }
};

}  // namespace

TEST_F(SCScrollBoxTest, BeyondAnEdgeTheContentFollowsAtFourTenthsAndSettlesBackInAThirdOfASecond)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(100, 300));
    drag(100, 100, {{0, -10}, {0, -10}, {0, -10}}, false);
    // The first step starts at the edge and counts whole; the next ones are beyond it.
    EXPECT_FLOAT_EQ(b->getOffset().y, -18);
    EXPECT_FLOAT_EQ(layerAt(b).y, -18);
    EXPECT_TRUE(b->getScrolling());

    ended(100, 70);
    frames(1);
    EXPECT_EQ(b->getOffset().y, 0) << "no inertia beyond an edge";
    EXPECT_FALSE(b->getScrolling());
    float last = layerAt(b).y;
    for (int i = 0; i < 12; ++i) {  // 0.2 s of the 0.3 s settle
        frames(1);
        EXPECT_GE(layerAt(b).y, last);
        last = layerAt(b).y;
    }
    EXPECT_LT(layerAt(b).y, 0);
    frames(8);
    EXPECT_EQ(layerAt(b).y, 0);
}

TEST_F(SCScrollBoxTest, AFlickOfTwentyPointsCoastsFiftyNineFramesThenSettles)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(100, 2000));
    drag(100, 60, {{0, 20}, {0, 20}});
    EXPECT_FLOAT_EQ(b->getOffset().y, 40);
    int moving = 0;
    float expected = 40, step = 20;
    for (int i = 0; i < 90; ++i) {
        const float before = b->getOffset().y;
        frames(1);
        if (b->getOffset().y != before) {
            ++moving;
            expected += step;
            step *= 0.95f;
            EXPECT_FLOAT_EQ(b->getOffset().y, expected) << "frame " << i;
        }
    }
    EXPECT_EQ(moving, 59);
    EXPECT_FALSE(b->getScrolling());
    EXPECT_FLOAT_EQ(layerAt(b).y, b->getOffset().y) << "the settle stays where the inertia ended";
}

TEST_F(SCScrollBoxTest, ATapMovesNothing)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(300, 300));
    b->setCurOffset(CCPoint(20, 30));
    tap(100, 100);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_EQ(layerAt(b).x, -20);
        EXPECT_EQ(layerAt(b).y, 30);
    }
    EXPECT_FALSE(b->getScrolling());
}

TEST_F(SCScrollBoxTest, HeldHorizontalScrollingStaysInsideTheContent)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(250.7f, 100));
    b->setScrollHorizontalEnd(true);
    began(140, 100);
    for (int i = 1; i <= 6; ++i) {
        moved(140 - 40.0f * i, 100);
        EXPECT_EQ(b->getOffset().x, std::min(40.0f * i, 150.0f)) << "the upper bound is whole points";
    }
    for (int i = 1; i <= 8; ++i) {
        moved(-100 + 40.0f * i, 100);
        EXPECT_GE(b->getOffset().x, 0);
    }
    EXPECT_EQ(b->getOffset().x, 0);
    ended(220, 100);
}

TEST_F(SCScrollBoxTest, ANestedBoxClaimsOnlyLargerMovesAndWaitsForTheBoxBelow)
{
    SCScrollBox* outer = box(20, 20, 200, 200, CCSize(200, 1000));
    SCScrollBox* inner = SCScrollBox::boxWithWidthHeight(100, 100);
    inner->setPosition(CCPoint(10, 10));
    inner->setContentSize(CCSize(100, 1000));
    inner->setBottomBox(outer);
    outer->addChild(inner);
    frames(20);

    // 3 points: the inner box follows without claiming, so the outer one scrolls as well;
    // while it scrolls, the inner box ignores the finger.
    drag(60, 60, {{0, 3}, {0, 10}}, false);
    EXPECT_FLOAT_EQ(inner->getOffset().y, 3);
    EXPECT_FLOAT_EQ(outer->getOffset().y, 13);
    ended(60, 73);
    frames(120);
    ASSERT_FALSE(outer->getScrolling());

    // 5 points: claimed, the outer box sees nothing.
    outer->setCurOffset(CCPointZero);
    inner->setCurOffset(CCPointZero);
    frames(2);
    drag(60, 60, {{0, 5}, {0, 2}});
    EXPECT_FLOAT_EQ(inner->getOffset().y, 7);
    EXPECT_EQ(outer->getOffset().y, 0);
}

TEST_F(SCScrollBoxTest, WithScrollOffTheFingerMovesNothingButCodeDoes)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(100, 300));
    b->setScroll(false);
    drag(100, 100, {{0, 20}, {0, 20}});
    frames(30);
    EXPECT_EQ(b->getOffset().y, 0);
    EXPECT_EQ(layerAt(b).y, 0);
    b->setOffset(CCPoint(0, 500));
    EXPECT_EQ(b->getOffset().y, 200) << "held to the limit";
    frames(20);
    EXPECT_EQ(layerAt(b).y, 200);
}

TEST_F(SCScrollBoxTest, BarLengthsFollowTheShareOfTheContentInView)
{
    struct Case {
        unsigned int viewport;
        CCSize content;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {100, CCSize(100, 100), 100, 100},    // all of it in view
        {100, CCSize(200, 400), 50, 25},      // half and a quarter
        {100, CCSize(0, 0), 100, 100},        // no extent: the viewport's length
        {100, CCSize(30000, 30000), 4, 4},    // held to the shortest
        {0, CCSize(0, 0), 4, 4},              // a box of no size
        {100, CCSize(-50, 300), 100, 33},     // held at the negative limit: the viewport again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.width);
        SCScrollBox* b = box(10, 10, c.viewport, c.viewport, c.content);
        EXPECT_EQ(b->getHorizontalSlider()->getLength(), c.horizontal);
        EXPECT_EQ(b->getVerticalSlider()->getLength(), c.vertical);
        b->removeFromParentAndCleanup(true);
    }
}

TEST_F(SCScrollBoxTest, BarsShowWhereTheViewIs)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(400, 200));
    b->setVisibleHorizontalSlider(true);
    b->setVisibleVerticalSlider(true);
    EXPECT_TRUE(b->getHorizontalSlider()->getIsVisible());
    b->setCurOffset(CCPoint(300, 100));
    EXPECT_EQ(b->getHorizontalSlider()->getPosition().x, 75);
    EXPECT_EQ(b->getVerticalSlider()->getPosition().x, 100);
    EXPECT_EQ(b->getVerticalSlider()->getPosition().y, 50);
    // Pulled 100 beyond the top: the content counts as 300 high, the bar is a third.
    b->setOffset(CCPoint(300, -100), false);
    EXPECT_EQ(b->getVerticalSlider()->getLength(), 33);
    EXPECT_EQ(b->getVerticalSlider()->getPosition().y, 100);
}

TEST_F(SCScrollBoxTest, BarLengthsStayWithinFourPointsAndTheWindowAndAnimationsLandOnTarget)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(100, 100));
    SCSlider* bar = b->getVerticalSlider();
    const float window = director()->getWinSize().height;
    struct Case {
        float asked, held;
    };
    for (const Case& c : {Case{1, 4}, Case{-3, 4}, Case{NAN, 4}, Case{1e6f, window}, Case{37.3f, 37.3f}}) {
        bar->setSize(c.asked);
        EXPECT_EQ(bar->getLength(), c.held);
        EXPECT_EQ(bar->getContentSize().width, 2.5f);
    }
    bar->runActionToSize(77.7f, 0.3f);
    frames(9);
    EXPECT_GT(bar->getLength(), 37.3f);
    EXPECT_LT(bar->getLength(), 77.7f);
    frames(11);
    EXPECT_EQ(bar->getLength(), 77.7f);
    for (const Case& c : {Case{2, 4}, Case{5000, window}}) {
        bar->runActionToSize(c.asked, 0.3f);
        frames(20);
        EXPECT_EQ(bar->getLength(), c.held);
    }
}

TEST_F(SCScrollBoxTest, EmptyingTheBoxShrinksTheContentAndSlidesBackToTheOrigin)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(300, 300));
    b->addChild(SCNode::node());
    b->setCurOffset(CCPoint(50, 60));
    b->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(b->getChildren()->count(), 0u);
    EXPECT_EQ(b->getContentSize().width, 100);
    EXPECT_EQ(b->getContentSize().height, 100);
    EXPECT_EQ(b->getOffset().x, 0);
    EXPECT_EQ(b->getOffset().y, 0);
    frames(9);
    EXPECT_LT(layerAt(b).x, 0);
    EXPECT_GT(layerAt(b).y, 0);
    frames(11);
    EXPECT_EQ(layerAt(b).x, 0);
    EXPECT_EQ(layerAt(b).y, 0);
}

TEST_F(SCScrollBoxTest, ChildrenOutsideTheViewportAreHiddenEachFrame)
{
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(100, 400));
    std::vector<SCNode*> rows;
    for (int i = 0; i < 8; ++i) {
        SCNode* row = SCNode::node();
        row->setContentSize(CCSize(100, 30));
        row->setPosition(CCPoint(0, 100 - 30.0f * (i + 1)));  // from the top down
        b->addChild(row);
        rows.push_back(row);
    }
    SCNode* above = SCNode::node();  // touching the top edge counts as inside
    above->setContentSize(CCSize(100, 30));
    above->setPosition(CCPoint(0, 100));
    b->addChild(above);
    frames(1);
    const std::vector<bool> first = {true, true, true, true, false, false, false, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rows[i]->getIsVisible(), first[i]) << "row " << i;
    EXPECT_TRUE(above->getIsVisible());

    b->setCurOffset(CCPoint(0, 100));
    frames(1);
    const std::vector<bool> scrolled = {false, false, false, true, true, true, true, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rows[i]->getIsVisible(), scrolled[i]) << "row " << i;
    EXPECT_FALSE(above->getIsVisible());

    // Without culling the box leaves visibility alone.
    b->setIncreaseRender(false);
    rows[0]->setIsVisible(true);
    frames(1);
    EXPECT_TRUE(rows[0]->getIsVisible());
}

TEST_F(SCScrollBoxTest, AButtonOutsideTheViewportTakesNoPress)
{
    SCButton::setMusicEnable(false);
    SCScrollBox* b = box(50, 50, 100, 100, CCSize(100, 100));
    SCButton* button = SCButton::button(0);
    button->setScale(1);
    button->setContentSize(CCSize(50, 40));
    button->setPosition(CCPoint(10, 80));  // half of it above the box's top edge at y = 150
    button->setTag(3);
    button->luaSetSelectorOnClickBegan(recorder("began"));
    b->addChild(button);
    frames(4);  // the clip state reaches the button
    tap(70, 170);
    EXPECT_EQ(seen(), "nil") << "pressed outside the box";
    tap(70, 130);
    EXPECT_EQ(seen(), "began:3:default;");

    // Culled wholly outside, it is not even served.
    forget();
    button->setPosition(CCPoint(10, 160));
    frames(3);
    EXPECT_FALSE(button->getIsVisible());
    tap(70, 230);
    EXPECT_EQ(seen(), "nil");
}

INSTANTIATE_TEST_SUITE_P(ContentScale, ScissorTest, ::testing::Values(1.0f, 2.0f));

TEST_P(ScissorTest, DrawingIsCutAtTheViewportEdge)
{
    const int s = int(GetParam());
    SCScrollBox* b = SCScrollBox::boxWithWidthHeight(60, 50);
    b->setPosition(CCPoint(40, 30));
    SCNode* fill = SCNode::node();
    fill->setContentSize(CCSize(300, 300));
    fill->setPosition(CCPoint(-100, -100));
    fill->setBackgroundColor(ccColor4B{255, 0, 0, 255});
    b->addChild(fill);
    scene->addChild(b);
    frames(1);
    // The viewport covers pixels [40s, 100s) x [30s, 80s), with a pixel to spare each side.
    const int midY = 55 * s, midX = 70 * s;
    EXPECT_EQ(readPixel(40 * s + 1, midY), vqtest::kRed);
    EXPECT_EQ(readPixel(40 * s - 1, midY), vqtest::kRed);
    EXPECT_EQ(readPixel(40 * s - 2, midY), vqtest::kBackdrop);
    EXPECT_EQ(readPixel(100 * s, midY), vqtest::kRed);
    EXPECT_EQ(readPixel(100 * s + 1, midY), vqtest::kBackdrop);
    EXPECT_EQ(readPixel(midX, 30 * s - 2), vqtest::kBackdrop);
    EXPECT_EQ(readPixel(midX, 80 * s), vqtest::kRed);
    EXPECT_EQ(readPixel(midX, 80 * s + 1), vqtest::kBackdrop);
    EXPECT_EQ(litIn(0, 0, viewportWidth(), viewportHeight()), (60 * s + 2) * (50 * s + 2));
}
