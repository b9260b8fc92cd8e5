// The scripts' drag button: its inner button and drag node, the count badge, the shared tag,
// the carried node, the image and label made afresh after emptying, a hidden drag node that no
// longer takes presses, the quiet answers of a control without parts, and its font sizes by
// screen class.
#include <string>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "DragButton.h"
#include "../../widgets/gl/ControlsSupport.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"

using namespace core2d;
using VIZeridu::SCDragNode;
using VIZeridu::SCLabel;
using VIZeridu::SCNode;

namespace {

// Each test writes a 40 x 30 blue slot image and a 16 x 16 red item image first; the tests expect
// a button made by slot() to take the slot image's 40 x 30, and the positions they check (centre
// 20, 15; badge at 38, 2) follow from that size.
class DragButtons : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        writeImage("bag/slot.png", 40, 30, vqtest::Rgba{0, 0, 255, 255});
        writeImage("bag/item.png", 16, 16, vqtest::Rgba{255, 0, 0, 255});
    }
    // A 40 x 30 button at (100, 100) on the scene.
    DragButton* slot()
    {
        DragButton* b = DragButton::newDragButton();
        b->hsetBackgroundImage("bag/slot.png");
        b->setPosition(CCPoint(100, 100));
        // The button goes on the scene so that frames and touches reach it in the press tests.
        scene->addChild(b);
        return b;
    }
};

// A control whose init never ran: none of its parts exist.
class BareDragButton : public DragButton {
public:
    // The control is built with new rather than newDragButton, so no init runs and none of its
    // parts exist; autorelease hands it to the pool, so the test never releases it.
    static BareDragButton* make()
    {
        BareDragButton* b = new BareDragButton();
        b->autorelease();
        return b;
    }
};

TEST_F(DragButtons, TheInnerButtonSizesTheControlAndTheDragNodeCoversItCentred)
{
    DragButton* b = slot();
    EXPECT_EQ(b->getChildBtnTag(), DragButton::kButtonTag);
    EXPECT_EQ(b->getChildDragNodeTag(), DragButton::kDragNodeTag);
    EXPECT_EQ(b->getContentSize().width, 40);
    EXPECT_EQ(b->getContentSize().height, 30);
    SCDragNode* node = b->getDragNode();
    EXPECT_TRUE(node->getDragEnabled());
    EXPECT_EQ(node->getContentSize().width, 40);
    EXPECT_EQ(node->getPosition().x, 20);
    EXPECT_EQ(node->getPosition().y, 15);
    EXPECT_GT(node->getOrderOfArrival(), b->getInnerButton()->getOrderOfArrival()) << "drawn above the button";

    // Resizing the control passes the new size to the inner button and the drag node and
    // re-centres the drag node: 60 x 50 puts its centre at (30, 25), half of each side.
    b->setContentSize(CCSize(60, 50));
    EXPECT_EQ(b->getInnerButton()->getContentSize().width, 60);
    EXPECT_EQ(node->getContentSize().height, 50);
    EXPECT_EQ(node->getPosition().x, 30);
    EXPECT_EQ(node->getPosition().y, 25);

}

TEST_F(DragButtons, ACountOfTwoOrMoreShowsABadgeInTheCornerThatLaterCountsHide)
{
    DragButton* b = slot();
    b->setCount(1);
    EXPECT_EQ(b->getCountBadge(), nullptr);
    b->setCount(5);
    SCLabel* badge = b->getCountBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_STREQ(badge->getText(), "5");
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getParent(), b);
    EXPECT_EQ(badge->getZOrder(), 1025);
    EXPECT_EQ(badge->getAnchorPoint().x, 1);
    EXPECT_EQ(badge->getAnchorPoint().y, 0);
    // With anchor (1, 0) at (38, 2), the badge's bottom-right corner sits 2 points in from the
    // right edge and 2 up from the bottom of the 40-wide button.
    EXPECT_EQ(badge->getPosition().x, 38);
    EXPECT_EQ(badge->getPosition().y, 2);

    // A count below two hides the badge but still writes the number into it, so showing it again
    // later needs only a new count.
    b->setCount(0);
    EXPECT_EQ(b->getCountBadge(), badge) << "made once, then reused";
    EXPECT_FALSE(badge->isVisible());
    EXPECT_STREQ(badge->getText(), "0");
    b->setCount(3);
    EXPECT_TRUE(badge->isVisible());
}

