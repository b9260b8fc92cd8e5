// The item service on an item table written into a temporary bundle: records from table rows,
// the bag messages, the bag's lookups and classifications, the preparation messages and the
// engine's item commands.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameMessageBody.h"
#include "GameRoots.h"
#include "ItemProcessor.h"
#include "LogCapture.h"
#include "RecordingScriptEngine.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "TableParser.h"
#include "TableRow.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;
using VIZeridu::SCDataTransStream;

namespace {

// A type row with a distinct value in every column.
const char* const kTorpedoRow = "150001|1500|Eel|77|fast one|eel_ani|300|40|5|6|7|8|9|10|11";

// Every test gets a fresh table parser and item service over an item table of four rows: the fully
// filled type 150001 and the short rows 20001, 20002 and 60001.
class ItemProcessorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both singletons are purged first so that the parser built below reads this test's table
        // file rather than an earlier one.
        TableParser::purgeSingleton();
        ItemProcessor::purgeSingleton();
        roots.inBundle("common/table/itemtype.txt",
                       std::string(kTorpedoRow) + "\n" +
                           "20001|40001|Gem\n"
                           "20002|2000|Plate\n"
                           "60001|1000001|Hull\n");
        // initData runs after the file is written, otherwise the rows would not be parsed.
        TableParser::getSingleton()->initData();
        items = ItemProcessor::getSingleton();
    }
    void TearDown() override
    {
        // The message centre is purged too, so that handlers the item service registered do not
        // outlive it.
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }

    // Builds a game message of that id whose body is the given ints in order; handlers take it as
    // it is.
    static WSTransData message(unsigned short id, const std::vector<int>& ints) { return vqtest::gameMessage(id, ints); }
    // The script globals the recording engine saw called, in call order; tests clear script->calls
    // between steps to look at one step at a time.
    std::vector<std::string> globals() { return script->whats(); }
    // realid:id:amount of every bag item.
    std::string bag()
    {
        std::string text;
        for (int i = 0; i < items->luaGetAllItemSize(); ++i) {
            const Item* item = items->luaGetItem(i);
            text += std::to_string(item->getrealID()) + ":" + std::to_string(item->getID()) + ":" +
                    std::to_string(item->getAmount()) + ";";
        }
        return text;
    }

    vqtest::GameRoots roots;
    vqtest::ScopedScriptEngine script;
    ItemProcessor* items = nullptr;
};

TEST_F(ItemProcessorTest, TableRowsCutAtRunsOfBarsAndReadLeadingIntegers)
{
    // Runs of bars count as one cut, so this row has four fields; intAt reads a leading integer,
    // skipping a leading space (" 3" gives 3, "-7x" gives -7, "a" gives 0), and an index past the
    // end gives 0 or an empty text.
    const TableRow row("12|a||-7x|| 3|");
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row.intAt(0), 12);
    EXPECT_EQ(row.textAt(1), "a");
    EXPECT_EQ(row.intAt(1), 0);
    EXPECT_EQ(row.intAt(2), -7);
    EXPECT_EQ(row.intAt(3), 3);
    EXPECT_EQ(row.intAt(4), 0);
    EXPECT_EQ(row.textAt(9), "");
    EXPECT_TRUE(TableRow(nullptr).empty());
    // An integer too large for int is clamped to INT_MAX rather than wrapped.
    EXPECT_EQ(TableRow("99999999999|x").intAt(0), INT_MAX);
}

