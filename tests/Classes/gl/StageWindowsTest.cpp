// The stage list and battle rewards as the running game sees them: the real Lua engine with
// recording window globals, the waiting indicator on the running scene, and frames that move
// the scheduler on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "../GameMessageBody.h"
#include "CMapMgr.h"
#include "ItemProcessor.h"
#include "SCActivityIndicator.h"
#include "SCMessageCenter.h"
#include "TableParser.h"

using HttpDataTrans::WSTransData;
using VIZeridu::SCActivityIndicator;

namespace {

// Every window global appends "<name>:<state of the map's battle>" to `calls`.
const char* const kRecordingGlobals = R"(
calls = {}
local function record(name)
    return function() calls[#calls + 1] = name .. (mapBattleOpen() and ':open' or ':released') end
end
for _, name in ipairs({'CopyGameListWnd', 'Settlement_openWnd', 'WinCopyAchievementnew',
                       'pvpReward_openWnd', 'profitReward_openWnd'}) do
    _G[name] = record(name)
end
)";

// A Lua C function that pushes the map manager's battle flag as one boolean and returns 1 result.
// The recording closures call it when a window global runs, so each entry in `calls` carries the
// flag as it was at that moment, not as it is when the test reads it.
int mapBattleOpen(lua_State* L)
{
    lua_pushboolean(L, CMapMgr::getSingleton()->getopenBattle());
    return 1;
}

// Each test starts with 60 parsed stage templates and their map rows, the Lua recording globals,
// and fresh map info. TearDown closes the indicator and purges the singletons, so no list, table
// or indicator state carries over into the next test.
class StageWindowsTest : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Both singletons are purged before the bundle files are written, so `initData` and
        // `getSingleton` below build new instances over this test's tables.
        TableParser::purgeSingleton();
        ItemProcessor::purgeSingleton();
        std::string templates, maps;
        for (int id = 1; id <= 60; ++id) {
            // One template row per id. For id 3 it is "3|Stage 3|503|0|0|About 3|30|1003|0|0|0|1".
            // The tests read back the name, the map id 500+id, the description, 10*id through
            // `getcopyListConst`, id+1000 through `getMapIcon`, and the last field id%2 as the
            // flow group.
            templates += std::to_string(id) + "|Stage " + std::to_string(id) + "|" + std::to_string(500 + id) +
                         "|0|0|About " + std::to_string(id) + "|" + std::to_string(10 * id) + "|" +
                         std::to_string(id + 1000) + "|0|0|0|" + std::to_string(id % 2) + "\n";
            // Map rows are keyed by 500+id, so each template's map id finds its row. Their
            // "music<id>" field is what `list.maps[i].music` is checked against.
            maps += std::to_string(500 + id) + "|Map|Sea|0|0|music" + std::to_string(id) + "|0\n";
        }
        bundle.write("common/table/instance_template.txt", templates);
        bundle.write("common/table/s_map.txt", maps);
        // Three water-run rows. The test's own comment ties rows 1 and 3 (values 7 and 9) to group
        // 1 and row 2 (value 8) to group 0.
        bundle.write("common/table/s_water_run.txt", "1|1|7\n2|0|8\n3|1|9\n");
        TableParser::getSingleton()->initData();
        items = ItemProcessor::getSingleton();
        // The closures look up `mapBattleOpen` only when they are called, so registering it on the
        // next line still works. A failed ASSERT here ends SetUp early.
        ASSERT_EQ(luaL_dostring(L, kRecordingGlobals), 0);
        lua_register(L, "mapBattleOpen", mapBattleOpen);
        CMapMgr::getSingleton()->initMapInfo();
    }
    void TearDown() override
    {
        // Some tests leave the indicator shown on purpose, as the refused list does. It has to be
        // closed here, or it would still be on the running scene for the next test.
        SCActivityIndicator::getSingleton()->close();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        CMapMgr::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
        WidgetFixture::TearDown();
    }

    // Reads the Lua `calls` table as one comma-joined string. No calls gives "", and two list
    // openings give "CopyGameListWnd:open,CopyGameListWnd:open".
    std::string called()
    {
        luaL_dostring(L, "callText = table.concat(calls, ',')");
        return global("callText");
    }
    // The indicator counts as shown only while it is attached to a parent.
    bool indicatorShown() { return SCActivityIndicator::getSingleton()->getParent() != nullptr; }
    // Builds the body [listConst, n, id1, level1, id2, level2, ...]. `n` is passed separately from
    // `stages`, so a test can claim more or fewer stages than the body holds. For example,
    // stageList(1, {{1,3},{2,9}}, 2) sends {1,2,1,3,2,9}.
    void stageList(int listConst, const std::vector<std::pair<int, int>>& stages, int n)
    {
        std::vector<int> body = {listConst, n};
        for (const auto& stage : stages)
            body.insert(body.end(), {stage.first, stage.second});
        WSTransData message = vqtest::gameMessage(1022, body);
        items->copyListCallBack(&message);
    }
    // Every kind sends the same body {0, 3}. Only `kind` decides which window the reward opens.
    void reward(int kind)
    {
        WSTransData message = vqtest::gameMessage(1016, {0, 3});
        items->copyRewardCallBack(&message, kind);
    }

    ItemProcessor* items = nullptr;
};

