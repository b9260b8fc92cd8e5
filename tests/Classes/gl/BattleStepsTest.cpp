// The battle manager's step machine on a map scene with the player's unit (7) and two monsters
// (21, 22): what each step leaves behind, the zoom animations, the round banner, story tips and
// the hand-over from unit to unit when an action ends.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "NotedLuaGlobals.h"
#include "SCLabel.h"
#include "SCTextBox.h"
#include "BattleUIMge.h"
#include "TurnEndLog.h"

namespace {

class BattleStepsTest : public vqtest::BattleFixture {
protected:
    static constexpr int kPlayer = 7;
    static constexpr int32_t kUnread = -1;  // a prepared submarine no selection holds

    void SetUp() override
    {
        BattleFixture::SetUp();
        preload("object_1002", std::vector<std::string>{"object_1002_02"}, vqtest::Rgba{200, 0, 200, 255});
        turnLog.install();
        ok(vqtest::noteUndefinedGlobals());
        scene->setMaxScale(1);
        scene->setScale(1);
        auto* info = new SRV_USER_INFO();
        info->nID = kPlayer;
        info->ucLevel = 3;
        battleFighterInfo sub = record(kRedUnit, 0, 4, 8);
        info->subData.push_back(sub);
        Hero::getSingleton()->setHeroInfo(info);
        battleSubData values;
        values.nLife = 100;
        Hero::getSingleton()->setSkilldata(values);
        effects();
    }
    void TearDown() override
    {
        turnLog.uninstall();
        ok("setmetatable(_G, nil)");
        Hero::purgeSingleton();
        BattleFixture::TearDown();
    }

    vqtest::TurnEndLog turnLog;
    BattleMge* battle() { return BattleMge::getSingleton(); }
    VIZeridu::SCNode* ui() { return getRunningScene()->getUINode(); }
    CFighter* player() { return battle()->getcurPlay(); }
    // The monsters whose turn began stay where they are: their moves are not under test here.
    void holdMonsters()
    {
        for (CFighter* monster : CMonsterMgr::getSingleton()->getMonsters())
            monster->stopAction();
    }

