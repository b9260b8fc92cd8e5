/*
 * Drives the shared scheduler through per-frame updates, interval timers and script entries,
 * watching callback order through the global log. Each Target logs its name for update, tickA and
 * tickB and can run a hook, which lets a test change the schedule from inside a tick. The fixture
 * clears the log and fetches the shared scheduler before each test; afterwards it purges the
 * scheduler, releases every target it made and pops the current autorelease pool. Purging first
 * drops the scheduler's references, so the release brings each target made by make() to zero.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "RecordingScriptEngine.h"

using namespace core2d;

namespace {

std::vector<std::string> g_log;

// A target whose callbacks log their name and run an optional hook.
struct Target : CCObject {
    explicit Target(std::string name) : name(std::move(name)) {}
    void update(float dt) override
    {
        g_log.push_back(name + ".update");
        lastDt = dt;
        if (onUpdate)
            onUpdate();
    }
    void tickA(float elapsed)
    {
        g_log.push_back(name + ".a");
        lastElapsed = elapsed;
        if (onA)
            onA();
    }
    void tickB(float elapsed)
    {
        g_log.push_back(name + ".b");
        lastElapsed = elapsed;
        if (onB)
            onB();
    }
    std::string name;
    float lastDt = -1;
    float lastElapsed = -1;
    // Hooks run after the log entry, so a callback can unschedule or schedule while the tick is
    // still walking its lists.
    std::function<void()> onA, onB, onUpdate;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        s = CCScheduler::sharedScheduler();
    }
    void TearDown() override
    {
        CCScheduler::purgeSharedScheduler();
        for (Target* t : targets)
            t->release();
        // Objects autoreleased during the test, such as script entries, are freed here instead of
        // leaking into the next test.
        CCPoolManager::getInstance()->pop();
    }
    Target* make(const char* name)
    {
        // Every target starts with one reference owned by the fixture, which TearDown gives back.
        targets.push_back(new Target(name));
        return targets.back();
    }
    CCScheduler* s = nullptr;
    std::vector<Target*> targets;
};

}  // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInSchedulingOrder)
{
    Target* pos = make("pos");
    Target* zero = make("zero");
    Target* a = make("A");
    Target* b = make("B");
    Target* neg = make("neg");
    s->scheduleUpdateForTarget(pos, 5, false);
    s->scheduleUpdateForTarget(zero, 0, false);
    s->scheduleUpdateForTarget(a, -1, false);
    s->scheduleUpdateForTarget(b, -1, false);
    s->scheduleUpdateForTarget(neg, -10, false);
    // Scheduling adds one reference on top of the fixture's, making two.
    EXPECT_EQ(a->retainCount(), 2u);
    s->tick(0.1f);
    // Lower priority runs first: -10, then the two at -1 in the order they were scheduled, then 0,
    // then 5.
    EXPECT_EQ(g_log, (std::vector<std::string>{"neg.update", "A.update", "B.update", "zero.update", "pos.update"}));

    s->unscheduleUpdateForTarget(a);
    EXPECT_EQ(a->retainCount(), 1u);
    s->unscheduleUpdateForTarget(a);  // not scheduled: nothing
    // Removing a selector that was never scheduled is likewise harmless.
    s->unscheduleSelector(schedule_selector(Target::tickA), a);
}

TEST_F(SchedulerTest, TimeScaleAndPauseApplyToUpdates)
{
    Target* t = make("t");
    s->scheduleUpdateForTarget(t, 0, false);
    s->setTimeScale(0.5f);
    s->tick(0.2f);
    // The scale multiplies each tick: 0.2 × 0.5 = 0.1.
    EXPECT_FLOAT_EQ(t->lastDt, 0.1f);

    s->pauseTarget(t);
    EXPECT_FALSE(s->isTargetPaused(t));  // only the selector element is consulted
    g_log.clear();
    s->tick(0.2f);
    EXPECT_TRUE(g_log.empty());
    s->resumeTarget(t);
    s->tick(0.2f);
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(SchedulerTest, IntervalTimerStartsItsClockThenFiresWithAccumulatedTime)
{
    Target* t = make("t");
    s->scheduleSelector(schedule_selector(Target::tickA), t, 1.0f, false);
    std::vector<int> firedAt;
    for (int frame = 1; frame <= 7; ++frame) {
        g_log.clear();
        s->tick(0.4f);
        if (!g_log.empty())
            firedAt.push_back(frame);
        if (frame == 4) {
            // The callback receives the accumulated time, 0.4 × 3 = 1.2, not the nominal interval
            // of 1.0.
            EXPECT_NEAR(t->lastElapsed, 1.2f, 1e-5);
        }
    }
    // Frame 1 starts the clock; 0.4 * 3 reaches 1.0 on frame 4; restart from 0, again on 7.
    EXPECT_EQ(firedAt, (std::vector<int>{4, 7}));
}

TEST_F(SchedulerTest, ZeroIntervalFiresEveryTickStartingWithZero)
{
    Target* t = make("t");
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    s->tick(0.3f);
    // The first tick only starts the clock and reports 0; the second reports the 0.3 that passed
    // since.
    EXPECT_FLOAT_EQ(t->lastElapsed, 0.0f);
    s->tick(0.3f);
    EXPECT_FLOAT_EQ(t->lastElapsed, 0.3f);
}

TEST_F(SchedulerTest, SchedulingTheSameSelectorAgainOnlyChangesTheInterval)
{
    Target* t = make("t");
    s->scheduleSelector(schedule_selector(Target::tickA), t, 5.0f, false);
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    s->tick(0.1f);
    EXPECT_EQ(g_log, std::vector<std::string>{"t.a"});
    // The second call only changes the interval: t is still held once by the fixture and once by
    // the scheduler, and it fires once per tick.
    EXPECT_EQ(t->retainCount(), 2u);
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfLetsTheNextTimerRun)
{
    Target* t = make("t");
    Target* u = make("u");
    t->onA = [&] { s->unscheduleSelector(schedule_selector(Target::tickA), t); };
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    s->scheduleSelector(schedule_selector(Target::tickB), t, 0.0f, false);
    s->scheduleSelector(schedule_selector(Target::tickA), u, 0.0f, false);
    s->tick(0.1f);
    // t.b still runs in the same tick after t.a removed itself, and u's timer follows.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.a", "t.b", "u.a"}));
    g_log.clear();
    s->tick(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.b", "u.a"}));
}

TEST_F(SchedulerTest, CallbackRemovingItsWholeTargetDoesNotBreakTheTick)
{
    Target* t = make("t");
    Target* u = make("u");
    t->onA = [&] { s->unscheduleAllSelectorsForTarget(t); };
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    s->scheduleSelector(schedule_selector(Target::tickB), t, 0.0f, false);
    s->scheduleUpdateForTarget(t, 0, false);
    s->scheduleSelector(schedule_selector(Target::tickA), u, 0.0f, false);
    s->tick(0.1f);
    // Updates run before selector timers, so t.update has already run; t.b is skipped once its
    // target is gone and u.a still runs.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.update", "t.a", "u.a"}));
    EXPECT_EQ(t->retainCount(), 1u);  // element and update entry both gone after the tick
    g_log.clear();
    s->tick(0.1f);
    EXPECT_EQ(g_log, std::vector<std::string>{"u.a"});
}

TEST_F(SchedulerTest, CallbackRemovingAnotherTargetThatDiesWithIt)
{
    // The second target is owned only by the scheduler: removing it frees it mid-tick.
    Target* t = make("t");
    auto* doomed = new Target("doomed");
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    s->scheduleSelector(schedule_selector(Target::tickA), doomed, 0.0f, false);
    doomed->release();
    t->onA = [&] { s->unscheduleAllSelectorsForTarget(doomed); };
    s->tick(0.1f);
    // doomed's only reference belonged to the scheduler, so it is freed inside t's callback, and
    // its timer must not be reached afterwards.
    EXPECT_EQ(g_log, std::vector<std::string>{"t.a"});
}

TEST_F(SchedulerTest, UnscheduleUpdateDuringTickIsDeferredAndCanBeUndone)
{
    Target* t = make("t");
    Target* u = make("u");
    s->scheduleUpdateForTarget(t, -1, false);
    s->scheduleUpdateForTarget(u, 1, false);
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    t->onA = [&] {
        s->unscheduleUpdateForTarget(u);
        s->unscheduleUpdateForTarget(t);
        s->scheduleUpdateForTarget(t, 7, false);  // keeps the old entry and priority
    };
    s->tick(0.1f);
    t->onA = nullptr;
    g_log.clear();
    s->tick(0.1f);
    // t keeps its update at priority -1, so t.update still runs before the timer; u's update is
    // gone and its reference dropped back to the fixture's one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.update", "t.a"}));
    EXPECT_EQ(u->retainCount(), 1u);
}

TEST_F(SchedulerTest, UpdatesScheduledDuringTheWalkNeverRunTwice)
{
    Target* a = make("A");
    Target* earlier = make("earlier");
    Target* later = make("later");
    a->onUpdate = [&] {
        s->scheduleUpdateForTarget(earlier, 0, false);  // lands after A in the same list
        s->scheduleUpdateForTarget(later, -3, false);   // a list already walked this tick
        a->onUpdate = nullptr;
    };
    s->scheduleUpdateForTarget(a, 0, false);
    s->tick(0.1f);
    // earlier, at priority 0, is appended after A in the list being walked and runs in this tick;
    // later, at -3, joins a list already passed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.update", "earlier.update"}));
    g_log.clear();
    s->tick(0.1f);
    // In the next tick later runs first, by its priority, and nothing ran twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"later.update", "A.update", "earlier.update"}));
}

TEST_F(SchedulerTest, TimerAddedForANewTargetDuringTickJoinsTheSameTick)
{
    Target* t = make("t");
    Target* late = make("late");
    Target* lateSlow = make("lateSlow");
    t->onA = [&] {
        s->scheduleSelector(schedule_selector(Target::tickA), late, 0.0f, false);
        s->scheduleSelector(schedule_selector(Target::tickA), lateSlow, 0.5f, false);
        t->onA = nullptr;
    };
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    s->tick(0.1f);
    // late's zero-interval timer fires in the same tick, while lateSlow's timer only starts its
    // clock and logs nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.a", "late.a"}));
}

TEST_F(SchedulerTest, PausedTimersWaitAndMismatchedPauseFlagStops)
{
    Target* t = make("t");
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, true);
    EXPECT_TRUE(s->isTargetPaused(t));
    s->tick(0.1f);
    EXPECT_TRUE(g_log.empty());
    s->resumeTarget(t);
    s->tick(0.1f);
    EXPECT_EQ(g_log, std::vector<std::string>{"t.a"});
    // A second selector whose pause flag disagrees with its target's existing element fails the
    // assertion, as do a null target and a null selector.
    EXPECT_CC_ASSERT(s->scheduleSelector(schedule_selector(Target::tickB), t, 0.0f, true),
                     "pElement->paused == bPaused");
    EXPECT_CC_ASSERT(s->pauseTarget(nullptr), "pTarget != __null");
    EXPECT_CC_ASSERT(s->scheduleSelector(nullptr, t, 0.0f, false), "pfnSelector");
}

TEST_F(SchedulerTest, ScriptEntriesRunLastFirstAndLeaveAfterBeingMarked)
{
    vqtest::ScopedScriptEngine engine;
    unsigned int first = s->scheduleScriptFunc(101, 0.0f, false);
    unsigned int second = s->scheduleScriptFunc(102, 0.0f, false);
    s->scheduleScriptFunc(103, 0.0f, false);
    // Entry ids are consecutive.
    EXPECT_EQ(second, first + 1);
    s->setTimeScale(0.5f);
    s->tick(0.2f);
    s->tick(0.2f);
    ASSERT_EQ(engine->calls.size(), 6u);
    EXPECT_EQ(engine->calls[0].handler, 103);
    EXPECT_EQ(engine->calls[1].handler, 102);
    EXPECT_EQ(engine->calls[2].handler, 101);
    // The first tick reports 0, as any zero-interval timer does; the second reports 0.2 × 0.5 =
    // 0.1.
    EXPECT_FLOAT_EQ(engine->calls[3].value, 0.1f);

    s->unscheduleScriptEntry(second);
    s->unscheduleScriptEntry(9999);  // unknown: nothing
    engine->calls.clear();
    s->tick(0.2f);
    EXPECT_EQ(engine->calls.size(), 2u);
    CCPoolManager::getInstance()->pop();  // the entries were autoreleased when made
    // The unscheduled entry leaves the next tick at once, but its handler is reported removed only
    // when the pool frees the entry.
    EXPECT_EQ(engine->removedHandlers, std::vector<int>{102});
}

TEST_F(SchedulerTest, PurgeReleasesEveryTarget)
{
    Target* t = make("t");
    s->scheduleSelector(schedule_selector(Target::tickA), t, 0.0f, false);
    s->scheduleUpdateForTarget(t, 3, false);
    // One reference from the fixture, one from the selector element and one from the update entry.
    EXPECT_EQ(t->retainCount(), 3u);
    CCScheduler::purgeSharedScheduler();
    EXPECT_EQ(t->retainCount(), 1u);
    // After a purge, the shared accessor still hands out a scheduler.
    EXPECT_NE(CCScheduler::sharedScheduler(), nullptr);
}
