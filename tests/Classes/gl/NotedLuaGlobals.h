// Script globals that note their own names: once installed, every global that nothing defines is
// a function appending its name to the Lua list `calls`, so that tests can follow which globals
// native code called, in order.
#pragma once

#include <string>
#include <vector>

#include "CCLuaEngine.h"

namespace vqtest {

// The chunk that installs the noting globals (run it in the test's Lua state).
inline const char* noteUndefinedGlobals()
{
    return "calls = {}\n"
           "setmetatable(_G, {__index = function(t, k)\n"
           "  if type(k) ~= 'string' or k:sub(1, 1) == '_' or k:sub(1, 5) == 'tolua' then return nil end\n"
           "  return function() calls[#calls + 1] = k end\n"
           "end})";
}

// The names noted since the last look, in order; the list empties.
inline std::vector<std::string> notedGlobals(lua_State* L)
{
    std::vector<std::string> out;
    lua_getglobal(L, "calls");
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        out.emplace_back(lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_setglobal(L, "calls");
    return out;
}

}  // namespace vqtest