    // Step 0 makes the player's unit; the monsters join the monster manager.
    void startBattleGround()
    {
        battle()->BattlestepManagement(0);
        ASSERT_NE(player(), nullptr);
        for (int id : {21, 22}) {
            CFighter* monster = addUnit(kGreenUnit, id, CFighter::kTypeMonster, 10 + id - 21, 8);
            CMonsterMgr::getSingleton()->addFighter(monster);
        }
        reset();
    }
    // A fresh phase: what the steps read, set to a known start.
    void reset()
    {
        BattleMge* b = battle();
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(b);
        b->result = 0, b->nextStep = 0, b->round = 1, b->curAttackId = kPlayer, b->curCamp = 0;
        b->zoomedOut = b->zoomInPending = b->noviceLevel = b->inputLocked = b->shotFired = false;
        b->turnSeconds = 50;
        b->actedIds.clear();
        effects();
        for (int tag : {int(BattleMge::kTagRoundBanner), int(BattleUIMge::kTagPanel), int(BattleUIMge::kTagStartBanner)})
            ui()->removeChildByTag(tag, true);
        while (ui()->getChildByTag(BattleUIMge::kTagDialogueTip))
            ui()->removeChildByTag(BattleUIMge::kTagDialogueTip, true);
        vqtest::notedGlobals(L);
    }
    std::string state()
    {
        BattleMge* b = battle();
        return "r" + std::to_string(b->result) + " n" + std::to_string(b->nextStep) + " R" + std::to_string(b->round) +
               " a" + std::to_string(b->curAttackId) + " z" + std::to_string(b->zoomedOut) + " i" +
               std::to_string(b->zoomInPending) + " v" + std::to_string(b->noviceLevel) + " l" +
               std::to_string(b->inputLocked) + " t" + std::to_string(b->turnSeconds) +
               (ui()->getChildByTag(BattleMge::kTagRoundBanner) ? " banner" : "") + hud();
    }
    // What the steps handed on since the last call, seen in its effects, and a fresh start:
    // "end N" a turn ended, "timer" the turn timer opened, "hud" the HUD came up or down (it
    // shows the exit button), "prepared" the battle selection was read, "cover" the result
    // cover, "level" the reward's level was set.
    std::string effects()
    {
        std::string out;
        auto add = [&out](const std::string& what) { out += (out.empty() ? "" : ";") + what; };
        for (int id : turnLog.ids)
            add("end " + std::to_string(id));
        turnLog.ids.clear();
        BattleMge* b = battle();
        // The exit button and the result cover stand hidden; a step shows them.
        auto shown = [this](int tag) {
            core2d::CCNode* node = ui()->getChildByTag(tag);
            if (!node) {
                VIZeridu::SCNode* stand = VIZeridu::SCNode::node();
                ui()->addChild(stand, 0, tag);
                node = stand;
            }
            const bool was = node->getIsVisible();
            node->setIsVisible(false);
            return was;
        };
        if (shown(b->exitButtonTag))
            add("hud");
        PVPBattle* pvp = PVPBattle::getSingleton();
        if (pvp->preparedItems[0] != kUnread)
            add("prepared");
        pvp->preparedItems[0] = kUnread;
        if (ui()->getChildByTag(BattleMge::kTagBattleTimer))
            add("timer");
        ui()->removeChildByTag(BattleMge::kTagBattleTimer, true);
        if (shown(BattleMge::kTagResultCover))
            add("cover");
        if (b->reward.maplevel != 0)
            add("level");
        b->reward.maplevel = 0;
        return out;
    }
    // The HUD's parts a step built: the bottom panel, the start banner, dialogue tips.
    std::string hud()
    {
        std::string out;
        if (ui()->getChildByTag(BattleUIMge::kTagPanel))
            out += " panel";
        if (ui()->getChildByTag(BattleUIMge::kTagStartBanner))
            out += " start";
        if (ui()->getChildByTag(BattleUIMge::kTagDialogueTip))
            out += " tip";
        return out;
    }
    // The top-most dialogue tip's text.
    std::string tipText()
    {
        core2d::CCNode* top = nullptr;
        core2d::CCArray* children = ui()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* node = static_cast<core2d::CCNode*>(children->objectAtIndex(i));
            if (node->getTag() == BattleUIMge::kTagDialogueTip)
                top = node;
        }
        core2d::CCNode* box = top ? static_cast<core2d::CCNode*>(top->getChildren()->objectAtIndex(0)) : nullptr;
        auto* text = box ? dynamic_cast<VIZeridu::SCTextBox*>(box->getChildByTag(1)) : nullptr;
        return text ? text->getText() : "";
    }
    bool noted(const char* global)
    {
        const std::vector<std::string> names = vqtest::notedGlobals(L);
        return std::find(names.begin(), names.end(), global) != names.end();
    }
};

// A player's turn brings the HUD up and opens the turn timer.
constexpr const char* kPlayerTurn = "hud;timer";

