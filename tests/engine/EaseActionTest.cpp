// Ease actions: one table of curve values (the ends of every curve and the points that show
// its shape), runs through the action manager, copies and reverses.
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ActionFixture.h"
#include "AssertText.h"
#include "CCActionComposite.h"
#include "CCActionEase.h"
#include "CCActionEaseBounce.h"
#include "CCActionMove.h"

using namespace core2d;
using namespace vqtest;

namespace {

// An inner action that keeps the last time it was given.
class TimeProbe : public CCActionInterval {
public:
    // A duration of 1 makes the time the ease passes in equal to the inner time recorded, with no
    // scaling.
    TimeProbe() { initWithDuration(1); }
    static TimeProbe* make() { return ccAutoreleased(new TimeProbe()); }
    // Records the time instead of acting on a target, so the tests read the eased value straight
    // from last.
    void update(float t) override { last = t; }
    // Copying through CCZoneCopy keeps the copy a TimeProbe, which the copy test checks with
    // typeid.
    CCObject* copyWithZone(CCZone* zone) override
    {
        CCZoneCopy<TimeProbe> copy(zone);
        CCActionInterval::copyWithZone(copy.zone());
        return copy.object();
    }
    // Reversal gives another probe, so ease reversals always have a non-null inner action.
    CCFiniteTimeAction* reverse() override { return make(); }
    // -99 lies outside every curve's values, so an update that never arrives shows up as a
    // mismatch.
    float last = -99;
};

using EaseMaker = std::function<CCActionEase*(CCActionInterval*)>;

struct CurveCase {
    const char* name;
    // Builds the ease kind under test around the inner action it is handed.
    EaseMaker make;
    std::vector<std::pair<float, float>> points;  // t, f(t)
};

// The table is built once on first use and shared by the value test and the copy test. Each use
// calls make with a fresh probe, so cases never share an inner action.
const std::vector<CurveCase>& curveCases()
{
    // a is the time at which bounce out first reaches 1. Later points at 1.5a and 2.25a are the
    // low points between arcs (0.75, 0.9375), and 2a is where the next arc touches 1.
    const float a = 1 / 2.75f;
    // Worked values: 0.5 raised to the rate 2 gives 0.25 for ease in, and 0.25 to the power 1/2
    // gives 0.5 for ease out. Exponential in at 0.9 gives 2^-1 - 0.001 = 0.499, and the
    // exponential in-out ends sit at 2^-11 = 0.00048828125 and 1 - 2^-11 instead of exactly 0 and
    // 1. Back in dips to -0.1 near 0.4199, and back out peaks at 1.1 at the mirrored 0.5801.
    static const std::vector<CurveCase> cases = {
        {"plain", [](CCActionInterval* i) { return CCActionEase::actionWithAction(i); },
         {{0, 0}, {0.3f, 0.3f}, {1, 1}}},
        {"rate", [](CCActionInterval* i) { return CCEaseRateAction::actionWithAction(i, 3); },
         {{0, 0}, {0.3f, 0.3f}, {1, 1}}},
        {"in 2", [](CCActionInterval* i) { return CCEaseIn::actionWithAction(i, 2); },
         {{0, 0}, {0.5f, 0.25f}, {1, 1}}},
        {"out 2", [](CCActionInterval* i) { return CCEaseOut::actionWithAction(i, 2); },
         {{0, 0}, {0.25f, 0.5f}, {1, 1}}},
        {"in-out 2", [](CCActionInterval* i) { return CCEaseInOut::actionWithAction(i, 2); },
         {{0, 0}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1, 1}}},
        {"in-out 3", [](CCActionInterval* i) { return CCEaseInOut::actionWithAction(i, 3); },
         {{0, 0}, {0.25f, 0.0625f}, {0.75f, 0.9375f}, {1, 1}}},
        {"exponential in", [](CCActionInterval* i) { return CCEaseExponentialIn::actionWithAction(i); },
         {{0, 0}, {0.9f, 0.499f}, {1, 0.999f}}},
        {"exponential out", [](CCActionInterval* i) { return CCEaseExponentialOut::actionWithAction(i); },
         {{0, 0}, {0.1f, 0.5f}, {1, 1}}},
        {"exponential in-out", [](CCActionInterval* i) { return CCEaseExponentialInOut::actionWithAction(i); },
         {{0, 0.00048828125f}, {0.5f, 0.5f}, {1, 0.99951171875f}}},
        {"sine in", [](CCActionInterval* i) { return CCEaseSineIn::actionWithAction(i); },
         {{0, 0}, {2 / 3.0f, 0.5f}, {1, 1}}},
        {"sine out", [](CCActionInterval* i) { return CCEaseSineOut::actionWithAction(i); },
         {{0, 0}, {1 / 3.0f, 0.5f}, {1, 1}}},
        {"sine in-out", [](CCActionInterval* i) { return CCEaseSineInOut::actionWithAction(i); },
         {{0, 0}, {0.5f, 0.5f}, {1, 1}}},
        {"elastic in", [](CCActionInterval* i) { return CCEaseElasticIn::actionWithAction(i); },
         {{0, 0}, {0.7f, exp2f(-3)}, {1, 1}}},
        {"elastic out", [](CCActionInterval* i) { return CCEaseElasticOut::actionWithAction(i); },
         {{0, 0}, {0.3f, 1 - exp2f(-3)}, {1, 1}}},
        {"elastic in-out", [](CCActionInterval* i) { return CCEaseElasticInOut::actionWithAction(i, 0.4f); },
         {{0, 0}, {0.3f, 0.03125f}, {0.5f, 0.5f}, {1, 1}}},
        {"bounce base", [](CCActionInterval* i) { return CCEaseBounce::actionWithAction(i); },
         {{0, 0}, {0.4f, 0.4f}, {1, 1}}},
        {"bounce out", [](CCActionInterval* i) { return CCEaseBounceOut::actionWithAction(i); },
         {{0, 0}, {a, 1}, {1.5f * a, 0.75f}, {2 * a, 1}, {2.25f * a, 0.9375f}, {2.625f * a, 0.984375f}, {1, 1}}},
        {"bounce in", [](CCActionInterval* i) { return CCEaseBounceIn::actionWithAction(i); },
         {{0, 0}, {1 - 1.5f * a, 0.25f}, {1 - a, 0}, {1, 1}}},
        {"bounce in-out", [](CCActionInterval* i) { return CCEaseBounceInOut::actionWithAction(i); },
         {{0, 0}, {0.5f - a / 2, 0}, {0.5f, 0.5f}, {0.5f + a / 2, 1}, {1, 1}}},
        {"back in", [](CCActionInterval* i) { return CCEaseBackIn::actionWithAction(i); },
         {{0, 0}, {0.4199f, -0.1f}, {1, 1}}},
        {"back out", [](CCActionInterval* i) { return CCEaseBackOut::actionWithAction(i); },
         {{0, 0}, {0.5801f, 1.1f}, {1, 1}}},
        {"back in-out", [](CCActionInterval* i) { return CCEaseBackInOut::actionWithAction(i); },
         {{0, 0}, {0.5f, 0.5f}, {1, 1}}},
    };
    return cases;
}

