// Included first by the generated Engine module: the entry support and the names of the
// engine and of the makers' engine layer. The module is compiled into the script host's
// library, whose registries its entries use.
#pragma once

#include "tolua_entry.h"

namespace VIZeridu {}

using namespace core2d;
using namespace VIZeridu;
