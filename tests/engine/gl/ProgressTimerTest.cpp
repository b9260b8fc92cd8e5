// Progress timers over a 64 x 32 sprite: the fan of the sweep and the strip of each bar at 0,
// 30 and 100 percent, clamping, flips, colours, and what is drawn at scale 1 and 2.
#include <GLES/gl.h>

#include <vector>

#include "CCProgressTimer.h"
#include "CCSprite.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "NodeGLFixture.h"
#include "SpriteTestSupport.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;
using namespace vqtest;

namespace {

struct Point {
    float x, y;
};

class ProgressTimerTest : public DirectorFixture {
protected:
    CCProgressTimer* timer(CCProgressTimerType type)
    {
        CCProgressTimer* t = CCProgressTimer::progressWithTexture(plainTexture(64, 32));
        t->setType(type);
        return t;
    }
    // Moves to the percentage from another value, so that the shape is built even for 0.
    static void showAt(CCProgressTimer* t, float percentage)
    {
        t->setPercentage(percentage == 50 ? 60 : 50);
        t->setPercentage(percentage);
    }
    static void expectVertices(CCProgressTimer* t, const std::vector<Point>& want, const char* what)
    {
        ASSERT_EQ(t->getVertexCount(), int(want.size())) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(t->getVertexData()[i].vertices.x, want[i].x, 0.01) << what << " vertex " << i;
            EXPECT_NEAR(t->getVertexData()[i].vertices.y, want[i].y, 0.01) << what << " vertex " << i;
        }
    }
};

}  // namespace

TEST_F(ProgressTimerTest, SweepFansFromTheCentreThroughThePassedCorners)
{
    CCProgressTimer* ccw = timer(kCCProgressTimerTypeRadialCCW);
    EXPECT_FLOAT_EQ(ccw->getContentSize().width, 64);
    EXPECT_FLOAT_EQ(ccw->getAnchorPoint().x, 0.5f);
    showAt(ccw, 0);
    expectVertices(ccw, {{32, 16}, {32, 32}, {32, 32}}, "0%");
    showAt(ccw, 100);
    expectVertices(ccw, {{32, 16}, {32, 32}, {0, 32}, {0, 0}, {64, 0}, {64, 32}, {32, 32}}, "100%");

    // At 30 % the hand points 18 degrees below the left (in texture space, whose half-texel
    // insets make it 63/64 x 31/32 of the sprite): it meets the left edge at y = 10.72.
    showAt(ccw, 30);
    expectVertices(ccw, {{32, 16}, {32, 32}, {0, 32}, {0, 10.72f}}, "30% counter-clockwise");

    CCProgressTimer* cw = timer(kCCProgressTimerTypeRadialCW);
    showAt(cw, 30);
    expectVertices(cw, {{32, 16}, {32, 32}, {64, 32}, {64, 10.72f}}, "30% clockwise");
    showAt(cw, 70);
    expectVertices(cw, {{32, 16}, {32, 32}, {64, 32}, {64, 0}, {0, 0}, {0, 10.72f}}, "70% clockwise");
}

