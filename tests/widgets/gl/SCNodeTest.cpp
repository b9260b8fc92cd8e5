// The base widget on a running director: the background fill, the not-added clean-up, the
// per-frame touch routing (order, claiming, the delay of a visibility change) and the clip state
// moving down one generation per frame.
#include <string>

#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "CCTouchDispatcher.h"
#include "SCButton.h"
#include "SCNode.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCNode;

namespace {

// A widget that counts its ticks and its destruction, and can clip like a scrolling container.
class ProbeWidget : public SCNode {
public:
    static int destroyed;
    int ticks = 0;

    static ProbeWidget* node()
    {
        ProbeWidget* w = new ProbeWidget();
        w->autorelease();
        return w->init() ? w : nullptr;
    }
    ~ProbeWidget() override { ++destroyed; }
    void tick(float) { ++ticks; }
    void clipTo(const CCRect& rect)
    {
        clipping = true;
        clipRect = rect;
        clipPassOn = true;
    }
};
int ProbeWidget::destroyed = 0;

class SCNodeTest : public vqtest::WidgetFixture {
protected:
    // A button of w x h points at (x, y), scale 1, whose began handler records "<label>".
    SCButton* button(float x, float y, float w, float h, const std::string& label)
    {
        SCButton* b = SCButton::button(0);
        b->setScale(1);
        b->setContentSize(CCSize(w, h));
        b->setPosition(CCPoint(x, y));
        b->luaSetSelectorOnClickBegan(recorder(label));
        return b;
    }
    // A plain widget over the whole window whose script touch handler records "<label><n>",
    // n being the number of touches it was handed.
    SCNode* plainListener(const std::string& label)
    {
        SCNode* w = SCNode::node();
        w->registerScriptTouchHandler(handler(("return function(event, points) seen = (seen or '') .. '" + label +
                                               "' .. (#points / 2) .. ';' end")
                                                  .c_str()),
                                      true);
        w->setTouchEnabled(true);
        return w;
    }
};

}  // namespace

TEST_F(SCNodeTest, ABackgroundFillsTheContentRectangle)
{
    SCNode* widget = SCNode::node();
    ASSERT_NE(widget, nullptr);
    // Window-sized until told otherwise, with nothing recorded.
    EXPECT_EQ(widget->getContentSize().width, 480);
    EXPECT_EQ(widget->getContentSize().height, 320);
    EXPECT_EQ(widget->getobContentSize().width, 0);
    EXPECT_FALSE(widget->init());

    widget->setContentSize(CCSize(50, 50));
    widget->setPosition(CCPoint(10, 10));
    widget->setBackgroundColor(ccColor4B{255, 0, 0, 255});
    scene->addChild(widget);
    frames(1);
    EXPECT_EQ(readPixel(30, 30), vqtest::kRed);
    EXPECT_EQ(readPixel(11, 11), vqtest::kRed);
    EXPECT_EQ(readPixel(70, 70), vqtest::kBackdrop);

    widget->setBackgroundColor(ccColor4B{255, 0, 0, 0});
    frames(1);
    EXPECT_EQ(readPixel(30, 30), vqtest::kBackdrop);
}

TEST_F(SCNodeTest, AWidgetNotAddedByTheNextTickIsCleanedUp)
{
    ProbeWidget::destroyed = 0;
    // Scheduling before the widget is added joins the pending check (the scheduler would stop
    // the program for a paused selector beside it).
    ProbeWidget* lost = ProbeWidget::node();
    lost->schedule(schedule_selector(ProbeWidget::tick));
    ProbeWidget* kept = ProbeWidget::node();
    kept->retain();  // held, but not added in time
    kept->schedule(schedule_selector(ProbeWidget::tick));
    ProbeWidget* spared = ProbeWidget::node();
    spared->retain();
    spared->undoCleanupIfNotBeAdded();
    spared->schedule(schedule_selector(ProbeWidget::tick));
    ProbeWidget* added = ProbeWidget::node();
    scene->addChild(added);
    added->schedule(schedule_selector(ProbeWidget::tick));

    frames(1);
    // The unheld one went at the first tick; the held one lost its selector there.
    EXPECT_EQ(ProbeWidget::destroyed, 1);
    const int keptTicks = kept->ticks;
    scene->addChild(kept);
    scene->addChild(spared);
    frames(2);
    EXPECT_EQ(kept->ticks, keptTicks);
    EXPECT_GE(spared->ticks, 1);
    EXPECT_GE(added->ticks, 2);
    kept->removeFromParentAndCleanup(true);
    spared->removeFromParentAndCleanup(true);
    kept->release();
    spared->release();
    EXPECT_EQ(ProbeWidget::destroyed, 3);
}

