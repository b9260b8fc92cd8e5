#include "CCObject.h"

#include <atomic>

#include "CCAutoreleasePool.h"

namespace core2d {

namespace {
std::atomic<uint32_t> g_objectCount{0};
// Ids are taken from the shared counter in blocks: objects are made on worker threads too, and
// one locked increment per object is a large part of making small objects (strings, records).
// Within a thread ids still rise by one per object.
constexpr uint32_t kIdBlock = 4096;
thread_local uint32_t t_nextId = 0;
thread_local uint32_t t_idsLeft = 0;
std::atomic<CCObject::ScriptObjectRemover> s_scriptObjectRemover{nullptr};
}  // namespace

uint32_t ccNextObjectID()
{
    if (t_idsLeft == 0) {
        t_nextId = g_objectCount.fetch_add(kIdBlock, std::memory_order_relaxed) + 1;
        t_idsLeft = kIdBlock;
    }
    --t_idsLeft;
    return t_nextId++;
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
        if (ScriptObjectRemover remove = s_scriptObjectRemover.load(std::memory_order_acquire))
            remove(m_nLuaID);
    }
}

void CCObject::setScriptObjectRemover(ScriptObjectRemover remover)
{
    s_scriptObjectRemover.store(remover, std::memory_order_release);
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
