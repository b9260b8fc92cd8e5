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

// Each test works on the process-wide managers and reaches them from scripts, so the fixture holds
// only the bundle files it writes and the cleanup of those managers.
class ScriptExportPvp : public vqtest::GameScriptFixture {
protected:
    // The fixture's own teardown runs first, then every manager a test here touches is purged, so
    // the next test builds each one again from empty state.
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
        // Joins id, _type, itemtype, special_sell_num and the item name with commas; a row with no
        // name ends in a comma, as in "0,0,0,0,".
        return value(r + ".id .. ',' .. " + r + "._type .. ',' .. " + r + ".itemtype .. ',' .. " + r +
                     ".special_sell_num .. ',' .. " + r + ".iteminfo.strName:getData()");
    }

    vqtest::GameRoots roots;
};

TEST_F(ScriptExportPvp, ShopRowsAreConstCopiesAndZerosOutsideTheList)
{
    ok("shop = shopProcessor:getSingleton()");
    // With no table loaded the list is empty, yet reading index 0 still gives a zero row rather
    // than an error.
    EXPECT_EQ(value("shop:getSellItmeLen()"), "0");
    EXPECT_EQ(row("shop:getSellItem(0)"), "0,0,0,0,");
    EXPECT_EQ(value("tolua.type(shop:getSellItem(0))"), "const ShopItem_info");

    // The sell row's fourth column, 150001, names the item row whose third column, Eel, becomes
    // the name; the fixture expects id 10, _type 11 and special_sell_num 9 from the same row.
    roots.inBundle("common/table/itemtype.txt", "150001|1500|Eel|77\n");
    roots.inBundle("common/table/sell_items.txt", "10|11|12|150001|4|5|6|7|8|9\n");
    TableParser::getSingleton()->initData();
    shopProcessor::getSingleton()->getShopItem();
    EXPECT_EQ(value("shop:getSellItmeLen()"), "1");
    EXPECT_EQ(row("shop:getSellItem(0)"), "10,11,150001,9,Eel");
    // Both -1 and the length itself fall outside indices 0 to length-1 and give the zero row.
    for (const char* index : {"-1", "shop:getSellItmeLen()"})
        EXPECT_EQ(row(std::string("shop:getSellItem(") + index + ")"), "0,0,0,0,") << index;

    // A changed copy leaves the list as it was.
    ok("r = shop:getSellItem(0) r.id = 99 r.iteminfo.strName:setData('Pike')");
    EXPECT_EQ(row("shop:getSellItem(0)"), "10,11,150001,9,Eel");
    EXPECT_EQ(value("r.id"), "99");
}

TEST_F(ScriptExportPvp, TheRewardIsACopyOfTheManagersRecord)
{
    // The manager's record is set directly so the script's changes to its copy can be checked
    // against it.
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
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->roomPlayInfo.num = 2;
    pvp->roomPlayInfo.info[0].name = "ann";
    ok("p = PVPBattle:getSingleton() room = p:getRoomPlayInfo() other = p:getRoomPlayInfo()");
    // Each call hands out a separate copy, so two reads are never the same box.
    EXPECT_EQ(value("rawequal(room, other)"), "false");

    EXPECT_EQ(value("room.info[0].name:getData()"), "ann");
    ok("n = room.info[0].name n:setData('bob') room.num = 3");
    // The name was changed through a box taken from the copy, so the copy itself shows it.
    EXPECT_EQ(value("room.info[0].name:getData() .. room.num"), "bob3") << "a view into the copy";
    EXPECT_EQ(value("other.info[0].name:getData() .. other.num"), "ann2");
    EXPECT_STREQ(pvp->roomPlayInfo.info[0].name.getData(), "ann");
    // The room has four places, 0 to 3, so 4 and -1 are refused for both reading and writing.
    for (const char* index : {"4", "-1"}) {
        EXPECT_THAT(run(std::string("return room.info[") + index + "]"), HasSubstr("array indexing out of range."));
        EXPECT_THAT(run(std::string("room.info[") + index + "] = room.info[0]"),
                    HasSubstr("array indexing out of range."));
    }
    // Assigning a place copies the given place, texts and all; anything else is refused.
    ok("room.info[3] = room.info[0] room.info[0].level = 7");
    // Place 3 was copied while place 0 still had level 0, so setting level 7 afterwards does not
    // reach it; the name is already bob from the change above.
    EXPECT_EQ(value("room.info[3].name:getData() .. room.info[3].level"), "bob0");
    for (const char* bad : {"5", "'x'", "nil", "room"})
        EXPECT_THAT(run(std::string("room.info[1] = ") + bad), HasSubstr("invalid type in variable assignment."))
            << bad;
}

