// The table store's typed readers over table files written into a temporary bundle: which
// column fills which field, what a missing row gives, and the readers that remember their
// last record or read a file of the caller's choosing.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameRoots.h"
#include "TableParser.h"

namespace {

using Fields = std::vector<std::string>;

// Numbers and SCStrings are turned into text so that a whole record compares as one Fields list,
// and a failed check prints every field side by side.
std::string num(long long v)
{
    return std::to_string(v);
}
std::string txt(const VIZeridu::SCString& s)
{
    return s.getData();
}

// A row whose column c holds 100 + c, or "t<c>" where kinds has a 't', so that every field
// shows the column it came from. Column 0 is the key, 100.
std::string rowOf(const std::string& kinds)
{
    // Column 0 is always written as 100 whatever kinds[0] holds, and the tests read key 100.
    // Example: rowOf("nnt") gives "100|101|t2".
    std::string row = "100";
    for (size_t c = 1; c < kinds.size(); ++c)
        row += "|" + (kinds[c] == 't' ? "t" + num(static_cast<long long>(c)) : num(100 + static_cast<long long>(c)));
    return row;
}
// Gives the value rowOf put in that column, e.g. valueOf("nnt", 2) is "t2" and valueOf("nnt", 1)
// is "101". Column 0 gives "100" when kinds[0] is 'n', which matches rowOf.
std::string valueOf(const std::string& kinds, int column)
{
    return kinds[static_cast<size_t>(column)] == 't' ? "t" + num(column) : num(100 + column);
}
// Gives what a field reads as when no row matched: "" for a text column and "0" for a number
// column.
std::string emptyOf(const std::string& kinds, int column)
{
    return kinds[static_cast<size_t>(column)] == 't' ? "" : "0";
}

// Describes one typed reader: the file it reads, the layout of a row there, and a lambda that
// calls the reader and lists its fields in declaration order.
struct ReaderCase {
    const char* reader;
    const char* file;                 // under the bundle's "common/"
    std::string kinds;                // per column: 'n' number, 't' text
    std::vector<int> columnOfField;   // declared field i comes from this column
    bool remembersLast;               // a missing key gives the last record found
    // Takes an int so all readers share one type. Each lambda casts the key to the unsigned type
    // its reader wants, except getsubmaInfo, which takes the int as it is.
    std::function<Fields(TableParser*, int key)> read;
};

const std::vector<ReaderCase>& readerCases()
{
    // Built once on the first call and shared by both loops of the first test, so the files
    // written and the values checked come from the same list.
    static const std::vector<ReaderCase> cases = {
        {"getshopInfoByKey", "table/s_shop.txt", "nnntnnnnnnntn", {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12}, false,
         [](TableParser* t, int key) {
             const Shop_info r = t->getshopInfoByKey(static_cast<unsigned>(key));
             // Field 3 (itemtype) comes from column 4 and field 4 (this_name) from column 3, as
             // columnOfField says. With kinds "nnntn..." the name is the text of column 3, "t3",
             // and itemtype reads 104.
             return Fields{num(r.id),         num(r._type),    num(r.itemlist),   num(r.itemtype),
                           txt(r.this_name),  num(r.position), num(r.random_num), num(r.random_lev),
                           num(r.cost_type),  num(r.cost_num), num(r.special_sell_num), txt(r.special_explain),
                           num(r.special_icon)};
         }},
        {"gettaskInfoByKey", "table/s_task.txt", "ntttnnnnnnnnn", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false,
         [](TableParser* t, int key) {
             const stuTask r = t->gettaskInfoByKey(static_cast<unsigned>(key));
             return Fields{num(r.id),           txt(r.name),           txt(r.stricon),         txt(r.explain),
                           num(r.condition_01), num(r.condition01_data), num(r.condition01_param),
                           num(r.condition01_map), num(r.system_id),    num(r.money),           num(r.diamond),
                           num(r.item_id),      num(r.item_num)};
         }},
        {"getdailytaskInfoByKey", "table/s_daily_task.txt", "ntttnnnnn", {0, 1, 2, 3, 4, 5, 6, 7, 8}, false,
         [](TableParser* t, int key) {
             const stuDialyTask r = t->getdailytaskInfoByKey(static_cast<unsigned>(key));
             return Fields{num(r.id),          txt(r.name),          txt(r.describe),      txt(r.photo),
                           num(r.need_times),  num(r.award_money),   num(r.award_diamond), num(r.award_active),
                           num(r.difficulty)};
         }},
        {"getpointPropertyDataByKey", "table/s_point_property.txt", "nnnnnnn", {0, 1, 2, 3, 4, 5, 6}, false,
         [](TableParser* t, int key) {
             const stuPointProperty r = t->getpointPropertyDataByKey(static_cast<unsigned>(key));
             return Fields{num(r.id), num(r.ngroup), num(r.point), num(r.hp), num(r.defense), num(r.x_distance),
                           num(r.y_distance)};
         }},
        // The bomb-type rows, read as submarine records.
        {"getsubmaInfo", "table/s_bomb_type.txt", "ntntntnnnnnnnn", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, true,
         [](TableParser* t, int key) {
             // Reads the bomb-type file; the key goes in as an int with no cast.
             const SsubmarineData r = t->getsubmaInfo(key);
             return Fields{num(r.id),          txt(r.name),         num(r.unlock_rule), txt(r.face_photo_id),
                           num(r.icon),        txt(r.des),          num(r.grid1_lev),   num(r.grid2_lev),
                           num(r.grid3_lev),   num(r.fetter_bomb),  num(r.fetter_magic), num(r.level_type),
                           num(r.star_type),   num(r.ticon)};
         }},
        {"getlevelInfoByKey", "table/s_level_exp.txt", "nnn", {0, 1, 2}, true,
         [](TableParser* t, int key) {
             const sturelolev r = t->getlevelInfoByKey(static_cast<unsigned>(key));
             return Fields{num(r.id), num(r.level), num(r.level_exp)};
         }},
        {"getFormulaTypeByIndex", "table/s_formula_type.txt", "nntnnnnnnnn", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false,
         [](TableParser* t, int key) {
             const stuFormulaType r = t->getFormulaTypeByIndex(static_cast<unsigned>(key));
             return Fields{num(r.id),           num(r.type),          txt(r.name),          num(r.product_id),
                           num(r.product_num),  num(r.material_id1),  num(r.material_num1), num(r.material_id2),
                           num(r.material_num2), num(r.material_id3), num(r.material_num3)};
         }},
    };
    return cases;
}

// Every test gets a fresh store. The singleton is purged before the test, so initData sees only
// this test's files, and after it, so no later test inherits it.
class TableRecordReadersTest : public testing::Test {
protected:
    void SetUp() override { TableParser::purgeSingleton(); }
    void TearDown() override { TableParser::purgeSingleton(); }

