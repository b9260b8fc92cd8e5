// A battle unit's queue of battle actions, tick by tick: what each tick asks, starts and steps,
// the one-shot call-back, stopping and resuming, the scaled time and the ownership of actions.
#include <gtest/gtest.h>

#include "BattleActionProbe.h"
#include "BattleFixture.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "CNBActionPlayerArmature.h"

using core2d::CCPoint;
using vqtest::EventLog;
using vqtest::ProbeAction;

namespace {

// Each test builds units on the fixture's battle scene and logs into one shared EventLog; fresh()
// hands back only what was appended since its last call, so each expectation covers a single tick
// or call.
class ActionQueueTest : public vqtest::BattleFixture {
protected:
    // A unit whose queue only the test ticks.
    CFighter* stillUnit()
    {
        // The unit is stopped right after being added, so the scene's frames never tick its queue
        // and only the test's own actionScheduler calls do.
        CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
        unit->stopAction();
        return unit;
    }
    // The log entries added since the last call.
    EventLog fresh()
    {
        // Copies the entries from index seen to the end, then moves seen past them; e.g. with 5
        // entries and seen 2 it returns entries 2 to 4 and sets seen to 5.
        EventLog added(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end());
        seen = log.size();
        return added;
    }
    // Probes are made with new and handed to the unit's queue; their destructor logs
    // "<name>.gone", so the log shows when the queue deletes them, and done true makes the first
    // isDone answer finished.
    ProbeAction* probe(const char* name, bool done = false) { return new ProbeAction(log, name, done); }

    // Every probe and recorder of a test keeps a reference to this log.
    EventLog log;
    size_t seen = 0;
};

// 0.125 s is exactly four ticks of 0.03125, so the delay spends its time in tick 4 but is removed
// only when tick 5 asks it; the next action is then started in that same tick with a dt of 0 and
// gets the full dt from tick 6 on.
TEST_F(ActionQueueTest, AFinishedHeadHandsTheSameTickToTheNextWithDtZero)
{
    CFighter* unit = stillUnit();
    unit->addAction(CNBActionDelayTime::create(0.125f));
    unit->addAction(probe("next"));
    const struct {
        int tick;
        EventLog events;
    } rows[] = {
        {1, {}}, {2, {}}, {3, {}},
        {4, {}},  // the delay's time is up after this step, but it is asked only in the next tick
        {5, {"next.isDone", "next.start", "next.step 0"}},
        {6, {"next.isDone", "next.step 0.03125"}},
    };
    for (const auto& row : rows) {
        unit->actionScheduler(0.03125f);
        EXPECT_EQ(fresh(), row.events) << "tick " << row.tick;
    }
    EXPECT_EQ(unit->getActionCount(), 1u);
}

// Each head that reports done is asked once, deleted and passed over within the one tick; d,
// reached only after removals, is stepped with dt 0 rather than the tick's 0.01.
TEST_F(ActionQueueTest, AllActionsFoundDoneGoInOneTick)
{
    CFighter* unit = stillUnit();
    for (const char* name : {"a", "b", "c"})
        unit->addAction(probe(name, true));
    unit->addAction(probe("d"));
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), (EventLog{"a.isDone", "a.gone", "b.isDone", "b.gone", "c.isDone", "c.gone", "d.isDone",
                                 "d.start", "d.step 0"}));
    EXPECT_EQ(unit->getActionCount(), 1u);
}

// The call-back set by setActionCallEnd fires only right after a tick in which a head actually
// steps, not on an empty queue or a tick that only removes a finished action, and it is cleared
// once it fires.
TEST_F(ActionQueueTest, TheOneShotCallBackWaitsForAStep)
{
    CFighter* unit = stillUnit();
    vqtest::CallRecorder recorder(log);
    unit->setActionCallEnd(&recorder, callfunc_selector(vqtest::CallRecorder::ended));
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), EventLog{}) << "nothing runs: nothing fires";
    unit->addAction(probe("first", true));
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), (EventLog{"first.isDone", "first.gone"})) << "a finished action is no step";
    unit->addAction(probe("run"));
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), (EventLog{"run.isDone", "run.start", "run.step 0.01", "ended"}));
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), (EventLog{"run.isDone", "run.step 0.01"})) << "it fires once";
    // Clearing it with nullptr leaves later ticks with steps only.
    unit->setActionCallEnd(nullptr, nullptr);
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), (EventLog{"run.isDone", "run.step 0.01"}));
}

