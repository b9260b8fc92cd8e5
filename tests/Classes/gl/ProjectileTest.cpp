// Shots in flight: the damage a shooter's record does, which units a shot hits (once each) and
// how they take it (shield, player-versus-player reports), the impact that ends the shooter's
// action or carries the shooter along, a shooter that leaves while its shot flies, the progress
// dots, the flight sound, a decided battle, the treasure battle, the tutorial's flights, the
// flight look and burst count, the performance and scatter flights and the water flow.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleEffectCodes.h"
#include "BattleGeometry.h"
#include "BattleHudWriter.h"
#include "CNBActionDelayTime.h"
#include "CombatFixture.h"
#include "MapobjFighter.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "SentLink.h"

using core2d::CCNode;
using core2d::CCPoint;
using SoundKit::RecordingAudioEngine;

namespace {

class ProjectileTest : public vqtest::CombatFixture {
protected:
    // A target on the shot's line (y 320) that takes no reaction, so that every hit would show.
    CFighter* target(int id, int cellX)
    {
        // Units sit in row 10, on the shot's line at y 320. Each cell is 32 points: cell 8 is x
        // 256 and cell 9 is x 288.
        CFighter* unit = addUnit(kGreenUnit, id, CFighter::kTypeMonster, cellX, 10);
        Additional_state sheep;
        sheep.stateId = BattleEffect::kTransform;
        unit->setStatusEffect(sheep);
        return unit;
    }
    // A match in which the local player's unit (7, the game's attack) acts against a foe (8).
    CFighter* localPlayerActs(CFighter*& foe)
    {
        PVPBattle* pvp = PVPBattle::getSingleton();
        pvp->isPvp1v1 = true;
        // The local player is also the acting one, so this device works out the hits and reports
        // them.
        pvp->myId = pvp->actingId = 7;
        CFighter* from = shooter(7, CFighter::kTypePlayer);
        // With nAtk 650 and the foe's myuAtk 100, one hit does 80. That figure appears in the 1059
        // and 1053 messages and leaves the foe at 20.
        from->getFighterInfo().nAtk = 650;
        foe = target(8, 8);
        foe->getFighterInfo().myuAtk = 100;
        return from;
    }
};

TEST_F(ProjectileTest, TheDamageFollowsTheRecordsInTheGamesPrecisions)
{
    const struct {
        const char* name;
        int nAtk, lucky, torpedo;  // the shooter's
        int nDef, ownAtk;          // the target's
        int frozenTurns, factor;
        int damage;
    } rows[] = {
        // u = 2, v = 1, w = 0: (2 - 1) x (1 - 1250 / 2000) = 0.375 of the base.
        {"target's base", 650, 0, 0, 1250, 100, 0, 0, 37},
        {"torpedo's base", 650, 0, 80, 1250, 100, 0, 0, 30},
        {"luck doubles the defence", 650, -500, 0, 1250, 100, 0, 0, 0},
        {"no defence", 1300, 0, 0, 0, 100, 0, 0, 300},
        {"defence of 2000", 1300, 0, 0, 2000, 100, 0, 0, 0},
        {"defence above", 1300, 0, 0, 9000, 100, 0, 0, 0},
        {"vulnerable by half", 650, 0, 0, 1250, 100, 5000, 0, 55},
        {"damage factor 1.5", 650, 0, 0, 1250, 100, 0, 15000, 55},
        {"both", 650, 0, 0, 1250, 100, 5000, 15000, 82},
        {"a factor below 1 is none", 650, 0, 0, 1250, 100, 0, 0, 37},
        {"the top of the range", INT_MAX, 0, 0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"the bottom", INT_MIN, 0, 0, 0, INT_MAX, 0, 0, INT_MIN},
        {"lucky beyond reason", 0, INT_MIN, INT_MIN, 1999, 1, 0, 0, INT_MAX},
    };
    // Each row uses two fresh ids, so no row's units collide with an earlier row's.
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CFighter* from = shooter(++id, CFighter::kTypeMonster);
        battleFighterInfo& a = from->getFighterInfo();
        a.nAtk = r.nAtk;
        a.Lucky = r.lucky;
        a.battleTorpedoinfo.powerExtra = r.torpedo;
        // The row's factor, where 15000 is the "damage factor 1.5" row. A factor of 0 appears in
        // the row that expects the base damage of 37.
        from->setUsedMapItem(r.factor);
        CFighter* to = addUnit(kGreenUnit, ++id, CFighter::kTypeMonster, 20, 15);
        to->getFighterInfo().nDef = r.nDef;
        to->getFighterInfo().myuAtk = r.ownAtk;
        // The frozen state is added only when the row gives turns. Its turnsLeft carries the row's
        // frozenTurns value, so 5000 is the "vulnerable by half" row.
        if (r.frozenTurns) {
            Additional_state frozen;
            frozen.stateId = BattleEffect::kFrozen;
            frozen.turnsLeft = r.frozenTurns;
            to->setStatusEffect(frozen);
        }
        SkillFighter* shot = SkillFighter::createSkill(BombSkillInfo());
        shot->setattackFighter(from);
        // The extreme rows expect the result to stay at INT_MAX or INT_MIN rather than wrap.
        EXPECT_EQ(shot->getSkillHurt(to), r.damage);
        // A null target always gives 0.
        EXPECT_EQ(shot->getSkillHurt(nullptr), 0);
        scene->removeElement(to);
        scene->removeElement(from);
        EXPECT_EQ(shot->getSkillHurt(to), 0) << "the shooter has left";
    }
}