TEST_F(BattleStepsTest, EachStepLeavesItsFieldsAndCalls)
{
    struct Row {
        int step;
        std::function<void(BattleMge*)> before;
        const char* state;
        std::string effects;
        const char* global;  // a script global the step calls, or null
    };
    const std::vector<Row> rows = {
        {1, nullptr, "r0 n5 R1 a7 z1 i0 v0 l0 t50 start", "prepared", nullptr},
        {2, nullptr, "r0 n5 R1 a7 z0 i0 v0 l0 t50 banner", "", nullptr},
        {3, nullptr, "r0 n2 R1 a7 z1 i0 v0 l0 t50", "", nullptr},
        {4, nullptr, "r0 n0 R1 a7 z0 i1 v0 l0 t50", "", nullptr},
        {5, nullptr, "r0 n0 R1 a7 z0 i0 v0 l0 t50 banner", "", nullptr},
        {6, nullptr, "r0 n0 R1 a7 z0 i0 v0 l0 t50 banner", "", nullptr},
        {7, nullptr, "r0 n0 R1 a7 z0 i0 v0 l0 t20", kPlayerTurn, nullptr},
        {8, nullptr, "r0 n5 R1 a7 z1 i0 v0 l0 t50", "", nullptr},
        {9, nullptr, "r9 n0 R1 a7 z0 i0 v0 l0 t50", "cover", nullptr},
        {10, nullptr, "r10 n0 R1 a7 z0 i0 v0 l0 t50", "cover;level", nullptr},
        {11, [](BattleMge* b) { b->curAttackId = 21; }, "r0 n0 R1 a21 z0 i0 v0 l0 t50",
         "hud", nullptr},
        {12, [](BattleMge* b) { b->zoomedOut = true; }, "r0 n7 R1 a7 z0 i0 v0 l0 t50", "", nullptr},
        {13, nullptr, "r0 n0 R1 a7 z0 i0 v0 l0 t50", "", nullptr},
        // The expression ends the player's action: the first monster's turn.
        {14, nullptr, "r0 n-1 R1 a21 z1 i0 v0 l0 t50", "end 7;hud", nullptr},
        {15, [](BattleMge* b) { b->round = 4; }, "r0 n5 R1 a7 z1 i0 v0 l0 t50 panel start", "prepared",
         "openBattleSkillWnd"},
        {16, nullptr, "r0 n0 R1 a7 z0 i0 v0 l0 t50", "", nullptr},
        {17, nullptr, "r0 n0 R1 a7 z0 i0 v0 l0 t50", "", nullptr},
        {18, nullptr, "r0 n5 R1 a7 z0 i0 v0 l0 t50 start", "", nullptr},
        {19, nullptr, "r100 n2 R1 a7 z1 i0 v1 l0 t50", "", nullptr},
        {20, nullptr, "r200 n2 R1 a7 z1 i0 v1 l0 t50", "", nullptr},
        {21, nullptr, "r300 n2 R1 a7 z1 i0 v1 l0 t50", "", nullptr},
    };
    // Step 0 first: it makes the player's unit the other rows work on.
    battle()->round = 5;
    battle()->BattlestepManagement(0);
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->getId(), kPlayer);
    EXPECT_EQ(state(), "r0 n0 R1 a7 z0 i0 v0 l1 t50 panel");
    EXPECT_EQ(effects(), "");
    EXPECT_TRUE(noted("openBattleSkillWnd"));
    startBattleGround();

    for (const Row& row : rows) {
        reset();
        if (row.before)
            row.before(battle());
        battle()->BattlestepManagement(row.step);
        EXPECT_EQ(state(), row.state) << "step " << row.step;
        EXPECT_EQ(effects(), row.effects) << "step " << row.step;
        if (row.global) {
            EXPECT_TRUE(noted(row.global)) << "step " << row.step;
        }
    }
    EXPECT_EQ(player()->getSp(), 100) << "step 21 fills the energy";
}

TEST_F(BattleStepsTest, StepsOutsideTheMachineOrAfterTheEndChangeNothing)
{
    startBattleGround();
    for (int step : {22, -1, 1000}) {
        const std::string before = state();
        battle()->BattlestepManagement(step);
        EXPECT_EQ(state(), before) << step;
        EXPECT_EQ(effects(), "") << step;
    }
    battle()->BattlestepManagement(10);
    effects();
    for (int step : {7, 5, 9, 18}) {
        battle()->BattlestepManagement(step);
        EXPECT_EQ(battle()->result, 10);
        EXPECT_EQ(effects(), "") << "after the victory, step " << step;
    }
    battle()->BattlestepManagement(1);
    EXPECT_EQ(battle()->result, 0);
    battle()->BattlestepManagement(7);
    EXPECT_EQ(effects(), "hud;prepared;timer");
}

