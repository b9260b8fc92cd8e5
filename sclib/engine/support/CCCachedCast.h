// A dynamic_cast for lookups that run on every frame or finger move (the map scene under the
// running scene, the acting unit among the map's elements). A cast walks the class hierarchy and
// compares type names; these lookups meet the same few classes again and again. So each target
// type remembers, for the last class it met, where the target part sits in the whole object:
// the same class seen from the same base part again costs one table read instead of a walk.
#pragma once

#include <cstddef>
#include <typeinfo>

namespace core2d {

template <class T, class S>
T* cachedCast(S* p)
{
    if (!p)
        return nullptr;
    // What the last cast met: its class, where the source part sat in the whole object (a class
    // can hold a base twice) and where the target part sits (none: the cast failed).
    struct Seen {
        const std::type_info* type = nullptr;
        std::ptrdiff_t sourceAt = 0;
        std::ptrdiff_t targetAt = 0;
        bool hit = false;
    };
    static thread_local Seen seen;
    char* whole = static_cast<char*>(dynamic_cast<void*>(p));
    const std::type_info* type = &typeid(*p);
    const std::ptrdiff_t sourceAt = reinterpret_cast<char*>(p) - whole;
    if (type == seen.type && sourceAt == seen.sourceAt)
        return seen.hit ? reinterpret_cast<T*>(whole + seen.targetAt) : nullptr;
    T* cast = dynamic_cast<T*>(p);
    seen.type = type;
    seen.sourceAt = sourceAt;
    seen.hit = cast != nullptr;
    seen.targetAt = cast ? reinterpret_cast<char*>(cast) - whole : 0;
    return cast;
}

}  // namespace core2d
