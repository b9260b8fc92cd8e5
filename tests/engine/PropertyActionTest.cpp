// The node property actions: one table of formulas (each applied to a started action at chosen
// times, and again to a copy of it), restarts and copies of started actions, reverses, and the
// colour actions on nodes without colour.
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ActionFixture.h"
#include "AssertText.h"
#include "CCActionAppearance.h"
#include "CCActionComposite.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCAnimate.h"
#include "CCNodeRGBA.h"

using namespace core2d;
using namespace vqtest;

namespace {

// The node is not on stage, so the tests drive actions by calling startWithTarget and update
// directly instead of ticking.
CCNodeRGBA* colourNode()
{
    auto* node = new CCNodeRGBA();
    node->init();
    node->autorelease();
    return node;
}

// setUp may be null and is applied to both nodes. make builds a new action for each run, and
// expected lists pairs of normalised time and read value, checked in order.
struct FormulaCase {
    const char* name;
    std::function<void(CCNodeRGBA*)> setUp;
    std::function<CCActionInterval*()> make;
    std::function<float(CCNodeRGBA*)> read;
    std::vector<std::pair<float, float>> expected;  // time, value read
};

float x(CCNodeRGBA* n) { return n->getPositionX(); }
float y(CCNodeRGBA* n) { return n->getPositionY(); }
float rotation(CCNodeRGBA* n) { return n->getRotation(); }
float opacity(CCNodeRGBA* n) { return n->getOpacity(); }
float red(CCNodeRGBA* n) { return n->getColor().r; }
float green(CCNodeRGBA* n) { return n->getColor().g; }
float blue(CCNodeRGBA* n) { return n->getColor().b; }

ccBezierConfig curve(CCPoint end, CCPoint c1, CCPoint c2)
{
    ccBezierConfig config;
    config.endPosition = end;
    config.controlPoint_1 = c1;
    config.controlPoint_2 = c2;
    return config;
}

const std::vector<FormulaCase>& formulaCases()
{
    // The rotate rows show that the start drops whole turns, so 810 starts at 90, and that a
    // difference of more than half a turn is folded. From 350 to 10 the difference of -340 becomes
    // +20, ending at 370. From -350 the difference of 360 becomes 0, so the node stays where it
    // is. Skew to x follows the same rule, going from 170 to -170 through 190.
    static const std::vector<FormulaCase> cases = {
        {"rotate to 10 from 350 passes 360", [](CCNodeRGBA* n) { n->setRotation(350); },
         [] { return CCRotateTo::actionWithDuration(1, 10); }, rotation, {{0, 350}, {0.5f, 360}, {1, 370}}},
        {"rotate to 10 from -350 stays", [](CCNodeRGBA* n) { n->setRotation(-350); },
         [] { return CCRotateTo::actionWithDuration(1, 10); }, rotation, {{0, -350}, {1, -350}}},
        {"rotate to 0 forgets whole turns", [](CCNodeRGBA* n) { n->setRotation(810); },
         [] { return CCRotateTo::actionWithDuration(1, 0); }, rotation, {{0, 90}, {0.5f, 45}, {1, 0}}},
        {"rotate by", [](CCNodeRGBA* n) { n->setRotation(30); },
         [] { return CCRotateBy::actionWithDuration(1, 400); }, rotation, {{0.5f, 230}, {1, 430}}},
        {"move to", [](CCNodeRGBA* n) { n->setPosition(ccp(10, 10)); },
         [] { return CCMoveTo::actionWithDuration(2, ccp(30, -10)); }, y, {{0, 10}, {0.25f, 5}, {1, -10}}},
        {"move by", [](CCNodeRGBA* n) { n->setPosition(ccp(10, 10)); },
         [] { return CCMoveBy::actionWithDuration(2, ccp(30, -10)); }, x, {{0.5f, 25}, {1, 40}}},
        // Two jumps of height 50 over the line from (0, 0) to (100, 40).
        {"jump by: height above the line", nullptr,
         [] { return CCJumpBy::actionWithDuration(1, ccp(100, 40), 50, 2); }, y,
         {{0, 0}, {0.25f, 60}, {0.5f, 20}, {0.75f, 80}, {1, 40}}},
        {"jump by: along the line", nullptr, [] { return CCJumpBy::actionWithDuration(1, ccp(100, 40), 50, 2); }, x,
         {{0.25f, 25}, {1, 100}}},
        {"jump to", [](CCNodeRGBA* n) { n->setPosition(ccp(20, 0)); },
         [] { return CCJumpTo::actionWithDuration(1, ccp(100, 0), 30, 1); }, y, {{0.5f, 30}, {1, 0}}},
        {"bezier by ends at start + end", [](CCNodeRGBA* n) { n->setPosition(ccp(0.1f, 7)); },
         [] { return CCBezierBy::actionWithDuration(1, curve(ccp(0.7f, 3), ccp(0, 40), ccp(0.7f, 40))); }, x,
         {{0, 0.1f}, {0.5f, 0.1f + 0.35f}, {1, 0.1f + 0.7f}}},
        {"bezier by: height", nullptr,
         [] { return CCBezierBy::actionWithDuration(1, curve(ccp(100, 0), ccp(0, 40), ccp(100, 40))); }, y,
         {{0.5f, 30}, {1, 0}}},
        {"bezier to", [](CCNodeRGBA* n) { n->setPosition(ccp(20, 20)); },
         [] { return CCBezierTo::actionWithDuration(1, curve(ccp(120, 20), ccp(20, 60), ccp(120, 60))); }, y,
         {{0, 20}, {0.5f, 50}, {1, 20}}},
        {"skew to x", [](CCNodeRGBA* n) { n->setSkewX(170); },
         [] { return CCSkewTo::actionWithDuration(1, -170, 30); }, [](CCNodeRGBA* n) { return n->getSkewX(); },
         {{0.5f, 180}, {1, 190}}},
        {"skew to y", nullptr, [] { return CCSkewTo::actionWithDuration(1, -170, 30); },
         [](CCNodeRGBA* n) { return n->getSkewY(); }, {{0.5f, 15}, {1, 30}}},
        {"skew by", [](CCNodeRGBA* n) { n->setSkewY(5); }, [] { return CCSkewBy::actionWithDuration(1, 10, 20); },
         [](CCNodeRGBA* n) { return n->getSkewY(); }, {{0.5f, 15}, {1, 25}}},
        {"scale to", [](CCNodeRGBA* n) { n->setScaleX(2); }, [] { return CCScaleTo::actionWithDuration(1, 4, 3); },
         [](CCNodeRGBA* n) { return n->getScaleX(); }, {{0.5f, 3}, {1, 4}}},
        {"scale by 2 from 0.5", [](CCNodeRGBA* n) { n->setScale(0.5f); },
         [] { return CCScaleBy::actionWithDuration(1, 2); }, [](CCNodeRGBA* n) { return n->getScaleY(); },
         {{0.5f, 0.75f}, {1, 1}}},
        {"fade in truncates", [](CCNodeRGBA* n) { n->setOpacity(9); }, [] { return CCFadeIn::actionWithDuration(1); },
         opacity, {{0, 0}, {0.5f, 127}, {1, 255}}},
        {"fade out truncates", nullptr, [] { return CCFadeOut::actionWithDuration(1); }, opacity,
         {{0, 255}, {0.5f, 127}, {1, 0}}},
        {"fade to 0 from 255", nullptr, [] { return CCFadeTo::actionWithDuration(1, 0); }, opacity,
         {{0.3f, 178}, {0.5f, 127}, {1, 0}}},
        {"fade to 200 from 100", [](CCNodeRGBA* n) { n->setOpacity(100); },
         [] { return CCFadeTo::actionWithDuration(1, 200); }, opacity, {{0.5f, 150}, {1, 200}}},
        {"overshooting fade keeps the low byte", nullptr, [] { return CCFadeIn::actionWithDuration(1); }, opacity,
         {{1.2f, 50}}},
        {"tint to red", nullptr, [] { return CCTintTo::actionWithDuration(1, 0, 100, 200); }, red, {{0.5f, 127}, {1, 0}}},
        {"tint to green", nullptr, [] { return CCTintTo::actionWithDuration(1, 0, 100, 200); }, green,
         {{0.5f, 177}, {1, 100}}},
        {"tint to blue", nullptr, [] { return CCTintTo::actionWithDuration(1, 0, 100, 200); }, blue,
         {{0.5f, 227}, {1, 200}}},
        {"tint by -10 on red 5 wraps", [](CCNodeRGBA* n) { n->setColor(ccc3(5, 0, 0)); },
         [] { return CCTintBy::actionWithDuration(1, -10, 0, 0); }, red, {{0.5f, 0}, {1, 251}}},
        {"tint by past 255 wraps", [](CCNodeRGBA* n) { n->setColor(ccc3(0, 250, 0)); },
         [] { return CCTintBy::actionWithDuration(1, 0, 10, 0); }, green, {{1, 4}}},
    };
    return cases;
}

class PropertyActionTest : public ActionFixture {};

// For each row, an action and a copy made before any start are run side by side on two nodes
// prepared the same way.
TEST_F(PropertyActionTest, Formulas)
{
    for (const FormulaCase& c : formulaCases()) {
        SCOPED_TRACE(c.name);
        CCNodeRGBA* original = colourNode();
        CCNodeRGBA* copied = colourNode();
        if (c.setUp) {
            c.setUp(original);
            c.setUp(copied);
        }
        CCActionInterval* action = c.make();
        auto* copy = static_cast<CCActionInterval*>(action->copy()->autorelease());
        // Equal type ids show that the copy is of the derived class, not a base.
        EXPECT_EQ(typeid(*copy), typeid(*action));
        EXPECT_EQ(copy->getDuration(), action->getDuration());
        action->startWithTarget(original);
        copy->startWithTarget(copied);
        // Times are normalised progress, not seconds. A move to over 2 s therefore gives y = 10 +
        // (-20) × 0.25 = 5 at 0.25.
        for (const auto& [t, value] : c.expected) {
            // With two jumps of height 50, at t = 0.25 the first jump is at its middle, 4 × 50 ×
            // 0.5 × 0.5 = 50 above the line. The line itself is at 40 × 0.25 = 10 there, giving
            // 60.
            action->update(t);
            copy->update(t);
            // Opacity and colour are bytes. A fade out at 0.5 gives 127 from 127.5, and a fade in
            // at 1.2 gives 306, whose low byte is 50. A tint by -10 on red 5 ends at -5, which
            // reads as 251, and 250 + 10 reads as 4.
            EXPECT_NEAR(c.read(original), value, 1e-4) << "at t = " << t;
            // Exact equality: the copy must carry every constructor argument and compute
            // identically.
            EXPECT_EQ(c.read(copied), c.read(original)) << "copy at t = " << t;
        }
    }
}

TEST_F(PropertyActionTest, ZeroDurationsAreKeptAsTheFloatEpsilon)
{
    // A zero duration is stored as FLT_EPSILON, so a sequence of two such actions lasts twice
    // that.
    EXPECT_EQ(CCMoveBy::actionWithDuration(0, ccp(1, 1))->getDuration(), FLT_EPSILON);
    EXPECT_EQ(CCTintBy::actionWithDuration(0, 1, 1, 1)->getDuration(), FLT_EPSILON);
    EXPECT_EQ(CCSequence::actionOneTwo(CCRotateBy::actionWithDuration(0, 3), CCBlink::actionWithDuration(0, 2))
                  ->getDuration(),
              2 * FLT_EPSILON);
}

TEST_F(PropertyActionTest, ByActionsMoveByTheSameOffsetAtEachStart)
{
    CCNodeRGBA* node = colourNode();
    node->setPosition(ccp(5, 5));
    CCMoveBy* move = CCMoveBy::actionWithDuration(1, ccp(10, -1));
    // Each start adds (10, -1) to wherever the node is at that moment: (5, 5) becomes (15, 4), and
    // then (15, 4) becomes (25, 3).
    for (CCPoint end : {ccp(15, 4), ccp(25, 3)}) {
        move->startWithTarget(node);
        move->update(1);
        EXPECT_EQ(node->getPosition(), end);
    }
}

// A second start of the same instance, and a copy made after a start, go to the place given
// at construction, whatever the node's position then.
TEST_F(PropertyActionTest, ToActionsKeepTheirDestinationOverRestartsAndCopies)
{
    CCNodeRGBA* node = colourNode();
    // Places the node, runs the action from start to end and returns where the node lands.
    auto runFrom = [&](CCActionInterval* action, CCPoint from) {
        node->setPosition(from);
        action->startWithTarget(node);
        action->update(1);
        return node->getPosition();
    };
    CCJumpTo* jump = CCJumpTo::actionWithDuration(1, ccp(100, 10), 30, 2);
    CCBezierTo* bezier = CCBezierTo::actionWithDuration(1, curve(ccp(100, 10), ccp(0, 50), ccp(100, 50)));
    for (CCActionInterval* action : std::vector<CCActionInterval*>{jump, bezier}) {
        SCOPED_TRACE(typeid(*action).name());
        EXPECT_EQ(runFrom(action, ccp(20, 0)), ccp(100, 10));
        EXPECT_EQ(runFrom(action, ccp(50, 50)), ccp(100, 10));
        auto* copy = static_cast<CCActionInterval*>(action->copy()->autorelease());
        EXPECT_EQ(runFrom(copy, ccp(-5, 0)), ccp(100, 10));
    }

    // Repeated, a jump to a place jumps on that place after its first run.
    node->setPosition(ccp(10, 0));
    // The second run starts at (40, 0), so its single jump has no horizontal distance left. At
    // overall time 0.75 it is halfway through, at the top: (40, 30).
    CCRepeat* repeat = CCRepeat::actionWithAction(CCJumpTo::actionWithDuration(1, ccp(40, 0), 30, 1), 2);
    repeat->startWithTarget(node);
    for (float t : {0.0f, 0.5f, 0.75f, 1.0f}) {
        repeat->update(t);
        if (t == 0.75f) {
            EXPECT_EQ(node->getPosition(), ccp(40, 30));
        }
    }
    EXPECT_EQ(node->getPosition(), ccp(40, 0));

    // A skew by an amount copied after a start skews by that amount.
    node->setSkewX(30);
    CCSkewBy* skew = CCSkewBy::actionWithDuration(1, 10, 0);
    skew->startWithTarget(node);
    skew->update(1);
    EXPECT_EQ(node->getSkewX(), 40);
    // The copy is made after the original started from 30, yet it skews by 10, from 0 to 10. The
    // original, started again from 10, reaches 20.
    auto* skewCopy = static_cast<CCSkewBy*>(skew->copy()->autorelease());
    node->setSkewX(0);
    skewCopy->startWithTarget(node);
    skewCopy->update(1);
    EXPECT_EQ(node->getSkewX(), 10);
    skew->startWithTarget(node);
    skew->update(1);
    EXPECT_EQ(node->getSkewX(), 20);
}

TEST_F(PropertyActionTest, Reverses)
{
    // Each reverse, run after its action, brings the property back.
    struct ReverseCase {
        const char* name;
        CCActionInterval* action;
        std::function<float(CCNodeRGBA*)> read;
    };
    const std::vector<ReverseCase> cases = {
        {"rotate by", CCRotateBy::actionWithDuration(1, 70), rotation},
        {"move by", CCMoveBy::actionWithDuration(1, ccp(7, 9)), y},
        {"jump by", CCJumpBy::actionWithDuration(1, ccp(7, 9), 20, 3), x},
        {"skew by", CCSkewBy::actionWithDuration(1, 10, 20), [](CCNodeRGBA* n) { return n->getSkewY(); }},
        {"scale by", CCScaleBy::actionWithDuration(1, 4, 2), [](CCNodeRGBA* n) { return n->getScaleX(); }},
        {"fade out", CCFadeOut::actionWithDuration(1), opacity},
        {"tint by", CCTintBy::actionWithDuration(1, -20, 30, 0), red},
        {"bezier by", CCBezierBy::actionWithDuration(1, curve(ccp(60, 0), ccp(0, 30), ccp(60, 30))), y},
    };
    for (const ReverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCNodeRGBA* node = colourNode();
        // A colour of 100 and a scale of 0.5 give the tint by -20 and the scale by 4 room to go
        // and come back without wrapping.
        node->setColor(ccc3(100, 100, 100));
        node->setScale(0.5f);
        const float before = c.read(node);
        c.action->startWithTarget(node);
        c.action->update(1);
        // Each reverse is taken after its action ran, and it must undo the full change from the
        // node's current state.
        auto* back = static_cast<CCActionInterval*>(c.action->reverse());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getDuration(), c.action->getDuration());
        back->startWithTarget(node);
        back->update(1);
        EXPECT_NEAR(c.read(node), before, 1e-4);
    }

