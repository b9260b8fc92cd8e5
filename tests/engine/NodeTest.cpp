// The node tree without drawing: children, tags and sorting, enter/exit order with script
// events, the local transform against an independent composition, geometry caches, and the
// colour and opacity cascade.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCActionManager.h"
#include "CCAutoreleasePool.h"
#include "CCCamera.h"
#include "CCNodeRGBA.h"
#include "CCScheduler.h"
#include "RecordingScriptEngine.h"

using namespace core2d;

namespace {

// Log appended by every LoggingNode hook. SetUp clears it and take() drains it.
std::vector<std::string> g_events;

// Each hook calls the base first and logs after. Work the base does on children inside the call is
// therefore logged before the node's own line, as "a.enter" before "root.enter" shows.
class LoggingNode : public CCNode {
public:
    // The constructor autoreleases, so new LoggingNode behaves like node(): the pool owns the
    // first reference, and the node dies at TearDown's pop unless a parent holds it.
    explicit LoggingNode(std::string name) : m_name(std::move(name)) { autorelease(); }
    void onEnter() override
    {
        CCNode::onEnter();
        g_events.push_back(m_name + ".enter");
    }
    void onEnterTransitionDidFinish() override
    {
        CCNode::onEnterTransitionDidFinish();
        g_events.push_back(m_name + ".finish");
    }
    void onExit() override
    {
        CCNode::onExit();
        g_events.push_back(m_name + ".exit");
    }
    void cleanup() override
    {
        CCNode::cleanup();
        g_events.push_back(m_name + ".cleanup");
    }

private:
    std::string m_name;
};

using Events = std::vector<std::string>;

// TearDown purges the shared action manager and scheduler, so nothing scheduled in one test runs
// in the next, then pops the pool to free the test's autoreleased nodes.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    void TearDown() override
    {
        CCActionManager::purgeSharedManager();
        CCScheduler::purgeSharedScheduler();
        CCPoolManager::getInstance()->pop();
    }
    // Swapping the log out empties it, so each check sees only the events since the last take().
    Events take()
    {
        Events e;
        e.swap(g_events);
        return e;
    }
};

// Copies the children array in its stored order; that order changes only when sortAllChildren
// runs.
std::vector<CCNode*> childrenOf(CCNode* node)
{
    std::vector<CCNode*> out;
    for (unsigned int i = 0; i < node->getChildrenCount(); ++i)
        out.push_back(static_cast<CCNode*>(node->getChildren()->objectAtIndex(i)));
    return out;
}

TEST_F(NodeTest, ChildrenSortByZThenArrival)
{
    CCNode* parent = CCNode::node();
    CCNode* a = CCNode::node();
    CCNode* b = CCNode::node();
    CCNode* c = CCNode::node();
    parent->addChild(a, 0);
    parent->addChild(b, -1);
    parent->addChild(c, 0);
    // b at z -1 comes first; a and c share z 0 and keep the order they were added in.
    parent->sortAllChildren();
    EXPECT_EQ(childrenOf(parent), (std::vector<CCNode*>{b, a, c}));

    // Drawn nodes have arrival 0; a reordered child goes after its equal-z siblings.
    for (CCNode* n : {a, b, c})
        n->setOrderOfArrival(0);
    parent->reorderChild(a, 0);
    EXPECT_EQ(childrenOf(parent), (std::vector<CCNode*>{b, a, c}));  // untouched until sorted
    parent->sortAllChildren();
    // reorderChild gave a a newer arrival than c, so among the z-0 nodes a now sorts last.
    EXPECT_EQ(childrenOf(parent), (std::vector<CCNode*>{b, c, a}));

    b->setZOrder(5);  // through the parent's reorder
    parent->sortAllChildren();
    // b at z 5 now sorts after every z-0 node.
    EXPECT_EQ(childrenOf(parent), (std::vector<CCNode*>{c, a, b}));
    EXPECT_EQ(b->getZOrder(), 5);
}

