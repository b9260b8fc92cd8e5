// The battle actions on units of a map scene, tick by tick: timing and speed, sequences and
// spawns, calls, moves (masks, map objects, layered frames), Bézier flights, armature actions
// and layered animations.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "BattleActionProbe.h"
#include "BattleFixture.h"
#include "CCArray.h"
#include "CNBActionBezierMove.h"
#include "CNBActionCallFunc.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "CNBActionPlayLayerAnimation.h"
#include "CNBActionPlayerArmature.h"
#include "CNBActionSequence.h"
#include "LayerAnimation.h"

using core2d::CCPoint;
using vqtest::CallRecorder;
using vqtest::EventLog;
using vqtest::ProbeAction;

namespace {

// Units from stillUnit each get a new id, so several units in one test never share one; fresh()
// slices the shared log as each tick's expectation needs.
class BattleActionTest : public vqtest::BattleFixture {
protected:
    // A unit whose queue only the test ticks.
    CFighter* stillUnit(const char* look = kRedUnit, int type = CFighter::kTypeMonster, int cellX = 5, int cellY = 15)
    {
        // The first unit made here gets id 101, the next 102, and so on.
        CFighter* unit = addUnit(look, ++lastId, type, cellX, cellY);
        unit->stopAction();
        return unit;
    }
    // A unit drawn by layered frame animations (its look has no armature) showing group g's
    // two-frame animation on layer 0.
    CFighter* layeredUnit(int group)
    {
        writeSheetGroup(group);
        CFighter* unit = stillUnit("no_armature");
        unit->setDisplayUseAnimationGroup(true);
        unit->setAnimationForDisplay(0, group, 1, VIZeridu::EnumFrameAnchorCenter, CCPoint(0, 0));
        EXPECT_EQ(unit->getRoleFramesCount(), 2);
        return unit;
    }
    // Calls actionScheduler n times with the same dt; the default 0.01 is the dt that appears as
    // "step 0.01" in the expected logs.
    static void ticks(CFighter* unit, int n, float dt = 0.01f)
    {
        for (int i = 0; i < n; ++i)
            unit->actionScheduler(dt);
    }
    EventLog fresh()
    {
        EventLog added(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end());
        seen = log.size();
        return added;
    }
    // The call is made with new and waits for the given frame index; as
    // ACallWaitsForItsFrameOnlyOnceStarted shows, that wait applies only once the call has been
    // started.
    static CNBActionCallFunc* call(CallRecorder* recorder, int frame = 0)
    {
        auto* action = new CNBActionCallFunc();
        action->initWithTarget(recorder, callfunc_selector(CallRecorder::called), frame);
        return action;
    }
    // Puts the layer animations into an array in the given order, the form initWithAnimations
    // takes.
    static core2d::CCArray* layers(std::initializer_list<LayerAnimation*> list)
    {
        core2d::CCArray* array = core2d::CCArray::array();
        for (LayerAnimation* layer : list)
            array->addObject(layer);
        return array;
    }

