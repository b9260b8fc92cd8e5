/*
 * Hand-made tolua glue for ScriptProbe. openScriptProbe declares both type names and gives
 * ScriptProbe a class table holding getValue, whose wrapper reads the probe from argument 1.
 * pushProbe hands a probe to Lua with its id and the address of its Lua id.
 */
#include "ScriptProbe.h"

#include "tolua_fix.h"

namespace vqtest {

namespace {

int tolua_Test_ScriptProbe_getValue00(lua_State* tolua_S)
{
    const ScriptProbe* self = static_cast<const ScriptProbe*>(tolua_tousertype(tolua_S, 1, nullptr));
    if (!self)
        tolua_error(tolua_S, "invalid 'self' in function 'getValue'", nullptr);
    lua_pushinteger(tolua_S, self->getValue());
    return 1;
}

}  // namespace

void openScriptProbe(lua_State* L)
{
    tolua_open(L);
    tolua_usertype(L, "ScriptProbe");
    tolua_usertype(L, "ProbeAlias");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "ScriptProbe", "ScriptProbe", "", nullptr);
    tolua_beginmodule(L, "ScriptProbe");
    tolua_function(L, "getValue", tolua_Test_ScriptProbe_getValue00);
    tolua_endmodule(L);
    tolua_endmodule(L);
}

int pushProbe(lua_State* L, ScriptProbe* probe, const char* typeName)
{
    // A null probe goes with id -1 and no Lua-id slot.
    return tolua_pushusertype_ccobject(L, probe ? static_cast<int>(probe->m_uID) : -1, probe ? &probe->m_nLuaID : nullptr,
                                probe, typeName);
}

}  // namespace vqtest
