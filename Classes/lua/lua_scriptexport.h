// Registration of the game's script module "scriptexport".
#pragma once

struct lua_State;

// Registers the module into the state, after the engine's modules; returns 1. Runs no script code.
int tolua_scriptexport_open(lua_State* tolua_S);