TEST_F(ProjectileTest, AShotHitsEachUnitOnceButNeverItsShooterOrAMapObject)
{
    CFighter* from = shooter(7, CFighter::kTypePlayer);  // (160, 320), the shot flies to x 310
    from->getFighterInfo().nAtk = 650;
    CFighter* hit = target(8, 8);             // (256, 320)
    // Stands on the path at x 288, before the shot's end at 310, yet it is expected to keep its
    // full 100 life.
    CFighter* object = target(150000000, 9);  // (288, 320)
    hit->getFighterInfo().myuAtk = object->getFighterInfo().myuAtk = 100;
    SkillFighter* shot = fire(from);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(flyOut(shot));
    EXPECT_EQ(hit->getFighterInfo().nCurrLife, 20) << "200 x 0.4, once";
    EXPECT_EQ(object->getFighterInfo().nCurrLife, 100);
    EXPECT_EQ(from->getFighterInfo().nCurrLife, 100);
    // A hit score of 1 confirms the hit on unit 8 was counted once only.
    EXPECT_EQ(from->getHitScore(), 1);
}

TEST_F(ProjectileTest, AShotStartsAheadOfItsShooterAndSparesTheUnitBehindIt)
{
    // The shooter at cell 10 (x 320); a unit two cells behind it (64 points) and one three
    // cells ahead, on the shot's path (it flies 150 ahead at the test's scale).
    const struct {
        const char* name;
        int facing, behindCell, aheadCell;
    } rows[] = {
        {"facing +x", CFighter::kFacingRight, 8, 13},
        {"facing -x", CFighter::kFacingLeft, 12, 7},
    };
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CFighter* from = shooter(++id, CFighter::kTypeMonster, 10, 10, r.facing);
        from->getFighterInfo().nAtk = 650;
        CFighter* behind = target(++id, r.behindCell);
        CFighter* ahead = target(++id, r.aheadCell);
        behind->getFighterInfo().myuAtk = ahead->getFighterInfo().myuAtk = 100;
        SkillFighter* shot = fire(from);
        ASSERT_NE(shot, nullptr);
        // Waits, for at most 10 frames, until the shot has left its start x of 320.
        for (int i = 0; i < 10 && shot->getPosition().x == 320; ++i)
            frames(1);
        const float sign = r.facing == CFighter::kFacingRight ? 1.0f : -1.0f;
        EXPECT_EQ(shot->getPosition().x, 320 + sign * 50) << "the flight's first step is 50 ahead";
        EXPECT_TRUE(flyOut(shot));
        EXPECT_EQ(behind->getFighterInfo().nCurrLife, 100) << "nothing behind the shooter is in its path";
        EXPECT_EQ(ahead->getFighterInfo().nCurrLife, 20) << "200 x 0.4";
        for (CFighter* unit : {from, behind, ahead})
            scene->removeElement(unit);
        // The units are removed and time passes before the next row, so the previous row's impact
        // has played out first.
        seconds(0.6);
    }
}

