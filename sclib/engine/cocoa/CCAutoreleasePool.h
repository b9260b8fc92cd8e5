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
    // Forgets the object if this pool holds it; whether it did.
    bool takeOut(CCObject* object);
    // Releases every pooled object once, in the order they were added.
    void clear();

    unsigned int count() const { return m_pManagedObjectArray->count() - m_uHoles; }

private:
    // Objects taken out leave an empty slot (null) behind, so that the others keep theirs.
    CCMutableArray<CCObject*>* m_pManagedObjectArray;
    unsigned int m_uHoles = 0;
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
