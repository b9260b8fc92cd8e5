// The end of a battle: the star rating and the drop it picks, the victory and defeat
// animations with their sounds and the result windows they open later, and the server's answers
// that continue a lost stage (revival 1062, bought torpedoes 1240).
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "BattleFlowFixture.h"
#include "CCDirector.h"
#include "CCLabelTTF.h"
#include "CMonsterMgr.h"
#include "Hero.h"
#include "SCDragNode.h"
#include "Scenario.h"
#include "StandInLink.h"
#include "TableParser.h"
#include "lua_scriptexport.h"

namespace {

class BattleResultsTest : public vqtest::BattleFlowFixture {
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The player model's submarine, for the revived unit.
        auto* info = new SRV_USER_INFO();
        info->nID = kPlayer;
        info->ucLevel = 3;
        info->subData.push_back(record(kRedUnit, 0, 12, 10));
        Hero::getSingleton()->setHeroInfo(info);
        battleSubData values;
        values.nLife = 100;
        Hero::getSingleton()->setSkilldata(values);
        // Stage 1002's drops: experience, money, item type, amount for one, two, three stars.
        bundle.write("common/table/instance_template.txt", "1002|s|0|10|11|0|0|20|21|0|0|30|31|0|0\n");
        TableParser::getSingleton()->initData();
        cover = VIZeridu::SCDragNode::node();
        cover->setTag(BattleMge::kTagResultCover);
        cover->setIsVisible(false);
        ui()->addChild(cover);
        playersTurn();
        battle()->reward.mapid = 1002;
        scriptCalls();
    }
    void TearDown() override
    {
        Hero::purgeSingleton();
        BattleFlowFixture::TearDown();
    }
    int unitsWithId(int id)
    {
        int n = 0;
        for (CFighter* u : unitsOnMap())
            n += u->getId() == id;
        return n;
    }
    std::vector<CFighter*> unitsOnMap()
    {
        std::vector<CFighter*> out;
        for (VIZeridu::SCSortObject* e : scene->arrayOfElement()->getVector())
            if (auto* u = dynamic_cast<CFighter*>(e))
                out.push_back(u);
        return out;
    }
    VIZeridu::SCDragNode* cover = nullptr;
};

TEST(BattleRatingTest, StarsFollowRoundLifeAndItems)
{
    struct Row {
        int round, life, placed, eaten, stars;
    };
    const Row rows[] = {
        {5, 100, 0, 0, 1},   {9, 100, 4, 4, 1},                      // round 5 or later
        {2, 95, 0, 0, 3},    {2, 94, 0, 0, 2},   {3, 95, 0, 0, 2},   // no items
        {2, 59, 0, 0, 1},    {2, 95, 10, 10, 3}, {2, 94, 10, 10, 2}, // all items eaten
        {1, 100, 10, 5, 1},  {1, 100, 2, 1, 1},                      // at most half eaten
        {1, 100, 10, 6, 2},  {1, 59, 10, 9, 1},  {1, 100, 20, 19, 2}, // more than half, up to 95 %
    };
    for (const Row& r : rows)
        EXPECT_EQ(BattleMge::rateBattle(r.round, r.life, r.placed, r.eaten), r.stars)
            << "round " << r.round << ", " << r.life << " %, " << r.eaten << " of " << r.placed;
}

TEST_F(BattleResultsTest, TheRatingReadsTheUnitAndCopiesTheDrop)
{
    battleFighterInfo& life = unit->getFighterInfo();
    battle()->round = 2;
    life.nCurrLife = 95, life.nMaxLife = 100;
    battle()->setPlayLevel(0);
    const battleItemRewardInfo& reward = battle()->reward;
    EXPECT_EQ(reward.level, 3);
    EXPECT_EQ(reward.rnum, 95);
    EXPECT_EQ(reward.maplevel, 1);
    EXPECT_EQ(reward.info.uExp, 30);
    EXPECT_EQ(reward.info.umoney, 31);
    EXPECT_EQ(reward.info.mapid, 1002);

    battle()->setPlayLevel(2);
    EXPECT_EQ(reward.level, 2);
    EXPECT_EQ(reward.rnum, 100);
    EXPECT_EQ(reward.info.uExp, 20);

    // A record without a maximum counts as whole life; no division by zero.
    life.nCurrLife = 0, life.nMaxLife = 0;
    battle()->setPlayLevel(0);
    EXPECT_EQ(reward.rnum, 100);
    EXPECT_EQ(reward.level, 3);

    // Without the player's unit: no rating, the drop stays.
    scene->removeElement(unit);
    battle()->setPlayLevel(0);
    EXPECT_EQ(reward.level, 0);
    EXPECT_EQ(reward.info.uExp, 30);
}

