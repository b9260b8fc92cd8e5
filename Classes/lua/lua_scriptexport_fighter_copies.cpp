#include "lua_scriptexport_fighter_copies.h"

#include "Hero.h"
#include "lua_scriptexport_numbers.h"
#include "tolua_boxes.h"

namespace {

const char kRecordType[] = "battleFighterInfo";

// Registry key of the per-state table below.
char s_copyTablesKey;
enum CopyTable { kMetatable = 1, kCache, kCollected, kGeneralCollect };

// The box of a copy pushed below: the record first, where tolua++ reads every box, then the
// handle the collector gives back. Every other box of the type holds the record alone.
struct CopyBox {
    battleFighterInfo* record;
    uint32_t handle;
};

// A script taking copies in a loop pays mostly for its boxes: tolua++ hashes three names per
// push and per collection and calls the collector through the interpreter. The tables it looks
// up do not change once the module is open, so they are looked up once per state and kept here
// (the type's metatable, its userdata cache, tolua++'s table of collected values, tolua++'s
// own collection event). Pushes what it keeps, or nothing when the type is not registered.
bool pushCopyTables(lua_State* L);

// The collection event of the record type: what tolua++'s does for a box that the state owns
// under exactly this type (the copy goes back or is deleted, and is no longer noted as
// collected), without looking anything up by name. Any other box, one cast to another type for
// instance, is handed to tolua++'s own event.
int collectRecordBox(lua_State* L)
{
    void* const* slot = static_cast<void* const*>(lua_touserdata(L, 1));
    void* const value = slot ? *slot : nullptr;
    if (!value || !lua_getmetatable(L, 1))
        return 0;
    lua_rawgeti(L, lua_upvalueindex(1), kCollected); /* stack: box mt collected */
    lua_pushlightuserdata(L, value);
    lua_rawget(L, -2); /* stack: box mt collected ownedAs */
    if (lua_isnil(L, -1))
        return 0;
    if (!lua_rawequal(L, -1, 2)) {
        lua_settop(L, 1);
        lua_rawgeti(L, lua_upvalueindex(1), kGeneralCollect);
        lua_insert(L, 1);
        lua_call(L, 1, 0);
        return 0;
    }
    lua_pop(L, 1);
    auto* const record = static_cast<battleFighterInfo*>(value);
    if (lua_objlen(L, 1) == sizeof(CopyBox))
        SharedFighterRecord::releaseScriptCopy({record, static_cast<const CopyBox*>(lua_touserdata(L, 1))->handle});
    else
        toluafix_collect(record);
    lua_pushlightuserdata(L, value);
    lua_pushnil(L);
    lua_rawset(L, -3);
    return 0;
}

bool pushCopyTables(lua_State* L)
{
    lua_pushlightuserdata(L, &s_copyTablesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    luaL_getmetatable(L, kRecordType);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    const int mt = lua_gettop(L);
    lua_createtable(L, 4, 0);
    const int tables = mt + 1;
    lua_pushvalue(L, mt);
    lua_rawseti(L, tables, kMetatable);
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, mt);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
    lua_rawseti(L, tables, kCache);
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_rawseti(L, tables, kCollected);
    lua_pushstring(L, "__gc");
    lua_rawget(L, mt);
    lua_rawseti(L, tables, kGeneralCollect);
    // The record type's boxes are collected by the event above from now on; the type's
    // metatable is this state's own.
    lua_pushstring(L, "__gc");
    lua_pushvalue(L, tables);
    lua_pushcclosure(L, collectRecordBox, 1);
    lua_rawset(L, mt);
    lua_pushlightuserdata(L, &s_copyTablesKey);
    lua_pushvalue(L, tables);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_remove(L, mt);
    return true;
}

// Pushes a new box of the copy that the state collects: tolua_pushusertype followed by
// tolua_register_gc, with the looked-up tables at hand. A copy is a record nobody else has
// boxed (its last box was collected before it came back); should the cache still hold a box
// of it, the general push hands that one out as tolua++ would.
void pushCollectedCopy(lua_State* L, const SharedFighterRecord::Copy& handedOut)
{
    battleFighterInfo* const copy = handedOut.record;
    if (!pushCopyTables(L)) {
        toluafix::pushRecordedBox(L, copy, kRecordType);
        tolua_register_gc(L, lua_gettop(L));
        return;
    }
    const int tables = lua_gettop(L);
    lua_rawgeti(L, tables, kCache);
    const int cache = tables + 1;
    lua_pushlightuserdata(L, copy);
    lua_rawget(L, cache);
    const bool boxed = !lua_isnil(L, -1);
    lua_settop(L, cache);
    if (boxed || !lua_istable(L, cache)) {
        lua_settop(L, tables - 1);
        toluafix::pushRecordedBox(L, copy, kRecordType);
        tolua_register_gc(L, lua_gettop(L));
        return;
    }
    *static_cast<CopyBox*>(lua_newuserdata(L, sizeof(CopyBox))) = {copy, handedOut.handle};
    const int box = cache + 1;
    lua_pushlightuserdata(L, copy);
    lua_pushvalue(L, box);
    lua_rawset(L, cache);
    lua_rawgeti(L, tables, kMetatable);
    lua_setmetatable(L, box);
    lua_pushvalue(L, TOLUA_NOPEER);
    lua_setfenv(L, box);
    lua_rawgeti(L, tables, kCollected);
    lua_pushlightuserdata(L, copy);
    lua_rawgeti(L, tables, kMetatable);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    lua_replace(L, tables);
    lua_settop(L, tables);
}

int getSubInfo(lua_State* L)
{
    tolua_Error err;
    if (!toluafix_isself(L, 1, "Hero", 0, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err))
        toluafix_error(L, "#ferror in function 'getSubInfo'.", &err);
    auto* self = static_cast<Hero*>(tolua_tousertype(L, 1, nullptr));
    const int index = scriptexport_tonumber<int>(L, 2, 0);
    if (!self)
        toluafix_error(L, "invalid 'self' in function 'getSubInfo'", nullptr);
    // No note of the box for emptying it on the record's death: the record dies only after
    // its one box has been collected.
    pushCollectedCopy(L, self->shareSubInfo(index));
    return 1;
}

}  // namespace

int tolua_scriptexport_Hero_getSubInfo00(lua_State* L)
{
    return toluafix_guarded<getSubInfo>(L);
}
