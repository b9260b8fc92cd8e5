// Action nodes under the real scheduler and action manager: each kind of motion calls its own
// handler with the node's tag, handlers of one kind leave the others alone, auto remove on the
// first notified end, silent motions, and the curve built with its points in order.
#include <gtest/gtest.h>

#include "ActionNode.h"
#include "CCActionComposite.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCScheduler.h"
#include "WidgetFixture.h"

using namespace core2d;

namespace {

class ActionNodeTest : public vqtest::WidgetFixture {
protected:
    // An action node on the scene at the origin with tag 7 and a recorder for every kind of end.
    ActionNode* actionNode()
    {
        ActionNode* n = ActionNode::newActionNode();
        EXPECT_NE(n, nullptr);
        n->setTag(7);
        n->luaSetSelectorOnMoveEnd(recorder("move"));
        n->luaSetSelectorOnScaleEnd(recorder("scale"));
        n->luaSetSelectorOnOneTwosEnd(recorder("pair"));
        n->luaSetSelectorOnActionsEnd(recorder("actions"));
        n->retain();  // looked at after it leaves
        kept = n;
        scene->addChild(n);
        return n;
    }
    void TearDown() override
    {
        if (kept)
            kept->release();
        WidgetFixture::TearDown();
    }
    // Steps the scheduler (and with it the action manager) by seconds, a quarter at a time. An
    // action's first step only starts its clock: it has run for a quarter less.
    static void run(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.25f)
            CCScheduler::sharedScheduler()->tick(0.25f);
    }

    ActionNode* kept = nullptr;
};

}  // namespace

TEST_F(ActionNodeTest, EachMotionEndsWithItsOwnHandlerAndTheNodesTag)
{
    ActionNode* n = actionNode();
    n->moveTo(CCPoint(100, 50), 1, true);
    n->scale(2, 3, 2, true);
    run(0.75f);
    EXPECT_EQ(seen(), "nil");
    run(0.75f);
    EXPECT_EQ(seen(), "move:7:nil;");
    EXPECT_EQ(n->getPosition().x, 100);
    EXPECT_EQ(n->getPosition().y, 50);
    run(1);
    EXPECT_EQ(seen(), "move:7:nil;scale:7:nil;");
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);

    forget();
    n->moveAndSpawnTo(CCPoint(10, 20), 1, true);
    // Kinds of change the spawn does not make, so that the end values are all clear.
    n->actionOneTwos(CCScaleTo::actionWithDuration(0.5f, 1), CCDelayTime::actionWithDuration(1), true);
    n->setActions(CCDelayTime::actionWithDuration(0.5f), true);
    n->actionOneTwos(nullptr, CCScaleTo::actionWithDuration(1, 1), true);  // half a pair: nothing
    run(2);
    const std::string s = seen();
    EXPECT_NE(s.find("move:7:nil;"), std::string::npos) << s;
    EXPECT_NE(s.find("pair:7:nil;"), std::string::npos) << s;
    EXPECT_NE(s.find("actions:7:nil;"), std::string::npos) << s;
    EXPECT_EQ(s.size(), std::string("move:7:nil;pair:7:nil;actions:7:nil;").size()) << s;
    EXPECT_EQ(n->getPosition().x, 10);
    EXPECT_FLOAT_EQ(n->getRotation(), 360);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1);
}

TEST_F(ActionNodeTest, AHandlerOfOneKindLeavesTheOthersInPlace)
{
    ActionNode* n = ActionNode::newActionNode();
    scene->addChild(n);
    n->setTag(3);
    n->luaSetSelectorOnMoveEnd(recorder("move"));
    n->luaSetSelectorOnScaleEnd(recorder("scale"));
    n->moveTo(CCPoint(1, 1), 0.5f, true);
    n->scale(2, 2, 0.5f, true);
    n->setActions(CCRotateBy::actionWithDuration(0.5f, 10), true);  // no handler of its kind
    run(1);
    const std::string s = seen();
    EXPECT_NE(s.find("move:3:nil;"), std::string::npos) << s;
    EXPECT_NE(s.find("scale:3:nil;"), std::string::npos) << s;
    EXPECT_EQ(s.find("actions"), std::string::npos) << s;
}

TEST_F(ActionNodeTest, AutoRemoveLeavesAtTheFirstNotifiedEnd)
{
    ActionNode* n = actionNode();
    n->setAutoRemove(true);
    n->moveTo(CCPoint(40, 0), 2, false);    // silent: never removes
    n->scale(3, 3, 4, true);                 // still running when the node goes
    n->setActions(CCDelayTime::actionWithDuration(1), true);
    run(0.75f);
    EXPECT_EQ(n->getParent(), scene);
    run(0.5f);
    EXPECT_EQ(seen(), "actions:7:nil;");
    EXPECT_EQ(n->getParent(), nullptr);
    const float scaleWhenRemoved = n->getScale();
    EXPECT_LT(scaleWhenRemoved, 3);
    run(4);
    EXPECT_EQ(seen(), "actions:7:nil;");  // the scale stopped with the removal
    EXPECT_EQ(n->getScale(), scaleWhenRemoved);
}

TEST_F(ActionNodeTest, WithoutNotifyNothingIsCalledOrRemoved)
{
    ActionNode* n = actionNode();
    n->setAutoRemove(true);
    n->moveTo(CCPoint(5, 5), 0.5f, false);
    n->moveAndSpawnTo(CCPoint(6, 6), 0.5f, false);
    n->scale(2, 2, 0.5f, false);
    n->actionOneTwos(CCRotateBy::actionWithDuration(0.5f, 1), CCScaleTo::actionWithDuration(0.5f, 1), false);
    n->setActions(CCRotateBy::actionWithDuration(0.5f, 1), false);
    run(2);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(n->getParent(), scene);
}

TEST_F(ActionNodeTest, BezierIsAnUnstartedCurveThroughItsControlPointsInOrder)
{
    CCActionInterval* curve =
        ActionNode::Bezier(2, CCPoint(200, 200), CCPoint(100, 0), CCPoint(0, 100));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->getTarget(), nullptr);
    EXPECT_FLOAT_EQ(curve->getDuration(), 2);

    ActionNode* n = actionNode();
    n->setActions(curve, true);
    run(0.75f);  // a quarter of the way: weighted towards the first control point
    EXPECT_NEAR(n->getPosition().x, 45.3125, 1e-3);
    EXPECT_NEAR(n->getPosition().y, 17.1875, 1e-3);
    run(1.75f);
    EXPECT_EQ(n->getPosition().x, 200);
    EXPECT_EQ(n->getPosition().y, 200);
    EXPECT_EQ(seen(), "actions:7:nil;");
}
