// The table rows and the table store as scripts see them: record fields of every kind, the
// look-ups' results for present and missing keys, the state files and a purged store.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "LogCapture.h"
#include "TableParser.h"

namespace {

using ::testing::HasSubstr;

// The first five fields of the shop row `h`.
constexpr const char* kShopRow =
    "h.id .. ',' .. h._type .. ',' .. h.itemlist .. ',' .. h.this_name:getData() .. ',' .. h.itemtype";

struct TableCase {
    const char* chunk;     // run first
    const char* read;      // then evaluated
    const char* expected;  // its value as text
};

class ScriptExportTables : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        TableParser::purgeSingleton();
    }
    void TearDown() override
    {
        TableParser::purgeSingleton();
        GameScriptFixture::TearDown();
    }
    // Runs each case's chunk, then checks its read.
    template <size_t N>
    void check(const TableCase (&cases)[N])
    {
        for (const TableCase& c : cases) {
            ok(c.chunk);
            EXPECT_EQ(value(c.read), c.expected) << c.chunk;
        }
    }
    // A table file in the bundle, as "table/<name>" resolves it.
    void table(const std::string& name, const std::string& rows) { roots.inBundle("common/table/" + name, rows); }

    vqtest::GameRoots roots;
};

TEST_F(ScriptExportTables, RecordFieldsConvertCopyAndShare)
{
    ok("t = TableParser:getSingleton()\n"
       "item = t:getItemInfoByKey(1) level = t:getlevelInfoByKey(1) task = t:gettaskInfoByKey(1)\n"
       "sub = t:getsubmaInfo(1) shop = t:getshopInfoByKey(1)");
    const TableCase cases[] = {
        {"item.id = 4294967295", "item.id", "4294967295"},
        {"item.sort = -1", "item.sort", "-1"},
        {"item.data1 = -5", "item.data1", "0"},
        {"level.level = 2.9", "level.level", "2"},
        {"level.level_exp = 2^40", "level.level_exp", "2147483647"},
        // An SCString assigned is copied: changing the source later leaves the field.
        {"local s = SCString('first') task.name = s s:append('!')", "task.name:getData()", "first"},
        // Two reads of a text field are the record's one string.
        {"local a, b = sub.name, sub.name a:append('x') b:append('y')", "sub.name:getData()", "xy"},
        {"shop.this_name = SCString('shop') shop.itemtype = 3", "shop.this_name:getData() .. shop.itemtype", "shop3"},
    };
    check(cases);
    for (const char* wrong : {"task.name = 'text'", "task.name = nil", "task.id = {}", "item.id = 'x'"})
        EXPECT_THAT(run(wrong), HasSubstr("invalid type in variable assignment.")) << wrong;
    EXPECT_THAT(run("getmetatable(task)['.get'].name(nil)"), HasSubstr("invalid 'self' in accessing variable 'name'"));
    ok("item, level, task, sub, shop = nil");
}

TEST_F(ScriptExportTables, LookUpsGiveRowsOrTheirMissingKeyResults)
{
    table("s_level_exp.txt", "1|10|100\n2|20|200\n");
    table("s_bomb_type.txt", "5|sub five|1|face|9|about\n");
    table("s_formula_type.txt", "1|2|first|3\n2|4|second|5\n");
    table("s_task.txt", "7|task|icon|text|1|2|3|4|5|6|7|8|9\n");
    table("s_daily_task.txt", "3|daily|d|p|5\n");
    table("s_point_property.txt", "4|1|2|3|4|5|6\n");
    // Fewer fields, a field that is no number, and a row past the old 1024-byte line buffer.
    table("s_shop.txt", "8|x|9\n9|" + std::string(1500, 'a') + "|2|long|4\n");
    TableParser::getSingleton()->initData();
    ok("t = TableParser:getSingleton()");

    // A fresh store has no remembered row: missing keys give zeros and empty texts.
    EXPECT_EQ(value("t:getlevelInfoByKey(9).level_exp"), "0");
    EXPECT_EQ(value("t:getsubmaInfo(9).name:getData()"), "");
    const TableCase cases[] = {
        {"l = t:getlevelInfoByKey(2)", "l.id .. ',' .. l.level .. ',' .. l.level_exp", "2,20,200"},
        // A missing key gives the last row this look-up found.
        {"l = t:getlevelInfoByKey(99)", "l.id .. ',' .. l.level_exp", "2,200"},
        {"s = t:getsubmaInfo(5) s = t:getsubmaInfo(6)", "s.id .. s.name:getData() .. s.icon", "5sub five9"},
        // The formula look-up takes a key, not a position.
        {"f = t:getFormulaTypeByIndex(0)", "f.id .. f.name:getData()", "0"},
        {"f = t:getFormulaTypeByIndex(t:getFormulaTypeCounts())", "f.id .. f.name:getData()", "2second"},
        {"k = t:gettaskInfoByKey(7)", "k.explain:getData() .. k.item_num", "text9"},
        {"d = t:getdailytaskInfoByKey(3)", "d.photo:getData() .. d.need_times", "p5"},
        {"p = t:getpointPropertyDataByKey(4)", "p.ngroup + p.y_distance", "7"},
        {"p = t:getpointPropertyDataByKey(5)", "p.id + p.y_distance", "0"},
        {"h = t:getshopInfoByKey(8)", kShopRow, "8,0,9,,0"},
        {"h = t:getshopInfoByKey(9)", kShopRow, "9,0,2,long,4"},
        {"i = t:getItemInfoByKey(7)", "i.id .. i.name:getData()", "0"},
    };
    check(cases);
}

