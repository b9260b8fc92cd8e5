// Points against pixels at content scale 1 and 2: positions, sizes, conversions between spaces,
// touches, vertex z and the camera as they reach the GL matrix; scenes; actions and follow
// driven by the director's frames; a transition's hand-over.
#include <vector>

#include "CCActionTransform.h"
#include "CCCamera.h"
#include "CCTouch.h"
#include "CCTransition.h"
#include "NodeGLFixture.h"

using namespace core2d;
using namespace vqtest;

namespace {

class NodeSpaceTest : public NodeGLFixture {};

TEST_P(NodeSpaceTest, PointsAndPixelsAndConversions)
{
    const float s = scale();
    CCNode* node = CCNode::node();
    node->setPosition(CCPoint(10, 20));
    EXPECT_EQ(node->getPositionInPixels().x, 10 * s);
    EXPECT_EQ(node->getPositionInPixels().y, 20 * s);
    node->setPositionInPixels(CCPoint(30, 40));
    EXPECT_EQ(node->getPosition().x, 30 / s);
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setContentSize(CCSize(100, 50));
    EXPECT_EQ(node->getAnchorPointInPixels().x, 50 * s);
    EXPECT_EQ(node->getAnchorPointInPixels().y, 25 * s);
    node->setContentSizeInPixels(CCSize(40, 20));
    EXPECT_EQ(node->getContentSize().width, 40 / s);
    EXPECT_EQ(node->getAnchorPointInPixels().x, 20);
    node->setVertexZ(5);
    EXPECT_EQ(node->getVertexZ(), 5);

    // A child at (10, 10) of a parent at (100, 50) scaled by 2, both anchored at their corner.
    CCNode* parent = CCNode::node();
    parent->setPosition(CCPoint(100, 50));
    parent->setScale(2);
    CCNode* child = CCNode::node();
    child->setPosition(CCPoint(10, 10));
    child->setContentSize(CCSize(8, 4));
    child->setAnchorPoint(CCPoint(0.5f, 0.5f));
    parent->addChild(child);
    // With a relative anchor the position names the anchor: the corner lies at (6, 8).
    CCPoint p = child->convertToWorldSpace(CCPoint(0, 0));
    EXPECT_FLOAT_EQ(p.x, 112);
    EXPECT_FLOAT_EQ(p.y, 66);
    p = child->convertToWorldSpaceAR(CCPoint(0, 0));
    EXPECT_FLOAT_EQ(p.x, 120);
    EXPECT_FLOAT_EQ(p.y, 70);
    p = child->convertToNodeSpace(CCPoint(120, 70));
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 2);
    p = child->convertToNodeSpaceAR(CCPoint(120, 70));
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);

    // A touch is in view points, origin top left.
    const float winHeight = director()->getWinSize().height;
    CCTouch touch(0, 120, winHeight - 70);
    p = child->convertTouchToNodeSpace(&touch);
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 2);
    p = child->convertTouchToNodeSpaceAR(&touch);
    EXPECT_FLOAT_EQ(p.x, 0);

    const CCRect box = child->boundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 6);
    EXPECT_FLOAT_EQ(box.origin.y, 8);
    EXPECT_FLOAT_EQ(box.size.width, 8);
    EXPECT_FLOAT_EQ(box.size.height, 4);
    EXPECT_FLOAT_EQ(child->boundingBoxInPixels().size.width, 8 * s);
}

// Records the model-view matrix its draw sees.
class MatrixProbe : public CCNode {
public:
    MatrixProbe() { autorelease(); }
    void draw() override { glGetFloatv(GL_MODELVIEW_MATRIX, seen); }
    GLfloat seen[16] = {};
};

TEST_P(NodeSpaceTest, VertexZAndCameraReachTheMatrixInPixels)
{
    const float s = scale();
    director()->setProjection(kCCDirectorProjection2D);  // an identity model-view to start from
    MatrixProbe* probe = new MatrixProbe();
    scene->addChild(probe);
    probe->setVertexZ(5);
    frame();
    EXPECT_FLOAT_EQ(probe->seen[14], 5 * s);

    probe->setVertexZ(0);
    CCCamera* camera = probe->getCamera();
    frame();
    EXPECT_FLOAT_EQ(probe->seen[14], 0);  // a camera at rest is not applied
    camera->setEyeXYZ(1, 2, 3);
    camera->setCenterXYZ(1, 2, 0);
    float x, y, z;
    camera->getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);
    frame();
    EXPECT_FLOAT_EQ(probe->seen[12], -1 * s);  // looking down from (1, 2, 3) in pixels
    EXPECT_FLOAT_EQ(probe->seen[13], -2 * s);
    EXPECT_FLOAT_EQ(probe->seen[14], -3 * s);
    frame();
    EXPECT_FLOAT_EQ(probe->seen[14], -3 * s);  // stays applied until restored
    camera->restore();
    frame();
    EXPECT_FLOAT_EQ(probe->seen[14], 0);
}

