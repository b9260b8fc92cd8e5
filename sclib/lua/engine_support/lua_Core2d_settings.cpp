/*
 * A store pointer is compared with the current shared store, and any mismatch raises. The sound
 * resource name goes to the shared engine.
 */
#include "lua_Core2d_settings.h"

#include "CCUserDefault.h"
#include "SimpleAudioEngine.h"
#include "tolua_entry.h"

namespace core2d_script {

void checkCurrentStore(const char* entry, const core2d::CCUserDefault* store)
{
    if (store != core2d::CCUserDefault::sharedUserDefaultIfAny())
        throw toluafix::ScriptError(std::string("invalid 'self' in function '") + entry + "'");
}

void setSoundResource(const char* name)
{
    SoundKit::SimpleAudioEngine::sharedEngine()->setResource(name);
}

}  // namespace core2d_script
