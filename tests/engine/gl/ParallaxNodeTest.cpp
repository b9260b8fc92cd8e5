// Parallax children placed by ratio and offset when added and whenever the node's absolute
// position changed before a visit, and their entries dropped with them.
#include "AssertText.h"
#include "CCParallaxNode.h"
#include "DirectorFixture.h"

using namespace core2d;

namespace {

class ParallaxNodeTest : public vqtest::DirectorFixture {};

void expectAt(CCNode* node, float x, float y)
{
    EXPECT_FLOAT_EQ(node->getPosition().x, x);
    EXPECT_FLOAT_EQ(node->getPosition().y, y);
}

}  // namespace

TEST_F(ParallaxNodeTest, ChildrenFollowTheAbsolutePositionByTheirRatio)
{
    CCNode* root = CCNode::node();
    CCParallaxNode* parallax = CCParallaxNode::node();
    root->addChild(parallax);
    parallax->setPosition(CCPoint(100, 0));
    CCNode* child = CCNode::node();
    parallax->addChild(child, 1u, CCPoint(0.5f, 1), CCPoint(10, 20));
    expectAt(child, 60, 20);
    EXPECT_EQ(child->getParent(), parallax);
    EXPECT_EQ(child->getZOrder(), 1);

    parallax->visit();
    expectAt(child, -40, 20);  // 100 * 0.5 - 100 + 10

    // Nothing moved: the child keeps a position set in between.
    child->setPosition(CCPoint(1, 1));
    parallax->visit();
    expectAt(child, 1, 1);

    // Moving only the parent moves the absolute position.
    root->setPosition(CCPoint(0, 50));
    parallax->visit();
    expectAt(child, -40, 20);  // y: 50 * 1 - 50 + 20
    root->setPosition(CCPoint(100, 0));
    parallax->visit();
    expectAt(child, -90, 20);  // 200 * 0.5 - 200 + 10
}

TEST_F(ParallaxNodeTest, FirstVisitPlacesEveryChildAndEntriesGrowPastFive)
{
    CCParallaxNode* parallax = CCParallaxNode::node();
    CCNode* children[7];
    for (int i = 0; i < 7; ++i) {
        children[i] = CCNode::node();
        parallax->addChild(children[i], 0u, CCPoint(float(i), 0), CCPoint(0, float(i)));
    }
    EXPECT_EQ(parallax->getParallaxArray()->num, 7u);
    // The node stands at the origin, unlike the remembered start position (-100, -100).
    children[3]->setPosition(CCPoint(7, 7));
    parallax->visit();
    expectAt(children[3], 0, 3);
}

TEST_F(ParallaxNodeTest, RemovingAChildDropsItsEntry)
{
    CCParallaxNode* parallax = CCParallaxNode::node();
    CCNode* a = CCNode::node();
    CCNode* b = CCNode::node();
    CCNode* plain = CCNode::node();
    parallax->addChild(a, 0u, CCPoint(1, 1), CCPoint(0, 0));
    parallax->addChild(b, 0u, CCPoint(2, 2), CCPoint(5, 5));
    parallax->CCNode::addChild(plain);

    parallax->removeChild(a, true);
    ASSERT_EQ(parallax->getParallaxArray()->num, 1u);
    EXPECT_EQ(static_cast<CCPointObject*>(parallax->getParallaxArray()->arr[0])->getChild(), b);
    EXPECT_EQ(a->getParent(), nullptr);

    // A child without an entry is still removed as a node child.
    parallax->removeChild(plain, true);
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(parallax->getChildren()->count(), 1u);

    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parallax->getParallaxArray()->num, 0u);
    EXPECT_EQ(parallax->getChildren()->count(), 0u);
    parallax->visit();  // no entry left to place
}

TEST_F(ParallaxNodeTest, ChildrenWithoutRatioOrNullStopTheProgram)
{
    CCParallaxNode* parallax = CCParallaxNode::node();
    EXPECT_CC_ASSERT(parallax->addChild(CCNode::node(), 1u, 7), "0");
    EXPECT_CC_ASSERT(parallax->addChild(nullptr, 1u, CCPoint(1, 1), CCPoint(0, 0)), "child != __null");
}
