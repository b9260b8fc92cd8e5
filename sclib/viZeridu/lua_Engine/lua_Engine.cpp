#include "lua_Engine.h"

// The makers' engine classes are not bound to scripts yet: the module registers nothing.
int tolua_Engine_open(lua_State* tolua_S)
{
    (void)tolua_S;
    return 1;
}
