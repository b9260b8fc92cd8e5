// What the action classes share: the copy convention, and the autoreleased results of their
// factories, copies and reverses.
#pragma once

#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

// A copyWithZone fills the object its zone names (a subclass is copying) or makes a new
// instance of its own class, hands the zone to its base class's copyWithZone so each class
// fills its own fields, then adds its own.
template <class T>
class CCZoneCopy {
public:
    explicit CCZoneCopy(CCZone* zone)
    {
        if (zone && zone->m_pCopyObject) {
            m_zone = zone;
        } else {
            m_own.m_pCopyObject = new T();
            m_zone = &m_own;
        }
    }
    CCZoneCopy(const CCZoneCopy&) = delete;
    CCZoneCopy& operator=(const CCZoneCopy&) = delete;

    // The zone to pass to the base class's copyWithZone: it always names the copy.
    CCZone* zone() const { return m_zone; }
    T* object() const { return static_cast<T*>(m_zone->m_pCopyObject); }
    T* operator->() const { return object(); }

private:
    CCZone m_own;
    CCZone* m_zone = nullptr;
};

template <class T>
T* ccAutoreleased(T* object)
{
    object->autorelease();
    return object;
}

// What a factory returns: the new object autoreleased once its initialisation succeeded,
// otherwise null (the half-made object is released).
template <class T>
T* ccAutoreleasedIf(T* object, bool initialised)
{
    if (initialised)
        return ccAutoreleased(object);
    object->release();  // the factory's own reference from new: the object never leaves it
    return nullptr;
}

// An autoreleased copy, for the wrapping actions' copies and the reverses that copy.
template <class T>
T* ccAutoreleasedCopy(T* action)
{
    return static_cast<T*>(action->copy()->autorelease());
}
template <class T, class Drop>
T* ccAutoreleasedCopy(const CCRefPtr<T, Drop>& action)
{
    return ccAutoreleasedCopy(action.get());
}

}  // namespace core2d
