// The stage side of the item service over tables written into a temporary bundle: templates
// with their flow groups and map rows, a stage's drops, the VIP and achievement rows, and the
// reward message read into the last reward.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "GameMessageBody.h"
#include "GameRoots.h"
#include "ItemProcessor.h"
#include "RecordingScriptEngine.h"
#include "BattleMge.h"
#include "SCMessageCenter.h"
#include "TableParser.h"

using HttpDataTrans::WSTransData;

namespace {

// A match's victory waits 20 s before it leaves the battle by itself; a reward that comes
// first cancels that wait. The wait is a scheduled call, which holds the manager while pending.
::testing::AssertionResult armLeave()
{
    // Succeeds only if scheduling the unpaused 20 s call raised the manager's count by exactly
    // one, the reference leavePending later looks for.
    BattleMge* battle = BattleMge::getSingleton();
    const unsigned int held = battle->retainCount();
    core2d::CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(BattleMge::WatBattleGotoGameScreen),
                                                             battle, 20.0f, false);
    if (battle->retainCount() == held + 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the wait does not show in the manager's references";
}
// Any reference above the count taken before arming means the scheduled call is still held.
bool leavePending(unsigned int held) { return BattleMge::getSingleton()->retainCount() > held; }

// A stage template whose number column c holds 100 + c.
std::string templateRow(int copyId, const std::string& name, const std::string& des)
{
    // Column 5 carries des, every other column c from 2 to 30 the number 100 + c: column 2 gives
    // 102, which the tests read as mapId, and column 11 gives 111, the flow group.
    std::string row = std::to_string(copyId) + "|" + name;
    for (int c = 2; c <= 30; ++c)
        row += "|" + (c == 5 ? des : std::to_string(100 + c));
    return row;
}

class StageRecordsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both purges come before initData so parsing and item lookups see only the tables written
        // below.
        TableParser::purgeSingleton();
        ItemProcessor::purgeSingleton();
        roots.inBundle("common/table/itemtype.txt",
                       "0|9|Nothing|0|none\n"
                       "150001|1500|Eel|77|fast one\n"
                       "20001|40001|Gem|12|shiny\n");
        roots.inBundle("common/table/instance_template.txt",
                       templateRow(1001, "Reef", "Deep reef") + "\n" +
                           // Drops: experience, money, item type and amount per difficulty.
                           "2001|x|0|30|40|150001|2|70|80|20001|3|110|120|0|4\n");
        // Group 111 holds keys 4, 1 and 3 in file order, while key 2 belongs to 112; key 1 carries
        // an extra column, and keys 3 and 4 are short.
        roots.inBundle("common/table/s_water_run.txt",
                       "4|111\n"
                       "1|111|2|3|4|5|extra\n"
                       "2|112|9|9|9|9\n"
                       "3|111|6|7\n");
        roots.inBundle("common/table/s_map.txt", "102|Reef map|Second|3|4|reef_music|6\n");
        // Each row: level, diamond, line count, description, nOrg_diamond, nReal_diamond, item
        // count, then item type and amount pairs; level 2 asks for 3 items but names 99999, which
        // the item table lacks.
        roots.inBundle("common/table/s_vip.txt",
                       "1|100|2|vip one|50|40|2|150001|5|20001|6\n"
                       "2|200|2|stops|0|0|3|150001|5|99999|1|20001|2\n"
                       // A negative count walks only the pairs the row has.
                       "3|300|2|negative|0|0|-1|0|1|0|2\n"
                       "4|400|2|none|0|0|0|150001|5\n");
        roots.inBundle("common/table/s_achievement.txt", "10|Ace|Top|Sink ten|5|6|7|8\n");
        roots.inBundle("common/table/s_sys_unlock.txt", "11|Unlock|Sys|Level eleven|1|2|3|4\n");
        TableParser::getSingleton()->initData();
        items = ItemProcessor::getSingleton();
    }
    void TearDown() override
    {
        // BattleMge is purged too, since armLeave and rewards reach its singleton.
        BattleMge::purgeSingleton();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }

    void reward(int kind, const std::vector<int>& body)
    {
        // Each reward is a message with id 1016 built from body ints, handed to copyRewardCallBack
        // with the reward kind.
        WSTransData message = vqtest::gameMessage(1016, body);
        items->copyRewardCallBack(&message, kind);
    }
    // The names recorded by the scoped script engine since its calls were last cleared.
    std::vector<std::string> globals() { return script->whats(); }

    vqtest::GameRoots roots;
    vqtest::ScopedScriptEngine script;
    ItemProcessor* items = nullptr;
};

