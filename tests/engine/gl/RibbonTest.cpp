// Ribbons and motion streaks: the band's points and segments, fading by age, reuse of faded
// segments, the streak's distance threshold, and one band drawn and read back.
#include <vector>

#include "CCMotionStreak.h"
#include "CCPointExtension.h"
#include "CCRibbon.h"
#include "CCTextureCache.h"
#include "GLFixture.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;

namespace {

class RibbonTest : public vqtest::GLFixture {
protected:
    void TearDown() override
    {
        for (CCNode* node : owned) {
            node->cleanup();
            node->release();
        }
        CCTextureCache::purgeSharedTextureCache();
        vqtest::GLFixture::TearDown();
    }
    // A ribbon with a white texture, texture length 10 and fade time 1.
    CCRibbon* ribbon(float width = 4)
    {
        dir.write(ccShippedImageName("band.png"), vqtest::solidPng(8, 8, 255, 255, 255, 255));
        auto* r = new CCRibbon();
        owned.push_back(r);
        EXPECT_TRUE(r->initWithWidth(width, dir.file("band.png").c_str(), 10, ccc4(255, 0, 0, 255), 1));
        return r;
    }
    static CCRibbonSegment* segment(CCRibbon* r, unsigned int i) { return r->getSegments()->getObjectAtIndex(i); }

    vqtest::TestDir dir;
    std::vector<CCNode*> owned;
};

}  // namespace

TEST_F(RibbonTest, SecondPointMakesABandAcrossTheDirectionOfTravel)
{
    CCRibbon* r = ribbon();
    ASSERT_NE(r->getTexture(), nullptr);
    r->addPointAt(ccp(0, 0), 4);
    ASSERT_EQ(r->getSegments()->count(), 1u);
    EXPECT_EQ(segment(r, 0)->m_uEnd, 0u);  // the first point only marks the start

    r->addPointAt(ccp(10, 0), 4);
    const CCRibbonSegment* s = segment(r, 0);
    ASSERT_EQ(s->m_uEnd, 2u);
    // Edges two units either side of the line; v grows by distance / texture length.
    const float expected[2][6] = {{0, 2, 0, 0, -2, 0}, {10, 2, 0, 10, -2, 0}};
    for (int point = 0; point < 2; ++point)
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(s->m_pVerts[point * 6 + i], expected[point][i], 1e-5) << point << " " << i;
    EXPECT_EQ(s->m_pCoords[1], 0);
    EXPECT_EQ(s->m_pCoords[4 + 1], 1);
    EXPECT_EQ(s->m_pCoords[4 + 2], 1);  // u of the second edge
}

TEST_F(RibbonTest, PointsFadeByAgeAndAreSkippedOnceFaded)
{
    CCRibbon* r = ribbon();
    r->addPointAt(ccp(0, 0), 4);
    r->addPointAt(ccp(10, 0), 4);  // both points made at time 0
    r->update(0.5f);
    r->draw();
    const CCRibbonSegment* s = segment(r, 0);
    EXPECT_EQ(s->m_pColors[3], 127);  // 255 - 127.5, truncated
    EXPECT_EQ(s->m_pColors[8 + 7], 127);
    EXPECT_EQ(s->m_pColors[0], 255);  // the ribbon's red
    EXPECT_EQ(s->m_uBegin, 0u);

    r->update(0.6f);
    r->draw();
    EXPECT_EQ(s->m_pColors[3], 0);
    EXPECT_EQ(s->m_uBegin, 2u);
}