    EventLog log;
    size_t seen = 0;
    int lastId = 100;
};

// With a nonzero duration each update gets elapsed × speed / duration, held at 1: with 0.5 s,
// steps of 0.25 then 0.5 give 0.5, then 0.75 / 0.5 = 1.5 held to 1. A zero duration sends the
// speed itself, 1 or 2, even for a dt of 0.
TEST_F(BattleActionTest, EachStepAdvancesByItsOwnTimeTimesTheSpeed)
{
    const struct {
        float duration, speed;
        std::vector<float> dts, updates;
    } rows[] = {
        {0, 1, {0.01f}, {1}},                       // no time at all: the whole way at once
        {0, 2, {0.01f}, {2}},
        {1, 1, {0.25f, 0.25f}, {0.25f, 0.5f}},      // no special first step
        {1, 2, {0.25f, 0.25f}, {0.5f, 1.0f}},
        {0.5f, 1, {0.25f, 0.5f}, {0.5f, 1.0f}},     // held at the end
        {0, 1, {0}, {1}},                           // 0 / 0 counts as the end
    };
    for (const auto& row : rows) {
        // The probe lives on the stack and is never queued; step is called directly and update
        // only records t.
        ProbeAction probe(log, "p");
        probe.initWithDuration(row.duration);
        probe.setSpeed(row.speed);
        for (float dt : row.dts)
            probe.step(dt);
        EXPECT_EQ(probe.updates, row.updates) << row.duration << " x" << row.speed;
    }
}

// The sequence asks each child isDone in turn; finished children are passed over but not deleted,
// and the first unfinished one is started and stepped with the tick's full 0.01, unlike the
// queue's dt of 0 after a removal. All children are deleted in order when the queue is emptied.
TEST_F(BattleActionTest, ASequencePassesDoneChildrenAndStepsTheNextInTheSameTick)
{
    CFighter* unit = stillUnit();
    unit->addAction(CNBActionSequence::create(new ProbeAction(log, "a", true), new ProbeAction(log, "b", true),
                                              new ProbeAction(log, "c")));
    ticks(unit, 1);
    EXPECT_EQ(fresh(), (EventLog{"a.isDone", "b.isDone", "c.isDone", "c.start", "c.step 0.01"}));
    ticks(unit, 1);
    EXPECT_EQ(fresh(), (EventLog{"c.isDone", "c.step 0.01"}));
    unit->removeAllActions();
    EXPECT_EQ(fresh(), (EventLog{"a.gone", "b.gone", "c.gone"}));
}

// Five children come from create and two from addAction; all seven are asked in order and deleted
// in order.
TEST_F(BattleActionTest, ASequenceKeepsChildrenBeyondFiveInOrder)
{
    CFighter* unit = stillUnit();
    CNBActionSequence* sequence =
        CNBActionSequence::create(new ProbeAction(log, "a", true), new ProbeAction(log, "b", true),
                                  new ProbeAction(log, "c", true), new ProbeAction(log, "d", true),
                                  new ProbeAction(log, "e", true));
    sequence->addAction(new ProbeAction(log, "f", true));
    sequence->addAction(new ProbeAction(log, "g"));
    unit->addAction(sequence);
    ticks(unit, 1);
    EXPECT_EQ(fresh(), (EventLog{"a.isDone", "b.isDone", "c.isDone", "d.isDone", "e.isDone", "f.isDone", "g.isDone",
                                 "g.start", "g.step 0.01"}));
    unit->removeAllActions();
    EXPECT_EQ(fresh(), (EventLog{"a.gone", "b.gone", "c.gone", "d.gone", "e.gone", "f.gone", "g.gone"}));
}

// A unit that empties its own queue when it moves, as a shot does when it strikes.
class EmptyingUnit : public CFighter {
public:
    EmptyingUnit() : CFighter(BattleContext::running()) {}
    // Counts every position write and, when armed, empties the unit's own queue from inside the
    // action that is moving it.
    void setPosition(const CCPoint& p) override
    {
        CFighter::setPosition(p);
        ++moves;
        if (armed)
            removeAllActions();
    }
    bool armed = false;
    int moves = 0;
};

// A call-back target that empties a unit's queue.
class QueueEmptier : public core2d::CCObject {
public:
    explicit QueueEmptier(CFighter* unit) : unit(unit) {}
    void empty() { unit->removeAllActions(); }
    // Ignores its argument so it fits the callfuncO signature a Bézier frame call uses.
    void emptyAt(core2d::CCObject*) { empty(); }
    CFighter* unit;
};

// Moves, flights and sequences step without a hold of the queue's: one that is let go in the
// middle of its step finishes it as before and touches nothing of itself afterwards (the
// sanitizer build catches a touch of a deleted action).
TEST_F(BattleActionTest, ActionsLetGoInTheirOwnStepFinishItSafely)
{
    // When emptiedByTheMove is set the step's own setPosition empties the queue; otherwise the
    // emptier call does. A move of 10 in 0.1 s gains 1 point in one 0.01 s tick; a flight's first
    // point is its start, so x gains 0.
    struct Row {
        const char* name;
        bool emptiedByTheMove;
        std::function<CNBActionInterval*(QueueEmptier*)> make;
        float movedX;  // by the one step
    };
    const CCPoint at(320, 480);
    const Row rows[] = {
        {"a move", true, [](QueueEmptier*) { return CNBActionMoveBy::create(0.1f, CCPoint(10, 0)); }, 1},
        {"a move in a sequence", true,
         [](QueueEmptier*) {
             return CNBActionSequence::create(CNBActionMoveBy::create(0.1f, CCPoint(10, 0)),
                                              CNBActionDelayTime::create(1));
         },
         1},
        {"a flight's frame call", false,
         [](QueueEmptier* emptier) {
             CNBActionBezierMove* flight = CNBActionBezierMove::create(1, CCPoint(0, 0), CCPoint(30, -60),
                                                                      CCPoint(60, -60), CCPoint(90, 0), 20);
             flight->selectframeCall(emptier, callfuncO_selector(QueueEmptier::emptyAt), 0);
             return flight;
         },
         0},
        {"a flight in a sequence, which its move empties", true,
         [](QueueEmptier*) {
             return CNBActionSequence::create(CNBActionBezierMove::create(1, CCPoint(0, 0), CCPoint(30, -60),
                                                                          CCPoint(60, -60), CCPoint(90, 0), 20),
                                              CNBActionDelayTime::create(1));
         },
         0},
        {"a call in a sequence, which goes on to its move", false,
         [](QueueEmptier* emptier) {
             auto* call = new CNBActionCallFunc();
             call->initWithTarget(emptier, callfunc_selector(QueueEmptier::empty), 0);
             return CNBActionSequence::create(call, CNBActionMoveBy::create(0.1f, CCPoint(10, 0)));
         },
         1},
    };
    // Each row makes its own unit with new and lends it the scene of a fresh stillUnit, then
    // releases it after its checks.
    for (const Row& row : rows) {
        auto* unit = new EmptyingUnit();
        unit->setMainScene(stillUnit()->getMainScene());
        // Placed before arming, so this write empties nothing; moves is reset afterwards so only
        // the tick's writes count.
        unit->setPosition(at);
        QueueEmptier emptier(unit);
        unit->addAction(row.make(&emptier));
        // The trailing delay gives the emptying something besides the running action to delete.
        unit->addAction(CNBActionDelayTime::create(1));
        unit->armed = row.emptiedByTheMove;
        unit->moves = 0;
        ticks(unit, 1);
        EXPECT_EQ(unit->getActionCount(), 0u) << row.name;
        // A single position write shows the let-go action wrote nothing more after its own step.
        EXPECT_EQ(unit->moves, 1) << row.name;
        EXPECT_NEAR(unit->getPosition().x, at.x + row.movedX, 1e-3) << row.name;
        unit->release();
    }
}

// A null ends the children list: "lost" after it is deleted as soon as it is added, and the
// sequence holds only a, which is done, so it finishes and is deleted within two ticks.
TEST_F(BattleActionTest, ASequenceEndsItsListAtTheFirstNull)
{
    CFighter* unit = stillUnit();
    unit->addAction(CNBActionSequence::create(new ProbeAction(log, "a", true), nullptr, new ProbeAction(log, "lost")));
    EXPECT_EQ(fresh(), EventLog{"lost.gone"}) << "nothing would ever run it";
    ticks(unit, 2);
    EXPECT_EQ(fresh(), (EventLog{"a.isDone", "a.gone"}));
    EXPECT_EQ(unit->getActionCount(), 0u);
}

// Five ticks of 1/64 spend the move's 5/64 s exactly, 10 points; tick 6 removes the move inside
// the spawn, and tick 7 finds the spawn done despite its endless animation, whose end removes
// layer 2 and restores layer 0.
TEST_F(BattleActionTest, ASpawnWithAnEndlessAnimationEndsWithItsLastFiniteChild)
{
    constexpr int kGroup = 51201;
    CFighter* unit = layeredUnit(kGroup);
    const float x0 = unit->getPosition().x;
    auto* forever = new CNBActionPlayLayerAnimation();
    // The third argument becomes the display rate while it plays, as
    // ALayeredAnimationShowsItsLayersAndGivesTheUnitBackItsOwn checks with 30.
    forever->initWithAnimations(layers({LayerAnimation::create(2, kGroup, 1)}), true, 12);
    unit->addAction(CNBActionSpawn::create(forever, CNBActionMoveBy::create(5.0f / 64, CCPoint(10, 0))));
    ticks(unit, 5, 1.0f / 64);
    EXPECT_FLOAT_EQ(unit->getPosition().x - x0, 10);
    EXPECT_NE(unit->getAnimationWithLayerId(2), nullptr);
    ticks(unit, 1, 1.0f / 64);
    EXPECT_EQ(unit->getActionCount(), 1u) << "the move is removed in this tick, the spawn is asked in the next";
    ticks(unit, 1, 1.0f / 64);
    EXPECT_EQ(unit->getActionCount(), 0u);
    EXPECT_EQ(unit->getAnimationWithLayerId(2), nullptr) << "the animation gave the unit back its layers";
    EXPECT_NE(unit->getAnimationWithLayerId(0), nullptr);
}

// As a queue head the call is asked isDone before it is started, and an unstarted call fires at
// once whatever its frame; inside a spawn it is started first and then waits for its frame.
TEST_F(BattleActionTest, ACallWaitsForItsFrameOnlyOnceStarted)
{
    CallRecorder recorder(log);
    // At the head of the queue a call is asked before it is started: it calls at once.
    CFighter* unit = stillUnit();
    unit->addAction(call(&recorder, 3));
    ticks(unit, 1);
    EXPECT_EQ(fresh(), EventLog{"called"});
    EXPECT_EQ(unit->getActionCount(), 0u);

    // Inside a spawn it is started first; frame 3 of two frames waits for the last, frame 1.
    constexpr int kGroup = 51202;
    CFighter* layered = layeredUnit(kGroup);
    layered->addAction(CNBActionSpawn::create(call(&recorder, 3), CNBActionDelayTime::create(10)));
    ticks(layered, 3);
    EXPECT_EQ(fresh(), EventLog{});
    layered->updateAniGroup(1.0f / 24);  // the next frame shows
    ASSERT_EQ(layered->getCurrentFrameIndex(), 1);
    ticks(layered, 1);
    EXPECT_EQ(fresh(), EventLog{"called"});
    ticks(layered, 3);
    EXPECT_EQ(fresh(), EventLog{}) << "a call runs once";
}

// The start is fractional and a spawn may move y between steps, yet each row must arrive within
// 1e-3 of its total; 120 ticks of 0.01 s outlast the 1 s move.
TEST_F(BattleActionTest, AMoveByArrivesExactlyAlsoBesideAnotherMove)
{
    const struct {
        float speed;
        bool second;
        CCPoint total;
    } rows[] = {
        {1, false, CCPoint(30, 0)},
        {1, true, CCPoint(30, 20)},
        {2, false, CCPoint(60, 0)},  // speed scales the way, not the time
    };
    for (const auto& row : rows) {
        CFighter* unit = stillUnit();
        unit->setPosition(CCPoint(200.5f, 500.25f));
        const CCPoint start = unit->getPosition();
        CNBActionMoveBy* move = CNBActionMoveBy::create(1, CCPoint(30, 0));
        move->setSpeed(row.speed);
        if (row.second)
            unit->addAction(CNBActionSpawn::create(move, CNBActionMoveBy::create(0.7f, CCPoint(0, 20))));
        else
            unit->addAction(move);
        ticks(unit, 120, 0.01f);
        EXPECT_EQ(unit->getActionCount(), 0u);
        EXPECT_NEAR(unit->getPosition().x - start.x, row.total.x, 1e-3) << row.speed << " " << row.second;
        EXPECT_NEAR(unit->getPosition().y - start.y, row.total.y, 1e-3) << row.speed << " " << row.second;
    }
}

TEST_F(BattleActionTest, AMoveIntoAMaskedCellEndsWhereItStands)
{
    CFighter* unit = stillUnit();
    // The row's y lies 16 points up inside the masked cell's row.
    const float maskLeft = kMaskedCol * kCell, row = kMaskedRow * kCell + 16;
    unit->setPosition(CCPoint(maskLeft - 25, row));
    unit->addAction(CNBActionMoveTo::create(1, CCPoint(maskLeft + 75, row), 0));  // 1 point a tick
    // From 25 points short at 1 point a tick, 30 ticks would carry the unit 5 points past the edge
    // if it were not stopped.
    for (int tick = 1; tick <= 30; ++tick) {
        ticks(unit, 1);
        EXPECT_LT(unit->getPosition().x, maskLeft) << "tick " << tick;
    }
    EXPECT_EQ(unit->getActionCount(), 0u);
    // The move ends at the last free point, 1 short of the edge, and is removed.
    EXPECT_NEAR(unit->getPosition().x, maskLeft - 1, 1e-3);
}

// Walkers start at 300 and go 150 points at 1 point a tick: units of the three walking types stop
// between 355 and 365, short of the block at 380, while projectile and gold types pass through to
// 450.
TEST_F(BattleActionTest, WalkersStopAtAMapObjectsColliderProjectilesPass)
{
    // The map object's block spans x 380-420 at the walkers' height.
    CFighter* object = addUnit(kGreenUnit, 50, CFighter::kTypeMapObject, 12, 15);
    object->setPosition(CCPoint(400, 480));
    object->setPosition(CCPoint(400, 480));
    frames(15);  // the object's armature updates its collider
    const struct {
        int type;
        bool stops;
    } rows[] = {{CFighter::kTypePlayer, true}, {CFighter::kTypeMonster, true}, {CFighter::kTypeOpponent, true},
                {CFighter::kTypeProjectile, false}, {CFighter::kTypeGold, false}};
    for (const auto& row : rows) {
        CFighter* walker = stillUnit(kRedUnit, row.type);
        walker->setPosition(CCPoint(300, 480));
        walker->setPosition(CCPoint(300, 480));
        walker->addAction(CNBActionMoveBy::create(1.5f, CCPoint(150, 0)));  // 1 point a tick
        // 160 ticks outlast the 150 the move needs.
        ticks(walker, 160);
        EXPECT_EQ(walker->getActionCount(), 0u);
        if (row.stops) {
            EXPECT_LT(walker->getPosition().x, 365) << row.type << " stands before the object";
            EXPECT_GT(walker->getPosition().x, 355) << row.type;
        } else {
            EXPECT_NEAR(walker->getPosition().x, 450, 1e-2) << row.type << " passes";
        }
        // Each walker leaves the scene so the next row's walker is alone.
        scene->removeElement(walker);
    }
    // The collider lookup gives null for a rect far from the object and the object for its own
    // box.
    EXPECT_EQ(BattleMge::getSingleton()->getCollisionBoneMapobj(core2d::CCRect(0, 0, 10, 10)), nullptr);
    EXPECT_EQ(BattleMge::getSingleton()->getCollisionBoneMapobj(object->boundingBox()), object);
}

// initWithDefault gives the move no time of its own: each shown frame of the two puts the unit its
// share of the way, 50 then 100, and the move stays queued until the frame after the last has
// shown.
TEST_F(BattleActionTest, AMoveByDefaultFollowsTheLayeredFramesAndEndsWithThem)
{
    constexpr int kGroup = 51203;
    CFighter* unit = layeredUnit(kGroup);
    // At 10 frames a second, each updateAniGroup(0.1f) shows one more frame.
    unit->setDisplayFps(10);
    const CCPoint start = unit->getPosition();
    auto* move = new CNBActionMoveTo();
    move->initWithDefault(CCPoint(start.x + 100, start.y), 0);
    unit->addAction(move);
    ticks(unit, 1);
    EXPECT_FLOAT_EQ(unit->getPosition().x, start.x + 50) << "frame 1 of 2";
    ticks(unit, 3);
    EXPECT_FLOAT_EQ(unit->getPosition().x, start.x + 50) << "the frame decides, not the time";
    unit->updateAniGroup(0.1f);
    ticks(unit, 1);
    EXPECT_FLOAT_EQ(unit->getPosition().x, start.x + 100);
    EXPECT_EQ(unit->getActionCount(), 1u) << "not done before the animation has played";
    unit->updateAniGroup(0.1f);
    ticks(unit, 1);
    EXPECT_EQ(unit->getActionCount(), 0u);
    EXPECT_FLOAT_EQ(unit->getPosition().x, start.x + 100);
}

// Points are samples × power but held at samples + 1: 20 × 0.5 gives 10 points short of P3, powers
// 1 and 2 give 21 ending on P3, power 0, negative or NaN samples give none, 0 samples a single
// point on P3, and huge counts stop at 4096 samples.
TEST_F(BattleActionTest, BezierPointsFollowPowerAndSampleCount)
{
    CFighter* unit = stillUnit();
    // The start is cut to whole points, so the end P3 (90, 0) lands on (410, 480).
    unit->setPosition(CCPoint(320.7f, 480.2f));  // the curve starts at (320, 480)
    const struct {
        float samples, power;
        size_t points;
        bool endsOnP3;
    } rows[] = {
        {20, 1, 21, true},  {20, 0.5f, 10, false}, {20, 2, 21, true}, {20, 0, 0, false},
        {0, 1, 1, true},    {-4, 1, 0, false},     {NAN, 1, 0, false},
        {1e7f, 1, 4097, true},  // held at 4096 samples
    };
    for (const auto& row : rows) {
        CNBActionBezierMove* flight = CNBActionBezierMove::create(1, CCPoint(0, 0), CCPoint(30, -60), CCPoint(60, -60),
                                                                  CCPoint(90, 0), row.samples);
        flight->setPowerupNum(row.power);
        flight->startWithTarget(unit);
        const auto& points = flight->getPoints();
        EXPECT_EQ(points.size(), row.points) << row.samples << " x" << row.power;
        if (row.points > 1) {
            EXPECT_EQ(points.front().x, 320);
            EXPECT_EQ(points.front().y, 480);
        }
        if (!points.empty()) {
            EXPECT_EQ(points.back().x == 410 && points.back().y == 480, row.endsOnP3) << row.samples;
        }
        // The flight was never queued, so the test deletes it itself.
        deleteBattleAction(flight);
    }
}

// One point a tick: 20 samples give 21 points, the last on (410, 480). At t = 0.5 the cubic's y
// offset is 0.375 × −60 + 0.375 × −60 = −45, so point 10 sits at 435; tick 22 finishes it and tick
// 23 removes it.
TEST_F(BattleActionTest, ABezierFlightTakesOnePointAStepAndReportsItsShare)
{
    CFighter* unit = stillUnit();
    unit->setPosition(CCPoint(320, 480));
    CallRecorder recorder(log);
    CNBActionBezierMove* flight =
        CNBActionBezierMove::create(1, CCPoint(0, 0), CCPoint(30, -60), CCPoint(60, -60), CCPoint(90, 0), 20);
    flight->selectframeCall(&recorder, callfuncO_selector(CallRecorder::point), 0.5f);
    unit->addAction(flight);
    std::vector<CCPoint> path;
    for (int tick = 1; tick <= 21; ++tick) {
        ticks(unit, 1);
        path.push_back(unit->getPosition());
    }
    EventLog expected;
    for (int i = 0; i <= 10; ++i)
        expected.push_back("point " + std::to_string(i));
    EXPECT_EQ(fresh(), expected) << "at points 0-9, once more at 10, never after";
    EXPECT_EQ(path.back().x, 410);
    EXPECT_EQ(path.back().y, 480);
    EXPECT_NEAR(path[10].y, 480 - 45, 1e-3) << "halfway the curve is 3/4 of the control height up";
    ticks(unit, 1);
    EXPECT_EQ(unit->getActionCount(), 1u) << "the step after the last point ends it";
    ticks(unit, 1);
    EXPECT_EQ(unit->getActionCount(), 0u);
}

TEST_F(BattleActionTest, ABezierFlightEndsAtTheLastFreePoint)
{
    CFighter* unit = stillUnit();
    const float row = kMaskedRow * kCell + 16;
    unit->setPosition(CCPoint(200, row));
    // Straight on, 10 points a sample: x 320 is the first masked point.
    unit->addAction(CNBActionBezierMove::create(1, CCPoint(0, 0), CCPoint(60, 0), CCPoint(140, 0), CCPoint(200, 0), 20));
    // 40 ticks outlast the 21 points, so the flight has ended short of the mask.
    ticks(unit, 40);
    EXPECT_EQ(unit->getActionCount(), 0u);
    EXPECT_LT(unit->getPosition().x, kMaskedCol * kCell);
    EXPECT_GT(unit->getPosition().x, kMaskedCol * kCell - 20);
}

// With false and 0 the movement plays without becoming the current action id, the action lasts as
// long as the movement, and then the stand returns as the current id 1; the loop gives up after
// 120 frames.
TEST_F(BattleActionTest, AnArmatureActionPlaysItsMovementThenGivesBackTheStand)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    ASSERT_EQ(unit->getCurActionId(), 1);
    unit->addAction(CNBActionPlayerArmature::create(12, false, 0));
    frames(2);
    EXPECT_EQ(unit->getMovementName(), "hit01");
    EXPECT_EQ(unit->getCurActionId(), 0) << "played without remembering";
    int frame = 2;
    while (unit->getActionCount() && frame < 120) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(unit->getActionCount(), 0u);
    EXPECT_GT(frame, 6) << "it lasts as long as its movement";
    EXPECT_EQ(unit->getMovementName(), "stand01");
    EXPECT_EQ(unit->getCurActionId(), 1) << "the stand is remembered again";
}

