/*
 * Keeps its elements in the ccArray that `data` points to and hands almost every operation to the
 * matching ccArray routine. Both constructors start `data` at null and then call an init routine,
 * which frees any storage already present and allocates new. So calling init again on a live array
 * throws away its old contents. The static factories build an array and pass it to autorelease
 * before returning it, so the caller must retain it to keep it. Only randomObject, exchangeObject
 * and reverseObjects work out indices here; everything else just forwards.
 */
#include "CCArray.h"

#include <cstdlib>

namespace core2d {

// Starting at null means the ccArrayFree inside initWithCapacity gets nullptr, not an
// indeterminate pointer.
CCArray::CCArray() : data(nullptr)
{
    // The default capacity is 1.
    init();
}

CCArray::CCArray(unsigned int capacity) : data(nullptr)
{
    initWithCapacity(capacity);
}

CCArray::~CCArray()
{
    ccArrayFree(data);
}

// The result is passed to autorelease, so the caller does not own its creation reference.
CCArray* CCArray::array()
{
    CCArray* a = new CCArray();
    a->autorelease();
    return a;
}

CCArray* CCArray::arrayWithCapacity(unsigned int capacity)
{
    CCArray* a = new CCArray(capacity);
    a->autorelease();
    return a;
}

CCArray* CCArray::arrayWithArray(CCArray* otherArray)
{
    CCArray* a = new CCArray();
    a->initWithArray(otherArray);
    a->autorelease();
    return a;
}

bool CCArray::init()
{
    return initWithCapacity(1);
}

// Always returns true, and any earlier storage and contents are discarded.
bool CCArray::initWithCapacity(unsigned int capacity)
{
    ccArrayFree(data);
    data = ccArrayNew(capacity);
    return true;
}

bool CCArray::initWithArray(CCArray* otherArray)
{
    // Hold the source while our own storage is freed: it may be the same array's elements.
    otherArray->retain();  // see above: the source may be this array's own element
    ccArrayFree(data);
    // Without this reset, initWithCapacity would hand the storage freed just above to ccArrayFree
    // a second time.
    data = nullptr;
    initWithCapacity(otherArray->count());
    addObjectsFromArray(otherArray);
    otherArray->release();  // the hold taken above
    return true;
}

unsigned int CCArray::indexOfObject(CCObject* object) const
{
    return ccArrayGetIndexOfObject(data, object);
}

CCObject* CCArray::objectAtIndex(unsigned int index)
{
    // Only checked by the assertion; nothing else stops an index at or past count().
    CCAssert(index < data->num, "index out of range in objectAtIndex()");
    return data->arr[index];
}

CCObject* CCArray::lastObject()
{
    // An empty array gives nullptr rather than asserting.
    return data->num > 0 ? data->arr[data->num - 1] : nullptr;
}

CCObject* CCArray::randomObject()
{
    if (data->num == 0)
        return nullptr;
    // rand() is at most 2^31 - 1, so r lies in [0, 1) in exact arithmetic. For example, rand() =
    // 1073741824 gives r = 0.5, and with num = 5 that gives 2.5, which truncates to index 2.
    float r = static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
    unsigned int index = static_cast<unsigned int>(static_cast<float>(data->num) * r);
    // In single precision r can round up to 1: never read past the last element.
    if (index >= data->num)
        index = data->num - 1;
    return data->arr[index];
}

bool CCArray::containsObject(CCObject* object) const
{
    return ccArrayContainsObject(data, object);
}

void CCArray::addObject(CCObject* object)
{
    ccArrayAppendObjectWithResize(data, object);
}

void CCArray::addObjectsFromArray(CCArray* otherArray)
{
    ccArrayAppendArrayWithResize(data, otherArray->data);
}

void CCArray::insertObject(CCObject* object, unsigned int index)
{
    ccArrayInsertObjectAtIndex(data, object, index);
}

void CCArray::removeLastObject()
{
    CCAssert(data->num, "no objects added");
    ccArrayRemoveObjectAtIndex(data, data->num - 1);
}

void CCArray::removeObject(CCObject* object)
{
    ccArrayRemoveObject(data, object);
}

void CCArray::removeObjectAtIndex(unsigned int index)
{
    ccArrayRemoveObjectAtIndex(data, index);
}

void CCArray::removeObjectsInArray(CCArray* otherArray)
{
    ccArrayRemoveArray(data, otherArray->data);
}

void CCArray::removeAllObjects()
{
    ccArrayRemoveAllObjects(data);
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index)
{
    ccArrayFastRemoveObjectAtIndex(data, index);
}

void CCArray::fastRemoveObject(CCObject* object)
{
    ccArrayFastRemoveObject(data, object);
}

void CCArray::exchangeObject(CCObject* object1, CCObject* object2)
{
    // If either object is absent, the array stays as it is; object1 is looked up first.
    unsigned int index1 = ccArrayGetIndexOfObject(data, object1);
    if (index1 == CC_INVALID_INDEX)
        return;
    unsigned int index2 = ccArrayGetIndexOfObject(data, object2);
    if (index2 == CC_INVALID_INDEX)
        return;
    ccArraySwapObjectsAtIndexes(data, index1, index2);
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    ccArraySwapObjectsAtIndexes(data, index1, index2);
}

void CCArray::reverseObjects()
{
    if (data->num > 1) {
        // Truncation leaves an odd middle element in place. With num = 5, half = 2, so 0↔4 and 1↔3
        // are swapped and element 2 stays; with num = 4, both pairs are swapped.
        unsigned int half = static_cast<unsigned int>(data->num * 0.5f);
        for (unsigned int k = 0; k < half; ++k)
            ccArraySwapObjectsAtIndexes(data, k, data->num - 1 - k);
    }
}

void CCArray::reduceMemoryFootprint()
{
    ccArrayShrink(data);
}

}  // namespace core2d
