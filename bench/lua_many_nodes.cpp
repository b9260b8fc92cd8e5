// A script that makes many nodes in one frame: making them (boxes, records, the autorelease
// pool) and freeing them when the frame's pool is cleared, where every box of a dying node is
// emptied; and one that deletes each node it makes. Run at 10^5 and 10^6 nodes in the same
// run, the time per node should stay the same; with a hundred more userdata caches registered
// (as the game's own modules add) too. The nodes made natively show what scripts add.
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



// The same nodes made by native code: what the engine and the allocator cost without scripts.
void BM_MakeNodesNatively(benchmark::State& state)
{
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i)
            core2d::CCNode::node();
        state.PauseTiming();
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeNodesNatively)->ArgName("nodes")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A script that deletes every node it makes, in the same frame: each leaves the pool at once.
void BM_MakeAndDeleteNodes(benchmark::State& state)
{
    vqbench::ScriptEngine e;
    const std::string chunk = "for i = 1, " + std::to_string(state.range(0)) + " do CCNode:node():delete() end";
    luaL_loadstring(e.L, chunk.c_str());
    const int loop = lua_gettop(e.L);
    for (auto _ : state) {
        lua_pushvalue(e.L, loop);
        if (lua_pcall(e.L, 0, 0, 0) != 0) {
            state.SkipWithError(lua_tostring(e.L, -1));
            break;
        }
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }
    lua_settop(e.L, loop - 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeAndDeleteNodes)->ArgName("nodes")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
