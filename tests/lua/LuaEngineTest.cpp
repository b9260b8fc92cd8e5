/*
 * Drives the Lua script engine through the fixture's engine. It covers handler ids made by ref,
 * how the executeFunction* calls turn a handler's result into an int, the arguments each call
 * variant passes, touch events, running strings and files, global functions, module loaders, the
 * memory budget and stopping scripts. The fixture's ref turns a function expression into a handler
 * id, and global reads a Lua global back as text. Most tests also check the Lua stack height after
 * calls, because the fixture's TearDown expects the stack to be empty.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCLuaLimits.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "LogCapture.h"
#include "LuaFixture.h"
#include "TestDir.h"

using namespace core2d;

// Adds nothing to the fixture; each test uses its engine, L, ref and global.
class LuaEngineTest : public vqtest::LuaFixture {};

TEST_F(LuaEngineTest, EngineIsOneObjectThatSurvivesBeingSetAgain)
{
    // engine() must hand back the object the fixture installed, so the engine is one shared
    // object.
    EXPECT_EQ(CCLuaEngine::engine(), engine);
    // Setting the installed engine a second time must leave its retain count as it was; an
    // unbalanced retain would show as a higher count.
    const unsigned int count = engine->retainCount();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    EXPECT_EQ(engine->retainCount(), count);
    // The re-set engine must still run code.
    EXPECT_EQ(engine->executeString("x = 1"), 0);
}

TEST_F(LuaEngineTest, HandlerIdsAreConsecutiveAndOnlyFunctionsGetOne)
{
    // A function gets a positive id.
    const int first = ref("function() end");
    EXPECT_GT(first, 0);
    // Non-function values give 0 and use up no id, since the next function still gets first + 1.
    EXPECT_EQ(ref("42"), 0);
    EXPECT_EQ(ref("{}"), 0);
    EXPECT_EQ(ref("function() end"), first + 1);

    // With one value on the stack, index -2 lies below its bottom and 0 is no valid index; both
    // must give 0.
    lua_pushinteger(L, 5);
    EXPECT_EQ(tolua_ref_function(L, -2, 0), 0);  // index beyond the stack
    EXPECT_EQ(tolua_ref_function(L, 0, 0), 0);
    lua_pop(L, 1);
}

TEST_F(LuaEngineTest, ResultRules)
{
    // Rows pair a handler with the int executeFunctionWithIntegerData must return: true 1, false
    // 0, a numeric string converted, numbers truncated toward zero (3.9 gives 3, -2.7 gives -2),
    // 1e300 clamped to 2147483647, NaN, tables, other strings, no result and raised errors 0. The
    // v * 2 row shows that 21 arrives as the argument: 42.
    const struct {
        const char* function;
        int result;
    } cases[] = {
        {"function() return true end", 1},
        {"function() return false end", 0},
        {"function() return '12' end", 12},
        {"function() return 3.9 end", 3},
        {"function() return -2.7 end", -2},
        {"function(v) return v * 2 end", 2 * 21},
        {"function() return 1e300 end", 2147483647},
        {"function() return 0/0 end", 0},
        {"function() return {} end", 0},
        {"function() return 'twelve' end", 0},
        {"function() end", 0},
        {"function() error('boom') end", 0},
        {"function() error({code = 5}) end", 0},
        {"function() local t = nil; return t.x end", 0},
    };
    // A value under every call's frame; the height staying 1 shows each call pops what it pushed,
    // even when the handler fails.
    lua_pushstring(L, "caller's own value");  // must survive every call
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        // Each row makes a new handler through ref, so ids keep growing across the loop.
        EXPECT_EQ(engine->executeFunctionWithIntegerData(ref(c.function), 21), c.result);
        EXPECT_EQ(lua_gettop(L), 1);
    }
    EXPECT_STREQ(lua_tostring(L, 1), "caller's own value");
    lua_pop(L, 1);
}

TEST_F(LuaEngineTest, MissingAndRemovedHandlersCallNothing)
{
    // The handler sets called, so any call that should not happen becomes visible through the
    // global.
    const int handler = ref("function() called = true; return 9 end");
    // Id 0 and an id never handed out both give 0 without running anything, as called staying nil
    // shows.
    EXPECT_EQ(engine->executeFunctionWithIntegerData(0, 1), 0);
    EXPECT_EQ(engine->executeFunctionWith3IntegerData(handler + 1000, 1, 2, 3), 0);
    EXPECT_EQ(global("called"), "nil");

    // Called by id with no arguments, the handler's 9 comes back.
    EXPECT_EQ(engine->executeFunctionByRefID(handler), 9);
    engine->removeLuaHandler(handler);
    // A second removal of the same id is expected to do nothing harmful.
    engine->removeLuaHandler(handler);
    // Once removed, the id reaches no function, so the result is 0.
    EXPECT_EQ(engine->executeFunctionWith2String(handler, "a", "b"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaEngineTest, EveryVariantPassesItsArgumentsInOrder)
{
    // The handler writes each argument as type:value, joined by spaces, into got and returns 1 so
    // each call's result is checked too.
    const int h = ref("function(...) local t = {} for i = 1, select('#', ...) do"
                      " t[i] = type((select(i, ...))) .. ':' .. tostring((select(i, ...))) end"
                      " got = table.concat(t, ' ') return 1 end");
    // Each row calls one variant on the same handler and gives the text got must hold; for example
    // executeFunctionWith2IntegerString(h, 1, 2, "z") gives "number:1 number:2 string:z".
    const struct {
        std::function<int()> call;
        const char* got;
    } cases[] = {
        {[&] { return engine->executeFunctionWithIntegerData(h, -4); }, "number:-4"},
        {[&] { return engine->executeFunctionWithFloatData(h, 0.5f); }, "number:0.5"},
        {[&] { return engine->executeFunctionWithBooleanData(h, true); }, "boolean:true"},
        {[&] { return engine->executeFunctionWith2IntegerData(h, 1, 2); }, "number:1 number:2"},
        {[&] { return engine->executeFunctionWithIntegerString(h, 3, "s"); }, "number:3 string:s"},
        {[&] { return engine->executeFunctionWithString(h, "only"); }, "string:only"},
        {[&] { return engine->executeFunctionWith2String(h, "a", "b"); }, "string:a string:b"},
        {[&] { return engine->executeFunctionWith3IntegerData(h, 1, 2, 3); }, "number:1 number:2 number:3"},
        {[&] { return engine->executeFunctionWith2IntegerString(h, 1, 2, "z"); }, "number:1 number:2 string:z"},
        {[&] { return engine->executeSchedule(h, 0.25f); }, "number:0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.got);
        EXPECT_EQ(c.call(), 1);
        EXPECT_EQ(global("got"), c.got);
    }
}

TEST_F(LuaEngineTest, TouchEventsPassGLLocations)
{
    CCDirector* director = CCDirector::sharedDirector();
    // For one touch the handler writes the kind and the two numbers; for a set it joins the table.
    // It returns kind == 0, so only a began event gives 1.
    const int h = ref("function(kind, a, b) got = tostring(kind) .. ' ' .. (type(a) == 'table'"
                      " and table.concat(a, ',') or (tostring(a) .. ',' .. tostring(b))) return kind == 0 end");

    // A touch at view point (10, 20); the expected text keeps x as 10 and takes y from the
    // director's conversion.
    CCTouch touch(0, 10, 20);
    const CCPoint gl = director->convertToGL(CCPoint(10, 20));
    EXPECT_EQ(engine->executeTouchEvent(h, CCTOUCHBEGAN, &touch), 1);
    char want[64];
    snprintf(want, sizeof want, "0 10,%g", gl.y);
    EXPECT_EQ(global("got"), want);

    // The release balances the new, leaving the set as what keeps second alive.
    CCTouch* second = new CCTouch(0, 3, 4);
    CCSet touches;
    touches.addObject(&touch);
    touches.addObject(second);
    second->release();
    // A moved event is kind 1, so the handler returns false and the call gives 0.
    EXPECT_EQ(engine->executeTouchesEvent(h, CCTOUCHMOVED, &touches), 0);
    // The table lists x and y of every touch in the set's own order.
    std::string expected = "1 ";
    for (CCObject* object : touches) {
        const CCPoint p = director->convertToGL(static_cast<CCTouch*>(object)->locationInView());
        char pair[64];
        // expected starts as "1 " (size 2), so every pair after the first is preceded by a comma.
        snprintf(pair, sizeof pair, "%s%g,%g", expected.size() > 2 ? "," : "", p.x, p.y);
        expected += pair;
    }
    EXPECT_EQ(global("got"), expected);
    // A null touch must give 0; an ended event would also return false, so this checks only that
    // the call copes with null.
    EXPECT_EQ(engine->executeTouchEvent(h, CCTOUCHENDED, nullptr), 0);
}

TEST_F(LuaEngineTest, ExecuteStringReportsErrorsAndKeepsTheStack)
{
    // 0 means the chunk ran, 1 that it failed.
    EXPECT_EQ(engine->executeString("answer = 6 * 7"), 0);
    EXPECT_EQ(global("answer"), "42");
    // A syntax error, a raised string, a raised table and a null string each give 1.
    EXPECT_EQ(engine->executeString("this is not lua"), 1);
    EXPECT_EQ(engine->executeString("error('run time')"), 1);
    EXPECT_EQ(engine->executeString("error({})"), 1);
    EXPECT_EQ(engine->executeString(nullptr), 1);
    // What a chunk returns is dropped, so repeated runs do not grow the stack.
    EXPECT_EQ(engine->executeString("return 1, 2, 3"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaEngineTest, ExecuteScriptFileRunsThePathAsGiven)
{
    vqtest::TestDir dir;
    // The file's return value 5 is dropped; success gives 0.
    EXPECT_EQ(engine->executeScriptFile(dir.write("ok.lua", "fromFile = 'yes' return 5").c_str()), 0);
    EXPECT_EQ(global("fromFile"), "yes");
    // A file that does not parse, one that raises and one that does not exist each give 1.
    EXPECT_EQ(engine->executeScriptFile(dir.write("bad.lua", "local = ").c_str()), 1);
    EXPECT_EQ(engine->executeScriptFile(dir.write("throws.lua", "error('x')").c_str()), 1);
    EXPECT_EQ(engine->executeScriptFile(dir.file("missing.lua").c_str()), 1);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaEngineTest, GlobalFunctionGivesOnlyNumbers)
{
    ASSERT_EQ(engine->executeString("function num() return 17.8 end function str() return '4' end"
                                    " function yes() return true end function bad() error('x') end"
                                    " notAFunction = 3"),
              0);
    // 17.8 truncates to 17 and '4' converts to 4.
    EXPECT_EQ(engine->executeGlobalFunction("num"), 17);
    EXPECT_EQ(engine->executeGlobalFunction("str"), 4);
    // Here true gives 0, unlike handler calls in ResultRules, where true gave 1.
    EXPECT_EQ(engine->executeGlobalFunction("yes"), 0);
    EXPECT_EQ(engine->executeGlobalFunction("bad"), 0);
    // A non-function global and an unset global both give 0.
    EXPECT_EQ(engine->executeGlobalFunction("notAFunction"), 0);
    EXPECT_EQ(engine->executeGlobalFunction("noSuchGlobal"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaEngineTest, SearchPathAndLoaders)
{
    vqtest::TestDir dir;
    dir.write("probe_module.lua", "return { name = 'from disk' }");
    // The directory goes on the search path so require finds probe_module.lua there.
    engine->addSearchPath(dir.path().c_str());
    EXPECT_EQ(engine->executeString("loaded = require('probe_module').name"), 0);
    EXPECT_EQ(global("loaded"), "from disk");

    ASSERT_EQ(engine->executeString("loaderCount = #package.loaders"), 0);
    // The default count before any loader is added.
    EXPECT_EQ(global("loaderCount"), "4");
    // The loader ignores the name and returns a function that pushes "from loader", which require
    // returns as the module.
    engine->addLuaLoader([](lua_State* S) -> int {
        lua_pushcfunction(S, [](lua_State* M) -> int {
            lua_pushstring(M, "from loader");
            return 1;
        });
        return 1;
    });
    // The null loader must be ignored, so the count goes from 4 to 5 only.
    engine->addLuaLoader(nullptr);
    // The new loader answers before the file loaders, which know no such module.
    ASSERT_EQ(engine->executeString("loaderCount = #package.loaders viaLoader = require('anything_at_all')"), 0);
    EXPECT_EQ(global("loaderCount"), "5");
    EXPECT_EQ(global("viaLoader"), "from loader");
}

TEST_F(LuaEngineTest, NativeExceptionInAHandlerClearsTheStackAndGivesZero)
{
    // A C++ exception thrown out of a function Lua calls.
    lua_register(L, "throwNative", [](lua_State*) -> int { throw std::runtime_error("native"); });
    const int h = ref("function() throwNative() end");
    // Unlike the Lua errors in ResultRules, a native exception is expected to leave the stack
    // empty, this caller's value included.
    lua_pushinteger(L, 1);
    EXPECT_EQ(engine->executeFunctionWithIntegerData(h, 2), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    // The engine must still run scripts after the exception.
    EXPECT_EQ(engine->executeString("afterwards = 'fine'"), 0);
    EXPECT_EQ(global("afterwards"), "fine");
}

// Scripts that would hold the client: one past the memory budget fails with "not enough memory"
// at its place, which is logged, and what it built is collected; the engine runs the next script
// as usual. A script that catches the failure sees the same message.
TEST_F(LuaEngineTest, AScriptPastTheMemoryBudgetFailsAtItsPlaceAndTheNextOneRuns)
{
    vqtest::LogCapture log;
    const struct {
        const char* script;
        const char* place;
    } runaways[] = {
        {"local s = 'x'\nwhile true do s = s .. s end", "\"local s = 'x'...\"]:2: not enough memory"},
        {"local t = {}\nfor i = 1, 1e9 do t[i] = {i} end", "\"local t = {}...\"]:2: not enough memory"},
        {"held = {}\nfor i = 1, 1e9 do held[i] = i end", "\"held = {}...\"]:2: not enough memory"},
    };
    for (const auto& r : runaways) {
        SCOPED_TRACE(r.script);
        log.clear();
        EXPECT_EQ(engine->executeString(r.script), 1);
        EXPECT_TRUE(log.contains(r.place)) << ::testing::PrintToString(log.lines());
        // collectgarbage('count') gives kilobytes, so usage must fall under 16 MiB once held is
        // cleared and a collection runs.
        ASSERT_EQ(engine->executeString("held = nil collectgarbage() kb = collectgarbage('count')"), 0);
        EXPECT_LT(std::stod(global("kb")), 16 * 1024.0) << "what the script built is collected";
    }
    // A handler called from native code, which catches the failure itself.
    const int h = ref("function()\n"
                      "  local ok, e = pcall(function() local s = 'z' while true do s = s .. s end end)\n"
                      "  caught = e\n"
                      "  return ok\n"
                      "end");
    // false converts to 0.
    EXPECT_EQ(engine->executeFunctionByRefID(h, 0), 0);
    EXPECT_EQ(global("caught"), "not enough memory");
    // A one-million-byte string must still fit after the failure, so the budget is not left used
    // up.
    EXPECT_EQ(engine->executeString("after = #string.rep('a', 1e6)"), 0);
    EXPECT_EQ(global("after"), "1000000");
}

// The end of the client stops the running script at its next instruction, even one that catches
// errors in a loop, and every script after it, until scripts are allowed again.
TEST_F(LuaEngineTest, AStopAskedForEndsTheRunningScriptUntilScriptsAreAllowed)
{
    vqtest::LogCapture log;
    // Asks for the stop from inside the running script.
    lua_register(L, "askEnd", [](lua_State*) -> int {
        CCLuaLimits::stopRunningScripts();
        return 0;
    });
    // The second script wraps an endless loop in pcall inside another loop; the stop must still
    // end it, so pcall cannot swallow it.
    for (const char* script : {"askEnd()\nwhile true do end",
                               "askEnd()\nwhile true do pcall(function() while true do end end) end"}) {
        SCOPED_TRACE(script);
        log.clear();
        EXPECT_EQ(engine->executeString(script), 1);
        // The place is the script's line where the stop found it: the call's return or the loop.
        const std::vector<std::string> lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("script stopped: [string \"askEnd()...\"]:") != std::string::npos &&
                   line.find(": the client is ending") != std::string::npos;
        })) << ::testing::PrintToString(lines);
        // While stopped, even a trivial chunk fails.
        EXPECT_EQ(engine->executeString("x = 1"), 1) << "stopped until allowed";
        // Allows scripts again so the next row starts from running scripts.
        CCLuaLimits::allowScripts();
    }
    // After the last allowScripts, chunks run as usual.
    EXPECT_EQ(engine->executeString("x = 2"), 0);
    EXPECT_EQ(global("x"), "2");
}
