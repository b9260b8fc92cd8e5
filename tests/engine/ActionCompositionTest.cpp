// Interval timing and composition, stepped through the real scheduler and action manager at
// fixed frame times: sequences (also nested, also with frames that jump past a split),
// spawns, repeats, endless repeats, time reversal, copies and reverses of composites.
#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "AssertText.h"
#include "CCActionAppearance.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCArray.h"
#include "CCNodeRGBA.h"
#include "LogCapture.h"

using namespace core2d;
using namespace vqtest;

namespace {

// Steps composite actions through the real scheduler with the fixture's tick and checks what they
// do to nodes, or what they log. Recorder and InstantRecorder append a line to g_log on start, on
// each applied time and on stop. take() hands the log over and empties it, so each expectation
// sees only the lines since the previous take. SetUp clears the log after the fixture's own setup,
// so no test sees another's lines. The first tick of a run applies time 0, and each later tick
// advances by its argument.
std::vector<std::string> g_log;

// An interval action that logs its starts, the times it applies and its stops.
class Recorder : public CCActionInterval {
public:
    // Autoreleased here, so a test can pass `new Recorder` straight to a factory without releasing
    // it.
    Recorder(const char* name, float duration) : m_name(name)
    {
        initWithDuration(duration);
        autorelease();
    }
    void startWithTarget(CCNode* target) override
    {
        CCActionInterval::startWithTarget(target);
        g_log.push_back(m_name + " start");
    }
    void update(float t) override
    {
        // Written with %g, so 1 logs as " 1" and 0.5 as " 0.5".
        char text[32];
        std::snprintf(text, sizeof text, " %g", t);
        g_log.push_back(m_name + text);
    }
    void stop() override
    {
        g_log.push_back(m_name + " stop");
        CCActionInterval::stop();
    }

private:
    std::string m_name;
};

// The same for an instant action.
class InstantRecorder : public CCActionInstant {
public:
    explicit InstantRecorder(const char* name) : m_name(name) { autorelease(); }
    void startWithTarget(CCNode* target) override
    {
        CCActionInstant::startWithTarget(target);
        g_log.push_back(m_name + " start");
    }
    // Logs " ?" for any time other than exactly 1, so an instant action applied at an unexpected
    // time shows in the log.
    void update(float t) override { g_log.push_back(m_name + (t == 1 ? " 1" : " ?")); }
    void stop() override
    {
        g_log.push_back(m_name + " stop");
        CCActionInstant::stop();
    }

private:
    std::string m_name;
};

using Log = std::vector<std::string>;

class ActionCompositionTest : public ActionFixture {
protected:
    void SetUp() override
    {
        ActionFixture::SetUp();
        g_log.clear();
    }
    static Log take()
    {
        // Swapping leaves g_log empty, so the next take returns only the lines logged after this
        // one.
        Log out;
        out.swap(g_log);
        return out;
    }
    // A node that carries opacity, which the fades in RepeatCounts need.
    static CCNodeRGBA* colourNode()
    {
        auto* node = new CCNodeRGBA();
        node->init();
        node->autorelease();
        return node;
    }
};

TEST_F(ActionCompositionTest, AnIntervalAppliesItsTimesFrameByFrameAndIsRemovedAfterTheLast)
{
    CCNode* node = onStage();
    CCAction* move = node->runAction(CCMoveBy::actionWithDuration(1, ccp(100, 0)));
    std::vector<float> xs;
    for (int frame = 0; frame < 5; ++frame) {
        tick(0.25f);
        xs.push_back(node->getPositionX());
        EXPECT_EQ(node->numberOfRunningActions(), frame < 4 ? 1u : 0u) << "frame " << frame;
    }
    // The first tick applies time 0, and each 0.25 s tick after it adds 25 of the 100, so frame k
    // shows 25k. The action is still counted in frames 0 to 3 and is gone after frame 4, which
    // reaches time 1.
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100}));
    EXPECT_EQ(move->getTarget(), nullptr);  // stopped before removal
}

