#include "tolua_fix.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "tolua_boxes.h"

namespace {

int s_function_ref_id = 0;  // the last handler id handed out; ids are never reused

// Pushes the registry table of the given name.
void pushRegistryTable(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Addresses are printed as the original 32-bit client did: the low 32 bits in hex.
unsigned int printableAddress(const void* ptr)
{
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(ptr));
}

// Index 0 and pseudo-indexes name no stack slot.
bool holdsIndex(lua_State* L, int lo)
{
    const int needed = lo < 0 ? -lo : lo;
    return lo != 0 && lua_gettop(L) >= needed;
}

// Whether the object recorded under refid was recorded under that type name.
bool isRecordedType(lua_State* L, int refid, const char* type)
{
    pushRegistryTable(L, TOLUA_REFID_TYPE_MAPPING);
    lua_rawgeti(L, -1, refid);
    const char* recorded = lua_tostring(L, -1);
    const bool same = recorded && std::strcmp(recorded, type) == 0;
    lua_pop(L, 2);
    return same;
}

}  // namespace

void tolua_prepare_ccobject_table(lua_State* L)
{
    for (const char* name : {TOLUA_REFID_PTR_MAPPING, TOLUA_REFID_TYPE_MAPPING, TOLUA_REFID_FUNCTION_MAPPING}) {
        lua_pushstring(L, name);
        lua_newtable(L);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

void tolua_record_ccobject(lua_State* L, int refid, int* p_refid, void* ptr, const char* type)
{
    if (!ptr || !p_refid || *p_refid != 0)
        return;
    // First time scripts see this object: remember it under its id.
    *p_refid = refid;

    pushRegistryTable(L, TOLUA_REFID_PTR_MAPPING);    /* stack: ptr_table */
    lua_pushinteger(L, refid);
    lua_pushlightuserdata(L, ptr);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    pushRegistryTable(L, TOLUA_REFID_TYPE_MAPPING);   /* stack: type_table */
    lua_pushinteger(L, refid);
    lua_pushstring(L, type);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

int tolua_pushusertype_ccobject(lua_State* L, int refid, int* p_refid, void* ptr, const char* type)
{
    if (!ptr || !p_refid) {
        lua_pushnil(L);
        return -1;
    }
    const bool first = *p_refid == 0;
    tolua_record_ccobject(L, refid, p_refid, ptr, type);
    // A box under the recorded type lies where the object's death looks first; only a box in
    // another type's cache needs a note (a script that makes a million nodes makes no notes).
    if (first || isRecordedType(L, *p_refid, type))
        toluafix::pushRecordedBox(L, ptr, type);
    else
        tolua_pushusertype(L, ptr, type);
    return 0;
}

namespace {

// The registry steps of a removal; the boxes of other caches are emptied by the caller.
int removeRecords(lua_State* L, int refid, void** removed)
{
    const int top = lua_gettop(L);

    pushRegistryTable(L, TOLUA_REFID_PTR_MAPPING);        /* stack: ptr_table */
    lua_pushinteger(L, refid);
    lua_rawget(L, -2);                                    /* stack: ptr_table ptr */
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    if (!ptr) {
        lua_settop(L, top);
        return -2;
    }
    *removed = ptr;
    lua_pushinteger(L, refid);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    pushRegistryTable(L, TOLUA_REFID_TYPE_MAPPING);       /* stack: type_table */
    lua_pushinteger(L, refid);
    lua_rawget(L, -2);                                    /* stack: type_table type */
    if (lua_type(L, -1) != LUA_TSTRING) {
        lua_settop(L, top);
        printf("[LUA ERROR] remove CCObject with NULL type, refid: %d, ptr: %x\n", refid, printableAddress(ptr));
        return -1;
    }
    // The name stays valid while the string is on the stack.
    const char* type = lua_tostring(L, -1);
    lua_pushinteger(L, refid);
    lua_pushnil(L);
    lua_rawset(L, -4);                                    /* stack: type_table type */

    // The type's own ubox when its metatable has one, else tolua++'s shared one.
    luaL_getmetatable(L, type);                           /* stack: type_table type mt */
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);                                /* stack: ... mt ubox */
    } else {
        lua_pushnil(L);
    }
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return -3;
    }

    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);                                    /* stack: ... ubox ud */
    if (lua_isnil(L, -1)) {
        lua_settop(L, top);
        return -3;
    }
    void** ud = static_cast<void**>(lua_touserdata(L, -1));
    if (!ud) {
        printf("[LUA ERROR] remove CCObject with NULL userdata, refid: %d, ptr: %x, type: %s\n", refid,
               printableAddress(ptr), type);
        lua_settop(L, top);
        return -1;
    }
    *ud = nullptr;  // the script handle stays, empty
    lua_pop(L, 1);                                        /* stack: ... ubox */
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -3);

    lua_settop(L, top);
    return 0;
}

}  // namespace

int tolua_remove_ccobject_by_refid(lua_State* L, int refid)
{
    if (refid == 0)
        return -1;
    void* ptr = nullptr;
    const int result = removeRecords(L, refid, &ptr);
    toluafix::forgetMadeByScript(static_cast<unsigned int>(refid));  // the record's id is the object's
    // Boxes of other type names, of tolua.cast and of fields die with the object too.
    if (ptr)
        toluafix::emptyBoxesOf(L, ptr);
    return result;
}

int tolua_ref_function(lua_State* L, int lo, int def)
{
    (void)def;
    if (!holdsIndex(L, lo) || !lua_isfunction(L, lo))
        return 0;
    // Read the function first: pushing the table shifts relative indexes.
    lua_pushvalue(L, lo);                                 /* stack: ... func */
    pushRegistryTable(L, TOLUA_REFID_FUNCTION_MAPPING);   /* stack: ... func table */
    const int refid = ++s_function_ref_id;
    lua_pushinteger(L, refid);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
    return refid;
}

void tolua_remove_function_by_refid(lua_State* L, int refid)
{
    pushRegistryTable(L, TOLUA_REFID_FUNCTION_MAPPING);
    lua_pushinteger(L, refid);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

int tolua_isfunction(lua_State* L, int lo, tolua_Error* err)
{
    if (holdsIndex(L, lo) && lua_isfunction(L, lo))
        return 1;
    err->index = lo;
    err->array = 0;
    err->type = "[not function]";
    return 0;
}
