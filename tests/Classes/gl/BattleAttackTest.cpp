// Battle units attacking: the firing curve and the aiming curve, the torpedo of the next shot,
// the unit's own attack from its launch to the end of its turn, the shots of a performance, a
// projectile effect handed to the shot, what a player-versus-player shot sends, and the replay
// of an opponent's shot from the server's values.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleEffectCodes.h"
#include "BattleHudWriter.h"
#include "CombatFixture.h"
#include "GameScene.h"
#include "LogCapture.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "SentLink.h"
#include "SkillFighter.h"
#include "TableParser.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// Checks, through a combat fixture, how battle units aim and fire: the curve offsets a unit
// derives from its control points and range, the dotted aiming curve and the charge power, which
// torpedo row a unit takes, the timed attack from launch to turn end, status effects handed to a
// shot, the 1052 message of a PvP shot and the replay of an opponent's shot. Each test places
// units with shooter, advances the fixture's clock with frames or seconds, and reads the shots,
// turn ends, energy bubbles and cut-ins through the fixture's helpers. magicRows writes the
// magictype table into the test bundle and reloads the table parser from it.
class BattleAttackTest : public vqtest::CombatFixture {
protected:
    void TearDown() override
    {
        CombatFixture::TearDown();
        // The parser is purged after the fixture's own teardown, so rows loaded by magicRows in
        // one test are not seen by the next.
        TableParser::purgeSingleton();
    }

    // A row of "magictype": the columns given, "0" elsewhere.
    void magicRows(const std::vector<std::vector<std::pair<int, std::string>>>& rows)
    {
        std::string text;
        for (const auto& columns : rows) {
            // Each row has 28 fields, so callers' column indices must lie in 0..27; every column
            // not given stays "0".
            std::vector<std::string> fields(28, "0");
            for (const auto& [c, v] : columns)
                fields[static_cast<size_t>(c)] = v;
            // Fields are joined with '|' and no leading separator: a row giving only column 0 as
            // "5001" becomes "5001|0|...|0", with 27 separators.
            for (size_t i = 0; i < fields.size(); ++i)
                text += (i ? "|" : "") + fields[i];
            text += "\n";
        }
        bundle.write("common/table/magictype.txt", text);
        // initData runs after the write, so the parser loads the rows just written.
        TableParser::getSingleton()->initData();
    }
};

TEST_F(BattleAttackTest, TheFiringCurveIsMirroredForAUnitFacingLeft)
{
    CFighter* left = shooter(7, CFighter::kTypeMonster, 5, 10, CFighter::kFacingLeft);
    // The facing copy negates x for a left-facing unit and keeps y: -3 becomes 3, -60 becomes 60,
    // and the y of 8 stays 8, while getCurveOffsets keeps the points as given.
    left->setBZoffsetPos(CCPoint(1, 2), CCPoint(-3, 4), CCPoint(5, 6), CCPoint(-60, 8));
    EXPECT_EQ(left->getCurveOffsets()[3].x, -60);
    EXPECT_EQ(left->getCurveOffsetsFacing()[1].x, 3);
    EXPECT_EQ(left->getCurveOffsetsFacing()[3].x, 60);
    EXPECT_EQ(left->getCurveOffsetsFacing()[3].y, 8);
    EXPECT_EQ(left->getCurveStep(), 4);

    // Only the heights are given here, and x comes from the range of 300: the points are expected
    // at x 0, 75, 225 and 300 (a quarter and three quarters of the range, then all of it), each
    // passed through AutoPos with its height.
    left->setBZoffsetPosY(10, 20, 30);  // range 300
    const CCPoint* c = left->getCurveOffsets();
    EXPECT_EQ(c[0].x, 0);
    EXPECT_EQ(c[1].x, AutoPos(75, 10).x);
    EXPECT_EQ(c[1].y, AutoPos(75, 10).y);
    EXPECT_EQ(c[2].x, AutoPos(225, 20).x);
    EXPECT_EQ(c[3].x, AutoPos(300, 30).x);
    EXPECT_EQ(c[3].y, AutoPos(300, 30).y);
    EXPECT_EQ(left->getskillDist(), 300);
}

