// Explosion objects: the damage they do (their share before the target's vulnerability and the
// shooter's item), whom they touch by range type, shields, the one laugh of a missed enemy, gold
// they cover, burn and anchor that keep the turn, black holes, barriers and ink from the tables,
// barrels' blasts, a shooter that has gone, player-versus-player ends, and the layered look
// whose end would otherwise never come.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleEffectCodes.h"
#include "BattleObjectsFixture.h"
#include "SCLabel.h"

using core2d::CCPoint;

namespace {

constexpr int kRow = 13;  // where the map is drawn in every test (colliders follow drawing)

// Each case builds units and explosions on the battle-objects fixture; every unit stands on kRow
// so that explosions placed with cell() reach them.
class ExplosionTest : public vqtest::BattleObjectsFixture {
protected:
    // The barrel's skill row, and the barrier's object-table row and kind row, all written by
    // SetUp.
    static constexpr int kBarrelSkill = 61, kBarrierRow = 900, kBarrierKind = 9;

    void SetUp() override
    {
        BattleObjectsFixture::SetUp();
        // Writes three tables: a magic row that the barrel's skill refers to, an object row for
        // the barrier, and a kind row whose 4 and 7 come back as the barrier's param1 and param4.
        writeTables(magicRow(kBarrelSkill, "barrel", 0, kBlastLook, 1, kBlastMove),
                    std::to_string(kBarrierRow) + "|" + kObjectLook + "|object_t_02|wall|" + kObjectHit + "|1\n",
                    std::to_string(kBarrierKind) + "|4|5|6|7\n");
    }

    // With code 0 and share 0 the skill has no status effect and does the full hit; a share of 0
    // and one of 10000 both give 37 in the damage rows.
    static BombSkillInfo blastSkill(int code = 0, int hurtPercent = 0)
    {
        BombSkillInfo skill;
        skill.id = 31;
        skill.name = kShotLook;
        skill.hurtEffect = kBlastLook;
        skill.hurtEffect_type = MapobjFighter::kLookArmature;
        skill.hurtEffect_index = kBlastMove;
        skill.StateType = code;
        skill.power = hurtPercent;
        return skill;
    }
    // An explosion of the skill at the point, started for the shooter as a shot's impact starts it.
    MapobjFighter* explode(CFighter* shooter, const BombSkillInfo& skill, const CCPoint& at,
                           const Additional_state& state = Additional_state())
    {
        // In a running battle: a turn that ended before, with no player's unit here, lost it.
        BattleMge::getSingleton()->result = BattleMge::kResultRunning;
        // Null when the look cannot be made; nothing is placed then.
        MapobjFighter* blast = MapobjFighter::createSkillobj(skill, true);
        if (!blast)
            return nullptr;
        blast->setPosition(at);
        // A zero stateId, the default, gives the blast no lasting effect.
        if (state.stateId)
            blast->setSkillInfo_action(state.stateId, state.turnsLeft, state.value1, state.value2, state.value3);
        // The shooter is set before the blast joins the scene, which starts its impact.
        blast->setSkillByFighter(shooter);
        scene->addElement(blast);
        return blast;
    }
    static Additional_state state(int id, int turns, int v1 = 0, int v2 = 0, int v3 = 0)
    {
        Additional_state s;
        s.stateId = id;
        s.turnsLeft = turns;
        s.value1 = v1, s.value2 = v2, s.value3 = v3;
        return s;
    }
    // A monster that the players' explosions hurt for 60.
    CFighter* monster(int id, int cellX)
    {
        CFighter* unit = addUnit(kGreenUnit, id, CFighter::kTypeMonster, cellX, kRow);
        unit->getFighterInfo().myuAtk = 100;
        unit->getFighterInfo().nDef = 1000;
        return unit;
    }
    CFighter* player(int id = 7, int cellX = 5)
    {
        CFighter* unit = armedShooter(id, CFighter::kTypePlayer, cellX, kRow);
        unit->getFighterInfo().nAtk = 650;
        return unit;
    }
    // Cells of 32 pixels along the fixture's row, so cell(12) lies under the monster at cellX 12.
    static CCPoint cell(int x) { return CCPoint(32.0f * x, 32.0f * kRow); }
    int life(CFighter* unit) { return unit->getFighterInfo().nCurrLife; }
};

TEST_F(ExplosionTest, TheDamageTakesTheExplosionsShareBeforeTheVulnerabilityAndTheItem)
{
    // The share is in ten-thousandths and truncates: 5000 gives 37 * 5000 / 10000 = 18, 3333 gives
    // 12; a vulnerability of 5000 lifts 18 by half to 27, and an item of 15000 lifts 27 to 40.
    // INT_MAX gives 37 * 214748.36 = 7945689, so the product does not wrap.
    const struct {
        int hurtPercent, vulnerable, item;
        int damage;
    } rows[] = {
        // 37 without defence of note (as a shot's), then the share in integers.
        {0, 0, 0, 37}, {5000, 0, 0, 18}, {3333, 0, 0, 12}, {5000, 5000, 0, 27}, {5000, 5000, 15000, 40},
        {10000, 0, 0, 37}, {INT_MAX, 0, 0, 7945689},
    };
    CFighter* from = player();
    from->getFighterInfo().nAtk = 650;
    CFighter* to = monster(8, 12);
    to->getFighterInfo().nDef = 1250;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hurtPercent);
        // The vulnerability rides in the frozen state's turns field.
        if (r.vulnerable)
            to->setStatusEffect(state(BattleEffect::kFrozen, r.vulnerable));
        else
            to->setStatusEffect(Additional_state());
        from->setUsedMapItem(r.item);
        // The blast is never added to the scene; getSkillHurt is read directly, and a null target
        // gives 0.
        MapobjFighter* blast = MapobjFighter::createSkillobj(blastSkill(0, r.hurtPercent), true);
        blast->setSkillByFighter(from);
        EXPECT_EQ(blast->getSkillHurt(to), r.damage);
        EXPECT_EQ(blast->getSkillHurt(nullptr), 0);
    }
    // Once the shooter has left the scene, a new blast set to it does no damage.
    scene->removeElement(from);
    MapobjFighter* orphan = MapobjFighter::createSkillobj(blastSkill(), true);
    orphan->setSkillByFighter(from);
    EXPECT_EQ(orphan->getSkillHurt(to), 0) << "the shooter has gone";
}

