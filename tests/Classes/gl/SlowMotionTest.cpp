// Slow motion: the engine's time scale, read every frame of 1/60 s, after a hit's slow motion
// starts, and what comes back when it ends.
#include <vector>

#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "MapFixture.h"
#include "SCImage.h"
#include "UseItemFixture.h"

using core2d::CCPoint;

namespace {

class SlowMotionTest : public vqtest::UseItemFixture {
protected:
    void TearDown() override
    {
        // The scheduler is a shared singleton, so the scale goes back to 1 before the base
        // teardown; otherwise a test that stops mid slow motion would leave every later test
        // running at scaled time.
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
        UseItemFixture::TearDown();
    }
    // Reads the shared scheduler's scale live, so each call shows the value for the frame just
    // run.
    static float scale() { return core2d::CCScheduler::sharedScheduler()->getTimeScale(); }
};

TEST_F(SlowMotionTest, TheScaleHoldsForOneTickOfScaledTimeThenNormalSpeedComesBack)
{
    // Each row's frame count is one tick of 0.06 s of scaled time at 60 frames a second. For
    // example, 40 × 1/60 × 0.09 = 0.06 and 120 × 1/60 × 0.03 = 0.06. At 0.15 the tick would last
    // 0.4 frames, so none are expected.
    const struct {
        float start;
        int slowFrames;  // frames of 1/60 s at the start scale
    } rows[] = {{0.15f, 0}, {0.09f, 40}, {0.03f, 120}};
    // Pre-incremented, so the rows use ids 21, 22 and 23 and no unit repeats another row's id.
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.start);
        CFighter* unit = addUnit(kRedUnit, ++id, CFighter::kTypeMonster, 8, 10);
        MapobjFighter* object = place(objectInfo(MapobjFighter::kKindBlock, 14, 10));
        // The finishing hit's set-up: map objects hidden.
        BattleMge::getSingleton()->setMapitemDraw(false);
        unit->openTimeScaleMap(r.start);
        EXPECT_EQ(scale(), 1.0f) << "the scale is not changed yet";

        std::vector<float> seen;
        // Two hundred frames cover the longest row, which is about three frames of delay plus 120
        // slow frames, with room left over.
        for (int i = 0; i < 200; ++i) {
            frames(1);
            seen.push_back(scale());
        }
        // first stays -1 when no frame left normal speed, which is why the check on the first
        // index is skipped for the zero-frame row.
        int first = -1, slow = 0;
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] != 1.0f) {
                first = first < 0 ? static_cast<int>(i) : first;
                ++slow;
                EXPECT_FLOAT_EQ(seen[i], r.start);
            }
        // A tolerance of one frame allows for where a tick boundary falls between frames.
        EXPECT_NEAR(slow, r.slowFrames, 1);
        if (r.slowFrames > 0) {
            EXPECT_NEAR(first, 3, 1) << "the first tick comes 0.06 s after the call";
        }
        EXPECT_FALSE(unit->getSlowMotion()) << "the timer has stopped";
        EXPECT_TRUE(object->getIsDraw());
        // Both are removed so the next row starts on an empty map apart from its own unit and
        // object.
        scene->removeElement(object);
        scene->removeElement(unit);
    }
}

TEST_F(SlowMotionTest, AUnitLeavingDuringItsSlowMotionLeavesNormalSpeed)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 8, 10);
    unit->openTimeScaleMap(0.03f);
    frames(10);
    EXPECT_FLOAT_EQ(scale(), 0.03f);
    // Removing the unit while its timer runs must restore normal speed at once, and the 200 frames
    // after that show no late tick changes it.
    scene->removeElement(unit);
    EXPECT_EQ(scale(), 1.0f);
    frames(200);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SlowMotionTest, AFinishingHitStartsTheSlowMotion)
{
    writeTables(magicRow(31, kShotLook, 0, kBlastLook, 1, kBlastMove));
    CFighter* from = shooter(7, CFighter::kTypePlayer);
    CFighter* target = addUnit(kGreenUnit, 8, CFighter::kTypeMonster, 5, 10);
    target->setPosition(CCPoint(from->getPosition().x + AutoPos_W(150), from->getPosition().y));
    // One life point makes the blast's hit the finishing one.
    target->getFighterInfo().nCurrLife = 1;
    frames(2);
    SkillFighter* shot = fire(from);
    ASSERT_NE(shot, nullptr);
    bool slowed = false;
    // The loop stops on the first slowed frame, so the scale is read as the slow motion starts.
    for (int i = 0; i < 120 && !slowed; ++i) {
        frames(1);
        slowed = scale() < 1.0f;
    }
    EXPECT_TRUE(slowed);
    EXPECT_FLOAT_EQ(scale(), 0.03f);
}

// The background tint needs a launched map with its picture.
class MapTintTest : public vqtest::MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        writeMap(kMap);
        writeBackground(kBackground, 64, 64);
        ASSERT_EQ(launch(), 1);
    }
    void TearDown() override
    {
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
        MapFixture::TearDown();
    }
    // Returns -1 when there is no back image or no overlay under tag 1, so a missing node is not
    // mistaken for an alpha of 0.
    static int tintAlpha()
    {
        VIZeridu::SCImage* back = CMapMgr::getSingleton()->getBackImg();
        auto* overlay = back ? dynamic_cast<VIZeridu::SCNode*>(back->getChildByTag(1)) : nullptr;
        return overlay ? overlay->getBackgroundColor().a : -1;
    }
};

TEST_F(MapTintTest, SlowMotionAndTheChargeAnimationDarkenTheBackgroundForTheirTime)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 8, 10);
    CMapMgr::getSingleton()->setBackImgColos(255, 255);
    ASSERT_EQ(tintAlpha(), 255);
    unit->openTimeScaleMap(0.15f);
    frames(6);
    EXPECT_EQ(tintAlpha(), 0);

    unit->sotpSkillAnrAction();
    EXPECT_EQ(tintAlpha(), 255);
    // Frames 138 and 150 after the charge fall on either side of the point where the charge's
    // darkening ends.
    frames(138);
    EXPECT_EQ(tintAlpha(), 255);
    frames(12);
    EXPECT_EQ(tintAlpha(), 0) << "2.4 s later";
}

}  // namespace