    // A Bézier curve ends exactly at its start plus its end, and its reverse runs back along
    // the same curve.
    CCNodeRGBA* node = colourNode();
    node->setPosition(ccp(0.1f, 0.3f));
    // Fractional coordinates check that the end is exactly start plus end, with no rounding from
    // the curve formula.
    CCBezierBy* forward = CCBezierBy::actionWithDuration(1, curve(ccp(60.7f, 10.1f), ccp(-20, 30), ccp(60, 50)));
    forward->startWithTarget(node);
    forward->update(1);
    EXPECT_EQ(node->getPosition(), ccpAdd(ccp(0.1f, 0.3f), ccp(60.7f, 10.1f)));
    auto* backward = static_cast<CCBezierBy*>(forward->reverse());
    backward->startWithTarget(node);
    CCNodeRGBA* probe = colourNode();
    probe->setPosition(ccp(0.1f, 0.3f));
    // The probe runs the forward curve from the same start. The reverse at t must equal the
    // forward curve at 1 - t, so the reverse retraces the same path.
    forward->startWithTarget(probe);
    for (float t : {0.2f, 0.5f, 0.9f}) {
        backward->update(t);
        forward->update(1 - t);
        EXPECT_NEAR(node->getPositionX(), probe->getPositionX(), 1e-4) << t;
        EXPECT_NEAR(node->getPositionY(), probe->getPositionY(), 1e-4) << t;
    }

