// The vertices the 3D and tiled grid effects write, against their formulas, at chosen times,
// with the random effects drawing from a seeded source.
#include <cmath>
#include <set>
#include <vector>

#include "CCGrid.h"
#include "CCGrid3DEffects.h"
#include "CCNode.h"
#include "CCTiledGridEffects.h"
#include "DirectorFixture.h"
#include "LogCapture.h"
#include "ccRandom.h"

using namespace core2d;
using namespace vqtest;

namespace {

// π as a float for the expected formulas.
constexpr float kPi = 3.1415927f;

// Effects started by hand on a node that is not on stage, in a 480 x 320-pixel window.
class GridEffectTest : public DirectorFixture {
protected:
    // Makes a new node on each call and starts the action on it, so `node` always belongs to the
    // latest action and the accessors below read that action's grid.
    template <class Action>
    Action* started(Action* action)
    {
        node = CCNode::node();
        action->startWithTarget(node);
        return action;
    }
    // The dynamic_cast yields null when the node holds the other grid kind, so mesh() fits 3D
    // effects and tiled() fits tiled ones.
    CCGrid3D* mesh() const { return dynamic_cast<CCGrid3D*>(node->getGrid()); }
    CCTiledGrid3D* tiled() const { return dynamic_cast<CCTiledGrid3D*>(node->getGrid()); }
    ccVertex3F v(int i, int j) const { return mesh()->vertex(ccg(i, j)); }
    ccVertex3F o(int i, int j) const { return mesh()->originalVertex(ccg(i, j)); }
    ccQuad3 tile(int i, int j) const { return tiled()->tile(ccg(i, j)); }
    ccQuad3 original(int i, int j) const { return tiled()->originalTile(ccg(i, j)); }
    // Whether every vertex of the mesh is where it started.
    bool meshUnchanged() const
    {
        // Vertex indices run from 0 to the grid size inclusive, so a 2 x 2 grid has 3 x 3
        // vertices.
        const ccGridSize s = mesh()->getGridSize();
        for (int i = 0; i <= s.x; ++i)
            for (int j = 0; j <= s.y; ++j)
                if (v(i, j).x != o(i, j).x || v(i, j).y != o(i, j).y || v(i, j).z != o(i, j).z)
                    return false;
        return true;
    }

