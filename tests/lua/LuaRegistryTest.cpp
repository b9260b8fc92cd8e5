/*
 * Checks how pushing a native object to Lua records it in two registry tables and what
 * tolua_remove_ccobject_by_refid returns in each state. It returns -1 for id 0 or for a record
 * without a type, -2 once the object's record is gone and -3 once its Lua handle has been
 * collected. records counts a registry table's entries, and callWith hands an object to a global
 * Lua function through a new handler id. Tests that end with a record already removed set m_nLuaID
 * to 0 before release.
 */
#include "LuaFixture.h"

using namespace core2d;
using vqtest::ScriptProbe;
using vqtest::pushProbe;

class LuaRegistryTest : public vqtest::LuaFixture {
protected:
    // The number of entries in one of the registry tables.
    int records(const char* table)
    {
        // rawget reads the registry table by name without metamethods.
        lua_pushstring(L, table);
        lua_rawget(L, LUA_REGISTRYINDEX);
        int n = 0;
        // lua_next needs the key left on the stack, so each pass pops only the value; n counts the
        // keys.
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
            ++n;
        // Pops the table, leaving the stack as it was.
        lua_pop(L, 1);
        return n;
    }

    // Calls the global function of that name with the object as its argument.
    int callWith(const char* function, ScriptProbe* probe)
    {
        lua_getglobal(L, function);
        // The function becomes a handler; the copy on the stack is then popped.
        const int h = tolua_ref_function(L, -1, 0);
        lua_pop(L, 1);
        pushProbe(L, probe);
        // The pushed probe is the one argument, hence the count 1.
        return engine->executeFunctionByRefID(h, 1);
    }
};

TEST_F(LuaRegistryTest, SameObjectPushedTwiceIsOneRecordAndOneHandle)
{
    ScriptProbe* probe = new ScriptProbe(31);
    pushProbe(L, probe);
    pushProbe(L, probe, "ProbeAlias");  // a later type name does not change the record
    // After a push the Lua id equals m_uID.
    EXPECT_EQ(probe->m_nLuaID, static_cast<int>(probe->m_uID));
    // Pushing the same object twice leaves one record in each table.
    EXPECT_EQ(records(TOLUA_REFID_PTR_MAPPING), 1);
    EXPECT_EQ(records(TOLUA_REFID_TYPE_MAPPING), 1);
    lua_pop(L, 2);

    pushProbe(L, probe);
    pushProbe(L, probe);
    // Both pushes give the same userdata.
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_setglobal(L, "held");
    lua_pop(L, 1);
    ASSERT_EQ(engine->executeString("function readHeld() return held:getValue() end"), 0);
    EXPECT_EQ(engine->executeGlobalFunction("readHeld"), 31);

    lua_pushstring(L, TOLUA_REFID_TYPE_MAPPING);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_rawgeti(L, -1, probe->m_nLuaID);
    // The type record holds the name of the first push, not "ProbeAlias".
    EXPECT_STREQ(lua_tostring(L, -1), "ScriptProbe");
    lua_pop(L, 2);
    probe->release();
}

TEST_F(LuaRegistryTest, DestroyedObjectLeavesAnEmptyHandle)
{
    ASSERT_EQ(engine->executeString("function keep(p) kept = p return p:getValue() end"
                                    " function useKept() return kept:getValue() end"
                                    " function keptIsGone() return kept ~= nil and 1 or 0 end"),
              0);
    ScriptProbe* probe = new ScriptProbe(5);
    // keep stores the handle in a global and returns the value 5.
    EXPECT_EQ(callWith("keep", probe), 5);
    const int id = probe->m_nLuaID;

    probe->release();  // the destructor tells the engine, which empties the handle
    EXPECT_EQ(records(TOLUA_REFID_PTR_MAPPING), 0);
    EXPECT_EQ(records(TOLUA_REFID_TYPE_MAPPING), 0);
    // The handle itself stays non-nil after the object dies, so 1.
    EXPECT_EQ(engine->executeGlobalFunction("keptIsGone"), 1);
    // The method sees a null object and raises an error, which the call turns into 0.
    EXPECT_EQ(engine->executeGlobalFunction("useKept"), 0);

    // With the record already gone, removal gives -2; id 0 gives -1.
    EXPECT_EQ(tolua_remove_ccobject_by_refid(L, id), -2);
    EXPECT_EQ(tolua_remove_ccobject_by_refid(L, 0), -1);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaRegistryTest, CollectedHandleGivesMinusThree)
{
    ScriptProbe* probe = new ScriptProbe();
    pushProbe(L, probe);
    lua_pop(L, 1);
    // A full collection drops the handle, which the registry held only weakly.
    lua_gc(L, LUA_GCCOLLECT, 0);  // the only handle is gone from the weak cache
    const int id = probe->m_nLuaID;
    EXPECT_EQ(tolua_remove_ccobject_by_refid(L, id), -3);
    EXPECT_EQ(records(TOLUA_REFID_PTR_MAPPING), 0);
    probe->m_nLuaID = 0;  // already forgotten; keep the destructor from asking again
    probe->release();
}

TEST_F(LuaRegistryTest, RecordWithoutTypeIsReportedAndNullPushGivesNil)
{
    ScriptProbe* probe = new ScriptProbe();
    pushProbe(L, probe);
    lua_pop(L, 1);
    lua_pushstring(L, TOLUA_REFID_TYPE_MAPPING);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushnil(L);
    // Clears the type entry, leaving a pointer record with no type.
    lua_rawseti(L, -2, probe->m_nLuaID);
    lua_pop(L, 1);

    testing::internal::CaptureStdout();
    EXPECT_EQ(tolua_remove_ccobject_by_refid(L, probe->m_nLuaID), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind at 0 tests that the output starts with this prefix; the pointer's text that follows is
    // not checked.
    EXPECT_EQ(out.rfind("[LUA ERROR] remove CCObject with NULL type, refid: " + std::to_string(probe->m_nLuaID) +
                            ", ptr: ",
                        0),
              0u)
        << out;
    EXPECT_EQ(out.back(), '\n');
    probe->m_nLuaID = 0;
    probe->release();

    // A null object pushes nil and returns -1.
    EXPECT_EQ(pushProbe(L, nullptr), -1);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

TEST_F(LuaRegistryTest, IsFunctionFillsTheErrorRecord)
{
    lua_pushinteger(L, 1);
    lua_getglobal(L, "print");
    tolua_Error err{};
    EXPECT_EQ(tolua_isfunction(L, -1, &err), 1);
    // The integer at index 1 fails; err records index 1, no array and "[not function]".
    EXPECT_EQ(tolua_isfunction(L, 1, &err), 0);
    EXPECT_EQ(err.index, 1);
    EXPECT_EQ(err.array, 0);
    EXPECT_STREQ(err.type, "[not function]");
    // Index 3 lies above the top and is not a function either.
    EXPECT_EQ(tolua_isfunction(L, 3, &err), 0);
    lua_pop(L, 2);
}
