// A battle against a recorded opponent (1050): the player's battle values and start, the
// opponent's record, unit and AI, and what the result windows read.
#include <string>
#include <vector>

#include "CMonsterMgr.h"
#include "PvpFixture.h"

using vqtest::PvpFixture;

namespace {

class RecordedOpponentTest : public PvpFixture {
protected:
    // The recorded opponent's id, the first value of its record; the first test expects it back as
    // the only appended fighter's idRole.
    static constexpr int kOpponent = 44;

    // Builds a 1050 body: seven battle values and the player's force, the opponent's 18-value
    // record, then both cells, the match copy id and the hero's pvp value.
    std::vector<V> body(int ownCell, int opponentCell)
    {
        // 5000 is the player's force, which getpvp_1v1_heroForec reads back.
        std::vector<V> b{N(1), N(2), N(3), N(4), N(5), N(6), N(7), N(5000)};
        // In the record, 61 to 64 become the opponent AI's server items and value, 900 its life,
        // 4200 its force and "Rec" its name.
        const std::vector<V> opponent{N(kOpponent), N(9), N(0), N(0), N(61), N(62), N(63), N(64), N(30), N(20), N(5),
                                      N(900), N(300), N(100), N(8), N(0), N(4200), S("Rec")};
        b.insert(b.end(), opponent.begin(), opponent.end());
        // A cell packs x times 100 plus y: 1203 places the hero at (12, 3) and 505 the opponent at
        // (5, 5).
        b.insert(b.end(), {N(ownCell), N(opponentCell), N(1001), N(77)});
        return b;
    }
};

TEST_F(RecordedOpponentTest, TheSnapshotBecomesAMonsterFacingThePlayer)
{
    // Emptied so the size check below counts only what 1050 appended.
    pvp()->fighterInfos.clear();
    Hero* hero = Hero::getSingleton();
    // A nonzero count, so that the message's reset to 0 can be seen.
    hero->attackCount = 9;
    receive(1050, body(1203, 505));

    EXPECT_EQ(hero->battleStartPos.x, 12);
    EXPECT_EQ(hero->battleStartPos.y, 3);
    EXPECT_EQ(hero->getDir(), CFighter::kFacingRight);
    const battleFighterInfo& o = pvp()->opponentInfo;
    EXPECT_EQ(o.usPosX, 5);
    EXPECT_EQ(o.usPosY, 5);
    EXPECT_EQ(o.ucDir, CFighter::kFacingLeft);
    EXPECT_EQ(o.ucCamp, 2);
    EXPECT_EQ(o.nCurrLife, 900);
    EXPECT_EQ(o.attack_offsetX, 80);
    ASSERT_EQ(pvp()->fighterInfos.size(), 1u) << "the second append replaced the first";
    EXPECT_EQ(pvp()->fighterInfos[0].idRole, uint32_t(kOpponent));
    EXPECT_EQ(pvp()->fighterInfos[0].usPosX, 5);

    EXPECT_EQ(pvp()->getpvp_1v1_heroForec(), 5000);
    EXPECT_EQ(pvp()->getPvP_1v1_subForec(), 4200);
    EXPECT_EQ(pvp()->getPvP_1v1_Name().str(), std::string("Rec"));
    EXPECT_EQ(pvp()->matchCopyId, 1001);
    EXPECT_EQ(hero->pvpPlayerValue, 77);
    EXPECT_EQ(hero->attackCount, 0);

    // Message values 1 to 7 fill the record's slots 0, 1, 3, 2, 5, 6, 4.
    const battleSubData s = hero->getSkillData();
    EXPECT_EQ(std::vector<int>({s.nAtk, s.nDef, s.nLife, s.lucky, s.torpedoBonus, s.distance, s.yDistance, s.spare}),
              std::vector<int>({1, 2, 4, 3, 7, 5, 6, 0}));

    const monster_AI& ai = pvp()->opponentAi;
    EXPECT_EQ(std::vector<int>({ai.serverItem1, ai.serverItem2, ai.serverItem3, ai.serverValue}),
              std::vector<int>({61, 62, 63, 64}));
    ASSERT_EQ(CMonsterMgr::getSingleton()->getMonsters().size(), 1u);
    CFighter* monster = CMonsterMgr::getSingleton()->getMonsters()[0];
    EXPECT_EQ(monster->getType(), CFighter::kTypeMonster);
    EXPECT_EQ(monster->getMonsterAI().serverValue, 64);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"pvp1v1_getbyInfo"});

    // The player winning it: the result window reads its own force.
    pvp()->fighterInfos.push_back(unit->getFighterInfo());
    pvp()->winnerId = kPlayer;
    EXPECT_EQ(pvp()->getWinobj_Force(), 5000);
}

TEST_F(RecordedOpponentTest, PlacesOnTheOtherSideTurnTheFacings)
{
    // The swapped cells put the hero at x 3 and the opponent at x 12, and both facings turn.
    receive(1050, body(305, 1203));
    EXPECT_EQ(Hero::getSingleton()->getDir(), CFighter::kFacingLeft);
    EXPECT_EQ(pvp()->opponentInfo.ucDir, CFighter::kFacingRight);
}

TEST_F(RecordedOpponentTest, ABodyCutShortSetsNothingUp)
{
    // Three values fall short of the body, so myForce stays 0 and neither a monster nor a script
    // call follows.
    receive(1050, {N(1), N(2), N(3)});
    EXPECT_EQ(pvp()->myForce, 0);
    EXPECT_TRUE(CMonsterMgr::getSingleton()->getMonsters().empty());
    EXPECT_TRUE(scriptCalls().empty());
}

}  // namespace
