/*
 * Implements the sortable element and its list, which holds one reference per entry: taken on add,
 * given back on each removal and when the list is destroyed. Tag lookups scan in list order and
 * record the tag searched for in a global. Sorting reorders the vector in place by sort key.
 */
#include "SCSortArray.h"

#include <algorithm>

namespace VIZeridu {

// Stays -1 until a search for a real tag; searching for -1 leaves it unchanged.
int Current_Find_Object_Tag = -1;

namespace {
bool byKey(SCSortObject* a, SCSortObject* b) { return a->getSortKey() < b->getSortKey(); }
}  // namespace

SCSortObject* SCSortObject::object()
{
    auto* o = new SCSortObject();
    o->autorelease();
    return o;
}

core2d::CCObject* SCSortObject::copyWithZone(core2d::CCZone* zone)
{
    SCSortObject* copy = nullptr;
    // A zone object of another type is ignored, and a new object is made instead.
    if (zone && zone->m_pCopyObject)
        copy = dynamic_cast<SCSortObject*>(zone->m_pCopyObject);
    if (!copy)
        copy = new SCSortObject();
    copy->setTag(getTag());
    copy->setSortKey(getSortKey());
    return copy;
}

SCSortArray::~SCSortArray() { removeAllObjects(); }

SCSortArray* SCSortArray::array()
{
    auto* a = new SCSortArray();
    a->autorelease();
    return a;
}

void SCSortArray::addObject(SCSortObject* obj)
{
    if (obj)
        addObject(obj, obj->getTag());
}

void SCSortArray::addObject(SCSortObject* obj, int tag)
{
    if (!obj)
        return;
    // The tag is overwritten before storing. Adding one object twice stores two entries and takes
    // two references.
    obj->setTag(tag);
    obj->retain();
    m_objects.push_back(obj);
}

void SCSortArray::removeObject(SCSortObject* obj)
{
    auto it = std::find(m_objects.begin(), m_objects.end(), obj);
    // Only the first matching entry is removed, with one reference; a duplicate stays.
    if (it == m_objects.end() || !obj)
        return;
    m_objects.erase(it);
    obj->release();
}

std::vector<SCSortObject*>::iterator SCSortArray::findTag(int tag)
{
    if (tag == -1)
        return m_objects.end();
    // Recorded before the scan, so it changes even when nothing matches.
    Current_Find_Object_Tag = tag;
    return std::find_if(m_objects.begin(), m_objects.end(), [tag](SCSortObject* o) { return o->getTag() == tag; });
}

void SCSortArray::removeObjectWithTag(int tag)
{
    auto it = findTag(tag);
    if (it == m_objects.end())
        return;
    SCSortObject* obj = *it;
    m_objects.erase(it);
    obj->release();
}

bool SCSortArray::isContainObject(SCSortObject* obj) const
{
    return std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end();
}

SCSortObject* SCSortArray::findObjectWithTag(int tag)
{
    auto it = findTag(tag);
    return it == m_objects.end() ? nullptr : *it;
}

void SCSortArray::removeAllObjects()
{
    // Emptied first, so a destructor that reaches back into this array sees it empty.
    std::vector<SCSortObject*> objects;
    objects.swap(m_objects);
    for (SCSortObject* o : objects)
        o->release();
}

void SCSortArray::quickSork() { std::sort(m_objects.begin(), m_objects.end(), byKey); }
void SCSortArray::stableSort() { std::stable_sort(m_objects.begin(), m_objects.end(), byKey); }

}  // namespace VIZeridu
