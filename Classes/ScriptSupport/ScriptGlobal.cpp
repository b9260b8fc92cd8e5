/*
 * Calls a named global script function through the installed engine; a null name or no engine
 * gives 0.
 */
#include "ScriptGlobal.h"

#include "CCScriptSupport.h"

int callScriptGlobal(const char* name)
{
    core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    return engine && name ? engine->executeGlobalFunction(name) : 0;
}
