// Object creation with one pool drain, and one scheduler tick, each against the plain-C++ floor.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"

using namespace core2d;

namespace {

constexpr int kObjects = 100000;

// Same size as a CCObject, for the new/delete floor.
struct PlainObject {
    virtual ~PlainObject() = default;
    virtual void update(float) {}
    uint32_t a = 0, b = 0, c = 1;
    bool d = false;
};

void BM_CreateAutoreleaseAndDrain(benchmark::State& state)
{
    CCPoolManager* pool = CCPoolManager::getInstance();
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i)
            (new CCObject())->autorelease();
        // The drain is inside the timed loop, so each iteration measures creation and freeing
        // together.
        pool->pop();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CreateAutoreleaseAndDrain)->Unit(benchmark::kMillisecond);

void BM_Reference_NewDelete(benchmark::State& state)
{
    // Allocated once, outside timing, so only new and delete are measured; DoNotOptimize keeps the
    // allocations from being elided.
    std::vector<PlainObject*> objects(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i)
            objects[i] = new PlainObject();
        benchmark::DoNotOptimize(objects.data());
        for (PlainObject* o : objects)
            delete o;
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_Reference_NewDelete)->Unit(benchmark::kMillisecond);

struct Ticked : CCObject {
    void update(float dt) override { sum += dt; }
    void onTimer(float dt) { sum += dt; }
    float sum = 0;
};

void BM_SchedulerTick(benchmark::State& state)
{
    CCScheduler* s = CCScheduler::sharedScheduler();
    std::vector<Ticked*> targets;
    for (int i = 0; i < 2000; ++i) {
        auto* t = new Ticked();
        // The first 1000 targets get per-frame updates, with priorities cycling through -1, 0 and
        // 1 (i % 3 - 1).
        if (i < 1000)
            s->scheduleUpdateForTarget(t, i % 3 - 1, false);
        else
            s->scheduleSelector(schedule_selector(Ticked::onTimer), t, 0.0f, false);
        targets.push_back(t);
    }
    for (auto _ : state)
        s->tick(1.0f / 60);
    // The scheduler is purged before the targets are released, so no schedule entry remains when
    // each target gets its release.
    CCScheduler::purgeSharedScheduler();
    for (Ticked* t : targets)
        t->release();
}
BENCHMARK(BM_SchedulerTick)->Unit(benchmark::kMicrosecond);

struct Accumulating : PlainObject {
    void update(float dt) override { sum += dt; }
    float sum = 0;
};

void BM_Reference_2000VirtualCalls(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainObject>> objects;
    for (int i = 0; i < 2000; ++i)
        objects.push_back(std::make_unique<Accumulating>());
    for (auto _ : state) {
        // DoNotOptimize before and ClobberMemory after keep the 2000 virtual calls and their
        // writes to sum from being hoisted or dropped.
        benchmark::DoNotOptimize(objects.data());
        for (auto& o : objects)
            o->update(1.0f / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Reference_2000VirtualCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
