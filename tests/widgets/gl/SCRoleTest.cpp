/*
 * Tests for SCRole on a map scene. They cover path walks around mask cells in small steps, the
 * begin and end hooks and the script move reports, and the choice of a single step. They also
 * cover targets that are unreachable, off the map or NaN, layered display animations with their
 * end callback and copying, and the step sizes for the view size and screen scale. The fixture
 * writes a 10 x 6 map of 32-point tiles whose "mask" layer holds the walls. It places WalkingRole
 * instances that record every position they are about to take, and advances time through tick.
 * Objects made with new are kept in owned and released in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CCAutoreleasePool.h"
#include "SCRole.h"
#include "../../viZeridu/gl/MapSceneFixture.h"

using namespace core2d;
using VIZeridu::SCAnimation;
using VIZeridu::SCMainScene;
using VIZeridu::SCRole;
using vqtest::TmxLayer;

namespace {

constexpr int kCols = 10, kRows = 6, kTile = 32;
// The sheet group id written by writeSheetGroup and used by both display layers.
constexpr int kSheet = 49201;

// Records every step and the walk hooks.
class WalkingRole : public SCRole {
public:
    // Records every position the role is about to take, so each step can be checked against the
    // mask and measured against the one before it.
    void willSetPosition(const CCPoint& p) override { steps.push_back(p); }
    void beginMove() override { ++begun; }
    void endMove() override { ++ended; }
    void displayEnded(CCObject*) { ++displayEnds; }
    using SCRole::nearToPos;
    using SCRole::m_pLayers;
    std::vector<CCPoint> steps;
    int begun = 0, ended = 0, displayEnds = 0;
};

std::vector<uint32_t> wall(std::initializer_list<std::pair<int, int>> cells)
{
    // Gid 1 marks a wall and 0 marks open floor. Cell (5, 3) is index 3 * 10 + 5 = 35.
    std::vector<uint32_t> gids(kCols * kRows, 0);
    for (auto [x, y] : cells)
        gids[y * kCols + x] = 1;
    return gids;
}

class RoleTest : public vqtest::MapSceneFixture {
protected:
    void TearDown() override
    {
        for (CCObject* o : owned)
            o->release();
        // Owned objects are released first. Then the current autorelease pool is cleared, so the
        // autoreleased objects also go before the base fixture tears down.
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        vqtest::MapSceneFixture::TearDown();
    }
    template <class T>
    T* own(T* o)
    {
        owned.push_back(o);
        return o;
    }
    // A scene on a 10x6 map whose "mask" walls column 5 from row 0 to row 3.
    SCMainScene* walledScene(std::vector<uint32_t> mask = wall({{5, 0}, {5, 1}, {5, 2}, {5, 3}}))
    {
        auto* scene = own(new Recorder());
        EXPECT_TRUE(launch(scene, writeMap("walk.tmx", kCols, kRows, kTile, {{"floor1", {}, {}}, {"mask", mask, {}}})));
        return scene;
    }
    WalkingRole* roleAt(SCMainScene* scene, CCPoint p)
    {
        auto* role = own(new WalkingRole());
        role->setPosition(p);
        scene->addElement(role);
        return role;
    }
    // Walking ticks until the walk ends (bounded).
    void walk(SCRole* role, int limit = 2000)
    {
        // The loop is bounded, so a walk that never ends fails the checks instead of looping
        // forever.
        for (int i = 0; i < limit && role->getIsWalk(); ++i)
            tick(1.0f / 30);
    }
    std::vector<CCObject*> owned;
};

class RoleDoubledTest : public RoleTest {
protected:
    // A 960 x 640 view is used without a raised screen scale.
    int viewWidth() const override { return 960; }
    int viewHeight() const override { return 640; }
};

class RoleRetinaTest : public RoleDoubledTest {
protected:
    float screenScale() const override { return 2; }
};

}  // namespace

TEST_F(RoleTest, WalksAroundTheWallInSmallStepsAndTellsTheScript)
{
    luaL_dostring(L, "moves = ''");
    SCMainScene* scene = walledScene();
    // The role starts at the centre of cell (2, 1). The target is in cell (8, 1), on the far side
    // of the wall in column 5, rows 0-3.
    WalkingRole* role = roleAt(scene, CCPoint(2 * 32 + 16, 1 * 32 + 16));
    role->setTag(9);
    role->luaSetSelectorOnMove(handler("return function(t, s) moves = moves .. t .. ':' .. s .. ';' end"));
    EXPECT_EQ(role->getMoveInterval(), 6);
    EXPECT_EQ(role->getDiagonalStep(), 4);

    const CCPoint target(8 * 32 + 10, 1 * 32 + 20);
    role->moveToPosition(target);
    EXPECT_TRUE(role->getIsWalk());
    EXPECT_EQ(role->begun, 1);
    walk(role);
    EXPECT_FALSE(role->getIsWalk());
    EXPECT_EQ(role->getPosition().x, target.x);
    EXPECT_EQ(role->getPosition().y, target.y);
    EXPECT_EQ(role->ended, 1);
    // Tag 9 is reported once with 0 when the walk begins and once with 1 when it ends.
    EXPECT_EQ(global("moves"), "9:0;9:1;");

    bool passedBelow = false;
    for (size_t i = 0; i < role->steps.size(); ++i) {
        const CCPoint& p = role->steps[i];
        EXPECT_FALSE(scene->isPassMaskPos(p)) << p.x << "," << p.y;
        // A step in column 5 can only be open in rows 4 and 5, so any step there shows the path
        // went below the wall.
        if (int(p.x) / 32 == 5)
            passedBelow = passedBelow || int(p.y) / 32 >= 4;
        if (i > 0) {
            const float dx = std::fabs(p.x - role->steps[i - 1].x), dy = std::fabs(p.y - role->steps[i - 1].y);
            // No step is longer than the move interval of 6 on either axis.
            EXPECT_LE(std::max(dx, dy), 6.0f);
        }
    }
    EXPECT_TRUE(passedBelow);

    // stopMove reports the end even when idle.
    role->stopMove();
    EXPECT_EQ(global("moves"), "9:0;9:1;9:1;");
}

TEST_F(RoleTest, StepChoicePrefersDiagonalOnTiesAndSkipsMaskedCells)
{
    SCMainScene* scene = walledScene(wall({{3, 2}}));
    WalkingRole* role = roleAt(scene, CCPoint(40, 40));
    // Diagonal (44,44) and horizontal (46,40) are both sqrt(325) from the goal.
    role->nearToPos(CCPoint(61, 50));
    EXPECT_EQ(role->getPosition().x, 44.0f);
    EXPECT_EQ(role->getPosition().y, 44.0f);

    // Every candidate masked: the role stays.
    SCMainScene* boxed = walledScene(wall({{1, 0}, {0, 1}, {1, 1}}));
    WalkingRole* stuck = roleAt(boxed, CCPoint(28, 28));
    // From (28, 28) in cell (0, 0), every step toward (60, 60) crosses into a walled cell (1, 0),
    // (0, 1) or (1, 1).
    stuck->nearToPos(CCPoint(60, 60));
    EXPECT_EQ(stuck->getPosition().x, 28.0f);
    EXPECT_EQ(stuck->getPosition().y, 28.0f);
}

TEST_F(RoleTest, UnreachableOffMapAndNaNTargetsEndSafely)
{
    // Column 5 walled top to bottom: the right half cannot be reached.
    SCMainScene* scene =
        walledScene(wall({{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}));
    WalkingRole* role = roleAt(scene, CCPoint(48, 48));
    role->moveToPosition(CCPoint(8 * 32, 48));
    EXPECT_FALSE(role->getIsWalk());
    // With no route to the target, no walk starts and there is no path node.
    EXPECT_EQ(role->getPathNode(), nullptr);

    // Far off the map and NaN: held on the map.
    role->moveToPosition(CCPoint(-1e30f, 1e30f));
    EXPECT_TRUE(role->getIsWalk());
    // The target is held on the map: x at 0, and y at the last row edge of 6 x 32 - 1 = 191.
    EXPECT_EQ(role->getMoveTarget().x, 0.0f);
    EXPECT_EQ(role->getMoveTarget().y, kRows * 32 - 1.0f);
    walk(role);
    EXPECT_EQ(role->getPosition().y, kRows * 32 - 1.0f);

    role->moveToPosition(CCPoint(100, 20));
    EXPECT_TRUE(role->getIsWalk());
    // A re-route without a route stops the walk instead of following freed nodes.
    role->moveToPosition(CCPoint(8 * 32, 48));
    EXPECT_FALSE(role->getIsWalk());
    EXPECT_EQ(role->getPathNode(), nullptr);
    // A tick after the stopped re-route runs with no path to follow.
    tick(1.0f / 30);

    role->moveToPosition(CCPoint(std::nanf(""), 40));
    // A NaN x is held to 0, the same as a far negative x.
    EXPECT_EQ(role->getMoveTarget().x, 0.0f);
    walk(role);
}

TEST_F(RoleTest, LayeredDisplayEndRepeatsAfterACycleAndCopiesKeepTheirLayers)
{
    writeSheetGroup(kSheet);
    SCMainScene* scene = walledScene(wall({}));
    WalkingRole* role = roleAt(scene, CCPoint(50, 50));
    role->setDisplayUseAnimationGroup(true);
    role->setAnimationForDisplay(2, kSheet, 1, VIZeridu::EnumFrameAnchorFoot, CCPoint(0, 0));
    role->setAnimationForDisplay(1, kSheet, 1, VIZeridu::EnumFrameAnchorFoot, CCPoint(0, 0));
    ASSERT_NE(role->getAnimationWithLayerId(1), nullptr);
    EXPECT_EQ(role->getFramesCount(), 2);
    role->setSelectorOnDisplayEnd(role, callfuncO_selector(WalkingRole::displayEnded));
    role->setDisplayUseAnimationGroup(true);
    // Only the second tick of 0.05 s brings the first display end.
    tick(0);  // a timer's first tick only starts it
    tick(0.05f);
    EXPECT_EQ(role->displayEnds, 0);
    tick(0.05f);
    EXPECT_EQ(role->displayEnds, 1);
    tick(0.001f);
    tick(0.001f);
    // Two further ticks of 0.001 s add two display ends, one per tick.
    EXPECT_EQ(role->displayEnds, 3);

    auto* copy = static_cast<SCRole*>(role->copy());
    own(copy);
    ASSERT_NE(copy->getAnimationWithLayerId(2), nullptr);
    // The copy holds its own animation object for each layer but shares the title node.
    EXPECT_NE(copy->getAnimationWithLayerId(2), role->getAnimationWithLayerId(2));
    EXPECT_EQ(copy->getTitleNode(), role->getTitleNode());
    EXPECT_TRUE(copy->getDisplayUseAnimationGroup());

    // A first layer without frames shows frame 0.
    auto* empty = new SCAnimation();
    role->m_pLayers->setObject(empty, 0);
    empty->release();
    tick(0.5f);
    EXPECT_EQ(role->getFrameIndex(), 0);
}

TEST_F(RoleDoubledTest, MoveIntervalIsDoubledOnLargerScreensWithoutRetina)
{
    SCRole* role = own(new SCRole());
    // The doubled view without a higher screen scale doubles the diagonal step from 4 to 8. The
    // move interval reads 6.
    EXPECT_EQ(role->getDiagonalStep(), 8);
    EXPECT_EQ(role->getMoveInterval(), 6);
    role->setMoveInterval(6);
    EXPECT_EQ(role->getMoveInterval(), 6);
}

TEST_F(RoleRetinaTest, MoveIntervalStaysOnRetina)
{
    SCRole* role = own(new SCRole());
    role->setMoveInterval(6);
    EXPECT_EQ(role->getMoveInterval(), 6);
    // A screen scale of 2 on the same view keeps the diagonal step at 4.
    EXPECT_EQ(role->getDiagonalStep(), 4);
}