TEST_F(BattleAttackTest, TheAimingCurveHasADotForEverySixtyOfRange)
{
    // Each row traces the range into the control points at 0.35, 0.7 and 1.0 of it and one dot per
    // full 60: 600 gives 210, 420, 600 and 10 dots; 601 facing left gives negative x and still 10
    // dots; 59 gives 20 (from 20.65), 41 (from 41.3), 59 and no dots.
    const struct {
        int range, facing;
        CCPoint p1, p2, p3;  // the curve's control points after (0, 0)
        unsigned dots;
    } rows[] = {
        {600, CFighter::kFacingRight, CCPoint(210, 0), CCPoint(420, 0), CCPoint(600, 0), 10},
        {601, CFighter::kFacingLeft, CCPoint(-210, 0), CCPoint(-420, 0), CCPoint(-601, 0), 10},
        {59, CFighter::kFacingRight, CCPoint(20, 0), CCPoint(41, 0), CCPoint(59, 0), 0},
    };
    BattleMge* battle = BattleMge::getSingleton();
    // Without the HUD's curve editor the aim has no heights (AimingTest draws with them).
    BattleUIMge* hud = BattleUIMge::getSingleton();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.range);
        CFighter* unit = shooter(7, CFighter::kTypePlayer, 5, 10, r.facing);
        unit->getFighterInfo().attackDistance = r.range;
        unit->drawnode();
        // The trajectory node is required even for the 59 row, which draws no dots.
        ASSERT_NE(unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory), nullptr) << "drawn over the unit";
        const std::vector<CCPoint>& points = hud->getTrajectoryPoints();
        ASSERT_EQ(points.size(), r.dots);
        for (unsigned i = 0; i < r.dots; ++i) {
            // Each expected dot comes from the HUD's own trajectoryPoint for index i out of the
            // row's dot count, so the placement is checked against that formula rather than fixed
            // numbers.
            const CCPoint want = BattleUIMge::trajectoryPoint(CCPoint(0, 0), r.p1, r.p2, r.p3, i, r.dots);
            EXPECT_FLOAT_EQ(points[i].x, want.x) << i;
            EXPECT_FLOAT_EQ(points[i].y, want.y) << i;
        }
        // Removing the unit lets the next row start with only its own unit on the scene.
        scene->removeElement(unit);
    }

    // The power of the charge: the dots inside it, out of ten.
    ASSERT_TRUE(vqfixture::writeBattleHudImages(bundle.path()));
    CFighter* unit = shooter(7, CFighter::kTypePlayer);
    unit->getFighterInfo().attackDistance = 600;
    battle->setcurPlayID(7);
    unit->drawnode();
    // The percent maps onto the ten dots: 50 lights 5, 150 is held at all 10, and -5 at none.
    for (const auto& [percent, active] : std::vector<std::pair<int, int>>{{50, 5}, {150, 10}, {-5, 0}}) {
        unit->drawBzLineNode(percent);
        EXPECT_EQ(hud->getActiveDot(), active) << percent;
    }
    unit->drawBzLineNode(150);
    // Tag 9 is the last of the ten dots, which is checked at full scale after a charge over 100.
    CCNode* last = unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory)->getChildByTag(9);
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->getScale(), 1.0f) << "all ten dots inside the power";
    // A charge of 0 is drawn again so the aim is left without a lit dot before the curve-node
    // checks.
    unit->drawBzLineNode(0);

    // The HUD's curve nodes on the player's unit are shown while aiming and hidden after.
    for (int tag : {CFighter::kTagCurve, CFighter::kTagCurveLine}) {
        VIZeridu::SCNode* node = VIZeridu::SCNode::node();
        node->setTag(tag);
        // The nodes start hidden, so the visibility seen after drawnode is set by drawnode itself.
        node->setIsVisible(false);
        unit->addChild(node);
    }
    unit->drawnode();
    EXPECT_TRUE(unit->getUINode()->getChildByTag(CFighter::kTagCurve)->getIsVisible());
    // The line node is made visible by hand so that deldrawBznode is shown to hide both nodes, not
    // only the one drawnode showed.
    unit->getUINode()->getChildByTag(CFighter::kTagCurveLine)->setIsVisible(true);
    unit->deldrawBznode();
    EXPECT_FALSE(unit->getUINode()->getChildByTag(CFighter::kTagCurve)->getIsVisible());
    EXPECT_FALSE(unit->getUINode()->getChildByTag(CFighter::kTagCurveLine)->getIsVisible());

    // The tutorial draws its own.
    Novicebattle::getSingleton()->isActive = true;
    // Every node with the trajectory tag is removed, since more than one may be attached after the
    // earlier drawnode calls, so the null check below reflects only the next drawnode.
    while (unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory))
        unit->getUINode()->removeChildByTag(BattleUIMge::kTagTrajectory, true);
    unit->drawnode();
    EXPECT_EQ(unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory), nullptr) << "no dots of the unit's";
}

