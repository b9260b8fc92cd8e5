// A script calling a bound node method in a loop, through the generated Core2d entry and the
// module's method lookup, against the same call bound by hand in the usual way (a metatable
// whose __index is its method table, luaL_checkudata in the method).
#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCLuaEngine.h"
#include "CCScene.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

constexpr char kLoop[] = "local node = ... for i = 1, 1000000 do node:setPosition(i, i) end";

int handSetPosition(lua_State* L)
{
    CCNode* node = *static_cast<CCNode**>(luaL_checkudata(L, 1, "BenchNode"));
    const float x = static_cast<float>(luaL_checknumber(L, 2));
    const float y = static_cast<float>(luaL_checknumber(L, 3));
    node->setPosition(x, y);
    return 0;
}

struct Engine {
    Engine()
    {
        engine = CCLuaEngine::engine();
        CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        L = engine->getLuaState();
        node = new CCScene();
    }
    ~Engine()
    {
        node->release();
        CCScriptEngineManager::sharedManager()->removeScriptEngine();
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }

    // Runs the loop with the box on top of the stack as its argument.
    void runLoop(benchmark::State& state)
    {
        const int box = lua_gettop(L);
        luaL_loadstring(L, kLoop);
        const int chunk = lua_gettop(L);
        for (auto _ : state) {
            lua_pushvalue(L, chunk);
            lua_pushvalue(L, box);
            if (lua_pcall(L, 1, 0, 0) != 0) {
                state.SkipWithError(lua_tostring(L, -1));
                break;
            }
        }
        lua_settop(L, box - 1);
        state.SetItemsProcessed(state.iterations() * 1000000);
    }

    CCLuaEngine* engine;
    lua_State* L;
    CCScene* node;
};

void BM_GeneratedSetPosition(benchmark::State& state)
{
    Engine e;
    toluafix_push<CCNode>(e.L, e.node, "CCNode");
    e.runLoop(state);
}
BENCHMARK(BM_GeneratedSetPosition)->Unit(benchmark::kMillisecond);

// The same through a box of a class further down the chain, as scripts mostly hold.
void BM_GeneratedSetPositionOnScene(benchmark::State& state)
{
    Engine e;
    toluafix_push<CCScene>(e.L, e.node, "CCScene");
    e.runLoop(state);
}
BENCHMARK(BM_GeneratedSetPositionOnScene)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenSetPosition(benchmark::State& state)
{
    Engine e;
    luaL_newmetatable(e.L, "BenchNode");
    lua_newtable(e.L);
    lua_pushcfunction(e.L, handSetPosition);
    lua_setfield(e.L, -2, "setPosition");
    lua_setfield(e.L, -2, "__index");
    lua_pop(e.L, 1);
    *static_cast<CCNode**>(lua_newuserdata(e.L, sizeof(CCNode*))) = e.node;
    luaL_getmetatable(e.L, "BenchNode");
    lua_setmetatable(e.L, -2);
    e.runLoop(state);
}
BENCHMARK(BM_Reference_HandWrittenSetPosition)->Unit(benchmark::kMillisecond);

}  // namespace