TEST_F(RibbonTest, FullSegmentIsContinuedAndFadedOnesAreReused)
{
    CCRibbon* r = ribbon();
    for (int i = 0; i <= 50; ++i)
        r->addPointAt(ccp(float(i), float(i % 2)), 4);
    ASSERT_EQ(r->getSegments()->count(), 2u);
    CCRibbonSegment* first = segment(r, 0);
    CCRibbonSegment* second = segment(r, 1);
    EXPECT_EQ(first->m_uEnd, 50u);
    EXPECT_EQ(second->m_uEnd, 2u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(second->m_pVerts[i], first->m_pVerts[49 * 6 + i]);  // no gap between them
    EXPECT_EQ(second->m_pCoords[1], first->m_pCoords[49 * 4 + 1]);

    // Later points fill the second; the first fades out entirely.
    r->update(2);
    for (int i = 51; i < 99; ++i)
        r->addPointAt(ccp(float(i), float(i % 2)), 4);
    ASSERT_EQ(second->m_uEnd, 50u);
    r->update(0.5f);
    r->draw();
    EXPECT_EQ(first->m_uBegin, 50u);
    EXPECT_EQ(second->m_uBegin, 2u);  // the two points of time 0
    r->draw();
    EXPECT_TRUE(first->m_bFinished);

    // The next point needs a third segment: the finished one comes back, emptied.
    r->addPointAt(ccp(99, 1), 4);
    ASSERT_EQ(r->getSegments()->count(), 2u);
    EXPECT_EQ(segment(r, 0), second);
    EXPECT_EQ(segment(r, 1), first);
    EXPECT_EQ(first->m_uBegin, 0u);
    EXPECT_EQ(first->m_uEnd, 2u);
    EXPECT_FALSE(first->m_bFinished);
    EXPECT_EQ(r->getRecycledSegments()->count(), 0u);
}

TEST_F(RibbonTest, SideOfLineHasTheSignOfThePointsSide)
{
    CCRibbon* r = ribbon();
    EXPECT_LT(r->sideOfLine(ccp(0, 1), ccp(0, 0), ccp(1, 0)), 0);
    EXPECT_GT(r->sideOfLine(ccp(0, -1), ccp(0, 0), ccp(1, 0)), 0);
}

TEST_F(RibbonTest, BandIsDrawnInTheRibbonColour)
{
    CCRibbon* r = ribbon(20);
    r->addPointAt(ccp(50, 100), 20);
    r->addPointAt(ccp(150, 100), 20);
    r->draw();  // at time 0 the whole band has the ribbon's colour
    EXPECT_EQ(readPixel(100, 100), (vqtest::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(100, 108), (vqtest::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(100, 112), (vqtest::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(readPixel(160, 100), (vqtest::Rgba{0, 0, 0, 0}));
}

TEST_F(RibbonTest, StreakAddsItsWorldPositionOnceItMovedFarEnough)
{
    dir.write(ccShippedImageName("band.png"), vqtest::solidPng(8, 8, 255, 255, 255, 255));
    CCNode* parent = new CCNode();
    owned.push_back(parent);
    parent->setPosition(ccp(100, 0));
    CCMotionStreak* streak =
        CCMotionStreak::streakWithFade(1, 10, dir.file("band.png").c_str(), 4, 10, ccc4(255, 255, 255, 255));
    ASSERT_NE(streak, nullptr);
    parent->addChild(streak);
    CCRibbon* r = streak->getRibbon();
    ASSERT_EQ(r->getParent(), streak);
    EXPECT_EQ(streak->getTexture(), r->getTexture());

    // The first move marks the start; the ribbon sits back by the streak's world position.
    streak->update(0.1f);
    EXPECT_EQ(r->getPosition().x, -100);
    streak->setPosition(ccp(10, 0));  // exactly the minimum segment from there: nothing
    streak->update(0.1f);
    streak->update(0.1f);
    EXPECT_EQ(segment(r, 0)->m_uEnd, 0u);
    streak->setPosition(ccp(10.5f, 0));
    streak->update(0.1f);
    EXPECT_EQ(segment(r, 0)->m_uEnd, 2u);
    EXPECT_FLOAT_EQ(segment(r, 0)->m_pVerts[6], 110.5f);
    EXPECT_FLOAT_EQ(segment(r, 0)->m_pCreationTime[1], 0.3f);  // the ribbon's clock before this frame
}
