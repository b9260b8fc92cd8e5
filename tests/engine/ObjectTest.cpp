/*
 * Checks CCObject reference counting, the autorelease pools kept by CCPoolManager, copying, and
 * how deaths of objects and script handler entries are reported to a script engine. Tracked
 * appends its tag to a caller's vector when it is destroyed, so tests compare the order of deaths
 * against pool pops and manual releases. Fixture tests end by popping the current pool, so each
 * test's autoreleased objects are freed before the next test. Script tests install a recording
 * engine, either through ScopedScriptEngine or directly on the shared manager, and remove it
 * afterwards.
 */
#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCAutoreleasePool.h"
#include "CCObject.h"
#include "CCScheduler.h"
#include "RecordingScriptEngine.h"

using namespace core2d;

namespace {

// Counts destructions so tests can see exactly when the pool lets an object go.
struct Tracked : CCObject {
    // A null log makes destruction silent.
    explicit Tracked(std::vector<int>* log = nullptr, int tag = 0) : log(log), tag(tag) {}
    ~Tracked() override
    {
        if (log)
            log->push_back(tag);
    }
    // new plus autorelease: the pool then owns the only reference.
    static Tracked* create(std::vector<int>* log, int tag)
    {
        auto* t = new Tracked(log, tag);
        t->autorelease();
        return t;
    }
    std::vector<int>* log;
    int tag;
};

struct Copyable : CCObject {
    int value = 0;
    // When the zone carries a target object, the value is written into that object; otherwise a
    // fresh object is made. Either way the value is copied.
    CCObject* copyWithZone(CCZone* zone) override
    {
        Copyable* copy = (zone && zone->m_pCopyObject) ? static_cast<Copyable*>(zone->m_pCopyObject) : new Copyable();
        copy->value = value;
        return copy;
    }
};

class ObjectTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::getInstance()->pop(); }
};

}  // namespace

TEST_F(ObjectTest, IdsAreConsecutiveAndCountStartsAtOne)
{
    CCObject a;
    CCObject b;
    EXPECT_GE(a.m_uID, 1u);
    // Each constructed object takes the next id, so b's is a's plus one.
    EXPECT_EQ(b.m_uID, a.m_uID + 1);
    EXPECT_EQ(a.retainCount(), 1u);
    EXPECT_TRUE(a.isSingleRefrence());
    EXPECT_EQ(a.m_nLuaID, 0);
    EXPECT_FALSE(a.m_bManaged);
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
}

TEST_F(ObjectTest, PopReleasesUnretainedObjectsInOrderAndKeepsRetainedOnes)
{
    std::vector<int> died;
    Tracked::create(&died, 1);
    Tracked* kept = Tracked::create(&died, 2);
    // The count goes to 2, so the pop below drops it back to 1 instead of freeing it.
    kept->retain();
    Tracked::create(&died, 3);

    CCPoolManager::getInstance()->pop();
    // 1 and 3 die in the order they were autoreleased. kept survives with one reference and is no
    // longer marked as pooled.
    EXPECT_EQ(died, (std::vector<int>{1, 3}));
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_FALSE(kept->m_bManaged);

    // A survivor may be autoreleased again and dies at the next drain.
    kept->autorelease();
    CCPoolManager::getInstance()->pop();
    EXPECT_EQ(died, (std::vector<int>{1, 3, 2}));
}

TEST_F(ObjectTest, ObjectReleasedToZeroWhilePooledLeavesThePool)
{
    std::vector<int> died;
    Tracked* t = Tracked::create(&died, 7);
    CCAutoreleasePool* pool = CCPoolManager::getInstance()->getCurReleasePool();
    unsigned int before = pool->count();
    t->release();  // the pool's reference, given up by hand
    EXPECT_EQ(died, std::vector<int>{7});
    // The dead object has left the pool, so the count drops by one.
    EXPECT_EQ(pool->count(), before - 1);
    CCPoolManager::getInstance()->pop();  // must not touch the dead object (ASan)
}

TEST_F(ObjectTest, SinglePoolStaysCurrentAfterPop)
{
    CCPoolManager* mgr = CCPoolManager::getInstance();
    CCAutoreleasePool* pool = mgr->getCurReleasePool();
    unsigned int pools = mgr->poolCount();
    mgr->pop();
    // Only a lone pool is checked to stay current after the pop; with more pools, this step is not
    // checked.
    if (pools == 1) {
        EXPECT_EQ(mgr->getCurReleasePool(), pool);
        EXPECT_EQ(mgr->poolCount(), 1u);
    }
    std::vector<int> died;
    Tracked::create(&died, 1);
    EXPECT_EQ(mgr->getCurReleasePool()->count(), 1u);
    mgr->pop();
    EXPECT_EQ(died, std::vector<int>{1});
}

TEST_F(ObjectTest, PushedPoolIsPoppedOffTheStack)
{
    CCPoolManager* mgr = CCPoolManager::getInstance();
    CCAutoreleasePool* outer = mgr->getCurReleasePool();
    unsigned int pools = mgr->poolCount();
    // push makes a new current pool; the pop frees its objects and restores the outer pool.
    mgr->push();
    std::vector<int> died;
    Tracked::create(&died, 5);
    EXPECT_NE(mgr->getCurReleasePool(), outer);
    mgr->pop();
    EXPECT_EQ(died, std::vector<int>{5});
    EXPECT_EQ(mgr->poolCount(), pools);
    EXPECT_EQ(mgr->getCurReleasePool(), outer);
}

