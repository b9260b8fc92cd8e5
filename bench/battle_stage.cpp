// The scripted battle stage of the battle tests, frame by frame at a fixed dt of 1/60 s on the
// fake clock (scheduler tick, the units' queues, drawing into the offscreen window), against
// real time: a frame of 1/60 s on the steady clock. A finished stage starts again, outside the
// timing.
//
// And an explosion's damage scan over a map of 300 units, none of them under the explosion
// (every one is asked whether its box meets the explosion's collider, and none is hurt),
// against the same rectangle test over the explosion's world-space collider vertices, copied
// into plain arrays, and the units' boxes, in a loop (the boxes asked of the units, as the scan
// asks them, and, for comparison, taken beforehand).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include "BattleStageFixture.h"
#include "support/PlainColliders.h"

using namespace core2d;

namespace {

constexpr int kScanUnits = 300;

// The stage's test ground, set up and torn down by hand around one benchmark.
class StageGround : public vqtest::BattleStageFixture {
public:
    StageGround()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The software rasteriser draws on the calling thread: a frame's whole work, drawing
        // included, shows in the benchmark's CPU time.
        setenv("LP_NUM_THREADS", "0", 0);
    }
    bool open()
    {
        SetUp();
        opened = true;
        // The test surface is far larger than the game's window; the frame's clear is held to
        // the window, as on a screen of the window's size.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, viewWidth(), viewHeight());
        return !HasFailure();
    }
    ~StageGround() override
    {
        if (!opened)
            return;
        glDisable(GL_SCISSOR_TEST);
        TearDown();
    }
    void TestBody() override {}

    using BattleStageFixture::frames;
    using BattleStageFixture::startStage;

    // An explosion of the stage's look at the map's lower-left corner, bound to a player unit,
    // and kScanUnits units without life elsewhere on the map, all drawn once so that their
    // colliders hold their vertices; null when something cannot be made.
    MapobjFighter* scanGround()
    {
        // The stage's map and tables, without its units.
        startStage(7, 11).reset();
        scene->removeAllElements();
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        CFighter* shooter = addUnit(vqstage::kSub, 1, CFighter::kTypePlayer, 39, 1);
        for (int i = 0; i < kScanUnits; ++i) {
            battleFighterInfo info = record(vqstage::kFish, 1000 + i, 4 + i % 30, 3 + i / 30);
            info.nCurrLife = 0;
            CFighter* unit = CFighter::create(info, true, false);
            unit->setType(CFighter::kTypeMonster);
            scene->addElement(unit);
            unit->setPosition(unit->getPosition());
            units.push_back(unit);
        }
        BombSkillInfo skill;
        skill.id = vqstage::kPlayerSkill;
        skill.name = vqstage::kTorpedo;
        skill.hurtEffect = vqstage::kBlast;
        skill.hurtEffect_type = MapobjFighter::kLookArmature;
        skill.hurtEffect_index = std::string(vqstage::kBlast) + "_01";
        MapobjFighter* blast = MapobjFighter::createSkillobj(skill, true);
        if (!blast)
            return nullptr;
        blast->setPosition(CCPoint(40, 40));
        blast->setScatterMark(1);  // no particle effect a scan
        blast->setSkillByFighter(shooter);
        scene->addElement(blast);
        frames(1);
        return blast->getArmature() ? blast : nullptr;
    }

    std::vector<CFighter*> units;

private:
    bool opened = false;
};