TEST_F(ExplosionTest, AnExplosionHurtsWhatItCoversCollectsItsGoldAndOneMissedEnemyLaughs)
{
    CFighter* from = player();
    CFighter* hit = monster(8, 12);
    CFighter* missed = monster(9, 20);
    CFighter* alsoMissed = monster(10, 22);
    // The gold lies at cell 11, next to the blast's cell 12, so the blast covers it.
    MapobjFighter* gold = placeGold(60000000, 11, kRow, 10);
    frames(3);
    MapobjFighter* blast = explode(from, blastSkill(), cell(12));
    ASSERT_NE(blast, nullptr);
    // Waits up to a second for the hit; the loop stops as soon as life falls below 100.
    for (int i = 0; i < 60 && life(hit) == 100; ++i)
        frames(1);
    // 100 less the 60 that the players' explosions do to these monsters.
    EXPECT_EQ(life(hit), 40);
    EXPECT_TRUE(blast->getHitAny());
    EXPECT_TRUE(gold->getIsRemoved());
    EXPECT_EQ(BattleMge::getSingleton()->itemsEaten, 1);
    // Both monsters are missed, but only one laughs: one laugh for each explosion.
    EXPECT_GT(missed->getActionCount(), 0u) << "laughs";
    EXPECT_EQ(alsoMissed->getActionCount(), 0u) << "one laugh an explosion";
    EXPECT_EQ(life(from), 100);
    // The hit zooms the map a fifth of the way in over 0.2 s.
    frames(15);
    // A fifth of the way from the minimum scale to the maximum.
    EXPECT_NEAR(scene->getScale(), scene->getMinScale() + 0.2f * (scene->getMaxScale() - scene->getMinScale()), 1e-3);
    // The look's end hands the shooter's action back; the turn ends half a second later.
    seconds(1.0);
    EXPECT_FALSE(onMap(blast));
    // The turn ends for the shooter, unit 7.
    EXPECT_EQ(turnEnds(), std::vector<int>{7});
    EXPECT_FALSE(BattleMge::getSingleton()->skillRunning);
}

