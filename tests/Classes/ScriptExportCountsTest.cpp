// The game's script module against its manifest (tests/data/scriptexport): the manifest is
// whole, the generated open function registers its items in its order, and a state with the
// module open holds them (class tables, bases, collectors, entries, fields, values, globals).
// Items still to be bound sit on pending.txt and are left out of both sides.
#include <algorithm>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "GameScriptFixture.h"
#include "ScriptExportManifest.h"

namespace {

const std::string kData = std::string(VQ_TEST_DATA_DIR) + "/scriptexport/";

class ScriptExportCounts : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        ASSERT_EQ(vqtest::readScriptExportPending(kData + "pending.txt", pending), "");
        ASSERT_EQ(vqtest::readScriptExportManifest(kData + "manifest.txt", pending, expected), "");
    }

    // Pushes registry[name] (a type's metatable, which a class uses as its table).
    void pushMetatable(const std::string& name) { lua_getfield(L, LUA_REGISTRYINDEX, name.c_str()); }
    // Pushes the class table that scripts reach under the class's Lua name.
    void pushClassTable(const std::string& luaName)
    {
        const size_t dot = luaName.find('.');
        lua_getglobal(L, dot == std::string::npos ? luaName.c_str() : luaName.substr(0, dot).c_str());
        if (dot != std::string::npos) {
            lua_getfield(L, -1, luaName.substr(dot + 1).c_str());
            lua_remove(L, -2);
        }
    }
    // Whether table[key] (raw) is of the given Lua type; pops nothing.
    bool rawIs(int table, const std::string& key, int type)
    {
        lua_pushstring(L, key.c_str());
        lua_rawget(L, table);
        const bool is = lua_type(L, -1) == type;
        lua_pop(L, 1);
        return is;
    }
    bool inAccessorTable(int metatable, const char* accessors, const std::string& name, int type = LUA_TFUNCTION)
    {
        lua_pushstring(L, accessors);
        lua_rawget(L, metatable);
        const bool is = lua_istable(L, -1) && rawIs(lua_gettop(L), name, type);
        lua_pop(L, 1);
        return is;
    }

    vqtest::ScriptExportModule expected;
    std::set<std::string> pending;
};

TEST_F(ScriptExportCounts, ManifestHoldsTheWholeModule)
{
    vqtest::ScriptExportModule all;
    ASSERT_EQ(vqtest::readScriptExportManifest(kData + "manifest.txt", {}, all), "");
    size_t functions = 0, fields = 0, arrays = 0;
    for (const auto& c : all.classes) {
        functions += c.functions.size();
        fields += c.fields.size();
        arrays += c.arrays.size();
    }
    const auto count = [&](const char* kind) {
        return std::count_if(all.sequence.begin(), all.sequence.end(),
                             [&](const std::string& line) { return line.rfind(kind, 0) == 0; });
    };
    EXPECT_EQ(all.types.size(), 163u);
    EXPECT_EQ(all.classes.size(), 130u);
    EXPECT_EQ(functions + count("global "), 1212u);
    EXPECT_EQ(fields, 481u);
    EXPECT_EQ(arrays, 3u);
    EXPECT_EQ(count("constant "), 690);
    EXPECT_EQ(count("global "), 135);
    // Every pending name is an item of the manifest.
    for (const auto& name : pending) {
        const std::string item = name.substr(name.find(' ') + 1);
        const bool known = name.rfind("class ", 0) == 0
                               ? std::any_of(all.classes.begin(), all.classes.end(),
                                             [&](const vqtest::ScriptExportClass& c) { return c.luaName == item; })
                               : std::find(all.globals.begin(), all.globals.end(), item) != all.globals.end();
        EXPECT_TRUE(known) << "pending.txt names no item of the manifest: " << name;
    }
}

