// A map scene built from a generated TMX, a role walking by A* around a wall, and an armature
// role playing a movement, run headless at fixed ticks and checked on the drawn pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ArmatureWidgetFixture.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "SCAnimationFactory.h"
#include "SCArmatureRole.h"
#include "SCRole.h"

using namespace core2d;
using VIZeridu::SCAnimationFactory;
using VIZeridu::SCArmatureRole;
using VIZeridu::SCMainScene;
using VIZeridu::SCRole;

namespace {

constexpr int kCols = 15, kRows = 10, kTile = 32;  // the whole 480 x 320 window
constexpr int kSheet = 49301;

class MapSceneEndToEndTest : public vqtest::ArmatureWidgetFixture {
protected:
    // Whether some pixel of the box (window pixels, lower-left origin) is near the colour.
    bool anyPixelNear(int x0, int y0, int x1, int y1, vqtest::Rgba colour)
    {
        for (int y = std::max(0, y0); y < std::min(320, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(480, x1); ++x) {
                vqtest::Rgba p = readPixel(x, y);
                if (std::abs(p.r - colour.r) < 8 && std::abs(p.g - colour.g) < 8 && std::abs(p.b - colour.b) < 8)
                    return true;
            }
        return false;
    }
};

}  // namespace

TEST_F(MapSceneEndToEndTest, RoleWalksAroundTheWallAndBothRolesDrawWhereTheyStand)
{
    writeSheetGroup(kSheet, 16, 255, 255, 0);  // the role's frames: 16 x 16 yellow
    std::vector<uint32_t> mask(kCols * kRows, 0);
    for (int y = 0; y < 8; ++y)
        mask[y * kCols + 7] = 1;  // a wall down column 7, open in rows 8 and 9
    auto* scene = own(new Recorder());
    ASSERT_TRUE(launch(scene, writeMap("world.tmx", kCols, kRows, kTile,
                                       {{"background1", {}, {}}, {"mask", mask, {}}}, true, 40, 90, 200)));
    ASSERT_EQ(scene->finished, 1);
    CCDirector::sharedDirector()->getRunningScene()->addChild(scene);

    SCRole* walker = own(new SCRole());
    walker->setAnimation(SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
        kSheet, 1, VIZeridu::EnumFrameAnchorCenter));
    ASSERT_NE(walker->getAnimation(), nullptr);
    walker->setPosition(CCPoint(2 * 32 + 16, 2 * 32 + 16));
    scene->addElement(walker);
    const CCPoint target(12 * 32 + 16, 2 * 32 + 16);
    walker->moveToPosition(target);
    ASSERT_TRUE(walker->getIsWalk());
    bool wentUnderTheWall = false;
    for (int i = 0; i < 3000 && walker->getIsWalk(); ++i) {
        tick(1.0f / 30);
        const CCPoint& p = walker->getPosition();
        EXPECT_FALSE(scene->isPassMaskPos(p));
        wentUnderTheWall = wentUnderTheWall || (int(p.x) / 32 == 7 && int(p.y) / 32 >= 8);
    }
    EXPECT_FALSE(walker->getIsWalk());
    EXPECT_EQ(walker->getPosition().x, target.x);
    EXPECT_EQ(walker->getPosition().y, target.y);
    EXPECT_TRUE(wentUnderTheWall);

    auto* armatureRole = own(new SCArmatureRole());
    ASSERT_TRUE(armatureRole->initWithJsonFile("unit_a"));
    armatureRole->playWithName("stand");
    armatureRole->setPosition(CCPoint(100, 200));
    scene->addElement(armatureRole);
    ASSERT_TRUE(pumpUntil([armatureRole] { return armatureRole->getArmature() != nullptr; }));
    for (int i = 0; i < 10; ++i)
        tick(1.0f / 60);
    armatureRole->setPosition(CCPoint(100, 200));  // placed where it stood before the call

    advanceTime(1.0 / 60);
    director()->mainLoop();
    // The walker's frame centred on its map point (window y = 320 - map y).
    EXPECT_EQ(readPixel(int(target.x), 320 - int(target.y)), (vqtest::Rgba{255, 255, 0, 255}));
    // Beside it the background tile (stored at 16 bits a pixel: near its colour).
    EXPECT_TRUE(anyPixelNear(int(target.x) + 12, 320 - int(target.y), int(target.x) + 13, 321 - int(target.y),
                             {40, 90, 200, 255}));
    // The armature's red body skin near its point; and no yellow where the walker started.
    EXPECT_TRUE(anyPixelNear(100 - 48, 120 - 64, 100 + 48, 120 + 64, {255, 0, 0, 255}));
    EXPECT_FALSE(anyPixelNear(2 * 32 + 12, 320 - (2 * 32 + 20), 2 * 32 + 20, 320 - (2 * 32 + 12), {255, 255, 0, 255}));
    scene->removeAllElements();
    scene->removeFromParentAndCleanup(true);
}
