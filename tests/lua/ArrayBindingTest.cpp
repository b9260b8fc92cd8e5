// The Core2d entries of CCArray, the application's language, the writable folder, the log and
// the alert as scripts use them.
#include <cstdlib>
#include <string>

#include "CCFileUtils.h"
#include "BindingFixture.h"
#include "LogCapture.h"
#include "TestDir.h"

using namespace core2d;

class ArrayBindingTest : public vqtest::BindingFixture {};

TEST_F(ArrayBindingTest, QueriesOfAFilledArray)
{
    // Inserting the third object at index 1 gives the order first, third, second, so second is at
    // index 2. The capacity grows from 2 to 4 when the third object arrives.
    ok(R"(
        a = CCArray:arrayWithCapacity(2)
        first, second, third = CCObject:new_local(), CCNode:node(), CCObject:new_local()
        a:addObject(first)
        a:addObject(second)
        a:insertObject(third, 1)
        count, capacity = a:count(), a:capacity()
        index, missing = a:indexOfObject(second), a:indexOfObject(CCObject:new_local())
        has, hasNot = a:containsObject(third), a:containsObject(CCNode:node())
        last = a:lastObject()
        atOne = a:objectAtIndex(1)
        sameAsThird = rawequal(atOne, third)
        nodeBox = a:objectAtIndex(2)
        nodeBoxType, nodeBoxSame = tolua.type(nodeBox), rawequal(nodeBox, second)
        randomIsMember = a:containsObject(a:randomObject())
    )");
    EXPECT_EQ(global("count"), "3");
    EXPECT_EQ(global("capacity"), "4");
    EXPECT_EQ(global("index"), "2");
    // An absent object gives the largest 32-bit unsigned value, pushed as a number.
    EXPECT_EQ(global("missing"), "4294967295");
    EXPECT_EQ(global("has"), "true");
    EXPECT_EQ(global("hasNot"), "false");
    EXPECT_EQ(global("sameAsThird"), "true");  // CCObject and CCObject: one cache
    // A node comes back as a CCObject: a box of another cache, not the node's own.
    EXPECT_EQ(global("nodeBoxType"), "CCObject");
    EXPECT_EQ(global("nodeBoxSame"), "false");
    EXPECT_EQ(global("randomIsMember"), "true");
}

TEST_F(ArrayBindingTest, EmptyArrays)
{
    // lastObject and randomObject of an empty array give nil. reduceMemoryFootprint brings an
    // empty array down to capacity 1, whether it started at the default or at 10.
    ok(R"(
        e = CCArray:array()
        last, random = e:lastObject(), e:randomObject()
        e:reduceMemoryFootprint()
        capacity = e:capacity()
        big = CCArray:arrayWithCapacity(10)
        big:reduceMemoryFootprint()
        bigCapacity = big:capacity()
    )");
    EXPECT_EQ(global("last"), "nil");
    EXPECT_EQ(global("random"), "nil");
    EXPECT_EQ(global("capacity"), "1");
    EXPECT_EQ(global("bigCapacity"), "1");
}

