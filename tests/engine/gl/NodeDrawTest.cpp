// What visits draw, read back from the frame at content scale 1 and 2: sibling order by z and
// arrival, a child under a rotated and scaled parent, a chain deeper than the GL matrix stack,
// and a node drawn through an active grid.
#include "CCGrid.h"
#include "CCTexture2D.h"
#include "NodeGLFixture.h"

using namespace core2d;
using namespace vqtest;

namespace {

class NodeDrawTest : public NodeGLFixture {};

TEST_P(NodeDrawTest, ChildrenDrawByZThenArrivalAndReorderMovesOneLast)
{
    // Relative to the parent: the parent's own yellow 0..60; children red 10..40 (z 0),
    // green 0..70 (z -1, so under the parent), blue 30..50 (z 0, added after red).
    ColorQuad* parent = new ColorQuad(kYellow, 60, 20);
    ColorQuad* red = new ColorQuad(kRed, 30, 20);
    ColorQuad* green = new ColorQuad(kGreen, 70, 20);
    ColorQuad* blue = new ColorQuad(kBlue, 20, 20);
    red->setPosition(CCPoint(10, 0));
    blue->setPosition(CCPoint(30, 0));
    parent->setPosition(CCPoint(10, 10));
    parent->addChild(red, 0);
    parent->addChild(green, -1);
    parent->addChild(blue, 0);
    scene->addChild(parent);

    captureFrame();
    EXPECT_EQ(at(15, 20), kYellow);  // parent over the z -1 child
    EXPECT_EQ(at(25, 20), kRed);
    EXPECT_EQ(at(45, 20), kBlue);    // added later, drawn later
    EXPECT_EQ(at(65, 20), kYellow);
    EXPECT_EQ(at(75, 20), kGreen);
    EXPECT_EQ(at(85, 20), kClear);

    parent->reorderChild(red, 0);
    captureFrame();
    EXPECT_EQ(at(45, 20), kRed);
    EXPECT_EQ(at(55, 20), kBlue);

    // An invisible node hides its subtree and is not drawn.
    parent->setIsVisible(false);
    captureFrame();
    EXPECT_EQ(at(25, 20), kClear);
    EXPECT_EQ(at(75, 20), kClear);
}

TEST_P(NodeDrawTest, ChildUnderARotatedScaledParent)
{
    CCNode* parent = CCNode::node();
    parent->setPosition(CCPoint(100, 80));
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    ColorQuad* child = new ColorQuad(kRed, 10, 10);
    child->setPosition(CCPoint(10, 0));
    parent->addChild(child);
    scene->addChild(parent);

    // The child's square (10..20, 0..10) becomes x 100..120, y 40..60.
    captureFrame();
    EXPECT_EQ(at(110, 50), kRed);
    EXPECT_EQ(at(101, 41), kRed);
    EXPECT_EQ(at(118, 58), kRed);
    EXPECT_EQ(at(110, 70), kClear);  // where a counter-clockwise turn would put it
    EXPECT_EQ(at(122, 50), kClear);
    EXPECT_EQ(at(98, 50), kClear);

    const CCPoint world = child->convertToWorldSpace(CCPoint(5, 5));
    EXPECT_NEAR(world.x, 110, 1e-3);
    EXPECT_NEAR(world.y, 50, 1e-3);
    const CCPoint back = child->convertToNodeSpace(CCPoint(110, 50));
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
}

TEST_P(NodeDrawTest, ChainDeeperThanTheMatrixStackDrawsInPlace)
{
    GLint capacity = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &capacity);
    const int depth = capacity + 8;  // 40 on a stack of 32
    CCNode* top = CCNode::node();
    CCNode* link = top;
    for (int i = 1; i < depth; ++i) {
        CCNode* next = CCNode::node();
        next->setPosition(CCPoint(2, 1));
        link->addChild(next);
        link = next;
    }
    link->addChild(new ColorQuad(kRed, 6, 6));
    CCNode* holder = CCNode::node();
    holder->setPosition(CCPoint(20, 20));
    holder->addChild(top);
    ColorQuad* after = new ColorQuad(kBlue, 6, 6);  // drawn after the chain unwinds
    after->setPosition(CCPoint(150, 10));
    holder->addChild(after);
    scene->addChild(holder);