    CCNode* node = nullptr;
};

// A tile counts as turned off when all four corners sit at the origin.
bool isOff(const ccQuad3& q)
{
    for (const ccVertex3F& c : {q.bl, q.br, q.tl, q.tr})
        if (c.x != 0 || c.y != 0 || c.z != 0)
            return false;
    return true;
}

bool same(const ccQuad3& a, const ccQuad3& b)
{
    // Treats the four corners as consecutive vertices starting at bl.
    const ccVertex3F* pa = &a.bl;
    const ccVertex3F* pb = &b.bl;
    for (int k = 0; k < 4; ++k)
        if (pa[k].x != pb[k].x || pa[k].y != pb[k].y || pa[k].z != pb[k].z)
            return false;
    return true;
}

// On a 2 x 2 grid over 480 x 320, vertex (1, 1) is (240, 160), so at t = 0 its z is sin((160 +
// 240) · 0.01) · 5, which is not zero. At t = 0.25 the phase π · t · waves · 2 is added and the
// amplitude rate of 0.5 scales the result.
TEST_F(GridEffectTest, WavesFollowTheirFormulasAndAreNotFlatAtTheStart)
{
    LogCapture log;
    CCWaves3D* waves3D = started(CCWaves3D::actionWithWaves(2, 5, ccg(2, 2), 1));
    waves3D->update(0);
    EXPECT_FLOAT_EQ(v(1, 1).z, std::sin((160 + 240) * 0.01f) * 5);
    EXPECT_NE(v(1, 1).z, 0);
#ifndef NDEBUG
    EXPECT_EQ(log.lines().size(), 9u);
    EXPECT_TRUE(log.contains("v.z offset is "));
#endif
    waves3D->setAmplitudeRate(0.5f);
    waves3D->update(0.25f);
    EXPECT_FLOAT_EQ(v(2, 1).z, std::sin(kPi * 0.25f * 2 * 2 + (160 + 480) * 0.01f) * 5 * 0.5f);

    // Both flags: y moves with the x that was just moved.
    started(CCWaves::actionWithWaves(1, 8, true, true, ccg(2, 2), 1))->update(0.1f);
    const float phase = kPi * 0.1f * 2;
    const float x = 240 + std::sin(phase + 160 * 0.01f) * 8;
    EXPECT_FLOAT_EQ(v(1, 1).x, x);
    EXPECT_FLOAT_EQ(v(1, 1).y, 160 + std::sin(phase + x * 0.01f) * 8);
    // With the second flag off, x stays at 240 and y moves using the unmoved x.
    started(CCWaves::actionWithWaves(1, 8, true, false, ccg(2, 2), 1))->update(0.1f);
    EXPECT_FLOAT_EQ(v(1, 1).x, 240);
    EXPECT_FLOAT_EQ(v(1, 1).y, 160 + std::sin(phase + 240 * 0.01f) * 8);
}

TEST_F(GridEffectTest, LiquidMovesOnlyInnerVertices)
{
    // A 1 x 4 grid has no inner vertex, so nothing moves. On 2 x 2 only (1, 1) moves, and border
    // vertices such as (0, 1) and (2, 2) keep their places.
    started(CCLiquid::actionWithWaves(1, 10, ccg(1, 4), 1))->update(0.3f);
    EXPECT_TRUE(meshUnchanged());
    started(CCLiquid::actionWithWaves(1, 10, ccg(2, 2), 1))->update(0.3f);
    const float phase = kPi * 0.3f * 2;
    EXPECT_FLOAT_EQ(v(1, 1).x, 240 + std::sin(phase + 240 * 0.01f) * 10);
    EXPECT_FLOAT_EQ(v(1, 1).y, 160 + std::sin(phase + 160 * 0.01f) * 10);
    EXPECT_FLOAT_EQ(v(0, 1).x, 0);
    EXPECT_FLOAT_EQ(v(2, 2).y, 320);
}

TEST_F(GridEffectTest, FlipsTurnAboutTheirAxisAlsoOnAMirroredGrid)
{
    // At t = 0.5 the left edge moves in by 480 − 480·cos(π/4) ≈ 140.6. The z offset is
    // |floor(480·sin(π/2)/4)| = 120, positive on one edge and negative on the other.
    CCFlipX3D* flipX = started(CCFlipX3D::actionWithDuration(1));
    flipX->update(0.5f);
    const float dx = 480 - 480 * std::cos(kPi * 0.5f / 2);
    const float dz = std::fabs(std::floor(480 * std::sin(kPi * 0.5f) / 4));
    EXPECT_FLOAT_EQ(v(0, 0).x, dx);
    EXPECT_FLOAT_EQ(v(0, 1).z, dz);
    EXPECT_FLOAT_EQ(v(1, 0).x, 480 - dx);
    EXPECT_FLOAT_EQ(v(1, 1).z, -dz);

    // Mirrored: (1, 1) lies left of (0, 0); the corner roles swap and x of (0, 0) is used.
    CCGrid3D* grid = mesh();
    grid->setVertex(ccg(0, 0), ccVertex3F{480, 0, 0});
    grid->setVertex(ccg(0, 1), ccVertex3F{480, 320, 0});
    grid->setVertex(ccg(1, 0), ccVertex3F{0, 0, 0});
    grid->setVertex(ccg(1, 1), ccVertex3F{0, 320, 0});
    // The hand-set mirrored vertices become the grid's starting layout, so the next update flips
    // from there.
    grid->setReuseGrid(1);
    grid->reuse();
    flipX->update(0.5f);
    EXPECT_FLOAT_EQ(v(1, 0).x, dx);
    EXPECT_FLOAT_EQ(v(1, 1).z, dz);
    EXPECT_FLOAT_EQ(v(0, 0).x, 480 - dx);
    EXPECT_FLOAT_EQ(v(0, 1).z, -dz);

    // Flipping along y at t = 0.5 gives dy = 320 − 320·cos(π/4) ≈ 93.7 and dz = floor(320/4) = 80.
    started(CCFlipY3D::actionWithDuration(1))->update(0.5f);
    const float dy = 320 - 320 * std::cos(kPi * 0.5f / 2);
    const float dzy = std::fabs(std::floor(320 * std::sin(kPi * 0.5f) / 4));
    EXPECT_FLOAT_EQ(v(0, 0).y, dy);
    EXPECT_FLOAT_EQ(v(1, 0).y, dy);
    EXPECT_FLOAT_EQ(v(0, 1).y, 320 - dy);
    EXPECT_FLOAT_EQ(v(1, 1).z, -dzy);
    EXPECT_FLOAT_EQ(v(1, 0).z, dzy);
}

TEST_F(GridEffectTest, LensWorksWhenMadeAndWhenItsPositionChanges)
{
    // A 4 x 4 grid has 120 x 80 cells, so vertex (1, 2) at (120, 160) lies 120 from the centre.
    // Then depth = 0.4 and z = 0.4^0.7 · 200 · 0.7.
    CCLens3D* lens = started(CCLens3D::actionWithPosition(CCPoint(240, 160), 200, ccg(4, 4), 1));
    lens->update(0);
    // Vertex (1, 2) is 120 pixels from the lens centre.
    const float depth = (200.0f - 120) / 200;
    EXPECT_FLOAT_EQ(v(1, 2).z, std::exp(std::log(depth) * 0.7f) * 200 * 0.7f);
    EXPECT_EQ(v(2, 2).z, 0) << "the centre itself has no direction to bulge in";
    EXPECT_EQ(v(0, 0).z, 0) << "outside the radius";

    const float before = v(1, 2).z;
    // Changing only the lens effect, or setting the same position, recomputes nothing. Moving the
    // centre to (360, 160) puts (2, 2) 120 away, giving z = 0.4 · 200 = 80, and makes (3, 2) the
    // centre, so its z is 0.
    lens->setLensEffect(1);
    lens->update(0.5f);
    EXPECT_EQ(v(1, 2).z, before) << "the lens effect alone changes nothing";
    lens->setPosition(CCPoint(240, 160));
    lens->update(0.5f);
    EXPECT_EQ(v(1, 2).z, before) << "nor does the same position";
    lens->setPosition(CCPoint(360, 160));
    lens->update(0.5f);
    EXPECT_FLOAT_EQ(v(2, 2).z, std::exp(std::log(depth) * 1.0f) * 200);
    EXPECT_EQ(v(3, 2).z, 0);
}

TEST_F(GridEffectTest, RippleAndTwirlCentreOnTheirPosition)
{
    // For the ripple, r = radius − distance = 80 for (1, 2), and z = sin(π·t·waves·2 + r·0.1) ·
    // amplitude · (r/200)².
    started(CCRipple3D::actionWithPosition(CCPoint(240, 160), 200, 2, 10, ccg(4, 4), 1))->update(0.25f);
    const float r = 200.0f - 120;
    EXPECT_FLOAT_EQ(v(1, 2).z, std::sin(kPi * 0.25f * 2 * 2 + r * 0.1f) * 10 * (r / 200) * (r / 200));
    EXPECT_EQ(v(0, 0).z, 0);

    // On a 2 x 2 twirl, (1, 1) is the centre. The angle for (2, 2) uses its grid distance √2 from
    // the centre cell.
    started(CCTwirl::actionWithPosition(CCPoint(240, 160), 1, 2, ccg(2, 2), 1))->update(0.3f);
    EXPECT_FLOAT_EQ(v(1, 1).x, 240) << "the middle vertex is the centre and does not turn";
    const float a = std::sqrt(2.0f) * std::cos(kPi / 2 + 0.3f * kPi * 2) * 0.1f * 2;
    EXPECT_FLOAT_EQ(v(2, 2).x, 240 + std::sin(a) * 160 + std::cos(a) * 240);
    EXPECT_FLOAT_EQ(v(2, 2).y, 160 + std::cos(a) * 160 - std::sin(a) * 240);
}

TEST_F(GridEffectTest, ShakyJittersWithinItsRangeAndRangeZeroStaysStill)
{
    // Seeding makes the jitter repeatable: seeding 5 again before a later update gives (2, 2) the
    // same x.
    ccSeedRandom(5);
    CCShaky3D* shaky = started(CCShaky3D::actionWithRange(3, false, ccg(3, 3), 1));
    shaky->update(0);
    std::set<float> offsets;
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 3; ++j) {
            const float dx = v(i, j).x - o(i, j).x;
            // Offsets are whole numbers from −3 to 2, and with the flag false z stays 0.
            EXPECT_TRUE(dx >= -3 && dx <= 2 && dx == std::floor(dx)) << dx;
            EXPECT_EQ(v(i, j).z, 0);
            offsets.insert(dx);
        }
    }
    EXPECT_GT(offsets.size(), 1u);
    const ccVertex3F first = v(2, 2);
    ccSeedRandom(5);
    shaky->update(0.5f);
    EXPECT_EQ(v(2, 2).x, first.x) << "one seed, one jitter";

    // A range of 0 moves no vertex, even with the flag on.
    started(CCShaky3D::actionWithRange(0, true, ccg(2, 2), 1))->update(0.5f);
    EXPECT_TRUE(meshUnchanged());
}

