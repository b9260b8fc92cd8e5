// Included first by the generated game module: the entry support and the names the game's
// package files use unqualified.
#pragma once

#include "tolua_entry.h"

#include "PlatformSDK.h"

namespace VIZeridu {}

using namespace core2d;
using namespace VIZeridu;
using Platform::PlatformSDK;
