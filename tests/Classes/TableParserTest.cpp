/*
 * These tests cover two things. The first is the table reader, which turns a file into rows keyed
 * by the integer of each line's first field and holding the whole line, and which adds into the
 * rows it is given. The second is the store built from it: initData loads the bundle tables,
 * valueOfTable and indexTable look rows up by table code, a second initData merges the writable
 * copies over what is already held, and purging the singleton drops everything.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRoots.h"
#include "TableParser.h"
#include "TestDir.h"

namespace {

class TableParserTest : public testing::Test {
protected:
    void SetUp() override { TableParser::purgeSingleton(); }
    void TearDown() override { TableParser::purgeSingleton(); }

    // Writes the bytes to t.txt in the test's directory and parses them into empty rows.
    TableParser::Rows parsed(const std::string& bytes)
    {
        TableParser::Rows rows;
        TableParser::parse(dir.write("t.txt", bytes).c_str(), rows);
        return rows;
    }

    vqtest::TestDir dir;
};

TEST_F(TableParserTest, RowsAreWholeLinesUnderTheIntegerOfTheirFirstField)
{
    struct Case {
        const char* name;
        std::string file;
        TableParser::Rows rows;
    };
    // Runs of bars count as one separator, so "12||" has a single field and is dropped, while
    // "12||a" keeps its line as written. The key 4294967298 is 2^32 + 2, so its low 32 bits give
    // 2.
    const Case cases[] = {
        {"two fields and more", "12|a|b\n", {{12, "12|a|b"}}},
        {"one field", "12\n", {}},
        {"runs collapse and a trailing bar adds no field", "12||\n", {}},
        {"a run between fields", "12||a", {{12, "12||a"}}},
        {"leading zeros", "007|x", {{7, "007|x"}}},
        {"no number", "abc|x", {{0, "abc|x"}}},
        {"negative", "-5|x", {{-5, "-5|x"}}},
        {"low 32 bits", "4294967298|x", {{2, "4294967298|x"}}},
        {"last of equal keys wins", "3|first\n3|second\n", {{3, "3|second"}}},
        {"CRLF and blank lines", "\r\n1|a\r\n\r\n\n2|b\r\n", {{1, "1|a"}, {2, "2|b"}}},
        {"carriage returns alone", "1|a\r2|b\r\r3|c", {{1, "1|a"}, {2, "2|b"}, {3, "3|c"}}},
        {"unterminated last line", "1|a\n2|b", {{1, "1|a"}, {2, "2|b"}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parsed(c.file), c.rows);
    }
}

TEST_F(TableParserTest, LongLinesAreReadWhole)
{
    // Past the 1024 bytes of the old line buffer, which cut such a row in two.
    const std::string long1 = "2|" + std::string(1022, 'b');
    const std::string long2 = "5|" + std::string(5000, 'c') + "|7";
    // The line of 2000 x's has only one field and is dropped, so keys 1, 2, 3 and 5 remain.
    const TableParser::Rows rows = parsed("1|a\n" + long1 + "\n3|c\n" + std::string(2000, 'x') + "\n" + long2);
    EXPECT_EQ(rows, (TableParser::Rows{{1, "1|a"}, {2, long1}, {3, "3|c"}, {5, long2}}));
}

TEST_F(TableParserTest, ParseAddsToTheRowsItIsGiven)
{
    TableParser::Rows rows{{1, "1|old"}, {5, "5|kept"}};
    TableParser::parse(dir.write("t.txt", "1|new").c_str(), rows);
    // A missing file leaves the rows as they were, so key 1 keeps the value from the parse above
    // and key 5 is still there.
    TableParser::parse2(dir.file("missing.txt").c_str(), rows);
    EXPECT_EQ(rows, (TableParser::Rows{{1, "1|new"}, {5, "5|kept"}}));
}

class TableStoreTest : public testing::Test {
protected:
    void SetUp() override { TableParser::purgeSingleton(); }
    void TearDown() override { TableParser::purgeSingleton(); }

    vqtest::GameRoots roots;
};

TEST_F(TableStoreTest, LookupsByCode)
{
    roots.inBundle("common/table/s_achievement.txt", "1|ach one\n");
    roots.inBundle("common/table/s_sys_unlock.txt", "1|unlock one\n2|unlock two\n");
    roots.inBundle("common/table/itemtype.txt", "7|item\n");
    roots.inBundle("common/table/sell_items.txt", "4|d\n3|c\n");
    roots.inBundle("common/table/s_submarine_type.txt", "1|a\n2|b\n3|c\n");
    roots.inBundle("common/table/s_bomb_type.txt", "8|bomb\n");
    roots.inBundle("common/ani/battlePlist.ini", "1|a.plist\n");
    TableParser* store = TableParser::getSingleton();
    // Before initData every lookup gives an empty string.
    EXPECT_STREQ(store->valueOfTable(7, TABLE_ITEMTYPE), "");
    store->initData();

    EXPECT_STREQ(store->valueOfTable(7, TABLE_ITEMTYPE), "7|item");
    EXPECT_STREQ(store->valueOfTable(8, TABLE_ITEMTYPE), "");
    EXPECT_STREQ(store->valueOfTable(1, TABLE_ACHIEVEMENT), "1|ach one");
    // Key 2 is not in s_achievement, yet the achievement lookup finds it in the s_sys_unlock rows.
    // Meanwhile indexDataLen for TABLE_SYS_UNLOCK stays 0.
    EXPECT_STREQ(store->valueOfTable(2, TABLE_ACHIEVEMENT), "2|unlock two");
    EXPECT_STREQ(store->valueOfTable(8, TABLE_BOMB_TYPE), "8|bomb");
    EXPECT_STREQ(store->valueOfTable(8, TABLE_BOMB_TYPE_COPY), "8|bomb");
    // Codes that name no table give an empty string.
    for (int code : {10, 20, 30, 50, 0, 52, -1}) {
        SCOPED_TRACE(code);
        EXPECT_STREQ(store->valueOfTable(1, TABLE(code)), "");
    }

    // The item type is found by valueOfTable, but it has no index rows.
    EXPECT_TRUE(store->indexTable(TABLE_ITEMTYPE).empty());
    // The file lists 4 before 3, but the rows come back ordered by key.
    EXPECT_EQ(store->indexTable(TABLE_SELL_ITEMS), (TableParser::Rows{{3, "3|c"}, {4, "4|d"}}));
    EXPECT_EQ(store->indexTable(TABLE_BATTLE_PLIST), (TableParser::Rows{{1, "1|a.plist"}}));
    EXPECT_EQ(store->indexDataLen(TABLE_SELL_ITEMS), 2);
    EXPECT_EQ(store->indexDataLen(TABLE_SYS_UNLOCK), 0);
    // The largest submarine type key is 3.
    EXPECT_EQ(store->Get_Max_Submarine_Type(), 3);
}

TEST_F(TableStoreTest, ASecondInitDataGivesTheUnionAndReloadersStartAfresh)
{
    roots.inBundle("common/table/s_map.txt", "1|a\n2|b\n");
    roots.inBundle("common/table/s_water_run.txt", "1|flow\n");
    TableParser* store = TableParser::getSingleton();
    store->initData();
    store->initFlowGroupData();
    roots.inWritable("common/table/s_map.txt", "2|B\n3|c\n");
    roots.inWritable("common/table/s_water_run.txt", "2|flow two\n");
    // This second load keeps key 1, takes the writable "2|B" over the bundle's "2|b", and adds key
    // 3.
    store->initData();
    // initFlowGroupData does not merge: only the writable key 2 remains and bundle key 1 is gone.
    store->initFlowGroupData();

    EXPECT_STREQ(store->valueOfTable(1, TABLE_MAP), "1|a");
    EXPECT_STREQ(store->valueOfTable(2, TABLE_MAP), "2|B");
    EXPECT_STREQ(store->valueOfTable(3, TABLE_MAP), "3|c");
    EXPECT_EQ(store->indexTable(TABLE_WATER_RUN), (TableParser::Rows{{2, "2|flow two"}}));

    TableParser::purgeSingleton();
    // A purged store starts empty again until initData is called.
    EXPECT_STREQ(TableParser::getSingleton()->valueOfTable(1, TABLE_MAP), "");
}

}  // namespace
