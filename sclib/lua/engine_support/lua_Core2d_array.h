// Preconditions of the Core2d entries of CCArray that scripts can break: the engine stops the
// program on some (indexes of objectAtIndex, insertObject, exchangeObjectAtIndex, an empty
// removeLastObject) and corrupts memory on others (unchecked indexes, nil objects and arrays
// dereferenced, a capacity no allocation can hold). The entries test them first and raise a
// Lua error instead.
#pragma once

namespace core2d {
class CCArray;
class CCObject;
}  // namespace core2d

namespace core2d_script {

// Far beyond what a script holds; an array of this many pointers is 32 MiB.
constexpr unsigned int kMaxArrayCapacity = 1u << 22;

void checkIndex(const char* entry, core2d::CCArray* array, unsigned int index);
void checkInsert(core2d::CCArray* array, core2d::CCObject* object, unsigned int index);
void checkNotEmpty(const char* entry, core2d::CCArray* array);
void checkObjectGiven(const char* entry, const void* object);
void checkHeld(const char* entry, core2d::CCArray* array, core2d::CCObject* object);
void checkCapacity(const char* entry, unsigned int capacity);

}  // namespace core2d_script

#define toluafix_guard_CCArray_objectAtIndex(array, index) core2d_script::checkIndex("objectAtIndex", array, index)
#define toluafix_guard_CCArray_removeObjectAtIndex(array, index) \
    core2d_script::checkIndex("removeObjectAtIndex", array, index)
#define toluafix_guard_CCArray_fastRemoveObjectAtIndex(array, index) \
    core2d_script::checkIndex("fastRemoveObjectAtIndex", array, index)
#define toluafix_guard_CCArray_exchangeObjectAtIndex(array, index1, index2) \
    (core2d_script::checkIndex("exchangeObjectAtIndex", array, index1),     \
     core2d_script::checkIndex("exchangeObjectAtIndex", array, index2))
#define toluafix_guard_CCArray_insertObject(array, object, index) core2d_script::checkInsert(array, object, index)
#define toluafix_guard_CCArray_removeLastObject(array) core2d_script::checkNotEmpty("removeLastObject", array)
#define toluafix_guard_CCArray_addObject(array, object) core2d_script::checkObjectGiven("addObject", object)
#define toluafix_guard_CCArray_addObjectsFromArray(array, other) \
    core2d_script::checkObjectGiven("addObjectsFromArray", other)
#define toluafix_guard_CCArray_removeObjectsInArray(array, other) \
    core2d_script::checkObjectGiven("removeObjectsInArray", other)
#define toluafix_guard_CCArray_exchangeObject(array, object1, object2) \
    (core2d_script::checkHeld("exchangeObject", array, object1),       \
     core2d_script::checkHeld("exchangeObject", array, object2))
#define toluafix_guard_CCArray_arrayWithCapacity(capacity) core2d_script::checkCapacity("arrayWithCapacity", capacity)
#define toluafix_guard_CCArray_arrayWithArray(other) core2d_script::checkObjectGiven("arrayWithArray", other)
