// How the game module turns a script number (a double) into the number type an entry, a field
// setter or an array index takes. Unlike the engine modules, which keep the low bits as the
// 32-bit client's casts did, the game's scripts get the nearest value that fits: a server id
// or a count past the range becomes the largest one, never a small or negative number.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "tolua_entry.h"

namespace scriptexport {

// The conversion itself:
// - integers of 32 bits or more (int, long, enumerations) toward zero, clamped to the signed
//   32-bit range; unsigned ones clamped to 0 .. 4294967295;
// - char and short (either sign): that int cut to their width (its low 8 or 16 bits);
// - float: to single precision (beyond its range, the infinity of that sign); double as is;
// - NaN gives 0 for every integer type.
template <class T>
T saturate(double value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value != 0;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(saturate<int32_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return toluafix::narrow<T>(value);
    } else {
        static_assert(std::is_integral_v<T>, "numbers convert to arithmetic types");
        if (std::isnan(value))
            return 0;
        if constexpr (sizeof(T) < sizeof(int32_t)) {
            // Two's complement: the low bits of the saturated int.
            return static_cast<T>(static_cast<uint32_t>(saturate<int32_t>(value)));
        } else if constexpr (std::is_unsigned_v<T>) {
            if (!(value > 0))
                return 0;
            const double most = std::numeric_limits<uint32_t>::max();
            return static_cast<T>(value >= most ? most : std::trunc(value));
        } else {
            const double least = std::numeric_limits<int32_t>::min();
            const double most = std::numeric_limits<int32_t>::max();
            return static_cast<T>(value <= least ? least : value >= most ? most : std::trunc(value));
        }
    }
}

}  // namespace scriptexport

// The module's number rule, in the shape the generated entries call (see vq_tolua_module).
template <class T>
T scriptexport_tonumber(lua_State* L, int narg, lua_Number def)
{
    return scriptexport::saturate<T>(tolua_tonumber(L, narg, def));
}