TEST_F(NodeTest, TagsAndRemovalsThatFindNothingChangeNothing)
{
    CCNode* parent = CCNode::node();
    EXPECT_EQ(parent->getChildByTag(7), nullptr);  // no children array yet
    CCNode* a = CCNode::node();
    CCNode* b = CCNode::node();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 7);
    // With duplicate tags, the first child added under the tag is the one returned.
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);

    // An unknown tag, a node that is not a child, and a node with no parent are each ignored.
    parent->removeChildByTag(8);
    parent->removeChild(CCNode::node());
    CCNode::node()->removeFromParentAndCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 2u);

    // Removes only the first match, a. Its parent pointer is cleared, and b stays.
    parent->removeChildByTag(7);
    EXPECT_EQ(childrenOf(parent), (std::vector<CCNode*>{b}));
    EXPECT_EQ(a->getParent(), nullptr);
    b->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, PreconditionsStopWithTheirTexts)
{
    CCNode* parent = CCNode::node();
    CCNode* child = CCNode::node();
    parent->addChild(child);
    EXPECT_CC_ASSERT(parent->addChild(nullptr), "child != __null");
    EXPECT_CC_ASSERT(parent->addChild(nullptr, 1, 2), "child != __null");
    EXPECT_CC_ASSERT(CCNode::node()->addChild(child), "child->m_pParent == __null");
    EXPECT_CC_ASSERT(parent->getChildByTag(kCCNodeTagInvalid), "aTag != kCCNodeTagInvalid");
    EXPECT_CC_ASSERT(parent->removeChildByTag(kCCNodeTagInvalid), "tag != kCCNodeTagInvalid");
    EXPECT_CC_ASSERT(parent->reorderChild(CCNode::node(), 1), "child != __null && child->m_pParent == this");
    EXPECT_CC_ASSERT(parent->runAction(nullptr), "action != __null");
    EXPECT_CC_ASSERT(parent->stopActionByTag(-1), "tag != kCCActionTagInvalid");
    EXPECT_CC_ASSERT(parent->getActionByTag(-1), "tag != kCCActionTagInvalid");
    EXPECT_CC_ASSERT(parent->schedule(nullptr, 1), "selector");
    EXPECT_CC_ASSERT(parent->schedule(schedule_selector(CCNode::update), -1), "interval >=0");
    // Once rotation X and Y differ, the single-value getter asserts; the same holds for scale
    // below.
    parent->setRotationX(10);
    EXPECT_CC_ASSERT(parent->getRotation(), "m_fRotationX == m_fRotationY");
    parent->setScaleY(3);
    EXPECT_CC_ASSERT(parent->getScale(), "m_fScaleX == m_fScaleY");
}

