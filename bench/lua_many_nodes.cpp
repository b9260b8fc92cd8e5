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

void BM_MakeAndFreeNodes(benchmark::State& state)
{
    vqbench::ScriptEngine e;
    addCaches(e.L, static_cast<int>(state.range(1)));
    const std::string chunk = "for i = 1, " + std::to_string(state.range(0)) + " do CCNode:node() end";
    luaL_loadstring(e.L, chunk.c_str());
    const int loop = lua_gettop(e.L);
    for (auto _ : state) {
        lua_pushvalue(e.L, loop);
        if (lua_pcall(e.L, 0, 0, 0) != 0) {
            state.SkipWithError(lua_tostring(e.L, -1));
            break;
        }
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();  // the frame's end
        lua_gc(e.L, LUA_GCCOLLECT, 0);
    }
    lua_settop(e.L, loop - 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeAndFreeNodes)
    ->ArgNames({"nodes", "extra_caches"})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 100})
    ->Args({1000000, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