TEST_F(BattleStepsTest, ZoomingOutStepsTheScaleDownEachFrameThenRunsTheNextStep)
{
    startBattleGround();
    battle()->nextStep = 4;
    battle()->setZoomSuoPlay(0);
    EXPECT_TRUE(battle()->zoomedOut);
    EXPECT_FALSE(battle()->zoomInPending) << "not yet";
    frames(1);
    EXPECT_NEAR(battle()->zoomScale, 0.98f, 1e-4);
    int framesTaken = 1;
    while (!battle()->zoomInPending && framesTaken < 40) {
        frames(1);
        ++framesTaken;
    }
    EXPECT_GE(framesTaken, 15);
    EXPECT_LE(framesTaken, 17);
    EXPECT_FLOAT_EQ(battle()->zoomScale, scene->getMinScale());

    // Zoomed out already: the next step at once.
    battle()->zoomInPending = false;
    battle()->setZoomSuoPlay(0);
    EXPECT_TRUE(battle()->zoomInPending);

    // While the world map's stepped zoom goes in, at once as well.
    battle()->zoomedOut = false;
    battle()->zoomInPending = false;
    CMapMgr::getSingleton()->setGameScreenScale(1);
    ASSERT_EQ(CMapMgr::getSingleton()->getZoomMode(), 1);
    battle()->setZoomSuoPlay(0);
    EXPECT_TRUE(battle()->zoomInPending);
}

TEST_F(BattleStepsTest, TheAttackZoomRunsNoStepAndZoomsStopWithoutAMapScene)
{
    startBattleGround();
    battle()->nextStep = 5;
    battle()->setPlayattackZoomSuoPlay();
    EXPECT_EQ(battle()->nextStep, -1);
    frames(30);
    EXPECT_EQ(state(), "r0 n-1 R1 a7 z1 i0 v0 l0 t50");
    EXPECT_EQ(effects(), "");

    // Zooming in grows to the maximum, then runs the next step.
    battle()->nextStep = 4;
    battle()->setZoomFanPlay(0);
    EXPECT_FALSE(battle()->zoomedOut);
    frames(20);
    EXPECT_TRUE(battle()->zoomInPending);
    EXPECT_FLOAT_EQ(battle()->zoomScale, scene->getMaxScale());

    // The scene goes while either animation runs: each ends without reading a scale or a step.
    for (bool out : {true, false}) {
        battle()->zoomedOut = !out;
        battle()->zoomInPending = false;
        battle()->nextStep = 4;
        out ? battle()->setZoomSuoPlay(0) : battle()->setZoomFanPlay(0);
        ASSERT_FALSE(battle()->zoomInPending) << out;
        scene->retain();
        scene->removeFromParentAndCleanup(false);
        frames(3);
        EXPECT_FALSE(battle()->zoomInPending) << out;
        CMapMgr::getSingleton()->getGameScene()->addChild(scene, 0, CMapMgr::MAP_SCENE_TAG);
        scene->release();
        frames(40);
        EXPECT_FALSE(battle()->zoomInPending) << "the animation was over: " << out;
    }
}

TEST_F(BattleStepsTest, TheRoundBannerShowsTheRoundAndStartsTheTurn)
{
    startBattleGround();
    battle()->round = 3;
    battle()->BattlestepManagement(5);
    auto* banner = dynamic_cast<VIZeridu::SCLabel*>(ui()->getChildByTag(BattleMge::kTagRoundBanner));
    ASSERT_NE(banner, nullptr);
    LanguageTextParser* texts = LanguageTextParser::getSingleton();
    EXPECT_EQ(std::string(banner->getText()),
              std::string(texts->valueOfKey("str1002")) + "3" + texts->valueOfKey("str1003"));
    EXPECT_FLOAT_EQ(banner->getScale(), 0.01f);
    frames(150);
    EXPECT_EQ(effects(), "") << "2.5 s in, the banner still stands";
    frames(12);
    EXPECT_EQ(ui()->getChildByTag(BattleMge::kTagRoundBanner), nullptr);
    EXPECT_EQ(effects(), kPlayerTurn);

    // A battle that ended meanwhile starts no turn.
    battle()->BattlestepManagement(5);
    battle()->result = 9;
    frames(170);
    EXPECT_EQ(ui()->getChildByTag(BattleMge::kTagRoundBanner), nullptr);
    EXPECT_EQ(effects(), "");
}