TEST_F(ExplosionTest, AShieldBreaksInsteadOfTheDamageAndTheNextExplosionHurts)
{
    CFighter* from = player();
    CFighter* shielded = monster(8, 12);
    // The shield takes the first hit; life stays 100 and the status is cleared.
    shielded->setHuduen(BattleEffect::kShield, 3);
    frames(3);
    explode(from, blastSkill(), cell(12));
    seconds(1.0);
    EXPECT_EQ(life(shielded), 100);
    EXPECT_EQ(shielded->getStatusEffect().stateId, 0);
    ASSERT_NE(lastLabel(shielded), nullptr);
    // The label shown over the unit when its shield breaks.
    EXPECT_STREQ(lastLabel(shielded)->getText(), "str6018");
    explode(from, blastSkill(), cell(12));
    seconds(1.0);
    // With the shield gone, the second explosion hurts.
    EXPECT_LT(life(shielded), 100);
}

TEST_F(ExplosionTest, TheRangeTypeDecidesWhoCanBeTouched)
{
    // Type 0 touches everyone and is drawn; type 1 spares the shooter and is not drawn; type 2
    // touches no one and is drawn.
    const struct {
        int rangeType;
        bool shooterHurt, targetHurt, drawn;
    } rows[] = {
        {0, true, true, true},
        {1, false, true, false},
        {2, false, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.rangeType);
        // The shooter stands next to the target, and its myuAtk of 100 lets the blast hurt it when
        // the range type allows.
        CFighter* from = player(7, 11);
        CFighter* target = monster(8, 12);
        from->getFighterInfo().myuAtk = 100;
        frames(3);
        BattleMge::getSingleton()->result = BattleMge::kResultRunning;  // the last row's turn end lost it
        MapobjFighter* blast = MapobjFighter::createSkillobj(blastSkill(), true);
        blast->setPosition(cell(12));
        // The range type decides getIsDraw at once, before the blast has a shooter or is placed.
        blast->setAttackRangeType(r.rangeType);
        EXPECT_EQ(blast->getIsDraw(), r.drawn);
        blast->setSkillByFighter(from);
        scene->addElement(blast);
        seconds(1.0);
        EXPECT_EQ(life(from) < 100, r.shooterHurt);
        EXPECT_EQ(life(target) < 100, r.targetHurt);
        // Both units leave so the next row starts with fresh ones.
        scene->removeElement(from);
        scene->removeElement(target);
    }
}

