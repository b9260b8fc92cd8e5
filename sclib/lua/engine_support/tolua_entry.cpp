#include "tolua_entry.h"

#include <cstring>
#include <unordered_set>

#include "CCNode.h"
#include "tolua_boxes.h"
#include "tolua_index.h"

namespace toluafix {

namespace {

const char kCheckBases[] = "toluafix_check_bases";  // metatable -> metatable tests accept next
constexpr int kMaxChainLength = 64;                 // no registered chain comes near

// Integer keys of a class metatable under which it keeps the type names (light userdata of the
// entries' name literals) that its boxes have passed a test for. A class's bases only grow
// once registered, so a pass stays a pass; failures are not kept.
constexpr int kPassedUsertype = -7101;  // tolua_isusertype
constexpr int kPassedChain = -7102;     // chainReaches

// Whether the class of the box at lo passed the test kept under slot for type before.
bool passedBefore(lua_State* L, int lo, int slot, const char* type)
{
    if (!lua_getmetatable(L, lo))
        return false;                          /* stack: mt */
    lua_rawgeti(L, -1, slot);                  /* stack: mt passed */
    bool passed = false;
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, const_cast<char*>(type));
        lua_rawget(L, -2);
        passed = lua_toboolean(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return passed;
}

void rememberPass(lua_State* L, int lo, int slot, const char* type)
{
    if (!lua_getmetatable(L, lo))
        return;                                /* stack: mt */
    lua_rawgeti(L, -1, slot);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, slot);
    }                                          /* stack: mt passed */
    lua_pushlightuserdata(L, const_cast<char*>(type));
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

// Pushes the registry's table of extra bases, or nothing (false) when none was registered.
bool pushCheckBases(lua_State* L)
{
    lua_pushstring(L, kCheckBases);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

// Whether the metatable chain of the userdata at lo (the chain method lookup follows),
// continued by the extra bases, reaches the metatable of type; with throughExtraBaseOnly, only
// a chain that needed an extra base to get there counts. A "const" prefix on either
// side does not matter: a const box's metatable chain passes through the plain one.
bool chainReaches(lua_State* L, int lo, const char* type, bool throughExtraBaseOnly)
{
    if (std::strncmp(type, "const ", 6) == 0)
        type += 6;
    const int top = lua_gettop(L);
    luaL_getmetatable(L, type);                /* stack: target */
    if (!lua_istable(L, -1) || !lua_getmetatable(L, lo)) {
        lua_settop(L, top);
        return false;
    }                                          /* stack: target mt */
    bool found = false;
    bool extraUsed = false;
    for (int step = 0; step < kMaxChainLength; ++step) {
        if (lua_rawequal(L, top + 1, -1)) {
            found = extraUsed || !throughExtraBaseOnly;
            break;
        }
        if (!lua_getmetatable(L, -1)) {
            extraUsed = true;
            if (!pushCheckBases(L))
                break;
            lua_pushvalue(L, -2);
            lua_rawget(L, -2);                 /* stack: target mt bases next */
            lua_remove(L, -2);
            if (!lua_istable(L, -1))
                break;
        }
        lua_replace(L, top + 2);
    }
    lua_settop(L, top);
    return found;
}

bool isEmptiedBox(lua_State* L, int lo)
{
    if (lua_type(L, lo) != LUA_TUSERDATA)
        return false;
    // A userdata too short for an address (made by a script, then given a class's metatable)
    // holds no object: it is read as an emptied box, never past its end.
    if (lua_objlen(L, lo) < sizeof(void*))
        return true;
    void** slot = static_cast<void**>(lua_touserdata(L, lo));
    return !*slot;
}

// Whether the state deletes the value at ptr when its box is collected (tolua_register_gc).
bool isCollected(lua_State* L, void* ptr)
{
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool collected = false;
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, ptr);
        lua_rawget(L, -2);
        collected = !lua_isnil(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return collected;
}

int failed(int lo, const char* type, tolua_Error* err)
{
    err->index = lo;
    err->array = 0;
    err->type = type;
    return 0;
}

}  // namespace

int raiseCaught(lua_State* L, const EntryError* entry, const char* text)
{
    if (entry) {
        tolua_Error record = entry->record;
        tolua_error(L, entry->message, entry->hasRecord ? &record : nullptr);
        return 0;
    }
    return luaL_error(L, "%s", text);
}

void pushTracked(lua_State* L, core2d::CCObject* object, void* value, const char* type)
{
    if (!object) {
        lua_pushnil(L);
        return;
    }
    tolua_pushusertype_ccobject(L, static_cast<int>(object->m_uID), &object->m_nLuaID, value, type);
}

void pushFieldOfObject(lua_State* L, core2d::CCObject* owner, void* value, const char* type)
{
    // The owner must be recorded to be told of its death; it is at index 1 under its type.
    if (owner->m_nLuaID == 0) {
        lua_getmetatable(L, 1);
        lua_rawget(L, LUA_REGISTRYINDEX);
        const char* ownerType = lua_tostring(L, -1);
        tolua_record_ccobject(L, static_cast<int>(owner->m_uID), &owner->m_nLuaID, owner,
                              ownerType ? ownerType : "CCObject");
        lua_pop(L, 1);
    }
    tolua_pushusertype(L, value, type);
    tieFieldBox(L, -1, owner);
}

void pushFieldOfValue(lua_State* L, void* owner, void* value, const char* type)
{
    tolua_pushusertype(L, value, type);
    if (lua_isnil(L, -1))
        return;
    // A field of a field still lives in the first owner's storage. An owner that native code
    // holds (not one the state collects, nor a field kept alive by its own owner) may go while
    // scripts hold its fields: they are emptied with its boxes.
    if (void* first = tiedOwnerOf(L, 1))
        tieFieldBox(L, -1, first);
    else if (!isAnchored(L, 1) && !isCollected(L, owner))
        tieFieldBox(L, -1, owner);
    anchorOwner(L, -1, 1);
}

bool isFieldBox(lua_State* L, int lo)
{
    return tiedOwnerOf(L, lo) != nullptr || isAnchored(L, lo);
}

bool isConstBox(lua_State* L, int lo)
{
    if (!lua_getmetatable(L, lo))
        return false;
    lua_rawget(L, LUA_REGISTRYINDEX);
    const char* type = lua_tostring(L, -1);
    const bool isConst = type && std::strncmp(type, "const ", 6) == 0;
    lua_pop(L, 1);
    return isConst;
}

namespace {
// Object ids are never reused, so an id stays marked after its object is gone harmlessly.
std::unordered_set<unsigned int> s_sharedIds;
}  // namespace

void markShared(const core2d::CCObject* object)
{
    s_sharedIds.insert(object->m_uID);
}

bool isShared(const core2d::CCObject* object)
{
    return object && s_sharedIds.count(object->m_uID) != 0;
}

namespace {
// The ids of live objects that scripts made (see markMadeByScript); an id leaves when its object
// dies (forgetMadeByScript, from the death hook of tolua_fix.cpp).
std::unordered_set<unsigned int> s_madeIds;
}  // namespace

void markMadeByScript(const core2d::CCObject* object)
{
    s_madeIds.insert(object->m_uID);
}

bool isMadeByScript(const core2d::CCObject* object)
{
    return object && s_madeIds.count(object->m_uID) != 0;
}

void forgetMadeByScript(unsigned int id)
{
    s_madeIds.erase(id);
}

bool hasParent(core2d::CCObject* object)
{
    const core2d::CCNode* node = dynamic_cast<core2d::CCNode*>(object);
    return node && const_cast<core2d::CCNode*>(node)->getParent();
}

}  // namespace toluafix

