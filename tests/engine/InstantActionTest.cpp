// Instant actions: they act when started (inside runAction, or when a sequence reaches them),
// are done after one step, and copy and reverse as their own kind.
#include <vector>

#include "ActionFixture.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCSprite.h"

using namespace core2d;
using namespace vqtest;

namespace {

// A selector target that records the calls it gets.
class Listener : public CCObject {
public:
    void plain() { ++plainCalls; }
    void withNode(CCNode* node) { nodes.push_back(node); }
    // Stops every action on the node from inside a call-back, to end a running sequence early.
    void stopAll(CCNode* node)
    {
        nodes.push_back(node);
        node->stopAllActions();
    }

    int plainCalls = 0;
    std::vector<CCNode*> nodes;
};

class InstantActionTest : public ActionFixture {
protected:
    // Returned autoreleased, so it relies on something else, such as being put on stage, to
    // outlive the pool.
    static CCSprite* sprite()
    {
        auto* sprite = new CCSprite();
        sprite->init();
        sprite->autorelease();
        return sprite;
    }
    Listener listener;
};

TEST_F(InstantActionTest, HideWaitShow)
{
    CCNode* node = onStage();
    node->runAction(
        CCSequence::actions(CCHide::action(), CCDelayTime::actionWithDuration(1), CCShow::action(), NULL));
    // A sequence starts its first action only on the first update, so the node is still visible
    // here, unlike a lone instant action that acts inside runAction.
    EXPECT_TRUE(node->getIsVisible());
    tick();
    EXPECT_FALSE(node->getIsVisible());
    for (int frame = 0; frame < 3; ++frame)
        tick();
    EXPECT_FALSE(node->getIsVisible());
    // Show fires only on this fifth tick, once the one-second delay has run out at the fixture's
    // default step.
    tick();
    EXPECT_TRUE(node->getIsVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(InstantActionTest, ACallBackRunsInsideRunActionAndIsGoneAfterTheNextUpdate)
{
    CCNode* node = onStage();
    node->runAction(CCCallFuncN::actionWithTarget(&listener, callfuncN_selector(Listener::withNode)));
    // The call-back already ran inside runAction, yet the action still counts as running until the
    // next update removes it.
    EXPECT_EQ(listener.nodes, std::vector<CCNode*>{node});
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    tick();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(listener.nodes.size(), 1u);

    node->runAction(CCCallFunc::actionWithTarget(&listener, callfunc_selector(Listener::plain)));
    // A null selector calls nothing, so only the first of these two actions raises plainCalls.
    node->runAction(CCCallFunc::actionWithTarget(&listener, nullptr));  // nothing to call
    EXPECT_EQ(listener.plainCalls, 1);
}

TEST_F(InstantActionTest, ACallBackThatStopsItsNodeEndsTheSequence)
{
    CCNode* node = onStage();
    node->runAction(CCSequence::actions(CCDelayTime::actionWithDuration(0.5f),
                                        CCCallFuncN::actionWithTarget(&listener, callfuncN_selector(Listener::stopAll)),
                                        CCMoveBy::actionWithDuration(1, ccp(100, 0)), NULL));
    // Once drained, stopping all actions from the call-back drops the last reference to the
    // sequence while it is stepping; the test shows it is released only after that step ends.
    drainPool();  // the manager holds the only reference to the sequence
    tick();
    // The first tick starts the delay; this 0.5 step finishes it and reaches the call-back.
    tick(0.5f);  // the call-back runs; the sequence is released after its step
    EXPECT_EQ(listener.nodes, std::vector<CCNode*>{node});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    for (int frame = 0; frame < 6; ++frame)
        tick();
    // The move never started, so the node stays at the origin through six more frames.
    EXPECT_EQ(node->getPosition(), ccp(0, 0));
    EXPECT_EQ(listener.nodes.size(), 1u);
}

TEST_F(InstantActionTest, FlipsActOnSpritesOnly)
{
    CCSprite* flipped = onStage(sprite());
    CCFiniteTimeAction* flip = CCFlipX::actionWithFlipX(true);
    flipped->runAction(flip);
    EXPECT_TRUE(flipped->isFlipX());
    flipped->runAction(flip->reverse());
    EXPECT_FALSE(flipped->isFlipX());
    flipped->runAction(CCFlipY::actionWithFlipY(true));
    EXPECT_TRUE(flipped->isFlipY());
    flipped->runAction(CCFlipY::actionWithFlipY(true)->reverse());
    EXPECT_FALSE(flipped->isFlipY());

    // Scripts run them on any node: a plain node is left alone.
    CCNode* node = onStage();
    // On a plain node neither flip changes anything, and neither is left running after the next
    // update.
    node->runAction(CCFlipX::actionWithFlipX(true));
    node->runAction(CCFlipY::actionWithFlipY(true));
    tick();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(InstantActionTest, CopiesAndReversesKeepTheirKind)
{
    CCNode* node = onStage();
    auto run = [&](CCAction* action) { node->runAction(action); };
    // copy hands back an owned reference, so each copy is autoreleased to be freed like the
    // factory-made actions.
    auto copyOf = [](CCAction* action) { return static_cast<CCAction*>(action->copy()->autorelease()); };

    CCAction* toggle = copyOf(CCToggleVisibility::action());
    EXPECT_NE(dynamic_cast<CCToggleVisibility*>(toggle), nullptr);
    run(toggle);
    EXPECT_FALSE(node->getIsVisible());
    run(CCToggleVisibility::action()->reverse());
    EXPECT_TRUE(node->getIsVisible());

    // Show and Hide reverse into each other, while copies keep their own class.
    EXPECT_NE(dynamic_cast<CCHide*>(CCShow::action()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCShow*>(CCHide::action()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCHide*>(copyOf(CCHide::action())), nullptr);
    EXPECT_NE(dynamic_cast<CCShow*>(copyOf(CCShow::action())), nullptr);

    CCPlace* place = CCPlace::actionWithPosition(ccp(3, 4));
    place->setTag(9);
    CCAction* placeCopy = copyOf(place);
    EXPECT_EQ(placeCopy->getTag(), 9);
    run(placeCopy);
    EXPECT_EQ(node->getPosition(), ccp(3, 4));
    node->setPosition(ccp(0, 0));
    // Place reverses to itself, putting the node back at (3, 4) after it was reset to the origin.
    run(place->reverse());
    EXPECT_EQ(node->getPosition(), ccp(3, 4));

    CCFlipX* flip = static_cast<CCFlipX*>(copyOf(CCFlipX::actionWithFlipX(true)));
    CCSprite* s = onStage(sprite());
    s->runAction(flip);
    EXPECT_TRUE(s->isFlipX());

    // Call-backs: copies and reverses call the same member on the same object, which every
    // one of them keeps alive.
    const uint32_t before = listener.retainCount();
    CCCallFuncN* call = CCCallFuncN::actionWithTarget(&listener, callfuncN_selector(Listener::withNode));
    EXPECT_EQ(listener.retainCount(), before + 1);
    CCAction* callCopy = copyOf(call);
    EXPECT_NE(dynamic_cast<CCCallFuncN*>(callCopy), nullptr);
    EXPECT_EQ(listener.retainCount(), before + 2);
    run(callCopy);
    // The reverse calls the same member on the same target, so the node is recorded a second time.
    run(call->reverse());
    EXPECT_EQ(listener.nodes, (std::vector<CCNode*>{node, node}));
    run(copyOf(CCCallFunc::actionWithTarget(&listener, callfunc_selector(Listener::plain))));
    EXPECT_EQ(listener.plainCalls, 1);
}

}  // namespace
