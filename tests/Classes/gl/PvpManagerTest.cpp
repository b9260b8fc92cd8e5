// The PvP manager's set-up: rooms and their player lists, match participants from a room and
// from a match, the units of a room battle, and the queries of the result windows.
#include <string>
#include <vector>

#include "CMonsterMgr.h"
#include "LuaReCall.h"
#include "PvpFixture.h"

using vqtest::PvpFixture;

namespace {

// Helpers that build server message bodies for the PvP manager. Each record's fields are
// positional, so one value out of place shifts every field after it.
class PvpManagerTest : public PvpFixture {
protected:
    // A match participant as 1056 and 2036/6 carry it.
    static std::vector<V> matchRecord(int id, const std::string& name, int first, int camp, int force)
    {
        // The 11th value marks the first actor, the 13th the camp and the 17th the force. The
        // string sits in 15th place, so the two numbers after it check that reading resumes
        // correctly after a string.
        return {N(id), N(0), N(0), N(30), N(20), N(5), N(900), N(300), N(100), N(0), N(first), N(0), N(camp),
                N(1203), S(name), N(11), N(force)};
    }
    // A room list player of 2034/4.
    static std::vector<V> roomPlayer(int id, const std::string& name, int flag)
    {
        // The 4th value is the ready flag. The name is followed by three numbers, and the test
        // reads the last of them back as the stage.
        return {N(id), N(0), N(0), N(flag), S(name), N(3), N(4), N(5)};
    }
    // Appends a record to a message body so several records can follow a header.
    static void append(std::vector<V>& body, const std::vector<V>& more) { body.insert(body.end(), more.begin(), more.end()); }
};

TEST_F(PvpManagerTest, RoomsAnswerTheScriptsAndTheirListsCallForAnUpdateUnlessAllAreReady)
{
    // The first value of a 2034 body picks its kind: 1 hands over a room id, 3 enters a room. Each
    // kind calls its own script global.
    receive(2034, {N(1), N(77)});
    EXPECT_EQ(LuaReCall::getSingleton()->getnID(), 77);
    EXPECT_EQ(pvp()->roomId, 77);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"newpvpRoom_getRoomId"});
    receive(2034, {N(3), N(5)});
    EXPECT_EQ(LuaReCall::getSingleton()->getnID(), 5);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"newpvpRoom_enterRoom"});

    // Each row sends a 2034 list body with the given flags. The rows labelled ready carry the flag
    // 9. A script call after the body shows whether an update was asked for.
    const struct {
        const char* name;
        std::vector<int> flags;
        int count;  // the count the message gives
        bool update;
        int num;
    } rows[] = {
        {"all ready", {9, 9, 9}, 3, false, 3},
        {"one not", {9, 1, 9}, 3, true, 3},
        {"empty", {}, 0, false, 0},
        {"six players", {9, 9, 9, 9, 9, 1}, 6, true, 4},
        {"count beyond the body", {9, 9}, INT32_MAX, false, 2},
    };
    // The rows run on one fixture, so each receive replaces the room list left by the previous
    // row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The header holds the list kind 4, a 0, the player count the message claims, and 1001.
        std::vector<V> body{N(4), N(0), N(row.count), N(1001)};
        for (size_t i = 0; i < row.flags.size(); ++i)
            append(body, roomPlayer(int(i) + 1, "p" + std::to_string(i), row.flags[i]));
        receive(2034, body);
        const std::vector<std::string> calls = scriptCalls();
        // With six players the room keeps four, yet the not-ready flag on the sixth still asks for
        // an update. A count of INT32_MAX over two records keeps two, so reading stops where the
        // body ends.
        EXPECT_EQ(!calls.empty(), row.update);
        const RoomPlayInfo room = pvp()->getRoomPlayInfo();
        EXPECT_EQ(room.num, row.num);
        if (row.num >= 2) {
            EXPECT_EQ(room.info[1].name.str(), "p1");
            EXPECT_EQ(room.info[1].stage, 5) << "values stay aligned";
        }
    }
}

