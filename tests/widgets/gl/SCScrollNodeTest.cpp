// The scroll node: dragging a 960 x 640 map in the 480 x 320 window (held so that it covers the
// window), moves outside the window left to the widgets below, positions written back, and
// the drifting strip with its wrap-around.
#include <gtest/gtest.h>

#include "CCSet.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCScrollNode.h"
#include "TextFixture.h"

using namespace core2d;
using VIZeridu::SCImage;
using VIZeridu::SCNode;
using VIZeridu::SCScrollNode;

namespace {

// A touch-enabled widget that counts the moved events reaching it with a touch left in the set.
class MoveProbe : public SCNode {
public:
    static MoveProbe* probe()
    {
        MoveProbe* p = new MoveProbe();
        p->autorelease();
        p->init();
        p->setTouchEnabled(true);
        return p;
    }
    void registerWithTouchDispatcher() override { registerStandardWidgetDelegate(); }
    // The bool adds one per event, and only when the set is non-null and holds at least one touch,
    // so a missing or empty set counts nothing.
    void ccTouchesMoved(CCSet* touches, CCEvent*) override { moves += touches && touches->count() > 0; }
    int moves = 0;
};

class SCScrollNodeTest : public vqtest::TextFixture {
protected:
    // A scroll node on the scene carrying a 960 x 640 map.
    SCScrollNode* mapNode()
    {
        // The image is written before the node exists and is loaded by name; its 960 x 640 size
        // against the 480 x 320 node gives the clamp limits of -480 in x and -320 in y.
        writeImage("map.png", 960, 640, vqtest::kBlue);
        SCScrollNode* node = SCScrollNode::newSCScrollNode(480, 320);
        scene->addChild(node);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value; a failed load is reported and the node is still returned.
        EXPECT_TRUE(node->setImageFile("map.png"));
        return node;
    }
    float mapX(SCScrollNode* node) { return node->getMapLayer()->getPosition().x; }
};

}  // namespace

TEST_F(SCScrollNodeTest, DragsStopWhereTheMapWouldUncoverTheWindow)
{
    SCScrollNode* node = mapNode();
    ASSERT_NE(node->getMapLayer(), nullptr);
    EXPECT_EQ(node->getMapLayer()->getTag(), SCScrollNode::MapLayerTag);
    EXPECT_EQ(node->getMapLayer()->getContentSize().width, 960);
    EXPECT_EQ(node->getMapLayer()->getContentSize().height, 640);
    frames(2);

    began(100, 100);
    moved(110.7f, 100);  // whole points only: 10
    EXPECT_EQ(mapX(node), 0);  // would reach 10: held at 0
    // The step is +20 in x and -5 in y: x is held at 0 again, while y, which may go down to -320,
    // takes the -5.
    moved(130, 95);
    EXPECT_EQ(mapX(node), 0);
    EXPECT_EQ(node->getMapLayer()->getPosition().y, -5);
    // The step of -100 is applied to the held position 0, not to the unheld +30, so the map lands
    // exactly at -100.
    moved(30, 95);
    EXPECT_EQ(mapX(node), -100);
    ended(30, 95);

    CCPoint at(-300, -100);
    // Starting from -300, a drag of -200 would give -500, past the lower limit of -480.
    node->setMapPos(at);
    began(300, 100);
    moved(100, 100);  // would reach -500
    EXPECT_EQ(mapX(node), -480);
    // The +20 step is added to the held -480, giving -460.
    moved(120, 100);
    EXPECT_EQ(mapX(node), -460);
    ended(120, 100);
    // The node point is the map position negated: map (-460, -100) reads as (460, 100).
    EXPECT_EQ(node->getCurNodePoint().x, 460);
    EXPECT_EQ(node->getCurNodePoint().y, 100);
}

