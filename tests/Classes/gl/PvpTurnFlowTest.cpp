// The turn flow of a one-against-one match as the relayed messages drive it: states, shots,
// hurts, the next unit, players who went offline, the room owner, statuses, the water flow, the
// end of the match and the covering of an absent player.
#include <climits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PvpFixture.h"

using vqtest::PvpFixture;

namespace {

class PvpTurnFlowTest : public PvpFixture {
protected:
    // The projectile ends the foe's shot reported since the last look, counted down by a
    // multi-hit skill's count (which holds the turn while it lasts).
    int shotEnds()
    {
        pvp()->shot.actorId = kFoe;
        pvp()->multiHitSkill = PVPBattle::kTripleHit;
        const int n = kEndsCounted - pvp()->multiHitLeft;
        pvp()->multiHitLeft = kEndsCounted;
        return n;
    }
    static constexpr int kEndsCounted = 100;
};

TEST_F(PvpTurnFlowTest, RelayedStatesMoveTurnAndEndTheForeignUnitOnly)
{
    effectAnimations({204801});
    const struct {
        const char* name;
        int id, state;
        int action;      // the unit's action afterwards
        bool buff;       // the special-attack buff shows
        int ends;        // ends of the shot reported
        int facing;
    } rows[] = {
        {"own unit ignored", kPlayer, 11, 1, false, 0, CFighter::kFacingRight},
        {"walk", kFoe, 11, 5, false, 0, CFighter::kFacingLeft},
        {"stop ends the shot", kFoe, 12, 1, false, 1, CFighter::kFacingLeft},
        {"buff on", kFoe, 13, 1, true, 0, CFighter::kFacingLeft},
        {"buff off", kFoe, 14, 1, false, 0, CFighter::kFacingLeft},
        {"15 only turns", kFoe, 15, 1, false, 0, CFighter::kFacingLeft},
        {"16 only turns", kFoe, 16, 1, false, 0, CFighter::kFacingLeft},
        {"shot end", kFoe, 17, 1, false, 1, CFighter::kFacingLeft},
        {"unit not on the map", 55, 17, 1, false, 0, CFighter::kFacingRight},
    };
    pvp()->actingId = kFoe;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFighter* target = row.id == kPlayer ? unit : foe;
        foe->setDirection(CFighter::kFacingRight);
        unit->setDirection(CFighter::kFacingRight);
        target->setPlayArmatureAction(1, false);
        if (row.state != 14)
            foe->unShowSPbuf();
        shotEnds();
        receive(1073, {N(row.id), N(row.state)});
        EXPECT_EQ(target->getCurActionId(), row.action);
        EXPECT_EQ(target->getDirection(), row.facing);
        EXPECT_EQ(foe->getBackUINode()->getChildByTag(CFighter::kTagSpBuff) != nullptr, row.buff);
        EXPECT_EQ(shotEnds(), row.ends);
    }
}

TEST_F(PvpTurnFlowTest, ARelayedShotIsReplayedUnlessItIsAMultiHitSkill)
{
    const struct {
        int skill;
        int nextStep;
    } rows[] = {{0, PVPBattle::kStepReplay}, {10100002, 0}, {10100003, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.skill);
        pvp()->nextPvpStep = 0;
        receive(1052, {N(kFoe), N(-10), N(-20), N(-30), N(55), N(row.skill), N(0), N(640), N(320), N(2)});
        const pvp_1v1_attackInfo& s = pvp()->shot;
        EXPECT_EQ(pvp()->actingId, kFoe);
        EXPECT_EQ(std::vector<int>({s.actorId, s.ctrlY1, s.ctrlY2, s.ctrlY3, s.angle100, s.skillId, s.startX, s.startY, s.power}),
                  std::vector<int>({kFoe, 10, 20, 30, 55, row.skill, 640, 320, 2}));
        EXPECT_EQ(pvp()->nextPvpStep, row.nextStep);
    }
    // Heights at the ends of the whole numbers: the most negative has no opposite.
    receive(1052, {N(kFoe), N(INT32_MIN), N(INT32_MAX), N(0), N(55), N(0), N(0), N(640), N(320), N(2)});
    EXPECT_EQ(pvp()->shot.ctrlY1, INT32_MAX);
    EXPECT_EQ(pvp()->shot.ctrlY2, -INT32_MAX);
    EXPECT_EQ(pvp()->shot.ctrlY3, 0);
    // A body cut short changes nothing.
    receive(1052, {N(kPlayer), N(1)});
    EXPECT_EQ(pvp()->shot.actorId, kFoe);
}

