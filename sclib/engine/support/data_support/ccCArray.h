// The plain retaining array shared by CCArray, the node tree, the scheduler, the action manager
// and the dispatchers. Storage grows by doubling; removal moves the tail with one memmove.
#pragma once

#include <cstdlib>
#include <cstring>

#include "CCObject.h"

namespace core2d {

// Index returned when an object is not in the array.
constexpr unsigned int CC_INVALID_INDEX = 0xffffffffu;

struct _ccArray {
    unsigned int num;  // number of elements
    unsigned int max;  // capacity, at least 1
    CCObject** arr;    // malloc'ed storage
};
typedef _ccArray ccArray;

inline ccArray* ccArrayNew(unsigned int capacity)
{
    if (capacity == 0)
        capacity = 1;
    ccArray* arr = static_cast<ccArray*>(std::malloc(sizeof(ccArray)));
    arr->num = 0;
    arr->arr = static_cast<CCObject**>(std::calloc(capacity, sizeof(CCObject*)));
    arr->max = capacity;
    return arr;
}

inline void ccArrayRemoveAllObjects(ccArray* arr)
{
    while (arr->num > 0)
        arr->arr[--arr->num]->release();  // the array's own reference of each element
}

inline void ccArrayFree(ccArray* arr)
{
    if (!arr)
        return;
    ccArrayRemoveAllObjects(arr);
    std::free(arr->arr);
    std::free(arr);
}

inline void ccArrayDoubleCapacity(ccArray* arr)
{
    arr->max *= 2;
    CCObject** newArr = static_cast<CCObject**>(std::realloc(arr->arr, arr->max * sizeof(CCObject*)));
    CCAssert(newArr != NULL, "ccArrayDoubleCapacity failed");
    arr->arr = newArr;
}

inline void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra)
{
    while (arr->max < arr->num + extra)
        ccArrayDoubleCapacity(arr);
}

inline void ccArrayShrink(ccArray* arr)
{
    if (arr->max > arr->num && !(arr->num == 0 && arr->max == 1)) {
        arr->max = arr->num ? arr->num : 1;
        arr->arr = static_cast<CCObject**>(std::realloc(arr->arr, arr->max * sizeof(CCObject*)));
        CCAssert(arr->arr != NULL, "could not reallocate the memory");
    }
}

inline unsigned int ccArrayGetIndexOfObject(const ccArray* arr, const CCObject* object)
{
    for (unsigned int i = 0; i < arr->num; ++i)
        if (arr->arr[i] == object)
            return i;
    return CC_INVALID_INDEX;
}

inline bool ccArrayContainsObject(const ccArray* arr, const CCObject* object)
{
    return ccArrayGetIndexOfObject(arr, object) != CC_INVALID_INDEX;
}

// Appends without checking the capacity; callers ensure room first.
inline void ccArrayAppendObject(ccArray* arr, CCObject* object)
{
    object->retain();  // the array's own reference of each element
    arr->arr[arr->num++] = object;
}

inline void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object)
{
    ccArrayEnsureExtraCapacity(arr, 1);
    ccArrayAppendObject(arr, object);
}

inline void ccArrayAppendArray(ccArray* arr, const ccArray* plusArr)
{
    // The count is taken first: an array appended to itself grows while it is read.
    const unsigned int count = plusArr->num;
    for (unsigned int i = 0; i < count; ++i)
        ccArrayAppendObject(arr, plusArr->arr[i]);
}

inline void ccArrayAppendArrayWithResize(ccArray* arr, const ccArray* plusArr)
{
    ccArrayEnsureExtraCapacity(arr, plusArr->num);
    ccArrayAppendArray(arr, plusArr);
}

inline void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index)
{
    CCAssert(index<=arr->num, "Invalid index. Out of bounds");
    ccArrayEnsureExtraCapacity(arr, 1);
    unsigned int remaining = arr->num - index;
    if (remaining > 0)
        std::memmove(&arr->arr[index + 1], &arr->arr[index], sizeof(CCObject*) * remaining);
    object->retain();  // the array's own reference of each element
    arr->arr[index] = object;
    arr->num++;
}

inline void ccArraySwapObjectsAtIndexes(ccArray* arr, unsigned int index1, unsigned int index2)
{
    CCAssert(index1 < arr->num, "(1) Invalid index. Out of bounds");
    CCAssert(index2 < arr->num, "(2) Invalid index. Out of bounds");
    CCObject* tmp = arr->arr[index1];
    arr->arr[index1] = arr->arr[index2];
    arr->arr[index2] = tmp;
}

inline void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index)
{
    CCObject* doomed = arr->arr[index];
    arr->num--;
    unsigned int remaining = arr->num - index;
    if (remaining > 0)
        std::memmove(&arr->arr[index], &arr->arr[index + 1], remaining * sizeof(CCObject*));
    // Released after the array is consistent again: the release may reach back into it.
    doomed->release();  // the array's own reference of each element
}

inline void ccArrayFastRemoveObjectAtIndex(ccArray* arr, unsigned int index)
{
    CCObject* doomed = arr->arr[index];
    unsigned int last = --arr->num;
    arr->arr[index] = arr->arr[last];
    doomed->release();  // the array's own reference of each element
}

inline void ccArrayFastRemoveObject(ccArray* arr, CCObject* object)
{
    unsigned int index = ccArrayGetIndexOfObject(arr, object);
    if (index != CC_INVALID_INDEX)
        ccArrayFastRemoveObjectAtIndex(arr, index);
}

inline void ccArrayRemoveObject(ccArray* arr, CCObject* object)
{
    unsigned int index = ccArrayGetIndexOfObject(arr, object);
    if (index != CC_INVALID_INDEX)
        ccArrayRemoveObjectAtIndex(arr, index);
}

inline void ccArrayRemoveArray(ccArray* arr, const ccArray* minusArr)
{
    // An array removed from itself would shrink under its own loop: it empties.
    if (arr == minusArr) {
        ccArrayRemoveAllObjects(arr);
        return;
    }
    for (unsigned int i = 0; i < minusArr->num; ++i)
        ccArrayRemoveObject(arr, minusArr->arr[i]);
}

}  // namespace core2d