// ActionFixture supplies onStage() and tick(), which drive actions through the action manager.
class EaseActionTest : public ActionFixture {};

TEST_F(EaseActionTest, CurvesGiveTheirValues)
{
    // A new probe per case keeps a value left by the previous curve from passing as this one's.
    for (const CurveCase& c : curveCases()) {
        TimeProbe* probe = TimeProbe::make();
        CCActionEase* ease = c.make(probe);
        ASSERT_NE(ease, nullptr) << c.name;
        // The ease takes its duration from the inner action.
        EXPECT_EQ(ease->getDuration(), 1) << c.name;
        for (const auto& [t, f] : c.points) {
            // Calling update directly bypasses the action manager, so last is exactly the curve
            // value at t.
            ease->update(t);
            // The tolerance covers float rounding and the four-digit back-ease times 0.4199 and
            // 0.5801.
            EXPECT_NEAR(probe->last, f, 2e-4) << c.name << " at " << t;
        }
    }
}

TEST_F(EaseActionTest, CurvesKeepTheirShape)
{
    TimeProbe* probe = TimeProbe::make();
    // Samples 1001 evenly spaced times from 0 to 1 and returns the smallest inner time seen,
    // storing where it occurred.
    auto lowest = [&](CCActionEase* ease, float* where) {
        // 10 is above any curve value, so the first sample always replaces it.
        float low = 10;
        for (int i = 0; i <= 1000; ++i) {
            ease->update(i / 1000.0f);
            if (probe->last < low) {
                low = probe->last;
                *where = i / 1000.0f;
            }
        }
        return low;
    };
    float where = 0;
    // The same probe is shared by both eases; each update overwrites last, so only the ease being
    // driven matters.
    EXPECT_NEAR(lowest(CCEaseBackIn::actionWithAction(probe), &where), -0.1f, 1e-3);
    EXPECT_NEAR(where, 0.42f, 0.01f);

    // The exponential in-out mirrors its first half.
    CCActionEase* exponential = CCEaseExponentialInOut::actionWithAction(probe);
    // All three times lie below 0.5, so each pair t, 1 - t covers both halves. The check is f(1 -
    // t) = 1 - f(t).
    for (float t : {0.05f, 0.2f, 0.45f}) {
        exponential->update(t);
        const float first = probe->last;
        exponential->update(1 - t);
        EXPECT_NEAR(probe->last, 1 - first, 1e-6) << t;
    }
}