TEST_F(ObjectTest, ObjectsLeavingThePoolKeepTheOthersInPlace)
{
    // Objects that die while pooled leave it from anywhere (the newest, the oldest, one
    // autoreleased before a pool was pushed); the rest are still released once, in order, and
    // the pools never touch the dead (ASan).
    CCPoolManager* mgr = CCPoolManager::getInstance();
    std::vector<int> died;
    Tracked* older = Tracked::create(&died, 1);
    unsigned int outerCount = mgr->getCurReleasePool()->count();
    mgr->push();
    Tracked* first = Tracked::create(&died, 2);
    Tracked::create(&died, 3);
    Tracked* last = Tracked::create(&died, 4);
    // Each object held a single pooled reference, so each release frees it at once; the log order
    // 4, 2, 1 follows the order of these calls. older sat in the outer pool.
    last->release();
    first->release();
    older->release();
    EXPECT_EQ(died, (std::vector<int>{4, 2, 1}));
    // Only tag 3 is left in the inner pool.
    EXPECT_EQ(mgr->getCurReleasePool()->count(), 1u);
    Tracked::create(&died, 5);
    mgr->pop();
    EXPECT_EQ(died, (std::vector<int>{4, 2, 1, 3, 5}));
    EXPECT_EQ(mgr->getCurReleasePool()->count(), outerCount - 1) << "the older pool kept the dead object";
    mgr->pop();
}

TEST_F(ObjectTest, CopyReturnsAnOwnedObject)
{
    Copyable original;
    original.value = 42;
    // copy() returns one owned reference that is not pooled, so the caller must release it.
    auto* copy = static_cast<Copyable*>(original.copy());
    EXPECT_EQ(copy->value, 42);
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_FALSE(copy->m_bManaged);
    copy->release();
}

TEST_F(ObjectTest, DestroyingAScriptVisibleObjectTellsTheEngineOnce)
{
    vqtest::ScopedScriptEngine engine;
    auto* o = new CCObject();
    // A non-zero script id makes the final release report 77 to the engine.
    o->m_nLuaID = 77;
    o->release();
    {
        CCObject plain;  // no script id: the engine is not asked
    }
    EXPECT_EQ(engine->removedObjects, std::vector<int>{77});
}

TEST_F(ObjectTest, ScriptIdWithoutAnEngineIsSkipped)
{
    // Precondition: no engine is installed, so only the object's own destruction can be seen.
    ASSERT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
    std::vector<int> freed;
    auto* o = new Tracked(&freed, 3);
    o->m_nLuaID = 3;
    o->release();  // nobody to tell: the object still goes
    EXPECT_EQ(freed, std::vector<int>{3});
}

TEST(ObjectDeathTest, PreconditionsStopWithTheirText)
{
    // Autoreleasing an already pooled object asserts, as do retain or release at a zero count, and
    // copy on a class that does not override copyWithZone.
    EXPECT_CC_ASSERT(
        {
            CCObject* o = new CCObject();
            o->autorelease();
            o->autorelease();
        },
        "this->m_bManaged == false");
    EXPECT_CC_ASSERT(
        {
            CCObject* o = new CCObject();
            o->m_uReference = 0;
            o->retain();
        },
        "m_uReference > 0");
    EXPECT_CC_ASSERT(
        {
            CCObject* o = new CCObject();
            o->m_uReference = 0;
            o->release();
        },
        "m_uReference > 0");
    EXPECT_CC_ASSERT(
        {
            CCObject o;
            o.copy();
        },
        "0");
}

TEST(ScriptEngineManagerTest, SettingTheSameEngineKeepsItAlive)
{
    auto* engine = new vqtest::RecordingScriptEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    // The manager holds its own reference, so the count is 2.
    EXPECT_EQ(engine->retainCount(), 2u);
    engine->release();
    // Setting the engine that is already set keeps its single remaining reference, so the engine
    // is not freed.
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    EXPECT_EQ(engine->retainCount(), 1u);
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), engine);

    // Replacing the engine releases the old one (ASan sees it freed) and holds the new one.
    auto* other = new vqtest::RecordingScriptEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(other);
    other->release();
    EXPECT_EQ(other->retainCount(), 1u);
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), other);
    // After removal the manager reports no engine.
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
}

TEST(ScriptEntryTest, EntriesHaveConsecutiveIdsAndFreeTheirHandlers)
{
    vqtest::ScopedScriptEngine engine;
    // Handler 11, interval 0.5, not paused; the next entry is created paused.
    auto* a = CCSchedulerScriptHandlerEntry::entryWithHandler(11, 0.5f, false);
    auto* b = CCSchedulerScriptHandlerEntry::entryWithHandler(12, 0.5f, true);
    EXPECT_EQ(b->getEntryID(), a->getEntryID() + 1);
    EXPECT_TRUE(b->isPaused());
    CCTouchScriptHandlerEntry::entryWithHandler(13, true, -5, true);
    // Draining the pool frees all three entries, and each reports its handler id in creation
    // order.
    CCPoolManager::getInstance()->pop();
    EXPECT_EQ(engine->removedHandlers, (std::vector<int>{11, 12, 13}));
}
