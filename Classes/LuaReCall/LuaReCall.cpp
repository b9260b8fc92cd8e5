#include "LuaReCall.h"

#include "CCScriptSupport.h"

LuaReCall* LuaReCall::s_singleton = nullptr;

LuaReCall* LuaReCall::getSingleton()
{
    if (!s_singleton)
        s_singleton = new LuaReCall();
    return s_singleton;
}

void LuaReCall::purgeSingleton()
{
    // Released rather than deleted: a recall under way holds the instance until it ends.
    LuaReCall* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}

LuaReCall::~LuaReCall()
{
    if (processInfo)
        processInfo->release();
}

void LuaReCall::setProcessInfo(core2d::CCObject* object)
{
    if (object)
        object->retain();
    if (processInfo)
        processInfo->release();
    processInfo = object;
}

void LuaReCall::reCall()
{
    // Cleared before the calls, so that a callback that recalls finds the mailbox empty.
    core2d::CCObject* callTarget = target;
    core2d::SEL_CallFuncO callSelector = selector;
    const int scriptHandler = handler;
    target = nullptr;
    selector = nullptr;
    handler = 0;

    retain();
    if (callTarget && callSelector)
        (callTarget->*callSelector)(this);
    if (scriptHandler != 0) {
        if (core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeFunctionWithIntegerData(scriptHandler, 0);
    }
    release();
}
