// What the Engine entries of the transport thread and of SCString test or mend before the
// native call: null texts become empty ones, native selectors cannot come from scripts, and
// a string may not be padded to a size no script needs (tolua_hook.lua calls the
// toluafix_guard_<Class>_<entry> macros defined here).
#pragma once

#include "tolua_entry.h"

namespace VIZeridu {
class SCDataTransThread;
class SCString;
}  // namespace VIZeridu

namespace engine_script {

// A nil host is the empty one: nothing to connect to.
void setParams(VIZeridu::SCDataTransThread* thread, const char* host, unsigned short port);
// A nil name resolves to nothing (0).
unsigned int getIpByHostName(VIZeridu::SCDataTransThread* thread, const char* name);

// Raises the argument error of a selector entry: a script has no native selector to give.
[[noreturn]] void refuseSelector(lua_State* L, const char* argumentError);

// Longest string inflate may make: padding is for display texts, not for memory.
constexpr int kMaxInflatedLength = 1 << 20;
void checkInflate(const VIZeridu::SCString* text, int length);

}  // namespace engine_script

#define toluafix_guard_SCDataTransThread_setSelectorOnInterrupt(...) \
    engine_script::refuseSelector(tolua_S, "#ferror in function 'setSelectorOnInterrupt'.")
#define toluafix_guard_SCDataTransThread_setSelectorOnConnectFailed(...) \
    engine_script::refuseSelector(tolua_S, "#ferror in function 'setSelectorOnConnectFailed'.")
#define toluafix_guard_SCDataTransThread_setSelectorOnConnectSuccess(...) \
    engine_script::refuseSelector(tolua_S, "#ferror in function 'setSelectorOnConnectSuccess'.")
#define toluafix_guard_SCString_inflate(self, n, ...) engine_script::checkInflate(self, n)
