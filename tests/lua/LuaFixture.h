// A fresh Lua engine per test, installed as the script engine, with the probe class bound.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCLuaEngine.h"
#include "ScriptProbe.h"
#include "tolua_fix.h"

namespace vqtest {

class LuaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = core2d::CCLuaEngine::engine();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        L = engine->getLuaState();
        openScriptProbe(L);
    }

    void TearDown() override
    {
        EXPECT_EQ(lua_gettop(L), 0) << "a test left values on the Lua stack";
        core2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
    }

    // Evaluates an expression that yields a function and keeps it under a new handler id.
    int ref(const std::string& functionExpression)
    {
        const int top = lua_gettop(L);
        const std::string chunk = "return " + functionExpression;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_settop(L, top);
            return 0;
        }
        const int handler = tolua_ref_function(L, -1, 0);
        lua_settop(L, top);
        return handler;
    }

    // The global's value as text ("nil" when unset).
    std::string global(const char* name)
    {
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        const std::string value = text ? text : (lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : "nil");
        lua_pop(L, 1);
        return value;
    }

    core2d::CCLuaEngine* engine = nullptr;
    lua_State* L = nullptr;
};

}  // namespace vqtest