TEST_F(ProjectileTest, AShieldTurnsTheShotAsideWithItsText)
{
    CFighter* from = shooter(7, CFighter::kTypePlayer);
    CFighter* shielded = target(8, 8);
    // The shield state is given through setHuduen. Its value 2 is used as it stands.
    shielded->setHuduen(BattleEffect::kShield, 2);
    EXPECT_TRUE(flyOut(fire(from)));
    EXPECT_EQ(shielded->getFighterInfo().nCurrLife, 100);
    ASSERT_NE(lastLabel(shielded), nullptr);
    EXPECT_STREQ(lastLabel(shielded)->getText(), "str6018");
    // The shield state itself is still on the unit after the shot.
    EXPECT_EQ(shielded->getStatusEffect().stateId, BattleEffect::kShield) << "a shot does not break it";
}

TEST_F(ProjectileTest, InPvpTheActingPlayerReportsItsHitsAndOthersShowTheServers)
{
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    CFighter* foe = nullptr;
    CFighter* from = localPlayerActs(foe);
    EXPECT_TRUE(flyOut(fire(from)));
    frames(2);  // the impact's explosion ends
    // The shot (1052), its critical hit at once (1059), the shot's hurts (1053) and the end of
    // the local player's attack with the impact (2008).
    EXPECT_EQ(link.take(), (std::vector<vqtest::Sent>{{1052, {0, 0, 0, 100, 0, 0, 160, 320, 3}},
                                                      {1059, {8, 80}},
                                                      {1053, {1, 8, 80, 1}},
                                                      {2008, {}}}));
    // The single reported hurt carries a flag of 1.
    ASSERT_EQ(pvp->sentHurts.size(), 1u);
    EXPECT_EQ(pvp->sentHurts[0].flag, 1);
    EXPECT_EQ(foe->getFighterInfo().nCurrLife, 20);

    // The opponent's shot: what the server kept is shown, nothing is worked out here.
    pvp->actingId = 9;
    // Row 12 puts the opponent at y 384.
    CFighter* opponent = shooter(9, CFighter::kTypeOpponent, 5, 12);
    CFighter* mine = target(10, 8);
    // The transform state from target() is cleared and life is set to 100, so the kept hurt is the
    // only change.
    mine->setStatusEffect(Additional_state());
    mine->getFighterInfo().nCurrLife = 100;
    CFighter* other = addUnit(kGreenUnit, 11, CFighter::kTypeMonster, 9, 12);
    // Moved to y 384, onto the opponent's line.
    mine->setPosition(CCPoint(256, 384));
    // The kept hurt for unit 10 is 33, so its life goes from 100 to 67.
    pvp->criticalHurts.push_back({10, 33, 1});
    EXPECT_TRUE(flyOut(fire(opponent)));
    EXPECT_EQ(mine->getFighterInfo().nCurrLife, 67);
    EXPECT_EQ(other->getFighterInfo().nCurrLife, 100) << "nothing kept for it";
    EXPECT_EQ(pvp->sentHurts.size(), 1u) << "no hurt of its own";
    // The opponent's shot sends no critical report of its own.
    EXPECT_TRUE(link.take(1059).empty());
}

