/*
 * Exercises the engine's reference-counted containers (CCArray, CCMutableArray,
 * CCMutableDictionary, CCSet) plus CCString and CCData: growth and capacity, element order,
 * lookups, the retains each container takes and gives back, and the assertion texts for bad
 * indexes. The Objects helper gives every object one reference held by the test, so a retain count
 * of 2 means exactly one container holds it. Objects releases its references when the test body
 * ends, before TearDown pops the autorelease pool; autoreleased containers still holding elements
 * then release the last references.
 */
#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCArray.h"
#include "CCAutoreleasePool.h"
#include "CCData.h"
#include "CCFileUtils.h"
#include "CCMutableArray.h"
#include "CCMutableDictionary.h"
#include "CCSet.h"
#include "CCString.h"
#include "TestDir.h"

using namespace core2d;

namespace {

// Owns a handful of objects for the length of a test.
struct Objects {
    // Each new CCObject starts with a retain count of 1, the reference this helper owns; the tests
    // compare against that baseline.
    explicit Objects(int n)
    {
        for (int i = 0; i < n; ++i)
            items.push_back(new CCObject());
    }
    // Drops only the helper's own reference, so an object still inside an autoreleased container
    // lives on until the pool is popped.
    ~Objects()
    {
        for (CCObject* o : items)
            o->release();
    }
    CCObject* operator[](int i) const { return items[i]; }
    std::vector<CCObject*> items;
};

// Copies the elements by index into a vector so that whole arrays can be compared with EXPECT_EQ
// and printed on failure.
std::vector<CCObject*> contents(CCArray* a)
{
    std::vector<CCObject*> v;
    for (unsigned int i = 0; i < a->count(); ++i)
        v.push_back(a->objectAtIndex(i));
    return v;
}

class ContainerTest : public ::testing::Test {
protected:
    // Frees the containers made by the autoreleasing factories such as array() and
    // arrayWithArray().
    void TearDown() override { CCPoolManager::getInstance()->pop(); }
};

}  // namespace

TEST_F(ContainerTest, ArrayGrowsByDoublingAndRetainsItsElements)
{
    Objects o(5);
    CCArray* a = CCArray::array();
    std::vector<unsigned int> capacities;
    for (int i = 0; i < 5; ++i) {
        a->addObject(o[i]);
        capacities.push_back(a->capacity());
    }
    // array() starts at capacity 1, and the capacity doubles only when an add finds the array
    // full. The 2nd add gives 2, the 3rd gives 4, the 4th fits, and the 5th gives 8.
    EXPECT_EQ(capacities, (std::vector<unsigned int>{1, 2, 4, 4, 8}));
    // The count of 2 is the helper's reference plus the array's.
    EXPECT_EQ(o[0]->retainCount(), 2u);
    EXPECT_EQ(a->lastObject(), o[4]);

    a->removeAllObjects();
    // Emptying the array keeps its storage; only its elements are released.
    EXPECT_EQ(a->capacity(), 8u);
    EXPECT_EQ(o[0]->retainCount(), 1u);
    // Shrinking fits the capacity to the count, but never below 1. A repeated call on the empty
    // array leaves it at 1, as does asking for capacity 0.
    a->reduceMemoryFootprint();
    EXPECT_EQ(a->capacity(), 1u);
    a->reduceMemoryFootprint();
    EXPECT_EQ(a->capacity(), 1u);
    EXPECT_EQ(CCArray::arrayWithCapacity(0)->capacity(), 1u);
}

TEST_F(ContainerTest, ArrayLookupsRemovalsAndReordering)
{
    Objects o(6);
    CCArray* a = CCArray::array();
    for (int i = 0; i < 5; ++i)
        a->addObject(o[i]);

    // A missing object gives 4294967295, the largest unsigned int, rather than a count-sized
    // index.
    EXPECT_EQ(a->indexOfObject(o[5]), 4294967295u);
    EXPECT_FALSE(a->containsObject(o[5]));
    EXPECT_EQ(CCArray::array()->lastObject(), nullptr);

    a->reverseObjects();
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[4], o[3], o[2], o[1], o[0]}));
    // The second reverse restores the original order, which the steps below rely on.
    a->reverseObjects();

    a->exchangeObject(o[0], o[5]);  // o[5] absent: unchanged
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[0], o[1], o[2], o[3], o[4]}));
    a->exchangeObjectAtIndex(0, 4);
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[4], o[1], o[2], o[3], o[0]}));

    // The fast removal moves the last element (o[0] after the swap) into the hole instead of
    // shifting: [o4,o1,o2,o3,o0] becomes [o0,o1,o2,o3]. o[4] is released back to 1.
    a->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[0], o[1], o[2], o[3]}));
    EXPECT_EQ(o[4]->retainCount(), 1u);

    // The ordinary removal shifts the later elements down and keeps their order.
    a->removeObjectAtIndex(1);
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[0], o[2], o[3]}));
    // Inserting at index == count appends.
    a->insertObject(o[5], a->count());
    EXPECT_EQ(a->lastObject(), o[5]);
    a->insertObject(o[1], 0);
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[1], o[0], o[2], o[3], o[5]}));

    CCArray* copy = CCArray::arrayWithArray(a);
    EXPECT_EQ(contents(copy), contents(a));
    CCArray* minus = CCArray::array();
    minus->addObject(o[0]);
    minus->addObject(o[5]);
    // Removes every element that also appears in minus and leaves the rest in order.
    a->removeObjectsInArray(minus);
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[1], o[2], o[3]}));
    a->removeLastObject();
    EXPECT_EQ(contents(a), (std::vector<CCObject*>{o[1], o[2]}));

    CCArray* single = CCArray::array();
    single->addObject(o[0]);
    // Reversing a single element leaves it in place.
    single->reverseObjects();
    EXPECT_EQ(single->lastObject(), o[0]);
}