TEST_F(NodeTest, EnterAndExitReachChildrenInOrderWithScriptEvents)
{
    vqtest::ScopedScriptEngine script;
    CCNode* root = new LoggingNode("root");
    CCNode* a = new LoggingNode("a");
    root->addChild(a);
    root->registerScriptHandler(10);
    a->registerScriptHandler(11);
    root->onEnter();
    root->onEnterTransitionDidFinish();
    // Children are entered inside the base call, so they log first in both the enter and the
    // finish phases.
    EXPECT_EQ(take(), (Events{"a.enter", "root.enter", "a.finish", "root.finish"}));
    auto handlersCalled = [&] {
        std::vector<std::pair<int, int>> out;
        for (const auto& call : script->calls)
            out.emplace_back(call.handler, static_cast<int>(call.value));
        script->calls.clear();
        return out;
    };
    using Calls = std::vector<std::pair<int, int>>;
    EXPECT_EQ(handlersCalled(), (Calls{{11, kCCNodeOnEnter}, {10, kCCNodeOnEnter}}));  // children first

    // Added to a running parent: entered before addChild returns.
    CCNode* b = new LoggingNode("b");
    root->addChild(b);
    EXPECT_EQ(take(), (Events{"b.enter", "b.finish"}));
    EXPECT_TRUE(b->getIsRunning());

    // With cleanup set to true, removal exits the node and then cleans it up.
    root->removeChild(b, true);
    EXPECT_EQ(take(), (Events{"b.exit", "b.cleanup"}));
    root->addChild(new LoggingNode("c"));
    // Discards c's enter events so the exit check below sees only the exits.
    take();
    root->onExit();
    EXPECT_EQ(take(), (Events{"a.exit", "c.exit", "root.exit"}));  // logged after the base's exit
    EXPECT_EQ(handlersCalled(), (Calls{{10, kCCNodeOnExit}, {11, kCCNodeOnExit}}));  // the node first

    CCNode* offStage = new LoggingNode("d");
    root->addChild(offStage);  // parent not running: nothing
    EXPECT_TRUE(take().empty());

    // Registering over an existing handler frees the old id 11.
    a->registerScriptHandler(12);
    EXPECT_EQ(script->removedHandlers, (std::vector<int>{11}));
    root->unregisterScriptHandler();
    EXPECT_EQ(script->removedHandlers, (std::vector<int>{11, 10}));
    // root is no longer running and cleanup is false, so neither exit nor cleanup is logged.
    root->removeAllChildrenWithCleanup(false);
    EXPECT_TRUE(take().empty());
}

// Counts update() calls and tick-selector calls separately. Autoreleased in the constructor like
// the other test nodes.
struct TickingNode : CCNode {
    TickingNode() { autorelease(); }
    void update(float) override { ++updates; }
    void tick(float) { ++ticks; }
    int updates = 0;
    int ticks = 0;
};

TEST_F(NodeTest, SchedulesWaitOffStageAndEndWithCleanup)
{
    TickingNode* n = new TickingNode();
    n->scheduleUpdate();
    n->schedule(schedule_selector(TickingNode::tick));
    // Scheduled while off stage: the scheduler tick runs neither callback.
    CCScheduler::sharedScheduler()->tick(0.1f);
    EXPECT_EQ(n->updates + n->ticks, 0);
    n->onEnter();
    CCScheduler::sharedScheduler()->tick(0.1f);
    CCScheduler::sharedScheduler()->tick(0.1f);
    // The update runs once per scheduler tick, so two ticks give 2. The selector is only required
    // to have run at least once.
    EXPECT_EQ(n->updates, 2);
    EXPECT_GE(n->ticks, 1);
    // Exiting pauses both callbacks, so a further tick changes neither count.
    n->onExit();
    const int before = n->updates + n->ticks;
    CCScheduler::sharedScheduler()->tick(0.1f);
    EXPECT_EQ(n->updates + n->ticks, before);
    // Cleanup unschedules for good, so entering again resumes nothing.
    n->cleanup();
    n->onEnter();
    CCScheduler::sharedScheduler()->tick(0.1f);
    EXPECT_EQ(n->ticks + n->updates, before);  // removed for good, the update included
    n->unschedule(nullptr);
    n->onExit();
}

// Independent composition: translate(position) · rotate clockwise · scale · skew · translate(−anchor).
CCPoint reference(const CCPoint& p, CCPoint pos, float rot, float sx, float sy, float kx, float ky, CCPoint anchor)
{
    const double x0 = p.x - anchor.x, y0 = p.y - anchor.y;
    const double kxr = std::tan(kx * M_PI / 180), kyr = std::tan(ky * M_PI / 180);
    // Skew shears x by tan(kx) times y and y by tan(ky) times x, before the scale.
    const double x1 = x0 + kxr * y0, y1 = kyr * x0 + y0;
    const double x2 = x1 * sx, y2 = y1 * sy;
    const double r = rot * M_PI / 180;
    // Clockwise for positive angles: with rot 90, the point x2 = 1, y2 = 0 maps to (0, -1) before
    // the position is added.
    return CCPoint(static_cast<float>(x2 * std::cos(r) + y2 * std::sin(r) + pos.x),
                   static_cast<float>(-x2 * std::sin(r) + y2 * std::cos(r) + pos.y));
}

