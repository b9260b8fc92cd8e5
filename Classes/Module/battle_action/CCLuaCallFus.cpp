/*
 * Makes a zero-length action whose start passes the stored handler and data to the script engine's
 * integer-data call. execute does the same work and can be called again.
 */
#include "CCLuaCallFus.h"

#include "CCScriptSupport.h"

namespace core2d {

CCLuaCallFus::~CCLuaCallFus() = default;

CCLuaCallFus* CCLuaCallFus::create(int handler)
{
    auto* action = new CCLuaCallFus();
    action->initWithDuration(0);
    action->handler = handler;
    return action;
}

void CCLuaCallFus::startWithTarget(CCNode*)
{
    execute();
}

void CCLuaCallFus::execute()
{
    if (handler == 0)
        return;
    // With no script engine registered, the call is skipped.
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->executeFunctionWithIntegerData(handler, data);
}

}  // namespace core2d