TEST_F(SCNodeTest, TheLaterDrawnWidgetIsServedFirstAndItsClaimEmptiesTheSet)
{
    SCNode* below = plainListener("below");
    scene->addChild(below);
    SCButton* first = button(100, 100, 40, 40, "first");
    SCButton* second = button(120, 100, 40, 40, "second");
    scene->addChild(first);
    scene->addChild(second);
    frames(2);

    // Neither claims a beginning touch: both see it, the one on top first, then the widget below.
    began(130, 110);
    EXPECT_EQ(seen(), "second:-1:default;first:-1:default;below1;");
    ended(300, 300);

    // Swallowing, the top one leaves an empty set to the others; they are still called.
    forget();
    second->setTouchForce(true);
    began(130, 110);
    EXPECT_EQ(seen(), "second:-1:default;below0;");
    ended(300, 300);

    // A higher z order draws later at equal arrival.
    forget();
    first->setTouchForce(true);
    scene->reorderChild(first, 1);
    frames(2);
    began(130, 110);
    EXPECT_EQ(seen(), "first:-1:default;below0;");
    ended(300, 300);
}

TEST_F(SCNodeTest, VisibilityChangesReachTouchesTwoFramesLate)
{
    SCNode* widget = plainListener("w");
    scene->addChild(widget);
    frames(2);

    widget->setIsVisible(false);
    tap(10, 10);
    frames(1);
    tap(10, 10);
    frames(1);
    tap(10, 10);
    EXPECT_EQ(seen(), "w1;w1;w1;w1;");  // began and ended of the first two taps only

    forget();
    widget->setIsVisible(true);
    tap(10, 10);
    frames(1);
    tap(10, 10);
    frames(1);
    tap(10, 10);
    EXPECT_EQ(seen(), "w1;w1;");
}

TEST_F(SCNodeTest, ClipStateMovesDownOneGenerationPerFrame)
{
    ProbeWidget* box = ProbeWidget::node();
    scene->addChild(box);
    box->clipTo(CCRect(0, 0, 200, 120));
    SCNode* child = SCNode::node();
    SCNode* grandchild = SCNode::node();
    box->addChild(child);
    child->addChild(grandchild);
    EXPECT_FALSE(child->isClipping());

    frames(1);
    EXPECT_TRUE(child->isClipping());
    EXPECT_FALSE(grandchild->isClipping());
    frames(1);
    EXPECT_TRUE(grandchild->isClipping());
    EXPECT_EQ(grandchild->getClipRect().size.width, 200);
    EXPECT_EQ(grandchild->getClipRect().size.height, 120);

    // Plain engine nodes are never added to a widget.
    CCNode* plain = CCNode::node();
    child->addChild(plain);
    child->addChild(plain, 1);
    child->addChild(plain, 1, 5);
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 1u);
    grandchild->setTag(-1);
    EXPECT_EQ(child->getChildByTag(-1), nullptr);
}

TEST_F(SCNodeTest, APressOutsideTheClipRectangleIsIgnored)
{
    ProbeWidget* box = ProbeWidget::node();
    scene->addChild(box);
    box->clipTo(CCRect(0, 0, 120, 480));
    // Half of the button lies right of the clip edge at x = 120.
    box->addChild(button(100, 100, 40, 40, "b"));
    frames(3);

    tap(130, 110);
    EXPECT_EQ(seen(), "nil");
    tap(110, 110);
    EXPECT_EQ(seen(), "b:-1:default;");
}