TEST_F(ItemProcessorTest, TheBagListFillsEveryFieldFromTheItemTable)
{
    // After the count each item takes four ints: realid, type id, amount, position; here
    // 501/150001/70000/9 and 502/999/1/0.
    WSTransData list = message(1006, {2, 501, 150001, 70000, 9, 502, 999, 1, 0});
    items->itemDataMessage(&list);
    ASSERT_EQ(items->luaGetAllItemSize(), 2);
    const ItemInfo& eel = items->luaGetItem(0)->getData();
    EXPECT_EQ(eel.id, 150001);
    EXPECT_EQ(eel.idType, 1500);
    EXPECT_STREQ(eel.strName.getData(), "Eel");
    EXPECT_EQ(eel.uIcon, 77);
    EXPECT_STREQ(eel.strTip.getData(), "fast one");
    EXPECT_STREQ(eel.stAniName.getData(), "eel_ani");
    EXPECT_EQ(eel.dwPrice, 300);
    EXPECT_EQ(eel.umoney, 40);
    EXPECT_EQ(eel.data1, 5);
    EXPECT_EQ(eel.param1, 6);
    EXPECT_EQ(eel.param2, 7);
    EXPECT_EQ(eel.param3, 8);
    EXPECT_EQ(eel.exeffect, 9);
    EXPECT_EQ(eel.diamond, 10);
    EXPECT_EQ(eel.bagType, 11);
    // The amount keeps only 16 bits: 70000 is stored as 70000 - 65536 = 4464.
    EXPECT_EQ(eel.usAmount, 70000 & 0xFFFF);
    EXPECT_EQ(eel.realid, 501);
    EXPECT_EQ(eel.pos, 9);
    // A type without a row keeps the defaults but still enters the bag.
    const ItemInfo& unknown = items->luaGetItem(1)->getData();
    EXPECT_EQ(unknown.id, 0);
    EXPECT_EQ(unknown.exeffect, ItemInfo::kDefaultEffect);
    // The realid still comes from the message even though type 999 has no row.
    EXPECT_EQ(unknown.realid, 502);

    // A later list replaces the bag; a count of 0 or less empties it.
    WSTransData none = message(1006, {-1});
    items->itemDataMessage(&none);
    EXPECT_EQ(items->luaGetAllItemSize(), 0);
}

TEST_F(ItemProcessorTest, AnIdTwiceInOneBagListKeepsTheLaterItemAtTheEnd)
{
    // Realid 501 appears at amounts 3 and 5: the earlier entry is dropped and the later one stays
    // at its own place, giving 502, 501 with 5, 503.
    WSTransData list = message(1006, {4, 501, 150001, 3, 0, 502, 150001, 1, 1, 501, 150001, 5, 2, 503, 150001, 2, 3});
    items->itemDataMessage(&list);
    EXPECT_EQ(bag(), "502:150001:1;501:150001:5;503:150001:2;");
    // The next list starts afresh: an id of the last one is no longer "seen".
    WSTransData again = message(1006, {2, 503, 150001, 7, 0, 501, 150001, 8, 1});
    items->itemDataMessage(&again);
    EXPECT_EQ(bag(), "503:150001:7;501:150001:8;");
}

TEST_F(ItemProcessorTest, RepeatedIdsAreFoundInAnyOrderOfTheList)
{
    // realids in list order (amount = position) and the bag they leave.
    const struct {
        std::vector<int> ids;
        const char* bag;
    } cases[] = {
        {{1, 2, 3}, "1:150001:0;2:150001:1;3:150001:2;"},
        {{3, 2, 1}, "3:150001:0;2:150001:1;1:150001:2;"},
        {{5, 9, 3, 9}, "5:150001:0;3:150001:2;9:150001:3;"},
        {{5, 6, 7, 5}, "6:150001:1;7:150001:2;5:150001:3;"},
        {{5, 5}, "5:150001:1;"},
        {{-2, -7, 4, -7, 4}, "-2:150001:0;-7:150001:3;4:150001:4;"},
        {{INT_MIN, INT_MAX, INT_MIN}, "2147483647:150001:1;-2147483648:150001:2;"},
    };
    for (const auto& c : cases) {
        // The body starts with the count; each entry is the realid, type 150001, its index as the
        // amount and position 0, so the amounts in the bag show which occurrence survived.
        std::vector<int> values{static_cast<int>(c.ids.size())};
        for (size_t i = 0; i < c.ids.size(); ++i)
            values.insert(values.end(), {c.ids[i], 150001, static_cast<int>(i), 0});
        WSTransData list = message(1006, values);
        items->itemDataMessage(&list);
        EXPECT_EQ(bag(), c.bag) << "list " << ::testing::PrintToString(c.ids);
    }
}

TEST_F(ItemProcessorTest, ABagCountBeyondTheBodyStopsWithTheBody)
{
    // The count claims INT_MAX items but the body holds one, so reading ends with the body and
    // just that item enters the bag.
    WSTransData lying = message(1006, {INT_MAX, 501, 150001, 3, 0});
    items->itemDataMessage(&lying);
    EXPECT_EQ(bag(), "501:150001:3;");
}