TEST_F(ActionCompositionTest, SequenceFactoriesFoldFromTheLeft)
{
    CCFiniteTimeAction* a = new Recorder("a", 1);
    CCFiniteTimeAction* b = new Recorder("b", 2);
    CCFiniteTimeAction* c = new Recorder("c", 4);
    // A one-action list gives that action itself rather than a wrapper, and an empty list gives
    // null.
    EXPECT_EQ(CCSequence::actions(a, NULL), a);
    EXPECT_EQ(CCSequence::actions(NULL), nullptr);
    EXPECT_EQ(CCSpawn::actions(a, NULL), a);
    EXPECT_EQ(CCSpawn::actions(NULL), nullptr);
    // Sequence durations add up (1 + 2 + 4 = 7), while a spawn lasts as long as its longest member
    // (4).
    EXPECT_FLOAT_EQ(CCSequence::actions(a, b, c, NULL)->getDuration(), 7);
    EXPECT_FLOAT_EQ(CCSpawn::actions(a, b, c, NULL)->getDuration(), 4);
    // A sequence of two instant actions lasts FLT_EPSILON, not 0.
    EXPECT_FLOAT_EQ(CCSequence::actionOneTwo(CCPlace::actionWithPosition(ccp(1, 1)), CCShow::action())->getDuration(),
                    FLT_EPSILON);

    CCArray* array = CCArray::array();
    array->addObject(a);
    EXPECT_EQ(CCSequence::actionsWithArray(array), a);
    array->addObject(b);
    array->addObject(c);
    EXPECT_FLOAT_EQ(CCSequence::actionsWithArray(array)->getDuration(), 7);
    EXPECT_FLOAT_EQ(CCSpawn::actionsWithArray(array)->getDuration(), 4);

    // ((a, b), c): a and b run in the first 3 s, then c.
    CCNode* node = onStage();
    // The factory folds the list as ((a, b), c), so the inner pair ends at 3 of the 7 s.
    node->runAction(CCSequence::actions(a, b, c, NULL));
    tick();
    tick(3);
    // tick(3) lands exactly on the outer split at 3/7. The inner pair runs a to 1, then runs b
    // from start to 1, and then stops. That inner stop reaches both children, so "a stop" is
    // logged a second time, before c starts at 0.
    EXPECT_EQ(take(), (Log{"a start", "a 0", "a 1", "a stop", "b start", "b 1", "a stop", "b stop", "c start", "c 0"}));
}

TEST_F(ActionCompositionTest, ArraysWithoutActionsGiveNullWithALogLine)
{
    // The capture collects the engine's log lines, which the texts below are searched in.
    LogCapture log;
    CCArray* empty = CCArray::array();
    EXPECT_EQ(CCSequence::actionsWithArray(empty), nullptr);
    EXPECT_TRUE(log.contains("CCSequence::actionsWithArray: no actions given"));
    EXPECT_EQ(CCSpawn::actionsWithArray(empty), nullptr);
    EXPECT_TRUE(log.contains("CCSpawn::actionsWithArray: no actions given"));
    EXPECT_EQ(CCSequence::actionsWithArray(nullptr), nullptr);

    // Scripts can put anything into an array.
    CCArray* mixed = CCArray::array();
    mixed->addObject(CCDelayTime::actionWithDuration(1));
    mixed->addObject(CCNode::node());
    EXPECT_EQ(CCSequence::actionsWithArray(mixed), nullptr);
    // Element 1 counts from 0, so it names the node added second.
    EXPECT_TRUE(log.contains("element 1 is not a finite-time action"));
}

TEST_F(ActionCompositionTest, AnInstantActionBeforeAMoveRunsAndStartsTheMoveInTheFirstFrame)
{
    CCNode* node = onStage();
    node->runAction(CCSequence::actions(CCPlace::actionWithPosition(ccp(10, 10)),
                                        CCMoveBy::actionWithDuration(1, ccp(100, 0)), NULL));
    EXPECT_EQ(node->getPositionX(), 0);  // nothing runs before the first step
    tick();
    EXPECT_EQ(node->getPosition(), ccp(10, 10));
    tick();
    // The place applies in the first step. The move starts at that point and the second step
    // carries it 25 to the right.
    EXPECT_EQ(node->getPosition(), ccp(35, 10));

    node->runAction(CCSequence::actionOneTwo(new InstantRecorder("instant"), new Recorder("move", 1)));
    tick();
    // Within a single step, the instant action starts, applies at 1 and stops before the move
    // starts at 0.
    EXPECT_EQ(take(), (Log{"instant start", "instant 1", "instant stop", "move start", "move 0"}));
}