    // Holds the temporary bundle and writable roots that the store reads from while the test runs.
    vqtest::GameRoots roots;
};

TEST_F(TableRecordReadersTest, EveryFieldComesFromItsColumnAndAMissingRowGivesZeros)
{
    // Each file gets its single row keyed 100 before initData runs, because the readers look only
    // at tables loaded then.
    for (const ReaderCase& c : readerCases())
        roots.inBundle(std::string("common/") + c.file, rowOf(c.kinds) + "\n");
    TableParser* tables = TableParser::getSingleton();
    tables->initData();

    for (const ReaderCase& c : readerCases()) {
        SCOPED_TRACE(c.reader);
        // Built per reader from columnOfField, so zeros and full list the fields in declaration
        // order, not file order.
        Fields zeros, full;
        for (int column : c.columnOfField) {
            zeros.push_back(emptyOf(c.kinds, column));
            full.push_back(valueOf(c.kinds, column));
        }
        // Asked first, a missing key gives zeros even to the readers that remember.
        EXPECT_EQ(c.read(tables, 999), zeros);
        EXPECT_EQ(c.read(tables, 100), full);
        // Readers that remember give back the record found for 100; the others go back to zeros.
        EXPECT_EQ(c.read(tables, 999), c.remembersLast ? full : zeros);
    }
    // One row in the formula file gives a count of 1.
    EXPECT_EQ(tables->getFormulaTypeCounts(), 1);
}

TEST_F(TableRecordReadersTest, ShortRowsLeaveTheLaterFieldsEmpty)
{
    // This row has four columns only. shop.itemtype reads 0 because its column, 4, is missing,
    // while this_name still comes from column 3.
    roots.inBundle("common/table/s_shop.txt", "7|1|2|Armoury\n");
    // Row 5 fills the fields up to grid3_lev; row 6 has only an id and a name.
    roots.inBundle("common/table/s_bomb_type.txt", "5|Eel|1|face|2|about|6|7|8\n6|Ray\n");
    TableParser* tables = TableParser::getSingleton();
    tables->initData();

    const Shop_info shop = tables->getshopInfoByKey(7);
    EXPECT_EQ(shop.id, 7);
    EXPECT_EQ(shop._type, 1);
    EXPECT_EQ(shop.itemlist, 2);
    EXPECT_STREQ(shop.this_name.getData(), "Armoury");
    EXPECT_EQ(shop.itemtype, 0);
    EXPECT_EQ(shop.special_icon, 0);
    EXPECT_STREQ(shop.special_explain.getData(), "");

    // The remembered record is replaced whole, not merged with the longer row before it.
    EXPECT_EQ(tables->getsubmaInfo(5).grid3_lev, 8);
    const SsubmarineData ray = tables->getsubmaInfo(6);
    EXPECT_STREQ(ray.name.getData(), "Ray");
    EXPECT_EQ(ray.grid1_lev, 0);
    // The missing key gives row 6, the last one found, not row 5.
    EXPECT_EQ(tables->getsubmaInfo(999).id, 6);
}

TEST_F(TableRecordReadersTest, CaveRowsAddUpAcrossFilesAndLaterFilesWin)
{
    // write returns the path of the file inside the bundle. Neither file is one of the tables that
    // initData loads.
    const std::string first = roots.bundle.write("first.txt", "3|30|old|kept three\n4|40|four|only first\n9\n");
    const std::string second = roots.bundle.write("second.txt", "3|31|new|from second\n");
    // There is no initData here, because getCaveParaInfo is given the file to read.
    TableParser* tables = TableParser::getSingleton();

    const CavePara_INFO three = tables->getCaveParaInfo(3, first.c_str());
    EXPECT_EQ(three.itemIdType, 3u);
    EXPECT_EQ(three.uIcon, 30u);
    EXPECT_STREQ(three.itemName.getData(), "old");
    EXPECT_STREQ(three.descrip.getData(), "kept three");
    // One-field lines are rows here.
    EXPECT_EQ(tables->getCaveParaInfo(9, first.c_str()).itemIdType, 9u);

    // Reading the second file replaces key 3 but keeps key 4 from the first. Rows build up across
    // calls, and a later file's row wins.
    EXPECT_STREQ(tables->getCaveParaInfo(3, second.c_str()).itemName.getData(), "new");
    EXPECT_STREQ(tables->getCaveParaInfo(4, second.c_str()).descrip.getData(), "only first");
    // A file that does not exist adds nothing, and key 5 was never read, so every field is empty.
    const CavePara_INFO none = tables->getCaveParaInfo(5, roots.bundle.file("absent.txt").c_str());
    EXPECT_EQ(none.itemIdType, 0u);
    EXPECT_STREQ(none.itemName.getData(), "");
    // A null path reads no file, yet key 3 is still found, with the second file's icon, 31.
    EXPECT_EQ(tables->getCaveParaInfo(3, nullptr).uIcon, 31u);
}

TEST_F(TableRecordReadersTest, TheItemReaderGivesTheDefaultRecordWhateverTheTables)
{
    // A row is written to itemtype.txt, yet every key, including that row's own, gives the default
    // record.
    roots.inBundle("common/table/itemtype.txt", "150001|1500|Eel|77|fast one\n");
    TableParser* tables = TableParser::getSingleton();
    tables->initData();
    for (unsigned key : {0u, 150001u, 4294967295u}) {
        const stuItemtype r = tables->getItemInfoByKey(key);
        EXPECT_EQ(r.id, 0u) << key;
        EXPECT_EQ(r.sort, 0) << key;
        EXPECT_STREQ(r.name.getData(), "") << key;
        EXPECT_EQ(r.idPath, 0u) << key;
    }
}

}  // namespace