TEST_F(ItemProcessorTest, OneItemChangedReplacesByRealIdOrRemovesTheFirstOfItsType)
{
    WSTransData list = message(1006, {3, 1, 20001, 2, 0, 2, 20001, 5, 0, 3, 150001, 1, 0});
    items->itemDataMessage(&list);
    ASSERT_EQ(bag(), "1:20001:2;2:20001:5;3:150001:1;");

    vqtest::LogCapture log;
    // Ints are realid, type id, amount and one more; amount 0 removes the first item of type
    // 20001, which is realid 1 and not the realid 2 named, logs the change and calls no script.
    WSTransData gone = message(1040, {2, 20001, 0, 0});
    items->UpdateAllItem(&gone);
    EXPECT_EQ(bag(), "2:20001:5;3:150001:1;");
    EXPECT_TRUE(log.contains("UpdateAllItem===id:2  ----usAmount:0"));
    EXPECT_TRUE(globals().empty());

    // Held realid: replaced and moved last; red dots by type range.
    WSTransData changed = message(1040, {2, 20001, 9, 0});
    // Realid 2 is in the bag, so its record is replaced with amount 9 and moved to the end, and
    // the bag red dot is set.
    items->UpdateAllItem(&changed);
    EXPECT_EQ(bag(), "3:150001:1;2:20001:9;");
    EXPECT_EQ(globals(), std::vector<std::string>{"RedDotManage_setBagFlag"});
    script->calls.clear();
    WSTransData gem = message(1040, {7, 40001, 1, 0});
    // Type 40001 sets the compose flag after the bag flag; type 60001 below sets neither.
    items->UpdateAllItem(&gem);
    EXPECT_EQ(globals(), (std::vector<std::string>{"RedDotManage_setBagFlag", "RedDotManage_setComposeFlag"}));
    script->calls.clear();
    WSTransData other = message(1040, {8, 60001, 1, 0});
    items->UpdateAllItem(&other);
    EXPECT_TRUE(globals().empty());
}

TEST_F(ItemProcessorTest, UsingAnItemCountsDownAndTheLastUnitRemovesIt)
{
    WSTransData list = message(1006, {3, 1, 20001, 3, 0, 2, 150001, 1, 0, 3, 20002, 0, 0});
    items->itemDataMessage(&list);
    // useitems returns the amount left after taking one unit; 3 leaves 2, and the last unit
    // removes the item.
    EXPECT_EQ(items->useitems(20001), 2);
    EXPECT_EQ(items->getItem(20001)->getAmount(), 2);
    EXPECT_EQ(items->useitems(150001), 0);
    EXPECT_EQ(items->getItem(150001), nullptr);
    // An amount of 0 is the last unit, not 65535 left.
    EXPECT_EQ(items->useitems(20002), 0);
    EXPECT_EQ(items->getItem(20002), nullptr);
    // An id not in the bag gives -1.
    EXPECT_EQ(items->useitems(424242), -1);
}

TEST_F(ItemProcessorTest, LookupsFindTheFirstMatchAndGiveTheirFallbacks)
{
    // a and b share id 20001, type 1500 and place 4; only b has position 3; c has its own id and
    // type, so each lookup shows that the first match in bag order wins.
    ItemInfo a;
    a.id = 20001;
    a.idType = 1500;
    a.realid = 1;
    a.usPlace = 4;
    ItemInfo b = a;
    b.realid = 2;
    b.ucPosition = 3;
    ItemInfo c = a;
    c.id = 20002;
    c.idType = 2000;
    c.realid = 3;
    items->addItem(a);
    items->addItem(b);
    items->addItem(c);

    // No item has id 0, so the lookup finds nothing.
    EXPECT_EQ(items->getItem(0), nullptr);
    EXPECT_EQ(items->getItem(20001)->getrealID(), 1);
    EXPECT_EQ(items->getItemByPlace(4)->getrealID(), 1);
    EXPECT_EQ(items->getItemByPosition(3)->getrealID(), 2);
    EXPECT_EQ(items->getItemByTypeID(2000)->getrealID(), 3);
    // getTempItemByTypeID counts items of type 1500 (a and b); getTempItemTypeObj indexes into
    // those, so index 1 is b and 2 or -1 is out of range.
    EXPECT_EQ(items->getTempItemByTypeID(1500), 2);
    EXPECT_EQ(items->getTempItemTypeObj(1)->getrealID(), 2);
    EXPECT_EQ(items->getTempItemTypeObj(2), nullptr);
    EXPECT_EQ(items->getTempItemTypeObj(-1), nullptr);
    EXPECT_EQ(items->luaGetItem(3), nullptr);
    // Type 1500 lies in the range giving 100, type 2000 gives 200, and the unknown id 5 falls back
    // to 200.
    EXPECT_EQ(items->getItemPostionType(20001), 100);
    EXPECT_EQ(items->getItemPostionType(20002), 200);
    EXPECT_EQ(items->getItemPostionType(5), 200);
    EXPECT_EQ(items->getItemPostionTypeByTypeID(1500), 100);
    items->deleteItem(20001);
    // deleteItem removes only the first item of that id, so b is found next.
    EXPECT_EQ(items->getItem(20001)->getrealID(), 2);
}