TEST_F(GridEffectTest, PageTurnStartsFlatAndEndsTurnedAwayWithoutNaN)
{
    // At t = 0 the page keeps x and y within 0.01 and sets z to 0.5 everywhere. Later times, up to
    // 1, must give finite coordinates only.
    CCPageTurn3D* turn = started(CCPageTurn3D::actionWithSize(ccg(3, 2), 1));
    turn->update(0);
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 2; ++j) {
            EXPECT_NEAR(v(i, j).x, o(i, j).x, 0.01);
            EXPECT_NEAR(v(i, j).y, o(i, j).y, 0.01);
            EXPECT_EQ(v(i, j).z, 0.5f);
        }
    }
    for (float t : {0.5f, 0.999f, 1.0f}) {
        turn->update(t);
        for (int i = 0; i <= 3; ++i)
            for (int j = 0; j <= 2; ++j)
                EXPECT_TRUE(std::isfinite(v(i, j).x) && std::isfinite(v(i, j).y) && std::isfinite(v(i, j).z)) << t;
    }
    EXPECT_EQ(v(3, 2).x, 0) << "at the end the page has turned away";
    EXPECT_EQ(v(3, 2).z, 0.5f);
}

// -- Tiled effects --

TEST_F(GridEffectTest, SplitRowsAndColumnsLeaveByTheWindowSize)
{
    // With 3 rows at t = 0.5, rows move in turn by half the window width, 240 pixels: row 0 left,
    // row 1 right, row 2 left, with y unchanged.
    started(CCSplitRows::actionWithRows(3, 1))->update(0.5f);
    EXPECT_FLOAT_EQ(tile(0, 0).bl.x, -240);
    EXPECT_FLOAT_EQ(tile(0, 1).tr.x, 480 + 240);
    EXPECT_FLOAT_EQ(tile(0, 2).br.x, 480 - 240);
    EXPECT_FLOAT_EQ(tile(0, 2).tl.y, 320);

    // With 2 columns, each column moves by half the height, 160 pixels: column 0 down and column 1
    // up.
    started(CCSplitCols::actionWithCols(2, 1))->update(0.5f);
    EXPECT_FLOAT_EQ(tile(0, 0).tl.y, 320 - 160);
    EXPECT_FLOAT_EQ(tile(1, 0).bl.y, 160);
}