TEST_F(ProgressTimerTest, BarsGrowFromTheirEdge)
{
    struct Case {
        CCProgressTimerType type;
        float percentage;
        std::vector<Point> vertices;
    };
    const Case cases[] = {
        {kCCProgressTimerTypeHorizontalBarLR, 0, {{0, 32}, {0, 0}, {0, 32}, {0, 0}}},
        {kCCProgressTimerTypeHorizontalBarLR, 30, {{0, 32}, {0, 0}, {19.2f, 32}, {19.2f, 0}}},
        {kCCProgressTimerTypeHorizontalBarLR, 100, {{0, 32}, {0, 0}, {64, 32}, {64, 0}}},
        {kCCProgressTimerTypeHorizontalBarRL, 30, {{44.8f, 0}, {44.8f, 32}, {64, 0}, {64, 32}}},
        {kCCProgressTimerTypeHorizontalBarRL, 100, {{0, 0}, {0, 32}, {64, 0}, {64, 32}}},
        {kCCProgressTimerTypeVerticalBarBT, 0, {{0, 0}, {0, 0}, {64, 0}, {64, 0}}},
        {kCCProgressTimerTypeVerticalBarBT, 30, {{0, 9.6f}, {0, 0}, {64, 9.6f}, {64, 0}}},
        {kCCProgressTimerTypeVerticalBarTB, 30, {{0, 32}, {0, 22.4f}, {64, 32}, {64, 22.4f}}},
        {kCCProgressTimerTypeVerticalBarTB, 100, {{0, 32}, {0, 0}, {64, 32}, {64, 0}}},
    };
    for (const Case& c : cases) {
        CCProgressTimer* t = timer(c.type);
        showAt(t, c.percentage);
        expectVertices(t, c.vertices, ("type " + std::to_string(c.type) + " at " +
                                       std::to_string(int(c.percentage)) + "%").c_str());
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndAChangeOfTypeDropsTheShape)
{
    CCProgressTimer* t = timer(kCCProgressTimerTypeHorizontalBarLR);
    EXPECT_EQ(t->getVertexData(), nullptr);  // nothing until the percentage changes
    t->setPercentage(150);
    EXPECT_EQ(t->getPercentage(), 100);
    t->setPercentage(-5);
    EXPECT_EQ(t->getPercentage(), 0);

    t->setType(kCCProgressTimerTypeRadialCW);
    EXPECT_EQ(t->getVertexData(), nullptr);
    t->setPercentage(0);  // the same value: nothing is rebuilt
    EXPECT_EQ(t->getVertexData(), nullptr);
    t->setPercentage(100);
    EXPECT_EQ(t->getVertexCount(), 7);

    // A new sprite drops the shape too and lends its size.
    t->setSprite(CCSprite::spriteWithTexture(plainTexture(16, 16)));
    EXPECT_EQ(t->getVertexData(), nullptr);
    EXPECT_FLOAT_EQ(t->getContentSize().width, 16);
}

TEST_F(ProgressTimerTest, FlippedSpritesMirrorTextureCoordinatesAndColoursFollowTheSprite)
{
    CCProgressTimer* t = timer(kCCProgressTimerTypeHorizontalBarLR);
    t->getSprite()->setFlipX(true);
    t->getSprite()->setColor(ccc3(200, 100, 50));
    t->getSprite()->setOpacity(128);
    t->setPercentage(50);
    const ccV2F_C4B_T2F* v = t->getVertexData();
    // Positions stay where they were; u runs from the other side (min.x + max.x - u).
    EXPECT_FLOAT_EQ(v[0].vertices.x, 0);
    EXPECT_FLOAT_EQ(v[0].texCoords.u, 127.0f / 128);
    EXPECT_FLOAT_EQ(v[2].texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].texCoords.v, 1.0f / 64);
    EXPECT_EQ(v[3].colors.r, 200);
    EXPECT_EQ(v[3].colors.a, 128);

    // Over a texture with premultiplied alpha the colour is scaled by the opacity.
    TestDir dir;
    dir.write("ring.pn", solidPng(8, 8, 255, 255, 255, 255));
    CCProgressTimer* ring = CCProgressTimer::progressWithFile(dir.file("ring.png").c_str());
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->getSprite()->getTexture()->getHasPremultipliedAlpha());
    ring->getSprite()->setColor(ccc3(200, 100, 50));
    ring->getSprite()->setOpacity(128);
    ring->setPercentage(30);
    EXPECT_EQ(ring->getVertexData()[0].colors.r, 100);
    EXPECT_EQ(ring->getVertexData()[0].colors.g, 50);
    EXPECT_EQ(ring->getVertexData()[0].colors.a, 128);
    CCTextureCache::purgeSharedTextureCache();

    EXPECT_EQ(CCProgressTimer::progressWithFile(dir.file("absent.png").c_str()), nullptr);
    EXPECT_EQ(CCProgressTimer::progressWithTexture(nullptr), nullptr);
}

// -- drawn --

namespace {

class ProgressTimerDrawTest : public NodeGLFixture {
protected:
    // A timer over a 64 x 32-point sprite, left half red and right half green, centred at (100, 100).
    CCProgressTimer* timer(CCProgressTimerType type, float percentage)
    {
        const int px = int(scale());
        CCProgressTimer* t = CCProgressTimer::progressWithTexture(stripeTexture(64 * px, 32 * px, 32 * px, {kRed, kGreen}));
        t->setType(type);
        t->setPercentage(percentage);
        t->setPosition(CCPoint(100, 100));
        scene->addChild(t);
        return t;
    }
};

}  // namespace

TEST_P(ProgressTimerDrawTest, BarsShowTheirPartOfTheSprite)
{
    timer(kCCProgressTimerTypeHorizontalBarRL, 50);
    captureFrame();
    EXPECT_EQ(at(70, 100), kClear);
    EXPECT_EQ(at(98, 100), kClear);
    EXPECT_EQ(at(102, 90), kGreen);
    EXPECT_EQ(at(130, 113), kGreen);
    EXPECT_EQ(at(110, 118), kClear);  // above the sprite
}

TEST_P(ProgressTimerDrawTest, AQuarterSweepClockwiseCoversTheTopRight)
{
    timer(kCCProgressTimerTypeRadialCW, 25);
    captureFrame();
    EXPECT_EQ(at(110, 110), kGreen);
    EXPECT_EQ(at(125, 103), kGreen);
    EXPECT_EQ(at(90, 110), kClear);
    EXPECT_EQ(at(110, 90), kClear);
    EXPECT_EQ(at(90, 90), kClear);
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgressTimerDrawTest, ::testing::Values(1.0f, 2.0f));
