// Effect objects: particle, sprite-sheet and armature effects that close themselves once, after
// their time, at their animation's end, or at the end of their display.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCParticleSystem.h"
#include "CCScheduler.h"
#include "ParticleFileWriter.h"
#include "PngWriter.h"
#include "SCParticleSystem.h"
#include "UseItemFixture.h"

using core2d::CCPoint;

namespace {

class EffectObjectTest : public vqtest::UseItemFixture {
protected:
    // Serves as both the group and the animation id given to createplistFighter, and is one of the
    // ids registered in SetUp, so plist() finds an animation where 4242 finds none.
    static constexpr int kEffect = 7002;
    void SetUp() override
    {
        UseItemFixture::SetUp();
        // Only these ids get animations; createplistFighter returns nullptr for any other, as the
        // 4242 case relies on.
        effectAnimations({201501, 201701, 600501, 202901, 203301, 203401, 7001, 203501, kEffect});
        vqfixture::BattleUnitArmature gas;
        gas.name = "gas_t";
        gas.movements = {"gas_t_01"};
        // Thirty frames at 60 a second; the cases count frames at that rate, so 0.5 s is about 30
        // frames and 1.5 s about 90.
        gas.frames = 30;  // half a second
        ASSERT_NO_FATAL_FAILURE(preloadArmature(gas));
        bundle.write("common/Audio/hum.mp3", "sound");
        // A 4 by 4 image of four bytes a pixel, every byte 255: opaque white.
        std::vector<uint8_t> white(4 * 4 * 4, 255);
        for (const char* at : {"common/spark.pn", "common/ani/plist/spark.pn"})
            bundle.write(at, vqfixture::pngRGBA(4, 4, white));
        // The particle file that createParticleSystemobj finds under the name "9001"; "4444" has
        // no such file.
        bundle.write("common/ani/plist/9001.plist", vqfixture::particlePlist(vqfixture::particleKeys("spark.png")));
    }
    void TearDown() override
    {
        // The particle case slows the scheduler to half speed, so the scale goes back to 1 before
        // the base fixture tears down; otherwise later cases would run slowed.
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
        UseItemFixture::TearDown();
    }
    // Frames until the object has left the map (at most n); the frames it took, or -1.
    int framesUntilGone(CFighter* object, int n)
    {
        // Counting from 1 makes the result the number of frames stepped, so an object gone during
        // the first frame gives 1.
        for (int i = 1; i <= n; ++i) {
            frames(1);
            if (!onMap(object))
                return i;
        }
        // Still on the map after n frames; -1 lies far outside every tolerance checked, so
        // EXPECT_NEAR fails plainly.
        return -1;
    }
    MapobjFighter* plist(float time, float fps)
    {
        // CCPoint(3, 4) is the animation node's place inside the effect (checked at that point
        // later); the element's own map position is set separately below.
        MapobjFighter* effect = MapobjFighter::createplistFighter(kEffect, kEffect, CCPoint(3, 4), time, fps);
        // Null when the animation is missing; nothing is added then, and the caller's ASSERT_NE
        // stops the case.
        if (effect) {
            effect->setPosition(CCPoint(200, 300));
            scene->addElement(effect);
        }
        return effect;
    }
};

TEST_F(EffectObjectTest, APlistEffectShowsItsAnimationOnTheOverlayForItsTime)
{
    EXPECT_EQ(MapobjFighter::createplistFighter(4242, 4242, CCPoint(), 1, 10), nullptr) << "no such animation";
    MapobjFighter* effect = plist(0.5f, 10);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getType(), CFighter::kTypeEffect);
    // The effect is not drawn as an element of its own, only through its node on the overlay.
    EXPECT_FALSE(effect->getIsDraw());
    EXPECT_TRUE(effect->getIsDrawNode());
    auto* node = dynamic_cast<VIZeridu::SCAnimationNode*>(effect->getUINode()->getChildByTag(MapobjFighter::kTagEffectAnimation));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(at(node->getPosition(), 3, 4));
    EXPECT_FLOAT_EQ(node->getAnimation()->getFPS(), 10);
    // The plist scale goes straight to the animation node.
    effect->setPlistScale(2);
    EXPECT_EQ(node->getScale(), 2);
    // Two frames at 10 a second loop: only the time ends it.
    EXPECT_NEAR(framesUntilGone(effect, 60), 30, 1);
}

TEST_F(EffectObjectTest, APlistEffectOfTimeZeroClosesAtItsAnimationsEndOrAtTenSeconds)
{
    // Two frames at 10 a second take 0.2 s, about 12 frames at 60 a second; time 0 leaves the
    // close to the animation's end.
    MapobjFighter* quick = plist(0, 10);  // two frames: 0.2 s
    ASSERT_NE(quick, nullptr);
    EXPECT_NEAR(framesUntilGone(quick, 60), 12, 2);

    // At 0.1 fps two frames take 20 s, so the ten-second cap decides: 600 frames.
    MapobjFighter* slow = plist(0, 0.1f);  // would take 20 s
    ASSERT_NE(slow, nullptr);
    EXPECT_NEAR(framesUntilGone(slow, 700), 600, 2);
}