TEST_F(StageRecordsTest, ATemplateTakesItsColumnsItsFlowGroupsAndItsMapRow)
{
    __mapTemp__ t;
    items->getcopyListMapData(1001, t);
    EXPECT_EQ(t.id, 1001);
    EXPECT_STREQ(t.name.getData(), "Reef");
    EXPECT_EQ(t.mapId, 102);
    // param3 and param4 come from columns 3 and 4, 103 and 104; costValue is column 6, 106.
    EXPECT_EQ(t.param3, 103);
    EXPECT_EQ(t.param4, 104);
    EXPECT_STREQ(t.des.getData(), "Deep reef");
    EXPECT_EQ(t.costValue, 106);
    EXPECT_EQ(t.icon, 107);
    EXPECT_EQ(t.param10, 110);
    EXPECT_EQ(t.flowGroupId, 111);
    EXPECT_EQ(t.param12, 112);
    EXPECT_EQ(t.param17, 117);
    EXPECT_EQ(t.param18, 118);
    EXPECT_EQ(t.param30, 130);
    // The rows of group 111 in key order, short ones padded with zeros.
    ASSERT_EQ(t.flowGroups.size(), 3u);
    // Sorted by key the rows are 1, 3 and 4, and value i is column i: key 1 gives value0 1 and
    // value5 5 with its extra column dropped, key 3 ends at value3 7.
    EXPECT_EQ(t.flowGroups[0].value0, 1);
    EXPECT_EQ(t.flowGroups[0].value5, 5);
    EXPECT_EQ(t.flowGroups[1].value0, 3);
    EXPECT_EQ(t.flowGroups[1].value3, 7);
    EXPECT_EQ(t.flowGroups[1].value4, 0);
    EXPECT_EQ(t.flowGroups[2].value0, 4);
    EXPECT_EQ(t.flowGroups[2].value2, 0);

    __mapDatainfo__ m;
    // The map lookup takes the template's mapId, 102, matching the single s_map row.
    items->getMapData(t.mapId, m);
    EXPECT_EQ(m.mapId, 102);
    EXPECT_STREQ(m.text1.getData(), "Reef map");
    EXPECT_STREQ(m.text2.getData(), "Second");
    EXPECT_EQ(m.value3, 3);
    EXPECT_EQ(m.value4, 4);
    EXPECT_STREQ(m.music.getData(), "reef_music");
    EXPECT_EQ(m.value6, 6);

    // Without rows both records stay as they were.
    __mapTemp__ kept;
    kept.costValue = -4;
    kept.flowGroups.resize(2);
    items->getcopyListMapData(555, kept);
    EXPECT_EQ(kept.costValue, -4);
    EXPECT_EQ(kept.flowGroups.size(), 2u);
    __mapDatainfo__ keptMap;
    keptMap.value6 = -6;
    items->getMapData(555, keptMap);
    EXPECT_EQ(keptMap.value6, -6);
}