TEST_F(ContainerTest, RandomObjectStaysInsideTheArray)
{
    Objects o(3);
    CCArray* a = CCArray::array();
    // An empty array gives null rather than asserting.
    EXPECT_EQ(a->randomObject(), nullptr);
    for (int i = 0; i < 3; ++i)
        a->addObject(o[i]);
    srand(1);
    // Two thousand draws over three elements check that every result is one of them, never null or
    // past the end.
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(a->containsObject(a->randomObject()));
}

// Each call breaks one precondition. EXPECT_CC_ASSERT expects the process to stop with the quoted
// assertion text.
TEST(ContainerDeathTest, ArrayPreconditions)
{
    EXPECT_CC_ASSERT(CCArray::array()->removeLastObject(), "data->num");
    EXPECT_CC_ASSERT(CCArray::array()->objectAtIndex(0), "index < data->num");
    // On an empty array index 0 (== count) would be allowed, but 1 is past the end.
    EXPECT_CC_ASSERT(CCArray::array()->insertObject(new CCObject(), 1), "index<=arr->num");
    // Exchange needs both indexes below count, which no index meets in an empty array.
    EXPECT_CC_ASSERT(CCArray::array()->exchangeObjectAtIndex(0, 0), "index1 < arr->num");
    EXPECT_CC_ASSERT((CCMutableArray<CCObject*>().getObjectAtIndex(0)), "uIndex < count()");
    EXPECT_CC_ASSERT((CCMutableArray<CCObject*>().insertObjectAtIndex(new CCObject(), 1)), "uIndex <= count()");
}

TEST_F(ContainerTest, MutableArrayIgnoresNullsAndReleasesOnRequest)
{
    Objects o(3);
    CCMutableArray<CCObject*> a;
    // Null is silently ignored by add and insert, unlike the CCArray asserts above.
    a.addObject(nullptr);
    a.insertObjectAtIndex(nullptr, 0);
    a.removeObjectAtIndex(0);  // empty: nothing
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.getLastObject(), nullptr);
    EXPECT_FALSE(a.containsObject(nullptr));

    a.addObject(o[0]);
    a.insertObjectAtIndex(o[1], 0);
    // Index 2 equals the count here, so this appends.
    a.insertObjectAtIndex(o[2], 2);
    EXPECT_EQ(a.getObjectAtIndex(0), o[1]);
    EXPECT_EQ(a.getLastObject(), o[2]);

    a.removeObject(o[1], false);  // not released: the caller takes the reference
    EXPECT_EQ(o[1]->retainCount(), 2u);
    o[1]->release();

    // Replacing releases the old element (o[0] back to 1) and retains the new one.
    a.replaceObjectAtIndex(0, o[1]);
    EXPECT_EQ(o[0]->retainCount(), 1u);
    EXPECT_EQ(o[1]->retainCount(), 2u);

    // The copy is returned with a retain count of 1, owned by the caller, and it takes its own
    // reference to every element.
    CCMutableArray<CCObject*>* copy = a.copy();
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(o[1]->retainCount(), 3u);
    copy->release();
    EXPECT_EQ(o[1]->retainCount(), 2u);

    // A null source gives an empty array, not null.
    CCMutableArray<CCObject*>* empty = CCMutableArray<CCObject*>::arrayWithArray(nullptr);
    EXPECT_EQ(empty->count(), 0u);
}