// The other device's banner may end first and its player fire at once: a shot that comes while
// this device's banner is up waits for it, so that the turn starts here first and the banner's
// end does not fly the shot a second time.
TEST_F(PvpTurnFlowTest, AShotThatComesDuringTheBannerIsReplayedOnceTheTurnHasStarted)
{
    pvp()->nextActorId = kFoe;
    pvp()->pvp_1v1_CallNextBattleObj(0.0f);
    ASSERT_TRUE(pvp()->bannerShowing);
    pvp()->offlineActorId = kFoe;  // cleared by the turn start
    receive(1052, {N(kFoe), N(-10), N(-20), N(-30), N(55), N(0), N(0), N(640), N(320), N(2)});
    EXPECT_EQ(pvp()->shot.actorId, 0) << "not replayed yet";
    EXPECT_EQ(pvp()->nextPvpStep, PVPBattle::kStepTurnStart);
    EXPECT_TRUE(BattleMge::getSingleton()->inputLocked) << "nobody fires during the banner";
    receive(1054, {N(kPlayer)});  // the shot's end, announced before it flew here
    frames(160);
    EXPECT_EQ(pvp()->nextActorId, kPlayer) << "kept past the turn start";
    EXPECT_FALSE(pvp()->bannerShowing);
    EXPECT_EQ(pvp()->offlineActorId, 0) << "the turn started";
    EXPECT_EQ(pvp()->shot.actorId, kFoe) << "then the shot flew";
    EXPECT_EQ(pvp()->shot.angle100, 55);
    EXPECT_EQ(pvp()->nextPvpStep, PVPBattle::kStepReplay);
    EXPECT_FALSE(pvp()->shotHeld);
}

TEST_F(PvpTurnFlowTest, AMultiHitSkillCountsItsProjectilesBeforeTheTurnMovesOn)
{
    vqtest::LogCapture log;
    pvp()->actingId = kFoe;
    pvp()->shot.actorId = kFoe;
    pvp()->multiHitSkill = PVPBattle::kTripleHit;
    pvp()->multiHitLeft = 3;
    pvp()->pvp_1v1_BomAttackNextBattleObj();
    pvp()->pvp_1v1_BomAttackNextBattleObj();
    EXPECT_TRUE(log.contains("m_pvp_skillhurtNum2  ==1"));
    EXPECT_FALSE(log.contains("m_pvp_skillhurtNum2<= 0"));
    pvp()->pvp_1v1_BomAttackNextBattleObj();
    EXPECT_TRUE(log.contains("m_pvp_skillhurtNum2<= 0"));
    EXPECT_EQ(pvp()->actingId, kFoe) << "the next unit is not known yet";
    // 1054 for an online player waits for the poll, which moves on within 0.2 s.
    receive(1054, {N(kPlayer)});
    EXPECT_EQ(pvp()->actingId, kFoe);
    frames(13);
    EXPECT_EQ(pvp()->actingId, kPlayer);
    EXPECT_EQ(pvp()->nextPvpStep, PVPBattle::kStepTurnStart) << "the banner leads to the turn start";
}

TEST_F(PvpTurnFlowTest, RelayedHurtsKeepTheOrdinaryOnesAndCriticalsComeAlone)
{
    receive(1053, {N(3), N(kFoe), N(40), N(1), N(kFoe), N(25), N(2), N(kPlayer), N(30), N(2)});
    ASSERT_EQ(pvp()->keptHurts.size(), 2u);
    EXPECT_EQ(pvp()->keptHurts[0].flag, 0);
    EXPECT_EQ(pvp()->getpvp_skillBomHurt(77), 0);
    EXPECT_EQ(pvp()->getpvp_skillBomHurt(kFoe), 25);
    EXPECT_EQ(pvp()->getpvp_skillBomHurt(kFoe), 0) << "taken once";
    receive(1059, {N(kFoe), N(40)});
    EXPECT_EQ(pvp()->get_pvp_ct_battle_hurt(kFoe), 40);
    // A count far beyond the body stops at its end; a half entry is dropped.
    receive(1053, {N(INT32_MAX), N(kFoe), N(5), N(2), N(kFoe), N(6)});
    ASSERT_EQ(pvp()->keptHurts.size(), 1u);
    EXPECT_EQ(pvp()->keptHurts[0].value, 5);
}