TEST_F(BattleAttackTest, AChosenTorpedoLooksLikeTheUnitsWeaponUnlessTheShotIsCharged)
{
    // From the expectations below, column 0 is the row id, 1 the name, 7 the trail, 9 the blast,
    // 19 the state type, 25 the charge text and 26 the ultimate; the other columns are filled but
    // not checked.
    magicRows({{{0, "5001"}, {1, "torp"}, {7, "77"}, {9, "t_blast"}, {11, "t_look"}, {15, "t_fly"}, {16, "t_boom"},
                {19, "11600000"}, {25, "t_charge"}, {26, "t_ult"}, {27, "t_ult2"}}});
    const struct {
        bool charged;
        int type;
        const char* look;
        const char* blast;
        const char* ultimate;
        int trail, mode;
    } rows[] = {
        {false, CFighter::kTypePlayer, "own", "own_blast", "own_ult", 5, 4},
        {true, CFighter::kTypePlayer, "torp", "t_blast", "t_ult", 77, 4},
        {false, CFighter::kTypeMonster, "own", "own_blast", "own_ult", 5, 9},  // a monster keeps its mode
    };
    // The id is raised before each use, so the rows use units 21, 22 and 23.
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(id);
        CFighter* unit = shooter(++id, CFighter::kTypePlayer);
        BombSkillInfo& own = unit->getFighterInfo().skillInfo;
        own.name = "own";
        own.hurtEffect = "own_blast";
        own.text26 = "own_ult";
        own.Particleid = 5;
        // A first call with id 0 sets the special mode to 9, and the torpedo call later passes
        // mode 4: a player's mode becomes 4 while a monster's stays 9.
        unit->setCurBattleAttackSkill(0, 0, 9, nullptr, 0);
        unit->setType(r.type);
        unit->setCharged(r.charged);
        // Uncharged, the torpedo keeps the unit's own look, blast, ultimate and trail; charged, it
        // takes the row's: "torp", "t_blast", "t_ult" and 77.
        unit->setCurBattleAttackSkill(5001, 0, 4, nullptr, 0);
        const TorpedoInfo& chosen = unit->getCurSkill();
        EXPECT_EQ(chosen.idRole, 5001u);
        EXPECT_EQ(chosen.StateType, 11600000);
        EXPECT_STREQ(chosen.skillInfo.name.getData(), r.look);
        EXPECT_STREQ(chosen.skillInfo.hurtEffect.getData(), r.blast);
        EXPECT_STREQ(chosen.skillInfo.text26.getData(), r.ultimate);
        EXPECT_STREQ(chosen.skillInfo.text25.getData(), "t_charge") << "not one of the weapon's names";
        EXPECT_EQ(chosen.skillInfo.Particleid, r.trail);
        EXPECT_EQ(unit->getSpecialMode(), r.mode);
        // The effective skill: the torpedo's with the unit's range and projectile look.
        const BombSkillInfo shot = unit->effectiveSkill(true);
        EXPECT_EQ(shot.id, 5001);
        EXPECT_EQ(shot.Distance, 300);
        EXPECT_STREQ(shot.name.getData(), kShotLook);
        scene->removeElement(unit);
    }

    CFighter* unit = shooter(7, CFighter::kTypePlayer);
    // With a count of 3 and a text, the call adds the item's rising text to the unit's UI node.
    unit->setCurBattleAttackSkill(5001, 3, 0, "a torpedo", 0);
    EXPECT_NE(unit->getUINode()->getChildrenCount(), 0u) << "the item's text rises";
    // Id 9999 has no table row, so the chosen torpedo's skill id is 0 and the effective skill
    // falls back to the unit's own skill, id 31.
    unit->setCurBattleAttackSkill(9999, 0, 0, nullptr, 0);
    EXPECT_EQ(unit->getCurSkill().skillInfo.id, 0) << "no row: the unit's own skill is used";
    EXPECT_EQ(unit->effectiveSkill(false).id, 31);
}

