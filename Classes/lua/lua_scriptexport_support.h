// Included first by the generated game module: the entry support, the module's number rule and
// the names the game's package files use unqualified.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tolua_entry.h"

#include "PlatformSDK.h"
#include "lua_scriptexport_numbers.h"

namespace VIZeridu {}

using namespace core2d;
using namespace VIZeridu;
using Platform::PlatformSDK;
// Template and string type names as the scripts see them ("map<int,SCString>", `.string`).
using std::map;
using std::string;
using std::vector;
