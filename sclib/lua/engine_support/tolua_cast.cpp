#include "tolua_cast.h"

#include <cstring>

#include "tolua_boxes.h"
#include "tolua_entry.h"

namespace toluafix {

namespace {

const char kRttiTable[] = "toluafix_rtti";  // type name -> light userdata of its RttiEntry

const char* withoutConst(const char* type)
{
    return std::strncmp(type, "const ", 6) == 0 ? type + 6 : type;
}

const RttiEntry* rttiOf(lua_State* L, const char* type)
{
    lua_pushstring(L, kRttiTable);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return nullptr;
    }
    lua_pushstring(L, withoutConst(type));
    lua_rawget(L, -2);
    const auto* entry = static_cast<const RttiEntry*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return entry;
}

// The type name a box was pushed under, or null for anything else.
const char* boxTypeName(lua_State* L, int lo)
{
    if (lua_type(L, lo) != LUA_TUSERDATA || !lua_getmetatable(L, lo))
        return nullptr;
    lua_rawget(L, LUA_REGISTRYINDEX);
    const char* name = lua_tostring(L, -1);  // interned by the registry, which keeps it
    lua_pop(L, 1);
    return name;
}

}  // namespace

bool boxIsOfType(lua_State* L, int lo, const char* type)
{
    const char* sourceName = boxTypeName(L, lo);
    if (!sourceName || std::strcmp(sourceName, withoutConst(type)) == 0 ||
        std::strcmp(withoutConst(sourceName), withoutConst(type)) == 0)
        return true;
    const RttiEntry* to = rttiOf(L, type);
    const RttiEntry* from = to ? rttiOf(L, sourceName) : nullptr;
    void* value = from ? tolua_tousertype(L, lo, nullptr) : nullptr;
    if (!value)
        return true;
    core2d::CCObject* object = from->toObject(value);
    return !object || to->fromObject(object) != nullptr;
}

namespace {

// tolua.cast(object, typeName): the same object under another type name; nil for nil, an
// emptied box or no name. Where both types have run-time type information the object's
// dynamic type decides (and the pointer is adjusted to the target's part of the object);
// otherwise only a type the box already passes as is allowed.
int checkedCast(lua_State* L)
{
    void* value = lua_type(L, 1) == LUA_TUSERDATA ? tolua_tousertype(L, 1, nullptr) : nullptr;
    const char* target = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (lua_islightuserdata(L, 1))
        return luaL_error(L, "error in function 'cast': a light userdata has no type to check");
    if (!value || !target) {
        lua_pushnil(L);
        return 1;
    }
    const RttiEntry* to = rttiOf(L, target);
    const char* sourceName = boxTypeName(L, 1);
    const RttiEntry* from = sourceName ? rttiOf(L, sourceName) : nullptr;
    void* const source = value;
    if (to && from) {
        core2d::CCObject* object = from->toObject(value);
        value = object ? to->fromObject(object) : nullptr;
    } else {
        tolua_Error err;
        if (!toluafix_isargument(L, 1, target, 0, 0, &err))
            value = nullptr;
    }
    if (!value)
        return luaL_error(L, "error in function 'cast': the %s given is not a %s", sourceName ? sourceName : "value",
                          withoutConst(target));
    tolua_pushusertype(L, value, target);
    // A secondary base lies elsewhere in the object: its box is emptied with the object's.
    if (value != source) {
        void* owner = tiedOwnerOf(L, 1);
        tieFieldBox(L, -1, owner ? owner : source);
    }
    return 1;
}

}  // namespace

void registerRtti(lua_State* L, const char* type, const RttiEntry* entry)
{
    lua_pushstring(L, kRttiTable);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, kRttiTable);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushstring(L, type);
    lua_pushlightuserdata(L, const_cast<RttiEntry*>(entry));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void installCheckedCast(lua_State* L)
{
    lua_getglobal(L, "tolua");
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "cast");
        lua_pushcfunction(L, checkedCast);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

}  // namespace toluafix