TEST_F(DragButtons, TheControlsTagIsTheDragNodesToo)
{
    DragButton* b = slot();
    // Setting the control's tag also sets the drag node's tag, which is what getChildDragNodeTag
    // reads; setting either child tag afterwards leaves the control's own tag alone.
    b->setTag(7);
    EXPECT_EQ(b->getTag(), 7);
    EXPECT_EQ(b->getDragNode()->getTag(), 7);
    EXPECT_EQ(b->getChildDragNodeTag(), 7);
    b->setChildBtnTag(9);
    EXPECT_EQ(b->getChildBtnTag(), 9);
    b->setChildDragNodeTag(11);
    EXPECT_EQ(b->getChildDragNodeTag(), 11);
    EXPECT_EQ(b->getTag(), 7);
}

TEST_F(DragButtons, TheCarriedNodeIsReplacedAndEmptyingMakesImageAndLabelAfresh)
{
    DragButton* b = slot();
    SCNode* a = SCNode::node();
    SCNode* c = SCNode::node();
    b->setDragNode(a);
    // A second carried node takes the place of the first, which loses its parent; the new one gets
    // kCarriedNodeTag and sits at x = 20, half the 40-wide button.
    b->setDragNode(c);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildDragNode(), c);
    EXPECT_EQ(c->getTag(), DragButton::kCarriedNodeTag);
    EXPECT_EQ(c->getPosition().x, 20);
    // nullptr empties the carried slot and detaches the node that was carried.
    b->setDragNode(nullptr);
    EXPECT_EQ(b->getChildDragNode(), nullptr);
    EXPECT_EQ(c->getParent(), nullptr);

    b->setText("first");
    b->setDragImg("bag/item.png");
    VIZeridu::SCImage* image = b->getDragImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTag(), DragButton::kDragImageTag);
    EXPECT_EQ(image->getPosition().y, 15);
    b->setText(nullptr);  // ignored
    EXPECT_STREQ(b->getTextLabel()->getText(), "first");

    // Emptying removes every child of the drag node, including the text label and the image; the
    // next setText and setDragImg must make new ones under the drag node.
    b->removeDragNodeChild();
    EXPECT_EQ(b->getDragNode()->getChildrenCount(), 0u);
    EXPECT_EQ(b->getDragImage(), nullptr);
    EXPECT_FALSE(b->getDragImgIsVisible());
    b->setText("x");
    b->setDragImg("bag/item.png");
    ASSERT_NE(b->getTextLabel(), nullptr);
    ASSERT_NE(b->getDragImage(), nullptr);
    EXPECT_EQ(b->getTextLabel()->getParent(), b->getDragNode());
    EXPECT_EQ(b->getDragImage()->getParent(), b->getDragNode());
    EXPECT_STREQ(b->getTextLabel()->getText(), "x");
    EXPECT_TRUE(b->getDragImgIsVisible());
    b->setDragImgIsVisible(false);
    EXPECT_FALSE(b->getDragImgIsVisible());

    // A part a script took out of the tree is still safe to reach.
    b->getDragNode()->removeAllChildrenWithCleanup(true);
    // The frame drains the autorelease pool, so the removed parts are no longer kept alive by it
    // when the setters below reach for them.
    frames(1);
    b->setText("y");
    b->setDragImg("bag/item.png");
}

