// What the game module's SCString entries mend before the native call, where a script's
// arguments would reach past a text or an end (tolua_hook.lua calls the
// toluafix_guard_<Class>_<entry> macros defined here with the entry's converted arguments).
#pragma once

#include <algorithm>
#include <cstring>

#include "SCString.h"
#include "lua_Engine_guards.h"

namespace scriptexport {

// The constructor from a text and a count copies at most the text: the native copies count
// bytes whatever the text holds.
inline void guardNew(const char* text, int& count)
{
    if (count > 0)
        count = text ? static_cast<int>(::strnlen(text, static_cast<size_t>(count))) : 0;
}
template <class... Arguments>
void guardNew(Arguments&&...)
{
}

// replace(start, count, with) starts inside the text: a start before it is its beginning, a
// start past it its end (the count is the native's to cut).
inline void guardReplace(VIZeridu::SCString* self, int& start, int&, const VIZeridu::SCString*)
{
    start = std::clamp(start, 0, self->length());
}
template <class... Arguments>
void guardReplace(Arguments&&...)
{
}

}  // namespace scriptexport

#define toluafix_guard_SCString_new(...) scriptexport::guardNew(__VA_ARGS__)
#define toluafix_guard_SCString_new_local(...) scriptexport::guardNew(__VA_ARGS__)
#define toluafix_guard_SCString_replace(...) scriptexport::guardReplace(__VA_ARGS__)
// The engine module's cap on padding holds for this module's entry as well.
#define toluafix_guard_SCString_inflate(self, n, ...) engine_script::checkInflate(self, n)
