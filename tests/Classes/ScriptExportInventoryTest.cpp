// The inventory as scripts reach it through the item processor, with items, stages and rewards
// from the game's own messages and tables written into a temporary bundle: lookups and their
// nil and 1024 answers, using up an item, the stage list and reward edges, usage codes, record
// copies, drops, the item class's signed and unsigned readings and its record in place.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DragButton.h"
#include "GameMessageBody.h"
#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "ItemProcessor.h"
#include "SCActivityIndicator.h"
#include "SCMessageCenter.h"
#include "TableParser.h"
#include "tolua_entry.h"

using HttpDataTrans::WSTransData;

namespace {

using ::testing::HasSubstr;

// Each test runs against a fresh ItemProcessor singleton. C++ reaches it through items and scripts
// through the global of the same name. Its bag and table data come from the bundle tables and
// messages set up below.
class ScriptExportInventory : public vqtest::GameScriptFixture {
protected:
    // Purging first clears singletons left by an earlier test. The tables are written before
    // initData reads them, and the bag message is fed in before any script looks at items.
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        purge();
        // The eel row gives the type, name and tip that the tests read back: 150001, "Eel" and
        // "fast one". The gem row 20001 supplies the tip "shiny" for the drop test.
        roots.inBundle("common/table/itemtype.txt",
                       "150001|1500|Eel|77|fast one\n"
                       "20001|40001|Gem|12|shiny\n");
        roots.inBundle("common/table/instance_template.txt",
                       "1|Reef|501|0|0|Deep reef|10|1001\n"
                       "2|Trench|502|0|0|Dark|20|1002\n"
                       // Drops: experience, money, item type and amount per difficulty.
                       "2001|x|0|30|40|150001|2|70|80|0|3\n");
        // Submarine type 3 gives the name "Manta" and icon 33 that the record-copy test checks.
        roots.inBundle("common/table/s_submarine_type.txt", "3|Manta|1|face3|33\n");
        TableParser::getSingleton()->initData();
        items = ItemProcessor::getSingleton();
        // Two items from the bag list: an eel (realid 501) and one of a type without a row,
        // whose id stays 0 (realid 502).
        WSTransData list = vqtest::gameMessage(1006, {2, 501, 150001, 1, 9, 502, 999, 3, 0});
        items->itemDataMessage(&list);
        ok("items = ItemProcessor:getSingleton()");
    }
    void TearDown() override
    {
        // Setting every script global the tests may use to nil drops their references before the
        // frame ends and the singletons are purged.
        ok("items, item, data, name, copy, drop = nil, nil, nil, nil, nil, nil");
        endFrame();
        purge();
        GameScriptFixture::TearDown();
    }
    void purge()
    {
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCActivityIndicator::getSingleton()->close();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }

    vqtest::GameRoots roots;
    ItemProcessor* items = nullptr;
};

// Covers lookups by index, by id and by node. Out-of-range or missing arguments answer nil, or
// 1024 for a place or position.
TEST_F(ScriptExportInventory, LookupsAnswerNilOr1024OutsideTheBag)
{
    EXPECT_EQ(value("items:luaGetAllItemSize()"), "2");
    // Index 1 is the second bag entry, the type without a row, so its id reads 0.
    EXPECT_EQ(value("items:luaGetItem(1):getID()"), "0");
    // Looking up id 0 answers nil even though the second entry's id reads 0.
    EXPECT_EQ(value("items:getItem(0)"), "nil");
    EXPECT_EQ(value("items:getItem(150001):getName()"), "Eel");
    EXPECT_EQ(value("items:luaGetItem(-1)"), "nil");
    // An index equal to the size is one past the last entry.
    EXPECT_EQ(value("items:luaGetItem(items:luaGetAllItemSize())"), "nil");
    EXPECT_EQ(value("items:getItemPlace(nil)"), "1024");
    EXPECT_EQ(value("items:getItemPos(nil)"), "1024");
    EXPECT_EQ(value("items:getItemByNode(nil)"), "nil");
    EXPECT_EQ(value("items:getTempItemByTypeID(1500)"), "1");
    EXPECT_EQ(value("items:getTempItemTypeObj(1)"), "nil");

    // A drag button carries the item as three ints; fewer bytes carry none.
    DragButton* button = DragButton::newDragButton();
    toluafix_push<DragButton>(L, button, "DragButton");
    lua_setglobal(L, "button");
    const int32_t content[3] = {150001, 6, 2};
    // Twelve bytes hold all three ints: the id 150001, place 6 and position 2.
    button->setScriptContent(content, sizeof content);
    EXPECT_EQ(value("items:getItemByNode(button):getID()"), "150001");
    EXPECT_EQ(value("items:getItemPlace(button)"), "6");
    EXPECT_EQ(value("items:getItemPos(button)"), "2");
    // Eight bytes are fewer than the three ints needed, so every node lookup below answers nil or
    // 1024.
    button->setScriptContent(content, 8);
    EXPECT_EQ(value("items:getItemByNode(button)"), "nil");
    EXPECT_EQ(value("items:getItemPlace(button)"), "1024");
    EXPECT_EQ(value("items:getItemPos(button)"), "1024");
    ok("button = nil");  // the pool holds the button's one reference
}

