// The touch dispatcher: targeted handlers by priority with claiming and swallowing, the per-frame
// list of standard receivers behind the gate of registered standard handlers, and registrations
// changed from inside callbacks.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCAutoreleasePool.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

using namespace core2d;

namespace {

std::vector<std::string> g_order;  // every callback of every probe, in call order

class Probe : public CCObject, public CCTouchDelegate {
public:
    explicit Probe(std::string name, bool claims = false) : name(std::move(name)), claims(claims) {}
    ~Probe() override
    {
        if (destroyed)
            *destroyed = true;
    }

    std::string name;
    bool claims;                                 // the answer of ccTouchBegan
    std::vector<std::string> seen;               // this probe's callbacks
    std::function<void(Probe&)> onCall;          // runs inside every callback
    std::function<void(CCSet*)> onSet;           // runs inside the set callbacks
    bool* destroyed = nullptr;

    bool ccTouchBegan(CCTouch* t, CCEvent*) override
    {
        const bool answer = claims;  // decided before onCall may change it for the next touch
        note("began", t);
        return answer;
    }
    void ccTouchMoved(CCTouch* t, CCEvent*) override { note("moved", t); }
    void ccTouchEnded(CCTouch* t, CCEvent*) override { note("ended", t); }
    void ccTouchCancelled(CCTouch* t, CCEvent*) override { note("cancelled", t); }
    void ccTouchesBegan(CCSet* s, CCEvent*) override { noteSet("Began", s); }
    void ccTouchesMoved(CCSet* s, CCEvent*) override { noteSet("Moved", s); }
    void ccTouchesEnded(CCSet* s, CCEvent*) override { noteSet("Ended", s); }
    void ccTouchesCancelled(CCSet* s, CCEvent*) override { noteSet("Cancelled", s); }

private:
    void note(const char* phase, CCTouch* t)
    {
        record(std::string(phase) + std::to_string(t->id()));
    }
    void noteSet(const char* phase, CCSet* s)
    {
        std::vector<int> ids;
        for (CCObject* o : *s)
            ids.push_back(static_cast<CCTouch*>(o)->id());
        std::sort(ids.begin(), ids.end());
        std::string text = phase;
        for (int id : ids)
            text += std::to_string(id);
        record(text);
        if (onSet)
            onSet(s);
    }
    void record(const std::string& what)
    {
        seen.push_back(what);
        g_order.push_back(name + "." + what);
        if (onCall)
            onCall(*this);
    }
};

// A receiver that is not an engine object: nothing can keep it alive, so the list skips it.
class PlainDelegate : public CCTouchDelegate {
public:
    int calls = 0;
    void ccTouchesBegan(CCSet*, CCEvent*) override { ++calls; }
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        g_order.clear();
    }
    void TearDown() override
    {
        reset();
        for (CCTouch* t : touches)
            t->release();
        for (Probe* p : probes)
            p->release();
    }
    static void reset()
    {
        d()->removeAllDelegates();
        d()->beginDelegateEventDispatch();
        d()->beginDelegateEventDispatch();
        d()->setDispatchEvents(true);
    }
    static CCTouchDispatcher* d() { return CCTouchDispatcher::sharedDispatcher(); }

public:
    Probe* probe(const std::string& name, bool claims = false)
    {
        probes.push_back(new Probe(name, claims));
        return probes.back();
    }
    CCTouch* touch(int id)
    {
        CCTouch* t = new CCTouch(0, 10.0f * id, 5);
        t->setId(id);
        touches.push_back(t);
        return t;
    }
    // One event of the given phase with these touches; returns the set after the dispatch.
    std::vector<int> send(int phase, std::vector<CCTouch*> ts)
    {
        CCSet* set = new CCSet();
        for (CCTouch* t : ts)
            set->addObject(t);
        switch (phase) {
        case 0: d()->touchesBegan(set, nullptr); break;
        case 1: d()->touchesMoved(set, nullptr); break;
        case 2: d()->touchesEnded(set, nullptr); break;
        default: d()->touchesCancelled(set, nullptr); break;
        }
        std::vector<int> left;
        for (CCObject* o : *set)
            left.push_back(static_cast<CCTouch*>(o)->id());
        std::sort(left.begin(), left.end());
        set->release();
        return left;
    }
    // The gate of set dispatch and the receivers of the next frame, in drawing order.
    void drawn(std::vector<Probe*> receivers)
    {
        for (Probe* p : receivers)
            d()->updateStandardDelegate(p);
        d()->beginDelegateEventDispatch();
    }

    std::vector<CCTouch*> touches;
    std::vector<Probe*> probes;
};

using Seen = std::vector<std::string>;

TEST_F(TouchDispatcherTest, TargetedHandlersAreAskedByPriorityNewestFirstAmongEquals)
{
    d()->addTargetedDelegate(probe("a"), 0, false);
    d()->addTargetedDelegate(probe("b"), -10, false);
    d()->addTargetedDelegate(probe("c"), 0, false);
    d()->addTargetedDelegate(probe("d"), 5, false);
    send(0, {touch(0)});
    EXPECT_EQ(g_order, (Seen{"b.began0", "c.began0", "a.began0", "d.began0"}));
}

