// A fresh Lua engine per test with the game's script module opened, installed as the script
// engine, for tests of what scripts reach of the game.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCLuaEngine.h"
#include "lua_scriptexport.h"
#include "tolua_entry.h"
#include "tolua_fix.h"

namespace vqtest {

class GameScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = core2d::CCLuaEngine::engine();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        L = engine->getLuaState();
        tolua_scriptexport_open(L);
    }
    void TearDown() override
    {
        endFrame();
        EXPECT_EQ(lua_gettop(L), 0) << "a test left values on the Lua stack";
        core2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
    }

    // Runs the chunk; "" when it succeeds, else its error message.
    std::string run(const std::string& chunk)
    {
        std::string error;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* text = lua_tostring(L, -1);
            error = text ? text : "(error object)";
            lua_pop(L, 1);
        }
        return error;
    }
    void ok(const std::string& chunk) { EXPECT_EQ(run(chunk), "") << chunk; }

    // The value of an expression as text ("nil", "true", "false" for those).
    std::string value(const std::string& expression)
    {
        const std::string chunk = "return " + expression;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            ADD_FAILURE() << expression << ": " << lua_tostring(L, -1);
            lua_pop(L, 1);
            return "";
        }
        std::string text = lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                           : lua_isnil(L, -1)   ? "nil"
                                                : (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        lua_pop(L, 1);
        return text;
    }

    // Hands a native object to scripts as the global name, under the type name given.
    template <class T>
    void put(const char* name, T* object, const char* type)
    {
        toluafix_push<T>(L, object, type);
        lua_setglobal(L, name);
    }
    // The native object a global holds, or null.
    template <class T>
    T* object(const char* name)
    {
        lua_getglobal(L, name);
        T* value = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return value;
    }

    // Drains the autorelease pool, as the end of a frame does, and collects garbage.
    void endFrame()
    {
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        lua_gc(L, LUA_GCCOLLECT, 0);
    }

    core2d::CCLuaEngine* engine = nullptr;
    lua_State* L = nullptr;
};

}  // namespace vqtest