TEST_F(ActionQueueTest, EmptyingTheQueueFromAStepLeavesNothingForTheNextTick)
{
    CFighter* unit = stillUnit();
    ProbeAction* head = probe("head");
    // onStep runs at the end of ProbeAction::step, so the queue is emptied while the unit is still
    // inside its tick on this head; later is deleted before head, and the next tick finds nothing.
    head->onStep = [unit] { unit->removeAllActions(); };
    unit->addAction(head);
    unit->addAction(probe("later"));
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), (EventLog{"head.isDone", "head.start", "head.step 0.01", "later.gone", "head.gone"}));
    EXPECT_EQ(unit->getActionCount(), 0u);
    unit->actionScheduler(0.01f);
    EXPECT_EQ(fresh(), EventLog{});
}

// addAction ignores null with or without a tag; a tag is stored on the action itself, and
// getActionByTag returns the first queued match, so of two actions tagged 120 it finds a, and a
// tag nobody has gives null.
TEST_F(ActionQueueTest, NullActionsAreNeverQueuedAndTagsFindTheFirst)
{
    CFighter* unit = stillUnit();
    unit->addAction(nullptr);
    unit->addAction(nullptr, 4);
    EXPECT_EQ(unit->getActionCount(), 0u);
    ProbeAction* a = probe("a");
    ProbeAction* b = probe("b");
    unit->addAction(a, 120);
    unit->addAction(b, 120);
    EXPECT_EQ(a->getTag(), 120);
    EXPECT_EQ(unit->getActionByTag(120), a);
    EXPECT_EQ(unit->getActionByTag(-1), nullptr);
    // removeAllActions deletes in queue order, a before b.
    unit->removeAllActions();
    EXPECT_EQ(fresh(), (EventLog{"a.gone", "b.gone"}));
}

// This unit is ticked by the scene's frames; stopAction halts ticking but keeps the move queued
// with its elapsed time, and StartAction lets it finish the rest of the way and be removed.
TEST_F(ActionQueueTest, StoppingFreezesTheHeadAndStartingResumesIt)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    const float x0 = unit->getPosition().x;
    unit->addAction(CNBActionMoveBy::create(0.5f, CCPoint(60, 0)));
    frames(10);
    const float moved = unit->getPosition().x - x0;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 60);
    unit->stopAction();
    frames(20);
    EXPECT_EQ(unit->getPosition().x - x0, moved);
    EXPECT_EQ(unit->getActionCount(), 1u);
    unit->StartAction();
    frames(40);
    // 10 + 40 frames of 1/60 s outlast the move's 0.5 s, so it has arrived and been removed.
    EXPECT_NEAR(unit->getPosition().x - x0, 60, 0.01);
    EXPECT_EQ(unit->getActionCount(), 0u);
}

TEST_F(ActionQueueTest, SlowMotionStretchesTheTicks)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    ProbeAction* head = probe("head");
    unit->addAction(head);
    frames(2);
    CMapMgr::getSingleton()->setTimeScale(0.03f);
    // Drops the entries of the warm-up frames so only the scaled frames are counted.
    fresh();
    std::vector<int> steps;
    for (int frame = 1; frame <= 60; ++frame) {
        frames(1);
        for (const std::string& e : fresh())
            if (e.rfind("head.step", 0) == 0)
                steps.push_back(frame);
    }
    // Only the gaps between steps are checked, so where the first step falls among the 60 frames
    // does not matter; one gap needs two steps.
    ASSERT_GE(steps.size(), 2u);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i] - steps[i - 1], 20) << "a 0.01 s tick at scale 0.03 comes every 20 frames of 1/60 s";
}

TEST_F(ActionQueueTest, AGoneUnitDeletesWhatItHadQueued)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    // A timed armature action holds a timer of its own; it must not outlive the unit.
    CNBActionPlayerArmature* timed = CNBActionPlayerArmature::create(12, true, 5);
    // The extra reference keeps the armature action alive after the unit is gone so its count can
    // be read; the release at the end balances it.
    timed->retain();
    unit->addAction(timed);
    unit->addAction(probe("a"));
    unit->addAction(probe("b"));
    frames(3);
    ASSERT_EQ(timed->getTarget(), unit);
    scene->removeElement(unit);  // the scene held the last reference
    EXPECT_EQ(fresh(), (EventLog{"a.gone", "b.gone"}));
    EXPECT_EQ(timed->retainCount(), 1u) << "its timer let go of it";
    timed->release();
    frames(3);
}

// Removing a retained unit from the scene stops its ticks at once while the unit lives on; its
// queued probe is deleted only when the test's last reference is released.
TEST_F(ActionQueueTest, AUnitTakenOffTheMapStopsTicking)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    unit->retain();
    unit->addAction(probe("head"));
    frames(2);
    EXPECT_FALSE(fresh().empty());
    scene->removeElement(unit);
    frames(5);
    EXPECT_EQ(fresh(), EventLog{}) << "cleanup ended the tick";
    EXPECT_EQ(unit->retainCount(), 1u) << "no timer holds the unit";
    unit->release();
    EXPECT_EQ(fresh(), EventLog{"head.gone"});
}

}  // namespace
