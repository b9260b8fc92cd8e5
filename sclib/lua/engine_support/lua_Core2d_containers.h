// Preconditions of the Core2d entries of the array and dictionary templates and CCString that
// scripts can break: capacities no allocation can hold, indexes the templates assert on, a nil object stored in a dictionary, a
// removal under a dictionary's iteration cursor (the cursor would point into freed storage)
// and a nil text for a new string. The entries test them first and raise a Lua error (or, for
// the removals, end the iteration first).
#pragma once

#include <string>

#include "CCMutableArray.h"
#include "CCMutableDictionary.h"
#include "lua_Core2d_array.h"
#include "tolua_entry.h"

namespace core2d_script {

[[noreturn]] void refuseEntry(const char* entry, const char* reason);

template <class T>
void checkArrayIndex(const char* entry, core2d::CCMutableArray<T>* array, unsigned int index, bool endAllowed)
{
    if (endAllowed ? index > array->count() : index >= array->count())
        refuseEntry(entry, "index out of range");
}

inline void checkDictionaryValue(const void* object)
{
    if (!object)
        refuseEntry("setObject", "Argument must be non-nil");
}

// Removing entries ends an iteration in progress, as dictionaryWithDictionary does.
template <class K, class V>
void endIterationFirst(core2d::CCMutableDictionary<K, V>* dictionary)
{
    dictionary->endToLua();
}

// A dictionary copy of nothing is nil, as the factories answer what they cannot make.
template <class K, class V>
core2d::CCMutableDictionary<K, V>* copyDictionary(core2d::CCMutableDictionary<K, V>* source)
{
    return source ? core2d::CCMutableDictionary<K, V>::dictionaryWithDictionary(source) : nullptr;
}

// The text of a new string: nil makes the empty string (the variant without text).
inline void textOrEmpty() {}
inline void textOrEmpty(const char*& text)
{
    if (!text)
        text = "";
}

}  // namespace core2d_script

#define toluafix_guard_CCMutableArray_CCObject___getObjectAtIndex(a, i) core2d_script::checkArrayIndex("getObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCSpriteFrame___getObjectAtIndex(a, i) core2d_script::checkArrayIndex("getObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCFiniteTimeAction___getObjectAtIndex(a, i) core2d_script::checkArrayIndex("getObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCObject___removeObjectAtIndex(a, i, ...) core2d_script::checkArrayIndex("removeObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCSpriteFrame___removeObjectAtIndex(a, i, ...) core2d_script::checkArrayIndex("removeObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCFiniteTimeAction___removeObjectAtIndex(a, i, ...) core2d_script::checkArrayIndex("removeObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCObject___insertObjectAtIndex(a, o, i) core2d_script::checkArrayIndex("insertObjectAtIndex", a, i, true)
#define toluafix_guard_CCMutableArray_CCSpriteFrame___insertObjectAtIndex(a, o, i) core2d_script::checkArrayIndex("insertObjectAtIndex", a, i, true)
#define toluafix_guard_CCMutableArray_CCFiniteTimeAction___insertObjectAtIndex(a, o, i) core2d_script::checkArrayIndex("insertObjectAtIndex", a, i, true)
#define toluafix_guard_CCMutableArray_CCObject___replaceObjectAtIndex(a, i, ...) core2d_script::checkArrayIndex("replaceObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCSpriteFrame___replaceObjectAtIndex(a, i, ...) core2d_script::checkArrayIndex("replaceObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableArray_CCFiniteTimeAction___replaceObjectAtIndex(a, i, ...) core2d_script::checkArrayIndex("replaceObjectAtIndex", a, i, false)
#define toluafix_guard_CCMutableDictionary_std__string_CCObject___setObject(d, o, k) core2d_script::checkDictionaryValue(o)
#define toluafix_guard_CCMutableDictionary_std__string_CCObject___removeObjectForKey(d, k) core2d_script::endIterationFirst(d)
#define toluafix_guard_CCMutableDictionary_std__string_CCObject___removeAllObjects(d) core2d_script::endIterationFirst(d)
#define toluafix_guard_CCMutableArray_CCObject___new(size) core2d_script::checkCapacity("new", size)
#define toluafix_guard_CCMutableArray_CCSpriteFrame___new(size) core2d_script::checkCapacity("new", size)
#define toluafix_guard_CCMutableArray_CCFiniteTimeAction___new(size) core2d_script::checkCapacity("new", size)
#define toluafix_guard_CCString_new(...) core2d_script::textOrEmpty(__VA_ARGS__)