// The room list fills the first slots: "Alpha" and "Beta" at 0 and 1, nothing at 2, "Delta" at 3.
TEST_F(PvpManagerTest, MatchParticipantsFromARoomTakeTheRoomListsNames)
{
    pvp()->isPvp1v1 = false;
    pvp()->roomPlayInfo.info[0].name = "Alpha";
    pvp()->roomPlayInfo.info[1].name = "Beta";
    pvp()->roomPlayInfo.info[3].name = "Delta";
    // The body opens with 6, then 6 records follow. Record 0 is the local player and the camps
    // alternate 0 and 1.
    std::vector<V> body{N(6), N(6)};
    for (int i = 0; i < 6; ++i)
        append(body, matchRecord(i == 0 ? kPlayer : 30 + i, "msg" + std::to_string(i), 0, i % 2, 10));
    receive(2036, body);
    ASSERT_EQ(pvp()->fighterInfos.size(), 6u);
    // Slots inside the room list take its name even when it is empty, so slot 2 gives "". Slots 4
    // and 5 lie past the list and keep the message's own names.
    const char* names[] = {"Alpha", "Beta", "", "Delta", "msg4", "msg5"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::string(pvp()->fighterInfos[i].szName.str()), names[i]) << i;
    EXPECT_EQ(pvp()->fighterInfos[5].tail2, 10) << "every record read whole";
    EXPECT_EQ(pvp()->myId, kPlayer);
    EXPECT_TRUE(pvp()->isPvp1v1);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"newpvpRoomOpenPvPAttackMap"});
}

TEST_F(PvpManagerTest, AMatchNeedsItsFirstActor)
{
    // With actingId cleared, the first receive can only learn the first actor from the records.
    pvp()->actingId = 0;
    std::vector<V> body{N(40), N(1001), N(2)};
    append(body, matchRecord(kPlayer, "Me", 0, 1, 10));
    append(body, matchRecord(kFoe, "Foe", 0, 0, 20));
    receive(1056, body);
    // Neither record sets the first-actor value. The room id and the opponent are still stored,
    // but no script is called.
    EXPECT_TRUE(scriptCalls().empty()) << "no first actor: only a tip";
    EXPECT_EQ(pvp()->roomId, 40);
    EXPECT_EQ(pvp()->opponentInfo.szName.str(), std::string("Foe"));

    // The foe's record now carries first = 1, so it becomes the acting unit and the match window
    // opens.
    body = {N(41), N(1001), N(2)};
    append(body, matchRecord(kPlayer, "Me", 0, 1, 10));
    append(body, matchRecord(kFoe, "Foe", 1, 0, 20));
    receive(1056, body);
    EXPECT_EQ(pvp()->actingId, kFoe);
    EXPECT_EQ(pvp()->matchCopyId, 1001);
    ASSERT_EQ(pvp()->fighterInfos.size(), 2u);
    EXPECT_EQ(pvp()->fighterInfos[1].usPosX, 12);
    EXPECT_EQ(pvp()->fighterInfos[1].usPosY, 3);
    EXPECT_EQ(pvp()->fighterInfos[1].nCurrMana, 100);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"pvp1v1_pkbattleInfo"});
}

TEST_F(PvpManagerTest, CampsForcesAndTheWinnersForce)
{
    // Builds a bare participant record. Only the id, camp, icon and force are set.
    auto participant = [](int id, int camp, int icon, int force) {
        battleFighterInfo r;
        r.idRole = static_cast<uint32_t>(id);
        r.ucCamp = camp;
        r.poto_icon = icon;
        r.tail2 = force;
        return r;
    };
    // The player is the only one in camp 1, the challengers. The foe and id 12 form camp 0, the
    // challenged side, with forces 200 + 300 = 500.
    pvp()->fighterInfos = {participant(kPlayer, 1, 11, 100), participant(kFoe, 0, 21, 200), participant(12, 0, 22, 300)};
    EXPECT_EQ(pvp()->getpvpCampChallengesSize(), 1);
    EXPECT_EQ(pvp()->getpvpCampByChallengesSize(), 2);
    EXPECT_EQ(pvp()->getpvpCampChallengesIcon(0), 11);
    // Icons are looked up by index within a camp, and an index past that camp's size gives 0.
    EXPECT_EQ(pvp()->getpvpCampChallengesIcon(1), 0) << "one challenger only";
    EXPECT_EQ(pvp()->getpvpCampByChallengesIcon(1), 22);
    EXPECT_EQ(pvp()->getpvpCampChallengesForce(), 100);
    EXPECT_EQ(pvp()->getpvpCampByChallengesForce(), 500);
    EXPECT_EQ(pvp()->getCampobjid(kPlayer), kFoe);

    // A known id moves to the end with its new values.
    pvp()->addpvp_1v1_objInfo(participant(kFoe, 0, 99, 7));
    ASSERT_EQ(pvp()->fighterInfos.size(), 3u);
    EXPECT_EQ(pvp()->fighterInfos[2].idRole, uint32_t(kFoe));
    EXPECT_EQ(pvp()->fighterInfos[2].poto_icon, 99);
    EXPECT_EQ(pvp()->fighterInfos[1].idRole, 12u);

    // The winner's force is myForce when that is non-zero. At 0 it falls back to the winner
    // record's force, 100. The loser's force, 7, comes from the record re-added above.
    pvp()->winnerId = kPlayer;
    pvp()->loserId = kFoe;
    pvp()->myForce = 5000;
    EXPECT_EQ(pvp()->getWinobj_Force(), 5000);
    EXPECT_EQ(pvp()->getFailureobj_Force(), 7);
    pvp()->myForce = 0;
    EXPECT_EQ(pvp()->getWinobj_Force(), 100);
    // A winner id that matches no participant yields a default-constructed record.
    pvp()->winnerId = 55;
    EXPECT_EQ(pvp()->getWin_objInfo().idRole, 0u) << "a default record";
}