TEST_F(ActionCompositionTest, AFrameThatJumpsPastTheSplitCompletesTheFirstActionFirst)
{
    CCNode* node = onStage();
    node->runAction(CCSequence::actionOneTwo(new Recorder("a", 1), new Recorder("b", 1)));
    tick();
    tick(1.5f);
    // Starting from time 0, the 1.5 s tick passes the split at 1. a is completed at 1 and stopped
    // before b starts, and b gets (1.5 − 1) / 1 = 0.5.
    EXPECT_EQ(take(), (Log{"a start", "a 0", "a 1", "a stop", "b start", "b 0.5"}));

    // A first action whose whole slot went by in the long frame still runs to its end.
    node->stopAllActions();
    node->runAction(CCSequence::actionOneTwo(new Recorder("x", 1), CCSequence::actionOneTwo(new Recorder("a", 0.5f),
                                                                                               new Recorder("b", 0.5f))));
    tick();
    take();
    tick(1.8f);  // outer time 0.9: the inner sequence begins at its own time 0.8
    // The outer split is at 0.5, so x completes. The inner time 0.8 passes the inner split at 0.5,
    // so a starts and ends in the same frame, and b gets (0.8 − 0.5) / 0.5 = 0.6.
    EXPECT_EQ(take(), (Log{"x 1", "x stop", "a start", "a 1", "a stop", "b start", "b 0.6"}));
    tick(1);
    EXPECT_EQ(take(), (Log{"b 1", "x stop", "a stop", "b stop"}));  // a stop reaches every child
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, ASpawnLastsAsLongAsItsLongestMember)
{
    CCNode* node = onStage();
    CCFiniteTimeAction* spawn =
        CCSpawn::actionOneTwo(CCMoveBy::actionWithDuration(1, ccp(30, 0)), CCScaleTo::actionWithDuration(3, 4));
    // The 1 s move and the 3 s scale run together, and the spawn lasts max(1, 3) = 3.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 3);
    node->runAction(spawn);
    std::vector<float> xs, scales;
    for (int frame = 0; frame < 7; ++frame) {
        tick(0.5f);
        xs.push_back(node->getPositionX());
        scales.push_back(node->getScale());
    }
    // Each 0.5 s tick adds 15 to x until the 1 s move ends at 30. The scale keeps rising 0.5 per
    // tick until it reaches 4 at 3 s.
    EXPECT_EQ(xs, (std::vector<float>{0, 15, 30, 30, 30, 30, 30}));
    EXPECT_EQ(scales, (std::vector<float>{1, 1.5f, 2, 2.5f, 3, 3.5f, 4}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, RepeatCounts)
{
    // Zero times: no time, the state at time 0 once, done after the first step.
    CCNode* node = onStage();
    CCRepeat* never = CCRepeat::actionWithAction(new Recorder("a", 1), 0);
    // Zero runs still give a duration of FLT_EPSILON rather than 0.
    EXPECT_FLOAT_EQ(never->getDuration(), FLT_EPSILON);
    node->runAction(never);
    tick();
    EXPECT_EQ(take(), (Log{"a start", "a 0", "a stop"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Three times ends in the inner action's end state.
    CCNodeRGBA* faded = onStage(colourNode());
    faded->setOpacity(7);
    CCRepeat* thrice = CCRepeat::actionWithAction(CCFadeIn::actionWithDuration(1), 3);
    EXPECT_FLOAT_EQ(thrice->getDuration(), 3);
    faded->runAction(thrice);
    int frames = 0;
    while (faded->numberOfRunningActions() > 0 && frames < 20) {
        tick(0.5f);
        ++frames;
    }
    // The first tick applies time 0, and six more 0.5 s ticks reach the 3 s end, so 7 frames in
    // all.
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(faded->getOpacity(), 255);

    // A time beyond 1 (an overshooting ease) completes the last run into its start state.
    CCRepeat* overshot = CCRepeat::actionWithAction(CCFadeIn::actionWithDuration(1), 3);
    overshot->startWithTarget(faded);
    for (float t : {0.0f, 0.5f, 0.9f, 1.2f})
        overshot->update(t);
    EXPECT_TRUE(overshot->isDone());
    EXPECT_EQ(faded->getOpacity(), 0);

    // Frames that land exactly on the ends of runs: each run ends where it should, and a
    // sequence inside is not restarted on top of its own end.
    CCNode* walker = onStage();
    walker->runAction(CCRepeat::actionWithAction(
        CCSequence::actions(CCMoveBy::actionWithDuration(1, ccp(10, 0)), CCMoveBy::actionWithDuration(1, ccp(0, 10)),
                            NULL),
        2));
    std::vector<CCPoint> seen;
    for (int frame = 0; frame < 9; ++frame) {
        tick(0.5f);
        seen.push_back(walker->getPosition());
    }
    // One run of the inner sequence takes 2 s, which is four ticks. At frame 4 the first run ends
    // at (10, 10), and the second run moves on from that point to (20, 20).
    EXPECT_EQ(seen, (std::vector<CCPoint>{ccp(0, 0), ccp(5, 0), ccp(10, 0), ccp(10, 5), ccp(10, 10), ccp(15, 10),
                                          ccp(20, 10), ccp(20, 15), ccp(20, 20)}));

    // Nothing to repeat (a script's null, a reverse that has none).
    EXPECT_EQ(CCRepeat::actionWithAction(nullptr, 2), nullptr);
    // CCMoveTo has no reverse, so the repeat is handed null and gives null.
    EXPECT_EQ(CCRepeat::actionWithAction(CCMoveTo::actionWithDuration(1, ccp(1, 1))->reverse(), 2), nullptr);
}

TEST_F(ActionCompositionTest, ReverseTimeRunsAnotherActionBackwards)
{
    CCNode* node = onStage();
    node->setPosition(ccp(5, 0));
    node->runAction(CCReverseTime::actionWithAction(CCMoveTo::actionWithDuration(1, ccp(105, 0))));
    std::vector<float> xs;
    for (int frame = 0; frame < 3; ++frame) {
        tick(0.5f);
        xs.push_back(node->getPositionX());
    }
    // The reversed move applies time 1 − t. The node therefore starts at the 105 target and goes
    // back to 5, where it stood.
    EXPECT_EQ(xs, (std::vector<float>{105, 55, 5}));
}

TEST_F(ActionCompositionTest, RepeatForeverRestartsInTheFrameItsRunEnds)
{
    CCNode* node = onStage();
    node->runAction(CCRepeatForever::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(100, 0))));
    std::vector<float> xs;
    for (int frame = 0; frame < 10; ++frame) {
        tick(0.25f);
        xs.push_back(node->getPositionX());
    }
    // After frame 4 reaches x = 100, the next run continues from there, so x keeps growing by 25 a
    // tick and the action is never removed.
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100, 125, 150, 175, 200, 225}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    // Inside a sequence it takes no time and does nothing.
    CCNode* other = onStage();
    CCFiniteTimeAction* sequence = CCSequence::actions(
        CCRepeatForever::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(100, 0))),
        CCMoveBy::actionWithDuration(1, ccp(0, 100)), NULL);
    // Inside a sequence the endless repeat counts for FLT_EPSILON, so only the 1 s y move sets the
    // sequence's duration.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1);
    other->runAction(sequence);
    for (int frame = 0; frame < 5; ++frame)
        tick(0.25f);
    EXPECT_EQ(other->getPosition(), ccp(0, 100));
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, CopiesAreDeepAndRunBesideTheOriginal)
{
    CCFiniteTimeAction* original = CCSequence::actions(
        CCMoveBy::actionWithDuration(1, ccp(10, 0)),
        CCSpawn::actionOneTwo(CCMoveBy::actionWithDuration(1, ccp(0, 10)), CCDelayTime::actionWithDuration(2)),
        NULL);
    original = CCRepeat::actionWithAction(original, 2);
    original->setTag(4);
    auto* copy = static_cast<CCFiniteTimeAction*>(original->copy());
    copy->autorelease();
    EXPECT_NE(dynamic_cast<CCRepeat*>(copy), nullptr);
    EXPECT_EQ(copy->getTag(), 4);
    // One run lasts 1 + max(1, 2) = 3 s, and two runs last 6 s.
    EXPECT_FLOAT_EQ(copy->getDuration(), 6);

    CCNode* a = onStage();
    CCNode* b = onStage();
    b->setPosition(ccp(100, 100));
    a->runAction(original);
    b->runAction(copy);
    for (int frame = 0; frame < 13; ++frame)
        tick(0.5f);
    // 13 ticks cover time 0 and then 12 × 0.5 = 6 s. Each run adds (10, 10) to its own node, so
    // the copy moves b independently of a.
    EXPECT_EQ(a->getPosition(), ccp(20, 20));
    EXPECT_EQ(b->getPosition(), ccp(120, 120));

    // Endless repeats and reversals copy too.
    auto* forever = static_cast<CCRepeatForever*>(
        CCRepeatForever::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(1, 0)))->copy());
    EXPECT_FLOAT_EQ(forever->getDuration(), FLT_EPSILON);
    EXPECT_NE(dynamic_cast<CCMoveBy*>(forever->getInnerAction()), nullptr);
    // The copy is released by hand here, unlike the autoreleased copy above.
    forever->release();
    auto* reversal = CCReverseTime::actionWithAction(CCDelayTime::actionWithDuration(2))->copy();
    EXPECT_FLOAT_EQ(static_cast<CCReverseTime*>(reversal)->getDuration(), 2);
    reversal->release();
}

