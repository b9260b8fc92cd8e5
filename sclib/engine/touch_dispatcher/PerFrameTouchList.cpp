#include "PerFrameTouchList.h"

#include "CCObject.h"
#include "CCTouchDelegateProtocol.h"

namespace core2d {

void PerFrameTouchList::add(CCTouchDelegate* pDelegate)
{
    if (!pDelegate)
        return;
    CCObject* object = dynamic_cast<CCObject*>(pDelegate);
    if (!object)
        return;
    object->retain();  // kept for the frame; entries hold raw pointers in a flat vector
    m_entries.push_back({pDelegate, object});
}

void PerFrameTouchList::clear()
{
    // Swapped out first: a receiver freed here may reach back into the dispatcher.
    std::vector<Entry> old;
    old.swap(m_entries);
    for (const Entry& e : old)
        e.object->release();  // the frame's reference taken by add
}

void PerFrameTouchList::takeFrom(PerFrameTouchList& other)
{
    if (&other == this)
        return;
    std::vector<Entry> old;
    old.swap(m_entries);
    m_entries.swap(other.m_entries);
    for (const Entry& e : old)
        e.object->release();  // the frame's reference taken by add
    // The emptied buffer goes back to the other list, so a steady frame allocates nothing.
    old.clear();
    if (other.m_entries.empty())
        other.m_entries.swap(old);
}

}  // namespace core2d
