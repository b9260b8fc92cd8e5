#include "CCScriptSupport.h"

#include "CCScheduler.h"

namespace core2d {

namespace {
CCScriptEngineManager* s_pSharedManager = nullptr;
int s_nSchedulerEntryCount = 0;

void forgetHandler(int handler)
{
    if (!handler)
        return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->removeLuaHandler(handler);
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
    CC_SAFE_RETAIN(pScriptEngine);
    CC_SAFE_RELEASE(m_pScriptEngine);
    m_pScriptEngine = pScriptEngine;
}

void CCScriptEngineManager::removeScriptEngine()
{
    CCScriptEngineProtocol* engine = m_pScriptEngine;
    m_pScriptEngine = nullptr;
    CC_SAFE_RELEASE(engine);
}

CCSchedulerScriptHandlerEntry::CCSchedulerScriptHandlerEntry()
    : m_pTimer(nullptr), m_bPaused(false), m_bMarkedForDeletion(false), m_nHandler(0), m_nEntryID(0)
{
}

CCSchedulerScriptHandlerEntry* CCSchedulerScriptHandlerEntry::entryWithHandler(int nHandler, float fInterval,
                                                                               bool bPaused)
{
    CCSchedulerScriptHandlerEntry* entry = new CCSchedulerScriptHandlerEntry();
    entry->initWithHandler(nHandler, fInterval, bPaused);
    entry->autorelease();
    return entry;
}

bool CCSchedulerScriptHandlerEntry::initWithHandler(int nHandler, float fInterval, bool bPaused)
{
    m_pTimer = new CCTimer();
    m_pTimer->initWithScriptHandler(nHandler, fInterval);
    m_bPaused = bPaused;
    m_nHandler = nHandler;
    m_nEntryID = ++s_nSchedulerEntryCount;
    return true;
}

CCSchedulerScriptHandlerEntry::~CCSchedulerScriptHandlerEntry()
{
    CC_SAFE_RELEASE(m_pTimer);
    forgetHandler(m_nHandler);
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
    forgetHandler(m_nHandler);
}

}  // namespace core2d
