// Grids and the grid actions' life cycle: mesh layouts, refused sizes, reuse, installing,
// stopping and reusing grids on a node, the amplitude wrappers, and pictures drawn through the
// real grabber on the headless GL view.
#include <climits>
#include <cmath>
#include <typeinfo>
#include <string>
#include <vector>

#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionComposite.h"
#include "CCGrid.h"
#include "CCGrid3DEffects.h"
#include "CCGridAction.h"
#include "CCTexture2D.h"
#include "CCTiledGridEffects.h"
#include "LogCapture.h"
#include "NodeGLFixture.h"

using namespace core2d;
using namespace vqtest;

namespace {

// A 480 x 320-pixel window: its grid texture is 512 x 512.
class GridTest : public DirectorFixture {
protected:
    // A node that is not on stage; actions are started and updated by hand.
    CCNode* target()
    {
        CCNode* node = CCNode::node();
        node->setContentSize(CCSize(480, 320));
        return node;
    }
    static CCGrid3D* mesh(CCNode* node) { return dynamic_cast<CCGrid3D*>(node->getGrid()); }
};

bool sameVertex(const ccVertex3F& a, const ccVertex3F& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST_F(GridTest, MeshesLayOutVerticesIndicesAndTextureCoordinates)
{
    CCGrid3D* grid = CCGrid3D::gridWithSize(ccg(1, 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isActive());
    EXPECT_EQ(grid->getIndices(), (std::vector<uint16_t>{0, 2, 1, 2, 3, 1}));
    EXPECT_TRUE(sameVertex(grid->vertex(ccg(1, 1)), ccVertex3F{480, 320, 0}));
    EXPECT_TRUE(sameVertex(grid->vertex(ccg(0, 1)), ccVertex3F{0, 320, 0}));
    // Vertex (1, 0) is element 2: u = 480 / 512 of the power-of-two texture.
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[2].u, 480.0f / 512);
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[1].v, 320.0f / 512);

    CCTiledGrid3D* tiled = CCTiledGrid3D::gridWithSize(ccg(2, 2));
    ASSERT_NE(tiled, nullptr);
    EXPECT_FLOAT_EQ(tiled->getStep().x, 240);
    EXPECT_FLOAT_EQ(tiled->getStep().y, 160);
    const ccQuad3 quad = tiled->originalTile(ccg(1, 0));
    EXPECT_TRUE(sameVertex(quad.bl, ccVertex3F{240, 0, 0}));
    EXPECT_TRUE(sameVertex(quad.tr, ccVertex3F{480, 160, 0}));
    const std::vector<uint16_t>& indices = tiled->getIndices();
    EXPECT_EQ(std::vector<uint16_t>(indices.begin() + 12, indices.begin() + 18),
              (std::vector<uint16_t>{8, 9, 10, 9, 10, 11}));  // tile (1, 0) is element 2
    EXPECT_FLOAT_EQ(tiled->getTexCoordinates()[2 * 4 + 3].u, 480.0f / 512);  // its top right

    // A flipped texture mirrors v: a vertex at y = 0 reads the content's top, Hc / H.
    CCGrid3D* flipped = new CCGrid3D();
    ASSERT_TRUE(flipped->initWithSize(ccg(1, 1), grid->getTexture(), true));
    EXPECT_FLOAT_EQ(flipped->getTexCoordinates()[0].v, 320.0f / 512);
    EXPECT_FLOAT_EQ(flipped->getTexCoordinates()[1].v, 0);
    flipped->release();

    // Positions outside the mesh are neither read nor written.
    grid->setVertex(ccg(2, 0), ccVertex3F{1, 1, 1});
    EXPECT_TRUE(sameVertex(grid->originalVertex(ccg(-1, 0)), ccVertex3F{0, 0, 0}));
}

TEST_F(GridTest, SizesNoMeshCanHaveMakeNoGridAndNoAction)
{
    LogCapture log;
    struct Case {
        ccGridSize size;
        bool mesh;
        bool tiled;
    };
    const Case cases[] = {
        {{1, 1}, true, true},        {{0, 3}, false, false},     {{3, 0}, false, false},
        {{-2, 2}, false, false},     {{255, 255}, true, false},  {{256, 255}, false, false},
        {{128, 128}, true, true},    {{128, 129}, true, false},  {{INT_MAX, 2}, false, false},
        {{65535, 0}, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.size.x) + " x " + std::to_string(c.size.y);
        EXPECT_EQ(CCGrid3D::gridWithSize(c.size) != nullptr, c.mesh) << what;
        EXPECT_EQ(CCWaves3D::actionWithWaves(1, 1, c.size, 1) != nullptr, c.mesh) << what;
        EXPECT_EQ(CCTiledGrid3D::gridWithSize(c.size) != nullptr, c.tiled) << what;
        EXPECT_EQ(CCShuffleTiles::actionWithSeed(1, c.size, 1) != nullptr, c.tiled) << what;
    }
    EXPECT_TRUE(log.contains("a grid of 0 x 3 cells is refused"));
    EXPECT_EQ(CCSplitRows::actionWithRows(0, 1), nullptr);
    EXPECT_EQ(CCSplitCols::actionWithCols(-1, 1), nullptr);
    EXPECT_EQ(CCFlipX3D::actionWithDuration(1)->initWithSize(ccg(2, 1), 1), false);
}

TEST_F(GridTest, ReuseTakesOverTheDrawnVerticesWhileReusesLast)
{
    CCGrid3D* grid = CCGrid3D::gridWithSize(ccg(1, 1));
    grid->setReuseGrid(2);
    for (float z : {5.0f, 6.0f, 7.0f})  {
        grid->setVertex(ccg(0, 0), ccVertex3F{0, 0, z});
        grid->reuse();
    }
    EXPECT_EQ(grid->originalVertex(ccg(0, 0)).z, 6);
    EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(GridTest, GridActionsInstallStopAndReuseTheNodesGrid)
{
    CCNode* node = target();
    CCStopGrid::action()->startWithTarget(node);  // no grid: nothing happens
    CCReuseGrid::actionWithTimes(2)->startWithTarget(node);
    EXPECT_EQ(node->getGrid(), nullptr);

    CCWaves3D* waves = CCWaves3D::actionWithWaves(1, 10, ccg(2, 2), 1);
    waves->startWithTarget(node);
    CCGrid3D* first = mesh(node);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isActive());
    waves->update(0.3f);
    waves->stop();
    EXPECT_TRUE(first->isActive()) << "a grid outlives its effect";

    // Reused: the next effect of the same size starts from the mesh as it was left.
    CCReuseGrid::actionWithTimes(1)->startWithTarget(node);
    const ccVertex3F left = first->vertex(ccg(1, 1));
    CCLiquid* liquid = CCLiquid::actionWithWaves(1, 0, ccg(2, 2), 1);
    liquid->startWithTarget(node);
    EXPECT_EQ(mesh(node), first);
    EXPECT_TRUE(sameVertex(first->originalVertex(ccg(1, 1)), left));
    EXPECT_EQ(first->getReuseGrid(), 0);

    // Left for reuse but of another size, kind or switched off: a fresh grid.
    first->setReuseGrid(1);
    CCLiquid::actionWithWaves(1, 0, ccg(3, 2), 1)->startWithTarget(node);
    EXPECT_NE(mesh(node), first);
    EXPECT_FALSE(first->isActive());
    CCGridBase* second = node->getGrid();
    second->setReuseGrid(1);
    CCFadeOutTRTiles::actionWithSize(ccg(3, 2), 1)->startWithTarget(node);
    EXPECT_NE(dynamic_cast<CCTiledGrid3D*>(node->getGrid()), nullptr);
    CCGridBase* third = node->getGrid();
    third->setReuseGrid(1);
    third->setActive(false);
    CCFadeOutTRTiles::actionWithSize(ccg(3, 2), 1)->startWithTarget(node);
    EXPECT_NE(node->getGrid(), third);

    CCStopGrid::action()->startWithTarget(node);
    EXPECT_FALSE(node->getGrid()->isActive());
    CCReuseGrid::actionWithTimes(2)->startWithTarget(node);
    EXPECT_EQ(node->getGrid()->getReuseGrid(), 0) << "an inactive grid is not reused";

    // A plain grid action has no grid to offer and leaves the node alone.
    LogCapture log;
    CCGridBase* kept = node->getGrid();
    CCGridAction::actionWithSize(ccg(2, 2), 1)->startWithTarget(node);
    EXPECT_EQ(node->getGrid(), kept);
    EXPECT_TRUE(log.contains("plain grid action has no grid"));
}

TEST_F(GridTest, AnEffectWhoseGridWasReplacedDrawsNothing)
{
    CCNode* node = target();
    CCWaves3D* waves = CCWaves3D::actionWithWaves(1, 10, ccg(2, 2), 1);
    waves->startWithTarget(node);
    CCShuffleTiles::actionWithSeed(1, ccg(2, 2), 1)->startWithTarget(node);
    waves->update(0.5f);  // the node's grid is tiled now: no vertex is written
    EXPECT_TRUE(sameVertex(waves->vertex(ccg(1, 1)), ccVertex3F{0, 0, 0}));
}

TEST_F(GridTest, AmplitudeWrappersDriveTheInnerEffectsRate)
{
    CCNode* node = target();
    struct Case {
        const char* name;
        CCAmplitudeWrapper* (*make)(CCAction*);
        float rateAt75;
    };
    const Case cases[] = {
        {"accel-decel", [](CCAction* a) -> CCAmplitudeWrapper* { return CCAccelDeccelAmplitude::actionWithAction(a, 2); }, 0.25f},
        {"accel", [](CCAction* a) -> CCAmplitudeWrapper* { return CCAccelAmplitude::actionWithAction(a, 2); }, 0.5625f},
        {"decel", [](CCAction* a) -> CCAmplitudeWrapper* { return CCDeccelAmplitude::actionWithAction(a, 2); }, 0.0625f},
    };
    for (const Case& c : cases) {
        CCWaves3D* waves = CCWaves3D::actionWithWaves(2, 10, ccg(2, 2), 1);
        CCAmplitudeWrapper* wrapper = c.make(waves);
        wrapper->setRate(2);
        wrapper->startWithTarget(node);
        wrapper->update(0.75f);
        EXPECT_FLOAT_EQ(waves->getAmplitudeRate(), c.rateAt75) << c.name;
        // The wrapper updated the effect with the same time.
        const ccVertex3F v = mesh(node)->vertex(ccg(1, 1));
        EXPECT_FLOAT_EQ(v.z, std::sin(3.1415927f * 0.75f * 2 * 2 + (160 + 240) * 0.01f) * 10 * c.rateAt75) << c.name;

        CCAmplitudeWrapper* copy = static_cast<CCAmplitudeWrapper*>(wrapper->copy()->autorelease());
        EXPECT_EQ(typeid(*copy), typeid(*wrapper)) << c.name;
        EXPECT_NE(copy->getInnerAction(), waves) << c.name;
        EXPECT_EQ(copy->getRate(), 2) << c.name;
        CCFiniteTimeAction* reverse = wrapper->reverse();
        ASSERT_NE(reverse, nullptr) << c.name;
        EXPECT_EQ(typeid(*reverse), typeid(*wrapper)) << c.name;
        EXPECT_EQ(reverse->getDuration(), 2) << c.name;
    }

    // Around an action without an amplitude the wrapper still drives it.
    CCMoveBy* move = CCMoveBy::actionWithDuration(1, CCPoint(10, 0));
    CCAccelAmplitude* accel = CCAccelAmplitude::actionWithAction(move, 1);
    accel->startWithTarget(node);
    accel->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 5);
    EXPECT_EQ(CCDeccelAmplitude::actionWithAction(CCShow::action(), 1), nullptr);
    EXPECT_EQ(CCDeccelAmplitude::actionWithAction(nullptr, 1), nullptr);
}