TEST_P(NodeSpaceTest, SceneCoversTheWindowFromItsCorner)
{
    const CCSize win = director()->getWinSize();
    EXPECT_EQ(scene->getContentSize().width, win.width);
    EXPECT_EQ(scene->getContentSize().height, win.height);
    EXPECT_EQ(scene->getAnchorPoint().x, 0.5f);
    EXPECT_FALSE(scene->getIsRelativeAnchorPoint());
    EXPECT_TRUE(CCAffineTransformEqualToTransform(scene->nodeToParentTransform(), CCAffineTransformIdentity));
}

TEST_P(NodeSpaceTest, ActionsTickWithTheDirectorOnceTheNodeIsOnStage)
{
    CCNode* node = CCNode::node();
    node->runAction(CCScaleTo::actionWithDuration(1, 2));
    frame(0.5);
    frame(0.5);
    EXPECT_EQ(node->getScale(), 1);
    scene->addChild(node);
    frame(0.5);  // time 0
    frame(0.5);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    frame(0.5);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_P(NodeSpaceTest, FollowCentresTheFollowedNodeWithinTheWorld)
{
    frame();  // the scene is on stage from here
    const CCSize win = director()->getWinSize();
    CCNode* layer = CCNode::node();
    CCNode* hero = CCNode::node();
    layer->addChild(hero);
    scene->addChild(layer);
    hero->setPosition(CCPoint(300, 10));
    layer->runAction(CCFollow::actionWithTarget(hero));
    frame();
    EXPECT_EQ(layer->getPosition().x, win.width / 2 - 300);
    EXPECT_EQ(layer->getPosition().y, win.height / 2 - 10);
    layer->stopAllActions();

    // Narrower than the screen in x: held at the centre value; clamped at the bottom in y.
    CCFollow* follow = CCFollow::actionWithTarget(hero, CCRect(0, 0, win.width / 2, win.height * 4));
    layer->runAction(follow);
    frame();
    EXPECT_EQ(layer->getPosition().x, win.width / 4);
    EXPECT_EQ(layer->getPosition().y, 0);
    CCFollow* copy = static_cast<CCFollow*>(follow->copy());  // follows the same node within the same limits
    layer->stopAllActions();
    layer->setPosition(CCPoint(1, 1));
    layer->runAction(copy);
    copy->release();
    frame();
    EXPECT_EQ(layer->getPosition().x, win.width / 4);
    layer->stopAllActions();

    // Smaller than the screen both ways: never moves.
    layer->setPosition(CCPoint(7, 7));
    layer->runAction(CCFollow::actionWithTarget(hero, CCRect(0, 0, 10, 10)));
    frame();
    EXPECT_EQ(layer->getPosition().x, 7);

    // Done when the followed node leaves the stage.
    hero->removeFromParentAndCleanup(false);
    frame();
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
}

TEST_P(NodeSpaceTest, TransitionFinishHandsOverAtTheNextTick)
{
    frame();
    CCScene* incoming = CCScene::node();
    CCTransitionScene* transition = CCTransitionScene::transitionWithDuration(1, incoming);
    director()->replaceScene(transition);
    frame();
    EXPECT_EQ(director()->getRunningScene(), transition);
    incoming->setScale(3);
    incoming->getCamera()->setEyeXYZ(0, 0, 9);
    transition->finish();
    EXPECT_FALSE(scene->getIsVisible());
    EXPECT_EQ(incoming->getScale(), 1);
    EXPECT_FALSE(incoming->getCamera()->getDirty());
    frame();  // the tick hands the incoming scene over; the same frame switches to it
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(incoming->getIsRunning());
}

INSTANTIATE_TEST_SUITE_P(Scales, NodeSpaceTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
