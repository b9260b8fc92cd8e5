// The action manager driven by the scheduler's tick: adding, finding and removing actions,
// pausing targets, actions that change the manager during their own step, interval timing,
// and the speed action.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "AssertText.h"
#include "CCActionTransform.h"

using namespace core2d;

namespace {

std::vector<std::string> g_managerLog;

// An action that logs its steps and stops, runs a hook in its step and is done after `steps`.
class Probe : public CCAction {
public:
    Probe(std::string name, int steps = 1000) : name(std::move(name)), left(steps) { autorelease(); }
    void step(float) override
    {
        g_managerLog.push_back(name);
        --left;
        if (hook)
            hook();
    }
    bool isDone() override { return left <= 0; }
    void stop() override
    {
        g_managerLog.push_back(name + ".stop");
        CCAction::stop();
    }
    std::string name;
    int left;
    std::function<void()> hook;
};

class ActionManagerTest : public vqtest::ActionFixture {
protected:
    void SetUp() override
    {
        g_managerLog.clear();
        ActionFixture::SetUp();
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(g_managerLog);
        return out;
    }
    static CCNode* running()
    {
        CCNode* n = CCNode::node();
        n->onEnter();
        return n;
    }
};

TEST_F(ActionManagerTest, AddFindRemoveAndCount)
{
    CCNode* node = running();
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    Probe* c = new Probe("c");
    a->setTag(5);
    b->setTag(5);
    node->runAction(a);
    node->runAction(b);
    node->runAction(c);
    EXPECT_EQ(a->getTarget(), node);  // started inside addAction
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(5), a);
    EXPECT_EQ(node->getActionByTag(6), nullptr);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(CCNode::node()), 0u);

    node->stopActionByTag(5);  // only the first of the two
    EXPECT_EQ(node->getActionByTag(5), b);
    node->stopActionByTag(9);
    node->stopAction(nullptr);
    node->stopAction(new Probe("stranger"));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"b", "c"}));

    // Removals never call stop().
    const uint32_t before = node->retainCount();
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->retainCount(), before - 1);  // the manager let go of the target
    tick();
    EXPECT_TRUE(take().empty());
    node->onExit();
}

TEST_F(ActionManagerTest, PreconditionsStopWithTheirTexts)
{
    CCNode* node = CCNode::node();
    Probe* a = new Probe("a");
    EXPECT_CC_ASSERT(manager->addAction(nullptr, node, false), "pAction != __null");
    EXPECT_CC_ASSERT(manager->addAction(a, nullptr, false), "pTarget != __null");
    manager->addAction(a, node, false);
    EXPECT_CC_ASSERT(manager->addAction(a, node, false), "! ccArrayContainsObject(pElement->actions, pAction)");
    EXPECT_CC_ASSERT(manager->removeActionByTag(static_cast<unsigned>(-1), node), "(int)tag != kCCActionTagInvalid");
    EXPECT_CC_ASSERT(manager->removeActionByTag(3, nullptr), "pTarget != __null");
    EXPECT_CC_ASSERT(manager->getActionByTag(static_cast<unsigned>(-1), node), "(int)tag != kCCActionTagInvalid");
    EXPECT_CC_ASSERT(CCSpeed::actionWithAction(nullptr, 2), "pAction != __null");
    EXPECT_CC_ASSERT(CCFollow::actionWithTarget(nullptr), "pFollowedNode != __null");
}

TEST_F(ActionManagerTest, ActionsOfANodeOffStageWaitUntilItEnters)
{
    CCNode* node = CCNode::node();
    node->runAction(CCScaleTo::actionWithDuration(1, 3));
    tick();
    tick();
    EXPECT_EQ(node->getScale(), 1);
    node->onEnter();
    tick();  // the first step applies time 0
    EXPECT_EQ(node->getScale(), 1);
    tick();
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    node->onExit();
    tick();
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);

    // pauseTarget on a node without actions leaves no trace.
    CCNode* other = CCNode::node();
    manager->pauseTarget(other);
    manager->addAction(new Probe("p"), other, false);
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"p"}));
    manager->pauseTarget(other);
    manager->addAction(new Probe("q"), other, false);  // the entry keeps its paused flag
    tick();
    EXPECT_TRUE(take().empty());
    manager->resumeTarget(other);
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"p", "q"}));
    manager->removeAllActionsFromTarget(other);
}

TEST_F(ActionManagerTest, IntervalTimingAndCompletion)
{
    CCNode* node = running();
    node->setScale(0);
    CCScaleTo* scale = CCScaleTo::actionWithDuration(1, 1);
    node->runAction(scale);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        tick(0.25f);
        seen.push_back(node->getScaleX());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(scale->getTarget(), nullptr);  // stopped
    EXPECT_EQ(scale->getOriginalTarget(), node);

    EXPECT_FLOAT_EQ(CCScaleTo::actionWithDuration(0, 2)->getDuration(), 1.1920929e-7f);
    CCScaleTo* copy = static_cast<CCScaleTo*>(CCScaleTo::actionWithDuration(2, 4, 5)->copy());
    copy->setTag(3);
    node->setScale(1);
    node->runAction(copy);
    copy->release();
    tick();
    tick(2);
    EXPECT_EQ(node->getScaleX(), 4);
    EXPECT_EQ(node->getScaleY(), 5);
    node->onExit();
}

