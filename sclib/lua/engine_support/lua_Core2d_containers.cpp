/*
 * Throws the ScriptError shared by the container guards, naming the entry and the reason.
 */
#include "lua_Core2d_containers.h"

namespace core2d_script {

void refuseEntry(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

}  // namespace core2d_script