TEST_F(ItemProcessorTest, PositionClassesAndUseCategoriesAtTheEdgesOfTheirRanges)
{
    struct Case {
        int idType, positionClass;
    };
    // Each pair sits on a range edge: 1000–1999 give 100, 30000–39999 give 104, 40000–49999 give
    // 105, 50000–59999 give 106, 1000000–1999999 give 102, 2000000–2999999 give 103, and any other
    // value gives 200.
    const Case positions[] = {
        {999, 200},     {1000, 100},    {1999, 100},    {2000, 200},    {29999, 200},   {30000, 104},
        {39999, 104},   {40000, 105},   {49999, 105},   {50000, 106},   {59999, 106},   {60000, 200},
        {999999, 200},  {1000000, 102}, {1999999, 102}, {2000000, 103}, {2999999, 103}, {3000000, 200},
    };
    for (const Case& c : positions)
        EXPECT_EQ(ItemProcessor::positionClassOf(c.idType), c.positionClass) << c.idType;

    struct Use {
        unsigned typeId;
        int category;
    };
    // Each value in a category is paired with the value just outside it, which gives 0; the full
    // unsigned range is accepted, up to 4294967295.
    const Use uses[] = {
        {99999999u, 0},   {100000000u, 1},  {1799999999u, 1}, {1800000000u, 3}, {1899000009u, 3},
        {1899000010u, 0}, {3000410100u, 0}, {3000410101u, 4}, {3000410199u, 4}, {3000410200u, 0},
        {3100410101u, 5}, {3101410084u, 5}, {3101410085u, 0}, {3461000000u, 7}, {3461999999u, 7},
        {3903000000u, 0}, {3903000001u, 8}, {3903000002u, 0}, {3402000001u, 9}, {3402000056u, 9},
        {3402000057u, 0}, {3450000000u, 10}, {3450009999u, 10}, {3401000000u, 10}, {3401009999u, 10},
        {3401010000u, 0}, {4294967295u, 0},
    };
    for (const Use& u : uses)
        EXPECT_EQ(ItemProcessor::changeItemTypeToItemUsedType(u.typeId), u.category) << u.typeId;
}

TEST_F(ItemProcessorTest, IconsFallBackToThePlaceholderWithA32PointRectangle)
{
    core2d::CCRect rect(1, 1, 1, 1);
    // With no file the path is empty, yet the rectangle is already rewritten to the 32 point size.
    EXPECT_TRUE(items->getItemImagePath(77, rect).isEmpty());
    EXPECT_EQ(rect.size.width, 32);
    // Once the placeholder file exists it is returned; once the item's own icon exists, that path
    // wins.
    roots.inBundle("common/img/ItemTemp.pn", "png");
    const std::string placeholder = items->getItemImagePath(77, rect).getData();
    EXPECT_NE(placeholder.find("img/ItemTemp.pn"), std::string::npos);
    roots.inBundle("common/item/77.pn", "png");
    EXPECT_NE(std::string(items->getItemImagePath(77, rect).getData()).find("item/77.pn"), std::string::npos);
    EXPECT_EQ(rect.origin.x, 0);
    EXPECT_EQ(rect.size.height, 32);
}

TEST_F(ItemProcessorTest, TorpedoesAndSkillItemsAreCopiesOfTheirRecords)
{
    WSTransData list = message(1006, {2, 1, 150001, 2, 0, 2, 20001, 1, 0});
    items->itemDataMessage(&list);
    // Only type 150001 counts as a torpedo in this bag; the list holds copies of the records.
    const std::vector<ItemInfo> torpedoes = items->getTorpedoItem();
    ASSERT_EQ(torpedoes.size(), 1u);
    EXPECT_EQ(torpedoes[0].id, 150001);
    // param3 comes from the eighth column of the type row; an id not in the bag gives a default
    // record.
    EXPECT_EQ(items->getSkillItem(150001).param3, 8);
    EXPECT_EQ(items->getSkillItem(3).exeffect, ItemInfo::kDefaultEffect);
}

