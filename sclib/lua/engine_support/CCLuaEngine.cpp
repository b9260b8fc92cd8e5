#include "CCLuaEngine.h"

#include <cmath>
#include <climits>

#include "tolua_fix.h"  // first: it brings in the Lua headers with C linkage

extern "C" {
#include <lualib.h>
}

#include "CCDirector.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "lua_Core2d.h"
#include "lua_Engine.h"

namespace core2d {

namespace {

CCLuaEngine* s_engine = nullptr;

// A result the native caller can use: numbers (and numeric strings) lose their fraction,
// booleans are 1 or 0, anything else is 0.
int resultAsInt(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) ? 1 : 0;
    case LUA_TNUMBER:
    case LUA_TSTRING:
        break;
    default:
        return 0;
    }
    const double value = lua_tonumber(L, index);  // 0 for a string that is not a number
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

enum class CallResult { Ok, Error, Escaped };

// A protected call without a message handler, within the state's limits. A native exception
// escaping the called code clears the whole stack, since nothing is known about what it left
// there. Inlined into every caller: it is on the path of every script call.
[[gnu::always_inline]] inline CallResult protectedCall(CCLuaLimits& limits, lua_State* L, int nargs, int nresults)
{
    CCLuaLimits::Call call(limits);
    try {
        const int status = lua_pcall(L, nargs, nresults, 0);
        if (status == 0)
            return CallResult::Ok;
        limits.reportFailure(status);
        return CallResult::Error;
    } catch (...) {
        lua_settop(L, 0);
        return CallResult::Escaped;
    }
}

CCPoint glLocation(CCTouch* touch)
{
    return CCDirector::sharedDirector()->convertToGL(touch->locationInView());
}

}  // namespace

CCLuaEngine* CCLuaEngine::engine()
{
    if (!s_engine) {
        s_engine = new CCLuaEngine();
        s_engine->init();
        s_engine->autorelease();
    }
    return s_engine;
}

CCLuaEngine::~CCLuaEngine()
{
    // Objects freed while the state closes must not reach back into it.
    m_state = nullptr;
    m_handlerThread = nullptr;
    m_limits.closeState();
    if (s_engine == this)
        s_engine = nullptr;
}

bool CCLuaEngine::init()
{
    m_state = m_limits.newState();
    if (!m_state)
        return false;
    luaL_openlibs(m_state);
    tolua_Core2d_open(m_state);
    tolua_Engine_open(m_state);
    tolua_prepare_ccobject_table(m_state);

    // A thread of the state whose first stack slot holds the handler table: calls reach the
    // table by stack index instead of a hash lookup in the registry.
    m_handlerThread = lua_newthread(m_state);
    m_handlerThreadRef = luaL_ref(m_state, LUA_REGISTRYINDEX);
    lua_pushstring(m_handlerThread, TOLUA_REFID_FUNCTION_MAPPING);
    lua_rawget(m_handlerThread, LUA_REGISTRYINDEX);
    return true;
}

void CCLuaEngine::removeCCObjectByID(int nLuaID)
{
    if (m_state)
        tolua_remove_ccobject_by_refid(m_state, nLuaID);
}

void CCLuaEngine::removeLuaHandler(int nHandler)
{
    if (m_state)
        tolua_remove_function_by_refid(m_state, nHandler);
}

void CCLuaEngine::addSearchPath(const char* path)
{
    if (!path)
        return;
    lua_getglobal(m_state, "package");
    if (!lua_istable(m_state, -1)) {
        lua_pop(m_state, 1);
        return;
    }
    lua_getfield(m_state, -1, "path");
    const char* current = lua_tostring(m_state, -1);
    lua_pushfstring(m_state, "%s;%s/?.lua", current ? current : "", path);
    lua_setfield(m_state, -3, "path");
    lua_pop(m_state, 2);
}

int CCLuaEngine::executeString(const char* codes)
{
    if (!codes)
        return 1;
    const int top = lua_gettop(m_state);
    if (luaL_loadstring(m_state, codes) != 0) {
        lua_gc(m_state, LUA_GCCOLLECT, 0);
        lua_settop(m_state, top);
        return 1;
    }
    const CallResult called = protectedCall(m_limits, m_state, 0, LUA_MULTRET);
    lua_gc(m_state, LUA_GCCOLLECT, 0);
    if (called == CallResult::Escaped)
        return 1;
    // Nothing reads what a chunk returns; dropping it keeps the stack from growing.
    lua_settop(m_state, top);
    return called == CallResult::Ok ? 0 : 1;
}

int CCLuaEngine::executeScriptFile(const char* filename)
{
    if (!filename)
        return 1;
    const int top = lua_gettop(m_state);
    if (luaL_loadfile(m_state, filename) != 0) {
        lua_settop(m_state, top);
        return 1;
    }
    const CallResult called = protectedCall(m_limits, m_state, 0, LUA_MULTRET);
    if (called == CallResult::Escaped)
        return 1;
    lua_settop(m_state, top);
    return called == CallResult::Ok ? 0 : 1;
}

int CCLuaEngine::executeGlobalFunction(const char* functionName)
{
    if (!functionName)
        return 0;
    lua_getglobal(m_state, functionName);
    if (!lua_isfunction(m_state, -1)) {
        lua_pop(m_state, 1);
        return 0;
    }
    const CallResult called = protectedCall(m_limits, m_state, 0, 1);
    if (called == CallResult::Escaped)
        return 0;
    if (called == CallResult::Error) {
        lua_pop(m_state, 1);
        return 0;
    }
    // Only numbers count here; a boolean result gives 0.
    const int result = lua_isnumber(m_state, -1) ? resultAsInt(m_state, -1) : 0;
    lua_pop(m_state, 1);
    return result;
}

