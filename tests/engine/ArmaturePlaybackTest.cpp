/*
 * Tests the timing and delivery of CCArmatureAnimation events, counted in update steps. Covered
 * cases are blend-in, loops, completion, stalled and paused updates, jumps, queued name lists and
 * invalid input. SetUp builds a two-bone armature ("b" under "a") with several movements and
 * attaches EventLog for both movement and frame events. Tests drive time only through run(), so
 * the number at the front of each logged event is the count of updates up to and including the one
 * that raised it. In the expectations, type 0 marks a start, 1 a completion and 2 each loop.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureBuilder.h"
#include "CCArmature.h"
#include "CCAutoreleasePool.h"
#include "CCTween.h"

using namespace core2d;

namespace {

// One update step, 1/60 s.
constexpr float kFrame = 1.0f / 60;

// Records every event with the number of updates run before it.
class EventLog : public CCObject {
public:
    void onMovement(CCArmature* armature, MovementEventType type, const char* name)
    {
        (void)armature;
        // The entry format is "updates type name", for example "40 2 loop".
        movements.push_back(std::to_string(updates) + " " + std::to_string(int(type)) + " " + name);
    }
    void onFrame(CCBone* bone, const char* name, int origin, int current)
    {
        frames.push_back(bone->getName() + " " + name + " " + std::to_string(origin) + " " + std::to_string(current));
    }

    int updates = 0;
    std::vector<std::string> movements;
    std::vector<std::string> frames;
};

class ArmaturePlaybackTest : public testing::Test {
protected:
    void SetUp() override
    {
        // "loop" and "once": 30 frames, blend-in 10; "still": no length; "quick": 5 frames;
        // "single": one frame long.
        vqtest::ArmatureBuilder builder("unit");
        builder.bone("a", "", 1);
        builder.bone("b", "a", 1);
        for (const char* name : {"loop", "once"}) {
            CCMovementData* movement = builder.movement(name, 30, 10, std::string(name) == "loop");
            vqtest::ArmatureBuilder::track(movement, "a", {0, 15, 29});
            vqtest::ArmatureBuilder::track(movement, "b", {0, 29});
        }
        vqtest::ArmatureBuilder::track(builder.movement("still", 0, 0, false), "a", {0});
        // The 0.5 is the movement's own scale, which SpeedScaleTimesMovementScaleReachesEveryTween
        // multiplies by the speed scale.
        vqtest::ArmatureBuilder::track(builder.movement("half", 30, 0, true, 0.5f), "a", {0, 29});
        for (const char* name : {"q1", "q2", "q3"})
            vqtest::ArmatureBuilder::track(builder.movement(name, 5, 0, false), "a", {0, 4});
        // With a length of one frame, "single" tests jumping without a frame span to divide by.
        vqtest::ArmatureBuilder::track(builder.movement("single", 1, 0, false), "a", {0});
        builder.registerData();

        armature = CCArmature::create("unit");
        ASSERT_NE(armature, nullptr);
        // The retain keeps the armature past the pool pop in TearDown, which releases it.
        armature->retain();
        log = new EventLog();
        animation()->setMovementEventCallFunc(log, movementEvent_selector(EventLog::onMovement));
        animation()->setFrameEventCallFunc(log, frameEvent_selector(EventLog::onFrame));
    }
    void TearDown() override
    {
        if (armature)
            armature->release();
        log->release();
        CCPoolManager::getInstance()->pop();
        CCArmatureDataManager::purge();
    }

    CCArmatureAnimation* animation() { return armature->getAnimation(); }
    // The count is raised before the update, so an event raised in the fifth update is logged with
    // 5.
    void run(int updates, float dt = kFrame)
    {
        for (int i = 0; i < updates; ++i) {
            ++log->updates;
            armature->update(dt);
        }
    }

    CCArmature* armature = nullptr;
    EventLog* log = nullptr;
};

}  // namespace

TEST_F(ArmaturePlaybackTest, LoopingMovementStartsAfterItsBlendInAndLoopsEveryDuration)
{
    EXPECT_TRUE(animation()->play("loop"));
    run(100);
    // The start comes after 10 updates of blend-in, then a loop ends every 30 updates: 40, 70 and
    // 100.
    EXPECT_EQ(log->movements, (std::vector<std::string>{"10 0 loop", "40 2 loop", "70 2 loop", "100 2 loop"}));
    EXPECT_EQ(animation()->getCurrentMovementID(), "loop");
}

TEST_F(ArmaturePlaybackTest, MovementPlayedOnceCompletes)
{
    animation()->play("once");
    run(60);
    // Completion comes 30 updates after the start at 10, and it clears the current movement ID.
    EXPECT_EQ(log->movements, (std::vector<std::string>{"10 0 once", "40 1 once"}));
    EXPECT_EQ(animation()->getCurrentMovementID(), "");
    EXPECT_TRUE(animation()->getIsComplete());
}

TEST_F(ArmaturePlaybackTest, WithoutBlendInTheStartComesBeforePlayReturns)
{
    animation()->play("loop", 0);
    // With no blend-in, the start event is raised inside play(), before any update.
    EXPECT_EQ(log->movements, (std::vector<std::string>{"0 0 loop"}));
}

TEST_F(ArmaturePlaybackTest, MovementOfNoLengthReportsNothing)
{
    animation()->play("still");
    run(50);
    // A movement of length 0 never starts, loops or completes, but it stays current.
    EXPECT_TRUE(log->movements.empty());
    EXPECT_EQ(animation()->getCurrentMovementID(), "still");
}

TEST_F(ArmaturePlaybackTest, StalledFrameAdvancesNothing)
{
    animation()->play("loop");
    run(3);
    const float percent = animation()->getCurrentPercent();
    // A 1.5 s step is treated as a stall and moves nothing.
    run(1, 1.5f);
    EXPECT_EQ(animation()->getCurrentPercent(), percent);
    run(7);
    // The stalled update is counted but does not advance, so the start arrives at update 11
    // instead of 10.
    EXPECT_EQ(log->movements, (std::vector<std::string>{"11 0 loop"}));
}

TEST_F(ArmaturePlaybackTest, SpeedScaleTimesMovementScaleReachesEveryTween)
{
    animation()->play("half");
    animation()->setSpeedScale(2);
    // The speed scale of 2 times the movement's 0.5 gives a process scale of 1, and each bone's
    // tween gets the same value.
    EXPECT_FLOAT_EQ(animation()->getProcessScale(), 1);
    for (const char* name : {"a", "b"})
        EXPECT_FLOAT_EQ(armature->getBone(name)->getTween()->getProcessScale(), 1) << name;
}

TEST_F(ArmaturePlaybackTest, PauseResumeAndStop)
{
    animation()->play("loop");
    run(5);
    animation()->pause();
    const float percent = animation()->getCurrentPercent();
    run(20);
    EXPECT_EQ(animation()->getCurrentPercent(), percent);
    animation()->resume();
    run(5);
    // Updates made while paused do not advance. The 10 updates of blend-in are 5 before the pause
    // and 5 after it, so the start is logged at 30.
    EXPECT_EQ(log->movements, (std::vector<std::string>{"30 0 loop"}));

    // There is one tween per bone.
    EXPECT_EQ(animation()->getTweenList()->count(), 2u);
    animation()->stop();
    EXPECT_EQ(animation()->getTweenList()->count(), 0u);
    EXPECT_EQ(animation()->getCurrentMovementID(), "");
}

TEST_F(ArmaturePlaybackTest, EventsGoOnlyToATargetSetBeforeThey)
{
    animation()->setMovementEventCallFunc(nullptr, nullptr);
    animation()->play("loop");
    run(45);
    animation()->setMovementEventCallFunc(log, movementEvent_selector(EventLog::onMovement));
    // With no target set, the start and the loop at 40 were lost. Update 46 raises nothing.
    run(1);
    EXPECT_TRUE(log->movements.empty());
    run(29);
    // The next loop end, at 10 + 30 × 2, reaches the target set in the meantime.
    EXPECT_EQ(log->movements, (std::vector<std::string>{"70 2 loop"}));
}

TEST_F(ArmaturePlaybackTest, JumpsStayInsideTheMovementAndReportNoFrameEvents)
{
    CCMovementData* movement = animation()->getAnimationData()->getMovement("once");
    vqtest::ArmatureBuilder::frame(movement->getMovementBoneData("a"), 0)->eventName = "begin";
    animation()->play("once");
    log->frames.clear();
    const float percent = animation()->getCurrentPercent();
    // Frame 30 is past the last frame (29), so the jump is ignored and the percent stays the same.
    animation()->gotoAndPlay(30);
    EXPECT_EQ(animation()->getCurrentPercent(), percent);
    animation()->gotoAndPlay(0);
    // Jumping onto frame 0 does not deliver its "begin" event.
    EXPECT_TRUE(log->frames.empty());
    animation()->gotoAndPlay(15);
    // Key frames at 0 and 29 with x rising linearly put frame 15 at x 15.
    EXPECT_NEAR(armature->getBone("a")->getTweenData()->x, 15, 1e-3);

    // A movement of one frame jumps to its start instead of dividing by zero.
    animation()->play("single");
    animation()->gotoAndPlay(0);
    EXPECT_EQ(animation()->getCurrentPercent(), 0);
    EXPECT_FALSE(std::isnan(armature->getBone("a")->getTween()->getCurrentPercent()));
}

TEST_F(ArmaturePlaybackTest, NamesPlayInOrderOnceEach)
{
    // With no blend-in and no looping, each 5-frame movement completes in the same update that the
    // next one starts.
    animation()->playWithNames({"q1", "q2", "q3"}, 0, false);
    run(30);
    EXPECT_EQ(log->movements, (std::vector<std::string>{"0 0 q1", "5 1 q1", "5 0 q2", "10 1 q2", "10 0 q3",
                                                        "15 1 q3"}));
}

TEST_F(ArmaturePlaybackTest, UnknownMovementsAndIndexesAreIgnored)
{
    animation()->play("loop", 0);
    log->movements.clear();
    EXPECT_FALSE(animation()->play("missing"));
    EXPECT_FALSE(animation()->play(nullptr));
    EXPECT_FALSE(animation()->playWithIndex(-1));
    EXPECT_FALSE(animation()->playWithIndex(99));
    // A list holding an out-of-range index, like an empty name list, starts nothing: no start
    // event follows.
    animation()->playWithIndexes({0, 99});
    animation()->playWithNames({}, -1, true);
    EXPECT_EQ(animation()->getCurrentMovementID(), "loop");
    run(30);
    EXPECT_EQ(log->movements, (std::vector<std::string>{"30 2 loop"}));
    // Indexes follow the order in which movements were added, so 1 is "once".
    EXPECT_TRUE(animation()->playWithIndex(1));
    EXPECT_EQ(animation()->getCurrentMovementID(), "once");
}

TEST_F(ArmaturePlaybackTest, ArmatureWithoutDataIgnoresPlay)
{
    CCArmature* empty = CCArmature::create();
    ASSERT_NE(empty, nullptr);
    // Without animation data, every play request is refused.
    empty->getAnimation()->setAnimationData(nullptr);
    EXPECT_FALSE(empty->getAnimation()->play("loop"));
    EXPECT_FALSE(empty->getAnimation()->playWithIndex(0));
}