int toluafix_isobject(lua_State* L, int lo, const char* type, tolua_Error* err)
{
    if (lua_isnil(L, lo))
        return 1;
    if (lua_type(L, lo) == LUA_TUSERDATA) {
        if (toluafix::passedBefore(L, lo, toluafix::kPassedChain, type))
            return 1;
        if (toluafix::chainReaches(L, lo, type, false) && toluafix::boxIsOfType(L, lo, type)) {
            toluafix::rememberPass(L, lo, toluafix::kPassedChain, type);
            return 1;
        }
    }
    return toluafix::failed(lo, type, err);
}

int toluafix_isargument(lua_State* L, int lo, const char* type, int def, int nilAllowed, tolua_Error* err)
{
    if (def && lua_isnone(L, lo))
        return 1;
    if (lua_isnil(L, lo))
        return nilAllowed ? 1 : toluafix::failed(lo, type, err);
    if (lua_type(L, lo) == LUA_TUSERDATA && !toluafix::isEmptiedBox(L, lo) && toluafix::chainReaches(L, lo, type, false) &&
        toluafix::boxIsOfType(L, lo, type))
        return 1;
    return toluafix::failed(lo, type, err);
}

int toluafix_isself(lua_State* L, int lo, const char* type, int def, tolua_Error* err)
{
    // tolua++ looks a table up for a wrapped object through the table's index event, which
    // on a class table ends in a bare "attempt to call a nil value": a class table called
    // where an object belongs is simply not one.
    if (lua_istable(L, lo)) {
        lua_pushvalue(L, lo);
        lua_rawget(L, LUA_REGISTRYINDEX);
        const bool classTable = lua_isstring(L, -1);
        lua_pop(L, 1);
        if (classTable)
            return toluafix::failed(lo, type, err);
    }
    // A box's class remembers that it passed: tolua_isusertype walks the class chain. Only
    // boxes are remembered, as tolua_isusertype also lets nil and absent values pass.
    const bool box = lua_type(L, lo) == LUA_TUSERDATA;
    if (box && toluafix::passedBefore(L, lo, toluafix::kPassedUsertype, type))
        return 1;
    if (!tolua_isusertype(L, lo, type, def, err))
        return 0;
    if (box && !toluafix::boxIsOfType(L, lo, type))
        return toluafix::failed(lo, type, err);
    if (box)
        toluafix::rememberPass(L, lo, toluafix::kPassedUsertype, type);
    return 1;
}