// With true and 0.5 the action lasts by its seconds, about 30 frames of 1/60 s, long after the
// movement itself would end.
TEST_F(BattleActionTest, ATimedArmatureActionLastsItsSeconds)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    unit->addAction(CNBActionPlayerArmature::create(7, true, 0.5f));
    int frame = 0;
    while (unit->getActionCount() && frame < 120) {
        frames(1);
        ++frame;
        if (frame == 3) {
            EXPECT_EQ(unit->getMovementName(), "launch01");
        }
    }
    EXPECT_GE(frame, 30) << "the movement ends long before";
    EXPECT_LE(frame, 34);
    EXPECT_EQ(unit->getMovementName(), "stand01");
}

// The unit starts with layers 0, 19 and 20, display rate 12 and its own begin and end targets.
// Starting the play swaps them all for the animation's: group display, rate 30, layer 5 only, no
// begin target, and the play itself as end target, so the display's end drives the queue.
TEST_F(BattleActionTest, ALayeredAnimationShowsItsLayersAndGivesTheUnitBackItsOwn)
{
    constexpr int kGroup = 51204;
    CFighter* unit = layeredUnit(kGroup);
    unit->setAnimationForDisplay(19, kGroup, 1, VIZeridu::EnumFrameAnchorCenter, CCPoint(0, 0));
    unit->setAnimationForDisplay(20, kGroup, 1, VIZeridu::EnumFrameAnchorCenter, CCPoint(0, 0));
    unit->setDisplayUseAnimationGroup(false);
    unit->setDisplayFps(12);
    CallRecorder begin(log), end(log);
    unit->setSelectorOnDisplayBegin(&begin, callfuncO_selector(CallRecorder::point));
    unit->setSelectorOnDisplayEnd(&end, callfuncO_selector(CallRecorder::point));

    auto* play = new CNBActionPlayLayerAnimation();
    play->initWithAnimations(layers({LayerAnimation::create(5, kGroup, 1)}), false, 30);
    unit->addAction(play);
    unit->addAction(new ProbeAction(log, "next"));
    ticks(unit, 1);
    EXPECT_TRUE(unit->getDisplayUseAnimationGroup());
    EXPECT_EQ(unit->getDisplayFps(), 30);
    EXPECT_NE(unit->getAnimationWithLayerId(5), nullptr);
    EXPECT_EQ(unit->getAnimationWithLayerId(0), nullptr);
    EXPECT_EQ(unit->getTargetOnDisplayBegin(), nullptr);
    EXPECT_EQ(unit->getTargetOnDisplayEnd(), play);

    // Two frames at 30 a second: the end comes within the display's own tick, and the queue
    // moves on inside that same tick.
    fresh();
    // 1/60 s at 30 frames a second is half a frame, so nothing ends; adding 0.06 s passes the two
    // frames' 0.0667 s, the end removes the play and starts next with dt 0, all inside
    // updateAniGroup.
    unit->updateAniGroup(1.0f / 60);
    EXPECT_EQ(fresh(), EventLog{});
    unit->updateAniGroup(0.06f);
    EXPECT_EQ(fresh(), (EventLog{"next.isDone", "next.start", "next.step 0"}));
    EXPECT_EQ(unit->getActionCount(), 1u);

    EXPECT_FALSE(unit->getDisplayUseAnimationGroup());
    EXPECT_EQ(unit->getDisplayFps(), 12);
    EXPECT_EQ(unit->getTargetOnDisplayBegin(), &begin);
    EXPECT_EQ(unit->getTargetOnDisplayEnd(), &end);
    EXPECT_EQ(unit->getAnimationWithLayerId(5), nullptr);
    ASSERT_NE(unit->getAnimationWithLayerId(0), nullptr);
    // Layer 0 comes back with the foot anchor, not the center anchor it was first set with.
    EXPECT_EQ(unit->getAnimationWithLayerId(0)->getFrameAnchor(), VIZeridu::EnumFrameAnchorFoot);
    EXPECT_NE(unit->getAnimationWithLayerId(19), nullptr);
    EXPECT_EQ(unit->getAnimationWithLayerId(20), nullptr) << "only layers 0 to 19 are put back";
}