// A unit busy with queued actions takes no direct hit: in a match the other device and the
// server are not told of one either, or they would count a hit this device never showed.
TEST_F(ProjectileTest, InPvpADirectHitOnABusyUnitIsNeitherTakenNorReported)
{
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    CFighter* foe = nullptr;
    CFighter* from = localPlayerActs(foe);
    // A queued delay action makes the foe busy for the whole flight.
    foe->addAction(CNBActionDelayTime::create(100));
    EXPECT_TRUE(flyOut(fire(from)));
    frames(2);
    EXPECT_TRUE(link.take(1059).empty());
    EXPECT_TRUE(pvp->sentHurts.empty());
    EXPECT_EQ(foe->getFighterInfo().nCurrLife, 100);
}

TEST_F(ProjectileTest, TheImpactsExplosionEndsTheShootersAction)
{
    const struct {
        const char* name;
        bool pvp;
        int index;
        std::vector<int> turnEnds;
        size_t attackEnds;  // 2008 sent: the match's turn goes on
    } rows[] = {
        {"stage battle", false, 0, {7}, 0},
        {"player-versus-player", true, 0, {}, 1},
        {"a shot of a series", false, 2, {}, 0},
    };
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BattleMge* battle = BattleMge::getSingleton();
        clearTurnEnds();
        // Set before each row so the last check shows whether the shot cleared it. Only the first
        // shot of a series, index 0, does.
        battle->skillRunning = true;
        PVPBattle::getSingleton()->isPvp1v1 = r.pvp;
        CFighter* from = shooter(7, CFighter::kTypeMonster);
        SkillFighter* shot = fire(from, r.index);
        ASSERT_TRUE(flyOut(shot));
        // The impact lies 300 scaled points ahead of the shooter's x of 160.
        EXPECT_EQ(battle->lastImpactPos.x, 160 + AutoPos_W(300));
        EXPECT_EQ(battle->lastImpactPos.y, 320);
        // 0.6 seconds lets the impact's explosion end, which is what ends the action.
        seconds(0.6);
        EXPECT_EQ(turnEnds(), r.turnEnds);
        EXPECT_EQ(link.take(2008).size(), r.attackEnds);
        EXPECT_EQ(battle->skillRunning, r.index != 0);
        scene->removeElement(from);
    }
}

TEST_F(ProjectileTest, AShooterThatLeavesEndsTheFlightWithoutImpact)
{
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    CFighter* foe = target(8, 9);
    SkillFighter* shot = fire(from);
    frames(2);
    scene->removeElement(from);
    // Clearing the release pool frees the removed shooter if nothing else still holds it, before
    // the flight goes on.
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    EXPECT_TRUE(flyOut(shot));
    seconds(0.6);
    EXPECT_EQ(foe->getFighterInfo().nCurrLife, 100) << "nobody's shot hurts nobody";
    EXPECT_TRUE(turnEnds().empty());
    // An impact x of 0 shows that no impact was recorded.
    EXPECT_EQ(BattleMge::getSingleton()->lastImpactPos.x, 0);
}

TEST_F(ProjectileTest, AMovingShotCarriesItsShooterToTheImpact)
{
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    // This state type makes the shot carry its shooter along to the impact point.
    from->getFighterInfo().skillInfo.StateType = BattleEffect::kMoveShooter;
    EXPECT_TRUE(flyOut(fire(from)));
    EXPECT_EQ(from->getPosition().x, 160 + AutoPos_W(300));
    EXPECT_EQ(turnEnds(), std::vector<int>{7}) << "at once";

    // The opponent's move tool in a player-versus-player battle.
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->isPvp1v1 = true;
    pvp->myId = 5;
    pvp->actingId = 9;
    pvp->nextActorId = 5;  // announced: the turn passes as soon as the shot has ended
    // In the match, the move behaviour comes from the battle's multiHitSkill rather than the
    // shooter's record.
    pvp->multiHitSkill = BattleEffect::kMoveShooter;
    CFighter* opponent = shooter(9, CFighter::kTypeOpponent, 5, 15);
    EXPECT_TRUE(flyOut(fire(opponent)));
    EXPECT_EQ(opponent->getPosition().x, 160 + AutoPos_W(300));
    // One hurt report is sent for the opponent's moving shot.
    EXPECT_EQ(link.take(1053).size(), 1u);
    EXPECT_EQ(pvp->actingId, 5) << "the shot's end handed the turn on";
}

