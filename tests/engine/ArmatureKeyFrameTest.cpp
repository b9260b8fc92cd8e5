/*
 * Tests how the key frames of a single bone's track are turned into that bone's tween data and
 * frame events. Covered cases are linear interpolation, held frames, a delayed loop, skew blending
 * across the angle wrap, colour channels, events raised while events are being delivered, and a
 * display index beyond the skin list. The fixture's constructor adds the bone, and each test adds
 * its movements to the same builder. Each test must then call build() before playing, because the
 * armature can only be created from registered data.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureBuilder.h"
#include "CCArmature.h"
#include "CCAutoreleasePool.h"
#include "CCTween.h"

using namespace core2d;
using vqtest::ArmatureBuilder;

namespace {

// Stores each frame event as "name origin current", for example "ten 10 25". It then calls
// onEvent, if one is set, so a test can act in the middle of delivery.
class FrameEvents : public CCObject {
public:
    void onFrame(CCBone* bone, const char* name, int origin, int current)
    {
        (void)bone;
        events.push_back(std::string(name) + " " + std::to_string(origin) + " " + std::to_string(current));
        if (onEvent)
            onEvent(name);
    }
    std::vector<std::string> events;
    std::function<void(const char*)> onEvent;
};

// One bone "a" with one empty skin; each test adds the movements it plays.
class ArmatureKeyFrameTest : public testing::Test {
protected:
    // An empty parent name makes "a" a root bone.
    ArmatureKeyFrameTest() : builder("keys") { builder.bone("a", "", 1); }
    void TearDown() override
    {
        // The armature stays null when build() was never called or its assertion failed.
        if (armature)
            armature->release();
        events->release();
        // Popping the pool frees the autoreleased objects from create(). Purging drops the
        // registered "keys" data so the next test can register it again.
        CCPoolManager::getInstance()->pop();
        CCArmatureDataManager::purge();
    }

    void build()
    {
        // Data must be registered before create(), which looks the armature up by name.
        builder.registerData();
        armature = CCArmature::create("keys");
        ASSERT_NE(armature, nullptr);
        // The retain keeps the armature alive past the pool pop in TearDown, which releases this
        // reference.
        armature->retain();
        // The callback is attached before any play, so events raised by the first play() are
        // recorded.
        armature->getAnimation()->setFrameEventCallFunc(events, frameEvent_selector(FrameEvents::onFrame));
    }
    // Returns the bone's current interpolated values, read after play or gotoAndPlay has moved the
    // tween.
    CCFrameData* tweenData() { return armature->getBone("a")->getTweenData(); }

    ArmatureBuilder builder;
    CCArmature* armature = nullptr;
    // Allocated once per fixture with new and released in TearDown.
    FrameEvents* events = new FrameEvents();
};

}  // namespace

TEST_F(ArmatureKeyFrameTest, LinearKeysAreHalfwayAtTheMiddle)
{
    // This is 11 frames with no blend-in and no loop, keyed at 0 and 10. Frame 5 is half of the
    // span, so x is expected to be 5.
    ArmatureBuilder::track(builder.movement("m", 11, 0, false), "a", {0, 10});
    build();
    armature->getAnimation()->play("m");
    armature->getAnimation()->gotoAndPlay(5);
    EXPECT_NEAR(tweenData()->x, 5, 1e-4);
}

TEST_F(ArmatureKeyFrameTest, LongStepReportsEveryKeyFramePassedInOrder)
{
    CCMovementBoneData* track = ArmatureBuilder::track(builder.movement("m", 31, 0, false), "a", {0, 10, 20, 30});
    ArmatureBuilder::frame(track, 1)->eventName = "ten";
    ArmatureBuilder::frame(track, 2)->eventName = "twenty";
    build();
    armature->getAnimation()->play("m");
    // Jumping reports no frame events, so the list is still empty before the step.
    armature->getAnimation()->gotoAndPlay(2);
    ASSERT_TRUE(events->events.empty());
    // From played time 2 to 25.5: frames advance 31/30 per unit of played time.
    armature->update((25.5f - 2) * 31 / 30 / 60);
    // Each key passed in the single update is reported in order, and both carry the frame reached
    // at the end of the step (25). Frame 0 is not reported because playback was already past it.
    EXPECT_EQ(events->events, (std::vector<std::string>{"ten 10 25", "twenty 20 25"}));
}

TEST_F(ArmatureKeyFrameTest, HeldKeyFrameDoesNotInterpolate)
{
    CCMovementBoneData* track = ArmatureBuilder::track(builder.movement("m", 11, 0, false), "a", {0, 10});
    // The test expects this tweenEasing value to hold frame 0's value until the next key.
    ArmatureBuilder::frame(track, 0)->tweenEasing = 10000;
    build();
    armature->getAnimation()->play("m");
    armature->getAnimation()->gotoAndPlay(5);
    EXPECT_EQ(tweenData()->x, 0);
}

TEST_F(ArmatureKeyFrameTest, DelayedLoopStartsItsBodyLate)
{
    CCMovementBoneData* track = ArmatureBuilder::track(builder.movement("m", 21, 0, true), "a", {0, 20});
    track->delay = 0.25f;
    build();
    armature->getAnimation()->play("m");
    // The expected 15 is three quarters of the way from key 0 to key 20, so the 0.25 delay shows
    // as starting playback that far into the track.
    EXPECT_NEAR(tweenData()->x, 15, 1e-4);
}

TEST_F(ArmatureKeyFrameTest, BlendInTakesTheShortWayRoundBetweenKeysTheLongWay)
{
    CCMovementBoneData* track = ArmatureBuilder::track(builder.movement("m", 11, 10, false), "a", {0, 10});
    ArmatureBuilder::frame(track, 0)->skewX = -3;
    ArmatureBuilder::frame(track, 1)->skewX = 3;
    build();
    // The bone starts at skew 3, so the blend-in runs from 3 towards the first key's -3.
    tweenData()->skewX = 3;
    armature->getAnimation()->play("m");
    // Five updates of 1/60 s cover half of the 10-frame blend-in.
    for (int i = 0; i < 5; ++i)
        armature->update(1.0f / 60);
    // Half the blend-in, eased by a quarter sine: from 3 towards -3 + 2 pi.
    const float turn = float(-6 + 2 * M_PI);
    EXPECT_NEAR(tweenData()->skewX, 3 + std::sin(M_PI / 4) * turn, 1e-4);
    // With -3 taken as -3 + 2π, the turn is about 0.283 rather than -6, so the blend goes the
    // short way round.
    EXPECT_GT(turn, 0.28f);

    armature->getAnimation()->gotoAndPlay(5);
    // Between two key frames no wrap is applied, so frame 5 lies halfway between -3 and 3, which
    // is 0.
    EXPECT_NEAR(tweenData()->skewX, 0, 1e-4) << "-3 to 3 between key frames";
}

TEST_F(ArmatureKeyFrameTest, ColourIsTweenedInWholeChannels)
{
    CCMovementBoneData* track = ArmatureBuilder::track(builder.movement("m", 11, 0, false), "a", {0, 10});
    CCFrameData* from = ArmatureBuilder::frame(track, 0);
    // Only the first key is marked as having colour. The tween still blends towards the second
    // key's red.
    from->hasColor = true;
    from->setColor(ccc4(0, 0, 0, 255));
    ArmatureBuilder::frame(track, 1)->setColor(ccc4(255, 0, 0, 255));
    build();
    armature->getAnimation()->play("m");
    armature->getAnimation()->gotoAndPlay(5);
    // Halfway from 0 to 255 is 127.5, and the test expects the whole channel value 127.
    EXPECT_EQ(tweenData()->r, 127);
    EXPECT_EQ(tweenData()->a, 255);
}

TEST_F(ArmatureKeyFrameTest, NoFrameEventsWhileEventsAreDelivered)
{
    CCMovementBoneData* first = ArmatureBuilder::track(builder.movement("first", 11, 0, false), "a", {0, 10});
    ArmatureBuilder::frame(first, 0)->eventName = "first";
    CCMovementBoneData* second = ArmatureBuilder::track(builder.movement("second", 11, 0, false), "a", {0, 10});
    ArmatureBuilder::frame(second, 0)->eventName = "second";
    build();
    // Playing "second" with no blend-in from inside the "first" callback would reach second's
    // frame-0 key at once. The expectation shows that event is not delivered.
    events->onEvent = [this](const char* name) {
        if (std::string(name) == "first")
            armature->getAnimation()->play("second", 0);
    };
    armature->getAnimation()->play("first");
    EXPECT_EQ(events->events, (std::vector<std::string>{"first 0 0"}));
}

TEST_F(ArmatureKeyFrameTest, DisplayIndexPastTheListShowsNothing)
{
    CCMovementBoneData* track = ArmatureBuilder::track(builder.movement("m", 11, 0, false), "a", {0, 10});
    // The bone has one empty skin, so index 5 points past the display list.
    ArmatureBuilder::frame(track, 1)->displayIndex = 5;
    build();
    armature->getAnimation()->play("m");
    EXPECT_NE(armature->getBone("a")->getDisplayRenderNode(), nullptr);
    armature->getAnimation()->gotoAndPlay(10);
    EXPECT_EQ(armature->getBone("a")->getDisplayRenderNode(), nullptr);
    // Past the list, the current index is reset to -1 and nothing is rendered.
    EXPECT_EQ(armature->getBone("a")->getDisplayManager()->getCurrentDisplayIndex(), -1);
}
