// A script that makes many nodes in one frame: making them (boxes, records, the autorelease
// pool) and freeing them when the frame's pool is cleared, where every box of a dying node is
// emptied. Run at 10^5 and 10^6 nodes, the time per node should stay the same; with a hundred
// more userdata caches registered (as the game's own modules add) too.
#include <string>

#include <benchmark/benchmark.h>

#include "support/LuaLoop.h"
#include "tolua_boxes.h"

namespace {

// Registers this many more userdata caches, as further modules' classes do.
void addCaches(lua_State* L, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string name = "BenchCacheClass" + std::to_string(i);
        luaL_newmetatable(L, name.c_str());
        lua_pushstring(L, "tolua_ubox");
        lua_newtable(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    toluafix::refreshCaches(L);  // as at the end of a module's registration
}

// Runs the script that makes the nodes, then ends the frame (the pool frees them, the
// collector takes their boxes); timing the one step or the other.
void makeAndFree(benchmark::State& state, bool timeMaking)
{
    vqbench::ScriptEngine e;
    addCaches(e.L, static_cast<int>(state.range(1)));
    const std::string chunk = "for i = 1, " + std::to_string(state.range(0)) + " do CCNode:node() end";
    luaL_loadstring(e.L, chunk.c_str());
    const int loop = lua_gettop(e.L);
    for (auto _ : state) {
        if (!timeMaking)
            state.PauseTiming();
        lua_pushvalue(e.L, loop);
        if (lua_pcall(e.L, 0, 0, 0) != 0) {
            state.SkipWithError(lua_tostring(e.L, -1));
            break;
        }
        if (timeMaking)
            state.PauseTiming();
        else
            state.ResumeTiming();
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();  // the frame's end
        lua_gc(e.L, LUA_GCCOLLECT, 0);
        if (timeMaking)
            state.ResumeTiming();
    }
    lua_settop(e.L, loop - 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MakeNodes(benchmark::State& state)
{
    makeAndFree(state, true);
}

void BM_FreeNodes(benchmark::State& state)
{
    makeAndFree(state, false);
}

// Nodes made in the frame, and userdata caches added to the engine's own.
void nodeCounts(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"nodes", "extra_caches"});
    for (int64_t caches : {0, 100})
        for (int64_t nodes : {100000, 1000000})
            bench->Args({nodes, caches});
    bench->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_MakeNodes)->Apply(nodeCounts);
BENCHMARK(BM_FreeNodes)->Apply(nodeCounts);

}  // namespace