TEST_F(BattleResultsTest, AVictoryAtTheTutorialsSecondLevelRatesThree)
{
    battle()->nextStep = 44;
    battle()->round = 7;
    unit->getFighterInfo().nCurrLife = 40;
    battle()->result = BattleMge::kResultVictory;
    battle()->gameTvictory();
    EXPECT_TRUE(cover->getIsVisible());
    EXPECT_EQ(battle()->lifeLeft, 40);
    EXPECT_EQ(played("winner.mp3"), 1);
    EXPECT_EQ(battle()->reward.level, 1) << "rated at once from the battle";
    seconds(1.0f);
    EXPECT_TRUE(scriptCalls().empty());
    seconds(0.05f);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"AchievementnewLevel1_Wnd"});
    EXPECT_EQ(battle()->reward.level, 3);
}

TEST_F(BattleResultsTest, ADefeatOpensItsWindowTwoSecondsLater)
{
    struct Row {
        const char* name;
        int limit, used;
        const char* window;
    };
    // In this order: the second window releases the map, so the third finds no unit.
    const Row rows[] = {
        {"torpedoes used up", 6, 6, "defeat_battle_yl_openWnd"},
        {"the unit stays", 0, 9, "AchievementWnd_fasle"},
        {"no unit left", 6, 2, "defeat_battle_openWnd"},
    };
    for (const Row& r : rows) {
        Hero::getSingleton()->torpedoLimit = r.limit;
        Hero::getSingleton()->torpedoesUsed = r.used;
        battle()->result = BattleMge::kResultDefeat;
        SoundKit::RecordingAudioEngine::clear();
        battle()->gameover();
        EXPECT_EQ(played("lost.mp3"), 1) << r.name;
        seconds(2.0f);
        EXPECT_TRUE(scriptCalls().empty()) << r.name;
        seconds(0.05f);
        EXPECT_EQ(scriptCalls(), std::vector<std::string>{r.window}) << r.name;
        seconds(3);
        EXPECT_TRUE(scriptCalls().empty()) << r.name << ": once";
    }
    EXPECT_EQ(battle()->getcurPlay(), nullptr);
}

TEST_F(BattleResultsTest, RevivalAndBoughtTorpedoesGiveTheTurnBack)
{
    CFighter* monster = addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 20, 10);
    CMonsterMgr::getSingleton()->addFighter(monster);
    battle()->round = 3;
    unit->getFighterInfo().nCurrLife = 0;
    battle()->curAttackId = 21;
    battle()->result = BattleMge::kResultDefeat;
    battle()->gameover();
    seconds(0.5f);

    // Revival while the dead unit is still on the map: one unit of that id.
    battle()->Copy_Resurgenceobj();
    EXPECT_EQ(unitsWithId(kPlayer), 1);
    ASSERT_NE(battle()->getcurPlay(), nullptr);
    EXPECT_GT(battle()->getcurPlay()->getFighterInfo().nCurrLife, 0);
    EXPECT_FALSE(cover->getIsVisible());
    EXPECT_EQ(battle()->result, BattleMge::kResultRunning);
    EXPECT_EQ(battle()->curAttackId, kPlayer);
    EXPECT_EQ(battle()->round, 3) << "no new round";
    EXPECT_FALSE(battle()->shotFired) << "the player's turn";
    seconds(2.0f);
    EXPECT_TRUE(scriptCalls().empty()) << "the pending defeat window does not open under the revived battle";
    EXPECT_NE(battle()->getcurPlay(), nullptr) << "nor release the map";

    Hero::getSingleton()->torpedoLimit = 6;
    battle()->result = BattleMge::kResultDefeat;
    cover->setIsVisible(true);
    battle()->Copy_BuyYuleiobj();
    EXPECT_EQ(Hero::getSingleton()->torpedoLimit, 7);
    EXPECT_FALSE(cover->getIsVisible());
    EXPECT_EQ(battle()->result, BattleMge::kResultRunning);
    EXPECT_EQ(battle()->curAttackId, kPlayer);
    EXPECT_EQ(battle()->round, 3);
}