TEST_F(ScriptExportCounts, GeneratedModuleRegistersTheManifestInOrder)
{
    vqtest::ScriptExportModule generated;
    ASSERT_EQ(vqtest::readGeneratedScriptExport(VQ_SCRIPTEXPORT_GENERATED, pending, generated), "");
    EXPECT_EQ(generated.types, expected.types);
    // Item by item, so that a failure names the first item out of place.
    for (size_t i = 0; i < std::max(generated.sequence.size(), expected.sequence.size()); ++i) {
        const std::string want = i < expected.sequence.size() ? expected.sequence[i] : "(nothing)";
        const std::string got = i < generated.sequence.size() ? generated.sequence[i] : "(nothing)";
        if (want != got) {
            ADD_FAILURE() << "registration " << i + 1 << ": the manifest has '" << want << "', the module '" << got
                          << "'";
            break;
        }
    }
    // A pending class that the module binds as the manifest says, in its place, comes off the list.
    vqtest::ScriptExportModule bound, listed;
    ASSERT_EQ(vqtest::readGeneratedScriptExport(VQ_SCRIPTEXPORT_GENERATED, {}, bound), "");
    ASSERT_EQ(vqtest::readScriptExportManifest(kData + "manifest.txt", {}, listed), "");
    for (const auto& c : bound.classes) {
        const auto m = std::find_if(listed.classes.begin(), listed.classes.end(),
                                    [&](const vqtest::ScriptExportClass& l) { return l.luaName == c.luaName; });
        if (!pending.count("class " + c.luaName) || m == listed.classes.end() ||
            vqtest::scriptExportClassLines(*m) != vqtest::scriptExportClassLines(c))
            continue;
        std::set<std::string> fewer = pending;
        fewer.erase("class " + c.luaName);
        vqtest::ScriptExportModule withIt, wantIt;
        ASSERT_EQ(vqtest::readGeneratedScriptExport(VQ_SCRIPTEXPORT_GENERATED, fewer, withIt), "");
        ASSERT_EQ(vqtest::readScriptExportManifest(kData + "manifest.txt", fewer, wantIt), "");
        EXPECT_NE(withIt.sequence, wantIt.sequence)
            << c.luaName << " is bound as the manifest says: take it off pending.txt";
    }
}

TEST_F(ScriptExportCounts, OpenStateHoldsTheManifest)
{
    for (const auto& type : expected.types) {
        for (const std::string& name : {type, "const " + type}) {
            pushMetatable(name);
            EXPECT_TRUE(lua_istable(L, -1)) << "no type " << name;
            lua_pop(L, 1);
        }
    }
    const core2d::CCSize window = core2d::CCDirector::sharedDirector()->getWinSize();
    for (const auto& [name, value] : expected.constants) {
        lua_getglobal(L, name.c_str());
        const double want = value != "computed"          ? std::stod(value)
                            : name == "HALF_WIN_WIDTH" ? window.width * 0.5f
                                                       : window.height * 0.5f;
        EXPECT_TRUE(lua_isnumber(L, -1) && lua_tonumber(L, -1) == want) << name << " is not " << value;
        lua_pop(L, 1);
    }
    for (const auto& c : expected.classes) {
        pushClassTable(c.luaName);
        const int table = lua_gettop(L);
        pushMetatable(c.type);
        ASSERT_TRUE(lua_istable(L, table) && lua_rawequal(L, table, -1))
            << c.luaName << " is not the table of " << c.type;
        lua_pop(L, 1);
        lua_getmetatable(L, table);
        pushMetatable(c.base.empty() ? "tolua_commonclass" : c.base);
        EXPECT_TRUE(lua_rawequal(L, -1, -2)) << c.luaName << " does not derive from '" << c.base << "'";
        lua_pop(L, 2);
        EXPECT_EQ(rawIs(table, ".collector", LUA_TFUNCTION), c.collected) << c.luaName << "'s collector";
        for (const auto& f : c.functions)
            EXPECT_TRUE(rawIs(table, f.name, LUA_TFUNCTION)) << c.luaName << " has no entry " << f.name;
        for (const auto& f : c.fields) {
            EXPECT_TRUE(inAccessorTable(table, ".get", f.name)) << c.luaName << " has no field " << f.name;
            EXPECT_EQ(inAccessorTable(table, ".set", f.name), f.writable) << c.luaName << "." << f.name << "'s setter";
        }
        // An array is a table of its own in the getters, holding both accessors.
        for (const auto& a : c.arrays)
            EXPECT_TRUE(inAccessorTable(table, ".get", a.name, LUA_TTABLE)) << c.luaName << " has no array " << a.name;
        lua_settop(L, 0);
    }
    for (const auto& name : expected.globals) {
        lua_getglobal(L, name.c_str());
        EXPECT_TRUE(lua_iscfunction(L, -1)) << "no global function " << name;
        lua_pop(L, 1);
    }
}

}  // namespace