TEST_F(DragButtons, AHiddenDragNodeTakesNoPressAndTheButtonBelowClicks)
{
    DragButton* b = slot();
    b->luaSetClickedSelector(recorder("click"));
    SCDragNode* node = b->getDragNode();
    frames(2);
    // The press lands where the drag node and the inner button overlap; the drag node, drawn
    // above, takes it, so ending it fires no click.
    began(110, 110);
    EXPECT_TRUE(node->isPressed());
    ended(110, 110);
    EXPECT_EQ(seen(), "nil") << "the drag node took the press";

    // Hiding the drag node also turns its dragging off, which lets the next tap fall through to
    // the inner button and fire the recorded click.
    b->setDragNodeIsVisible(false);
    EXPECT_FALSE(b->getDragNodeIsVisible());
    EXPECT_FALSE(node->getDragEnabled());
    frames(2);
    tap(110, 110);
    EXPECT_EQ(seen(), "click:-2:bag/slot.png;");
    b->setDragNodeIsVisible(true);
    EXPECT_TRUE(b->getDragNodeIsVisible());
    EXPECT_TRUE(node->getDragEnabled());
}

TEST_F(DragButtons, WithoutItsPartsTheControlAnswersQuietly)
{
    // On a control without parts, the getters return false, -1 or nullptr and the setters add no
    // child, while setTag still sets the control's own tag.
    BareDragButton* b = BareDragButton::make();
    EXPECT_FALSE(b->getDragImgIsVisible());
    EXPECT_FALSE(b->getDragNodeIsVisible());
    EXPECT_EQ(b->getChildBtnTag(), -1);
    EXPECT_EQ(b->getChildDragNodeTag(), -1);
    EXPECT_EQ(b->getChildDragNode(), nullptr);
    b->hsetTitle("t", "MarkerFelt-Wide", 12, ccc4(255, 255, 255, 255));
    b->hsetBackgroundImage("bag/slot.png");
    b->setDragImg("bag/item.png");
    b->setText("x");
    b->setDragNode(SCNode::node());
    b->removeDragNodeChild();
    b->setDragNodeIsVisible(true);
    b->setContentSize(CCSize(10, 10));
    b->setTag(3);
    b->luaSetClickedSelector(1);
    b->luaSetSelectorOnDragBegin(1);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(b->getTag(), 3);
}

// The label's and the badge's font sizes: 9 and 8 on the smallest screen class, else scaled by
// the UI scale and cut to whole points.
struct FontCase {
    // The UI scale in force while the button is made.
    float uiScale;
    // The expected label and badge font sizes: at 1.5 the label's 9 becomes 13.5, cut to 13, and
    // the badge's 8 becomes 12.
    float text, badge;
};

class DragButtonFonts : public DragButtons, public testing::WithParamInterface<FontCase> {
protected:
    // A label's font size is not read back directly; it is compared through the content size of a
    // fresh label with the same text, font and size.
    static CCSize sizeAt(const char* text, float fontSize)
    {
        return SCLabel::labelWithStringFont(text, "MarkerFelt-Wide", fontSize)->getContentSize();
    }
};

TEST_P(DragButtonFonts, LabelAndBadgeSizesFollowTheScreenClass)
{
    const FontCase& c = GetParam();
    const vqtest::ScopedUiScale scale(c.uiScale);
    DragButton* b = slot();
    b->setText("Torpedo 12");
    b->setCount(12);
    const CCSize label = b->getTextLabel()->getContentSize();
    EXPECT_TRUE(CCSize::CCSizeEqualToSize(label, sizeAt("Torpedo 12", c.text)));
    EXPECT_TRUE(CCSize::CCSizeEqualToSize(b->getCountBadge()->getContentSize(), sizeAt("12", c.badge)));
    EXPECT_FALSE(CCSize::CCSizeEqualToSize(label, sizeAt("Torpedo 12", c.text + 4))) << "sizes tell fonts apart";
}

// Scale 1 is the smallest screen class, where the fixed sizes 9 and 8 apply; the other two scale
// them.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, DragButtonFonts,
                         testing::Values(FontCase{1, 9, 8}, FontCase{1.5f, 13, 12}, FontCase{2, 18, 16}));

}  // namespace