TEST_F(PvpManagerTest, PreparedItemsAreTheThreeBattleItems)
{
    // initPrepareinfo clears the slots first, so the checks below see only these three calls.
    pvp()->initPrepareinfo();
    pvp()->setPrepareinfo(2, 150002);
    pvp()->setPrepareinfo(4, 1);
    pvp()->setPrepareinfo(0, 1);
    EXPECT_EQ(pvp()->getPrepareinfo(2), 150002);
    EXPECT_EQ(pvp()->preparedItems[3], 150002);
    EXPECT_EQ(pvp()->getPrepareinfo(4), 0);
    // Key 2 stores into slot 3, while keys 0 and 4 are rejected: get gives 0 and slot 0 stays 0.
    EXPECT_EQ(pvp()->preparedItems[0], 0) << "k 0 sets nothing";
}

TEST_F(PvpManagerTest, ARoomBattlesOtherParticipantsAreMonstersUnderTheRoomAi)
{
    // Clearing the scene leaves only the units CreateAttackobj builds from the 1033 records.
    scene->removeAllElements();
    std::vector<V> body{N(1001), N(3)};
    for (int id : {kPlayer, 31, 32})
        append(body, {N(id), N(id == kPlayer ? 1 : 0), N(30), N(20), N(5), N(900), N(800), N(0), N(id), N(2), N(3),
                      N(4), N(0), N(0), N(1000 + id), S("n"), N(0)});
    receive(1033, body);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"GameHallopenPvPAttackMap"});
    ASSERT_EQ(pvp()->fighterInfos.size(), 3u);
    EXPECT_EQ(pvp()->fighterInfos[1].nCurrLife, 800);
    EXPECT_EQ(pvp()->fighterInfos[1].usPosX, 10);
    EXPECT_EQ(pvp()->fighterInfos[1].usPosY, 31);

    // A return of 1 means the units were made. The local player becomes a player-type unit and the
    // current actor, and both others become monsters.
    ASSERT_EQ(pvp()->CreateAttackobj(), 1);
    BattleMge* battle = BattleMge::getSingleton();
    ASSERT_NE(battle->getcurBattlePlay(kPlayer), nullptr);
    EXPECT_EQ(battle->getcurBattlePlay(kPlayer)->getType(), CFighter::kTypePlayer);
    EXPECT_EQ(battle->getcurPlayID(), kPlayer);
    EXPECT_EQ(CMonsterMgr::getSingleton()->getMonsters().size(), 2u);
    for (int id : {31, 32}) {
        CFighter* other = battle->getcurBattlePlay(id);
        ASSERT_NE(other, nullptr) << id;
        EXPECT_EQ(other->getType(), CFighter::kTypeMonster);
        const monster_AI& ai = other->getMonsterAI();
        EXPECT_EQ(std::vector<int>({ai.serverItem1, ai.serverItem2, ai.serverItem3, ai.serverValue}),
                  std::vector<int>({id, 2, 3, 4}));
    }
    // Without the map scene nothing is made.
    director()->replaceScene(core2d::CCScene::node());
    frames(1);
    // Both creators return 0 when the map scene is not running. The map scene is then restored so
    // TearDown finds it again.
    EXPECT_EQ(pvp()->CreateAttackobj(), 0);
    EXPECT_EQ(pvp()->createpvp_1v1_Attackobj(), 0);
    director()->replaceScene(CMapMgr::getSingleton()->getGameScene());
    frames(1);
}

}  // namespace