TEST_F(ArrayBindingTest, ChangesKeepOrderAndReferences)
{
    ok(R"(
        a = CCArray:array()
        objs = {}
        for i = 1, 5 do objs[i] = CCObject:new_local() a:addObject(objs[i]) end
        local function order()
            local t = {}
            for i = 0, a:count() - 1 do
                for k, o in ipairs(objs) do if rawequal(a:objectAtIndex(i), o) then t[#t + 1] = k end end
            end
            return table.concat(t, ',')
        end
        a:exchangeObjectAtIndex(0, 4)       after = { order() }
        a:exchangeObject(objs[5], objs[1])  after[#after + 1] = order()
        a:reverseObjects()                  after[#after + 1] = order()
        a:removeObjectAtIndex(1)            after[#after + 1] = order()
        a:fastRemoveObjectAtIndex(0)        after[#after + 1] = order()
        a:removeLastObject()                after[#after + 1] = order()
        a:fastRemoveObject(objs[2])         after[#after + 1] = order()
        b = CCArray:arrayWithArray(a)
        b:addObjectsFromArray(b)            after[#after + 1] = tostring(b:count())
        b:removeObjectsInArray(b)           after[#after + 1] = tostring(b:count())
        a:removeObject(objs[5])             after[#after + 1] = order()
        after = table.concat(after, ' ')
        held = objs[1]:retainCount()
    )");
    // Trace from 1,2,3,4,5: swapping indexes 0 and 4 gives 5,2,3,4,1, and swapping objects 5 and 1
    // gives 1,2,3,4,5. Reversing gives 5,4,3,2,1, and removing index 1 gives 5,3,2,1. The fast
    // removal moves the last object into index 0, giving 1,3,2, and the last removal gives 1,3.
    // Adding b to itself gives 4, and removing b from itself gives 0.
    EXPECT_EQ(global("after"), "5,2,3,4,1 1,2,3,4,5 5,4,3,2,1 5,3,2,1 1,3,2 1,3 1,3 4 0 1,3")
        << "fastRemoveObject of an object no longer held changes nothing";
    EXPECT_EQ(global("held"), "2") << "the script's reference and the array's";
    ok("a:removeAllObjects() held = objs[1]:retainCount()");
    EXPECT_EQ(global("held"), "1");
}

TEST_F(ArrayBindingTest, LanguageOfTheUser)
{
    // The four variables are saved and cleared so that only the LANG set below is seen. They are
    // restored at the end; EXPECT failures do not return early, so the restore always runs.
    const char* saved[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string values[4];
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(saved[i]);
        had[i] = v != nullptr;
        values[i] = v ? v : "";
        unsetenv(saved[i]);
    }
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(number("CCApplication:getCurrentLanguage()"), 2);
    EXPECT_EQ(number("kLanguageFrench"), 2);
    setenv("LANG", "nl_NL.UTF-8", 1);
    EXPECT_EQ(number("CCApplication:getCurrentLanguage()"), 0);
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(number("CCApplication.getCurrentLanguage()"), 1);  // the class table is not looked at
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            setenv(saved[i], values[i].c_str(), 1);
        else
            unsetenv(saved[i]);
    }
}

TEST_F(ArrayBindingTest, WriteablePathIsTheDataFolderWithASlash)
{
    vqtest::TestDir dir;
    // The documents path is restored before the check, so a failing expectation cannot leave it
    // pointing at the temporary folder.
    const std::string before = CCFileUtils::getDocumentsPath();
    CCFileUtils::setDocumentsPath(dir.file("data"));
    ok("path = CCFileUtils:getWriteablePath()");
    CCFileUtils::setDocumentsPath(before);
    EXPECT_EQ(global("path"), dir.file("data") + "/");
}

TEST_F(ArrayBindingTest, LogTakesTheTextLiterally)
{
    vqtest::LogCapture log;
    // Format directives are logged as plain text, and nil logs an empty line. The 20000-character
    // line is cut to 16 * 1024 characters after the prefix.
    ok(R"(
        CCLuaLog("a b")
        CCLuaLog("%s%n%d")
        CCLuaLog(nil)
        CCLuaLog(string.rep("x", 20000))
    )");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Core2d: a b");
    EXPECT_EQ(lines[1], "Core2d: %s%n%d");
    EXPECT_EQ(lines[2], "Core2d: ");
    EXPECT_EQ(lines[3].size(), std::string("Core2d: ").size() + 16 * 1024) << "cut to the log's buffer";
}

TEST_F(ArrayBindingTest, MessageBoxWithoutADisplayLogsAndReturns)
{
    vqtest::LogCapture log;
    ok(R"(CCMessageBox("the message", "the title"))");
    EXPECT_TRUE(log.contains("the title: the message"));
}