TEST_F(ScriptExportInventory, UsingTheLastPieceRemovesTheItemAndEmptiesItsBoxes)
{
    // The item, its record and the record's name are kept as script references so the checks below
    // can see that they die with the item.
    ok("item = items:getItem(150001) data = item:getData() name = data.strName");
    // The eel had one piece, so using it leaves 0 and it leaves the bag, which drops the size from
    // 2 to 1.
    EXPECT_EQ(value("items:useitems(150001)"), "0");
    EXPECT_EQ(value("items:luaGetAllItemSize()"), "1");
    EXPECT_EQ(value("items:getItem(150001)"), "nil");
    // Once the id is gone from the bag, using it again answers -1.
    EXPECT_EQ(value("items:useitems(150001)"), "-1");
    // The item, its record and the record's string went with it.
    EXPECT_THAT(run("item:getID()"), HasSubstr("invalid 'self' in function 'getID'"));
    EXPECT_THAT(run("return data.id"), HasSubstr("invalid 'self' in accessing variable 'id'"));
    EXPECT_THAT(run("return name:getData()"), HasSubstr("invalid 'self' in function 'getData'"));
    // The other item (id 0, three pieces) loses one piece.
    EXPECT_EQ(value("items:useitems(0)"), "2");
    EXPECT_EQ(value("items:luaGetItem(0):getAmount()"), "2");
}

TEST_F(ScriptExportInventory, StageListAndRewardEdges)
{
    // Message 1022 carries 77, which reads back as the list constant, and 2, the number of stages.
    // The stage names and descriptions come from the instance_template rows.
    WSTransData stages = vqtest::gameMessage(1022, {77, 2, 1, 3, 2, 9});
    items->copyListCallBack(&stages);
    EXPECT_EQ(value("items:getcopygamenum()"), "2");
    EXPECT_EQ(value("items:getcopylistConst()"), "77");
    EXPECT_EQ(value("items:getcopyListName(1)"), "Trench");
    EXPECT_EQ(value("items:getcopyListdes(0)"), "Deep reef");
    // Indices equal to the count or -1 answer "", -1 or 0, depending on the getter.
    EXPECT_EQ(value("items:getcopyListName(items:getcopygamenum())"), "");
    EXPECT_EQ(value("items:getcopyListdes(-1)"), "");
    EXPECT_EQ(value("items:getcopyListMapLevel(items:getcopygamenum())"), "-1");
    EXPECT_EQ(value("items:getcopyListid(-1)"), "0");
    EXPECT_EQ(value("items:getAllcopyListMapLevel()"), "3");
    EXPECT_EQ(value("items:getMapIcon(1)"), "1002");

    // Two entries: item 150001 x2, then 5 of kind 3; 4 stars after them.
    WSTransData reward = vqtest::gameMessage(1016, {2, 150001, 2, 0, 88, 5, 3, 4});
    items->copyRewardCallBack(&reward, 2);
    EXPECT_EQ(value("items:getcopyRewardinfoSize()"), "2");
    EXPECT_EQ(value("items:getcopyRewardIteminfoSize()"), "1");
    EXPECT_EQ(value("items:getwincopyStatnum()"), "4");
    EXPECT_EQ(value("items:getCopyReawardItemIndexData(0)"), "150001");
    // Indices outside the item entries, past the end or below zero, answer -1.
    EXPECT_EQ(value("items:getCopyReawardItemIndexData(items:getcopyRewardIteminfoSize())"), "-1");
    EXPECT_EQ(value("items:getCopyReawardItemIndexNum(-1)"), "-1");
    EXPECT_EQ(value("items:getcopyRewardTypeinfo(3, 1)"), "5");
    // Each of these kind and index pairs that the message did not fill answers 0.
    EXPECT_EQ(value("items:getcopyRewardTypeinfo(4, 0)"), "0");
    EXPECT_EQ(value("items:getcopyRewardTypeinfo(1, 3)"), "0");
    EXPECT_EQ(value("items:getCopyRewardTypeData(3)"), "5");
}

