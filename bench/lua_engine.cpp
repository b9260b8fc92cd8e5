// Calling a script function by handler id through the engine, against the same call made
// directly with the Lua C API on a function kept in the registry.
#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCLuaEngine.h"
#include "tolua_fix.h"

using namespace core2d;

namespace {

constexpr int kCalls = 1000000;

// An engine installed as the script engine, with an empty function under a handler id.
struct EngineWithEmptyFunction {
    EngineWithEmptyFunction()
    {
        engine = CCLuaEngine::engine();
        CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        CCPoolManager::getInstance()->pop();
        L = engine->getLuaState();
        luaL_loadstring(L, "return function(v) end");
        lua_pcall(L, 0, 1, 0);
        handler = tolua_ref_function(L, -1, 0);
        lua_pop(L, 1);
    }
    ~EngineWithEmptyFunction() { CCScriptEngineManager::sharedManager()->removeScriptEngine(); }

    CCLuaEngine* engine;
    lua_State* L;
    int handler;
};

void BM_ExecuteFunctionWithIntegerData(benchmark::State& state)
{
    EngineWithEmptyFunction fixture;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kCalls; ++i)
            sum += fixture.engine->executeFunctionWithIntegerData(fixture.handler, i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_ExecuteFunctionWithIntegerData)->Unit(benchmark::kMillisecond);

void BM_Reference_RawRegistryCall(benchmark::State& state)
{
    EngineWithEmptyFunction fixture;
    lua_State* L = fixture.L;
    luaL_loadstring(L, "return function(v) end");
    lua_pcall(L, 0, 1, 0);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kCalls; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_pushinteger(L, i);
            if (lua_pcall(L, 1, 1, 0) == 0)
                sum += static_cast<int>(lua_tointeger(L, -1));
            lua_pop(L, 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_Reference_RawRegistryCall)->Unit(benchmark::kMillisecond);

}  // namespace
