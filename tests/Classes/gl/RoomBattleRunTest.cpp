// A room battle from the room's messages to its end, in process over the game link: the room is
// created and entered, its list arrives, the participants come with 1033, the room map opens
// and its units are made (the local player's once, the others monsters under the room AI), and
// the step machine and the AI run the battle to its end. The trace equals
// tests/data/battle/room.trace without its tick column (VQ_UPDATE_GOLDEN=1 rewrites it).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BattleMgeScene.h"
#include "BattleRandom.h"
#include "BattleStage.h"
#include "BattleTrace.h"
#include "CCArmature.h"
#include "GoldenTrace.h"
#include "LuaReCall.h"
#include "MapFixture.h"
#include "PVPBattle.h"
#include "StandInLink.h"

namespace {

constexpr int kMe = 7;
constexpr int kSubModel = 1, kFoeModel = 2, kTorpedoModel = 3;
constexpr int kMaxFrames = 60 * 240;

class RoomBattleRunTest : public vqtest::MapFixture, public BattleTrace::Observer {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        if (HasFatalFailure())
            return;
        const std::string folder = bundle.path();
        ASSERT_FALSE(vqstage::writeBundle(folder).empty());
        ASSERT_TRUE(vqstage::preloadArmatures());
        // The room AI (id, behaviour 0: attack in place, two unread values, attack group 1, four
        // empty item rules, no beam, one volley) with its attack row (key, group, skill, ...,
        // two heights, an unread value, two spreads), the participants' submarine and torpedo
        // models.
        bundle.write("common/table/s_ai.txt",
                     "127|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0\n");
        bundle.write("common/table/s_ai_attack.txt",
                     "1|1|" + std::to_string(vqstage::kMonsterSkill) + "|0|0|0|0|0|20|20|0|15|15|0\n");
        bundle.write("common/table/s_submarine_type.txt", std::to_string(kSubModel) + "|Sub|0|" + vqstage::kSub +
                                                              "\n" + std::to_string(kFoeModel) + "|Fish|0|" +
                                                              vqstage::kFish + "\n");
        bundle.write("common/table/s_bomb_type.txt", std::to_string(kTorpedoModel) + "|T|0|" + vqstage::kTorpedo +
                                                         "|0|d|0|0|0|0|0|0|" + std::to_string(vqstage::kMonsterSkill) +
                                                         "|800\n");
        TableParser::getSingleton()->initData();
        writeMap(kMap, vqstage::kCols, vqstage::kRows);
        auto* info = new SRV_USER_INFO();
        info->nID = kMe;
        Hero::getSingleton()->setHeroInfo(info);
        battleSubData values;
        values.nLife = 300;
        Hero::getSingleton()->setSkilldata(values);
        Hero::getSingleton()->battleStartPos = core2d::CCPoint(4, 8);
        ASSERT_TRUE(link.connect([this] { frames(1); }));
        luaCalls();
    }
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        link.disconnect();
        MapFixture::TearDown();
    }
    void onLine(unsigned int tick, const std::string& line) override
    {
        lines.push_back(std::to_string(tick) + " " + line);
        events.push_back(line);
    }
    std::vector<std::string> calls()
    {
        std::vector<std::string> c = luaCalls();
        c.erase(std::remove(c.begin(), c.end(), "choose_no"), c.end());
        return c;
    }
    static std::string player(int id, int flag)
    {
        return std::to_string(id) + ", " + std::to_string(kFoeModel) + ", " + std::to_string(kTorpedoModel) + ", " +
               std::to_string(flag) + ", \"p" + std::to_string(id) + "\", 1, 1, 1";
    }
    // A participant of 1033: id, camp, attack, defence, luck, life twice, torpedo power, the four
    // AI values, models, cell, name, first-turn flag.
    static std::string participant(int id, int camp, int model, int cell, int a)
    {
        return std::to_string(id) + ", " + std::to_string(camp) + ", 650, 300, 0, 200, 200, 100, " +
               std::to_string(a) + ", 2, 3, 4, " + std::to_string(model) + ", " + std::to_string(kTorpedoModel) +
               ", " + std::to_string(cell) + ", \"n" + std::to_string(id) + "\", 0";
    }

    vqtest::StandInLink link;
    std::vector<std::string> lines, events;
};

