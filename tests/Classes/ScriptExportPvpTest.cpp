// The shop, reward and battle-room records as scripts see them (copies they own, fields that
// are views into those copies, the room's four places), and the battle managers' entries that
// answer without a battle: the constant kill-skill answer and the step ranges.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "BattleMge.h"
#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "ItemProcessor.h"
#include "PVPBattle.h"
#include "SCMessageCenter.h"
#include "TableParser.h"
#include "shopProcessor.h"

using ::testing::HasSubstr;

namespace {

class ScriptExportPvp : public vqtest::GameScriptFixture {
protected:
    void TearDown() override
    {
        GameScriptFixture::TearDown();
        shopProcessor::purgeSingleton();
        BattleMge::purgeSingleton();
        PVPBattle::purgeSingleton();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }
    // The numbers of a shop row, joined.
    std::string row(const std::string& r)
    {
        return value(r + ".id .. ',' .. " + r + "._type .. ',' .. " + r + ".itemtype .. ',' .. " + r +
                     ".special_sell_num .. ',' .. " + r + ".iteminfo.strName:getData()");
    }

    vqtest::GameRoots roots;
};

TEST_F(ScriptExportPvp, ShopRowsAreConstCopiesAndZerosOutsideTheList)
{
    ok("shop = shopProcessor:getSingleton()");
    EXPECT_EQ(value("shop:getSellItmeLen()"), "0");
    EXPECT_EQ(row("shop:getSellItem(0)"), "0,0,0,0,");
    EXPECT_EQ(value("tolua.type(shop:getSellItem(0))"), "const ShopItem_info");

    roots.inBundle("common/table/itemtype.txt", "150001|1500|Eel|77\n");
    roots.inBundle("common/table/sell_items.txt", "10|11|12|150001|4|5|6|7|8|9\n");
    TableParser::getSingleton()->initData();
    shopProcessor::getSingleton()->getShopItem();
    EXPECT_EQ(value("shop:getSellItmeLen()"), "1");
    EXPECT_EQ(row("shop:getSellItem(0)"), "10,11,150001,9,Eel");
    for (const char* index : {"-1", "shop:getSellItmeLen()"})
        EXPECT_EQ(row(std::string("shop:getSellItem(") + index + ")"), "0,0,0,0,") << index;

    // A changed copy leaves the list as it was.
    ok("r = shop:getSellItem(0) r.id = 99 r.iteminfo.strName:setData('Pike')");
    EXPECT_EQ(row("shop:getSellItem(0)"), "10,11,150001,9,Eel");
    EXPECT_EQ(value("r.id"), "99");
}

TEST_F(ScriptExportPvp, TheRewardIsACopyOfTheManagersRecord)
{
    BattleMge::getSingleton()->reward.mapid = 12;
    BattleMge::getSingleton()->reward.playLook = "sub_a";
    ok("a = BattleMge:getSingleton():getBattleitemRewardinfo() a.mapid = 3 a.playLook:setData('x')");
    EXPECT_EQ(BattleMge::getSingleton()->reward.mapid, 12);
    EXPECT_STREQ(BattleMge::getSingleton()->reward.playLook.getData(), "sub_a");
    EXPECT_EQ(value("BattleMge:getSingleton():getBattleitemRewardinfo().playLook:getData()"), "sub_a");
    EXPECT_EQ(value("a.mapid .. a.playLook:getData()"), "3x");
}

TEST_F(ScriptExportPvp, ARoomsPlacesAreFourViewsIntoItsCopy)
{
    // A room the script owns, as getRoomPlayInfo hands it out.
    auto* room = new RoomPlayInfo;
    room->num = 2;
    room->info[0].name = "ann";
    tolua_pushusertype(L, room, "RoomPlayInfo");
    tolua_register_gc(L, lua_gettop(L));
    lua_setglobal(L, "room");

    EXPECT_EQ(value("room.info[0].name:getData()"), "ann");
    ok("n = room.info[0].name n:setData('bob')");
    EXPECT_STREQ(room->info[0].name.getData(), "bob") << "a view into the room";
    for (const char* index : {"4", "-1"}) {
        EXPECT_THAT(run(std::string("return room.info[") + index + "]"), HasSubstr("array indexing out of range."));
        EXPECT_THAT(run(std::string("room.info[") + index + "] = room.info[0]"),
                    HasSubstr("array indexing out of range."));
    }
    // Assigning a place copies the given place, texts and all; anything else is refused.
    ok("room.info[3] = room.info[0] room.info[0].level = 7");
    EXPECT_STREQ(room->info[3].name.getData(), "bob");
    EXPECT_EQ(room->info[3].level, 0);
    for (const char* bad : {"5", "'x'", "nil", "room"})
        EXPECT_THAT(run(std::string("room.info[1] = ") + bad), HasSubstr("invalid type in variable assignment."))
            << bad;
    EXPECT_EQ(value("room.num"), "2");
}

TEST_F(ScriptExportPvp, KillSkillsAnswerFalseAndStepsOutsideTheirMachinesDoNothing)
{
    ok("b = BattleMge:getSingleton()");
    EXPECT_EQ(value("b:Killskills(0)"), "false");
    EXPECT_EQ(value("b:Killskills(3)"), "false");
    BattleMge::getSingleton()->clearCalls();
    ok("b:BattlelevelManagement(21) b:BattlelevelManagement(45) b:BattlelevelManagement(22)"
       " b:BattlelevelManagement(44)");
    std::vector<std::string> levels;
    for (const BattleMge::Call& c : BattleMge::getSingleton()->calls())
        if (c.op == "BattlelevelManagement")
            levels.push_back(std::to_string(c.value));
    EXPECT_EQ(levels, (std::vector<std::string>{"22", "44"}));
    ok("b:BattlestepManagement(-1) b:BattlestepManagement(22) b:setsubattackmoveTip(1)");
    EXPECT_EQ(BattleMge::getSingleton()->subattackmoveTip, 1);

    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->clearCalls();
    ok("p = PVPBattle:getSingleton() p:pvpBattlestepManagement(0) p:pvpBattlestepManagement(9)"
       " p:pvpBattlestepManagement(2)");
    ASSERT_EQ(pvp->calls().size(), 1u);
    EXPECT_EQ(pvp->calls()[0], "pvpBattlestepManagement 2");
}

}  // namespace
