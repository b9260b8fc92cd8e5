// Script schedule entries, timers and touches as scripts use them; the scheduler is ticked
// by hand at 60 frames a second.
#include <cstdlib>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "CCScheduler.h"
#include "CCTouch.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

// The scheduler is shared across tests, so TearDown clears it.
class SchedulerBindingTest : public vqtest::BindingFixture {
protected:
    void TearDown() override
    {
        // Removes every entry, ticks once with no time, and restores time scale 1, which one test
        // sets to 2.
        CCScheduler::sharedScheduler()->unscheduleAllSelectors();
        CCScheduler::sharedScheduler()->tick(0);
        CCScheduler::sharedScheduler()->setTimeScale(1);
        BindingFixture::TearDown();
    }
    // Ticks n frames of 1/60 s, numbering them in the global "frame" from 1.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // frame rises before the tick, so callbacks record the number of the frame being
            // ticked.
            ok("frame = (frame or 0) + 1");
            CCScheduler::sharedScheduler()->tick(1.0f / 60);
            endFrame();
        }
    }
    // The frames of the calls recorded in the global "calls" lie 30 or 31 frames apart.
    void expectGapsOfAbout30Frames()
    {
        // The Lua expression yields the recorded frame numbers as doubles.
        const std::vector<double> calls = numbers("unpack(calls)");
        // 0.5 s at 60 frames a second is 30 frames; summing 1/60 steps in floats can push a call
        // to the 31st.
        for (size_t i = 1; i < calls.size(); ++i) {
            EXPECT_GE(calls[i] - calls[i - 1], 30) << "call " << i;
            EXPECT_LE(calls[i] - calls[i - 1], 31) << "call " << i;
        }
    }
};