TEST_F(BattleStepsTest, StoryTipsComeOneByOneBeforeTheStartPanel)
{
    startBattleGround();
    BattleUIMge* hud = BattleUIMge::getSingleton();
    battle()->storyTips = {"first", "second"};
    battle()->BattlestepManagement(1);
    EXPECT_EQ(effects(), "prepared");
    EXPECT_EQ(state(), "r0 n18 R1 a7 z1 i0 v0 l0 t50 tip");
    EXPECT_EQ(tipText(), "first");
    frames(300);
    EXPECT_EQ(tipText(), "first") << "a story tip waits for its tap";
    // Each tap closes the tip and shows the next one.
    hud->gotoBattleClicked(nullptr);
    EXPECT_EQ(tipText(), "second");
    EXPECT_EQ(battle()->storyTipIndex, 2);
    hud->gotoBattleClicked(nullptr);
    EXPECT_EQ(state(), "r0 n5 R1 a7 z1 i0 v0 l0 t50 start") << "the start panel after the last tip";
    EXPECT_TRUE(battle()->storyTips.empty());
    EXPECT_EQ(battle()->storyTipIndex, 0);

    // A stage's battle tip comes first; its tap goes on with the story tips.
    reset();
    battle()->storyTips = {"third"};
    CMapMgr::getSingleton()->battleTip = "Beware of the eels";
    battle()->BattlestepManagement(1);
    EXPECT_EQ(tipText(), "Beware of the eels");
    EXPECT_EQ(battle()->storyTipIndex, 0);
    EXPECT_EQ(battle()->nextStep, 18);
    EXPECT_EQ(battle()->subattackmoveTip, 1) << "level 3";
    hud->gotoBattleClicked(nullptr);
    EXPECT_EQ(tipText(), "third");
    hud->gotoBattleClicked(nullptr);
    EXPECT_EQ(state(), "r0 n5 R1 a7 z1 i0 v0 l0 t50 start");
}

TEST_F(BattleStepsTest, APlayersTurnPlaysTheWaterFlowOnlyOnAMapWithFlows)
{
    startBattleGround();
    battle()->BattlestepManagement(7);
    EXPECT_EQ(ui()->getChildByTag(BattleUIMge::kTagFlowLayer), nullptr);

    reset();
    battle()->flowConfig.enabled = 1;
    battle()->flowType = 2;
    battle()->flowValue = 40;
    battle()->BattlestepManagement(7);
    EXPECT_NE(ui()->getChildByTag(BattleUIMge::kTagFlowLayer), nullptr);
    EXPECT_EQ(battle()->flowValue, 0) << "each turn chooses its flow anew";
    frames(80);
    EXPECT_EQ(ui()->getChildByTag(BattleUIMge::kTagFlowLayer), nullptr) << "the layer goes after 1.2 s";
    battle()->flowConfig.enabled = 0;
}

