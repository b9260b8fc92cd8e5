/*
 * Stores a new handler id in its slot and has the engine, when present, drop the one replaced.
 */
#include "SCScriptHandler.h"

#include "CCScriptSupport.h"

namespace VIZeridu {

void replaceScriptHandler(int& slot, int handler)
{
    // Re-setting the same id drops nothing.
    if (slot == handler)
        return;
    const int old = slot;
    slot = handler;
    if (!old)
        return;
    if (core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->removeLuaHandler(old);
}

}  // namespace VIZeridu