TEST_F(EaseActionTest, ElasticInOutWithPeriodZeroKeepsTheDefaultFromItsFirstMove)
{
    TimeProbe* probe = TimeProbe::make();
    CCEaseElasticInOut* ease = CCEaseElasticInOut::actionWithAction(probe, 0);
    ease->update(0);
    // A period of 0 is kept while t is 0, and the output there is still 0.
    EXPECT_EQ(ease->getPeriod(), 0);
    EXPECT_EQ(probe->last, 0);
    // The first update at an interior time replaces period 0 with 0.45 and gives a finite output.
    ease->update(0.25f);
    EXPECT_FLOAT_EQ(ease->getPeriod(), 0.45f);
    EXPECT_TRUE(std::isfinite(probe->last));
    // A copy made afterwards carries the replaced period, not the 0 it was created with.
    CCEaseElasticInOut* copy = static_cast<CCEaseElasticInOut*>(ease->copy()->autorelease());
    EXPECT_FLOAT_EQ(copy->getPeriod(), 0.45f);
}

TEST_F(EaseActionTest, RunsItsInnerActionOverTheSameDuration)
{
    // A node on stage so that runAction is driven by tick().
    CCNode* node = onStage();
    CCMoveBy* move = CCMoveBy::actionWithDuration(1, ccp(100, 0));
    node->runAction(CCEaseIn::actionWithAction(move, 2));
    std::vector<float> xs;
    for (int frame = 0; frame < 5; ++frame) {
        // The first tick only starts the action at t = 0, so the five ticks cover t = 0, 0.25,
        // 0.5, 0.75 and 1. With rate 2, x = 100 * t^2, for example 0.75 gives 56.25.
        tick(0.25f);
        xs.push_back(node->getPositionX());
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 6.25f, 25, 56.25f, 100}));
    // The finished ease is removed from the node.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), nullptr);  // stopped with the ease

    // An overshooting ease passes times beyond 1 to its inner action.
    node->setPosition(CCPointZero);
    node->runAction(CCEaseBackOut::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(100, 0))));
    // The zero tick starts the action. The next tick lands at 0.58, near back out's peak of 1.1,
    // so the move is pushed past 109. The final tick reaches t = 1, exactly 100.
    tick(0);
    tick(0.58f);
    EXPECT_GT(node->getPositionX(), 109);
    tick(0.42f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(EaseActionTest, CopiesKeepTheirCurveAndOnlyThePlainEaseKeepsItsTag)
{
    TimeProbe* probe = TimeProbe::make();
    CCEaseIn* in = CCEaseIn::actionWithAction(probe, 3);
    in->setTag(7);
    CCEaseIn* inCopy = static_cast<CCEaseIn*>(in->copy()->autorelease());
    // A rate ease's copy drops the tag and gets kCCActionTagInvalid, while keeping its rate.
    EXPECT_EQ(inCopy->getTag(), kCCActionTagInvalid);
    EXPECT_EQ(inCopy->getRate(), 3);
    // The copy holds its own copy of the inner action, not the original probe.
    EXPECT_NE(inCopy->getInnerAction(), probe);
    CCActionInterval* innerCopy = inCopy->getInnerAction();
    EXPECT_EQ(typeid(*innerCopy), typeid(TimeProbe));

    CCActionEase* plain = CCActionEase::actionWithAction(probe);
    plain->setTag(7);
    // The plain ease's copy keeps tag 7.
    EXPECT_EQ(static_cast<CCActionEase*>(plain->copy()->autorelease())->getTag(), 7);

    // Every table case has at least three points, so index 1 always exists. It is an interior time
    // where a lost parameter would change the value.
    for (const CurveCase& c : curveCases()) {
        CCActionEase* ease = c.make(TimeProbe::make());
        CCActionEase* copy = static_cast<CCActionEase*>(ease->copy()->autorelease());
        EXPECT_EQ(typeid(*copy), typeid(*ease)) << c.name;
        // Original and copy must pass the same time to their inner probes; equality is exact
        // because both compute from the same inputs.
        const float t = c.points[1].first;
        ease->update(t);
        const float expected = static_cast<TimeProbe*>(ease->getInnerAction())->last;
        copy->update(t);
        EXPECT_EQ(static_cast<TimeProbe*>(copy->getInnerAction())->last, expected) << c.name;
    }
}

TEST_F(EaseActionTest, ReversesPerKind)
{
    struct ReverseCase {
        CCActionEase* ease;
        const std::type_info& kind;
        float parameter;  // rate or period of the reverse; 0 when it has none
    };
    // Read the rate or period of a reversed action through the kind the case expects.
    auto rate = [](CCFiniteTimeAction* a) { return static_cast<CCEaseRateAction*>(a)->getRate(); };
    auto period = [](CCFiniteTimeAction* a) { return static_cast<CCEaseElastic*>(a)->getPeriod(); };
    // A fresh probe per case, so no two eases share an inner action.
    auto p = [] { return TimeProbe::make(); };
    // Rate eases reverse with the reciprocal rate (4 to 0.25, 2 to 0.5). Most in-out kinds reverse
    // to a plain CCActionEase, and elastic eases keep their period.
    const std::vector<ReverseCase> cases = {
        {CCActionEase::actionWithAction(p()), typeid(CCActionEase), 0},
        {CCEaseRateAction::actionWithAction(p(), 4), typeid(CCEaseRateAction), 0.25f},
        {CCEaseIn::actionWithAction(p(), 4), typeid(CCEaseRateAction), 0.25f},
        {CCEaseOut::actionWithAction(p(), 2), typeid(CCEaseRateAction), 0.5f},
        {CCEaseInOut::actionWithAction(p(), 2), typeid(CCEaseInOut), 2},
        {CCEaseExponentialIn::actionWithAction(p()), typeid(CCEaseExponentialOut), 0},
        {CCEaseExponentialOut::actionWithAction(p()), typeid(CCEaseExponentialIn), 0},
        {CCEaseExponentialInOut::actionWithAction(p()), typeid(CCActionEase), 0},
        {CCEaseSineIn::actionWithAction(p()), typeid(CCEaseSineOut), 0},
        {CCEaseSineOut::actionWithAction(p()), typeid(CCEaseSineIn), 0},
        {CCEaseSineInOut::actionWithAction(p()), typeid(CCActionEase), 0},
        {CCEaseElasticIn::actionWithAction(p(), 0.2f), typeid(CCEaseElasticOut), 0.2f},
        {CCEaseElasticOut::actionWithAction(p(), 0.2f), typeid(CCEaseElasticIn), 0.2f},
        {CCEaseElasticInOut::actionWithAction(p(), 3), typeid(CCEaseInOut), 3},
        {CCEaseBounce::actionWithAction(p()), typeid(CCActionEase), 0},
        {CCEaseBounceIn::actionWithAction(p()), typeid(CCEaseBounceOut), 0},
        {CCEaseBounceOut::actionWithAction(p()), typeid(CCEaseBounceIn), 0},
        {CCEaseBounceInOut::actionWithAction(p()), typeid(CCActionEase), 0},
        {CCEaseBackIn::actionWithAction(p()), typeid(CCEaseBackOut), 0},
        {CCEaseBackOut::actionWithAction(p()), typeid(CCEaseBackIn), 0},
        {CCEaseBackInOut::actionWithAction(p()), typeid(CCActionEase), 0},
    };
    for (const ReverseCase& c : cases) {
        CCFiniteTimeAction* reversed = c.ease->reverse();
        ASSERT_NE(reversed, nullptr) << typeid(*c.ease).name();
        EXPECT_EQ(typeid(*reversed), c.kind) << typeid(*c.ease).name();
        // Both these kinds are checked by rate; any other kind is checked by period only when the
        // case gives a nonzero one.
        if (c.kind == typeid(CCEaseRateAction) || c.kind == typeid(CCEaseInOut)) {
            EXPECT_EQ(rate(reversed), c.parameter) << typeid(*c.ease).name();
        } else if (c.parameter != 0) {
            EXPECT_EQ(period(reversed), c.parameter) << typeid(*c.ease).name();
        }
    }

    // The inner action is reversed too.
    CCNode* node = onStage();
    // The reversed sine-in ease wraps the reversed move, which goes -100 instead of +100.
    node->runAction(static_cast<CCActionEase*>(
        CCEaseSineIn::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(100, 0)))->reverse()));
    // The zero tick starts the action and the one-second tick finishes it, so x ends exactly at
    // -100.
    tick(0);
    tick(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), -100);
}

TEST_F(EaseActionTest, ElasticBaseHasNoReverse)
{
    CCEaseElastic* elastic = CCEaseElastic::actionWithAction(TimeProbe::make());
    // The base elastic ease has the default period of 0.3 when none is given.
    EXPECT_EQ(elastic->getPeriod(), 0.3f);
    EXPECT_EQ(elastic->reverse(), nullptr);
    // A speed around it, as scripts build, reverses to nothing instead of stopping.
    EXPECT_EQ(CCSpeed::actionWithAction(elastic, 2)->reverse(), nullptr);
}

TEST_F(EaseActionTest, NeedsAnInnerAction)
{
    // Creating an ease without an inner action stops on the null check in its constructor path.
    EXPECT_CC_ASSERT(CCEaseBounceOut::actionWithAction(nullptr), "pAction != __null");
}

}  // namespace
