// The array and dictionary instances and CCString as scripts use them.
#include "CCMutableDictionary.h"
#include "BindingFixture.h"
#include "tolua_entry.h"

// Each test gets a fresh engine with the binding modules and the test factories from
// BindingFixture.
class ContainerBindingTest : public vqtest::BindingFixture {};

TEST_F(ContainerBindingTest, ArraysRetainWhatTheyHold)
{
    // Trace of counts: adding o makes the count 1 and o's retain count 2. removeLastObject drops
    // it to 1. addObject(nil) adds nothing, so count 0. Re-adding and removeObject(o, false)
    // leaves 2. The explicit release brings o back to 1, and re-adding makes 2.
    // replaceObjectAtIndex(1, …) then swaps o out behind the inserted object, leaving 1 and an
    // array of two new objects for arrayWithArray to copy.
    ok(R"(
        a = CCMutableArray_CCObject__:new_local()
        o = CCObject:new_local()
        empty = a:count()
        a:addObject(o)
        counts = { a:count(), o:retainCount() }
        a:removeLastObject()
        counts[#counts + 1] = o:retainCount()
        a:addObject(nil)
        counts[#counts + 1] = a:count()
        a:addObject(o)
        a:removeObject(o, false)
        counts[#counts + 1] = o:retainCount()   -- kept by design: the flag says not to release
        o:release()
        a:addObject(o)
        counts[#counts + 1] = tostring(a:containsObject(nil)) .. tostring(a:containsObject(o))
        last = tostring(CCMutableArray_CCObject__:new_local():getLastObject())
        a:insertObjectAtIndex(CCObject:new_local(), 0)
        a:replaceObjectAtIndex(1, CCObject:new_local())
        counts[#counts + 1] = o:retainCount()
        copied = CCMutableArray_CCObject__:arrayWithArray(a):count()
        iterType = tolua.type(a:begin()) .. ' ' .. tolua.type(a:rend())
        counts = table.concat(counts, ' ')
    )");
    EXPECT_EQ(global("empty"), "0");
    EXPECT_EQ(global("counts"), "1 2 1 0 2 falsetrue 1");
    EXPECT_EQ(global("last"), "nil");
    EXPECT_EQ(global("copied"), "2");
    EXPECT_EQ(global("iterType"), "std::vector<CCObject*>::iterator std::vector<CCObject*>::reverse_iterator");
}

TEST_F(ContainerBindingTest, DictionariesIterateInKeyOrder)
{
    // No entry makes a dictionary: scripts get them from the engine, as here.
    auto* dict = new core2d::CCMutableDictionary<std::string, core2d::CCObject*>();
    dict->autorelease();
    toluafix_push<core2d::CCMutableDictionary<std::string, core2d::CCObject*>>(
        L, dict, "CCMutableDictionary<std::string,CCObject*>");
    // Exposes the box as the global d for the chunks below.
    lua_setglobal(L, "d");
    // setObject reports true for a new key and false when the key already holds an object, keeping
    // the first. next walks keys in sorted order ("a" before "b") whatever the insertion order,
    // ignores its argument while entries remain, and at the end returns nil plus the argument it
    // was given.
    ok(R"(
        A, B = CCObject:new_local(), CCObject:new_local()
        stored = tostring(d:setObject(B, "b")) .. tostring(d:setObject(A, "a")) .. tostring(d:setObject(B, "a"))
        kept = rawequal(d:objectForKey("a"), A) and tostring(d:objectForKey("missing"))
        started = tostring(d:begin())
        local v1, k1 = d:next("x")
        local v2, k2 = d:next("x")
        local v3, k3 = d:next("given")
        visits = table.concat({ tostring(rawequal(v1, A)), k1, tostring(rawequal(v2, B)), k2, tostring(v3), k3 }, ' ')
        d:begin()
        copy = CCMutableDictionary_std__string_CCObject__:dictionaryWithDictionary(d)
        ended = tostring((d:next()))
        copied = copy:count()
        copy:release()
        d:begin()
        d:next()
        d:removeObjectForKey("b")   -- under the cursor: the iteration ends
        afterRemoval = tostring((d:next())) .. ' ' .. d:count()
        none = tostring(CCMutableDictionary_std__string_CCObject__:dictionaryWithDictionary(nil))
        -- Key lists and iterators are script-owned: each type deletes what it holds.
        local marks = {}
        for _, v in ipairs({ d:allKeys(), d:allKeysForObject(A), CCMutableArray_CCSpriteFrame__:new_local():rbegin() }) do
            marks[#marks + 1] = tostring(rawget(getmetatable(v), '.collector') ~= nil)
        end
        collected = table.concat(marks, ' ')
    )");
    // Each container the key and iterator entries return must carry a collector, or its native
    // copy leaks.
    EXPECT_EQ(global("collected"), "true true true");
    EXPECT_EQ(global("stored"), "truetruefalse");
    EXPECT_EQ(global("kept"), "nil");
    EXPECT_EQ(global("started"), "true");
    // "given" shows the exhausted next echoing its argument back as the key.
    EXPECT_EQ(global("visits"), "true a true b nil given");
    EXPECT_EQ(global("ended"), "nil");
    EXPECT_EQ(global("copied"), "2");
    // Removing the entry under the cursor ends iteration and leaves one entry, "a".
    EXPECT_EQ(global("afterRemoval"), "nil 1");
    EXPECT_EQ(global("none"), "nil");
    // A nil value is rejected by the argument check instead of being stored.
    EXPECT_NE(run("d:setObject(nil, 'c')").find("error in function 'setObject'"), std::string::npos);
}

TEST_F(ContainerBindingTest, StringsReadTheirText)
{
    // The last two lines check that a string made with new (not new_local) can be freed by an
    // explicit delete.
    ok(R"(
        values = table.concat({ CCString:new_local("-1"):toUInt(), CCString("12ab"):toInt(),
                                CCString(""):toFloat(), tostring(CCString:new_local():isEmpty()),
                                tostring(CCString(nil):isEmpty()), CCString("2.5"):toFloat() }, ' ')
        local s = CCString:new("x")
        s:delete()
    )");
    // "-1" read as unsigned wraps to 4294967295; "12ab" gives its leading digits 12; empty and
    // nil-built strings read as 0 and as empty.
    EXPECT_EQ(global("values"), "4294967295 12 0 true true 2.5");
}