TEST_F(ExplosionTest, BurnAndAnchorThatHitKeepTheTurnAndAMissEndsIt)
{
    const struct {
        const char* name;
        int state;
        bool touches;
        bool endsWithTheExplosion;
    } rows[] = {
        {"burn hits", BattleEffect::kBurn, true, false},
        {"burn misses", BattleEffect::kBurn, false, true},
        {"anchor hits", BattleEffect::kAnchor, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        clearTurnEnds();
        // Zeroed before each row so that a previous row's burn is not counted.
        BattleMge::getSingleton()->burnTurns = 0;
        CFighter* from = player();
        // At cell 20 the target is out of the blast's reach.
        CFighter* target = monster(8, r.touches ? 12 : 20);
        frames(3);
        // The lasting effect runs for 2 turns with 25 as its first value.
        explode(from, blastSkill(), cell(12), state(r.state, 2, 25));
        seconds(1.2);
        EXPECT_EQ(!turnEnds().empty(), r.endsWithTheExplosion);
        // The shooter is recorded as the source whether the explosion hits or misses.
        EXPECT_EQ(BattleMge::getSingleton()->burnUnitId, 7) << "the lasting effect's source";
        EXPECT_EQ(target->getAnchored(), r.state == BattleEffect::kAnchor && r.touches);
        if (r.state == BattleEffect::kBurn && r.touches) {
            // Two ticks of a quarter of the hit (60), then the burn ends the shooter's turn.
            EXPECT_EQ(life(target), 40);
            seconds(2.5);
            // Two ticks of 15 each take 40 down to 10.
            EXPECT_EQ(life(target), 10);
            EXPECT_EQ(turnEnds(), std::vector<int>{7});
        }
        scene->removeElement(from);
        scene->removeElement(target);
    }
}

TEST_F(ExplosionTest, AShooterThatHasGoneResolvesNothingAndTheTurnEndsWithNoUnit)
{
    CFighter* from = player();
    CFighter* target = monster(8, 12);
    frames(3);
    explode(from, blastSkill(), cell(12));
    // Removed after the blast is placed but before it resolves, so no damage is applied.
    scene->removeElement(from);
    seconds(1.0);
    EXPECT_EQ(life(target), 100);
    // The turn still ends, reported for unit 0.
    EXPECT_EQ(turnEnds(), std::vector<int>{0});
}

TEST_F(ExplosionTest, InPlayerVersusPlayerTheExplosionReportsItsHitsAndHandsTheTurnOn)
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    // The local player is unit 7 and is acting, so the explosion reports its hits rather than
    // taking the server's.
    pvp->isPvp1v1 = true;
    pvp->myId = pvp->actingId = 7;
    CFighter* from = player();
    from->setArmatureOpacity(80);
    CFighter* target = monster(8, 12);
    target->setType(CFighter::kTypeOpponent);
    frames(3);
    explode(from, blastSkill(), cell(12));
    seconds(1.0);
    // Target 8 took 60.
    EXPECT_EQ(logged(pvp->calls(), "pvp_skillattackHurt"), std::vector<std::string>{"pvp_skillattackHurt 8,60,0"});
    EXPECT_EQ(life(target), 40) << "the local player's hit is applied too";
    EXPECT_EQ(logged(pvp->calls(), "pvp_sendHurtdata").size(), 1u);
    EXPECT_EQ(logged(pvp->calls(), "pvp_1v1_BomAttackNextBattleObj").size(), 1u);
    EXPECT_TRUE(turnEnds().empty());

    // Another player's explosion shows what the server kept.
    pvp->clearCalls();
    // Another player acts now, so the hurt comes from keptHurts: unit 10 loses 44, leaving 56.
    pvp->actingId = 9;
    CFighter* mine = monster(10, 13);
    mine->setType(CFighter::kTypeOpponent);
    pvp->keptHurts.push_back({10, 44, 2});
    CFighter* opponent = armedShooter(9, CFighter::kTypeOpponent, 20, kRow);
    frames(3);
    explode(opponent, blastSkill(), cell(13));
    seconds(1.0);
    EXPECT_EQ(life(mine), 56);
    EXPECT_TRUE(logged(pvp->calls(), "pvp_skillattackHurt").empty());
}

TEST_F(ExplosionTest, ABlackHolePullsGoldAndBreakableObjectsWithinItsRadius)
{
    CFighter* from = player();
    // The black hole's radius, 150 pixels, rides in the shooter's first state value.
    from->setSkillInfo_action(777, 0, 150, 0, 0);  // the radius
    // Cell 15 is 96 pixels from the centre at cell 12, inside the radius; cell 20 is 256 pixels
    // away, outside it.
    MapobjFighter* near = placeGold(60000000, 15, kRow, 0);
    MapobjFighter* far = placeGold(60000001, 20, kRow, 0);
    MapobjFighter* breakable = place(objectInfo(MapobjFighter::kKindBlock, 13, kRow + 2));
    // The solid block has a look without a bone named "yes" and so stays.
    MapobjFighter* solid = place(objectInfo(MapobjFighter::kKindBlock, 11, kRow + 2, {}, 0, kPartLook));
    frames(3);
    const CCPoint centre = cell(12);
    const CCPoint nearStart = near->getPosition();
    explode(from, blastSkill(BattleEffect::kBlackHole), centre);
    // The frame event comes a quarter second in, then 0.1 s of waiting.
    for (int i = 0; i < 60 && near->getPosition().x == nearStart.x; ++i)
        frames(1);
    EXPECT_GT(near->getActionCount(), 0u) << "on its way";
    seconds(0.6);
    EXPECT_NEAR(near->getPosition().x, centre.x, 0.5);
    EXPECT_NEAR(near->getPosition().y, centre.y, 0.5);
    EXPECT_TRUE(near->getIsRemoved());
    EXPECT_TRUE(breakable->getIsRemoved());
    EXPECT_FALSE(far->getIsRemoved());
    EXPECT_FALSE(solid->getIsRemoved()) << "no bone named \"yes\"";
    EXPECT_EQ(BattleMge::getSingleton()->itemsEaten, 2);
}

