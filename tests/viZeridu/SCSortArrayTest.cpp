/*
 * Tests SCSortObject, a reference-counted object with a sort key and a tag, and SCSortArray, which
 * keeps retained objects in the order they were added until it is sorted. keyed() returns an
 * object its caller owns with one reference. Most tests release each object right after adding it,
 * which leaves the array as its only owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SCSortArray.h"

using VIZeridu::SCSortArray;
using VIZeridu::SCSortObject;

namespace {

SCSortObject* keyed(int key, int tag = -1)
{
    // The new object starts with one reference, owned by the caller.
    auto* o = new SCSortObject();
    o->setSortKey(key);
    o->setTag(tag);
    return o;
}

std::vector<SCSortObject*> order(SCSortArray& a) { return a.getVector(); }

}  // namespace

TEST(SCSortObject, DefaultsAndCopy)
{
    SCSortObject o;
    EXPECT_EQ(o.getSortKey(), 0);
    // The default tag is -1, the value that tag lookups never match.
    EXPECT_EQ(o.getTag(), -1);
    o.setSortKey(5);
    o.setTag(7);
    // Without a zone, copyWithZone returns a new object with one reference; with a zone, it copies
    // into the zone's object and returns that object.
    auto* copy = static_cast<SCSortObject*>(o.copyWithZone(nullptr));
    EXPECT_EQ(copy->getSortKey(), 5);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->retainCount(), 1u);
    SCSortObject target;
    core2d::CCZone zone(&target);
    EXPECT_EQ(o.copyWithZone(&zone), &target);
    EXPECT_EQ(target.getTag(), 7);
    copy->release();
}

TEST(SCSortArray, AddingRetainsAndSetsTagsWithoutSorting)
{
    SCSortObject* a = keyed(3, 9);
    SCSortObject* b = keyed(1, 4);
    SCSortObject* c = keyed(2);
    {
        SCSortArray arr;
        // The second argument sets a's tag to 3; b, added without one, keeps its own tag 4.
        arr.addObject(a, 3);
        arr.addObject(b);
        arr.addObject(c);
        // Adding null leaves the array at three objects.
        arr.addObject(nullptr);
        EXPECT_EQ(a->getTag(), 3);
        EXPECT_EQ(b->getTag(), 4);
        // The array holds its own reference, so a has two until the array goes out of scope.
        EXPECT_EQ(a->retainCount(), 2u);
        EXPECT_EQ(order(arr), (std::vector<SCSortObject*>{a, b, c}));
        arr.stableSort();
        // Keys 3, 1, 2 sort to 1, 2, 3, which is b, c, a.
        EXPECT_EQ(order(arr), (std::vector<SCSortObject*>{b, c, a}));
        arr.quickSork();
        EXPECT_EQ(order(arr), (std::vector<SCSortObject*>{b, c, a}));
    }
    // Leaving the block destroyed the array, and the array dropped its references.
    EXPECT_EQ(a->retainCount(), 1u);
    for (SCSortObject* o : {a, b, c})
        o->release();
}

TEST(SCSortArray, StableSortKeepsArrivalOrderOfEqualKeys)
{
    SCSortArray arr;
    std::vector<SCSortObject*> objs;
    // Many equal keys, so a merge with a temporary buffer is really exercised.
    for (int i = 0; i < 200; ++i) {
        // Every third object gets key 0 and the rest key 1, and each tag records its arrival
        // index.
        objs.push_back(keyed(i % 3 == 0 ? 0 : 1, i));
        arr.addObject(objs.back());
        objs.back()->release();
    }
    arr.stableSort();
    int lastTag[2] = {-1, -1};
    for (SCSortObject* o : arr.getVector()) {
        // Tags must keep rising within each key, which holds only if equal keys keep their arrival
        // order.
        EXPECT_GT(o->getTag(), lastTag[o->getSortKey()]);
        lastTag[o->getSortKey()] = o->getTag();
    }
    // Object 0 has key 0 and came first, so it leads.
    EXPECT_EQ(arr.getVector().front()->getTag(), 0);
}

TEST(SCSortArray, TagLookupsTakeTheFirstMatchAndNeverMatchMinusOne)
{
    SCSortArray arr;
    SCSortObject* untagged = keyed(0);
    SCSortObject* first = keyed(0, 5);
    SCSortObject* second = keyed(0, 5);
    for (SCSortObject* o : {untagged, first, second}) {
        arr.addObject(o);
        o->release();
    }
    EXPECT_EQ(arr.findObjectWithTag(-1), nullptr);
    EXPECT_EQ(arr.findObjectWithTag(5), first);
    EXPECT_EQ(arr.findObjectWithTag(6), nullptr);
    // Removing by tag -1 removes nothing, even though the untagged object carries that tag.
    arr.removeObjectWithTag(-1);
    EXPECT_EQ(arr.getVector().size(), 3u);
    // Only the first object tagged 5 is removed.
    arr.removeObjectWithTag(5);
    EXPECT_EQ(order(arr), (std::vector<SCSortObject*>{untagged, second}));

    SCSortObject outsider;
    // Removing an object that is not in the array neither changes the array nor releases the
    // object.
    arr.removeObject(&outsider);
    EXPECT_EQ(outsider.retainCount(), 1u);
    EXPECT_EQ(arr.getVector().size(), 2u);
    EXPECT_TRUE(arr.isContainObject(second));
    arr.removeObject(untagged);
    EXPECT_EQ(order(arr), (std::vector<SCSortObject*>{second}));
}