// The acting device sends its shot's whole list again after each blast: a hurt the replay has
// shown is not shown a second time when the list comes again, until the next shot.
TEST_F(PvpTurnFlowTest, AShotsHurtListSentAgainShowsEachHurtOnce)
{
    receive(1052, {N(kFoe), N(-10), N(-20), N(-30), N(55), N(0), N(0), N(640), N(320), N(2)});
    receive(1053, {N(1), N(kPlayer), N(12), N(2)});
    EXPECT_EQ(pvp()->getpvp_skillBomHurt(kPlayer), 12);
    receive(1053, {N(2), N(kPlayer), N(12), N(2), N(kPlayer), N(7), N(2)});
    EXPECT_EQ(pvp()->getpvp_skillBomHurt(kPlayer), 7) << "the second blast's hurt alone";
    EXPECT_EQ(pvp()->getpvp_skillBomHurt(kPlayer), 0);
    // A list that comes again before the replay showed anything keeps all of it.
    receive(1052, {N(kFoe), N(-10), N(-20), N(-30), N(55), N(0), N(0), N(640), N(320), N(2)});
    receive(1053, {N(1), N(kPlayer), N(12), N(2)});
    receive(1053, {N(1), N(kPlayer), N(12), N(2)});
    EXPECT_EQ(pvp()->getpvp_skillBomHurt(kPlayer), 12) << "a new shot";
}

// What the replay did not show of the turn's hurts (its blast came before the list or missed)
// is shown when the turn moves on or the match ends, so both devices count the same hits.
TEST_F(PvpTurnFlowTest, HurtsTheReplayDidNotShowAreShownWhenTheTurnMovesOn)
{
    unit->getFighterInfo().nCurrLife = 100;
    pvp()->actingId = pvp()->shot.actorId = kFoe;
    receive(1053, {N(2), N(kPlayer), N(12), N(2), N(77), N(5), N(2)});
    receive(1059, {N(kPlayer), N(30)});
    receive(1054, {N(kPlayer)});
    pvp()->pvp_1v1_BomAttackNextBattleObj();
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 58) << "12 and the critical 30; the unknown unit's passed over";
    EXPECT_TRUE(pvp()->keptHurts.empty());
    EXPECT_TRUE(pvp()->criticalHurts.empty());
    // The match's end shows them too.
    receive(1053, {N(1), N(kPlayer), N(8), N(2)});
    receive(1057, {N(0)});
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 50);
}

TEST_F(PvpTurnFlowTest, TheWaterFlowOfTheNextTurnsComesAtOnceOrAtTheTurnStart)
{
    BattleMge* battle = BattleMge::getSingleton();
    const struct {
        int type, strength, rounds;
        int now, atTurnStart;  // the battle's flow strength afterwards
    } rows[] = {{2, 30, 2, 30, 30}, {1, 40, 1, 0, 40}, {1, 0, 1, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rounds);
        battle->flowValue = 0;
        receive(1083, {N(row.type), N(row.strength), N(row.rounds)});
        EXPECT_EQ(battle->flowValue, row.now);
        pvp()->pvp_battleStart();
        EXPECT_EQ(battle->flowValue, row.atTurnStart);
    }
}

TEST_F(PvpTurnFlowTest, AnOfflinePlayersTurnMovesOnAtOnceAndTheOwnerCoversIt)
{
    pvp()->actingId = kFoe;
    receive(2010, {N(kFoe)});
    EXPECT_EQ(pvp()->offlineActorId, kFoe);
    EXPECT_EQ(foe->getFighterInfo().tail3, PVPBattle::kOffline);
    receive(1054, {N(kPlayer)});
    EXPECT_EQ(pvp()->actingId, kPlayer) << "no wait for the absent player's shot";
    frames(160);  // the turn banner ends in the local player's turn
    EXPECT_TRUE(pvp()->myTurn);

    // The room owner: 2012 moves the flag.
    foe->getFighterInfo().tail3 = 1;
    receive(2012, {N(kPlayer)});
    EXPECT_EQ(unit->getFighterInfo().tail3, 1);
    EXPECT_EQ(foe->getFighterInfo().tail3, 0);

    // The owner's device ends the offline player's turn 2 or 3 s into it.
    foe->getFighterInfo().tail3 = PVPBattle::kOffline;
    pvp()->actingId = kFoe;
    pvp()->pvp_battleStart();
    const int start = runner->frameCount();
    ASSERT_TRUE(play("expect 2008 within 200 frames")) << failure();
    const int after = runner->metAt().back() - start;
    EXPECT_GE(after, 119);
    EXPECT_LE(after, 182);

    // 1054 with the acting unit not on the map: it counts as online.
    pvp()->actingId = 55;
    pvp()->offlineActorId = 0;
    receive(1054, {N(kFoe)});
    EXPECT_EQ(pvp()->actingId, 55);
}