void BM_StageFrameAtFixedDt(benchmark::State& state)
{
    StageGround ground;
    std::unique_ptr<vqstage::Stage> stage;
    if (!ground.open() || !(stage = ground.startStage(7, 11))) {
        state.SkipWithError("no offscreen GL context, or the stage cannot be built");
        return;
    }
    int64_t stages = 1;
    for (auto _ : state) {
        ground.frames(1);
        stage->afterFrame();
        if (stage->finished()) {
            state.PauseTiming();
            if (!stage->faults.empty()) {
                state.SkipWithError(stage->faults.front().c_str());
                break;
            }
            stage.reset();  // it lets go of the trace before the next one takes it
            stage = ground.startStage(7, 11);
            ++stages;
            state.ResumeTiming();
            if (!stage) {
                state.SkipWithError("the stage cannot be built again");
                break;
            }
        }
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60,
                                                       benchmark::Counter::kIsRate);
    state.counters["stages"] = static_cast<double>(stages);
}
BENCHMARK(BM_StageFrameAtFixedDt)->Unit(benchmark::kMillisecond)->MinTime(3);

// A frame of the game in real time: 1/60 s on the steady clock.
void BM_Reference_RealTimeFrame(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    auto next = clock::now() + frame;
    for (auto _ : state) {
        std::this_thread::sleep_until(next);
        next += frame;
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Reference_RealTimeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void BM_ExplosionScan(benchmark::State& state)
{
    StageGround ground;
    MapobjFighter* blast = nullptr;
    if (!ground.open() || !(blast = ground.scanGround())) {
        state.SkipWithError("no offscreen GL context, or the explosion cannot be made");
        return;
    }
    for (auto _ : state) {
        blast->skill_Hurtattackobj();
        benchmark::DoNotOptimize(blast->getHitAny());
    }
    if (blast->getHitAny())
        state.SkipWithError("the explosion touched a unit");
    state.SetItemsProcessed(state.iterations() * kScanUnits);
}
BENCHMARK(BM_ExplosionScan);

bool meetsAny(const std::vector<std::vector<float>>& bodies, const CCRect& box)
{
    for (const std::vector<float>& body : bodies) {
        float minX = body[0], maxX = body[0], minY = body[1], maxY = body[1];
        for (size_t k = 2; k < body.size(); k += 2) {
            minX = std::min(minX, body[k]), maxX = std::max(maxX, body[k]);
            minY = std::min(minY, body[k + 1]), maxY = std::max(maxY, body[k + 1]);
        }
        if (CCRect::CCRectIntersectsRect(CCRect(minX, minY, maxX - minX, maxY - minY), box))
            return true;
    }
    return false;
}

// The same test in a plain loop: the explosion's bodies as plain data against each unit's box,
// which the loop asks of the unit as the scan does (the armature measures it anew each time).
// With knownBoxes the boxes are taken once beforehand: the bare rectangle test.
void plainOverlapLoop(benchmark::State& state, bool knownBoxes)
{
    StageGround ground;
    MapobjFighter* blast = nullptr;
    if (!ground.open() || !(blast = ground.scanGround())) {
        state.SkipWithError("no offscreen GL context, or the explosion cannot be made");
        return;
    }
    std::vector<std::vector<float>> bodies;  // x0 y0 x1 y1 ... per body
    vqbench::appendPlainBodies(blast->getArmature(), bodies);
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& body) { return body.empty(); }),
                 bodies.end());
    if (bodies.empty()) {
        state.SkipWithError("the explosion has no collider");
        return;
    }
    std::vector<CCRect> boxes;
    for (CFighter* unit : ground.units)
        boxes.push_back(unit->boundingBox());
    for (auto _ : state) {
        int hits = 0;
        if (knownBoxes) {
            for (const CCRect& box : boxes)
                hits += meetsAny(bodies, box);
        } else {
            for (CFighter* unit : ground.units)
                hits += meetsAny(bodies, unit->boundingBox());
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kScanUnits);
}

void BM_Reference_PlainOverlapLoop(benchmark::State& state)
{
    plainOverlapLoop(state, false);
}
BENCHMARK(BM_Reference_PlainOverlapLoop);

void BM_Reference_PlainOverlapLoopKnownBoxes(benchmark::State& state)
{
    plainOverlapLoop(state, true);
}
BENCHMARK(BM_Reference_PlainOverlapLoopKnownBoxes);

}  // namespace