TEST_F(ActionCompositionTest, ReversesOfComposites)
{
    CCNode* node = onStage();
    CCFiniteTimeAction* path = CCSequence::actions(CCMoveBy::actionWithDuration(1, ccp(10, 0)),
                                                   CCMoveBy::actionWithDuration(1, ccp(0, 10)), NULL);
    // The reverse plays the moves in the opposite order and each one negated: first (0, −10), then
    // (−10, 0).
    node->runAction(path->reverse());  // down first, then left
    tick();
    tick(1);
    EXPECT_EQ(node->getPosition(), ccp(0, -10));
    tick(1);
    EXPECT_EQ(node->getPosition(), ccp(-10, -10));

    // A spawn reverses its padded pair: the shorter move now comes at the end.
    CCNode* other = onStage();
    CCFiniteTimeAction* spawn =
        CCSpawn::actionOneTwo(CCMoveBy::actionWithDuration(1, ccp(10, 0)), CCScaleBy::actionWithDuration(2, 2));
    other->runAction(spawn->reverse());
    tick();
    tick(1);
    EXPECT_EQ(other->getPositionX(), 0);
    // In the reversed spawn the 1 s move is preceded by a 1 s pause, so x stays at 0. Meanwhile
    // the 2 s scale to 0.5 is halfway at 0.75.
    EXPECT_FLOAT_EQ(other->getScale(), 0.75f);
    tick(1);
    EXPECT_EQ(other->getPositionX(), -10);
    EXPECT_FLOAT_EQ(other->getScale(), 0.5f);
    // Two runs of the 2 s spawn give a reverse lasting 4 s.
    EXPECT_FLOAT_EQ(CCRepeat::actionWithAction(spawn, 2)->reverse()->getDuration(), 4);

    // Reversing a reversal gives the action back; a delay reverses to a delay.
    CCFiniteTimeAction* move = CCMoveBy::actionWithDuration(1, ccp(3, 4));
    EXPECT_NE(dynamic_cast<CCMoveBy*>(CCReverseTime::actionWithAction(move)->reverse()), nullptr);
    EXPECT_FLOAT_EQ(CCDelayTime::actionWithDuration(2)->reverse()->getDuration(), 2);
}

