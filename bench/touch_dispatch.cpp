// One touch event through the dispatcher with 100 targeted handlers (none claims it) and 1,000
// receivers drawn in the previous frame behind one standard handler, against a plain loop of
// the same 1,100 virtual calls on the same receivers.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

using namespace core2d;

namespace {

constexpr int kTargeted = 100;
constexpr int kReceivers = 1000;

int g_calls = 0;

class Receiver : public CCObject, public CCTouchDelegate {
public:
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        ++g_calls;
        return false;
    }
    void ccTouchesBegan(CCSet* touches, CCEvent*) override { g_calls += touches->count(); }
};

struct Setup {
    std::vector<Receiver*> targeted;
    std::vector<Receiver*> receivers;
    Receiver gate;
    CCTouch* touch = new CCTouch(0, 100, 100);
    CCSet* set = new CCSet();

    Setup()
    {
        CCTouchDispatcher* d = CCTouchDispatcher::sharedDispatcher();
        for (int i = 0; i < kTargeted; ++i) {
            targeted.push_back(new Receiver());
            d->addTargetedDelegate(targeted.back(), i % 7 - 3, false);
        }
        d->addStandardDelegate(&gate, 0);
        for (int i = 0; i < kReceivers; ++i) {
            receivers.push_back(new Receiver());
            d->updateStandardDelegate(receivers.back());
        }
        d->beginDelegateEventDispatch();
        set->addObject(touch);
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void BM_DispatchOneTouch(benchmark::State& state)
{
    Setup& s = setup();
    CCTouchDispatcher* d = CCTouchDispatcher::sharedDispatcher();
    for (auto _ : state)
        d->touchesBegan(s.set, nullptr);
    benchmark::DoNotOptimize(g_calls);
    state.SetItemsProcessed(state.iterations() * (kTargeted + kReceivers));
}
BENCHMARK(BM_DispatchOneTouch);

// The floor: the same callbacks in the same order, with no priorities, claims or list.
void BM_PlainVirtualCalls(benchmark::State& state)
{
    Setup& s = setup();
    std::vector<CCTouchDelegate*> targeted(s.targeted.begin(), s.targeted.end());
    std::vector<CCTouchDelegate*> receivers(s.receivers.rbegin(), s.receivers.rend());
    for (auto _ : state) {
        for (CCTouchDelegate* t : targeted) {
            benchmark::DoNotOptimize(t);
            t->ccTouchBegan(s.touch, nullptr);
        }
        for (CCTouchDelegate* r : receivers) {
            benchmark::DoNotOptimize(r);
            r->ccTouchesBegan(s.set, nullptr);
        }
    }
    benchmark::DoNotOptimize(g_calls);
    state.SetItemsProcessed(state.iterations() * (kTargeted + kReceivers));
}
BENCHMARK(BM_PlainVirtualCalls);

}  // namespace