int CCLuaEngine::executeFunctionByRefID(int nHandler, int numArgs)
{
    lua_State* L = m_state;
    const int base = lua_gettop(L) - numArgs;  // the height before the arguments were pushed
    if (numArgs < 0 || base < 0)
        return 0;

    lua_rawgeti(m_handlerThread, 1, nHandler);
    if (!lua_isfunction(m_handlerThread, -1)) {
        lua_pop(m_handlerThread, 1);
        lua_settop(L, base);
        return 0;
    }
    lua_xmove(m_handlerThread, L, 1);                        /* stack: args func */
    lua_insert(L, -(numArgs + 1));                           /* stack: func args */

    const CallResult called = protectedCall(m_limits, L, numArgs, 1);
    if (called == CallResult::Escaped)
        return 0;
    const int result = called == CallResult::Ok ? resultAsInt(L, -1) : 0;
    lua_settop(L, base);
    return result;
}

int CCLuaEngine::executeFunctionWithIntegerData(int nHandler, int data)
{
    lua_pushinteger(m_state, data);
    return executeFunctionByRefID(nHandler, 1);
}

int CCLuaEngine::executeFunctionWithFloatData(int nHandler, float data)
{
    lua_pushnumber(m_state, data);
    return executeFunctionByRefID(nHandler, 1);
}

int CCLuaEngine::executeFunctionWithBooleanData(int nHandler, bool data)
{
    lua_pushboolean(m_state, data);
    return executeFunctionByRefID(nHandler, 1);
}

int CCLuaEngine::executeFunctionWith2IntegerData(int nHandler, int data1, int data2)
{
    lua_pushinteger(m_state, data1);
    lua_pushinteger(m_state, data2);
    return executeFunctionByRefID(nHandler, 2);
}

int CCLuaEngine::executeFunctionWithIntegerString(int nHandler, int data, const char* text)
{
    lua_pushinteger(m_state, data);
    lua_pushstring(m_state, text);
    return executeFunctionByRefID(nHandler, 2);
}

int CCLuaEngine::executeFunctionWithString(int nHandler, const char* text)
{
    lua_pushstring(m_state, text);
    return executeFunctionByRefID(nHandler, 1);
}

int CCLuaEngine::executeFunctionWith2String(int nHandler, const char* text1, const char* text2)
{
    lua_pushstring(m_state, text1);
    lua_pushstring(m_state, text2);
    return executeFunctionByRefID(nHandler, 2);
}

int CCLuaEngine::executeFunctionWith3IntegerData(int nHandler, int data1, int data2, int data3)
{
    lua_pushinteger(m_state, data1);
    lua_pushinteger(m_state, data2);
    lua_pushinteger(m_state, data3);
    return executeFunctionByRefID(nHandler, 3);
}

int CCLuaEngine::executeFunctionWith2IntegerString(int nHandler, int data1, int data2, const char* text)
{
    lua_pushinteger(m_state, data1);
    lua_pushinteger(m_state, data2);
    lua_pushstring(m_state, text);
    return executeFunctionByRefID(nHandler, 3);
}

int CCLuaEngine::executeTouchEvent(int nHandler, int eventType, CCTouch* pTouch)
{
    if (!pTouch)
        return 0;
    const CCPoint location = glLocation(pTouch);
    lua_pushinteger(m_state, eventType);
    lua_pushnumber(m_state, location.x);
    lua_pushnumber(m_state, location.y);
    return executeFunctionByRefID(nHandler, 3);
}

int CCLuaEngine::executeTouchesEvent(int nHandler, int eventType, CCSet* pTouches)
{
    lua_pushinteger(m_state, eventType);
    lua_newtable(m_state);
    if (pTouches) {
        int index = 1;
        for (CCObject* object : *pTouches) {
            CCTouch* touch = dynamic_cast<CCTouch*>(object);
            if (!touch)
                continue;
            const CCPoint location = glLocation(touch);
            lua_pushnumber(m_state, location.x);
            lua_rawseti(m_state, -2, index++);
            lua_pushnumber(m_state, location.y);
            lua_rawseti(m_state, -2, index++);
        }
    }
    return executeFunctionByRefID(nHandler, 2);
}

int CCLuaEngine::executeSchedule(int nHandler, float dt)
{
    return executeFunctionWithFloatData(nHandler, dt);
}

void CCLuaEngine::addLuaLoader(lua_CFunction func)
{
    if (!func)
        return;
    lua_getglobal(m_state, "package");                /* stack: package */
    if (!lua_istable(m_state, -1)) {
        lua_pop(m_state, 1);
        return;
    }
    lua_getfield(m_state, -1, "loaders");             /* stack: package loaders */
    if (!lua_istable(m_state, -1)) {
        lua_pop(m_state, 2);
        return;
    }
    // Shift entries 2..n up by one to free slot 2, after the preload loader.
    for (int i = static_cast<int>(lua_objlen(m_state, -1)); i >= 2; --i) {
        lua_rawgeti(m_state, -1, i);
        lua_rawseti(m_state, -2, i + 1);
    }
    lua_pushcfunction(m_state, func);
    lua_rawseti(m_state, -2, 2);
    lua_setfield(m_state, -2, "loaders");
    lua_pop(m_state, 1);
}

}  // namespace core2d