TEST_F(TouchDispatcherTest, SwallowedTouchesAreHiddenFromLowerRanksAndFromTheSetReceivers)
{
    CCTouch* t0 = touch(0);
    CCTouch* t1 = touch(1);
    Probe* menu = probe("menu", true);  // claims and swallows what it is offered
    Probe* layer = probe("layer", true);  // claims but lets others see
    Probe* refuser = probe("refuser", false);
    Probe* widget = probe("widget");
    Probe* gate = probe("gate");
    // The menu only ever sees t0 first: let it refuse t1.
    menu->onCall = [&](Probe& p) { p.claims = false; };
    d()->addTargetedDelegate(menu, -128, true);
    d()->addTargetedDelegate(layer, -10, false);
    d()->addTargetedDelegate(refuser, 0, true);
    d()->addStandardDelegate(gate, 0);
    drawn({widget});

    // Claiming is per touch: hand the menu t0 alone, then both.
    EXPECT_EQ(send(0, {t0}), (std::vector<int>{0}));  // the incoming set stays whole
    EXPECT_EQ(send(0, {t1}), (std::vector<int>{1}));
    EXPECT_EQ(menu->seen, (Seen{"began0", "began1"}));
    EXPECT_EQ(layer->seen, (Seen{"began1"}));       // t0 was swallowed by the menu
    EXPECT_EQ(refuser->seen, (Seen{"began1"}));
    EXPECT_EQ(widget->seen, (Seen{"Began1"}));      // only what nobody swallowed
    EXPECT_TRUE(gate->seen.empty());                // the gate itself receives nothing

    for (Probe* p : {menu, layer, refuser, widget})
        p->seen.clear();
    send(1, {t0, t1});
    send(2, {t0, t1});
    EXPECT_EQ(menu->seen, (Seen{"moved0", "ended0"}));
    EXPECT_EQ(layer->seen, (Seen{"moved1", "ended1"}));
    EXPECT_TRUE(refuser->seen.empty());  // it refused the touch: no moves, no end
    EXPECT_EQ(widget->seen, (Seen{"Moved1", "Ended1"}));

    // Ended touches are no longer claimed: a late move reaches no targeted handler.
    menu->seen.clear();
    send(1, {t0});
    EXPECT_TRUE(menu->seen.empty());
    EXPECT_EQ(static_cast<CCTargetedTouchHandler*>(d()->findHandler(d()->getTargetedHandlers(), menu))
                  ->getClaimedTouches()
                  ->count(),
              0);
}

TEST_F(TouchDispatcherTest, SetReceiversAreTheLastFrameDrawnTopFirstAndClaimByRemoving)
{
    CCTouch* t0 = touch(0);
    CCTouch* t1 = touch(1);
    Probe* a = probe("a");
    Probe* b = probe("b");
    PlainDelegate plain;

    // Drawn, but no standard handler registered: the gate is shut.
    drawn({a, b});
    send(0, {t0});
    EXPECT_TRUE(g_order.empty());

    d()->addStandardDelegate(probe("gate"), 0);
    d()->updateStandardDelegate(&plain);
    d()->updateStandardDelegate(nullptr);
    drawn({a, b});
    b->onSet = [&](CCSet* s) { s->removeObject(t0); };  // b is on top and claims t0
    send(0, {t0, t1});
    EXPECT_EQ(g_order, (Seen{"b.Began01", "a.Began1"}));
    EXPECT_EQ(plain.calls, 0);

    // Drawn in this frame only: served from the next one. b was hidden in this frame.
    g_order.clear();
    d()->updateStandardDelegate(a);
    send(1, {t1});
    EXPECT_EQ(g_order, (Seen{"b.Moved1", "a.Moved1"}));
    g_order.clear();
    d()->beginDelegateEventDispatch();
    send(1, {t1});
    EXPECT_EQ(g_order, (Seen{"a.Moved1"}));
}

TEST_F(TouchDispatcherTest, TheListKeepsItsReceiversAliveForTwoFrames)
{
    bool destroyed = false;
    Probe* r = new Probe("r");
    r->destroyed = &destroyed;
    d()->updateStandardDelegate(r);
    r->release();
    d()->beginDelegateEventDispatch();  // now served
    EXPECT_FALSE(destroyed);
    d()->beginDelegateEventDispatch();  // not drawn again
    EXPECT_TRUE(destroyed);
}

TEST_F(TouchDispatcherTest, NoCallbackRunsWhileDispatchIsOff)
{
    d()->addTargetedDelegate(probe("t", true), 0, false);
    d()->addStandardDelegate(probe("gate"), 0);
    drawn({probe("w")});
    d()->setDispatchEvents(false);
    for (int phase = 0; phase < 4; ++phase)
        send(phase, {touch(phase)});
    EXPECT_TRUE(g_order.empty());
}

