// A Lua engine with the binding modules, plus what tests need before the factories of the
// later runs are bound: objects made in C++ and pushed the way the bindings push them, and
// chunks run with their error text returned.
#pragma once

#include <string>
#include <vector>

#include "LuaFixture.h"

namespace vqtest {

// Registers the globals testPoint(x, y), testSize(w, h) (script-owned values), testSprite(),
// testLabelTTF(), testLabelBMFont(), testLayer() (autoreleased, tracked under their class)
// and testAction() (a one-second scale action). Makes sure the class CCAction exists.
void openTestFactories(lua_State* L);

class BindingFixture : public LuaFixture {
protected:
    void SetUp() override
    {
        LuaFixture::SetUp();
        openTestFactories(L);
    }

    // Runs the chunk; "" when it succeeds, else its error message.
    std::string run(const std::string& chunk)
    {
        const int top = lua_gettop(L);
        std::string error;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* text = lua_tostring(L, -1);
            error = text ? text : "(error object)";
        }
        lua_settop(L, top);
        return error;
    }

    // Runs the chunk and fails the test when it raises an error.
    void ok(const std::string& chunk) { EXPECT_EQ(run(chunk), "") << chunk; }

    // The value of a global expression as a number.
    double number(const std::string& expression)
    {
        const std::string chunk = "return " + expression;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            ADD_FAILURE() << expression << ": " << lua_tostring(L, -1);
            lua_settop(L, 0);
            return 0;
        }
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    // The values of an expression list as numbers (booleans as 1 and 0), in order.
    std::vector<double> numbers(const std::string& expressions)
    {
        const int top = lua_gettop(L);
        const std::string chunk = "return " + expressions;
        std::vector<double> values;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            ADD_FAILURE() << expressions << ": " << lua_tostring(L, -1);
            lua_settop(L, top);
            return values;
        }
        for (int i = top + 1; i <= lua_gettop(L); ++i)
            values.push_back(lua_isboolean(L, i) ? lua_toboolean(L, i) : lua_tonumber(L, i));
        lua_settop(L, top);
        return values;
    }

    // The native object behind a global's box (null for nil or an emptied box).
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
};

}  // namespace vqtest
