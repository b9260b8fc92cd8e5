// The driver shared by the fuzz targets that call bound entries: scripts calling the bound
// entries with whatever they hold. The bytes pick a class, one of its entries, the object and
// the arguments (nil, numbers out of every range, NaN, strings, tables, functions, live boxes
// of other classes, boxes whose object died, field boxes and earlier results), and each call
// runs under pcall. Errors are fine; crashes, overruns, leaks and undefined behaviour are not.
// New classes, entries and global functions join by themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "CCActionTransform.h"
#include "CCActionManager.h"
#include "CCAutoreleasePool.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCLayer.h"
#include "CCLuaEngine.h"
#include "CCScheduler.h"
#include "CCSprite.h"
#include "tolua_entry.h"

namespace vqfuzz {

// The driver, given the input as a string. Entries that would touch files, folders (the
// writable folder is made on first use), settings, sounds, the network (a transport
// thread's run, name lookups, datagrams) or alerts, and those that keep or give up references
// by design (new, retain, release, autorelease, copy: a script that misuses them leaks or
// frees what others hold), are not called, nor the tolua++ run time's metamethods that share
// the class tables ("__gc", "__index", ...). `delete` is called: it refuses what others hold
// and the instances the engine shares.
inline constexpr char kDriver[] = R"(
local bytes, values, extraSkips = ...
local skip = { new = true, retain = true, release = true, autorelease = true, copy = true, run = true }
skip.saveBuffer = true  -- writes an image file under whatever name it is given
local extra = {}
for pattern in extraSkips:gmatch('%S+') do extra[#extra + 1] = pattern end
local function skipped(name)
    for _, pattern in ipairs(extra) do
        if name:find(pattern) then return true end
    end
    return skip[name] or name:find('File') or name:find('file') or name:find('Http')
        or name:find('connect') or name:find('MessageBox') or name:find('Alert')
        or name:find('Directory') or name:find('Udp') or name:find('HostName')
        or name:find('Writeable') or name:find('UserDefault') or name:find('Music') or name:find('Effect')
end
local registry = debug.getregistry()
local classes = {}
for name, class in pairs(_G) do
    if type(class) == 'table' and type(registry[class]) == 'string' and class ~= _G then
        local entries = {}
        for key, value in pairs(class) do
            if type(key) == 'string' and type(value) == 'function' and not key:find('^[%._]') and not skipped(key) then
                entries[#entries + 1] = key
            end
        end
        if #entries > 0 then
            table.sort(entries)
            classes[#classes + 1] = { name = name, class = class, entries = entries }
        end
    end
end
table.sort(classes, function(a, b) return a.name < b.name end)
-- The modules' global functions (point math, makers, drawing) as one more class; Lua's own
-- globals and the log (it would only flood the output) stay out.
local lua = {}
for name in ('assert collectgarbage dofile error gcinfo getfenv getmetatable ipairs load loadfile '
        .. 'loadstring module newproxy next pairs pcall print rawequal rawget rawset require select '
        .. 'setfenv setmetatable tonumber tostring type unpack xpcall'):gmatch('%S+') do lua[name] = true end
local globals, names = {}, {}
for name, value in pairs(_G) do
    if type(value) == 'function' and debug.getinfo(value, 'S').what == 'C' and not lua[name]
            and not skipped(name) and not name:find('Log') then
        globals[name] = value
        names[#names + 1] = name
    end
end
table.sort(names)
if #names > 0 then classes[#classes + 1] = { name = '(globals)', class = globals, entries = names } end
if #classes == 0 then return end

local at = 1
local function byte()
    local b = bytes:byte(at) or 0
    at = at + 1
    return b
end
local function pick(list)
    return list[byte() % #list + 1]
end
while at <= #bytes and #values < 200 do
    local c = pick(classes)
    local entry = c.class[pick(c.entries)]
    local count = byte() % 5
    local args = {}
    local receiver = byte()
    args[1] = receiver < 32 and c.class or values[receiver % #values + 1]
    for i = 2, count + 1 do
        args[i] = values[byte() % #values + 1]
    end
    local results = { pcall(entry, unpack(args, 1, count + 1)) }
    for i = 2, #results do
        if results[i] ~= nil then values[#values + 1] = results[i] end
    end
end
)";

template <class T>
void pushNew(lua_State* L, const char* type)
{
    T* object = new T();
    object->autorelease();
    toluafix_push<T>(L, object, type);
}

// Pushes a table of what scripts typically hold.
inline void pushValues(lua_State* L)
{
    lua_newtable(L);
    const int table = lua_gettop(L);
    int n = 0;
    auto add = [&] { lua_rawseti(L, table, ++n); };
    for (double number : {-1.0, 0.0, 1.0, 3.0, 1e10, -1e10, 4294967301.0, 0.0 / 0.0, 1.0 / 0.0}) {
        lua_pushnumber(L, number);
        add();
    }
    for (const char* text : {"", "abc", "12", "-1"}) {
        lua_pushstring(L, text);
        add();
    }
    lua_pushboolean(L, 1);
    add();
    lua_pushboolean(L, 0);
    add();
    lua_newtable(L);
    add();
    luaL_loadstring(L, "return 1");
    add();

    core2d::CCNode* node = new core2d::CCNode();
    node->autorelease();
    toluafix_push<core2d::CCNode>(L, node, "CCNode");
    add();
    pushNew<core2d::CCSprite>(L, "CCSprite");
    add();
    pushNew<core2d::CCLabelTTF>(L, "CCLabelTTF");
    add();
    pushNew<core2d::CCLabelBMFont>(L, "CCLabelBMFont");
    add();
    pushNew<core2d::CCLayer>(L, "CCLayer");
    add();
    toluafix_push<core2d::CCAction>(L, core2d::CCScaleTo::actionWithDuration(1, 2), "CCAction");
    add();
    // A box whose object died.
    core2d::CCNode* dead = new core2d::CCNode();
    toluafix_push<core2d::CCNode>(L, dead, "CCNode");
    add();
    dead->release();
    // Script-owned values and a field box of the live node.
    tolua_pushusertype(L, new core2d::CCPoint(1, 2), "CCPoint");
    tolua_register_gc(L, lua_gettop(L));
    add();
    tolua_pushusertype(L, new core2d::CCSize(3, 4), "CCSize");
    tolua_register_gc(L, lua_gettop(L));
    add();
    lua_rawgeti(L, table, n - 3);  // the node
    lua_getfield(L, -1, "anchorPoint");
    lua_remove(L, -2);
    add();
}

// Runs the driver over the input: the values of pushValues, then those that pushMore (a
// function of the state, may be null) appends to the table on top of the stack; entries whose
// names match one of the Lua patterns of extraSkips (separated by spaces) are not called.
inline void runBindingCalls(lua_State* L, const uint8_t* data, size_t size, const char* extraSkips = "",
                            void (*pushMore)(lua_State*) = nullptr)
{
    luaL_loadstring(L, kDriver);
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    pushValues(L);
    if (pushMore)
        pushMore(L);
    lua_pushstring(L, extraSkips);
    lua_pcall(L, 3, 0, 0);
    lua_settop(L, 0);

    // What a frame's end and a scene change would let go of.
    core2d::CCActionManager::sharedManager()->removeAllActions();
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectors();
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    lua_gc(L, LUA_GCCOLLECT, 0);
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
}

}  // namespace vqfuzz