TEST_F(StageRecordsTest, DropsReadTheColumnsOfTheirDifficulty)
{
    struct Case {
        int difficulty;
        int exp, money, num;
        const char* item;
        const char* tip;
    };
    // Difficulties 0, 1, -1 and 9 all read the first block of drop columns (30, 40, Eel x2); 2
    // reads the second (70, 80, Gem x3) and 3 the third, whose item type 0 yields an empty name
    // and tip.
    const Case cases[] = {
        {0, 30, 40, 2, "Eel", "fast one"}, {1, 30, 40, 2, "Eel", "fast one"}, {-1, 30, 40, 2, "Eel", "fast one"},
        {9, 30, 40, 2, "Eel", "fast one"}, {2, 70, 80, 3, "Gem", "shiny"},    {3, 110, 120, 4, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        const stDropItemInfo drop = items->getMapDropItemInfo(2001, c.difficulty);
        EXPECT_EQ(drop.mapid, 2001);
        EXPECT_EQ(drop.uExp, c.exp);
        EXPECT_EQ(drop.umoney, c.money);
        EXPECT_EQ(drop.num, c.num);
        EXPECT_STREQ(drop.info.strName.getData(), c.item);
        // The tip is the fifth column of the item's row.
        EXPECT_STREQ(drop.getTip(), c.tip);
    }
    // Item type 0 is no item, although the item table has a row for it.
    EXPECT_EQ(items->getMapDropItemInfo(2001, 3).info.exeffect, ItemInfo::kDefaultEffect);
    // Stage 3001 has no drop row: the record stays zeroed with a null tip.
    const stDropItemInfo none = items->getMapDropItemInfo(3001, 0);
    EXPECT_EQ(none.mapid, 0);
    EXPECT_EQ(none.uExp, 0);
    EXPECT_EQ(none.num, 0);
    EXPECT_EQ(none.getTip(), nullptr);
}

TEST_F(StageRecordsTest, VipRowsListTheirItemsUpToTheFirstMissingOneOrTheEndOfTheRow)
{
    struct Case {
        unsigned level;
        const char* description;
        int count;
        const char* items;
    };
    // Item entries read type|name|icon|amount|tip, each closed by an underscore; level 2 stops at
    // 99999 although its count stays 3, level 3 keeps -1 and walks both pairs of type 0, and level
    // 5 has no row.
    const Case cases[] = {
        {1, "vip one", 2, "150001|Eel|77|5|fast one_20001|Gem|12|6|shiny_"},
        {2, "stops", 3, "150001|Eel|77|5|fast one_"},
        {3, "negative", -1, "0|Nothing|0|1|none_0|Nothing|0|2|none_"},
        {4, "none", 0, ""},
        {5, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const VIPShow vip = items->getVIPShow(c.level);
        EXPECT_STREQ(vip.description.getData(), c.description);
        EXPECT_EQ(vip.nItemtype_num, c.count);
        EXPECT_STREQ(vip.itemstring.getData(), c.items);
    }
    // The other columns of the level 1 row map in order to nLevel, nDiamond, nLineNum,
    // nOrg_diamond and nReal_diamond.
    const VIPShow one = items->getVIPShow(1);
    EXPECT_EQ(one.nLevel, 1);
    EXPECT_EQ(one.nDiamond, 100);
    EXPECT_EQ(one.nLineNum, 2);
    EXPECT_EQ(one.nOrg_diamond, 50);
    EXPECT_EQ(one.nReal_diamond, 40);
}

TEST_F(StageRecordsTest, AchievementsFallBackToTheSystemUnlocks)
{
    const AchievemenType ace = items->getChievemenDataInfo(10);
    EXPECT_EQ(ace.id, 10);
    EXPECT_STREQ(ace.name.getData(), "Ace");
    EXPECT_STREQ(ace.title.getData(), "Top");
    EXPECT_STREQ(ace.description.getData(), "Sink ten");
    EXPECT_EQ(ace.point, 5);
    EXPECT_EQ(ace.money, 6);
    EXPECT_EQ(ace.diamond, 7);
    EXPECT_EQ(ace.toNum, 8);
    // Id 11 is absent from the achievement table and is read from the system unlock table in the
    // same column layout; 12 is in neither.
    const AchievemenType unlock = items->getChievemenDataInfo(11);
    EXPECT_STREQ(unlock.description.getData(), "Level eleven");
    EXPECT_EQ(unlock.toNum, 4);
    const AchievemenType none = items->getChievemenDataInfo(12);
    EXPECT_EQ(none.id, 0);
    EXPECT_STREQ(none.name.getData(), "");
}

TEST_F(StageRecordsTest, ARewardKeepsItsEntriesAndItemsAndTheTrailingWinValue)
{
    // value, amount, type per entry; the int after the last entry is the win value.
    reward(3, {4, 150001, 2, 0, 500, 100, 1, 20001, 3, 0, 600, 9, 2, 3});
    EXPECT_EQ(items->getcopyRewardinfoSize(), 4);
    EXPECT_EQ(items->getcopyRewardIteminfoSize(), 2);
    EXPECT_EQ(items->getwincopyStatnum(), 3);
    EXPECT_EQ(items->getcopyReward().kind, 3);
    // Stars stay 0 for kind 3; only kind 2 stores the trailing value there, as the last test
    // shows.
    EXPECT_EQ(items->getcopyReward().stars, 0);

    struct Read {
        const char* what;
        int got, expected;
    };
    // getcopyRewardTypeinfo takes the field first (1 value, 2 type, 3 amount), then the entry
    // index; getCopyRewardTypeData gives the amount of the first entry of a type, 2 for type 0.
    const Read reads[] = {
        {"item 0", items->getcopyRewardIteminfo(0), 150001},
        {"item 1", items->getcopyRewardIteminfo(1), 20001},
        {"item 2 is an empty slot", items->getcopyRewardIteminfo(2), -1},
        {"item 3 is not shown", items->getcopyRewardIteminfo(3), 0},
        {"item num 1", items->getcopyRewardIteminfoNum(1), 3},
        {"item num -1", items->getcopyRewardIteminfoNum(-1), 0},
        {"indexed item 1", items->getCopyReawardItemIndexData(1), 20001},
        {"indexed item 2", items->getCopyReawardItemIndexData(2), -1},
        {"indexed num 0", items->getCopyReawardItemIndexNum(0), 2},
        {"indexed num -1", items->getCopyReawardItemIndexNum(-1), -1},
        {"value of entry 1", items->getcopyRewardTypeinfo(1, 1), 500},
        {"type of entry 1", items->getcopyRewardTypeinfo(2, 1), 1},
        {"amount of entry 1", items->getcopyRewardTypeinfo(3, 1), 100},
        {"entry 3 is not shown", items->getcopyRewardTypeinfo(1, 3), 0},
        {"unknown which", items->getcopyRewardTypeinfo(4, 0), 0},
        {"first of type 0", items->getCopyRewardTypeData(0), 2},
        {"type 1", items->getCopyRewardTypeData(1), 100},
        {"type 2 only in entry 3", items->getCopyRewardTypeData(2), 0},
    };
    for (const Read& r : reads)
        EXPECT_EQ(r.got, r.expected) << r.what;
}

TEST_F(StageRecordsTest, RewardCountsNeverReachPastTheSlotsOrTheBody)
{
    struct Case {
        const char* name;
        std::vector<int> body;
        int rewards, items, win;
    };
    // Seven type 0 entries with values 1000 to 1006 and amounts 1 to 7, then win value 77.
    std::vector<int> seven = {7};
    for (int i = 0; i < 7; ++i)
        seven.insert(seven.end(), {1000 + i, i + 1, 0});
    seven.push_back(77);
    // When no whole entry is read, the int after the count is the win value; in the cut-short case
    // the 500 after the one whole entry is taken as the win value.
    const Case cases[] = {
        {"no entries", {0, 42}, 0, 0, 42},
        {"a negative count", {-3, 42}, 0, 0, 42},
        {"seven entries keep five", seven, 5, 5, 77},
        {"a count beyond a ten-byte body", {INT_MAX, 42}, 0, 0, 42},
        {"an entry cut short", {2, 150001, 2, 0, 500, 100}, 1, 1, 500},
        {"an empty body", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reward(3, c.body);
        EXPECT_EQ(items->getcopyRewardinfoSize(), c.rewards);
        EXPECT_EQ(items->getcopyRewardIteminfoSize(), c.items);
        EXPECT_EQ(items->getwincopyStatnum(), c.win);
    }
    reward(3, seven);
    // Of seven only five entries stay, indices 0 to 4; index 4 is 1004 with amount 5 and index 5
    // reads -1, an empty slot.
    EXPECT_EQ(items->getCopyReawardItemIndexData(4), 1004);
    EXPECT_EQ(items->getCopyReawardItemIndexNum(4), 5);
    EXPECT_EQ(items->getCopyReawardItemIndexData(5), -1);
}

TEST_F(StageRecordsTest, EveryRewardLeavesTheBattleAndOnlyTheSettlementOpensAtOnce)
{
    const unsigned int held = BattleMge::getSingleton()->retainCount();
    // Kind 1 cancels the wait and opens the settlement window through the script.
    ASSERT_TRUE(armLeave());
    reward(1, {0, 5});
    EXPECT_FALSE(leavePending(held)) << "the reward cancels the wait";
    EXPECT_EQ(globals(), std::vector<std::string>{"Settlement_openWnd"});
    script->calls.clear();
    // Kinds 2, 3, 4, 0 and 7 also cancel the wait but call no script; kind 2 alone keeps the
    // trailing 6 as stars.
    for (int kind : {2, 3, 4, 0, 7}) {
        ASSERT_TRUE(armLeave());
        reward(kind, {0, 6});
        EXPECT_FALSE(leavePending(held)) << kind;
        EXPECT_EQ(items->getcopyReward().kind, kind);
        EXPECT_EQ(items->getcopyReward().stars, kind == 2 ? 6 : 0) << kind;
    }
    EXPECT_TRUE(globals().empty());
    WSTransData treasure = vqtest::gameMessage(2101, {0, 8});
    // The treasure message 2101 goes through profitbattleEarnings and is stored as kind 4 with its
    // trailing 8 as the win value.
    items->profitbattleEarnings(&treasure);
    EXPECT_EQ(items->getcopyReward().kind, 4);
    EXPECT_EQ(items->getwincopyStatnum(), 8);
}

}  // namespace