int toluafix_isusertype_arg(lua_State* L, int lo, const char* type, int def, tolua_Error* err)
{
    // A type declared to be accepted where its base is expected (an armature where a node is)
    // passes too; the type sets fixed at registration stay as they are for everything else.
    if (!toluafix_isself(L, lo, type, def, err) &&
        !(lua_type(L, lo) == LUA_TUSERDATA && toluafix::chainReaches(L, lo, type, true)))
        return 0;
    if (toluafix::isEmptiedBox(L, lo))
        return toluafix::failed(lo, type, err);
    return 1;
}

int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err)
{
    (void)type;
    if (def && lua_isnone(L, lo))
        return 1;
    return tolua_isfunction(L, lo, err);
}

void toluafix_set_default_collector(lua_State* L, const char* type, lua_CFunction collector)
{
    luaL_getmetatable(L, type);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, ".collector");
        lua_rawget(L, -2);
        const bool has = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!has) {
            lua_pushstring(L, ".collector");
            lua_pushcfunction(L, collector);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

void toluafix_add_check_base(lua_State* L, const char* type, const char* base)
{
    if (!toluafix::pushCheckBases(L)) {
        lua_newtable(L);
        lua_pushstring(L, toluafix::kCheckBases);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    luaL_getmetatable(L, type);
    luaL_getmetatable(L, base);
    if (lua_istable(L, -2) && lua_istable(L, -1))
        lua_rawset(L, -3);
    else
        lua_pop(L, 2);
    lua_pop(L, 1);
}

void toluafix_module_opened(lua_State* L)
{
    toluafix::refreshCaches(L);
    toluafix::installFastIndex(L);
    toluafix::installCheckedCast(L);
}
