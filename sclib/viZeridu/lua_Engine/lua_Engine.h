// Registration of the makers' engine layer's script module "Engine".
#pragma once

struct lua_State;

// Registers the module into the state; returns 1. Runs no script code.
int tolua_Engine_open(lua_State* tolua_S);
