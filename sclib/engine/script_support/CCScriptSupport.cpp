#include "CCScriptSupport.h"

namespace core2d {

namespace {
CCScriptEngineManager* s_pSharedManager = nullptr;

void removeScriptObject(int32_t nLuaID)
{
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->removeCCObjectByID(nLuaID);
}
}  // namespace

CCScriptEngineManager* CCScriptEngineManager::sharedManager()
{
    if (!s_pSharedManager)
        s_pSharedManager = new CCScriptEngineManager();
    return s_pSharedManager;
}

void CCScriptEngineManager::purgeSharedManager()
{
    delete s_pSharedManager;
    s_pSharedManager = nullptr;
}

CCScriptEngineManager::~CCScriptEngineManager()
{
    removeScriptEngine();
}

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* pScriptEngine)
{
    // Retain first: setting the engine already held must not free it.
    CC_SAFE_RETAIN(pScriptEngine);  // the manager's reference; the engine is a protocol scripts also see
    CC_SAFE_RELEASE(m_pScriptEngine);  // the manager's reference of the engine it replaces
    m_pScriptEngine = pScriptEngine;
    CCObject::setScriptObjectRemover(&removeScriptObject);
}

void CCScriptEngineManager::forgetHandler(int handler)
{
    if (handler && m_pScriptEngine)
        m_pScriptEngine->removeLuaHandler(handler);
}

void CCScriptEngineManager::removeScriptEngine()
{
    CCScriptEngineProtocol* engine = m_pScriptEngine;
    m_pScriptEngine = nullptr;
    CC_SAFE_RELEASE(engine);  // the manager's reference, after the pointer is cleared
}

CCTouchScriptHandlerEntry* CCTouchScriptHandlerEntry::entryWithHandler(int nHandler, bool bIsMultiTouches,
                                                                       int nPriority, bool bSwallowsTouches)
{
    CCTouchScriptHandlerEntry* entry = new CCTouchScriptHandlerEntry();
    entry->m_nHandler = nHandler;
    entry->m_bIsMultiTouches = bIsMultiTouches;
    entry->m_nPriority = nPriority;
    entry->m_bSwallowsTouches = bSwallowsTouches;
    entry->autorelease();
    return entry;
}

CCTouchScriptHandlerEntry::~CCTouchScriptHandlerEntry()
{
    CCScriptEngineManager::sharedManager()->forgetHandler(m_nHandler);
}

}  // namespace core2d