TEST_F(GridTest, CopiesKeepTheKindTagAndParametersAndReversesRunACopyBackwards)
{
    CCLens3D* lens = CCLens3D::actionWithPosition(CCPoint(10, 20), 50, ccg(4, 3), 2);
    lens->setTag(7);
    lens->setLensEffect(2);
    CCLens3D* copy = static_cast<CCLens3D*>(lens->copy()->autorelease());
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getGridSize().x, 4);
    EXPECT_EQ(copy->getDuration(), 2);
    EXPECT_FLOAT_EQ(copy->getLensEffect(), 0.7f);
    EXPECT_FLOAT_EQ(copy->getPosition().y, 20);

    CCReuseGrid* reuse = static_cast<CCReuseGrid*>(CCReuseGrid::actionWithTimes(3)->copy()->autorelease());
    CCNode* node = target();
    CCFlipY3D::actionWithDuration(1)->startWithTarget(node);
    reuse->startWithTarget(node);
    EXPECT_EQ(node->getGrid()->getReuseGrid(), 3);

    // An effect and its reverse running at once on two nodes each move their own node's mesh.
    CCWaves3D* waves = CCWaves3D::actionWithWaves(1, 10, ccg(2, 2), 1);
    CCFiniteTimeAction* reverse = waves->reverse();
    ASSERT_NE(dynamic_cast<CCReverseTime*>(reverse), nullptr);
    CCNode* a = target();
    CCNode* b = target();
    waves->startWithTarget(a);
    reverse->startWithTarget(b);
    waves->update(0.5f);
    reverse->update(0.25f);  // the wave at 0.75
    EXPECT_NE(mesh(a)->vertex(ccg(1, 1)).z, 0);
    EXPECT_NE(mesh(b)->vertex(ccg(1, 1)).z, 0);
    EXPECT_NE(mesh(a)->vertex(ccg(1, 1)).z, mesh(b)->vertex(ccg(1, 1)).z);
}