TEST_F(StageWindowsTest, FiftyStagesAreListedWithTheirTemplatesAndMapsAndFiftyOneAreRefused)
{
    std::vector<std::pair<int, int>> fifty;
    for (int id = 1; id <= 50; ++id)
        fifty.emplace_back(id, id % 4);
    // The indicator is shown first, so the test can see the accepted list hide it.
    SCActivityIndicator::getSingleton()->showWithText("wait", 5);
    stageList(77, fifty, 50);
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(called(), "CopyGameListWnd:open");

    const __copyListInfo__& list = items->getcopyList();
    EXPECT_EQ(list.listConst, 77);
    EXPECT_EQ(list.count, 50);
    EXPECT_EQ(items->getcopylistConst(), 77);
    ASSERT_EQ(items->getcopygamenum(), 50);
    ASSERT_EQ(list.maps.size(), 50u);
    // Indices 0, 1 and 49 cover the first, the second and the last of the fifty stages.
    for (int i : {0, 1, 49}) {
        SCOPED_TRACE(i);
        const int id = i + 1;
        EXPECT_EQ(items->getcopyListid(i), id);
        EXPECT_EQ(items->getcopyListMapLevel(i), id % 4);
        EXPECT_STREQ(items->getcopyListName(i), ("Stage " + std::to_string(id)).c_str());
        EXPECT_STREQ(items->getcopyListdes(i), ("About " + std::to_string(id)).c_str());
        EXPECT_EQ(items->getcopyListConst(i), 10 * id);
        EXPECT_EQ(items->getMapIcon(i), id + 1000);
        EXPECT_EQ(items->getcopyListMapid(i), 500 + id);
        EXPECT_STREQ(list.maps[static_cast<size_t>(i)].music.getData(), ("music" + std::to_string(id)).c_str());
        // Odd stages run flow group 1 (water-run rows 1 and 3), even ones group 0 (row 2).
        const auto& groups = list.templates[static_cast<size_t>(i)].flowGroups;
        // An odd id has two rows, and the first has value2 7. An even id has one row, with value2
        // 8.
        ASSERT_EQ(groups.size(), id % 2 ? 2u : 1u);
        EXPECT_EQ(groups[0].value2, id % 2 ? 7 : 8);
    }

    std::vector<std::pair<int, int>> more = fifty;
    more.emplace_back(51, 1);
    SCActivityIndicator::getSingleton()->showWithText("wait", 5);
    // Fifty-one stages are refused. The indicator stays up, no window call is added, and the
    // earlier list (77, 50) is kept.
    stageList(88, more, 51);
    EXPECT_TRUE(indicatorShown());
    EXPECT_EQ(called(), "CopyGameListWnd:open");
    EXPECT_EQ(items->getcopylistConst(), 77);
    EXPECT_EQ(items->getcopygamenum(), 50);
}