    // FadeIn reverses to FadeOut and Blink to a Blink. Each action in the list below returns null.
    EXPECT_NE(dynamic_cast<CCFadeOut*>(CCFadeIn::actionWithDuration(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCBlink*>(CCBlink::actionWithDuration(1, 3)->reverse()), nullptr);
    for (CCFiniteTimeAction* none : std::vector<CCFiniteTimeAction*>{
             CCRotateTo::actionWithDuration(1, 1), CCMoveTo::actionWithDuration(1, ccp(1, 1)),
             CCSkewTo::actionWithDuration(1, 1, 1), CCScaleTo::actionWithDuration(1, 2),
             CCFadeTo::actionWithDuration(1, 9), CCTintTo::actionWithDuration(1, 1, 2, 3)})
        EXPECT_EQ(none->reverse(), nullptr) << typeid(*none).name();
}

TEST_F(PropertyActionTest, BlinkingKeepsTheLastStateAtTheEnd)
{
    CCNode* node = onStage();
    node->runAction(CCBlink::actionWithDuration(1, 1));
    std::vector<bool> seen;
    for (int frame = 0; frame < 5; ++frame) {
        tick(0.25f);
        seen.push_back(node->getIsVisible());
    }
    // With one blink in the second, the node stays hidden up to and including 0.5 and is shown
    // from 0.75. It stays shown when the action ends and is removed.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(PropertyActionTest, ColourActionsLeaveNodesWithoutColourAlone)
{
    CCNode* node = onStage();
    // On a plain CCNode all five colour actions run out within three half-second ticks and are
    // removed.
    node->runAction(CCSpawn::actions(CCFadeIn::actionWithDuration(1), CCFadeOut::actionWithDuration(1),
                                     CCFadeTo::actionWithDuration(1, 3), CCTintTo::actionWithDuration(1, 1, 2, 3),
                                     CCTintBy::actionWithDuration(1, 1, 2, 3), NULL));
    for (int frame = 0; frame < 3; ++frame)
        tick(0.5f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Updates without a target do nothing either.
    CCFadeIn::actionWithDuration(1)->update(0.5f);
    // These were never started, so they have no target, and update must return without touching
    // any node.
    CCTintBy::actionWithDuration(1, 1, 1, 1)->update(0.5f);
    CCMoveTo::actionWithDuration(1, ccp(1, 1))->update(0.5f);
}

TEST_F(PropertyActionTest, AnimationsMustBeGiven)
{
    EXPECT_DEATH(CCAnimate::actionWithAnimation(nullptr), assertText("pAnimation") + " \\(");
    // The expected text shows NULL as the preprocessor expanded it in the asserted expression.
    EXPECT_CC_ASSERT(CCAnimate::actionWithDuration(1, nullptr, true), "pAnimation != __null");
}

}  // namespace