TEST_F(NodeTest, LocalTransformMatchesTheComposition)
{
    struct Case {
        float rot, sx, sy, kx, ky;
        bool relative;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 0, true},     {30, 1, 1, 0, 0, true},  {90, 2, 0.5f, 0, 0, true},
        {-45, 1.5f, 1.5f, 20, 0, true}, {0, 1, 1, 10, -15, true}, {60, 2, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        CCNode* n = CCNode::node();
        n->setContentSize(CCSize(40, 20));
        n->setAnchorPoint(CCPoint(0.25f, 0.5f));
        n->setPosition(CCPoint(100, 50));
        n->setRotation(c.rot);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setSkewX(c.kx);
        n->setSkewY(c.ky);
        n->setIsRelativeAnchorPoint(c.relative);
        // Anchor in points: (40 × 0.25, 20 × 0.5) = (10, 10). Without a relative anchor point, the
        // expected translation is shifted by that same (10, 10).
        const CCPoint anchor(10, 10);
        const CCPoint pos = c.relative ? CCPoint(100, 50) : CCPoint(110, 60);
        for (CCPoint p : {CCPoint(0, 0), CCPoint(40, 0), CCPoint(13, 17)}) {
            const CCPoint got = CCPointApplyAffineTransform(p, n->nodeToParentTransform());
            const CCPoint want = reference(p, pos, c.rot, c.sx, c.sy, c.kx, c.ky, anchor);
            EXPECT_NEAR(got.x, want.x, 1e-3) << c.rot << " " << c.kx << " " << p.x;
            EXPECT_NEAR(got.y, want.y, 1e-3) << c.rot << " " << c.kx << " " << p.y;
            // The inverse transform must carry each point back to where it started, within 1e-3.
            const CCPoint back = CCPointApplyAffineTransform(got, n->parentToNodeTransform());
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
}

// Exposes the cache flags.
struct InspectableNode : CCNode {
    InspectableNode() { autorelease(); }
    bool localStale() const { return m_bIsTransformDirty; }
    bool inverseStale() const { return m_bIsInverseDirty; }
};

TEST_F(NodeTest, CachesRecomputeOnlyWhenGeometryChanges)
{
    InspectableNode* n = new InspectableNode();
    n->setContentSize(CCSize(100, 50));
    n->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // 0.5 of the 100-point width gives 50.
    EXPECT_EQ(n->getAnchorPointInPixels().x, 50);
    // Computing both transforms clears both flags before the no-op setters below.
    n->nodeToParentTransform();
    n->parentToNodeTransform();
    // Each setter gets the value the node already has, and the test expects both caches to stay
    // clean.
    n->setAnchorPoint(CCPoint(0.5f, 0.5f));
    n->setContentSize(CCSize(100, 50));
    n->setIsRelativeAnchorPoint(true);
    EXPECT_FALSE(n->localStale());
    EXPECT_FALSE(n->inverseStale());
    n->setPositionX(3);
    EXPECT_TRUE(n->localStale());
    EXPECT_TRUE(n->inverseStale());

    // The additional transform applies once, at the next recomputation only.
    n->setPosition(CCPoint(0, 0));
    n->setAnchorPoint(CCPoint(0, 0));
    n->nodeToParentTransform();
    n->parentToNodeTransform();
    // Marks only the local transform dirty; the inverse flag stays clear.
    n->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 7, 0));
    EXPECT_TRUE(n->localStale());
    EXPECT_FALSE(n->inverseStale());
    // Position and anchor are zero, so tx is exactly the additional 7.
    EXPECT_EQ(n->nodeToParentTransform().tx, 7);
    n->setPosition(CCPoint(1, 0));
    // The next recomputation no longer includes the additional 7, so tx is just the position, 1.
    EXPECT_EQ(n->nodeToParentTransform().tx, 1);
}