TEST_F(StageWindowsTest, StarsAddUpAndIndicesOutsideTheListGiveFallbacks)
{
    // Stage 99 has neither template nor map row and is listed all the same.
    stageList(1, {{1, 3}, {2, 9}, {3, 0}, {99, -1}, {4, 2}}, 5);
    // The expected 5 is 3 + 0 + 2, the sum of the listed levels that lie from 0 to 3.
    EXPECT_EQ(items->getAllcopyListMapLevel(), 5);
    EXPECT_EQ(items->getcopygamenum(), 5);
    EXPECT_EQ(items->getcopyListid(3), 99);
    EXPECT_STREQ(items->getcopyListName(3), "");
    // A stage with no rows gives map id 0. An index outside the list gives -1, so the two cases
    // can be told apart.
    EXPECT_EQ(items->getcopyListMapid(3), 0);
    // -1 lies before the first stage and 5 lies one past the last of the five.
    for (int outside : {-1, 5}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(items->getcopyListid(outside), 0);
        EXPECT_EQ(items->getcopyListMapLevel(outside), -1);
        EXPECT_STREQ(items->getcopyListName(outside), "");
        EXPECT_STREQ(items->getcopyListdes(outside), "");
        EXPECT_EQ(items->getcopyListConst(outside), 0);
        EXPECT_EQ(items->getMapIcon(outside), 0);
        EXPECT_EQ(items->getcopyListMapid(outside), -1);
    }

    // A list of none, or one the body cannot hold, lists what the body has.
    stageList(2, {}, -4);
    // A negative count with an empty body lists nothing and brings the level total back to 0.
    EXPECT_EQ(items->getcopygamenum(), 0);
    EXPECT_EQ(items->getAllcopyListMapLevel(), 0);
    stageList(3, {{1, 3}}, 40);
    // A count of 40 with only one stage in the body lists one stage.
    EXPECT_EQ(items->getcopygamenum(), 1);
    EXPECT_EQ(items->getcopyList().count, 1);
    // All three messages, including the empty list, opened the list window while the battle was
    // open.
    EXPECT_EQ(called(), "CopyGameListWnd:open,CopyGameListWnd:open,CopyGameListWnd:open");
}

TEST_F(StageWindowsTest, EachRewardOpensItsWindowOnceAfterTheMapsBattleIsTornDown)
{
    struct Case {
        int kind;
        const char* window;
    };
    const Case cases[] = {
        {2, "WinCopyAchievementnew:released"},
        {3, "pvpReward_openWnd:released"},
        {4, "profitReward_openWnd:released"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // `calls` and the map state are reset for each case, because the previous case ended with
        // the battle released.
        luaL_dostring(L, "calls = {}");
        CMapMgr::getSingleton()->initMapInfo();
        SCActivityIndicator::getSingleton()->showWithText("wait", 5);
        reward(c.kind);
        EXPECT_FALSE(indicatorShown());
        // Six frames are 0.1 s, so one frame here is 1/60 s.
        frames(6);  // 0.1 s
        EXPECT_EQ(called(), "");
        // After 0.1 s the battle is still open and no window has opened yet.
        EXPECT_TRUE(CMapMgr::getSingleton()->getopenBattle());
        frames(30);
        EXPECT_EQ(called(), c.window);
        // Thirty more frames add nothing, so each reward opens its window only once.
        frames(30);
        EXPECT_EQ(called(), c.window);
    }
}

TEST_F(StageWindowsTest, TheSettlementOpensAtOnceAndASecondRewardRestartsTheWait)
{
    reward(1);
    // Kind 1 opens the settlement window at once, while the battle is still open. Later frames
    // neither repeat it nor release the battle.
    EXPECT_EQ(called(), "Settlement_openWnd:open");
    frames(60);
    EXPECT_EQ(called(), "Settlement_openWnd:open");
    EXPECT_TRUE(CMapMgr::getSingleton()->getopenBattle());

    luaL_dostring(L, "calls = {}");
    reward(2);
    frames(8);
    reward(3);
    frames(8);  // 0.27 s after the first reward, 0.13 s after the second
    EXPECT_EQ(called(), "");
    frames(30);
    // Only kind 3's window opens, and only once. The second reward replaced the first one's wait
    // instead of adding a second window.
    EXPECT_EQ(called(), "pvpReward_openWnd:released");
}

}  // namespace