// Registrations changed from inside a callback take effect after the event, in the order
// removals, additions, remove-all.
TEST_F(TouchDispatcherTest, ChangesFromCallbacksWaitForTheEndOfTheEvent)
{
    struct Case {
        const char* name;
        std::function<void(TouchDispatcherTest&, Probe* self, Probe* other)> inCallback;
        Seen secondEvent;  // who hears the next began after the first event
    };
    const std::vector<Case> cases = {
        {"removes itself", [](auto&, Probe* self, Probe*) { d()->removeDelegate(self); }, {"other.began1"}},
        {"removes the next one", [](auto&, Probe*, Probe* other) { d()->removeDelegate(other); }, {"self.began1"}},
        {"removes all", [](auto&, Probe*, Probe*) { d()->removeAllDelegates(); }, {}},
        {"removes and adds itself back",
         [](auto&, Probe* self, Probe*) {
             d()->removeDelegate(self);
             d()->addTargetedDelegate(self, 0, false);  // cancels the removal, no second handler
         },
         {"self.began1", "other.began1"}},
        {"adds one and removes it again",
         [](TouchDispatcherTest& t, Probe*, Probe*) {
             Probe* extra = t.probe("extra");
             d()->addTargetedDelegate(extra, -5, false);
             d()->removeDelegate(extra);
         },
         {"self.began1", "other.began1"}},
        {"adds one, then removes all",
         [](TouchDispatcherTest& t, Probe*, Probe*) {
             d()->addTargetedDelegate(t.probe("extra"), -5, false);
             d()->removeAllDelegates();  // applied after the addition
         },
         {}},
        {"adds one", [](TouchDispatcherTest& t, Probe*, Probe*) { d()->addTargetedDelegate(t.probe("extra"), -5, false); },
         {"extra.began1", "self.began1", "other.began1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        Probe* self = probe("self");
        Probe* other = probe("other");
        d()->addTargetedDelegate(self, 0, false);
        d()->addTargetedDelegate(other, 1, false);
        bool once = true;
        self->onCall = [&](Probe&) {
            if (once)
                c.inCallback(*this, self, other);
            once = false;
        };
        g_order.clear();
        send(0, {touch(0)});
        EXPECT_EQ(g_order, (Seen{"self.began0", "other.began0"}));  // the event itself is whole
        g_order.clear();
        send(0, {touch(1)});
        EXPECT_EQ(g_order, c.secondEvent);
    }
}

TEST_F(TouchDispatcherTest, AHandlerThatDropsItsLastReferenceInItsCallbackLivesUntilTheEventEnds)
{
    bool destroyed = false;
    Probe* self = new Probe("self", true);
    self->destroyed = &destroyed;
    d()->addTargetedDelegate(self, 0, true);
    d()->addStandardDelegate(self, 0);
    self->release();
    CCPoolManager::getInstance()->getCurReleasePool()->clear();  // only the handlers hold it now
    self->onCall = [&](Probe& p) {
        d()->removeDelegate(&p);
        EXPECT_FALSE(destroyed);
    };
    send(0, {touch(0), touch(1)});  // asked for both touches, removing itself each time
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(d()->getTargetedHandlers()->count(), 0u);
    EXPECT_EQ(d()->getStandardHandlers()->count(), 0u);
}

// A callback that makes the view send another event (a nested dispatch): changes still wait for
// the end of the outer event, so the outer walk is never cut short.
TEST_F(TouchDispatcherTest, NestedEventsKeepChangesWaitingUntilTheOuterEventEnds)
{
    Probe* outer = probe("outer");
    Probe* victim = probe("victim");
    d()->addTargetedDelegate(outer, 0, false);
    d()->addTargetedDelegate(victim, 1, false);
    CCTouch* inner = touch(1);
    bool once = true;
    outer->onCall = [&](Probe&) {
        if (!once)
            return;
        once = false;
        d()->removeDelegate(victim);
        send(0, {inner});
    };
    send(0, {touch(0)});
    EXPECT_EQ(g_order, (Seen{"outer.began0", "outer.began1", "victim.began1", "victim.began0"}));
    g_order.clear();
    send(0, {touch(2)});
    EXPECT_EQ(g_order, (Seen{"outer.began2"}));
}

using TouchDispatcherDeathTest = TouchDispatcherTest;

TEST_F(TouchDispatcherDeathTest, MisuseStopsTheProgram)
{
    Probe* p = probe("p");
    d()->addTargetedDelegate(p, 0, false);
    EXPECT_CC_ASSERT(d()->addTargetedDelegate(p, 3, true), "0");
    EXPECT_CC_ASSERT(d()->findHandler(d()->getTargetedHandlers(), nullptr), "pArray != __null && pDelegate != __null");
    EXPECT_CC_ASSERT(d()->addStandardDelegate(nullptr, 0), "pDelegate != __null");
    CCSet empty;
    EXPECT_CC_ASSERT(d()->touches(&empty, nullptr, 4), "uIndex >= 0 && uIndex < 4");
    // The same delegate once targeted and once standard is fine.
    d()->addStandardDelegate(p, 0);
    d()->removeDelegate(nullptr);
}

}  // namespace