TEST_F(ProjectileTest, TheCurrentUnitsFlightFillsTheAimingDots)
{
    CFighter* from = shooter(7, CFighter::kTypePlayer);
    CFighter* other = shooter(8, CFighter::kTypeMonster, 5, 15);
    // Unit 7 becomes the current unit, so only its flights fill the dots.
    BattleMge::getSingleton()->setcurPlayID(7);
    ASSERT_TRUE(vqfixture::writeBattleHudImages(bundle.path()));
    from->drawnode();  // a dot for every 60 of range over the unit
    BattleUIMge* hud = BattleUIMge::getSingleton();
    const int dots = static_cast<int>(hud->getTrajectoryPoints().size());
    ASSERT_GE(dots, 4);
    // -1 is a sentinel: any change shows that some flight filled dots.
    hud->shownDots = -1;
    EXPECT_TRUE(flyOut(fire(other)));
    EXPECT_EQ(hud->shownDots, -1) << "another unit's flight fills nothing";

    // The dots fill as the shot flies, never going back, all of them at the end.
    fire(from);
    std::vector<int> filled;
    // Runs for up to 240 frames, until no shot is left.
    for (int frame = 0; frame < 240 && !shots().empty(); ++frame) {
        frames(1);
        // A value is recorded only when it changes, so the list shows the steps the fill took.
        if (filled.empty() || filled.back() != hud->shownDots)
            filled.push_back(hud->shownDots);
    }
    ASSERT_TRUE(shots().empty());
    EXPECT_TRUE(std::is_sorted(filled.begin(), filled.end()));
    EXPECT_GE(filled.size(), 3u) << "step by step";
    EXPECT_EQ(filled.back(), dots);
    // The dots hang two levels down, under nested nodes that share the trajectory tag.
    core2d::CCNode* power = from->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory)->getChildByTag(BattleUIMge::kTagTrajectory);
    for (int i = 0; i < dots; ++i)
        EXPECT_TRUE(power->getChildByTag(i)->getIsVisible()) << i;
}

TEST_F(ProjectileTest, TheFlightSoundLoopsUntilTheImpact)
{
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    from->getFighterInfo().skillInfo.nSound = "whirr";
    clearSounds();
    SkillFighter* shot = fire(from);
    frames(2);
    EXPECT_EQ(sounds(), std::vector<std::string>{"whirr.mp3 (looped)"});
    // A nonzero id means the looped sound was started. The single stopEffect call must carry this
    // same id.
    const unsigned id = shot->getEffectSoundId();
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("stopEffect").empty());
    EXPECT_TRUE(flyOut(shot));
    ASSERT_EQ(RecordingAudioEngine::callsOf("stopEffect").size(), 1u);
    EXPECT_EQ(RecordingAudioEngine::callsOf("stopEffect")[0].id, id);
}

TEST_F(ProjectileTest, ADecidedBattleStopsAndHidesTheShot)
{
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    CFighter* foe = target(8, 8);
    SkillFighter* shot = fire(from);
    BattleMge::getSingleton()->result = BattleMge::kResultVictory;  // decided before its first step
    // The shot does not finish within the limit of 60, because the decided battle stops it.
    EXPECT_FALSE(flyOut(shot, 60));
    EXPECT_FALSE(shot->getIsDraw());
    EXPECT_EQ(shot->getPosition().x, 160 + 50) << "stopped at its first step, the curve's start";
    EXPECT_EQ(foe->getFighterInfo().nCurrLife, 100);
    EXPECT_TRUE(turnEnds().empty());
}