TEST_F(ScriptExportTables, CaveRowsComeFromTheNamedFile)
{
    const std::string path = roots.inBundle("common/cave.txt", "3|4|name|about\n");
    lua_pushstring(L, path.c_str());
    lua_setglobal(L, "path");
    ok("c = TableParser:getSingleton():getCaveParaInfo(3, path)");
    EXPECT_EQ(value("c.itemIdType .. ',' .. c.uIcon .. ',' .. c.itemName:getData() .. ',' .. c.descrip:getData()"),
              "3,4,name,about");
    EXPECT_EQ(value("TableParser:getSingleton():getCaveParaInfo(8, nil).uIcon"), "0");
}

TEST_F(ScriptExportTables, TextFilesAndStateFiles)
{
    roots.inBundle("common/lua/f.txt", "first\r\nsecond\n");
    ok("t = TableParser:getSingleton()");
    const TableCase cases[] = {
        {"", "t:getTableData('lua/f.txt', 1):getData()", "first"},
        {"", "t:getTableData('lua/f.txt', 0):getData()", ""},
        {"", "t:getTableData('lua/f.txt', -1):getData()", ""},
        {"", "t:getTableData('lua/none.txt', 1):getData()", ""},
        {"", "t:getCurVersionDetail():getData()", "1"},
        {"", "t:getcurServerinfo():getData() .. t:getGameSetting():getData()", ""},
        {"t:setCurVersionDetail(7)", "t:getCurVersionDetail():getData()", "7"},
        {"t:setGameSetting('1|0')", "t:getGameSetting():getData()", "1|0"},
    };
    check(cases);
    EXPECT_EQ(vqtest::readFile(roots.writable("common/curVersion.ini")), std::string("\x00\x01" "7", 3));

    // A state file holds at most 65533 bytes of text: the file keeps what it had.
    vqtest::LogCapture log;
    ok("t:setCurVersionDetail(string.rep('v', 65536)) t:setGameSetting(string.rep('g', 70000))");
    EXPECT_EQ(value("t:getCurVersionDetail():getData() .. t:getGameSetting():getData()"), "71|0");
    EXPECT_TRUE(log.contains("curVersion.ini not saved: 65536 bytes"));
    EXPECT_TRUE(log.contains("gameSetting.ini not saved: 70000 bytes"));
    ok("t:setGameSetting(string.rep('g', 65533))");
    EXPECT_EQ(value("t:getGameSetting():length()"), "65533");
}

TEST_F(ScriptExportTables, APurgedStoreStartsEmpty)
{
    table("s_level_exp.txt", "1|10|100\n");
    table("s_formula_type.txt", "1|2|first\n");
    TableParser::getSingleton()->initData();
    ok("TableParser:getSingleton():getlevelInfoByKey(1)\n"
       "TableParser:purgeSingleton() TableParser:purgeSingleton()");
    EXPECT_EQ(value("TableParser:getSingleton():getlevelInfoByKey(1).level"), "0");
    EXPECT_EQ(value("TableParser:getSingleton():getFormulaTypeCounts()"), "0");
    EXPECT_EQ(value("TableParser:getSingleton():getFormulaTypeByIndex(1).name:getData()"), "");
    // Both are entries of the class table only.
    EXPECT_THAT(run("TableParser:getSingleton():purgeSingleton()"), HasSubstr("error in function 'purgeSingleton'."));
}

}  // namespace