TEST_F(GridEffectTest, TurnOffTilesFollowsTheSeededOrder)
{
    // Twelve tiles. At t = 0.5 the first six of the order are off, and index n maps to tile (n /
    // 3, n % 3). Seeding 0 and shuffling 0..11 replays that order, and update(0) brings the tiles
    // back.
    CCTurnOffTiles* off = started(CCTurnOffTiles::actionWithSize(ccg(4, 3), 1));
    off->update(0.5f);
    // The same seed gives the same order: replay it to know which six went first.
    ccSeedRandom(0);
    std::vector<int> order(12);
    for (int k = 0; k < 12; ++k)
        order[k] = k;
    CCTurnOffTiles::shuffle(order.data(), 12);
    for (int k = 0; k < 12; ++k) {
        const int n = order[k];
        EXPECT_EQ(isOff(tile(n / 3, n % 3)), k < 6) << k;
    }
    off->update(0);
    EXPECT_TRUE(same(tile(1, 1), original(1, 1)));

    CCTurnOffTiles::shuffle(order.data(), 0);  // nothing to shuffle, nothing touched
}

TEST_F(GridEffectTest, ShuffleIsOneOrderPerSeedAndSlidesTilesToIt)
{
    // Starts a new 4 x 4 shuffle and runs it at t = 1. Each bottom-left corner is packed as x·1000
    // + y so whole layouts compare as vectors.
    auto placements = [this](int seed) {
        started(CCShuffleTiles::actionWithSeed(seed, ccg(4, 4), 1))->update(1);
        std::vector<float> corners;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                corners.push_back(tile(i, j).bl.x * 1000 + tile(i, j).bl.y);
        return corners;
    };
    const std::vector<float> first = placements(7);
    EXPECT_EQ(placements(7), first);
    EXPECT_NE(placements(8), first);
    // Unseeded (-1), runs go on from the source as it is.
    ccSeedRandom(3);
    // With −1 the action draws from the shared source as it stands, so two runs in a row differ.
    const std::vector<float> unseededA = placements(-1);
    const std::vector<float> unseededB = placements(-1);
    EXPECT_NE(unseededA, unseededB);
    // At t = 1 every tile sits on a distinct cell.
    EXPECT_EQ(std::set<float>(first.begin(), first.end()).size(), 16u);

    // Positions from scripts, before a start and outside the grid, touch nothing.
    CCShuffleTiles* early = CCShuffleTiles::actionWithSeed(7, ccg(4, 4), 1);
    // Calls before startWithTarget, cells outside 0..3 and a null tile must all leave the grid
    // alone, and getDelta then gives 0.
    Tile far{CCPoint(1, 1), CCPoint(), ccg(0, 0)};
    EXPECT_EQ(early->getDelta(ccg(1, 1)).x, 0);
    early->placeTile(ccg(1, 1), &far);
    CCShuffleTiles* shuffle = started(CCShuffleTiles::actionWithSeed(7, ccg(4, 4), 1));
    EXPECT_EQ(shuffle->getDelta(ccg(4, 0)).x, 0);
    EXPECT_EQ(shuffle->getDelta(ccg(0, -1)).y, 0);
    shuffle->placeTile(ccg(9, 9), &far);
    shuffle->placeTile(ccg(1, 1), nullptr);
    CCFadeOutTRTiles* fade = CCFadeOutTRTiles::actionWithSize(ccg(2, 2), 1);
    fade->turnOffTile(ccg(0, 0));
    fade->transformTile(ccg(5, 5), 0.5f);
    shuffle->update(0.5f);
    const ccGridSize delta = shuffle->getDelta(ccg(2, 1));
    // Tile (2, 1) starts at (240, 80) on 120 x 80 cells. At t = 0.5 it moves its delta times half
    // a cell, truncated; a delta.x of 1 gives 240 + 60.
    EXPECT_FLOAT_EQ(tile(2, 1).bl.x, 240 + std::trunc(delta.x * 0.5f * 120));
    EXPECT_FLOAT_EQ(tile(2, 1).bl.y, 80 + std::trunc(delta.y * 0.5f * 80));
}

