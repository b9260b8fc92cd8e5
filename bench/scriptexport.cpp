// The game's script module: opening it on a fresh state that has the engine modules, against
// making such a state (the standard libraries and the Core2d and Engine modules); and scripts
// calling entries a million times through the generated module (a string's length, a widget's
// setPosition, a button's setTag found through its base SCNode, the global AutoPos handing back
// a point the script owns), each against the same call bound by hand in the usual way (a
// metatable whose __index is its method table, luaL_checkudata in the method; a global
// function pushing a userdata whose metatable's __gc deletes it).
#include <benchmark/benchmark.h>

#include "GlobalFunctionScreen.h"
#include "SCButton.h"
#include "SCNode.h"
#include "SCString.h"
#include "lua_Core2d.h"
#include "lua_Engine.h"
#include "lua_scriptexport.h"
#include "support/LuaLoop.h"
#include "tolua_entry.h"

extern "C" {
#include <lualib.h>
}

using VIZeridu::SCButton;
using VIZeridu::SCNode;
using VIZeridu::SCString;

namespace {

lua_State* engineModulesState()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_Core2d_open(L);
    tolua_Engine_open(L);
    return L;
}

void BM_OpenScriptExport(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        lua_State* L = engineModulesState();
        state.ResumeTiming();
        tolua_scriptexport_open(L);
        state.PauseTiming();
        lua_close(L);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScriptExport)->Unit(benchmark::kMillisecond);

void BM_Reference_OpenLibsCore2dAndEngine(benchmark::State& state)
{
    for (auto _ : state) {
        lua_State* L = engineModulesState();
        state.PauseTiming();
        lua_close(L);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Reference_OpenLibsCore2dAndEngine)->Unit(benchmark::kMillisecond);

constexpr char kLoop[] = "local s = ... for i = 1, 1000000 do s:length() end";

int handLength(lua_State* L)
{
    SCString* s = *static_cast<SCString**>(luaL_checkudata(L, 1, "BenchString"));
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<unsigned int>(s->length())));
    return 1;
}

// The engine with the game module open, and the string the loop measures.
struct Engine : vqbench::ScriptEngine {
    Engine() : text(new SCString("seven b")) { tolua_scriptexport_open(L); }
    ~Engine() { text->release(); }

    SCString* text;
};

void BM_GeneratedLength(benchmark::State& state)
{
    Engine e;
    toluafix_push<SCString>(e.L, e.text, "SCString");
    vqbench::runLoop(state, e.L, kLoop, 1000000);
}
BENCHMARK(BM_GeneratedLength)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenLength(benchmark::State& state)
{
    Engine e;
    vqbench::pushHandBound(e.L, "BenchString", "length", handLength, e.text);
    vqbench::runLoop(state, e.L, kLoop, 1000000);
}
BENCHMARK(BM_Reference_HandWrittenLength)->Unit(benchmark::kMillisecond);

constexpr char kSetPositionLoop[] = "local node = ... for i = 1, 1000000 do node:setPosition(i, i) end";
constexpr char kSetTagLoop[] = "local button = ... for i = 1, 1000000 do button:setTag(i) end";
constexpr char kBenchWidget[] = "BenchWidget";

// The engine with the game module open, and a widget and a button kept out of the not-added
// check (no frame runs here).
struct WidgetEngine : vqbench::ScriptEngine {
    WidgetEngine() : node(SCNode::node()), button(SCButton::button(0))
    {
        tolua_scriptexport_open(L);
        for (SCNode* widget : {node, static_cast<SCNode*>(button)}) {
            widget->retain();
            widget->undoCleanupIfNotBeAdded();
        }
    }
    ~WidgetEngine()
    {
        node->release();
        button->release();
    }

    SCNode* node;
    SCButton* button;
};

void BM_GeneratedWidgetSetPosition(benchmark::State& state)
{
    WidgetEngine e;
    toluafix_push<SCNode>(e.L, e.node, "SCNode");
    vqbench::runLoop(state, e.L, kSetPositionLoop, 1000000);
}
BENCHMARK(BM_GeneratedWidgetSetPosition)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenWidgetSetPosition(benchmark::State& state)
{
    WidgetEngine e;
    vqbench::pushHandBound(e.L, kBenchWidget, "setPosition", vqbench::handSetPosition<kBenchWidget>, e.node);
    vqbench::runLoop(state, e.L, kSetPositionLoop, 1000000);
}
BENCHMARK(BM_Reference_HandWrittenWidgetSetPosition)->Unit(benchmark::kMillisecond);

void BM_GeneratedButtonSetTag(benchmark::State& state)
{
    WidgetEngine e;
    toluafix_push<SCButton>(e.L, e.button, "SCButton");
    vqbench::runLoop(state, e.L, kSetTagLoop, 1000000);
}
BENCHMARK(BM_GeneratedButtonSetTag)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenButtonSetTag(benchmark::State& state)
{
    WidgetEngine e;
    vqbench::pushHandBound(e.L, kBenchWidget, "setTag", vqbench::handSetTag<kBenchWidget>, e.button);
    vqbench::runLoop(state, e.L, kSetTagLoop, 1000000);
}
BENCHMARK(BM_Reference_HandWrittenButtonSetTag)->Unit(benchmark::kMillisecond);

constexpr char kAutoPosLoop[] = "local f = ... for i = 1, 1000000 do f(i, i) end";
constexpr char kBenchPoint[] = "BenchPoint";

int collectHandPoint(lua_State* L)
{
    delete *static_cast<core2d::CCPoint**>(luaL_checkudata(L, 1, kBenchPoint));
    return 0;
}

int handAutoPos(lua_State* L)
{
    const float x = static_cast<float>(luaL_checknumber(L, 1));
    const float y = static_cast<float>(luaL_checknumber(L, 2));
    *static_cast<core2d::CCPoint**>(lua_newuserdata(L, sizeof(core2d::CCPoint*))) = new core2d::CCPoint(AutoPos(x, y));
    luaL_getmetatable(L, kBenchPoint);
    lua_setmetatable(L, -2);
    return 1;
}

void BM_GeneratedAutoPos(benchmark::State& state)
{
    Engine e;
    lua_getglobal(e.L, "AutoPos");
    vqbench::runLoop(state, e.L, kAutoPosLoop, 1000000);
}
BENCHMARK(BM_GeneratedAutoPos)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenAutoPos(benchmark::State& state)
{
    Engine e;
    luaL_newmetatable(e.L, kBenchPoint);
    lua_pushcfunction(e.L, collectHandPoint);
    lua_setfield(e.L, -2, "__gc");
    lua_pop(e.L, 1);
    lua_pushcfunction(e.L, handAutoPos);
    vqbench::runLoop(state, e.L, kAutoPosLoop, 1000000);
}
BENCHMARK(BM_Reference_HandWrittenAutoPos)->Unit(benchmark::kMillisecond);

}  // namespace
