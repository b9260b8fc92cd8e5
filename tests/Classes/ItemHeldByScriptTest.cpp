// Items that scripts hold: the bag's lookups hand out items that stay put while the bag grows
// and other items come and go, and an item that leaves the bag empties the scripts' boxes of
// it, so that using one afterwards is a script error, never a read of freed memory (ASan).
#include <string>

#include <gtest/gtest.h>

#include "GameScriptFixture.h"
#include "ItemProcessor.h"
#include "SCMessageCenter.h"
#include "WSTransData.h"
#include "tolua_boxes.h"

namespace {

// What the item binding gives scripts, enough to read an item back: getID on an Item box.
int itemGetID(lua_State* L)
{
    auto* item = static_cast<Item*>(tolua_tousertype(L, 1, nullptr));
    if (!item)
        return luaL_error(L, "invalid 'self' in function 'getID'");
    lua_pushnumber(L, item->getID());
    return 1;
}

class ItemHeldByScript : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        ItemProcessor::purgeSingleton();
        items = ItemProcessor::getSingleton();
        // The binding's own getID serves once the class is bound.
        if (value("Item and Item.getID ~= nil") != "true") {
            tolua_usertype(L, "Item");
            tolua_module(L, nullptr, 0);
            tolua_beginmodule(L, nullptr);
            tolua_cclass(L, "Item", "Item", "", nullptr);
            tolua_beginmodule(L, "Item");
            tolua_function(L, "getID", itemGetID);
            tolua_endmodule(L);
            tolua_endmodule(L);
            toluafix::refreshCaches(L);
        }
    }
    void TearDown() override
    {
        ItemProcessor::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
        GameScriptFixture::TearDown();
    }

    void add(int id, int realid)
    {
        ItemInfo info;
        info.id = id;
        info.realid = realid;
        info.usAmount = 1;
        items->addItem(info);
    }
    // The item becomes the script global of that name.
    void hold(const char* name, Item* item)
    {
        ASSERT_NE(item, nullptr);
        tolua_pushusertype(L, item, "Item");
        lua_setglobal(L, name);
    }

    ItemProcessor* items = nullptr;
};

TEST_F(ItemHeldByScript, StaysWhileTheBagGrowsAndOthersComeAndGo)
{
    add(150001, 1);
    add(150002, 2);
    Item* first = items->getItem(150001);
    hold("byId", first);
    hold("byIndex", items->luaGetItem(1));
    hold("byType", items->getItemByTypeID(0));
    ASSERT_EQ(items->getTempItemByTypeID(0), 2);
    hold("byTemp", items->getTempItemTypeObj(1));

    for (int i = 0; i < 1000; ++i)
        add(160000 + i, 100 + i);
    items->deleteItem(160000);  // an item before the held ones' neighbours goes
    items->useitems(160001);
    EXPECT_EQ(items->luaGetAllItemSize(), 1000);

    EXPECT_EQ(first->getID(), 150001u);
    EXPECT_EQ(value("byId:getID()"), "150001");
    EXPECT_EQ(value("byIndex:getID()"), "150002");
    EXPECT_EQ(value("byType:getID()"), "150001");
    EXPECT_EQ(value("byTemp:getID()"), "150002");
}

TEST_F(ItemHeldByScript, AnItemThatLeavesTheBagEmptiesTheBoxesOfIt)
{
    add(150001, 1);
    add(150002, 2);
    add(150003, 3);
    hold("deleted", items->getItem(150001));
    hold("replaced", items->getItem(150002));
    hold("usedUp", items->getItem(150003));

    items->deleteItem(150001);
    add(150004, 2);  // the same realid replaces the item
    EXPECT_EQ(items->useitems(150003), 0);
    for (const char* name : {"deleted", "replaced", "usedUp"})
        EXPECT_NE(run(std::string("return ") + name + ":getID()"), "") << name;

    // A new bag list lets go of the whole bag.
    hold("listed", items->getItem(150004));
    HttpDataTrans::WSTransData empty(1006);
    empty.WriteInt(0);
    empty.readCode();
    items->itemDataMessage(&empty);
    EXPECT_NE(run("return listed:getID()"), "");
}

TEST_F(ItemHeldByScript, ABagListWrittenOverTheBagEmptiesTheBoxesOfEveryOldItem)
{
    for (int i = 1; i <= 3; ++i)
        add(150000 + i, i);
    hold("first", items->luaGetItem(0));  // its storage takes the new list's first item
    hold("last", items->luaGetItem(2));   // beyond the shorter new list

    // Two items, the second replacing the first (same realid).
    HttpDataTrans::WSTransData list(1006);
    for (int v : {2, 7, 150009, 1, 0, 7, 150008, 2, 0})
        list.WriteInt(v);
    list.readCode();
    items->itemDataMessage(&list);

    for (const char* name : {"first", "last"})
        EXPECT_NE(run(std::string("return ") + name + ":getID()"), "") << name;
    ASSERT_EQ(items->luaGetAllItemSize(), 1);
    hold("fresh", items->luaGetItem(0));
    EXPECT_EQ(value("fresh:getID()"), "0");  // no table row: the record's defaults
    EXPECT_EQ(items->luaGetItem(0)->getrealID(), 7);
    EXPECT_EQ(items->luaGetItem(0)->getAmount(), 2);
}

TEST_F(ItemHeldByScript, HeldItemsAreEmptiedAfterManyOthersCameAndWent)
{
    // Boxes of hundreds of items are made and emptied first, so the bag's record of which items
    // scripts reached is rebuilt several times; the items still held must be emptied all the same.
    add(150001, 1);
    add(150002, 2);
    hold("early", items->getItem(150001));
    for (int i = 0; i < 500; ++i) {
        add(160000 + i, 100 + i);
        hold("passing", items->getItem(160000 + static_cast<unsigned>(i)));
        items->deleteItem(160000 + static_cast<unsigned>(i));
    }
    hold("late", items->getItem(150002));

    HttpDataTrans::WSTransData list(1006);
    for (int v : {1, 9, 150009, 1, 0})
        list.WriteInt(v);
    list.readCode();
    items->itemDataMessage(&list);
    for (const char* name : {"early", "late", "passing"})
        EXPECT_NE(run(std::string("return ") + name + ":getID()"), "") << name;
}

}  // namespace
