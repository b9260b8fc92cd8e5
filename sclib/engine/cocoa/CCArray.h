// A growable retaining array of engine objects over the plain array structure.
#pragma once

#include "CCObject.h"
#include "ccCArray.h"

namespace core2d {

// Every method reaches the elements through `data`, which both constructors set up through
// initWithCapacity before any other call.
class CCArray : public CCObject {
public:
    CCArray();
    explicit CCArray(unsigned int capacity);
    ~CCArray() override;

    static CCArray* array();
    static CCArray* arrayWithCapacity(unsigned int capacity);
    static CCArray* arrayWithArray(CCArray* otherArray);

    bool init();
    bool initWithCapacity(unsigned int capacity);
    bool initWithArray(CCArray* otherArray);

    // Reads the ccArray's own counters, so these reflect any change made directly through `data`.
    unsigned int count() const { return data->num; }
    unsigned int capacity() const { return data->max; }
    unsigned int indexOfObject(CCObject* object) const;
    CCObject* objectAtIndex(unsigned int index);
    CCObject* lastObject();
    // Returns nullptr when the array is empty.
    CCObject* randomObject();
    bool containsObject(CCObject* object) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    void insertObject(CCObject* object, unsigned int index);

    void removeLastObject();
    void removeObject(CCObject* object);
    void removeObjectAtIndex(unsigned int index);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    void fastRemoveObject(CCObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* object1, CCObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void reverseObjects();
    void reduceMemoryFootprint();

    // Public so that CCARRAY_FOREACH can read arr and num directly. That loop fixes its end
    // pointer when it starts, so the array must not grow or shrink inside it. Assigning this field
    // directly skips the freeing done by the init routines.
    ccArray* data;
};

// Iterates a CCArray's elements as pointers of type T.
#define CCARRAY_FOREACH(__array__, __object__)                                                     \
    if ((__array__) && (__array__)->data->num > 0)                                                 \
        for (::core2d::CCObject **__arr__ = (__array__)->data->arr,                               \
                                **__end__ = (__array__)->data->arr + (__array__)->data->num - 1;   \
             __arr__ <= __end__ && (((__object__) = *__arr__) != nullptr || true); __arr__++)

}  // namespace core2d