TEST_F(ItemProcessorTest, PreparationToolsAndForce)
{
    // Three tool ids in order; storing them calls the bag's receive script.
    WSTransData tools = message(1014, {4, 5, 6});
    items->Update_changeprepareItemMessage(&tools);
    EXPECT_EQ(items->getstprepareInfo().tool1id, 4);
    EXPECT_EQ(items->getstprepareInfo().tool3id, 6);
    EXPECT_EQ(globals(), std::vector<std::string>{"ReloBag_receivePrepareItem"});

    script->calls.clear();
    // A force of 0 is stored but calls no script; a nonzero force calls the preparation node's
    // script.
    WSTransData zero = message(1019, {0});
    items->Update_Forcedata(&zero);
    EXPECT_EQ(items->getstprepareInfo().rorcenum, 0);
    EXPECT_TRUE(globals().empty());
    WSTransData force = message(1019, {12});
    items->Update_Forcedata(&force);
    EXPECT_EQ(items->getstprepareInfo().rorcenum, 12);
    EXPECT_EQ(globals(), std::vector<std::string>{"PrepareforwarNode_up_Force"});
}

TEST_F(ItemProcessorTest, EngineItemCommandsReachTheBagThroughTheMessageCentre)
{
    ItemInfo held;
    held.id = 150001;
    held.realid = 9;
    items->addItem(held);
    // Builds an engine stream for the command, lets the lambda write its body and dispatches it at
    // once through the message centre.
    auto send = [](unsigned short command, auto write) {
        SCDataTransStream* stream = SCDataTransStream::streamWithCommand(command);
        write(stream);
        VIZeridu::SCMessageCenter::getSingleton()->processMessage(stream);
    };
    // 1009 sub-code 3 deletes by type id; 58 and 195 call the scripts.
    send(ItemProcessor::kItemCommand, [](SCDataTransStream* s) { s->writeShort(3); s->writeInt(150001); });
    EXPECT_EQ(items->luaGetAllItemSize(), 0);
    send(ItemProcessor::kItemCommand, [](SCDataTransStream* s) { s->writeShort(195); });
    // Only sub-code 195 leads to a script call here; sub-code 7 calls none.
    send(ItemProcessor::kItemCommand, [](SCDataTransStream* s) { s->writeShort(7); });
    EXPECT_EQ(globals(), std::vector<std::string>{"TarotRoleUpdateByC"});

    // 1008 appends, then overwrites the item of the same id; sub-code 11 changes nothing.
    send(ItemProcessor::kItemInfoCommand, [](SCDataTransStream* s) { s->writeByte(1); });
    send(ItemProcessor::kItemInfoCommand, [](SCDataTransStream* s) { s->writeByte(1); });
    send(ItemProcessor::kItemInfoCommand, [](SCDataTransStream* s) { s->writeByte(11); });
    ASSERT_EQ(items->luaGetAllItemSize(), 1);
    EXPECT_EQ(items->luaGetItem(0)->getData().exeffect, 0);
}

TEST_F(ItemProcessorTest, LevelAndStarRowsFillTheirFieldsColumnByColumn)
{
    // Column n of the level row holds 100 + n and of the star row 200 + n, so type (column 1) is
    // 101, money (21) is 121, item_num (26) is 126, and star (2) is 202.
    std::string level = "5003", star = "77";
    for (int column = 1; column < 27; ++column)
        level += "|" + std::to_string(100 + column);
    for (int column = 1; column < 22; ++column)
        star += "|" + std::to_string(200 + column);
    roots.inBundle("common/table/s_level_type.txt", level + "\n");
    roots.inBundle("common/table/s_star_type.txt", star + "\n");
    TableParser::getSingleton()->initData();

    const LevelType row = items->getLeveltypeData(5003);
    EXPECT_EQ(row.id, 5003);
    EXPECT_EQ(row.type, 101);
    EXPECT_EQ(row.addition_param_1, 105);
    EXPECT_EQ(row.material_type_1, 114);
    EXPECT_EQ(row.money, 121);
    EXPECT_EQ(row.addition_type_6, 122);
    EXPECT_EQ(row.item_num, 126);
    LevelType shortForm;
    shortForm.diamond = -1;
    // The two-argument form stops after money: diamond keeps the caller's -1, and addition_type_6
    // keeps its default 0.
    items->getLeveltypeData(5003, shortForm);
    EXPECT_EQ(shortForm.money, 121);
    EXPECT_EQ(shortForm.addition_type_6, 0);
    EXPECT_EQ(shortForm.diamond, -1);
    // An id without a row gives a default record.
    EXPECT_EQ(items->getLeveltypeData(9999).level, 0);

    const starType stars = items->getstartypeData(77);
    EXPECT_EQ(stars.star, 202);
    EXPECT_EQ(stars.addition_multiple_5, 213);
    EXPECT_EQ(stars.money, 220);
    EXPECT_EQ(stars.diamond, 221);
}

}  // namespace
