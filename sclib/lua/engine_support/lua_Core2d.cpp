#include "lua_Core2d.h"

// The engine's classes are not bound to scripts yet: the module registers nothing.
int tolua_Core2d_open(lua_State* tolua_S)
{
    (void)tolua_S;
    return 1;
}
