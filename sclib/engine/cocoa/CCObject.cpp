#include "CCObject.h"

#include <atomic>

#include "CCAutoreleasePool.h"
#include "CCScriptSupport.h"

namespace core2d {

namespace {
std::atomic<uint32_t> g_objectCount{0};
}

uint32_t ccNextObjectID()
{
    return g_objectCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

CCObject* CCCopying::copyWithZone(CCZone* zone)
{
    (void)zone;
    CCAssert(0, "not implemented");
    return nullptr;
}

CCObject::CCObject() : m_uID(ccNextObjectID()), m_nLuaID(0), m_uReference(1), m_bManaged(false) {}

CCObject::~CCObject()
{
    // An object that dies while pooled leaves the pool without being released again.
    if (m_bManaged)
        CCPoolManager::getInstance()->removeObject(this);

    if (m_nLuaID) {
        CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (engine)
            engine->removeCCObjectByID(m_nLuaID);
    }
}

CCObject* CCObject::copy()
{
    return copyWithZone(nullptr);
}

void CCObject::release()
{
    CCAssert(m_uReference > 0, "reference count should greater than 0");
    --m_uReference;
    if (m_uReference == 0)
        delete this;
}

void CCObject::retain()
{
    CCAssert(m_uReference > 0, "reference count should greater than 0");
    ++m_uReference;
}

CCObject* CCObject::autorelease()
{
    CCAssert(this->m_bManaged == false, "object already in a pool");
    CCPoolManager::getInstance()->addObject(this);
    m_bManaged = true;
    return this;
}

bool CCObject::isEqual(const CCObject* object)
{
    return this == object;
}

void CCObject::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visitObject(this);
}

}  // namespace core2d
