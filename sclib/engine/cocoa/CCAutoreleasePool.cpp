#include "CCAutoreleasePool.h"

namespace core2d {

CCAutoreleasePool::CCAutoreleasePool() : m_pManagedObjectArray(new CCMutableArray<CCObject*>()) {}

CCAutoreleasePool::~CCAutoreleasePool()
{
    delete m_pManagedObjectArray;
}

void CCAutoreleasePool::addObject(CCObject* pObject)
{
    m_pManagedObjectArray->addObject(pObject);
    CCAssert(pObject->m_uReference > 1, "reference count should greager than 1");
    pObject->release();  // the array's reference replaces the creator's
}

void CCAutoreleasePool::removeObject(CCObject* pObject)
{
    m_pManagedObjectArray->removeObject(pObject, false);
}

void CCAutoreleasePool::clear()
{
    if (m_pManagedObjectArray->count() == 0)
        return;
    for (auto it = m_pManagedObjectArray->rbegin(); it != m_pManagedObjectArray->rend(); ++it) {
        if (!*it)
            break;
        (*it)->m_bManaged = false;
    }
    const unsigned int held = m_pManagedObjectArray->count();
    m_pManagedObjectArray->removeAllObjects();
    // The array keeps its storage for the next frame; after a burst (a script that made a
    // million objects in one frame) that storage would stay for good, so it goes.
    if (held > kKeptSlots && m_pManagedObjectArray->count() == 0) {
        delete m_pManagedObjectArray;
        m_pManagedObjectArray = new CCMutableArray<CCObject*>();
    }
}

// Constructed before the program's own start-up code runs, destroyed at exit.
static CCPoolManager s_poolManager;

CCPoolManager* CCPoolManager::getInstance()
{
    return &s_poolManager;
}

CCPoolManager::CCPoolManager()
    : m_pReleasePoolStack(new CCMutableArray<CCAutoreleasePool*>()), m_pCurReleasePool(nullptr)
{
}

CCPoolManager::~CCPoolManager()
{
    finalize();
    m_pCurReleasePool = nullptr;
    if (m_pReleasePoolStack->count() > 0)
        m_pReleasePoolStack->removeObjectAtIndex(0);
    delete m_pReleasePoolStack;
}

void CCPoolManager::finalize()
{
    for (CCAutoreleasePool* pool : *m_pReleasePoolStack) {
        if (!pool)
            break;
        pool->clear();
    }
}

void CCPoolManager::push()
{
    CCAutoreleasePool* pool = new CCAutoreleasePool();
    m_pCurReleasePool = pool;
    m_pReleasePoolStack->addObject(pool);
    pool->release();  // the stack is the pool's only owner
}

void CCPoolManager::pop()
{
    if (!m_pCurReleasePool)
        return;
    m_pCurReleasePool->clear();
    unsigned int count = m_pReleasePoolStack->count();
    if (count > 1) {
        m_pReleasePoolStack->removeObjectAtIndex(count - 1);
        m_pCurReleasePool = m_pReleasePoolStack->getObjectAtIndex(count - 2);
    }
}

void CCPoolManager::removeObject(CCObject* pObject)
{
    CCAssert(m_pCurReleasePool, "current auto release pool should not be null");
    m_pCurReleasePool->removeObject(pObject);
}

void CCPoolManager::addObject(CCObject* pObject)
{
    getCurReleasePool()->addObject(pObject);
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool()
{
    if (!m_pCurReleasePool)
        push();
    CCAssert(m_pCurReleasePool, "current auto release pool should not be null");
    return m_pCurReleasePool;
}

}  // namespace core2d
