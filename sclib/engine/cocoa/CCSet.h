// An ordered set of engine objects (ordered by address), the container of touches.
#pragma once

#include <set>

#include "CCObject.h"

namespace core2d {

typedef std::set<CCObject*>::iterator CCSetIterator;

class CCSet : public CCObject {
public:
    CCSet();
    CCSet(const CCSet& other);
    CCSet& operator=(const CCSet&) = delete;
    ~CCSet() override;

    // Owned copies (count 1); both behave the same.
    CCSet* copy();
    CCSet* mutableCopy();

    int count() const { return static_cast<int>(m_pSet->size()); }
    void addObject(CCObject* object);
    // The object must be a member.
    void removeObject(CCObject* object);
    bool containsObject(CCObject* object) const;
    CCSetIterator begin() { return m_pSet->begin(); }
    CCSetIterator end() { return m_pSet->end(); }
    CCObject* anyObject();

private:
    std::set<CCObject*>* m_pSet;
};

}  // namespace core2d
