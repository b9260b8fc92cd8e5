/*
 * Exercises the armature widget with the shared data loader: a widget made from a JSON name gets
 * its armature only once the data has loaded, and play, mirror and size requests made before then
 * take effect at that build. widget() makes a widget, hands it to the fixture's own() and retains
 * it, and built() pumps frames until the armature exists. Listener records movement events and
 * load progress. Destroyer releases a widget from inside a progress report, which lets the last
 * test check that the loader goes on reporting to the others.
 */
#include <gtest/gtest.h>

#include "ArmatureWidgetFixture.h"
#include "SCArmatureNode.h"

using namespace core2d;
using VIZeridu::SCArmatureDataLoadManager;
using VIZeridu::SCArmatureNode;
using VIZeridu::SCNode;

namespace {

// Hears movement events and load progress.
class Listener : public CCObject {
public:
    // Stored as "type:name", which is why a loop completion of stand reads "2:stand" below.
    void movement(CCArmature*, MovementEventType type, const char* name)
    {
        events.push_back(std::to_string(type) + ":" + name);
    }
    void progress(float p) { heard.push_back(p); }
    std::vector<std::string> events;
    std::vector<float> heard;
};

// On its first report it lets a widget go (which unregisters it from the loader).
class Destroyer : public CCObject {
public:
    void progress(float)
    {
        // The pointer is cleared so that later reports do nothing and the test can see that the
        // release happened.
        if (victim) {
            victim->release();
            victim = nullptr;
        }
    }
    SCArmatureNode* victim = nullptr;
};

class ArmatureNodeTest : public vqtest::ArmatureWidgetFixture {
protected:
    SCArmatureNode* widget(const char* name = "unit_a")
    {
        // Null for a name that cannot be loaded. Otherwise the retain keeps the widget alive when
        // the autorelease pool is drained.
        SCArmatureNode* w = SCArmatureNode::createWithJsonFile(name);
        if (w)
            own(w)->retain();
        return w;
    }
    bool built(SCArmatureNode* w)
    {
        // False if pumpUntil gives up before the armature is built.
        return pumpUntil([w] { return w->getArmature() != nullptr; });
    }
};

}  // namespace

TEST_F(ArmatureNodeTest, RequestsBeforeTheDataApplyAtTheBuild)
{
    // A missing name, a path that steps outside, and null all give no widget.
    EXPECT_EQ(SCArmatureNode::createWithJsonFile("missing"), nullptr);
    EXPECT_EQ(SCArmatureNode::createWithJsonFile("../unit_a"), nullptr);
    EXPECT_EQ(SCArmatureNode::createWithJsonFile(nullptr), nullptr);

    SCArmatureNode* named = widget();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getContentSize().width, 100.0f);
    // The later play by name wins over index 1, so this widget plays "stand", while the index-only
    // one below plays index 1, "attack".
    named->playWithIndex(1);
    named->playWithName("stand");
    named->TransMirror(true);
    // The armature is centred in the 200 x 100 size, at (100, 50), and the mirror shows as a Y
    // rotation of 180.
    named->setContentSize(CCSize(200, 100));
    SCArmatureNode* indexed = widget();
    indexed->playWithIndex(1);
    ASSERT_TRUE(built(named));
    ASSERT_TRUE(built(indexed));

    CCArmature* a = named->getArmature();
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "stand");
    EXPECT_EQ(a->getRotationY(), 180.0f);
    EXPECT_EQ(a->getPosition().x, 100.0f);
    EXPECT_EQ(a->getPosition().y, 50.0f);
    EXPECT_EQ(a->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(indexed->getArmature()->getAnimation()->getCurrentMovementID(), "attack");
    // Both builds leave no callbacks registered with the loader.
    EXPECT_EQ(SCArmatureDataLoadManager::getSingleton()->callbackCount(), 0u);

    // Index-only widgets report nothing; named ones report their movement.
    luaL_dostring(L, "ev = ''");
    Listener* listener = own(new Listener());
    indexed->setSelectorOnAnimationEvent(listener, movementEvent_selector(Listener::movement));
    indexed->luaSetSelectorOnAnimationEvent(handler("return function(t, k, n) ev = ev .. n end"));
    named->setSelectorOnAnimationEvent(listener, movementEvent_selector(Listener::movement));
    // 120 ticks make about 2 s of play.
    for (int i = 0; i < 120; ++i)
        tick(1.0f / 60);
    ASSERT_FALSE(listener->events.empty());
    for (const std::string& e : listener->events)
        EXPECT_NE(e.find(":stand"), std::string::npos) << e;
    EXPECT_EQ(global("ev"), "");

    // Removing the data leaves the shown armature drawing.
    SCArmatureDataLoadManager::getSingleton()->removeArmatureData("unit_a");
    // Removing the data also clears the request, yet the widget's draw and a tick still run with
    // the armature shown.
    EXPECT_FALSE(hasData("unit_a"));
    EXPECT_FALSE(SCArmatureDataLoadManager::getSingleton()->isRequested("unit_a"));
    named->draw();
    tick(1.0f / 60);
}

TEST_F(ArmatureNodeTest, AutoremoveLeavesAtTheFirstLoopComplete)
{
    SCNode* parent = own(new SCNode());
    parent->init();
    SCArmatureNode* w = widget();
    w->playWithName("stand");
    w->setAutoremoveOnComplete(true);
    parent->addChild(w);
    ASSERT_TRUE(built(w));
    Listener* listener = own(new Listener());
    w->setSelectorOnAnimationEvent(listener, movementEvent_selector(Listener::movement));
    // The loop stops as soon as the widget leaves its parent, after at most 200 ticks, about 3.3
    // s.
    for (int i = 0; i < 200 && w->getParent(); ++i)
        tick(1.0f / 60);
    EXPECT_EQ(w->getParent(), nullptr);
    ASSERT_FALSE(listener->events.empty());
    EXPECT_EQ(listener->events.back(), "2:stand");
}

TEST_F(ArmatureNodeTest, EveryWaitingObjectHearsEveryReportAndMayLetAnotherGo)
{
    SCArmatureDataLoadManager* loader = SCArmatureDataLoadManager::getSingleton();
    Listener* listener = own(new Listener());
    Destroyer* destroyer = own(new Destroyer());
    // The destroyer is registered first, so the widget it releases goes away during a report that
    // the listener still receives.
    loader->registerCallFunc(destroyer, schedule_selector(Destroyer::progress));
    loader->registerCallFunc(listener, schedule_selector(Listener::progress));
    loader->registerCallFunc(listener, schedule_selector(Listener::progress));  // once only
    // This widget is not passed to own(). Once the pool is cleared below, the destroyer's release
    // drops the reference taken on the next line.
    destroyer->victim = SCArmatureNode::createWithJsonFile("unit_a");
    destroyer->victim->retain();
    SCArmatureNode* survivor = widget();
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    ASSERT_TRUE(built(survivor));
    EXPECT_EQ(destroyer->victim, nullptr);
    // One report per requested load (the same file twice), the last one complete.
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard.back(), 1.0f);
    // The loader holds no callbacks once the load is complete.
    EXPECT_EQ(loader->callbackCount(), 0u);
}
