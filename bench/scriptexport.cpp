// The game's script module: opening it on a fresh state that has the engine modules, against
// making such a state (the standard libraries and the Core2d and Engine modules); scripts
// calling entries a million times through the generated module (a string's length, a widget's
// setPosition, a button's setTag found through its base SCNode, the global AutoPos handing back
// a point the script owns), each against the same call bound by hand in the usual way (a
// metatable whose __index is its method table, luaL_checkudata in the method; a global
// function pushing a userdata whose metatable's __gc deletes it); and a script taking 100,000
// copies of the player's submarines, collected as it goes, against C++ copying and destroying
// the same records on the stack (and beside it the same loop and collections calling nothing);
// and a script setting a game bar's value a million times, the entry found through the bar's
// base chain (SCDragNode, SCNode, CCLayer), against the same call bound by hand; and a script
// reading a battle unit's sp a million times (a virtual call behind the entry) against the same
// call bound by hand.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CFighter.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "ProgressBarEx.h"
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

constexpr char kSetValueLoop[] = "local bar = ... for i = 1, 1000000 do bar:setValue(i) end";

int handSetValue(lua_State* L)
{
    auto* bar = *static_cast<ProgressBarEx**>(luaL_checkudata(L, 1, kBenchWidget));
    bar->setValue(static_cast<unsigned int>(luaL_checknumber(L, 2)));
    return 0;
}

// A bar of the game's without images (its value still runs through setValue), kept out of the
// not-added check.
struct BarEngine : vqbench::ScriptEngine {
    BarEngine() : bar(ProgressBarEx::newProgressBarEx(1, 100))
    {
        tolua_scriptexport_open(L);
        bar->retain();
        bar->undoCleanupIfNotBeAdded();
    }
    ~BarEngine() { bar->release(); }

    ProgressBarEx* bar;
};

void BM_GeneratedBarSetValue(benchmark::State& state)
{
    BarEngine e;
    toluafix_push<ProgressBarEx>(e.L, e.bar, "ProgressBarEx");
    vqbench::runLoop(state, e.L, kSetValueLoop, 1000000);
}
BENCHMARK(BM_GeneratedBarSetValue)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenBarSetValue(benchmark::State& state)
{
    BarEngine e;
    vqbench::pushHandBound(e.L, kBenchWidget, "setValue", handSetValue, e.bar);
    vqbench::runLoop(state, e.L, kSetValueLoop, 1000000);
}
BENCHMARK(BM_Reference_HandWrittenBarSetValue)->Unit(benchmark::kMillisecond);

constexpr char kGetSpLoop[] = "local fighter = ... for i = 1, 1000000 do fighter:getSp() end";

int handGetSp(lua_State* L)
{
    auto* fighter = *static_cast<CFighter**>(luaL_checkudata(L, 1, kBenchWidget));
    lua_pushnumber(L, static_cast<lua_Number>(fighter->getSp()));
    return 1;
}

// A unit off any map scene (no armature), as scripts get the one the player controls.
struct FighterEngine : vqbench::ScriptEngine {
    FighterEngine() : fighter(CFighter::create(battleFighterInfo(), false, false))
    {
        tolua_scriptexport_open(L);
        fighter->retain();
        fighter->setSp(40);
    }
    ~FighterEngine() { fighter->release(); }

    CFighter* fighter;
};

void BM_GeneratedFighterGetSp(benchmark::State& state)
{
    FighterEngine e;
    toluafix_push<CFighter>(e.L, e.fighter, "CFighter");
    vqbench::runLoop(state, e.L, kGetSpLoop, 1000000);
}
BENCHMARK(BM_GeneratedFighterGetSp)->Unit(benchmark::kMillisecond);

void BM_Reference_HandWrittenFighterGetSp(benchmark::State& state)
{
    FighterEngine e;
    vqbench::pushHandBound(e.L, kBenchWidget, "getSp", handGetSp, e.fighter);
    vqbench::runLoop(state, e.L, kGetSpLoop, 1000000);
}
BENCHMARK(BM_Reference_HandWrittenFighterGetSp)->Unit(benchmark::kMillisecond);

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

constexpr int kSubmarines = 4;
constexpr int kCopies = 100000;

// A submarine as the player's answers fill it: names and looks, its torpedo with its model and
// projectile view, its model, skill values and item properties.
battleFighterInfo submarine(int i)
{
    battleFighterInfo sub;
    sub.idRole = static_cast<uint32_t>(1000 + i);
    sub.type_id = i;
    sub.szName = "Submarine of the deep " + std::to_string(i);
    sub.nLookface = "100" + std::to_string(i);
    sub.strPosFace = "face/sub" + std::to_string(i) + ".png";
    sub.bomblook = "bomb_look_" + std::to_string(i);
    TorpedoInfo& torpedo = sub.battleTorpedoinfo;
    torpedo.szName = "Torpedo of the reef";
    torpedo.nLookface = "2001";
    torpedo.hurtEffect = "hurt_effect_blast";
    torpedo.nSound = "sound/torpedo_fire";
    torpedo.modeData.name = "Torpedo model";
    torpedo.modeData.des = "A torpedo that runs deep and straight";
    torpedo.skillInfo.name = "2001";
    torpedo.skillInfo.text25 = "charge_effect";
    sub.submodedata.name = "Submarine model";
    sub.submodedata.des = "A submarine of the first fleet, quick to turn";
    sub.submodedata.skill_light = "light";
    sub.item_group = {{1, 10}, {2, 20}, {3, 30}};
    return sub;
}

void BM_HeroSubInfoFromLua(benchmark::State& state)
{
    Engine e;
    auto* info = new SRV_USER_INFO();
    for (int i = 0; i < kSubmarines; ++i)
        info->subData.push_back(submarine(i));
    Hero::getSingleton()->setHeroInfo(info);
    toluafix_push<Hero>(e.L, Hero::getSingleton(), "Hero");
    // The copies die young: a full collection every 2000 calls, and one for the rest.
    vqbench::runLoop(state, e.L,
                     "local hero = ... for i = 1, 100000 do hero:getSubInfo(i % 4)\n"
                     "if i % 2000 == 0 then collectgarbage() end end collectgarbage()",
                     kCopies);
    Hero::purgeSingleton();
}
BENCHMARK(BM_HeroSubInfoFromLua)->Unit(benchmark::kMillisecond);

void BM_Reference_CopySubInfo(benchmark::State& state)
{
    std::vector<battleFighterInfo> subs;
    for (int i = 0; i < kSubmarines; ++i)
        subs.push_back(submarine(i));
    for (auto _ : state) {
        for (int i = 1; i <= kCopies; ++i) {
            battleFighterInfo copy(subs[static_cast<size_t>(i % kSubmarines)]);
            benchmark::DoNotOptimize(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_Reference_CopySubInfo)->Unit(benchmark::kMillisecond);

// The script side's floor: the same loop and collections calling a native function that does
// nothing, so that what the copies add over the loop itself shows.
void BM_Floor_SubInfoLoopCallingNothing(benchmark::State& state)
{
    Engine e;
    lua_pushcfunction(e.L, [](lua_State*) { return 0; });
    vqbench::runLoop(state, e.L,
                     "local f = ... for i = 1, 100000 do f(i % 4)\n"
                     "if i % 2000 == 0 then collectgarbage() end end collectgarbage()",
                     kCopies);
}
BENCHMARK(BM_Floor_SubInfoLoopCallingNothing)->Unit(benchmark::kMillisecond);

}  // namespace
