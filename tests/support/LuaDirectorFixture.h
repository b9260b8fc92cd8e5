// A running director (see DirectorFixture) with the Lua engine installed as the script engine,
// for tests that follow input from the view to Lua handlers. Header only: tests of libraries
// that link the script host (scripthost, widgets and above) may include it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "CCLuaEngine.h"
#include "DirectorFixture.h"
#include "tolua_fix.h"

namespace vqtest {

class LuaDirectorFixture : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(core2d::CCLuaEngine::engine());
        L = core2d::CCLuaEngine::engine()->getLuaState();
    }
    void TearDown() override
    {
        // The director first: nodes leaving the stage free their handlers in the engine.
        DirectorFixture::TearDown();
        core2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
    }

    // Runs a chunk that returns a function and keeps that function under a new handler id.
    int handler(const char* chunk)
    {
        if (luaL_loadstring(L, chunk) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_settop(L, 0);
            return 0;
        }
        const int id = tolua_ref_function(L, -1, 0);
        lua_settop(L, 0);
        return id;
    }
    // The global's value as text ("nil" when it is none).
    std::string global(const char* name)
    {
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        const std::string value = text ? text : "nil";
        lua_pop(L, 1);
        return value;
    }

    // Runs the chunk; "" when it succeeds, else its error message.
    std::string run(const std::string& chunk)
    {
        std::string error;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0)
            error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error object)";
        lua_settop(L, 0);
        return error;
    }
    void ok(const std::string& chunk) { EXPECT_EQ(run(chunk), "") << chunk; }
    void setGlobal(const char* name, const std::string& value)
    {
        lua_pushstring(L, value.c_str());
        lua_setglobal(L, name);
    }
    // The engine object a global holds, or null.
    template <class T>
    T* object(const char* name)
    {
        lua_getglobal(L, name);
        T* value = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return value;
    }

    lua_State* L = nullptr;
};

}  // namespace vqtest