TEST_F(ActionCompositionTest, PreconditionsStopWithTheirTexts)
{
    CCFiniteTimeAction* move = CCMoveBy::actionWithDuration(1, ccp(1, 0));
    // Each expected text is the asserted condition as written, with NULL appearing as GCC's
    // __null.
    EXPECT_CC_ASSERT(CCSequence::actionOneTwo(nullptr, move), "pActionOne != __null");
    EXPECT_CC_ASSERT(CCSequence::actionOneTwo(move, nullptr), "pActionTwo != __null");
    EXPECT_CC_ASSERT(CCSpawn::actionOneTwo(nullptr, move), "pAction1 != __null");
    EXPECT_CC_ASSERT(CCSpawn::actionOneTwo(move, nullptr), "pAction2 != __null");
    EXPECT_CC_ASSERT(CCRepeatForever::actionWithAction(nullptr), "pAction != __null");
    EXPECT_CC_ASSERT(CCReverseTime::actionWithAction(nullptr), "pAction != __null");
    CCReverseTime* reversal = CCReverseTime::actionWithAction(move);
    EXPECT_CC_ASSERT(reversal->initWithAction(move), "pAction != m_pOther");
    // These calls hit an assert whose whole condition is 0.
    EXPECT_CC_ASSERT(CCActionInterval::actionWithDuration(1)->copy(), "0");
    EXPECT_CC_ASSERT(CCDelayTime::actionWithDuration(1)->setAmplitudeRate(2), "0");
    // A child without a reverse makes its composite's reverse fail in the factory.
    CCFiniteTimeAction* noReverse = CCSequence::actions(CCMoveTo::actionWithDuration(1, ccp(1, 1)), move, NULL);
    // Reversing puts CCMoveTo's null reverse in the second place of the reversed pair, which trips
    // that pair's second-action check.
    EXPECT_CC_ASSERT(noReverse->reverse(), "pActionTwo != __null");
}

}  // namespace
