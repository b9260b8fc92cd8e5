#include "CCSet.h"

namespace core2d {

CCSet::CCSet() : m_pSet(new std::set<CCObject*>) {}

CCSet::CCSet(const CCSet& other) : CCObject(), m_pSet(new std::set<CCObject*>(*other.m_pSet))
{
    for (CCObject* o : *m_pSet)
        if (o)
            o->retain();  // a set holds one reference per member
}

CCSet::~CCSet()
{
    for (CCObject* o : *m_pSet)
        if (o)
            o->release();  // the set's reference of each member
    delete m_pSet;
}

CCSet* CCSet::copy()
{
    return new CCSet(*this);
}

CCSet* CCSet::mutableCopy()
{
    return copy();
}

void CCSet::addObject(CCObject* object)
{
    if (!object)
        return;
    // A member added again keeps its single entry and its single reference.
    if (m_pSet->insert(object).second)
        object->retain();  // the set's reference of the new member
}

void CCSet::removeObject(CCObject* object)
{
    if (!object)
        return;
    if (m_pSet->erase(object))
        object->release();  // the set's reference of the member removed
}

bool CCSet::containsObject(CCObject* object) const
{
    return m_pSet->count(object) != 0;
}

CCObject* CCSet::anyObject()
{
    for (CCObject* o : *m_pSet)
        if (o)
            return o;
    return nullptr;
}

}  // namespace core2d
