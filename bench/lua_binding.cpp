// A script calling a bound node method in a loop, through the generated Core2d entry and the
// module's method lookup, against the same call bound by hand in the usual way (a metatable
// whose __index is its method table, luaL_checkudata in the method).
#include <benchmark/benchmark.h>

#include "CCScene.h"
#include "support/LuaLoop.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

constexpr char kLoop[] = "local node = ... for i = 1, 1000000 do node:setPosition(i, i) end";
constexpr char kBenchNode[] = "BenchNode";

// The engine and the node the loop moves.
struct Engine : vqbench::ScriptEngine {
    Engine() : node(new CCScene()) {}
    ~Engine() { node->release(); }

    CCScene* node;
};

void BM_GeneratedSetPosition(benchmark::State& state)
{
    Engine e;
    toluafix_push<CCNode>(e.L, e.node, "CCNode");
    vqbench::runLoop(state, e.L, kLoop, 1000000);
}
BENCHMARK(BM_GeneratedSetPosition)->Unit(benchmark::kMillisecond);

// The same through a box of a class further down the chain, as scripts mostly hold.
void BM_GeneratedSetPositionOnScene(benchmark::State& state)
{
    Engine e;
    toluafix_push<CCScene>(e.L, e.node, "CCScene");
    vqbench::runLoop(state, e.L, kLoop, 1000000);
}
BENCHMARK(BM_GeneratedSetPositionOnScene)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenSetPosition(benchmark::State& state)
{
    Engine e;
    vqbench::pushHandBound(e.L, kBenchNode, "setPosition", vqbench::handSetPosition<kBenchNode>, e.node);
    vqbench::runLoop(state, e.L, kLoop, 1000000);
}
BENCHMARK(BM_Reference_HandWrittenSetPosition)->Unit(benchmark::kMillisecond);

}  // namespace