// The entry ids come from a counter of the process: a child process that schedules nothing
// before shows where it starts.
TEST_F(SchedulerBindingTest, EntryIdsCountFromOneInAFreshProcess)
{
    // The block runs in a child process; _Exit ends it with the code alone, and ids must read "1 2
    // 3", counting the call with no third argument.
    EXPECT_EXIT(
        {
            const std::string error = run(R"(
                local s = CCScheduler:sharedScheduler()
                local f = function() end
                ids = table.concat({ s:scheduleScriptFunc(f, 0, false), s:scheduleScriptFunc(f, 0, false),
                                     s:scheduleScriptFunc(function() end, 1) }, ' ')
            )");
            std::_Exit(error.empty() && global("ids") == "1 2 3" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SchedulerBindingTest, IntervalsFollowTheFrameClockAndTheTimeScale)
{
    // first runs every 0.5 s and records frame and dt; a nil function is expected still to get an
    // id, which must be greater than first.
    ok(R"(
        calls, values = {}, {}
        scaled = {}
        local s = CCScheduler:sharedScheduler()
        first = s:scheduleScriptFunc(function(dt) calls[#calls + 1] = frame values[#values + 1] = dt end, 0.5, false)
        second = s:scheduleScriptFunc(nil, 0, false)
    )");
    // 130 frames are about 2.17 s, so four calls about 0.5 s apart.
    frames(130);
    ok(R"(
        near = true
        for _, v in ipairs(values) do near = near and math.abs(v - 0.5) < 0.03 end
        result = #calls .. ' ' .. tostring(near) .. ' ' .. tostring(second > first)
    )");
    EXPECT_EQ(global("result"), "4 true true");
    expectGapsOfAbout30Frames();
    // Unschedules first, doubles the time scale and adds a one-second entry recording the same
    // data.
    ok(R"(
        CCScheduler:sharedScheduler():unscheduleScriptEntry(first)
        CCScheduler:sharedScheduler():setTimeScale(2)
        scale = CCScheduler:sharedScheduler():getTimeScale()
        calls, values = {}, {}
        CCScheduler:sharedScheduler():scheduleScriptFunc(function(dt) calls[#calls + 1] = frame values[#values + 1] = dt end, 1)
    )");
    EXPECT_EQ(global("scale"), "2");
    // One second of scaled time is half a second, about 30 frames, of real time.
    frames(100);
    ok(R"(
        near = true
        for _, v in ipairs(values) do near = near and math.abs(v - 1) < 0.05 end
        result = #calls .. ' ' .. tostring(near)
    )");
    // 100 frames are about 1.67 s, which at scale 2 is 3.33 s: three calls with dt near 1.
    EXPECT_EQ(global("result"), "3 true");
    expectGapsOfAbout30Frames();
}

TEST_F(SchedulerBindingTest, EntriesStopWhenUnscheduled)
{
    // Before any entry exists an unknown id changes nothing.
    CCScheduler::purgeSharedScheduler();
    // An unknown id on a new scheduler must change nothing.
    ok("CCScheduler:sharedScheduler():unscheduleScriptEntry(12345)");
    // The self entry removes itself in its first call, kept runs each frame, the entry made paused
    // never runs, and an unknown id is ignored.
    ok(R"(
        local s = CCScheduler:sharedScheduler()
        counts = { self = 0, kept = 0, all = 0, paused = 0 }
        selfId = s:scheduleScriptFunc(function()
            counts.self = counts.self + 1
            CCScheduler:sharedScheduler():unscheduleScriptEntry(selfId)
        end, 0, false)
        s:scheduleScriptFunc(function() counts.kept = counts.kept + 1 end, 0)
        s:scheduleScriptFunc(function() counts.paused = counts.paused + 1 end, 0, true)
        s:unscheduleScriptEntry(987654)
    )");
    frames(4);
    ok("result = table.concat({ counts.self, counts.kept, counts.paused }, ' ')");
    // Four frames: self once, kept four times, the paused entry never.
    EXPECT_EQ(global("result"), "1 4 0");
    // After unscheduleAllSelectors, three more frames must leave all counts as they were.
    ok("CCScheduler:sharedScheduler():unscheduleAllSelectors()");
    frames(3);
    ok("result = table.concat({ counts.self, counts.kept, counts.paused }, ' ')");
    EXPECT_EQ(global("result"), "1 4 0");
}

TEST_F(SchedulerBindingTest, AFunctionThatFailsStaysScheduledAndTheFrameGoesOn)
{
    // The second function raises each time; both must still run in each of the three frames.
    ok(R"(
        failing, after = 0, 0
        local s = CCScheduler:sharedScheduler()
        s:scheduleScriptFunc(function() after = after + 1 end, 0)
        s:scheduleScriptFunc(function() failing = failing + 1 error("scheduled failure") end, 0)
    )");
    frames(3);
    EXPECT_EQ(number("failing"), 3);
    EXPECT_EQ(number("after"), 3);
}

TEST_F(SchedulerBindingTest, TargetsAndTimersAndTouches)
{
    // The handler stores the dt the timer passes; the interval 0.25 is changed to 0.5 in Lua.
    CCTimer* timer = CCTimer::timerWithScriptHandler(ref("function(dt) fired = dt end"), 0.25f);
    toluafix_push<CCTimer>(L, timer, "CCTimer");
    lua_setglobal(L, "timer");
    auto* touch = new CCTouch(0, 10, 20);
    // Moves the touch to (30, 40), leaving (10, 20) as its previous location.
    touch->SetTouchInfo(0, 30, 40);
    touch->autorelease();
    toluafix_push<CCTouch>(L, touch, "CCTouch");
    lua_setglobal(L, "touch");
    // 0.3 is under 0.5, so fired stays nil; a second 0.3 makes 0.6 and fires with dt 0.6.
    // locationInView ignores its argument. Nil targets are passed to pause, resume, test and
    // unschedule.
    ok(R"(
        timer:setInterval(0.5)
        timer:update(0)
        timer:update(0.3)
        early = tostring(fired)
        timer:update(0.3)
        timing = timer:getInterval() .. ' ' .. early .. ' ' .. string.format('%.1f', fired)
        local a, b, p = touch:locationInView(0), touch:locationInView(99), touch:previousLocationInView(5)
        touches = table.concat({ a.x, a.y, b.x, b.y, p.x, p.y, touch:view() }, ' ')
        local s = CCScheduler:sharedScheduler()
        s:pauseTarget(nil)
        s:resumeTarget(nil)
        local node = testSprite()
        node:retain()
        s:scheduleUpdateForTarget(node, 1, false)
        s:pauseTarget(node)
        s:resumeTarget(node)
        paused = tostring(s:isTargetPaused(nil)) .. ' ' .. tostring(s:isTargetPaused(node))
        s:unscheduleUpdateForTarget(node)
        s:unscheduleAllSelectorsForTarget(nil)
        s:unscheduleUpdateForTarget(nil)
        node:release()
    )");
    EXPECT_EQ(global("timing"), "0.5 nil 0.6");
    EXPECT_EQ(global("touches"), "30 40 30 40 10 20 0");
    // A nil target counts as not paused, and the node is not paused after its resume.
    EXPECT_EQ(global("paused"), "false false");
    // A nil target for scheduleUpdateForTarget raises this error text.
    EXPECT_NE(run("CCScheduler:sharedScheduler():scheduleUpdateForTarget(nil, 0, false)")
                  .find("error in function 'scheduleUpdateForTarget': Argument must be non-nil"),
              std::string::npos);
}

}  // namespace
