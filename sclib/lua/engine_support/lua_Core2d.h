// Registration of the engine's script module "Core2d".
#pragma once

struct lua_State;

// Registers the module into the state; returns 1. Runs no script code.
int tolua_Core2d_open(lua_State* tolua_S);