TEST_F(SCScrollNodeTest, SetMapPosWritesTheClampedPositionBack)
{
    SCScrollNode* node = mapNode();
    // Positive values are held at 0 and values past the limits at -480 and -320, while fractions
    // pass unchanged, unlike drags, which move by whole points.
    const struct {
        CCPoint asked, held;
    } cases[] = {
        {CCPoint(50, 10), CCPoint(0, 0)},
        {CCPoint(-500, -1000), CCPoint(-480, -320)},
        {CCPoint(-200.5f, -100.25f), CCPoint(-200.5f, -100.25f)},
    };
    for (const auto& c : cases) {
        CCPoint p = c.asked;
        node->setMapPos(p);
        EXPECT_EQ(p.x, c.held.x);
        EXPECT_EQ(p.y, c.held.y);
        EXPECT_EQ(mapX(node), c.held.x);
    }
    // Without a map there is nothing to place and nothing to clamp against.
    SCScrollNode* bare = SCScrollNode::newSCScrollNode(480, 320);
    scene->addChild(bare);
    CCPoint p(50, 10);
    // Without a map the point is handed back as asked and the node point stays at 0.
    bare->setMapPos(p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(bare->getCurNodePoint().x, 0);
    EXPECT_EQ(bare->getNodeByTag(5), nullptr);
}

TEST_F(SCScrollNodeTest, AMoveOutsideTheWindowIsLeftToTheWidgetsBelow)
{
    MoveProbe* below = MoveProbe::probe();
    scene->addChild(below);
    SCScrollNode* node = mapNode();
    // Shifted up by 100, the node's space puts window y 50 at -50: outside.
    node->setPosition(CCPoint(0, 100));
    CCPoint start(-100, -100);
    node->setMapPos(start);
    frames(2);

    began(200, 200);
    // The finger is outside the node's space, so the map stays at -100 and this move reaches the
    // probe below.
    moved(180, 50);
    EXPECT_EQ(mapX(node), -100);
    EXPECT_EQ(below->moves, 1);
    // Back inside, the x step is measured from 200, the last point the node used, not from the
    // ignored 180: 180 - 200 = -20 gives -120.
    moved(180, 200);
    EXPECT_EQ(mapX(node), -120);
    EXPECT_EQ(below->moves, 1);  // claimed
    ended(180, 200);
}

TEST_F(SCScrollNodeTest, MapImagesAndAddedWidgetsGoOnTheMapLayer)
{
    SCScrollNode* node = SCScrollNode::newSCScrollNode(480, 320);
    scene->addChild(node);
    // A name that does not resolve makes setImageFile return false.
    EXPECT_FALSE(node->setImageFile("missing.png"));
    ASSERT_NE(node->getMapLayer(), nullptr);  // made before the name is looked up
    // The file holds text rather than image data, yet setImageFile reports true and puts no child
    // on the map layer.
    bundle.write("common/broken.pn", "not an image");
    EXPECT_TRUE(node->setImageFile("broken.png"));
    EXPECT_EQ(node->getMapLayer()->getChildrenCount(), 0u);

    writeImage("small.png", 20, 10, vqtest::kRed);
    EXPECT_TRUE(node->setImageFile("small.png"));
    SCNode* marker = SCNode::node();
    marker->setTag(7);
    node->addNode(marker);
    // A null node is ignored: the count of 2 is the small image and the marker.
    node->addNode(nullptr);
    EXPECT_EQ(node->getNodeByTag(7), marker);
    EXPECT_EQ(node->getMapLayer()->getChildrenCount(), 2u);
    frames(1);
    // All 200 pixels of the 20 x 10 corner at the window origin are red, so the small image is
    // drawn from the layer's origin.
    EXPECT_EQ(colouredIn(0, 0, 20, 10, vqtest::kRed), 20 * 10);
}

TEST_F(SCScrollNodeTest, TheStripDriftsLeftAndWrapsOneImageAtATime)
{
    SCScrollNode* node = mapNode();
    writeImage("cloud.png", 100, 20, vqtest::kWhite);
    node->setscrollImage("cloud.png", 0);  // every tick
    SCImage* strip[3];
    for (int i = 0; i < 3; ++i) {
        strip[i] = node->getStripImage(i);
        ASSERT_NE(strip[i], nullptr);
        EXPECT_EQ(strip[i]->getParent(), node->getMapLayer());
        EXPECT_EQ(strip[i]->getScale(), 2);
        EXPECT_EQ(strip[i]->getPosition().y, 30);
    }
    EXPECT_EQ(strip[0]->getPosition().x, 0);
    EXPECT_EQ(strip[1]->getPosition().x, 280);
    EXPECT_EQ(strip[2]->getPosition().x, 560);

    frames(1);
    node->setScrollStatus(true);
    // Each tick moves every image 2 points left: 101 ticks take image 0 from 0 to -202 and image 1
    // from 280 to 78.
    frames(101);  // image 1 reaches -202, past -200
    EXPECT_EQ(strip[0]->getPosition().x, -202);
    EXPECT_EQ(strip[1]->getPosition().x, 78);
    // On this tick image 0, now past -200, jumps to 960, the map width, and no other image moves:
    // image 2 stays at 560 - 202 = 358.
    frames(1);
    EXPECT_EQ(strip[0]->getPosition().x, 960);
    EXPECT_EQ(strip[1]->getPosition().x, 78);
    EXPECT_EQ(strip[2]->getPosition().x, 358);
    // After the wrap all three images drift again by 2 points a tick, the wrapped one included.
    frames(1);
    EXPECT_EQ(strip[0]->getPosition().x, 958);
    EXPECT_EQ(strip[1]->getPosition().x, 76);

    node->setScrollStatus(false);
    // With the status off the ticks no longer move the strip.
    frames(3);
    EXPECT_EQ(strip[1]->getPosition().x, 76);
    node->setscroll_ImagePosition(CCPoint(5, 6));
    EXPECT_EQ(strip[0]->getPosition().y, 6);
}

TEST_F(SCScrollNodeTest, AStripWithoutAMapLayerIsNotMadeAndTheTimerStillTicks)
{
    writeImage("cloud.png", 100, 20, vqtest::kWhite);
    SCScrollNode* node = SCScrollNode::newSCScrollNode(480, 320);
    scene->addChild(node);
    // Without a map layer no strip is made, and setscrollImage does not create the layer either.
    node->setscrollImage("cloud.png", 0);
    EXPECT_EQ(node->getStripImage(0), nullptr);
    EXPECT_EQ(node->getMapLayer(), nullptr);
    node->setScrollStatus(true);
    frames(3);
    // A missing image with no map layer adds nothing to the node as well.
    node->setscrollImage("missing.png", 0);
    frames(1);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}
