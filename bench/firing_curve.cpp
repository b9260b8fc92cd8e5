// The firing-curve panel's frame: its draw with 100 dots on the engine's headless view (the
// curve sampled, each dot outlined with SCDraw::drawPolygon), against the same 100 drawPolygon
// calls from points computed beforehand. Both finish each frame with glFinish.
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleMge.h"
#include "DrawBzNode.h"
#include "SCDraw.h"
#include "support/BenchWidgets.h"

using core2d::CCPoint;

namespace {

constexpr int kSamples = 100;

DrawBzNode* panel()
{
    static DrawBzNode* node = [] {
        DrawBzNode* p = DrawBzNode::newdrawBzNode();
        p->retain();
        p->setContentSize(core2d::CCSize(400, 200));
        p->setSampleCount(kSamples);
        p->setBZpos(CCPoint(0, 0), CCPoint(120, 60), CCPoint(260, -60), CCPoint(400, 20));
        return p;
    }();
    return node;
}

void BM_FiringCurveDraw(benchmark::State& state)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no headless view");
        return;
    }
    BattleMge::getSingleton()->curveEditorShown = 1;
    DrawBzNode* p = panel();
    for (auto _ : state) {
        p->draw();
        glFinish();
    }
}
BENCHMARK(BM_FiringCurveDraw)->MinTime(1)->Unit(benchmark::kMicrosecond);

void BM_Reference_PrecomputedPolygons(benchmark::State& state)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no headless view");
        return;
    }
    // The dots the panel draws: its own sampling, done once.
    CCPoint d[4] = {CCPoint(0, 89.7f), CCPoint(84, 101.7f), CCPoint(182, 77.7f), CCPoint(280, 93.7f)};
    std::vector<CCPoint> dots;
    const float dt = 1.0f / kSamples;
    float t = 0;
    for (int i = 0; i < kSamples; ++i, t += dt)
        dots.push_back(DrawBzNode::bezierAt(d, t));
    const core2d::ccColor4B white = {255, 255, 255, 255};
    for (auto _ : state) {
        for (const CCPoint& p : dots)
            VIZeridu::SCDraw::drawPolygon(core2d::CCRect(p.x, p.y, 2, 2), white, 2);
        glFinish();
    }
}
BENCHMARK(BM_Reference_PrecomputedPolygons)->MinTime(1)->Unit(benchmark::kMicrosecond);

}  // namespace
