// 600 frames of 200 battle units on a map scene, each ticking its own action queue once a frame:
// a sequence (a move-by, a delay, a call) then a 60-point Bézier flight, queued again whenever
// the queue runs dry. Every step places the unit and its two overlays, as on the battle map. The
// reference does the same lerps and curve points over a plain vector of structs.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CNBActionBezierMove.h"
#include "CNBActionCallFunc.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "CNBActionSequence.h"
#include "QZMainScene.h"

using core2d::CCPoint;

namespace {

constexpr int kUnits = 200;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60;
// One cycle is a 0.5 s move, a 0.2 s delay, a call, then a flight sampled at 60 points; kSamples
// is a float because plainFlightPoints divides by it.
constexpr float kMoveTime = 0.5f, kDelay = 0.2f, kSamples = 60;
const CCPoint kMoveBy(40, 10);
// Control points of a cubic Bézier, relative to the unit's position when the flight starts.
const CCPoint kCurve[4] = {CCPoint(0, 0), CCPoint(30, -60), CCPoint(60, -60), CCPoint(90, 0)};

struct Counter : core2d::CCObject {
    void reached() { ++calls; }
    int calls = 0;
};

// Queues two actions, the sequence and then the flight; the frame loop queues them again only once
// the unit's count is zero.
void queueCycle(CFighter* unit, Counter* counter)
{
    // Built by hand rather than through a create function, with the counter as its target.
    auto* call = new CNBActionCallFunc();
    call->initWithTarget(counter, callfunc_selector(Counter::reached), 0);
    unit->addAction(CNBActionSequence::create(CNBActionMoveBy::create(kMoveTime, kMoveBy),
                                              CNBActionDelayTime::create(kDelay), call));
    unit->addAction(CNBActionBezierMove::create(1, kCurve[0], kCurve[1], kCurve[2], kCurve[3], kSamples));
}

void BM_BattleActionQueues(benchmark::State& state)
{
    QZMainScene* scene = QZMainScene::node();
    scene->retain();
    Counter counter;
    std::vector<CFighter*> units;
    for (int i = 0; i < kUnits; ++i) {
        // Units are made with new and released after the timed loop.
        auto* unit = new CFighter(BattleContext::running());
        unit->setMainScene(scene);
        unit->setPosition(CCPoint(static_cast<float>(i % 20) * 40, static_cast<float>(i / 20) * 40));
        units.push_back(unit);
    }
    // The pool is cleared once, before the timed loop starts.
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    for (auto _ : state) {
        // Each benchmark iteration is 600 frames, so items are iterations × 200 × 600.
        for (int frame = 0; frame < kFrames; ++frame) {
            for (CFighter* unit : units) {
                // The refill is checked before the tick, so a unit whose queue ran dry in the
                // previous frame gets a new cycle and ticks it in the same frame.
                if (unit->getActionCount() == 0)
                    queueCycle(unit, &counter);
                unit->actionScheduler(kFrame);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kUnits * kFrames);
    benchmark::DoNotOptimize(counter.calls);
    // Actions are removed before each unit is released.
    for (CFighter* unit : units) {
        unit->removeAllActions();
        unit->release();
    }
    scene->release();
    core2d::CCScheduler::purgeSharedScheduler();
}
BENCHMARK(BM_BattleActionQueues)->Unit(benchmark::kMillisecond);

// The same motion as plain data: each unit walks its cycle's stages by its own clock.
struct PlainUnit {
    float x = 0, y = 0;
    int stage = 0;  // 0 move, 1 delay, 2 call, 3 flight, 4 empty
    float elapsed = 0;
    // startPos is where the move began; previous is the last lerped point, so the unit moves by
    // the difference and not to an absolute point.
    CCPoint startPos, previous;
    std::vector<CCPoint> points;
    size_t index = 0;
    int calls = 0;
};

void plainFlightPoints(PlainUnit& u)
{
    // The flight starts from the truncated position, e.g. x 40.4 becomes 40.
    const float ox = std::trunc(u.x), oy = std::trunc(u.y);
    u.points.clear();
    u.points.reserve(static_cast<size_t>(kSamples) + 1);
    float t = 0;
    // t steps by 1/60, giving 60 points from t 0 to 59/60; the exact end point is added after the
    // loop, for 61 in all.
    for (int i = 0; i < static_cast<int>(kSamples); ++i, t += 1 / kSamples) {
        const float v = 1 - t;
        // The four cubic Bernstein weights for t.
        const float a = powf(v, 3), b = 3 * t * v * v, c = 3 * t * t * v, d = t * t * t;
        u.points.emplace_back(ox + a * kCurve[0].x + b * kCurve[1].x + c * kCurve[2].x + d * kCurve[3].x,
                              oy + a * kCurve[0].y + b * kCurve[1].y + c * kCurve[2].y + d * kCurve[3].y);
    }
    u.points.emplace_back(ox + kCurve[3].x, oy + kCurve[3].y);
    u.index = 0;
}

void plainStep(PlainUnit& u, float dt)
{
    for (;;) {
        switch (u.stage) {
        case 0: {
            // The move ends on the step after elapsed reaches 0.5 s; that step falls through and
            // spends its time in the delay stage.
            if (u.elapsed >= kMoveTime) {
                u.stage = 1, u.elapsed = 0;
                continue;
            }
            // The start is captured only at the beginning of a cycle, when the default stage has
            // cleared previous and elapsed is zero.
            if (u.elapsed == 0 && u.previous.x == 0 && u.previous.y == 0)
                u.startPos = u.previous = CCPoint(u.x, u.y);
            u.elapsed += dt;
            // t is clamped to 1, so the last move step lands exactly on start + (40, 10).
            const float t = std::min(1.0f, u.elapsed / kMoveTime);
            const CCPoint p(u.startPos.x + kMoveBy.x * t, u.startPos.y + kMoveBy.y * t);
            u.x += p.x - u.previous.x, u.y += p.y - u.previous.y;
            u.previous = p;
            return;
        }
        case 1:
            if (u.elapsed >= kDelay) {
                u.stage = 2;
                continue;
            }
            u.elapsed += dt;
            return;
        case 2:
            ++u.calls;
            u.stage = 3;
            plainFlightPoints(u);
            // The call takes no time, and the flight begins in the same step.
            dt = 0;
            continue;
        case 3:
            // index runs to size()+1: 61 steps place the points, one more step leaves the unit
            // still, and the next step moves on to the empty stage.
            if (u.index > u.points.size()) {
                u.stage = 4;
                continue;
            }
            if (u.index < u.points.size())
                u.x = u.points[u.index].x, u.y = u.points[u.index].y;
            ++u.index;
            return;
        default:
            // The empty stage takes a step of its own, like the refill frame in the real loop;
            // clearing previous makes the next move capture a new start.
            u.stage = 0, u.elapsed = 0, u.previous = CCPoint();
            return;
        }
    }
}

void BM_Reference_PlainQueues(benchmark::State& state)
{
    std::vector<PlainUnit> units(kUnits);
    // The same grid as the real units: 20 per row, 40 apart.
    for (int i = 0; i < kUnits; ++i)
        units[i].x = static_cast<float>(i % 20) * 40, units[i].y = static_cast<float>(i / 20) * 40;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame)
            for (PlainUnit& u : units)
                plainStep(u, kFrame);
        // Forces the unit writes to count as visible after each 600-frame iteration.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kUnits * kFrames);
    benchmark::DoNotOptimize(units.data());
}
BENCHMARK(BM_Reference_PlainQueues)->Unit(benchmark::kMillisecond);

}  // namespace