    while (glGetError() != GL_NO_ERROR) {
    }
    captureFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const float leafX = 20 + 2.0f * (depth - 1);
    const float leafY = 20 + 1.0f * (depth - 1);
    EXPECT_EQ(at(leafX + 3, leafY + 3), kRed);
    EXPECT_EQ(at(leafX - 1, leafY + 3), kClear);
    EXPECT_EQ(at(173, 33), kBlue);
    EXPECT_EQ(at(167, 33), kClear);
    GLint stackDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackDepth);
    EXPECT_EQ(stackDepth, 1);
}

// A mesh that draws nothing and counts its draws.
class CountingGrid : public CCGridBase {
public:
    CountingGrid() { autorelease(); }
    void blit() override { ++blits; }
    void reuse() override {}
    void calculateVertexPoints() override {}
    int blits = 0;
};

TEST_P(NodeDrawTest, ActiveGridWrapsTheSubtreeAndRestoresTheProjection)
{
    CCNode* holder = CCNode::node();
    holder->setPosition(CCPoint(50, 30));
    ColorQuad* gridded = new ColorQuad(kGreen, 10, 10);
    gridded->setPosition(CCPoint(5, 5));
    holder->addChild(gridded);
    scene->addChild(holder);
    ColorQuad* sibling = new ColorQuad(kBlue, 10, 10);
    sibling->setPosition(CCPoint(100, 30));
    scene->addChild(sibling);

    CountingGrid* grid = new CountingGrid();
    gridded->setGrid(grid);
    frame();
    EXPECT_EQ(grid->blits, 0);  // inactive: drawn as usual

    grid->setActive(true);
    captureFrame();
    EXPECT_EQ(grid->blits, 1);
    // Drawn in the grid's projection with its ancestors' transforms re-applied.
    EXPECT_EQ(at(60, 40), kGreen);
    EXPECT_EQ(at(105, 35), kBlue);  // the sibling after it is drawn in the director's projection

    grid->setActive(false);
    captureFrame();
    EXPECT_EQ(grid->blits, 1);
    EXPECT_EQ(at(60, 40), kGreen);
    EXPECT_EQ(at(105, 35), kBlue);
}

// A one-cell mesh that draws the grid's texture over the whole window, moved right by 100 pixels.
class ShiftingGrid : public CCGridBase {
public:
    ShiftingGrid() { autorelease(); }
    void blit() override
    {
        const CCSize c = getTexture()->getContentSizeInPixels();
        const float u = c.width / getTexture()->getPixelsWide();
        const float v = c.height / getTexture()->getPixelsHigh();
        const GLfloat vertices[] = {100, 0, 100 + c.width, 0, 100, c.height, 100 + c.width, c.height};
        const GLfloat texCoords[] = {0, 0, u, 0, 0, v, u, v};
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    void reuse() override {}
    void calculateVertexPoints() override {}
};

TEST_P(NodeDrawTest, ActiveGridDrawsTheSubtreeThroughItsTexture)
{
    ColorQuad* gridded = new ColorQuad(kGreen, 10, 10);
    gridded->setPosition(CCPoint(20, 30));
    scene->addChild(gridded);
    ShiftingGrid* grid = new ShiftingGrid();
    ASSERT_TRUE(grid->initWithSize(ccg(1, 1)));
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 512u);
    EXPECT_EQ(grid->getStep().x, 480);
    gridded->setGrid(grid);
    grid->setActive(true);

    captureFrame();
    const float shift = 100 / scale();
    EXPECT_EQ(at(25, 35), kClear);  // nothing reached the screen directly
    EXPECT_EQ(at(25 + shift, 35), kGreen);
    EXPECT_EQ(at(15 + shift, 35), kClear);
}

INSTANTIATE_TEST_SUITE_P(Scales, NodeDrawTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