TEST_F(EffectObjectTest, ClosingTwiceClosesOnce)
{
    clearSounds();
    // The third argument true closes the effect after its time; false, as in the gas case below,
    // closes it at the display's end.
    MapobjFighter* effect = MapobjFighter::createGasgathering("gas_t", 1, true);
    effect->setEffectMusic("hum.mp3");
    effect->setEffectMusic("");
    scene->addElement(effect);
    frames(1);
    const unsigned elements = scene->elementCount();
    // Held so the object outlives its removal and can be closed again; released at the end.
    effect->retain();
    effect->colseGasgathering(nullptr);
    EXPECT_FALSE(onMap(effect));
    EXPECT_EQ(scene->elementCount(), elements - 1);
    effect->colseGasgathering(nullptr);
    effect->colseTimeGasgathering(0);
    effect->colseplistobj(nullptr);
    EXPECT_EQ(scene->elementCount(), elements - 1);
    // One stop for all four closings: only the first does anything.
    EXPECT_EQ(SoundKit::RecordingAudioEngine::callsOf("stopEffect").size(), 1u);
    effect->release();
}

TEST_F(EffectObjectTest, AGasEffectClosesAfterItsTimeOrItsDisplayAndStopsItsSound)
{
    clearSounds();
    MapobjFighter* timed = MapobjFighter::createGasgathering("gas_t", 1.5f, true);
    timed->setEffectMusic("hum.mp3");
    scene->addElement(timed);
    EXPECT_EQ(timed->getType(), CFighter::kTypeEffect);
    EXPECT_STREQ(timed->getMovementName().getData(), "gas_t_01");
    EXPECT_EQ(sounds(), std::vector<std::string>{"hum.mp3 (looped)"});
    // The id of the looped play, which the single stop must carry.
    const unsigned id = SoundKit::RecordingAudioEngine::callsOf("playEffect").at(0).id;
    EXPECT_NEAR(framesUntilGone(timed, 200), 90, 1);
    const auto stops = SoundKit::RecordingAudioEngine::callsOf("stopEffect");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, id);

    MapobjFighter* shown = MapobjFighter::createGasgathering("gas_t", 5, false);
    scene->addElement(shown);
    // Closed by the display: the armature's 30 frames, far short of the 300 frames that 5 s would
    // take.
    const int took = framesUntilGone(shown, 200);
    EXPECT_GT(took, 0);
    EXPECT_LT(took, 60) << "the display's end, not the time";
}

TEST_F(EffectObjectTest, AParticleEffectStandsUpsideDownOnTheMapAndEndsAfterItsLifeInScaledTime)
{
    MapobjFighter* sparks = MapobjFighter::createParticleSystemobj("9001", "1000", 0.5f);
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(sparks->getParticle(), nullptr);
    sparks->setPosition(CCPoint(100, 150));
    scene->addElement(sparks);
    EXPECT_EQ(sparks->getType(), CFighter::kTypeEffect);
    // The particle stands upside down: its y is measured down from the map's top.
    EXPECT_TRUE(at(sparks->getParticle()->getPosition(), 100, kMapHeight - 150));
    sparks->setParticleSystemobj(2);
    EXPECT_EQ(sparks->getParticle()->getScale(), 2);
    // A few frames so that the system has emitted.
    frames(3);
    EXPECT_GT(sparks->getParticle()->getEffect()->getParticleCount(), 0u);

    // At half speed its half second lasts a second.
    core2d::CCScheduler::sharedScheduler()->setTimeScale(0.5f);
    EXPECT_NEAR(framesUntilGone(sparks, 120), 57, 2);
}

TEST_F(EffectObjectTest, AParticleEffectWithoutItsFilesShowsNothingAndStillEnds)
{
    // An empty first name, an empty second name, and a particle file that was never written.
    for (const auto& names : {std::pair<const char*, const char*>{"", "1000"}, {"9001", ""}, {"4444", "1000"}}) {
        SCOPED_TRACE(std::string(names.first) + "/" + names.second);
        MapobjFighter* effect = MapobjFighter::createParticleSystemobj(names.first, names.second, 0.25f);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getParticle(), nullptr);
        scene->addElement(effect);
        // Even with no particle the object lives its 0.25 s, about 15 frames, and leaves.
        EXPECT_NEAR(framesUntilGone(effect, 60), 16, 1);
    }
}

}  // namespace
