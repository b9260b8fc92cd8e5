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

bool CCAutoreleasePool::takeOut(CCObject* pObject)
{
    // Looked for from the newest: an object deleted in the frame that made it is near the end,
    // and its slot is emptied rather than closed, so a script that makes and deletes a
    // million nodes in one frame costs a million steps, not a million squared.
    for (auto it = m_pManagedObjectArray->rbegin(); it != m_pManagedObjectArray->rend(); ++it) {
        if (*it == pObject) {
            *it = nullptr;  // its reference goes with it: it is dying, or was released by hand
            ++m_uHoles;
            return true;
        }
    }
    return false;
}

void CCAutoreleasePool::removeObject(CCObject* pObject)
{
    takeOut(pObject);
}

void CCAutoreleasePool::clear()
{
    if (m_pManagedObjectArray->count() == 0)
        return;
    for (CCObject* object : *m_pManagedObjectArray)
        if (object)
            object->m_bManaged = false;
    m_uHoles = 0;  // the array is swapped out before any release can add to it again
    m_pManagedObjectArray->removeAllObjects();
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
    // Usually in the current pool; an object autoreleased before a push waits in an older one.
    for (auto it = m_pReleasePoolStack->rbegin(); it != m_pReleasePoolStack->rend(); ++it)
        if (*it && (*it)->takeOut(pObject))
            return;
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