TEST_F(ExplosionTest, ABarrierComesFromTheTablesRowsAndMissingRowsMakeNothing)
{
    CFighter* from = player();
    frames(3);
    const size_t before = scene->elementCount();
    // The kind goes in value1, 25 in value2 and the object row in value3.
    explode(from, blastSkill(), cell(12), state(BattleEffect::kBarrier, 0, kBarrierKind, 25, kBarrierRow));
    seconds(1.0);
    MapobjFighter* barrier = nullptr;
    // Finds the barrier by its object row among the scene's elements.
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
        if (auto* o = dynamic_cast<MapobjFighter*>(element))
            if (o->getObjInfo().id == kBarrierRow)
                barrier = o;
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->getType(), CFighter::kTypeMapObject);
    EXPECT_EQ(barrier->getObjInfo().kind, kBarrierKind);
    EXPECT_EQ(barrier->getObjInfo().param1, 4);
    EXPECT_EQ(barrier->getObjInfo().param4, 7);
    EXPECT_STREQ(barrier->getObjInfo().hitAction.getData(), kObjectHit);
    EXPECT_EQ(barrier->getPosition().x, cell(12).x);
    EXPECT_EQ(barrier->getStatusEffect().stateId, BattleEffect::kBarrier);
    EXPECT_EQ(barrier->getStatusEffect().value2, 25);
    EXPECT_EQ(turnEnds(), std::vector<int>{7});

    // Two pairs that make no barrier: a known kind with row 901, which was never written, and kind
    // 8, which was never written, with the known row.
    for (const auto& rows : {std::pair<int, int>{kBarrierKind, 901}, std::pair<int, int>{8, kBarrierRow}}) {
        SCOPED_TRACE(rows.second);
        const size_t now = scene->elementCount();
        explode(from, blastSkill(), cell(12), state(BattleEffect::kBarrierSkill, 0, rows.first, 0, rows.second));
        seconds(1.0);
        EXPECT_EQ(scene->elementCount(), now);
    }
    // Exactly one element added over the whole case: the first barrier.
    EXPECT_EQ(before + 1, scene->elementCount());
}

TEST_F(ExplosionTest, InkStaysForItsCountOfTurnsUntilClosed)
{
    CFighter* from = player();
    frames(3);
    // Ink for 2 turns, given in value1.
    explode(from, blastSkill(), cell(12), state(BattleEffect::kInk, 0, 2));
    seconds(1.0);
    ASSERT_EQ(BattleMge::getSingleton()->getMoshuiobjs().size(), 1u);
    auto* ink = dynamic_cast<MapobjFighter*>(BattleMge::getSingleton()->getMoshuiobjs()[0]);
    ASSERT_NE(ink, nullptr);
    EXPECT_TRUE(onMap(ink));
    EXPECT_EQ(ink->getType(), CFighter::kTypeMapObject);
    EXPECT_EQ(ink->getSortKey(), 20000);
    EXPECT_STREQ(ink->getMovementName().getData(), "object_1045_02") << "the cloud stays";
    // Counts down from 1 on each call and stays at 0.
    EXPECT_EQ(ink->updateMapPNum(), 1);
    EXPECT_EQ(ink->updateMapPNum(), 0);
    EXPECT_EQ(ink->updateMapPNum(), 0);
    ink->colseMoshui();
    seconds(0.3);
    EXPECT_FALSE(onMap(ink));
    // A count of 1000 is held to 254.
    EXPECT_EQ(MapobjFighter::createMoshui("object_1045", 1000)->updateMapPNum(), 254) << "a byte's worth";
}