TEST_F(BattleAttackTest, AnAttackLaunchesFiresOneShotAndEndsTheTurnHalfASecondAfterIt)
{
    // The log is captured so the distance line printed at the shot can be checked below.
    vqtest::LogCapture log;
    CFighter* unit = shooter(7, CFighter::kTypePlayer);
    BattleMge* battle = BattleMge::getSingleton();
    battle->setcurPlayID(7);
    unit->MissLaugh();  // dropped by the attack
    scene->setIsTouchAction(true);
    digitStrip("common/img/img1220.pn", 2, 2);
    VIZeridu::SCNode* ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
    // The timer node is added first, so that its removal by the attack can be seen.
    ui->addChild(VIZeridu::SCNode::node(), 0, BattleMge::kTagBattleTimer);
    ASSERT_NE(ui->getChildByTag(BattleMge::kTagBattleTimer), nullptr);
    // The HUD's torpedo counter, with a number the shot makes stale.
    digitStrip("common/battle/bat11.pn", 9, 11);
    VIZeridu::SCNode* hudPanel = VIZeridu::SCNode::node();
    ui->addChild(hudPanel, 0, BattleUIMge::kTagPanel);
    VIZeridu::SCNode* counter = VIZeridu::SCNode::node();
    hudPanel->addChild(counter, 0, BattleUIMge::kTagBombCounter);
    // The stale number is kept to show that the shot replaces the counter's number node instead of
    // leaving it.
    CCNode* stale = CCNode::node();
    counter->addChild(stale, 0, BattleUIMge::kTagBombNumber);
    unit->attackRun(3, 1.0f);
    EXPECT_EQ(unit->getActionCount(), 2u) << "the launch and the fire call";
    EXPECT_EQ(bubbles(), 5) << "the attack sends the energy bubbles";
    EXPECT_EQ(ui->getChildByTag(BattleMge::kTagBattleTimer), nullptr) << "the turn's timer stops";
    EXPECT_FALSE(scene->getIsTouchAction());
    // The fitting scale is read before any frame runs, as the zoom level the map must return to.
    const float fitting = scene->getMinScale();
    frames(2);
    EXPECT_GT(scene->getScale(), fitting) << "the map zooms in for the attack";
    EXPECT_STREQ(unit->getMovementName().getData(), "launch01");
    // After two frames the launch is playing and nothing has fired; the shot appears within the
    // next eight frames.
    EXPECT_TRUE(shots().empty());
    frames(8);
    ASSERT_EQ(shots().size(), 1u) << "fired when the launch has played";
    EXPECT_EQ(Hero::getSingleton()->attackCount, 1);
    EXPECT_EQ(Hero::getSingleton()->torpedoesUsed, 1) << "the copy's limit counts the shot";
    CCNode* number = counter->getChildByTag(BattleUIMge::kTagBombNumber);
    EXPECT_TRUE(number && number != stale) << "the torpedo counter is redrawn";
    const float r = AutoPos_W(300);
    char line[64];
    // The expected log line repeats the shot's print format, with the distance 300 written through
    // AutoPos_W and %f.
    std::snprintf(line, sizeof(line), " info.Distance  ==  300    === %f ", static_cast<double>(r));
    EXPECT_TRUE(log.contains(line));

    // 15 steps of flight, the impact 0.02 s later, then half a second.
    int shotGone = -1, turnEnd = -1;
    for (int frame = 0; frame < 120 && turnEnd < 0; ++frame) {
        frames(1);
        if (shotGone < 0 && shots().empty())
            shotGone = frame;
        if (!turnEnds().empty())
            turnEnd = frame;
    }
    ASSERT_GE(shotGone, 0);
    // 30 frames, allowing 2 either way, separate the shot leaving the map from the turn's end,
    // which the test takes as half a second.
    EXPECT_NEAR(turnEnd - shotGone, 30, 2);
    EXPECT_FLOAT_EQ(scene->getScale(), fitting) << "and back out once the shot is away";
    // A further second shows that the turn ended once and not again.
    seconds(1);
    EXPECT_EQ(turnEnds(), std::vector<int>{7}) << "once";
    // The impact lies one scaled range, AutoPos_W(300), ahead of the unit's x.
    EXPECT_EQ(battle->lastImpactPos.x, unit->getPosition().x + r);
}