TEST_F(ProjectileTest, ATreasureBattleOnlyLearnsWhereTheShotPasses)
{
    Profitbattle* treasure = Profitbattle::getSingleton();
    treasure->setIsProfitbattle(true);
    // The arguments are passed as they stand. The test relies only on the treasure battle being
    // active.
    treasure->setBattleData(0, 0, 30, {});
    // A treasure box where the shot comes down takes the treasure battle's pass hits.
    MapGoldObjInfo record;
    record.id = 100;
    record.armature = kGreenUnit;
    MapobjFighter* box = MapobjFighter::createItemobj(record);
    ASSERT_NE(box, nullptr);
    box->setType(CFighter::kTypeTreasureBox);
    box->setBoxHp(1000);
    scene->addElement(box);
    // The box is placed at the impact point, 300 scaled points ahead of the shooter.
    box->setPosition(CCPoint(160 + AutoPos_W(300), 320));
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    CFighter* foe = target(8, 8);
    SkillFighter* shot = fire(from);
    EXPECT_TRUE(flyOut(shot));
    EXPECT_EQ(foe->getFighterInfo().nCurrLife, 100);
    EXPECT_LT(box->getBoxHp(), 1000);
    // Every loss is a whole multiple of 10.
    EXPECT_EQ((1000 - box->getBoxHp()) % 10, 0) << "only pass hits of a third of the shot power";
}

TEST_F(ProjectileTest, TutorialFlightsTakeTheirTimeByDistance)
{
    Novicebattle* tutorial = Novicebattle::getSingleton();
    tutorial->isActive = true;
    const struct {
        float distance;
        double seconds;
    } rows[] = {{99, 0.04}, {100, 0.1}, {250, 0.2}, {399, 0.3}, {400, 0.5}, {5000, 0.5}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.distance);
        clearSounds();
        SkillFighter* shot = SkillFighter::createSkill(kShotLook);
        ASSERT_NE(shot, nullptr);
        scene->addElement(shot);
        shot->setPosition(CCPoint(100, 300));
        // A tutorial flight from (100, 300) over the row's distance, at angle 0.
        shot->setNovicebattle(CCPoint(100, 300), r.distance, 0);
        EXPECT_EQ(sounds(), std::vector<std::string>{"yuleimove_01.mp3"});
        int took = 0;
        CCPoint landed;
        // landed keeps the position from before the frame in which the shot left, so the landing
        // point is not lost.
        while (took < 60 && !shots().empty()) {
            landed = shot->getPosition();
            frames(1);
            ++took;
        }
        // The move's frames, then a frame each for its end and the end of the flight, where
        // the shot lands for the tutorial and leaves.
        EXPECT_EQ(took, static_cast<int>(std::ceil(r.seconds * 60 - 1e-6)) + 2);
        CCPoint origin(0, 0);
        // The landing point is the start plus the offset at angle 0 over the row's distance.
        const CCPoint end = getAnglePoint(0, static_cast<int>(r.distance), origin);
        EXPECT_EQ(landed.x, 100 + end.x);
        EXPECT_EQ(landed.y, 300 + end.y);
        EXPECT_EQ(RecordingAudioEngine::callsOf("stopEffect").size(), 1u);
        EXPECT_TRUE(shots().empty());
    }
    // An unknown look name gives no shot.
    EXPECT_EQ(SkillFighter::createSkill("no_such_look"), nullptr);
}

TEST_F(ProjectileTest, TheLookPicksTheFlightMovementAndTheBurstCount)
{
    const struct {
        int look, count;
        const char* movement;
        int bursts;
    } rows[] = {
        {0, 0, "shot_t_01", 1},
        {10100002, 0, "shot_t_02", 2},
        {10100003, 0, "shot_t_03", 3},
        {10100003, 5, "shot_t_03", 5},
        {777, -1, "shot_t_01", 1},
    };
    BombSkillInfo skill;
    skill.name = kShotLook;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.look);
        SkillFighter* shot = SkillFighter::createSkill(skill);
        shot->setSkillLook_action(r.look, r.count);
        EXPECT_STREQ(shot->getMovementName().getData(), r.movement);
        EXPECT_EQ(shot->getBurstCount(), r.bursts);
    }
}