TEST_F(RoomBattleRunTest, ARoomBattleRunsFromTheRoomToItsEnd)
{
    ASSERT_TRUE(link.play("send 2034: 1, 77")) << link.failure();
    link.runner->frames(1);
    EXPECT_EQ(LuaReCall::getSingleton()->getnID(), 77);
    EXPECT_EQ(calls(), std::vector<std::string>{"newpvpRoom_getRoomId"});
    ASSERT_TRUE(link.play("send 2034: 3, 1")) << link.failure();
    link.runner->frames(1);
    EXPECT_EQ(calls(), std::vector<std::string>{"newpvpRoom_enterRoom"});
    ASSERT_TRUE(link.play("send 2034: 4, 0, 3, 1001, " + player(kMe, 9) + ", " + player(21, 9) + ", " + player(22, 9)))
        << link.failure();
    link.runner->frames(1);
    EXPECT_TRUE(calls().empty()) << "everyone is ready";
    ASSERT_TRUE(link.play("send 2034: 4, 0, 3, 1001, " + player(kMe, 9) + ", " + player(21, 1) + ", " + player(22, 9)))
        << link.failure();
    link.runner->frames(1);
    EXPECT_EQ(calls(), std::vector<std::string>{"newpvpRoom_Updata"});

    ASSERT_TRUE(link.play("send 1033: 1001, 3, " + participant(kMe, 1, kSubModel, 408, 0) + ", " +
                          participant(21, 0, kFoeModel, 1108, 61) + ", " + participant(22, 0, kFoeModel, 1508, 62)))
        << link.failure();
    link.runner->frames(1);
    EXPECT_EQ(calls(), std::vector<std::string>{"GameHallopenPvPAttackMap"});

    // The scripts open the room map and start its battle.
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->mapRow.value3 = kMap;
    pvp->mapRow.value6 = 0;
    maps()->getPvPMapScreen();
    awaitMap();
    maps()->initPvPMapInfo();
    BattleMge* battle = BattleMge::getSingleton();
    CFighter* me = battle->getcurBattlePlay(kMe);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getType(), CFighter::kTypePlayer);
    int mine = 0;
    for (CFighter* u : battlescene::unitsOnMap())
        mine += u->getId() == kMe;
    EXPECT_EQ(mine, 1) << "the local unit is made once";
    ASSERT_EQ(CMonsterMgr::getSingleton()->getMonsters().size(), 2u);
    for (int id : {21, 22}) {
        CFighter* other = battle->getcurBattlePlay(id);
        ASSERT_NE(other, nullptr) << id;
        EXPECT_EQ(other->getType(), CFighter::kTypeMonster);
        const monster_AI& ai = other->getMonsterAI();
        EXPECT_EQ(ai.aiId, 127);
        EXPECT_EQ(std::vector<int>({ai.serverItem1, ai.serverItem2, ai.serverItem3, ai.serverValue}),
                  std::vector<int>({id == 21 ? 61 : 62, 2, 3, 4}));
    }
    for (CFighter* u : {me, battle->getcurBattlePlay(21), battle->getcurBattlePlay(22)})
        if (u->getArmature()) {
            EXPECT_FLOAT_EQ(u->getArmature()->getScale(), 0.7f) << u->getId();
        }

    // The step machine and the AI run it; the local player passes its turns.
    seedBattleRandom(3, 5);
    BattleTrace::setObserver(this);
    maps()->statecopyMap();
    luaCalls();
    int frame = 0;
    for (; frame < kMaxFrames && battle->result != BattleMge::kResultDefeat &&
           battle->result != BattleMge::kResultVictory;
         ++frame) {
        frames(1);
        if (battle->curAttackId == kMe && !battle->shotFired && !battle->inputLocked) {
            battle->shotFired = true;
            battle->onNextTimeClicked(nullptr);
        }
    }
    ASSERT_LT(frame, kMaxFrames) << "the battle never ended: " << ::testing::PrintToString(events) << " round "
                                 << battle->round << " acting " << battle->curAttackId;
    BattleTrace::setObserver(nullptr);
    frames(130);
    // The monsters won: the defeat's window of a room battle.
    EXPECT_EQ(battle->result, BattleMge::kResultDefeat);
    const std::vector<std::string> end = calls();
    EXPECT_NE(std::find(end.begin(), end.end(), "AchievementWnd_fasle"), end.end()) << ::testing::PrintToString(end);

    vqtest::expectGoldenTrace(events, "room.trace");
}

}  // namespace
