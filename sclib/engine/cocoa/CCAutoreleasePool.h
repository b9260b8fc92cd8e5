// Batches of pending releases: the current pool takes over creation references and releases
// them when the director drains it at the end of every frame.
#pragma once

#include "CCMutableArray.h"
#include "CCObject.h"

namespace core2d {

class CCAutoreleasePool : public CCObject {
public:
    CCAutoreleasePool();
    ~CCAutoreleasePool() override;

    // Takes over one existing reference of the object; its count is unchanged.
    void addObject(CCObject* object);
    // Forgets the object without releasing it.
    void removeObject(CCObject* object);
    // Releases every pooled object once, in the order they were added.
    void clear();

    unsigned int count() const { return m_pManagedObjectArray->count(); }

private:
    // Storage for this many objects stays from frame to frame; more is given back when cleared.
    static constexpr unsigned int kKeptSlots = 1u << 16;
    CCMutableArray<CCObject*>* m_pManagedObjectArray;
};

class CCPoolManager {
public:
    CCPoolManager();
    ~CCPoolManager();

    static CCPoolManager* getInstance();

    void finalize();
    void push();
    void pop();
    void removeObject(CCObject* object);
    void addObject(CCObject* object);
    CCAutoreleasePool* getCurReleasePool();
    unsigned int poolCount() const { return m_pReleasePoolStack->count(); }

private:
    CCMutableArray<CCAutoreleasePool*>* m_pReleasePoolStack;
    CCAutoreleasePool* m_pCurReleasePool;  // top of the stack, not separately retained
};

}  // namespace core2d