TEST_F(ProjectileTest, APerformanceShotChargesUnseenThenFlies)
{
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    // A value of 1 in column22 marks a performance shot.
    from->getFighterInfo().skillInfo.column22 = 1;
    SkillFighter* shot = fire(from);
    frames(2);
    EXPECT_FALSE(shot->getIsDraw());
    seconds(0.9);
    EXPECT_FALSE(shot->getIsDraw());
    // Still hidden and unmoved at x 160 after 0.9 seconds.
    EXPECT_EQ(shot->getPosition().x, 160);
    seconds(0.2);
    // By 1.1 seconds the shot is drawn and has started to move.
    EXPECT_TRUE(shot->getIsDraw());
    EXPECT_GT(shot->getPosition().x, 160);
    EXPECT_TRUE(flyOut(shot));
}

TEST_F(ProjectileTest, AScatterShotFliesStraightToItsPointInASecond)
{
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    SkillFighter* shot = SkillFighter::createSkill(BombSkillInfo());
    scene->addElement(shot);
    shot->setPosition(CCPoint(200, 300));
    shot->setattackFighter(from);
    shot->setScatter(100, 0);  // the bearing 90: +y on the map
    EXPECT_EQ(shot->getType(), CFighter::kTypeProjectile);
    seconds(0.5);
    // Half a second into a straight one-second flight of 100 is halfway, so y is 300 + 50 = 350.
    EXPECT_NEAR(shot->getPosition().y, 350, 2);
    EXPECT_TRUE(flyOut(shot, 60));
    EXPECT_NEAR(BattleMge::getSingleton()->lastImpactPos.x, 200, 0.01);
    // The impact is at the scatter point: x 200 and y 300 + 100.
    EXPECT_NEAR(BattleMge::getSingleton()->lastImpactPos.y, 400, 0.01);
    seconds(0.6);
    EXPECT_EQ(turnEnds(), std::vector<int>{7});
}

TEST_F(ProjectileTest, AFlowThatSpendsTheShotsResistanceSweepsItAway)
{
    CFighter* from = shooter(7, CFighter::kTypeMonster);
    // A range of 600 keeps the shot in flight long enough for two flow hits.
    from->getFighterInfo().attackDistance = 600;
    SkillFighter* shot = fire(from);
    frames(3);
    shot->flowCollision(60);
    // A flow of 60 leaves 40, so the shot started with a resistance of 100.
    EXPECT_EQ(shot->getFlowResistance(), 40);
    frames(1);
    const float flying = shot->getPosition().x;
    frames(1);
    EXPECT_GT(shot->getPosition().x, flying) << "it flies on";
    shot->flowCollision(50);
    // A flow of 50 against a resistance of 40 stops at 0 rather than going below it.
    EXPECT_EQ(shot->getFlowResistance(), 0);
    shot->flowCollision(50);
    // A further flow leaves the resistance at 0.
    EXPECT_EQ(shot->getFlowResistance(), 0);
    frames(1);  // the step after which the flow takes it
    const CCPoint swept = shot->getPosition();
    // 1.9 seconds after the sweep the shot is still in flight.
    seconds(1.9);
    EXPECT_FALSE(shots().empty()) << "two seconds up and away";
    EXPECT_TRUE(flyOut(shot, 30));
    EXPECT_NEAR(BattleMge::getSingleton()->lastImpactPos.x, swept.x + 200, 1);
    // The flow carries the shot 200 along x and 400 along y from where it was swept.
    EXPECT_NEAR(BattleMge::getSingleton()->lastImpactPos.y, swept.y + 400, 1);
}

}  // namespace