TEST_F(ScriptExportInventory, UsageCodesOfTypeIds)
{
    const struct {
        const char* typeId;
        const char* code;
    } cases[] = {{"1799999999", "1"}, {"1800000000", "3"}, {"3903000001", "8"}, {"99999999", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(value(std::string("items:changeItemTypeToItemUsedType(") + c.typeId + ")"), c.code) << c.typeId;
}

TEST_F(ScriptExportInventory, EachRecordResultIsACopyOfItsOwn)
{
    EXPECT_EQ(value("items:getSubModeDataInfo(3).name:getData()"), "Manta");
    // The change goes to a copy. The next call builds a new one, still reading "Manta" and 33.
    ok("copy = items:getSubModeDataInfo(3) copy.name = SCString('Ray') copy.icon = 1");
    EXPECT_EQ(value("items:getSubModeDataInfo(3).name:getData()"), "Manta");
    EXPECT_EQ(value("items:getSubModeDataInfo(3).icon"), "33");
    // A submarine type with no row gives a record whose name is empty.
    EXPECT_EQ(value("items:getSubModeDataInfo(4).name:getData()"), "");
    ok("copy = items:getstprepareInfo() copy.bombid = 5");
    // The change made in the script is not visible from C++ either, which still reads bombid 0.
    EXPECT_EQ(items->getstprepareInfo().bombid, 0);
    EXPECT_EQ(value("items:getstprepareInfo().bombid"), "0");
    ok("copy = items:getSkillItem(150001) copy.strName:append('!')");
    EXPECT_EQ(value("items:getSkillItem(150001).strName:getData()"), "Eel");
    EXPECT_EQ(value("items:getLeveltypeData(1001).money"), "0");
    EXPECT_EQ(value("tolua.type(items:getstartypeData(1))"), "starType");
}

TEST_F(ScriptExportInventory, ADropsTipIsItsOwnItemsDescription)
{
    // Drop row 2001 names item type 150001 at difficulty 0, so the record's item is the eel.
    ok("drop = items:getMapDropItemInfo(2001, 0)");
    EXPECT_EQ(value("drop.tip"), "fast one");
    EXPECT_EQ(value("drop.info.strName:getData()"), "Eel");
    // Another item assigned: the tip reads the record's item as it is now.
    ok("local other = items:getSkillItem(20001) drop.info = other other.strTip = SCString('changed')");
    EXPECT_EQ(value("drop.tip"), "shiny");
    // No drop row: no tip; no drop item: an empty one.
    EXPECT_EQ(value("items:getMapDropItemInfo(3001, 0).tip"), "nil");
    // Row 2001 lists no drop item at difficulty 2, so the tip is an empty string, not nil.
    EXPECT_EQ(value("items:getMapDropItemInfo(2001, 2).tip"), "");
    ok("drop.umoney = -5");
    EXPECT_EQ(value("drop.umoney"), "-5");
}

TEST_F(ScriptExportInventory, ItemAccessorsReadTheirFieldsSignedOrUnsigned)
{
    // A gem with ucPos 4 and idType 7001 is added from C++ before the script reads the record.
    items->getItem(150001)->editData()->vecGem.push_back({4, 7001});
    ok("item = items:getItem(150001) data = item:getData()");
    ok("item:setPosition(200)");
    // 200 does not fit in a signed byte, so it reads back as 200 − 256 = −56 through both the
    // getter and the field.
    EXPECT_EQ(value("item:getPostion()"), "-56");
    EXPECT_EQ(value("data.ucPosition"), "-56");
    ok("data.ucGemAmount = -56");
    // Going the other way, −56 written to the field reads back through the getter as 256 − 56 =
    // 200.
    EXPECT_EQ(value("item:getucGemAmount()"), "200");
    ok("item:setName('abc')");
    EXPECT_EQ(value("data.strName:getData()"), "abc");
    ok("data.strName = SCString('Ray')");
    EXPECT_EQ(value("item:getName()"), "Ray");
    ok("item:setPrice(2147483648)");
    EXPECT_EQ(value("item:getPrice()"), "2147483648");
    // 2^31 reads back unsigned through getPrice, but the dwPrice field reads it signed: 2147483648
    // − 4294967296 = −2147483648.
    EXPECT_EQ(value("data.dwPrice"), "-2147483648");
    ok("data.bShowEquipLevUp = 2");
    // Any nonzero value counts as true, so 2 reads back as true, while setting false stores 0.
    EXPECT_EQ(value("item:isCanLeaveUp()"), "true");
    ok("item:setCanLeaveUp(false)");
    EXPECT_EQ(value("data.bShowEquipLevUp"), "0");
    EXPECT_EQ(value("item:isCanLeaveUp()"), "false");
    ok("item:setName('')");
    // An empty name is still a Lua string, not nil.
    EXPECT_EQ(value("type(item:getName())"), "string");
    EXPECT_EQ(value("item:getName()"), "");
    // A gem is a copy; one outside the list an empty gem.
    ok("local gem = item:getVecGem(0) gem.idType = 1");
    EXPECT_EQ(value("item:getVecGem(0).idType"), "7001");
    EXPECT_EQ(value("item:getVecGem(0).ucPos"), "4");
    // Indices past the single gem, below zero, or beyond the int range (2^40) all give an empty
    // gem with idType 0.
    for (const char* outside : {"1", "-1", "2^40"})
        EXPECT_EQ(value(std::string("item:getVecGem(") + outside + ").idType"), "0") << outside;
    // Calling without an index is an argument error, and passing nil as self is rejected before
    // any lookup.
    EXPECT_THAT(run("item:getVecGem()"), HasSubstr("error in function 'getVecGem'."));
    EXPECT_THAT(run("Item.getVecGem(nil, 0)"), HasSubstr("invalid 'self' in function 'getVecGem'"));
}

}  // namespace
