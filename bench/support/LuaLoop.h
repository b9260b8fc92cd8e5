// What the benchmarks of script calls share: the process's script engine installed for a run,
// a loop chunk run once per iteration, and a box bound by hand in the usual way (a metatable
// whose __index is its method table), the reference the generated entries are measured against.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCLuaEngine.h"
#include "CCNode.h"
#include "tolua_fix.h"

namespace vqbench {

// The script engine, installed while this lives.
struct ScriptEngine {
    ScriptEngine()
    {
        engine = core2d::CCLuaEngine::engine();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        L = engine->getLuaState();
    }
    ~ScriptEngine()
    {
        core2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }

    core2d::CCLuaEngine* engine;
    lua_State* L;
};

// Runs chunk once per iteration with the value on top of the stack as its argument (then pops
// that value); calls is how many calls one run makes. A run that fails ends with its error.
inline void runLoop(benchmark::State& state, lua_State* L, const char* chunk, int64_t calls)
{
    const int box = lua_gettop(L);
    luaL_loadstring(L, chunk);
    const int loop = lua_gettop(L);
    for (auto _ : state) {
        lua_pushvalue(L, loop);
        lua_pushvalue(L, box);
        if (lua_pcall(L, 1, 0, 0) != 0) {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    lua_settop(L, box - 1);
    state.SetItemsProcessed(state.iterations() * calls);
}

// Pushes a userdata holding object under the metatable of that name, whose __index table holds
// the one method; the method finds the object with luaL_checkudata.
inline void pushHandBound(lua_State* L, const char* metatable, const char* name, lua_CFunction method, void* object)
{
    luaL_newmetatable(L, metatable);
    lua_newtable(L);
    lua_pushcfunction(L, method);
    lua_setfield(L, -2, name);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = object;
    luaL_getmetatable(L, metatable);
    lua_setmetatable(L, -2);
}

// The hand-bound methods the generated node entries are measured against: the object found with
// luaL_checkudata under the metatable given to pushHandBound, the numbers with luaL_checknumber.
template <const char* Metatable>
int handSetPosition(lua_State* L)
{
    core2d::CCNode* node = *static_cast<core2d::CCNode**>(luaL_checkudata(L, 1, Metatable));
    const float x = static_cast<float>(luaL_checknumber(L, 2));
    const float y = static_cast<float>(luaL_checknumber(L, 3));
    node->setPosition(x, y);
    return 0;
}
template <const char* Metatable>
int handSetTag(lua_State* L)
{
    core2d::CCNode* node = *static_cast<core2d::CCNode**>(luaL_checkudata(L, 1, Metatable));
    node->setTag(static_cast<int>(luaL_checknumber(L, 2)));
    return 0;
}

}  // namespace vqbench