TEST_F(ActionManagerTest, SpeedRunsItsInnerActionFaster)
{
    CCNode* node = running();
    node->setScale(0);
    CCSpeed* speed = CCSpeed::actionWithAction(CCScaleTo::actionWithDuration(1, 1), 2);
    node->runAction(speed);
    tick(0.1f);  // the inner action's time-less first step
    tick(0.25f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    speed->setSpeed(1);
    tick(0.25f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.75f);
    speed->setSpeed(2);
    tick(0.125f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->onExit();
}

TEST_F(ActionManagerTest, ActionsThatChangeTheManagerDuringTheirOwnStep)
{
    CCNode* node = running();
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    Probe* c = new Probe("c");
    node->runAction(a);
    node->runAction(b);
    node->runAction(c);

    // Removing itself: released only after its step; the next action still runs this pass.
    a->hook = [&] { node->stopAction(a); };
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a->retainCount(), 1u);  // only the pool's reference is left

    // Stopping every action of its node: nothing else of the node steps; an action added
    // meanwhile keeps the entry and runs from the next pass.
    Probe* added = new Probe("added");
    b->hook = [&] {
        node->stopAllActions();
        node->runAction(added);
    };
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    // An action removing the whole target during its step: the entry goes after the pass.
    const uint32_t held = node->retainCount();
    added->hook = [&] { node->stopAllActions(); };
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"added"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->retainCount(), held - 1);

    // A new target added during the pass is stepped in the same pass.
    CCNode* late = running();
    Probe* first = new Probe("first", 1);
    first->hook = [&] { late->runAction(new Probe("late")); };
    node->runAction(first);
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"first", "first.stop", "late"}));
    late->stopAllActions();

    // Removing a later target's actions from an earlier target's step: that target is skipped.
    CCNode* x = running();
    CCNode* y = running();
    Probe* killer = new Probe("killer");
    killer->hook = [&] { manager->removeAllActionsFromTarget(y); };
    x->runAction(killer);
    y->runAction(new Probe("victim"));
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"killer"}));
    x->stopAllActions();
    for (CCNode* n : {node, late, x, y})
        n->onExit();
}

// An action holding something whose cleanup runs when the action's last reference goes, as an
// action holding a unit whose cleanup stops its node's actions.
class Holder : public Probe {
public:
    using Probe::Probe;
    ~Holder() override
    {
        if (onFree)
            onFree();
    }
    std::function<void()> onFree;
};

// A node whose destruction runs a hook.
class DyingNode : public CCNode {
public:
    DyingNode() { autorelease(); }
    ~DyingNode() override
    {
        if (onFree)
            onFree();
    }
    std::function<void()> onFree;
};

TEST_F(ActionManagerTest, ReleasingAnActionMayStopActionsAgain)
{
    // Stopping a node's actions frees an action whose cleanup stops them again.
    CCNode* node = running();
    Holder* first = new Holder("first");
    node->runAction(first);
    node->runAction(new Probe("second"));
    node->runAction(new Probe("third"));
    first->onFree = [node] { node->stopAllActions(); };
    drainPool();  // the manager holds the only references
    node->retain();
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->retainCount(), 1u);

    // Removing every target's actions, where a freed action stops its own node's and the next
    // target's actions; then the same at the manager's end.
    for (bool purge : {false, true}) {
        CCNode* a = running();
        CCNode* b = running();
        a->retain();
        b->retain();
        Holder* h = new Holder("h");
        a->runAction(new Probe("a1"));
        a->runAction(h);
        b->runAction(new Probe("b1"));
        h->onFree = [a, b] {
            a->stopAllActions();
            CCActionManager::sharedManager()->removeAllActionsFromTarget(b);
        };
        drainPool();
        if (purge) {
            CCActionManager::purgeSharedManager();
            manager = CCActionManager::sharedManager();
        } else {
            manager->removeAllActions();
        }
        EXPECT_EQ(a->numberOfRunningActions() + b->numberOfRunningActions(), 0u);
        a->onExit();
        b->onExit();
        a->release();
        b->release();
    }
    node->onExit();
    node->release();
}

TEST_F(ActionManagerTest, ATargetFreedAfterItsLastActionMayEmptyTheNextTarget)
{
    DyingNode* dying = new DyingNode();
    dying->onEnter();
    dying->runAction(new Probe("last", 1));
    CCNode* next = running();
    next->runAction(new Probe("next"));
    CCNode* after = running();
    after->runAction(new Probe("after"));
    dying->onFree = [next] { next->stopAllActions(); };
    next->retain();
    after->retain();
    drainPool();  // the manager holds the only reference to the dying node
    const uint32_t held = next->retainCount();
    tick();  // "last" finishes, its node goes and empties the next target's entry
    EXPECT_EQ(take(), (std::vector<std::string>{"last", "last.stop", "after"}));
    EXPECT_EQ(next->numberOfRunningActions(), 0u);
    EXPECT_EQ(next->retainCount(), held - 1);  // the emptied entry let its target go
    after->stopAllActions();
    for (CCNode* n : {next, after}) {
        n->onExit();
        n->release();
    }
}

}  // namespace
