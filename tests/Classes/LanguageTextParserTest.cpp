/*
 * Checks how language files made of quoted "key"="value" lines are parsed and looked up. loaded()
 * parses a byte string on its own and returns the resulting map, so the table of cases covers
 * comments, spacing, malformed lines and long lines. The fixture tests place files in the bundle
 * or writable roots through GameRoots. They purge the singleton before and after each test, so the
 * first getSingleton in a test reads only the files placed before it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameRoots.h"
#include "GlobalFunction.h"
#include "LanguageTextParser.h"
#include "TestDir.h"

namespace {

using Entries = LanguageTextParser::Entries;

// Writes the bytes to a temporary zh-cn.ini and loads it into a map that already holds a stale
// entry. No expected map contains that entry, so loadFile replaces what the map held rather than
// merging into it.
Entries loaded(const std::string& bytes)
{
    vqtest::TestDir dir;
    Entries entries{{"stale", "gone"}};
    LanguageTextParser::loadFile(dir.write("zh-cn.ini", bytes).c_str(), entries);
    return entries;
}

TEST(LanguageFile, LinesOfQuotedKeysAndValues)
{
    struct Case {
        const char* name;
        std::string file;
        Entries entries;
    };
    const Case cases[] = {
        {"plain", "\"str1\"=\"Hello\"", {{"str1", "Hello"}}},
        {"spaces around = and a comment after", "\"str1\"  =  \"Hello\" // greeting\r\n", {{"str1", "Hello"}}},
        {"spaces inside quotes belong to the text", "\" k \"=\" v \"", {{" k ", " v "}}},
        {"// before the first quote", "// \"str1\"=\"Hello\"\n  //\"str2\"=\"x\"", {}},
        {"// inside the value", "\"url\"=\"http://host/x\"", {{"url", "http://host/x"}}},
        {"later entry wins", "\"k\"=\"1\"\n\"k\"=\"2\"", {{"k", "2"}}},
        {"no = between the words", "\"a\" \"b\"", {}},
        {"missing quotes", "\"a\nb\"=\"c\n\"d\"=\n\"e\"=\"f", {}},
        {"block comment over lines", "\"a\"=\"1\"\n/* start\n\"b\"=\"2\"\nend */ \"c\"=\"3\"\n\"d\"=\"4\"",
         {{"a", "1"}, {"c", "3"}, {"d", "4"}}},
        {"entry inside a comment on its closing line", "/*\n\"x\"=\"in\" */", {{"x", "in"}}},
        {"comment opened and closed around an entry", "/* \"k\"=\"v\" */", {{"k", "v"}}},
        {"unterminated block comment", "\"a\"=\"1\"\n/* open\n\"b\"=\"2\"", {{"a", "1"}}},
        {"over-long line skipped", "\"a\"=\"" + std::string(1100, 'x') + "\"\n\"b\"=\"2\"", {{"b", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loaded(c.file), c.entries);
    }
}

class LanguageTexts : public testing::Test {
protected:
    void SetUp() override { LanguageTextParser::purgeSingleton(); }
    void TearDown() override { LanguageTextParser::purgeSingleton(); }

    vqtest::GameRoots roots;
};

TEST_F(LanguageTexts, MissingKeysAnswerWithThePointerGiven)
{
    roots.inBundle("common/zh-cn.ini", "\"str1\"=\"Hello\"\n");
    LanguageTextParser* texts = LanguageTextParser::getSingleton();
    EXPECT_STREQ(texts->valueOfKey("str1"), "Hello");
    EXPECT_STREQ(LTParser("str1"), "Hello");
    const char* key = "str2";
    // EXPECT_EQ compares pointers here, so a missing key answers with the very pointer that was
    // passed in, and a null key answers with null.
    EXPECT_EQ(texts->valueOfKey(key), key);
    EXPECT_EQ(texts->valueOfKeyForUpdate(key), key);
    EXPECT_EQ(texts->valueOfKey(nullptr), nullptr);
    EXPECT_EQ(texts->valueOfKeyForUpdate(nullptr), nullptr);
}

TEST_F(LanguageTexts, ServerValuesComeFromNewSrvElseSrv)
{
    roots.inBundle("common/srv.ini", "\"MirlokAddr\"=\"10.1.1.1\"\n");
    EXPECT_STREQ(LanguageTextParser::getSingleton()->valueOfKeyForUpdate("MirlokAddr"), "10.1.1.1");

    roots.inWritable("common/newSrv.ini", "\"MirlokAddr\"=\"10.2.2.2\"\n");
    roots.inWritable("common/zh-cn.ini", "\"str1\"=\"Updated\"\n");
    // The singleton was built before the writable files existed, so a fresh instance is needed to
    // show newSrv.ini and the writable zh-cn.ini taking precedence over srv.ini and the bundle.
    LanguageTextParser mine;
    EXPECT_STREQ(mine.valueOfKeyForUpdate("MirlokAddr"), "10.2.2.2");
    EXPECT_STREQ(mine.valueOfKey("str1"), "Updated");
}

TEST_F(LanguageTexts, InitdataRereadsTextsAndKeepsServerValuesWithoutAFile)
{
    roots.inWritable("common/zh-cn.ini", "\"str1\"=\"Old\"\n\"str2\"=\"Gone\"\n");
    roots.inWritable("common/srv.ini", "\"MirlokPort\"=\"7000\"\n");
    LanguageTextParser* texts = LanguageTextParser::getSingleton();
    roots.inWritable("common/zh-cn.ini", "\"str1\"=\"New\"\n");
    std::remove(roots.writable("common/srv.ini").c_str());
    // initdata rereads zh-cn.ini, so str2 vanishes and looks up as its own key text. MirlokPort
    // stays even though srv.ini has been removed.
    texts->initdata();
    EXPECT_STREQ(texts->valueOfKey("str1"), "New");
    EXPECT_STREQ(texts->valueOfKey("str2"), "str2");
    EXPECT_STREQ(texts->valueOfKeyForUpdate("MirlokPort"), "7000");
}

}  // namespace