TEST_F(ExplosionTest, ABarrelsBlastBreaksEveryObjectInReachAndHurtsEachUnitOnce)
{
    // In element order: an object in reach, a unit, the barrel, a second object in reach, and
    // an object out of reach.
    MapobjFighter* first = place(objectInfo(MapobjFighter::kKindBlock, 11, kRow));
    CFighter* unit = monster(8, 13);
    // The barrel fires the barrel skill for 30: the unit's 100 becomes 70.
    MapobjFighter* barrel = place(objectInfo(MapobjFighter::kKindBarrel, 12, kRow, {kBarrelSkill, 30}));
    MapobjFighter* second = place(objectInfo(MapobjFighter::kKindBlock, 12, kRow + 1));
    MapobjFighter* outside = place(objectInfo(MapobjFighter::kKindBlock, 20, kRow));
    // Held so the broken objects stay valid for the onMap checks after they leave.
    for (MapobjFighter* o : {first, second, outside})
        o->retain();
    frames(3);
    barrel->Bomb_action();
    EXPECT_FALSE(onMap(barrel)) << "the barrel breaks at once";
    // One blast made by the barrel.
    ASSERT_EQ(explosions().size(), 1u);
    seconds(1.0);
    EXPECT_FALSE(onMap(first));
    EXPECT_FALSE(onMap(second));
    EXPECT_TRUE(onMap(outside));
    EXPECT_EQ(life(unit), 70) << "the barrel's damage, once";
    EXPECT_TRUE(explosions().empty()) << "the blast leaves";
    EXPECT_TRUE(turnEnds().empty()) << "the shot that set it off ends the turn";
    for (MapobjFighter* o : {first, second, outside})
        o->release();

    // A barrel carrying a barrier hurts by the barrier's value.
    MapobjFighter* walled = place(objectInfo(MapobjFighter::kKindBarrel, 15, kRow, {kBarrelSkill, 30}));
    CFighter* other = monster(9, 16);
    // A barrier with 45 in value2 makes the barrel do 45: 100 becomes 55.
    walled->setSkillInfo_action(BattleEffect::kBarrier, 0, 0, 45, 0);
    frames(3);
    walled->Bomb_action();
    seconds(1.0);
    EXPECT_EQ(life(other), 55);
}

TEST_F(ExplosionTest, ABarrelWhoseExplosionCannotBeMadeStillBreaks)
{
    // The barrel's row now names a look that cannot be made, and skill 999 has no row at all.
    writeTables(magicRow(kBarrelSkill, "barrel", 0, "no_such_blast", 1, kBlastMove));
    for (int skill : {kBarrelSkill, 999}) {
        SCOPED_TRACE(skill);
        MapobjFighter* barrel = place(objectInfo(MapobjFighter::kKindBarrel, 12, kRow, {skill, 30}));
        CFighter* unit = monster(8, 12);
        frames(3);
        barrel->Bomb_action();
        EXPECT_FALSE(onMap(barrel));
        EXPECT_TRUE(explosions().empty());
        seconds(0.5);
        EXPECT_EQ(life(unit), 100);
        scene->removeElement(unit);
    }
}

TEST_F(ExplosionTest, ALayeredExplosionEndsTheTurnOnceItsAnimationHasPlayed)
{
    CFighter* from = player();
    CFighter* target = monster(8, 12);
    frames(3);
    BombSkillInfo layered = blastSkill();
    // A layered look, group "7001", in place of the armature.
    layered.hurtEffect_type = MapobjFighter::kLookLayers;
    layered.hurtEffect_index = "7001";
    MapobjFighter* blast = explode(from, layered, cell(12));
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blast->getDisplayUseAnimationGroup());
    // No one is hurt at the start; the blast stays on the map until its animation has played, then
    // ends the shooter's turn.
    EXPECT_EQ(life(target), 100) << "a layered look covers nobody";
    EXPECT_TRUE(onMap(blast));
    seconds(1.0);
    EXPECT_FALSE(onMap(blast));
    EXPECT_EQ(turnEnds(), std::vector<int>{7});
}

}  // namespace