TEST_F(PvpTurnFlowTest, StatusListsParkLowStatusesAndKeepOneEntryAUnit)
{
    receive(2009, {N(1), N(kFoe), N(0)});
    ASSERT_EQ(pvp()->pendingStatuses.size(), 1u);
    EXPECT_TRUE(pvp()->activeStatuses.empty());
    pvp()->pvp_battleStart();
    EXPECT_TRUE(pvp()->pendingStatuses.empty()) << "dropped at the turn start";

    receive(2009, {N(1), N(kFoe), N(2)});
    receive(2009, {N(1), N(kFoe), N(3)});
    ASSERT_EQ(pvp()->activeStatuses.size(), 1u);
    EXPECT_EQ(pvp()->activeStatuses[0]->status, 3);
    // A server repeating its list does not grow it; counts stop at the body's end.
    for (int i = 0; i < 50; ++i)
        receive(2009, {N(INT32_MAX), N(kFoe), N(3), N(kPlayer), N(0), N(kPlayer)});
    EXPECT_EQ(pvp()->activeStatuses.size(), 1u);
    EXPECT_EQ(pvp()->pendingStatuses.size(), 1u);
}

TEST_F(PvpTurnFlowTest, TheMatchEndSendsTheRewardAfterTwoSeconds)
{
    auto* cover = VIZeridu::SCNode::node();
    cover->setTag(PVPBattle::kTagResultCover);
    cover->setIsVisible(false);
    ui()->addChild(cover);
    unit->getFighterInfo().szName = "Me";
    pvp()->fighterInfos[0].szName = "Me";
    pvp()->fighterInfos[1].szName = "Foe";
    Hero::getSingleton()->attackCount = 4;

    receive(1057, {N(1)});
    EXPECT_TRUE(cover->getIsVisible());
    EXPECT_EQ(unit->getCurActionId(), 13);
    int start = runner->frameCount();
    ASSERT_TRUE(play("expect 1051 within 130 frames: 1, 4, \"Foe\"")) << failure();
    EXPECT_GE(runner->metAt().back() - start, 120) << "not before its 2.01 s";
    EXPECT_EQ(pvp()->winnerId, kPlayer);
    EXPECT_EQ(pvp()->loserId, kFoe);

    receive(1057, {N(0)});
    start = runner->frameCount();
    ASSERT_TRUE(play("expect 1051 within 130 frames: 0, 4, \"Me\"")) << failure();
    EXPECT_GE(runner->metAt().back() - start, 120);
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"pvpReward_FailureWnd"});
    EXPECT_EQ(pvp()->winnerId, kPlayer) << "a defeat leaves them";

    receive(1057, {N(2)});
    EXPECT_FALSE(play("expect 1051 within 130 frames"));
}

TEST_F(PvpTurnFlowTest, AttackRecordsAndTheBannerAfterASecond)
{
    // n = 1 is ignored.
    pvp()->actingId = kPlayer;
    std::vector<V> one{N(4), N(1)};
    for (int i = 0; i < 21; ++i)
        one.push_back(N(i == 0 ? kFoe : 1));
    receive(2036, one);
    EXPECT_EQ(pvp()->actingId, kPlayer);
    EXPECT_EQ(pvp()->nextPvpStep, 0);

    // Two records: the other player's shot becomes the stored one and its turn comes.
    std::vector<V> two{N(4), N(2)};
    for (int who : {kPlayer, kFoe})
        for (int i = 1; i <= 21; ++i)
            two.push_back(N(i == 1 ? who : i == 19 ? 1 : i == 7 ? 2 : i == 18 ? 333 : 0));
    pvp()->roomId = 12;
    receive(2036, two);
    EXPECT_EQ(pvp()->actingId, kFoe);
    EXPECT_EQ(pvp()->shot.angle100, 333);
    EXPECT_EQ(pvp()->fighterInfos[0].tail1, 1);
    EXPECT_EQ(unit->getFighterInfo().tail1, 1);
    EXPECT_EQ(pvp()->nextPvpStep, PVPBattle::kStepTurnStart);
    ASSERT_TRUE(play(std::string("expect 2036 within 5 frames: 12, ") + std::to_string(kPlayer) + ", 7")) << failure();

    // 2036/7: the banner comes after one second.
    pvp()->nextPvpStep = 0;
    receive(2036, {N(7)});
    frames(58);
    EXPECT_EQ(pvp()->nextPvpStep, 0);
    frames(3);
    EXPECT_EQ(pvp()->nextPvpStep, PVPBattle::kStepTurnStart);
}

}  // namespace