TEST_F(NodeTest, GeometryAccessorsAndDescriptions)
{
    CCNode* n = CCNode::node();
    n->setRotation(30);
    EXPECT_EQ(n->getRotation(), 30);
    EXPECT_EQ(n->getRotationX(), 30);
    EXPECT_EQ(n->getRotationY(), 30);
    n->setPosition(4, 5);
    float x = 0, y = 0;
    n->getPosition(&x, &y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
    // getPositionY reads 9 after the pixel setter, so points and pixels coincide here.
    n->setPositionInPixels(8, 9);
    EXPECT_EQ(n->getPositionY(), 9);
    n->setTag(42);
    // description() returns a new[] buffer that the caller frees with delete[].
    char* text = n->description();
    EXPECT_STREQ(text, "<CCNode | Tag = 42>");
    delete[] text;

    CCCamera* camera = n->getCamera();
    // The camera is kept by the node, so each call returns the same one.
    EXPECT_EQ(camera, n->getCamera());
    EXPECT_EQ(CCCamera::getZEye(), 1.1920929e-07f);
    float ex, ey, ez, ux, uy, uz;
    camera->getEyeXYZ(&ex, &ey, &ez);
    camera->getUpXYZ(&ux, &uy, &uz);
    EXPECT_EQ(ez, CCCamera::getZEye());
    EXPECT_EQ(uy, 1);
    // A fresh camera is clean. setCenterXYZ marks it dirty, and restore() clears the mark.
    EXPECT_FALSE(camera->getDirty());
    camera->setCenterXYZ(1, 2, 3);
    EXPECT_TRUE(camera->getDirty());
    text = camera->description();
    EXPECT_STREQ(text, "<CCCamera | center = (1.00,2.00,3.00)>");
    delete[] text;
    camera->restore();
    EXPECT_FALSE(camera->getDirty());
}

struct RGBA : CCNodeRGBA {
    RGBA() { autorelease(); }
};

TEST_F(NodeTest, OpacityAndColourCascade)
{
    RGBA* parent = new RGBA();
    RGBA* child = new RGBA();
    CCNode* plain = CCNode::node();
    RGBA* grandchild = new RGBA();
    parent->addChild(child);
    parent->addChild(plain);
    child->addChild(grandchild);

    // Off by default: displayed equals real and children are untouched.
    parent->setOpacity(128);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(true);
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);  // parent's displayed 128: 128 × 128 / 255 = 64.25
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);  // 255 × 64 / 255
    // child displayed = 128 × 255 / 255 = 128, while its own opacity stays 128.
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 128);
    // 0 cascades down: the child shows 128 × 0 / 255 = 0, and the grandchild shows 255 × 0 / 255 =
    // 0.
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);

    // A child whose parent does not cascade uses white.
    child->setCascadeColorEnabled(true);
    child->setColor(ccc3(200, 100, 50));
    EXPECT_EQ(child->getDisplayedColor(), ccc3(200, 100, 50));
    EXPECT_EQ(grandchild->getDisplayedColor(), ccc3(200, 100, 50));  // white × the child's
    parent->setCascadeColorEnabled(true);
    parent->setColor(ccc3(128, 255, 0));
    // Green 100 × 255 / 255 stays 100; blue 50 × 0 / 255 is 0.
    EXPECT_EQ(child->getDisplayedColor(), ccc3(100, 100, 0));  // 200·128/255 = 100.39
    EXPECT_EQ(child->getColor(), ccc3(200, 100, 50));

    // init resets everything, flags included.
    child->init();
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_FALSE(child->isCascadeColorEnabled());
    EXPECT_FALSE(child->getIsOpacityModifyRGB());
}

}  // namespace