TEST_F(ScriptExportPvp, TheManagersRecordsAnswerOverItsUnitList)
{
    ok("p = PVPBattle:getSingleton()");
    EXPECT_EQ(value("p:getWin_objInfo().idRole .. p:getFailure_objInfo().idRole"), "00") << "no records";
    EXPECT_EQ(value("p:getpvpCampChallengesSize() .. p:getpvpCampByChallengesSize()"), "00");

    PVPBattle* pvp = PVPBattle::getSingleton();
    const struct {
        uint32_t id;
        int camp, icon, force;
    } units[] = {{11, 1, 501, 100}, {12, 0, 502, 40}, {13, 1, 503, 7}};
    for (const auto& u : units) {
        battleFighterInfo r;
        r.idRole = u.id;
        r.ucCamp = u.camp;
        r.poto_icon = u.icon;
        r.tail2 = u.force;
        r.szName = "unit" + std::to_string(u.id);
        pvp->fighterInfos.push_back(r);
    }
    pvp->winnerId = 13;
    pvp->loserId = 12;
    pvp->opponentInfo.szName = "rival";
    // The largest unsigned 16-bit level comes back as 65535.
    pvp->opponentInfo.usLevel = 65535;
    EXPECT_EQ(value("p:getWin_objInfo().szName:getData() .. '/' .. p:getFailure_objInfo().szName:getData()"),
              "unit13/unit12");
    EXPECT_EQ(value("p:getWinobj_Force() .. '/' .. p:getFailureobj_Force()"), "7/40");
    // The counts are per camp: two units in camp 1 and one in camp 0.
    EXPECT_EQ(value("p:getpvpCampChallengesSize() .. '/' .. p:getpvpCampByChallengesSize()"), "2/1");
    const struct {
        const char* call;
        const char* answer;
    } icons[] = {
        {"p:getpvpCampChallengesIcon(0)", "501"}, {"p:getpvpCampChallengesIcon(1)", "503"},
        {"p:getpvpCampChallengesIcon(2)", "0"},   {"p:getpvpCampChallengesIcon(-1)", "0"},
        {"p:getpvpCampByChallengesIcon(0)", "502"}, {"p:getpvpCampByChallengesIcon(1)", "0"},
        {"p:getpvpCampChallengesForce()", "107"}, {"p:getpvpCampByChallengesForce()", "40"},
        {"p:getPvP_1v1_Name()", "rival"},         {"p:getPvP_1v1_Level()", "65535"},
    };
    for (const auto& row : icons)
        EXPECT_EQ(value(row.call), row.answer) << row.call;
    // A copy of a record changed leaves the manager's.
    ok("w = p:getWin_objInfo() w.idRole = 1");
    // The changed id stays in the script's copy; the manager still reports the winner as 13.
    EXPECT_EQ(value("p:getWin_objInfo().idRole"), "13");
}

TEST_F(ScriptExportPvp, KillSkillsAnswerFalse)
{
    ok("b = BattleMge:getSingleton()");
    // The answer is false both without a battle and for any skill number.
    EXPECT_EQ(value("b:Killskills(0)"), "false");
    EXPECT_EQ(value("b:Killskills(3)"), "false");
}

}  // namespace
