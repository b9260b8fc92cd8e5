// A member that keeps an engine object alive: holding an object retains it, dropping it (reset,
// assignment of another object, destruction) releases it. C++ code that owns engine objects no
// script hands out keeps them in one of these instead of pairing retain() and release() by hand.
// The counts an object sees are the ones the hand-written pairs gave, so scripts and the
// autorelease contract notice no difference.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace core2d {

// What a holder does to an object just before it releases it. Most holders only release;
// holders of nodes or animations they drive themselves stop them first (cleanup()), so that
// nothing scheduled for the object outlives its place in the holder.
struct CCReleaseOnDrop {
    template <class T>
    static void beforeRelease(T*) {}
};
struct CCCleanupOnDrop {
    template <class T>
    static void beforeRelease(T* object) { object->cleanup(); }
};

template <class T, class Drop = CCReleaseOnDrop>
class CCRefPtr {
public:
    CCRefPtr() = default;
    CCRefPtr(std::nullptr_t) {}
    // Holds object (retains it); null holds nothing. Explicit, so that a function returning a
    // holder says whether it hands over a fresh reference (adopt) or shares one.
    explicit CCRefPtr(T* object) : m_object(object) { retainHeld(); }
    // Only plain holders copy: a copy of a cleanup holder would stop the object when the copy
    // goes, while the original still holds it.
    CCRefPtr(const CCRefPtr& other) : m_object(other.m_object)
    {
        static_assert(std::is_same_v<Drop, CCReleaseOnDrop>, "a cleanup holder moves, it does not copy");
        retainHeld();
    }
    CCRefPtr(CCRefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~CCRefPtr() { reset(); }

    // Takes over a reference the caller already owns (a fresh `new`), without retaining again.
    static CCRefPtr adopt(T* object)
    {
        CCRefPtr held;
        held.m_object = object;
        return held;
    }

    // The new object is retained before the old one is let go, so assigning an object that only
    // this holder keeps alive is safe. Holding the same object again drops and holds it anew:
    // a cleanup holder stops it, and the owner starts it again as it would any new object.
    CCRefPtr& operator=(T* object)
    {
        if (object)
            object->retain();
        drop(std::exchange(m_object, object));
        return *this;
    }
    CCRefPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }
    CCRefPtr& operator=(const CCRefPtr& other)
    {
        static_assert(std::is_same_v<Drop, CCReleaseOnDrop>, "a cleanup holder moves, it does not copy");
        return *this = other.m_object;
    }
    CCRefPtr& operator=(CCRefPtr&& other) noexcept
    {
        if (this != &other)
            drop(std::exchange(m_object, std::exchange(other.m_object, nullptr)));
        return *this;
    }

    // Lets the object go; the holder holds nothing afterwards, also while the release runs.
    void reset() { drop(std::exchange(m_object, nullptr)); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    // Reads like the raw pointer it replaces: getters return it, tests compare it. A temporary
    // holder gives no raw pointer: the object might go with it at the end of the statement.
    operator T*() const& { return m_object; }
    operator T*() const&& = delete;

private:
    void retainHeld()
    {
        if (m_object)
            m_object->retain();
    }
    static void drop(T* object)
    {
        if (!object)
            return;
        Drop::beforeRelease(object);
        object->release();
    }

    T* m_object = nullptr;
};

}  // namespace core2d
