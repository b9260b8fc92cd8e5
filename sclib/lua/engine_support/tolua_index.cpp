#include "tolua_index.h"

#include "tolua_fix.h"  // first: it brings in the Lua headers with C linkage

namespace toluafix {

namespace {

// Upvalues of the index event.
constexpr int kOriginal = 1;  // tolua++'s own index event, for everything but method names
constexpr int kGetKey = 2;    // the string ".get", the key of a class's field getters

// tolua++ treats a key that converts to a number as an index into the object; such keys and
// anything but a box indexed by a name go to its own event.
bool isPlainName(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_type(L, 2) != LUA_TSTRING)
        return false;
    const char first = *lua_tostring(L, 2);
    return first == '_' || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}

int delegate(lua_State* L)
{
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(kOriginal));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

int indexEvent(lua_State* L)
{
    if (!isPlainName(L))
        return delegate(L);
    lua_getfenv(L, 1);                          /* stack: obj key peer */
    if (!lua_rawequal(L, -1, TOLUA_NOPEER)) {
        lua_pushvalue(L, 2);
        lua_gettable(L, -2);
        if (!lua_isnil(L, -1))
            return 1;
    }
    lua_settop(L, 2);
    if (!lua_getmetatable(L, 1))
        return delegate(L);                     /* stack: obj key mt */
    for (;;) {
        lua_pushvalue(L, 2);
        lua_rawget(L, 3);                       /* stack: obj key mt value */
        if (!lua_isnil(L, -1))
            return 1;
        lua_pushvalue(L, lua_upvalueindex(kGetKey));
        lua_rawget(L, 3);                       /* stack: obj key mt nil getters */
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);                  /* stack: obj key mt nil getters getter */
            if (lua_iscfunction(L, -1)) {
                lua_pushvalue(L, 1);
                lua_pushvalue(L, 2);
                lua_call(L, 2, 1);
                return 1;
            }
            if (!lua_isnil(L, -1))
                return delegate(L);             /* an array field: tolua++ builds its proxy */
        }
        lua_settop(L, 3);
        if (!lua_getmetatable(L, 3))
            break;
        lua_replace(L, 3);
    }
    lua_pushnil(L);
    return 1;
}

}  // namespace

void installFastIndex(lua_State* L)
{
    // tolua++ gives every class metatable the same C function; the common class has it too.
    luaL_getmetatable(L, "tolua_commonclass");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushstring(L, "__index");
    lua_rawget(L, -2);
    lua_CFunction original = lua_tocfunction(L, -1);
    // Installed by an earlier module: the common class then holds our event, which keeps
    // tolua++'s as its first upvalue; the classes of later modules still have tolua++'s.
    if (original == indexEvent && lua_getupvalue(L, -1, kOriginal)) {
        original = lua_tocfunction(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    if (!original)
        return;

    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1)) {
        if (lua_type(L, -2) != LUA_TSTRING || !lua_istable(L, -1))
            continue;
        lua_pushstring(L, "__index");
        lua_rawget(L, -2);
        const bool tolua = lua_tocfunction(L, -1) == original;
        lua_pop(L, 1);
        if (!tolua)
            continue;
        lua_pushstring(L, "__index");
        lua_pushcfunction(L, original);
        lua_pushstring(L, ".get");
        lua_pushcclosure(L, indexEvent, 2);
        lua_rawset(L, -3);
    }
}

}  // namespace toluafix
