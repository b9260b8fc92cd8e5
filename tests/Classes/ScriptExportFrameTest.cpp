// The binding pattern of the game's script module, through classes it binds: how script
// numbers reach native ones (saturating here, low bits kept by the engine modules), argument
// checks, defaults, overload fall-back, nil selves, handler ids and value results. Arrays and
// fields of every width go through a record generated with the module's options.
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameScriptFixture.h"
#include "LuaData.h"
#include "LuaReCall.h"
#include "ScriptExportProbe.h"

namespace {

using ::testing::HasSubstr;

class ScriptExportFrame : public vqtest::GameScriptFixture {
protected:
    void TearDown() override
    {
        LuaReCall::purgeSingleton();
        LuaData::purgeSingleton();
        GameScriptFixture::TearDown();
    }
};

struct Conversion {
    const char* chunk;     // run first
    const char* read;      // then evaluated
    const char* expected;  // its value as text
};

TEST_F(ScriptExportFrame, NumbersSaturateWhereTheEngineModulesKeepLowBits)
{
    ok("holder = LuaReCall:getSingleton() s = SCString('abc')");
    const Conversion table[] = {
        // int: toward zero, clamped to 32 bits; NaN 0; a numeric string converts.
        {"holder:setnID(7.9)", "holder:getnID()", "7"},
        {"holder:setnID(-7.9)", "holder:getnID()", "-7"},
        {"holder:setnID(2^40)", "holder:getnID()", "2147483647"},
        {"holder:setnID(-2^40)", "holder:getnID()", "-2147483648"},
        {"holder:setnID(0/0)", "holder:getnID()", "0"},
        {"holder:setnID(1/0)", "holder:getnID()", "2147483647"},
        {"holder:setnID('12')", "holder:getnID()", "12"},
        // unsigned int: negative 0, past the range its maximum.
        {"holder:setuID(-1)", "holder:getuuID()", "0"},
        {"holder:setuID(2^40)", "holder:getuuID()", "4294967295"},
        {"holder:setuID(4294967295)", "holder:getuID()", "-1"},
        {"holder:setuID(4294967295.9)", "holder:getuuID()", "4294967295"},
        // char: the saturated int cut to 8 bits.
        {"s:setchar(0, 300)", "s:getChar(0)", "44"},
        {"s:setchar(0, 1e10)", "s:getChar(0)", "-1"},
        {"s:setchar(0, -1e10)", "s:getChar(0)", "0"},
        // A field setter of a record takes the same rule.
        {"award = GameNetReceive:getInstance():send_task_award() award.drop_num = 2^40", "award.drop_num",
         "2147483647"},
        // The engine modules keep the low bits, as the 32-bit client's casts did.
        {"node = CCNode:node() node:setTag(2^32 + 5)", "node:getTag()", "5"},
        {"sorted = SCSortObject:object() sorted:setSortKey(2^32 + 5)", "sorted:getSortKey()", "5"},
    };
    for (const auto& row : table) {
        ok(row.chunk);
        EXPECT_EQ(value(row.read), row.expected) << row.chunk;
    }
    // The run time writes the error without its "#f" and names the argument.
    EXPECT_THAT(run("holder:setnID(true)"),
                HasSubstr("error in function 'setnID'.\n     argument #2 is 'boolean'; 'number' expected."));
}

TEST_F(ScriptExportFrame, ArrayIndexesAndFieldsTakeTheSameRule)
{
    tolua_scriptexport_probe_open(L);
    ProbeRecord record;
    record.cells[2].value = 22;
    tolua_pushusertype(L, &record, "ProbeRecord");
    lua_setglobal(L, "record");
    // An index converts toward zero and must name an element; what is assigned must be one.
    EXPECT_EQ(value("record.cells[2.9].value"), "22");
    EXPECT_EQ(value("record.cells[0/0].value"), "0");
    for (const char* index : {"3", "-1", "2^40", "1/0"})
        EXPECT_THAT(run(std::string("return record.cells[") + index + "]"), HasSubstr("array indexing out of range."));
    EXPECT_THAT(run("return record.cells.x"), HasSubstr("invalid type in array indexing."));
    EXPECT_THAT(run("record.cells[0] = nil"), HasSubstr("invalid type in variable assignment."));
    EXPECT_THAT(run("record.cells[0] = SCString('x')"), HasSubstr("invalid type in variable assignment."));
    ok("record.cells[0] = record.cells[2]");
    EXPECT_EQ(record.cells[0].value, 22);
    ok("record.small = 1e10 record.byte = 300 record.count = -5 record.ratio = 1e300");
    EXPECT_EQ(record.small, -1);
    EXPECT_EQ(record.byte, 44);
    EXPECT_EQ(record.count, 0u);
    EXPECT_EQ(record.ratio, std::numeric_limits<float>::infinity());
    lua_pushnil(L);
    lua_setglobal(L, "record");
    endFrame();
}

TEST_F(ScriptExportFrame, ArgumentsAreCheckedInOrderAndDefaultsOnlyFillWhatIsMissing)
{
    ok("s = SCString('hello')");
    // Nothing may follow the last parameter, for a plain entry and an overloaded one alike.
    EXPECT_THAT(run("LuaReCall:getSingleton():getnID(1)"), HasSubstr("error in function 'getnID'."));
    EXPECT_THAT(run("s:append('a', 'b')"), HasSubstr("error in function 'append'."));
    // An omitted trailing argument takes its default; an explicit nil is no number.
    EXPECT_EQ(value("s:substr(1):getData()"), "ello");
    EXPECT_THAT(run("s:substr(1, nil)"), HasSubstr("error in function 'substr'."));
    // Static entries are called on the class table, member entries on an object.
    EXPECT_THAT(run("LuaReCall.getSingleton(LuaReCall:getSingleton())"),
                HasSubstr("error in function 'getSingleton'."));
}

TEST_F(ScriptExportFrame, OverloadsAreTriedFromTheLastRegistered)
{
    // append's text form (#5) comes before its int forms: a number arrives as Lua's text of it.
    ok("s = SCString('x') s:append(1.5)");
    EXPECT_EQ(value("s:getData()"), "x1.5");
    // replace with two strings reaches #2; with numbers first its checks fail and #1 runs.
    ok("t = SCString('a-b-c') t:replace(SCString('-'), SCString('+'))");
    EXPECT_EQ(value("t:getData()"), "a+b+c");
    ok("t:replace(1, 1, SCString('='))");
    EXPECT_EQ(value("t:getData()"), "a=b+c");
    EXPECT_THAT(run("t:replace(true, 1, t)"), HasSubstr("error in function 'replace'."));
}

TEST_F(ScriptExportFrame, NilSelfIsRefusedAfterTheChecks)
{
    EXPECT_THAT(run("SCString.append(nil, 'x')"), HasSubstr("invalid 'self' in function 'append'"));
    EXPECT_THAT(run("LuaReCall.setnID(nil, 3)"), HasSubstr("invalid 'self' in function 'setnID'"));
}

TEST_F(ScriptExportFrame, EachScriptFunctionBecomesANewHandlerId)
{
    ok("data = LuaData:getSingleton()\n"
       "data:luaSetSelectorOnRecvData(function() end, LuaData_USERINFO_SHOW_INFO)");
    const int first = LuaData::getSingleton()->handlerOf(LuaData_USERINFO_SHOW_INFO);
    ok("data:luaSetSelectorOnRecvData(function() end, LuaData_USERINFO_SHOW_INFO)");
    const int second = LuaData::getSingleton()->handlerOf(LuaData_USERINFO_SHOW_INFO);
    EXPECT_GE(first, 1);
    EXPECT_GT(second, first);
    EXPECT_THAT(run("data:luaSetSelectorOnRecvData(nil, LuaData_USERINFO_SHOW_INFO)"),
                HasSubstr("error in function 'luaSetSelectorOnRecvData'."));
}

TEST_F(ScriptExportFrame, ValueResultsOutliveTheirCallAndAreCollectedOnce)
{
    ok("LuaReCall:getSingleton():setText('kept')\n"
       "copy = LuaReCall:getSingleton():getText()\n"
       "part = SCString('hello'):substr(1, 3)");
    endFrame();
    ok("LuaReCall:getSingleton():setText('changed')");
    EXPECT_EQ(value("copy:getData()"), "kept");
    EXPECT_EQ(value("part:getData()"), "ell");
    // Dropped, then collected: a second delete or a leak shows under the sanitizers.
    ok("copy, part = nil, nil");
    endFrame();
    endFrame();
}

}  // namespace