TEST_F(GridEffectTest, FadeOutTilesShrinkAndVanishInTheirDirection)
{
    // Fading toward the top right: at t = 0 every tile is intact, at 0.5 tile (3, 3) is still
    // intact, and at 1 tile (0, 0) is gone.
    CCFadeOutTRTiles* tr = started(CCFadeOutTRTiles::actionWithSize(ccg(4, 4), 1));
    tr->update(0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(same(tile(i, j), original(i, j)));
    tr->update(0.5f);
    EXPECT_TRUE(same(tile(3, 3), original(3, 3)));
    tr->update(1);
    EXPECT_TRUE(isOff(tile(0, 0)));
    // Tile (2, 1) at t = 1 is at distance (3 / 8)^6: shrunk towards its centre.
    const float d = std::pow(3.0f / 8, 6.0f);
    // The tile shrinks toward its centre by half its width (60) and half its height (40), each
    // times (1 − d).
    EXPECT_FLOAT_EQ(tile(2, 1).bl.x, 240 + 60 * (1 - d));
    EXPECT_FLOAT_EQ(tile(2, 1).tr.y, 160 - 40 * (1 - d));

    // Fading downward on 2 x 3: bottom row tile (1, 0) stays intact at every t, and top row tile
    // (1, 2) is off at 1.
    CCFadeOutDownTiles* down = started(CCFadeOutDownTiles::actionWithSize(ccg(2, 3), 1));
    for (float t : {0.0f, 0.5f, 1.0f}) {
        down->update(t);
        EXPECT_TRUE(same(tile(1, 0), original(1, 0))) << t;
    }
    EXPECT_TRUE(isOff(tile(1, 2)));

    CCFadeOutUpTiles* up = started(CCFadeOutUpTiles::actionWithSize(ccg(2, 4), 1));
    up->update(0.75f);  // row 1: (1 / 3)^6, shrunk vertically only
    // Tile (0, 1) spans y 80 to 160. Its x stays 0 and its bottom rises by 40·(1 − du), while row
    // 0 is already off at t = 0.75.
    const float du = std::pow(1.0f / 3, 6.0f);
    EXPECT_FLOAT_EQ(tile(0, 1).bl.x, 0);
    EXPECT_FLOAT_EQ(tile(0, 1).bl.y, 80 + 40 * (1 - du));
    EXPECT_TRUE(isOff(tile(0, 0)));

    // Fading from the bottom left toward the top right, the top-right tile vanishes first and the
    // bottom-left one stays.
    CCFadeOutBLTiles* bl = started(CCFadeOutBLTiles::actionWithSize(ccg(2, 2), 1));
    bl->update(1);
    EXPECT_TRUE(same(tile(0, 0), original(0, 0)));
    EXPECT_TRUE(isOff(tile(1, 1)));
}

TEST_F(GridEffectTest, ShakyTilesJitterEachFrameShatteredOnce)
{
    // Shattered tiles jitter once and are then left alone, while a copy shatters again from its
    // own state. Shaky tiles jitter on every update, with z at 0 when the flag is false. A range
    // of 0 changes nothing for either effect.
    ccSeedRandom(11);
    CCShatteredTiles3D* shattered = started(CCShatteredTiles3D::actionWithRange(4, true, ccg(3, 3), 1));
    shattered->update(0);
    const ccQuad3 after = tile(1, 1);
    EXPECT_FALSE(same(after, original(1, 1)));
    shattered->update(0.5f);
    EXPECT_TRUE(same(tile(1, 1), after)) << "shattered once, then left";
    // The copy is autoreleased so the pool frees it after the test.
    CCShatteredTiles3D* copy = static_cast<CCShatteredTiles3D*>(shattered->copy()->autorelease());
    copy->startWithTarget(node);
    copy->update(0);
    EXPECT_FALSE(same(tile(1, 1), after)) << "a copy shatters again";

    CCShakyTiles3D* shaky = started(CCShakyTiles3D::actionWithRange(4, false, ccg(3, 3), 1));
    shaky->update(0);
    const ccQuad3 first = tile(2, 0);
    shaky->update(0);
    EXPECT_FALSE(same(tile(2, 0), first));
    EXPECT_EQ(tile(2, 0).tr.z, 0);

    started(CCShakyTiles3D::actionWithRange(0, true, ccg(2, 2), 1))->update(0);
    EXPECT_TRUE(same(tile(1, 1), original(1, 1)));
    started(CCShatteredTiles3D::actionWithRange(0, true, ccg(2, 2), 1))->update(0);
    EXPECT_TRUE(same(tile(1, 1), original(1, 1)));
}

TEST_F(GridEffectTest, WaveTilesMoveFlatAndJumpTilesInOppositePhase)
{
    // Cells are 160 x 106.7. Tile (1, 2) has its bottom left at x 160 and y 320/3·2, and the
    // formula adds the two. All four corners share one z, so the tile moves flat.
    started(CCWavesTiles3D::actionWithWaves(2, 10, ccg(3, 3), 1))->update(0.3f);
    const ccQuad3 q = tile(1, 2);
    EXPECT_FLOAT_EQ(q.bl.z, std::sin(kPi * 0.3f * 2 * 2 + (320.0f / 3 * 2 + 160) * 0.01f) * 10);
    EXPECT_EQ(q.br.z, q.bl.z);
    EXPECT_EQ(q.tl.z, q.bl.z);
    EXPECT_EQ(q.tr.z, q.bl.z);

    // Tiles with i + j even rise by z1 = sin(π·t·jumps·2) · amplitude and odd ones fall by as
    // much. At t = 0.125, z1 = sin(π/4) · 10 ≈ 7.07.
    CCJumpTiles3D* jump = started(CCJumpTiles3D::actionWithJumps(1, 10, ccg(2, 2), 1));
    jump->update(0.125f);
    const float z1 = std::sin(kPi * 0.125f * 2) * 10;
    EXPECT_FLOAT_EQ(tile(0, 0).tr.z, z1);
    EXPECT_FLOAT_EQ(tile(1, 1).bl.z, z1);
    EXPECT_NEAR(tile(1, 0).bl.z, -z1, 1e-4);
    EXPECT_NEAR(tile(0, 1).br.z, -z1, 1e-4);
}

}  // namespace