TEST_F(BattleAttackTest, AUnitThatSkipsItsTurnDoesNotAttack)
{
    CFighter* unit = shooter(7, CFighter::kTypePlayer);
    Additional_state frozen;
    frozen.stateId = BattleEffect::kFrozen;
    frozen.skipCount = 1;
    // A frozen effect with one skip makes the unit lose this turn.
    unit->setStatusEffect(frozen);
    BattleMge* battle = BattleMge::getSingleton();
    battle->setcurPlayID(7);
    battle->curAttackId = 7;
    digitStrip("common/img/img1220.pn", 2, 2);
    // Nothing is queued: the turn ends at once for unit 7, and no energy bubbles go out.
    unit->attackRun(0, 1.0f);
    EXPECT_EQ(unit->getActionCount(), 0u);
    EXPECT_EQ(turnEnds(), std::vector<int>{7});
    EXPECT_EQ(bubbles(), 0) << "no attack began: no energy bubbles";
}

TEST_F(BattleAttackTest, AChargedShotWaitsForItsUltimateEffect)
{
    // Only the id, the name and the two ultimate columns are set; the HUD is expected to show the
    // column-26 name, "ult_a".
    magicRows({{{0, "5001"}, {1, "torp"}, {26, "ult_a"}, {27, "ult_b"}}});
    preload("ult_a", {"ult_a_01"}, kBlue);
    // The HUD's first effect armature is up: the queue waits for it.
    VIZeridu::SCArmatureNode* effect = VIZeridu::SCArmatureNode::createWithJsonFile(kShotLook);
    // With an effect tagged as the HUD's first ultimate on the UI node, the queued fire call waits
    // until the queue is started again.
    effect->setTag(CFighter::kTagUltimateFirst);
    CMapMgr::getSingleton()->getGameScene()->getUINode()->addChild(effect);
    CFighter* unit = shooter(7, CFighter::kTypeMonster);
    unit->setCharged(true);
    unit->setCurBattleAttackSkill(5001, 0, 0, nullptr, 0);
    unit->attackRun(0, 1.0f);
    EXPECT_FALSE(unit->getCharged()) << "the launch uses the charge up";
    auto* main = dynamic_cast<VIZeridu::SCArmatureNode*>(
        CMapMgr::getSingleton()->getGameScene()->getUINode()->getChildByTag(CFighter::kTagUltimateSecond));
    ASSERT_NE(main, nullptr) << "the HUD shows the skill's ultimate effect";
    EXPECT_STREQ(main->getArmatureName().getData(), "ult_a");
    EXPECT_FALSE(main->getIsVisible()) << "until the opening has played";
    // The charged launch queues three actions, one more than the two of the plain attack.
    EXPECT_EQ(unit->getActionCount(), 3u) << "launch, the effect's 0.1 s, the fire call";
    frames(30);
    EXPECT_TRUE(shots().empty()) << "the queue waits until the effect ends";
    // Restarting the unit's actions lets the fire call run; 20 frames later one shot is out.
    unit->StartAction();
    frames(20);
    EXPECT_EQ(shots().size(), 1u);
}

