#include "lua_scriptexport.h"

// The game's classes are not bound to scripts yet: the module registers nothing.
int tolua_scriptexport_open(lua_State* tolua_S)
{
    (void)tolua_S;
    return 1;
}
