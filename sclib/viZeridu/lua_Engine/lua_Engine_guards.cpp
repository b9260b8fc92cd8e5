/*
 * Small engine entries for scripts: they pass empty strings instead of null to the transfer
 * thread, report a bad selector argument, and cap inflate lengths.
 */
#include "lua_Engine_guards.h"

#include "SCDataTransThread.h"
#include "SCString.h"

#include <string>

namespace engine_script {

void setParams(VIZeridu::SCDataTransThread* thread, const char* host, unsigned short port)
{
    thread->setParams(host ? host : "", port);
}

unsigned int getIpByHostName(VIZeridu::SCDataTransThread* thread, const char* name)
{
    return thread->getIpByHostName(name ? name : "");
}

void refuseSelector(lua_State* L, const char* argumentError)
{
    // The selector is the third argument, after the object and the target.
    tolua_Error err{};
    // Index 3 and the type name tell the error which argument failed and what it expected.
    err.index = 3;
    err.array = 0;
    err.type = "core2d::SEL_CallFunc";
    toluafix_error(L, argumentError, &err);
}

void checkInflate(const VIZeridu::SCString* text, int length)
{
    (void)text;
    // A length above the limit throws a ScriptError that names the length.
    if (length > kMaxInflatedLength)
        throw toluafix::ScriptError("error in function 'inflate': the length " + std::to_string(length) +
                                    " is beyond the longest string allowed");
}

}  // namespace engine_script