TEST_F(BattleAttackTest, ThePerformanceOfTheSkillPicksTheFirstShotsIndex)
{
    const struct {
        int kind;
        int index;
        bool showsUltimate;
    } rows[] = {{0, 0, false}, {2002, 1, false}, {2003, 1, false}, {1000, 0, true}};
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        // The cut-in count is read before each row, so only the cut-ins of that row's shot are
        // compared.
        const int cutInsBefore = cutIns();
        CFighter* unit = shooter(++id, CFighter::kTypeMonster);
        unit->getFighterInfo().skillInfo.column22 = r.kind;
        unit->autoExSkill(0);
        EXPECT_EQ(unit->getPerformKind(), r.kind);
        const std::vector<SkillFighter*> fired = shots();
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0]->getShotIndex(), r.index);
        EXPECT_EQ(cutIns() - cutInsBefore, r.showsUltimate ? 1 : 0);
        // Both the shot and the unit are removed, so the next row finds exactly one shot.
        scene->removeElement(fired[0]);
        scene->removeElement(unit);
    }
}

TEST_F(BattleAttackTest, AProjectileEffectGoesToTheShotAndIsUsedUp)
{
    CFighter* unit = shooter(7, CFighter::kTypeMonster);
    // A barrier effect with a count of 1 and values 4, 5 and 6.
    unit->setSkillInfo_action(BattleEffect::kBarrier, 1, 4, 5, 6);
    unit->upHurStater();  // the turn starts: the status lasts this turn
    unit->autoExSkill(0);
    ASSERT_EQ(shots().size(), 1u);
    // The shot carries the barrier with 0 turns left and values summing to 4 + 5 + 6 = 15, and the
    // unit's own effect is cleared to id 0.
    const Additional_state& carried = shots()[0]->getStatusEffect();
    EXPECT_EQ(carried.stateId, BattleEffect::kBarrier);
    EXPECT_EQ(carried.turnsLeft, 0);
    EXPECT_EQ(carried.value1 + carried.value2 + carried.value3, 15);
    EXPECT_EQ(unit->getStatusEffect().stateId, 0);

    // A shield stays on the unit through the attack, and the second shot carries no effect.
    unit->setHuduen(BattleEffect::kShield, 2);  // not a projectile effect
    unit->autoExSkill(0);
    EXPECT_EQ(unit->getStatusEffect().stateId, BattleEffect::kShield);
    EXPECT_EQ(shots()[1]->getStatusEffect().stateId, 0);
}

