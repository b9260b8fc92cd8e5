// The sample stage's monsters take their turns by the behaviour records the sample bundle ships,
// on the default screen (960 x 640 pixels at scale 2): the fish line up with the player and fire,
// the boss fires its two volleys from where it stands, and every turn ends.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleRandom.h"
#include "CMonsterMgr.h"
#include "CombatFixture.h"
#include "ItemProcessor.h"
#include "SkillFighter.h"
#include "TableParser.h"

using core2d::CCPoint;

namespace {

std::string sampleTable(const std::string& name)
{
    std::ifstream in(std::string(VQ_SAMPLE_BUNDLE) + "/common/table/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleMonsterTurnTest : public vqtest::CombatFixture {
protected:
    int viewWidth() const override { return 960; }
    int viewHeight() const override { return 640; }
    float screenScale() const override { return 2; }

    void SetUp() override
    {
        CombatFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* name : {"s_ai.txt", "s_ai_attack.txt", "s_monster_lookface.txt"}) {
            const std::string text = sampleTable(name);
            ASSERT_FALSE(text.empty()) << name << " is missing from the sample bundle";
            bundle.write(std::string("common/table/") + name, text);
        }
        CMonsterMgr::getSingleton()->getAiFile();
    }
    void TearDown() override
    {
        CombatFixture::TearDown();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
    }

    // The sample's monster of that type as the monster manager makes it, with the test's looks:
    // its record's skills fire the test's projectile.
    CFighter* sampleMonster(int type, const CCPoint& at, int reach)
    {
        battleFighterInfo info;
        info.idRole = static_cast<uint32_t>(type);
        CMonsterMgr::getSingleton()->setmonsterBaseinfo(static_cast<unsigned int>(type), info);
        const monster_AI ai = CMonsterMgr::getSingleton()->getAI_Data(info.ai_id);
        std::string rows;
        for (const m_monster_attack_AI& rule : ai.attacks) {
            rows += std::to_string(rule.value3) + "|" + kShotLook;
            for (int c = 2; c < 28; ++c)
                rows += "|0";
            rows += "\n";
        }
        bundle.write("common/table/magictype.txt", rows);
        TableParser::purgeSingleton();
        TableParser::getSingleton()->initData();
        const bool boss = info.FighterType == CFighter::kArmatureBoss;
        info.nLookface = boss ? kBlueBoss : kGreenUnit;
        info.bomblook = kShotLook;
        info.nCurrLife = info.nMaxLife = 900;
        info.attackDistance = reach;
        info.ucDir = CFighter::kFacingLeft;
        CFighter* unit = CFighter::create(info, true, false);
        unit->setType(CFighter::kTypeMonster);
        unit->setMonsterAI(ai);
        scene->addElement(unit);
        unit->setPosition(at);
        unit->setPosition(at);
        return unit;
    }

    struct Turn {
        bool ended = false;
        bool moved = false;
        int shots = 0;
    };
    // The monster's turn against the player's unit 7, watched until it ends (20 s at most).
    Turn play(CFighter* monster)
    {
        Turn turn;
        const CCPoint from = monster->getPosition();
        std::set<uint32_t> seen;
        clearTurnEnds();
        monster->autoAttack(7);
        for (int i = 0; i < 20 * 60 && !turn.ended; ++i) {
            frames(1);
            for (SkillFighter* shot : newShots(seen))
                if (shot->getAttackFighter() == monster)
                    ++turn.shots;
            const std::vector<int>& ends = turnEnds();
            turn.ended = std::find(ends.begin(), ends.end(), monster->getId()) != ends.end();
        }
        turn.moved = monster->getPosition().x != from.x || monster->getPosition().y != from.y;
        return turn;
    }
};

// The eel fires from where it stands; the pike and the ray, with the player beyond their reach,
// either swim toward it (two cells, and the turn ends) or fire from where they are; the boss
// fires without moving. Every turn ends.
TEST_F(SampleMonsterTurnTest, MonstersFireOrCloseInByTheirRecords)
{
    const struct {
        int type;
        int reach;
        bool roams;
        int shots;
    } rows[] = {
        {500, 700, false, 1},
        {501, 100, true, 1},
        {502, 100, true, 1},
        {503, 700, false, 1},  // the boss
    };
    CFighter* player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 0, 0);
    player->setPosition(CCPoint(60, 150));
    player->setPosition(CCPoint(60, 150));
    BattleMge::getSingleton()->setcurPlayID(7);
    const CCPoint start(300, 150);
    bool swam = false, firedUnmoved = false;
    for (uint32_t seed = 1; seed <= 6; ++seed)
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << "type " << r.type << ", seed " << seed);
            seedBattleRandom(seed, 1);
            BattleMge::getSingleton()->result = BattleMge::kResultRunning;
            CFighter* monster = sampleMonster(r.type, start, r.reach);
            ASSERT_GT(monster->getAiData().attacks.size(), 0u) << "the record has no attack rule";
            const Turn turn = play(monster);
            EXPECT_TRUE(turn.ended);
            const CCPoint at = monster->getPosition();
            if (!r.roams) {
                EXPECT_FALSE(turn.moved);
                EXPECT_EQ(turn.shots, r.shots);
            } else if (turn.moved) {
                // Closer to the player, still in its row, and no shot this turn.
                EXPECT_LT(at.x, start.x);
                EXPECT_NEAR(at.y, start.y, 1);
                EXPECT_EQ(turn.shots, 0);
                swam = true;
            } else {
                EXPECT_EQ(turn.shots, r.shots);
                firedUnmoved = true;
            }
            scene->removeElement(monster);
            frames(2);
        }
    // Six seeds give a closing-in monster both kinds of turn.
    EXPECT_TRUE(swam);
    EXPECT_TRUE(firedUnmoved);
}

}  // namespace
