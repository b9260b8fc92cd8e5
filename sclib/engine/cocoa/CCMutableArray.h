// A retaining list of engine objects over a standard vector.
#pragma once

#include <vector>

#include "CCObject.h"

namespace core2d {

template <class T = CCObject*>
class CCMutableArray : public CCObject {
public:
    typedef std::vector<T> CCObjectArray;
    typedef typename CCObjectArray::iterator CCMutableArrayIterator;
    typedef typename CCObjectArray::reverse_iterator CCMutableArrayRevIterator;

    explicit CCMutableArray(unsigned int uSize = 0)
    {
        if (uSize != 0)
            m_array.reserve(uSize);
    }

    ~CCMutableArray() override { removeAllObjects(); }

    unsigned int count() const { return static_cast<unsigned int>(m_array.size()); }

    bool containsObject(T pObject) const
    {
        if (!pObject)
            return false;
        for (T e : m_array)
            if (e == pObject)
                return true;
        return false;
    }

    T getLastObject() const { return m_array.empty() ? nullptr : m_array.back(); }

    T getObjectAtIndex(unsigned int uIndex) const
    {
        CCAssert(uIndex < count(), "");
        return m_array[uIndex];
    }

    void addObject(T pObject)
    {
        if (!pObject)
            return;
        pObject->retain();  // the array's own reference of each element
        m_array.push_back(pObject);
    }

    void addObjectsFromArray(CCMutableArray<T>* pArray)
    {
        if (!pArray || pArray->count() == 0)
            return;
        m_array.reserve(count() + pArray->count());
        for (T e : pArray->m_array) {
            if (e)
                e->retain();  // the array's own reference of each element
            m_array.push_back(e);
        }
    }

    void insertObjectAtIndex(T pObject, unsigned int uIndex)
    {
        CCAssert(uIndex <= count(), "");
        if (!pObject)
            return;
        pObject->retain();  // the array's own reference of each element
        m_array.insert(m_array.begin() + uIndex, pObject);
    }

    void removeLastObject(bool bDeleteObject = true)
    {
        if (m_array.empty())
            return;
        T last = m_array.back();
        m_array.pop_back();
        if (bDeleteObject && last)
            last->release();  // the array's own reference of each element
    }

    void removeObject(T pObject, bool bDeleteObject = true)
    {
        if (!pObject)
            return;
        for (auto it = m_array.begin(); it != m_array.end(); ++it) {
            if (*it == pObject) {
                m_array.erase(it);
                if (bDeleteObject)
                    pObject->release();  // the array's own reference of each element
                return;
            }
        }
    }

    void removeObjectsInArray(CCMutableArray<T>* pDeleteArray)
    {
        if (!pDeleteArray)
            return;
        // Copy first: the array may be this one.
        std::vector<T> doomed = pDeleteArray->m_array;
        for (T e : doomed)
            removeObject(e, true);
    }

    void removeObjectAtIndex(unsigned int uIndex, bool bDeleteObject = true)
    {
        if (m_array.empty())
            return;
        CCAssert(uIndex < count(), "");
        T e = m_array[uIndex];
        m_array.erase(m_array.begin() + uIndex);
        if (bDeleteObject && e)
            e->release();  // the array's own reference of each element
    }

    void removeAllObjects(bool bDeleteObject = true)
    {
        // Swap out first so that a release that reaches back into this array sees it empty.
        std::vector<T> old;
        old.swap(m_array);
        if (bDeleteObject)
            for (T e : old)
                if (e)
                    e->release();  // the array's own reference of each element
        // The storage comes back when nothing was added meanwhile: arrays emptied every frame
        // (the autorelease pool) then fill again without growing anew.
        if (m_array.empty()) {
            old.clear();
            m_array.swap(old);
        }
    }

    void replaceObjectAtIndex(unsigned int uIndex, T pObject, bool bDeleteObject = true)
    {
        CCAssert(uIndex < count(), "");
        T old = m_array[uIndex];
        if (pObject)
            pObject->retain();  // the array's own reference of each element
        m_array[uIndex] = pObject;
        if (bDeleteObject && old)
            old->release();  // the array's own reference of each element
    }

    CCMutableArrayIterator begin() { return m_array.begin(); }
    CCMutableArrayIterator end() { return m_array.end(); }
    CCMutableArrayRevIterator rbegin() { return m_array.rbegin(); }
    CCMutableArrayRevIterator rend() { return m_array.rend(); }
    // The name scripts see for end().
    CCMutableArrayIterator endToLua() { return m_array.end(); }

    // An owned copy (count 1) holding the same elements, each retained once more.
    CCMutableArray<T>* copy()
    {
        CCMutableArray<T>* result = new CCMutableArray<T>(count());
        result->addObjectsFromArray(this);
        return result;
    }

    static CCMutableArray<T>* arrayWithArray(CCMutableArray<T>* pArray)
    {
        CCMutableArray<T>* result = pArray ? pArray->copy() : new CCMutableArray<T>();
        result->autorelease();
        return result;
    }

private:
    std::vector<T> m_array;
};

}  // namespace core2d