// Each round first sets the mirror to the opposite of the expected value, so the check shows that
// starting the animation sets it: even facings mirror, odd ones do not. The animation is endless,
// so each round removes it by hand.
TEST_F(BattleActionTest, ALayeredAnimationMirrorsForTheLeftFacings)
{
    constexpr int kGroup = 51205;
    CFighter* unit = layeredUnit(kGroup);
    for (int facing : {1, 2, 3, 4, 5, 6}) {
        unit->setDirection(facing);
        unit->setTransMirror(facing % 2 == 1);  // the opposite of what the animation decides
        auto* play = new CNBActionPlayLayerAnimation();
        play->initWithAnimations(layers({LayerAnimation::create(1, kGroup, 1)}), true, 24);
        unit->addAction(play);
        ticks(unit, 1);
        EXPECT_EQ(unit->getTransMirror(), facing == 2 || facing == 4 || facing == 6) << facing;
        unit->removeAllActions();
    }
}

// The frame call fires on the first tick that sees a frame other than the last one seen: nothing
// on the starting frame 0, once after the first advance, and once more after the next advance at
// 10 frames a second.
TEST_F(BattleActionTest, AFrameCallOfALayeredAnimationFollowsShownFrames)
{
    constexpr int kGroup = 51206;
    CFighter* unit = layeredUnit(kGroup);
    CallRecorder recorder(log);
    auto* play = new CNBActionPlayLayerAnimation();
    play->initWithAnimations(layers({LayerAnimation::create(0, kGroup, 1)}), true, 10);
    play->selectframeCall(&recorder, callfunc_selector(CallRecorder::frame));
    unit->addAction(play);
    ticks(unit, 3);
    EXPECT_EQ(fresh(), EventLog{}) << "frame 0 was the last seen";
    unit->updateAniGroup(0.1f);
    ticks(unit, 3);
    EXPECT_EQ(fresh(), EventLog{"frame"});
    unit->updateAniGroup(0.1f);
    ticks(unit, 1);
    EXPECT_EQ(fresh(), EventLog{"frame"});
}

}  // namespace
