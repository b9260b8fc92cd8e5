// The game module's SCString entries, in the class table it shares with the Engine module: which
// constructor or append a call reaches, searches and cuts, ownership of what each entry makes,
// the operators, and the mends for arguments that would reach past a text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameNetReceive.h"
#include "GameScriptFixture.h"
#include "SCString.h"

namespace {

using ::testing::HasSubstr;

class ScriptExportStrings : public vqtest::GameScriptFixture {
protected:
    void TearDown() override
    {
        GameNetReceive::purgeInstance();
        GameScriptFixture::TearDown();
    }

    // The native string behind a global.
    VIZeridu::SCString* native(const char* global)
    {
        lua_getglobal(L, global);
        auto* s = static_cast<VIZeridu::SCString*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return s;
    }
};

struct Case {
    const char* expression;
    const char* expected;
};

TEST_F(ScriptExportStrings, CallsReachTheEntriesTheirArgumentsSelect)
{
    ok("hello = SCString('hello')\n"
       "bytes = SCString('a') bytes:append(SCString:stringWithChar(-61))");
    const Case table[] = {
        // One number, or a string that reads as one, reaches the float constructor.
        {"SCString(5):getData()", "5.000000"},
        {"SCString('12'):getData()", "12.000000"},
        // Another string reaches the std::string constructor, which hands the text back too.
        {"select(2, SCString:new_local('ab'))", "ab"},
        {"SCString('ab'):getData()", "ab"},
        {"SCString('abcdef', 3):getData()", "abc"},
        {"SCString(SCString('copy')):getData()", "copy"},
        {"SCString():isEmpty()", "true"},
        // append takes a number as the text Lua makes of it.
        {"(function() local s = SCString('x') s:append(7) return s:getData() end)()", "x7"},
        {"(function() local s = SCString('x') s:append(1.5) return s:getData() end)()", "x1.5"},
        {"(function() local s = SCString('x') s:append(SCString('y')) return s:getData() end)()", "xy"},
        // Bytes are signed; past the end there is 0.
        {"bytes:getChar(1)", "-61"},
        {"bytes[1]", "-61"},
        {"bytes:getChar(2)", "0"},
        {"bytes[2]", "0"},
        {"hello:find(SCString('lo'))", "3"},
        {"hello:findlast(SCString('lo'))", "4"},
        {"hello:findlastNoCase(SCString('LO'))", "3"},
        {"hello:isEndWith(SCString('LO'))", "false"},
        {"hello:isEndWith(SCString('LO'), false)", "true"},
        {"hello:substr(2):getData()", "llo"},
        {"hello:substr(1, 2):getData()", "el"},
        {"hello:length()", "5"},
        {"SCString('ff'):HexToInt()", "255"},
        {"SCString:xorString(SCString('a'), SCString('b')):getData()", "\x03"},
        {"SCString('a/b.txt'):getFileName():getData()", "b.txt"},
        {"SCString('a,b'):split(SCString(',')) ~= nil", "true"},
        // The operators, reached through their registered names.
        {"SCString['.int'](SCString('42abc'))", "42"},
        {"SCString['.string'](hello)", "hello"},
        {"SCString['.const _cstring'](hello)", "hello"},
    };
    for (const auto& row : table)
        EXPECT_EQ(value(row.expression), row.expected) << row.expression;
    // deepCopy hands its two trailing values back untouched and leaves an unshared copy.
    ok("copy = SCString('old') buf, len = copy:deepCopy(hello) copy:append('!')");
    EXPECT_EQ(value("buf"), "nil");
    EXPECT_EQ(value("len"), "0");
    EXPECT_EQ(value("copy:getData() .. hello:getData()"), "hello!hello");
}

TEST_F(ScriptExportStrings, OperatorsNameThemselvesInTheirErrors)
{
    EXPECT_THAT(run("SCString['.geti'](nil, 0)"), HasSubstr("invalid 'self' in function 'operator[]'"));
    EXPECT_THAT(run("SCString['.string'](nil)"), HasSubstr("invalid 'self' in function 'operatorstring'"));
    EXPECT_THAT(run("SCString['.const _cstring'](nil)"),
                HasSubstr("invalid 'self' in function 'operatorconst _cstring'"));
    EXPECT_THAT(run("SCString['.int'](nil)"), HasSubstr("invalid 'self' in function 'operatorint'"));
    EXPECT_THAT(run("SCString(true)"), HasSubstr("error in function 'new'."));
}

TEST_F(ScriptExportStrings, ReplacesTheEnginesEntriesOfTheSameNameAndKeepsTheOthers)
{
    // The Engine module's setchar would take 2^32 as index 0; this module's saturates it.
    ok("s = SCString('xy') s:setchar(2^32, 65)");
    EXPECT_EQ(value("s:getData()"), "xy");
    ok("s:setData('engine')");
    EXPECT_EQ(value("s:getData()"), "engine");
}

TEST_F(ScriptExportStrings, EachMakerGivesItsOwnership)
{
    ok("kept = SCString:new('kept')\n"
       "loc = SCString:new_local('local')\n"
       "called = SCString('called')\n"
       "pooled = SCString:stringWithString('pooled')");
    VIZeridu::SCString* strings[] = {native("kept"), native("loc"), native("called"), native("pooled")};
    for (auto* s : strings)
        s->retain();
    ok("kept, loc, called, pooled = nil, nil, nil, nil");
    endFrame();
    // new belongs to the script until delete; the collector and the pool let go of the others.
    EXPECT_EQ(strings[0]->retainCount(), 2u);
    EXPECT_EQ(strings[1]->retainCount(), 1u);
    EXPECT_EQ(strings[2]->retainCount(), 1u);
    EXPECT_EQ(strings[3]->retainCount(), 1u);
    strings[0]->release();
    for (auto* s : strings)
        s->release();
}

TEST_F(ScriptExportStrings, ArgumentsPastATextAreMended)
{
    ok("s = SCString('hello')");
    const Case table[] = {
        {"SCString('abc', 10):getData()", "abc"},
        {"SCString('abc', -1):getData()", ""},
        {"(function() s:append(nil) return s:getData() end)()", "hello"},
        {"(function() s:inflate(10, SCString('')) return s:getData() end)()", "hello"},
        {"(function() s:setchar(99, 65) return s:getData() end)()", "hello"},
        {"(function() s:replace(-5, 1, SCString('J')) return s:getData() end)()", "Jello"},
        {"(function() s:replace(99, 3, SCString('!')) return s:getData() end)()", "Jello!"},
        {"(function() s:replace(4, 99, SCString('y')) return s:getData() end)()", "Jelly"},
    };
    for (const auto& row : table)
        EXPECT_EQ(value(row.expression), row.expected) << row.expression;
    EXPECT_THAT(run("s:inflate(2^31, SCString('x'))"), HasSubstr("beyond the longest string allowed"));
}

TEST_F(ScriptExportStrings, DeleteRefusesWhatItDoesNotOwn)
{
    // A record's own string, reached as a field.
    ok("server = GameNetReceive:getInstance():getServerlistIndexData(0)");
    EXPECT_THAT(run("server.name:delete()"), HasSubstr("belongs to another object"));
    ok("server.name:append('still here')");
    // A string deleted once.
    ok("s = SCString:new('x') s:delete()");
    EXPECT_THAT(run("s:delete()"), HasSubstr("invalid 'self' in function 'delete'"));
}

}  // namespace
