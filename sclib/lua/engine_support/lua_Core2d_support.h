// Included first by the generated Core2d module: the entry support, the engine's names and
// the guards of the module's entries.
#pragma once

#include "tolua_entry.h"

#include "lua_Core2d_guards.h"

using namespace core2d;