// Pictures through the grabber: a node as large as the window, red on its left half, green on
// its right; points are given in quarters of the window.
class GridDrawTest : public NodeGLFixture {
protected:
    CCNode* halves()
    {
        const CCSize win = director()->getWinSize();
        CCNode* node = CCNode::node();
        node->setContentSize(win);
        ColorQuad* red = new ColorQuad(kRed, win.width / 2, win.height);
        ColorQuad* green = new ColorQuad(kGreen, win.width / 2, win.height);
        green->setPosition(CCPoint(win.width / 2, 0));
        node->addChild(red);
        node->addChild(green);
        scene->addChild(node);
        return node;
    }
    // Runs the effect (shorter than a frame) to its end, t = 1, and captures that frame.
    void runToEnd(CCNode* node, CCAction* action)
    {
        node->runAction(action);
        frame();  // start: t = 0
        frame();  // t = 1
        captureFrame();
    }
    // The captured colour at (qx, qy) quarters of the window.
    Rgba atQuarter(float qx, float qy) const
    {
        const CCSize win = director()->getWinSize();
        return at(win.width * qx / 4, win.height * qy / 4);
    }
};

TEST_P(GridDrawTest, FlipXAtItsEndShowsThePictureMirrored)
{
    CCNode* node = halves();
    captureFrame();
    EXPECT_EQ(atQuarter(0.5f, 2), kRed);
    EXPECT_EQ(atQuarter(3.5f, 2), kGreen);

    runToEnd(node, CCFlipX3D::actionWithDuration(0.01f));
    EXPECT_EQ(atQuarter(0.5f, 2), kGreen);
    EXPECT_EQ(atQuarter(1.5f, 0.5f), kGreen);
    EXPECT_EQ(atQuarter(3.5f, 2), kRed);
    EXPECT_EQ(atQuarter(2.5f, 3.5f), kRed);

    // Stopping the grid draws the node itself again.
    node->runAction(CCStopGrid::action());
    captureFrame();
    EXPECT_EQ(atQuarter(0.5f, 2), kRed);
}

TEST_P(GridDrawTest, TurnOffTilesAtItsEndDrawsNothing)
{
    CCNode* node = halves();
    runToEnd(node, CCTurnOffTiles::actionWithSize(ccg(4, 3), 0.01f));
    for (float qx : {0.25f, 1.25f, 2.25f, 3.75f})
        for (float qy : {0.25f, 2.0f, 3.75f})
            EXPECT_EQ(atQuarter(qx, qy), kClear) << qx << ", " << qy;
}

INSTANTIATE_TEST_SUITE_P(Scales, GridDrawTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