TEST_F(ContainerTest, DictionaryNeverReplacesAKeyAndIteratesInKeyOrder)
{
    Objects o(3);
    CCMutableDictionary<std::string, CCObject*> d;
    // begin() reports whether there is anything to iterate, so it is false on an empty dictionary.
    EXPECT_FALSE(d.begin());
    EXPECT_EQ(d.next(), nullptr);

    EXPECT_TRUE(d.setObject(o[1], "b"));
    EXPECT_TRUE(d.setObject(o[0], "a"));
    EXPECT_TRUE(d.setObject(o[2], "c"));
    // An existing key is never overwritten. The call returns false, and o[2] stays at 2 (its
    // reference from "c"), so the refused insert took no retain.
    EXPECT_FALSE(d.setObject(o[2], "a"));
    EXPECT_EQ(d.objectForKey("a"), o[0]);
    EXPECT_EQ(o[2]->retainCount(), 2u);
    EXPECT_EQ(d.objectForKey("zz"), nullptr);
    // Keys come back in sorted order ("a", "b", "c") although they were inserted as b, a, c.
    EXPECT_EQ(d.allKeys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.allKeysForObject(o[1]), std::vector<std::string>{"b"});

    std::vector<std::string> keys;
    std::string key;
    ASSERT_TRUE(d.begin());
    // next(&key) writes the key of the value it returns and gives null once the entries run out.
    while (CCObject* v = d.next(&key)) {
        keys.push_back(key);
        EXPECT_EQ(v, d.objectForKey(key));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    // Past the end, further next() calls keep returning null.
    EXPECT_EQ(d.next(), nullptr);

    // Unlike the factory names elsewhere, this copy comes back with a count of 1 that the caller
    // must release.
    auto* copy = CCMutableDictionary<std::string, CCObject*>::dictionaryWithDictionary(&d);
    EXPECT_EQ(copy->count(), 3u);
    EXPECT_EQ(copy->retainCount(), 1u);
    copy->release();

    d.removeObjectForKey("b");
    // Removing a missing key does nothing.
    d.removeObjectForKey("missing");
    EXPECT_EQ(d.count(), 2u);
    // Removing "b" released o[1] back to the helper's single reference.
    EXPECT_EQ(o[1]->retainCount(), 1u);

    CCMutableDictionary<int, CCObject*> byInt;
    byInt.setObject(o[0], 10);
    byInt.setObject(o[1], -3);
    // int keys sort numerically, so -3 comes before 10.
    EXPECT_EQ(byInt.allKeys(), (std::vector<int>{-3, 10}));
}

TEST_F(ContainerTest, SetMembershipAndCopies)
{
    Objects o(2);
    CCSet s;
    EXPECT_EQ(s.anyObject(), nullptr);
    s.addObject(o[0]);
    s.addObject(o[1]);
    // A repeated add neither grows the set nor retains again, which is why o[1] shows 2, not 3.
    s.addObject(o[1]);
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(o[1]->retainCount(), 2u);
    // The set orders its members by address, so anyObject gives the lowest pointer.
    EXPECT_EQ(s.anyObject(), std::min(o[0], o[1]));

    CCSet* copy = s.copy();
    EXPECT_EQ(copy->count(), 2);
    // The copy retains each member once more: helper, original and copy give 3.
    EXPECT_EQ(o[0]->retainCount(), 3u);
    copy->release();
    EXPECT_EQ(o[0]->retainCount(), 2u);

    // Removal releases the member.
    s.removeObject(o[0]);
    EXPECT_FALSE(s.containsObject(o[0]));
    EXPECT_EQ(o[0]->retainCount(), 1u);
}

TEST_F(ContainerTest, StringsAndData)
{
    const unsigned char bytes[] = {'a', 'b', 0, 'c'};
    // Reading stops at the first zero byte, so 'c' after it is dropped.
    CCString* s = CCString::createWithData(bytes, 4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_sString, "ab");
    EXPECT_EQ(CCString::createWithData(nullptr, 4), nullptr);

    struct Case {
        const char* text;
        int i;
        unsigned int u;
        float f;
    };
    // Each conversion reads a leading number. "-1" read as unsigned wraps to 4294967295; "2.5x"
    // stops at 'x' (int 2, float 2.5); the empty string gives 0.
    for (const Case& c : {Case{"42", 42, 42u, 42.0f}, Case{"-1", -1, 4294967295u, -1.0f},
                          Case{"2.5x", 2, 2u, 2.5f}, Case{"", 0, 0u, 0.0f}}) {
        CCString str(c.text);
        EXPECT_EQ(str.toInt(), c.i) << c.text;
        EXPECT_EQ(str.toUInt(), c.u) << c.text;
        EXPECT_FLOAT_EQ(str.toFloat(), c.f) << c.text;
    }
    CCString a("x"), b("x"), c("y");
    CCObject notAString;
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    // Equality only holds between strings; another object type or null compares false.
    EXPECT_FALSE(a.isEqual(&notAString));
    EXPECT_FALSE(a.isEqual(nullptr));
    EXPECT_TRUE(CCString().isEmpty());

    vqtest::TestDir dir;
    // The file holds a zero byte after "hello", and the loaded string ends there.
    std::string path = dir.write("t.txt", std::string("hello\0tail", 10));
    CCString* fromFile = CCFileUtils::stringWithContentsOfFile(path.c_str());
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->m_sString, "hello");
    EXPECT_EQ(CCFileUtils::stringWithContentsOfFile(dir.file("missing").c_str()), nullptr);

    // CCData keeps all four bytes, including the zero that CCString stopped at.
    CCData data(bytes, 4);
    EXPECT_EQ(data.getSize(), 4u);
    EXPECT_EQ(data.bytes()[3], 'c');
}