// The results over a real link to the stand-in: a won stage reports 1016 a second after the
// victory, a lost one reports nothing, and the server's revival (1062) and bought torpedoes
// (1240) continue the lost stage when the client's frames handle them.
class BattleResultsOverTheLinkTest : public BattleResultsTest {
protected:
    void SetUp() override
    {
        BattleResultsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(link.connect([this] { frames(1); }));
        runner = link.runner.get();
    }
    void TearDown() override
    {
        link.disconnect();
        BattleResultsTest::TearDown();
    }
    static fakeserver::Scenario scenario(const std::string& text) { return vqtest::StandInLink::scenario(text); }

    vqtest::StandInLink link;
    vqtest::ScenarioRunner* runner = nullptr;
};

TEST_F(BattleResultsOverTheLinkTest, AWonStageReports1016ASecondAfterTheVictory)
{
    battle()->itemsEaten = 2;
    unit->getFighterInfo().nCurrLife = 77;
    Hero::getSingleton()->torpedoesUsed = 4;
    battle()->result = BattleMge::kResultVictory;
    battle()->gameTvictory();
    const int victory = runner->frameCount();
    ASSERT_TRUE(runner->play(scenario("expect 1016 within 65 frames: 2, 77, 4"))) << runner->failure();
    EXPECT_GE(runner->metAt().back() - victory, 60) << "not before its 1.01 s";
}

// The sample bundle's reward panel under what a hostile server may send: every value at the
// largest or the smallest int (the entry count kept) shows three stars at most, none below zero,
// and the coins as sent.
TEST_F(BattleResultsOverTheLinkTest, TheSampleRewardPanelShowsAtMostThreeStarsAndTheCoinsAsSent)
{
    tolua_scriptexport_open(L);
    const std::string scripts = std::string(VQ_SAMPLE_BUNDLE) + "/common/lua/";
    for (const char* file : {"boot_globals.lua", "boot_stage.lua"})
        ok("dofile('" + scripts + file + "')");
    const struct {
        const char* reward;  // count, then type 1's value, amount and type, then the stars
        const char* panel;
    } rows[] = {
        {"1, 2147483647, 2147483647, 1, 2147483647", "战斗胜利 ★★★  金币 +2147483647"},
        {"1, -2147483648, -2147483648, 1, -2147483648", "战斗胜利   金币 +-2147483648"},
        {"1, 1, 200, 1, 2", "战斗胜利 ★★  金币 +200"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.reward);
        ASSERT_TRUE(runner->play(scenario(std::string("send 1016: ") + r.reward))) << runner->failure();
        // The window opens a fifth of a second after the reward.
        ASSERT_TRUE(runner->frames(15)) << runner->failure();
        core2d::CCNode* panel = core2d::CCDirector::sharedDirector()->getRunningScene()->getChildByTag(7001);
        ASSERT_NE(panel, nullptr) << "no reward panel";
        ASSERT_EQ(panel->getChildrenCount(), 1u);
        auto* label = dynamic_cast<core2d::CCLabelTTF*>(panel->getChildren()->objectAtIndex(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->getString()), r.panel);
    }
}

TEST_F(BattleResultsOverTheLinkTest, ALostStageReportsNothingAndTheServerContinuesIt)
{
    Hero::getSingleton()->torpedoLimit = 6;
    Hero::getSingleton()->torpedoesUsed = 6;
    unit->getFighterInfo().nCurrLife = 0;
    battle()->round = 4;
    battle()->result = BattleMge::kResultDefeat;
    battle()->gameover();
    EXPECT_FALSE(runner->play(scenario("expect 1016 within 130 frames")));
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"defeat_battle_yl_openWnd"});

    ASSERT_TRUE(runner->play(scenario("send 1062"))) << runner->failure();
    runner->frames(2);
    EXPECT_EQ(unitsWithId(kPlayer), 1);
    EXPECT_EQ(battle()->result, BattleMge::kResultRunning);
    EXPECT_EQ(battle()->curAttackId, kPlayer);
    EXPECT_EQ(battle()->round, 4);
    EXPECT_FALSE(cover->getIsVisible());

    battle()->result = BattleMge::kResultDefeat;
    ASSERT_TRUE(runner->play(scenario("send 1240"))) << runner->failure();
    runner->frames(2);
    EXPECT_EQ(Hero::getSingleton()->torpedoLimit, 7);
    EXPECT_EQ(battle()->result, BattleMge::kResultRunning);
}

}  // namespace