TEST_F(BattleStepsTest, EndedActionsHandTheTurnOnAndCountRounds)
{
    startBattleGround();
    CFighter* me = player();
    CFighter* m21 = battle()->getcurBattlePlay(21);
    CFighter* m22 = battle()->getcurBattlePlay(22);

    // The player ends: the first monster that has not acted moves against the player.
    battle()->endCurBallte(me);
    holdMonsters();
    // The attack zoom ends without a step; left out here, so that it cannot end after the round.
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(battle());
    EXPECT_EQ(battle()->curAttackId, 21);
    EXPECT_EQ(battle()->actedIds, std::vector<int>({21}));
    EXPECT_NE(effects().find("hud"), std::string::npos) << "a monster's turn folds the HUD";

    // 21 ends: 22 is next, 21 is not chosen again.
    battle()->endCurBallte(m21);
    holdMonsters();
    EXPECT_EQ(battle()->curAttackId, 22);
    EXPECT_EQ(battle()->actedIds, std::vector<int>({21, 22}));

    // 22 ends: every monster acted, a new round for the player with a zoom out, then the banner.
    battle()->endCurBallte(m22);
    EXPECT_EQ(battle()->round, 2);
    EXPECT_EQ(battle()->curAttackId, kPlayer);
    EXPECT_EQ(battle()->nextStep, 5);
    EXPECT_EQ(me->getFighterInfo().nCurrMana, 100);
    frames(25);
    auto* banner = dynamic_cast<VIZeridu::SCLabel*>(ui()->getChildByTag(BattleMge::kTagRoundBanner));
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(std::string(banner->getText()).find("2"), std::string::npos);
    EXPECT_EQ(battle()->round, 2) << "once";

    // A monster under the armature-swapping effect loses its turn.
    Additional_state swapped;
    swapped.stateId = BattleMge::kLosesTurnState;
    m21->setStatusEffect(swapped);
    effects();
    battle()->curAttackId = kPlayer;
    battle()->endCurBallte(me);
    holdMonsters();
    EXPECT_EQ(battle()->curAttackId, 22) << "21 passed";
    EXPECT_EQ(battle()->actedIds, std::vector<int>({21, 22}));
    m21->setStatusEffect(Additional_state());
}

TEST_F(BattleStepsTest, AUnitKilledByABlastEndsItsAttackersActionOnce)
{
    startBattleGround();
    CFighter* me = player();
    enum Order { kShotEndedFirst, kShotEndQueued, kNothingElseEndsIt };
    for (Order order : {kShotEndedFirst, kShotEndQueued, kNothingElseEndsIt}) {
        SCOPED_TRACE(order);
        reset();
        turnLog.ids.clear();
        me->removeAllActions();
        me->StartAction();
        CFighter* victim = addUnit(kGreenUnit, 30 + order, CFighter::kTypeMonster, 14, 8);
        CMonsterMgr::getSingleton()->addFighter(victim);
        victim->blastEffect_Hurt(BombSkillInfo(), victim->getFighterInfo().nCurrLife, me);
        victim->stopAction();  // its death movement is not under test
        if (order == kShotEndedFirst) {
            battle()->endCurBallte(me);
            holdMonsters();
        } else if (order == kShotEndQueued) {
            me->endskillAttack(0);
        }
        victim->removeFighter(0);
        if (order == kShotEndQueued)
            frames(40);  // the queued end runs half a second after the shot
        holdMonsters();
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(battle());
        EXPECT_EQ(turnLog.ids, std::vector<int>({kPlayer})) << "one end of the player's action";
        EXPECT_EQ(turnLog.deaths.back(), 30 + order);
        EXPECT_EQ(battle()->curAttackId, 21) << "the first monster alive acts, once";
        EXPECT_EQ(battle()->actedIds, std::vector<int>({21}));
    }
}

TEST_F(BattleStepsTest, ADeadPlayerLosesAndTheLastMonsterGoneWins)
{
    startBattleGround();
    player()->getFighterInfo().nCurrLife = 0;
    battle()->endCurBallte(player());
    EXPECT_EQ(battle()->result, 9);
    EXPECT_EQ(effects(), "end 7;cover");

    reset();
    player()->getFighterInfo().nCurrLife = 100;
    battle()->remove_Battleobj(battle()->getcurBattlePlay(21));
    EXPECT_EQ(battle()->result, 0);
    battle()->remove_Battleobj(battle()->getcurBattlePlay(22));
    EXPECT_TRUE(CMonsterMgr::getSingleton()->getMonsters().empty());
    EXPECT_EQ(effects(), "level");
    battle()->endCurBallte(player());
    EXPECT_EQ(battle()->result, 10);

    // The torpedo limit used up is a defeat as well.
    reset();
    CFighter* monster = addUnit(kGreenUnit, 23, CFighter::kTypeMonster, 12, 8);
    CMonsterMgr::getSingleton()->addFighter(monster);
    Hero::getSingleton()->torpedoLimit = 3;
    Hero::getSingleton()->torpedoesUsed = 3;
    battle()->endCurBallte(player());
    EXPECT_EQ(battle()->result, 9);
}

}  // namespace