TEST_F(BattleAttackTest, APlayersPvpShotSendsItsCurveForTheOpponent)
{
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->isPvp1v1 = true;
    pvp->myId = pvp->actingId = 7;
    pvp->sentHurts.push_back({3, 4, 2});
    CFighter* unit = shooter(7, CFighter::kTypePlayer);  // (160, 320)
    // The x values 1, 2 and 3 are replaced by range-derived ones, while the heights 10, 20 and 30
    // are sent and kept as -10, -20 and -30.
    unit->setBZoffsetPos(CCPoint(0, 0), CCPoint(1, 10), CCPoint(2, 20), CCPoint(3, 30));
    unit->setAttackPower(0.5f);
    unit->autoExSkill(0);
    EXPECT_TRUE(pvp->sentHurts.empty()) << "the last shot's hurts are cleared first";
    // The range in layout units; the curve's inner points are expected at 0.35 and 0.7 of it and
    // the last point at all of it.
    const float r = AutoPos_W(300);
    // 1052: the heights of the three points after the start, the power x 100, two values
    // the shot does not fill, the start and the facing.
    EXPECT_EQ(link.take(1052), (std::vector<vqtest::Sent>{{1052, {-10, -20, -30, 50, 0, 0, 160, 320, 3}}}));
    ASSERT_EQ(shots().size(), 1u);
    const CCPoint* curve = shots()[0]->getCurveOffsets();
    // The first point lies 50 ahead of the unit, toward +x for this unit.
    EXPECT_EQ(curve[0].x, 50);
    EXPECT_EQ(curve[0].y, 0);
    EXPECT_EQ(curve[1].y, -10) << "mirrored heights";
    EXPECT_EQ(curve[2].y, -20);
    EXPECT_EQ(curve[3].y, -30);
    EXPECT_FLOAT_EQ(curve[1].x, 0.35f * r);
    EXPECT_FLOAT_EQ(curve[2].x, 0.7f * r);
    EXPECT_EQ(curve[3].x, r);

    // A monster's shot sends nothing; a shot facing left starts 50 ahead of it too, toward -x.
    CFighter* monster = shooter(8, CFighter::kTypeMonster, 20, 10, CFighter::kFacingLeft);
    monster->autoExSkill(0);
    EXPECT_TRUE(link.take(1052).empty());
    ASSERT_EQ(shots().size(), 2u);
    // The facing copy puts the left-facing shot's start at -50 and its end at a negative x.
    EXPECT_EQ(shots()[1]->getCurveOffsetsFacing()[0].x, -50);
    EXPECT_LT(shots()[1]->getCurveOffsetsFacing()[3].x, 0);
}

TEST_F(BattleAttackTest, TheLaunchRangeKeepsItsFraction)
{
    // A range that the layout scale makes fractional, with and without a flow that stretches it.
    const struct {
        int flowType, flowValue;
        float factor;
    } rows[] = {{0, 0, 1.0f}, {1, 25, 1.25f}};
    int id = 7;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.flowType);
        BattleMge::getSingleton()->flowType = r.flowType;
        BattleMge::getSingleton()->flowValue = r.flowValue;
        CFighter* unit = shooter(++id, CFighter::kTypeMonster);
        unit->getFighterInfo().attackDistance = 59;
        const size_t before = shots().size();
        unit->autoExSkill(0);
        ASSERT_EQ(shots().size(), before + 1);
        const float range = AutoPos_W(59) * r.factor;
        // The expected range must have a fraction, so that a truncated range would fail the checks
        // below.
        ASSERT_NE(range, std::trunc(range)) << "the case needs a fraction";
        const CCPoint* curve = shots().back()->getCurveOffsets();
        EXPECT_FLOAT_EQ(curve[3].x, range);
        EXPECT_FLOAT_EQ(curve[2].x, 0.7f * range);
        EXPECT_FLOAT_EQ(curve[1].x, 0.35f * range);
    }
}

TEST_F(BattleAttackTest, AReplayedShotUsesTheServersValuesWithinReason)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        CCPoint point;
        float power, powerAfter;
        int kind;
        // The count is 3 for a replay at the unit's place, 4 when it moves, and 2 for kind 7,
        // which queues no fire call.
        size_t queued;  // [move], 0.5 s, launch, [fire call]
    } rows[] = {
        {"at its place", CCPoint(160, 320), 0.5f, 0.5f, 0, 3},
        {"moved", CCPoint(200, 300), 0.5f, 0.5f, 0, 4},
        {"a place that is no number", CCPoint(nan, 300), 2.0f, 1.0f, 0, 3},
        {"an endless place", CCPoint(inf, -inf), -1.0f, 0.0f, 0, 3},
        {"power no number", CCPoint(160, 320), nan, 0.0f, 0, 3},
        {"another kind", CCPoint(160, 320), 0.5f, 0.5f, 7, 2},
        {"the ultimate", CCPoint(160, 320), 0.5f, 0.5f, 1000, 3},
    };
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CFighter* unit = shooter(++id, CFighter::kTypeOpponent);  // (160, 320)
        // Any actions queued when the unit was placed are stopped, so the count covers only the
        // replay.
        unit->stopAction();
        unit->pvpAttackEx(CFighter::kFacingLeft, r.point, r.power, r.kind);
        EXPECT_EQ(unit->getDirection(), CFighter::kFacingLeft);
        EXPECT_EQ(unit->getAttackPower(), r.powerAfter);
        EXPECT_EQ(unit->getActionCount(), r.queued);
        scene->removeElement(unit);
    }

    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->isPvp1v1 = true;
    pvp->myId = 5;
    pvp->actingId = 8;
    CFighter* unit = shooter(8, CFighter::kTypeOpponent);
    // Mode 6 is set before the replay; the shot takes it as its style and the unit's special mode
    // goes back to 0.
    unit->setCurBattleAttackSkill(0, 0, 6, nullptr, 0);
    unit->pvpAttackEx(0, CCPoint(200, 320), 1.0f, 0);
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingRight) << "facing 0 keeps the facing";
    // By 0.3 s the unit has reached x 200, and no shot has been fired.
    seconds(0.3);
    EXPECT_EQ(unit->getPosition().x, 200) << "moved in 0.1 s";
    EXPECT_TRUE(shots().empty());
    // By 0.9 s in all, the half second and the launch have passed and the one shot is out.
    seconds(0.6);
    ASSERT_EQ(shots().size(), 1u) << "after half a second and the launch";
    SkillFighter* shot = shots()[0];
    EXPECT_EQ(shot->getShotStyle(), 6);
    EXPECT_EQ(unit->getSpecialMode(), 0);
    EXPECT_TRUE(shot->getIsMapCenter());
    // The replayed curve ends at AutoPos_X(300), not at the AutoPos_W value used for the unit's
    // own shots.
    EXPECT_EQ(shot->getCurveOffsets()[3].x, AutoPos_X(300));
    EXPECT_TRUE(link.take(1052).empty()) << "a replay sends nothing";
}

TEST_F(BattleAttackTest, OnlyTheLastShotOnTheMapEndsTheTurnAndOnlyOnce)
{
    CFighter* unit = shooter(7, CFighter::kTypeMonster);
    // The map item's damage factor is cleared by the first end call, whether or not that call ends
    // the turn.
    unit->setUsedMapItem(15000);
    SkillFighter* first = SkillFighter::createSkill(BombSkillInfo());
    SkillFighter* second = SkillFighter::createSkill(BombSkillInfo());
    scene->addElement(first);
    scene->addElement(second);
    // Two shots are on the map, so this call queues nothing.
    unit->endskillAttack(0);
    EXPECT_EQ(unit->getUsedMapItem(), 0) << "the damage factor lasts one attack";
    EXPECT_EQ(unit->getActionCount(), 0u) << "another shot still flies";
    scene->removeElement(first);
    // With one shot left the call queues the half second and the turn's end; the second call adds
    // nothing, so the count stays 2.
    unit->endskillAttack(0);
    unit->endskillAttack(0);
    EXPECT_EQ(unit->getActionCount(), 2u) << "0.5 s and the turn's end, once";
    // At 0.45 s the turn has not ended yet; by 0.6 s it has ended, once, for unit 7.
    seconds(0.45);
    EXPECT_TRUE(turnEnds().empty());
    seconds(0.15);
    EXPECT_EQ(turnEnds(), std::vector<int>{7});
}

}  // namespace
