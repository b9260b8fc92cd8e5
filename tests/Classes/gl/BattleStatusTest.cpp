// The one status effect of a battle unit: its record and how turn starts count it down, the
// shield, the freeze that skips hits and thaws, the transformation into another look, the
// status that skips a turn, the player-versus-player broadcast that ends a status, and effects
// whose armature is missing.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleEffectCodes.h"
#include "CombatFixture.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"

using core2d::CCNode;

namespace {

// The helpers read a unit's front UI children, its effect armatures and its status record for the
// status tests.
class BattleStatusTest : public vqtest::CombatFixture {
protected:
    CCNode* front(CFighter* unit, int tag) { return unit->getUINode()->getChildByTag(tag); }
    // The movement an effect armature played last (also once it has ended).
    static std::string movementOf(CCNode* node)
    {
        // If the node is not an armature node, or has no armature, the dynamic cast gives null and
        // the name comes back empty.
        auto* armature = dynamic_cast<VIZeridu::SCArmatureNode*>(node);
        core2d::CCMovementData* movement =
            armature && armature->getArmature() ? armature->getArmature()->getAnimation()->getMovementData() : nullptr;
        return movement ? movement->name : "";
    }
    static bool playing(CFighter* unit) { return unit->getArmature()->getAnimation()->getIsPlaying(); }
    // Builds a status record. skips is cast to uint8_t, so 256 would become 0.
    static Additional_state status(int id, int turns, int skips = 0)
    {
        Additional_state s;
        s.stateId = id;
        s.turnsLeft = turns;
        s.skipCount = static_cast<uint8_t>(skips);
        return s;
    }
};

TEST_F(BattleStatusTest, AShieldLastsUntilTheSecondTurnStartAfterIt)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    // The second shield replaces the first, so the UI node still has a single child.
    unit->setHuduen(BattleEffect::kShield, 3);
    unit->setHuduen(BattleEffect::kShield, 3);  // a new shield replaces the old one
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), 1u);
    ASSERT_NE(front(unit, CFighter::kTagShield), nullptr);
    // Gives the unit a chosen torpedo, so the check after the turn start can show it dropped.
    unit->setjuejiEffcect("blast");
    // After one turn start the count reads 0, but the shield and its node stay. The second turn
    // start removes both.
    unit->upHurStater();
    EXPECT_EQ(unit->getStatusEffect().stateId, BattleEffect::kShield);
    EXPECT_EQ(unit->getStatusEffect().turnsLeft, 0);
    EXPECT_NE(front(unit, CFighter::kTagShield), nullptr);
    EXPECT_TRUE(unit->getCurSkill().skillInfo.text26.isEmpty()) << "every turn start drops the chosen torpedo";
    unit->upHurStater();
    EXPECT_EQ(unit->getStatusEffect().stateId, 0);
    EXPECT_EQ(front(unit, CFighter::kTagShield), nullptr);

    unit->setHuduen(BattleEffect::kShield, 2);
    // Breaking the shield clears its status and its node at once.
    unit->delhudun();
    EXPECT_EQ(unit->getStatusEffect().stateId, 0);
    EXPECT_EQ(front(unit, CFighter::kTagShield), nullptr);
    unit->setStatusEffect(status(BattleEffect::kBurn, 2));
    unit->delhudun();
    EXPECT_EQ(unit->getStatusEffect().stateId, BattleEffect::kBurn) << "only a shield breaks";
}

TEST_F(BattleStatusTest, AFrozenUnitCountsItsSkipsDownThenThaws)
{
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    clearSounds();
    // Asked for 5 turns, the freeze records 1 turn left, and its state name becomes the unit's
    // armature name.
    unit->addHurStater(status(BattleEffect::kFrozen, 5, 2), attacker);
    EXPECT_EQ(unit->getStatusEffect().turnsLeft, 1);
    EXPECT_STREQ(unit->getStatusEffect().stateName.getData(), kRedUnit);
    EXPECT_EQ(sounds(), std::vector<std::string>{"character_luca_launch_02.mp3"});
    CCNode* ice = front(unit, CFighter::kTagFrozen);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(movementOf(ice), "object_1046_01");
    EXPECT_FALSE(playing(unit)) << "the unit's own armature stands still";
    EXPECT_TRUE(turnEnds().empty());
    // After 12 frames the ice moves on to its second movement, and the freezer's turn (id 9) ends.
    frames(12);
    EXPECT_EQ(movementOf(ice), "object_1046_02");
    EXPECT_EQ(turnEnds(), std::vector<int>{9}) << "the freezer's turn ends";

    // Each hit uses up one skip: 2 to 1, and the player-versus-player hit takes it to 0. The third
    // hit thaws the unit and its own armature plays again.
    unit->blastEffect_Hurt(BombSkillInfo(), 1, attacker);
    EXPECT_EQ(unit->getStatusEffect().skipCount, 1);
    unit->pvp_Effect_Hurt(1, nullptr);
    EXPECT_EQ(unit->getStatusEffect().skipCount, 0);
    EXPECT_EQ(movementOf(ice), "object_1046_02");
    unit->blastEffect_Hurt(BombSkillInfo(), 1, attacker);
    EXPECT_EQ(movementOf(ice), "object_1046_03") << "the third hit thaws";
    EXPECT_TRUE(playing(unit));
    // 12 frames after thawing, the ice node is gone and the status is cleared.
    frames(12);
    EXPECT_EQ(front(unit, CFighter::kTagFrozen), nullptr);
    EXPECT_EQ(unit->getStatusEffect().stateId, 0);
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 97);
}

TEST_F(BattleStatusTest, ATransformedUnitShowsOnlyItsOtherLook)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    const core2d::CCPoint at = unit->getPosition();
    frames(1);
    EXPECT_TRUE(looksLike(pixelAtMap(at.x, at.y), kRed));
    clearSounds();
    // A transform with 0 turns left still shows the sheep and plays its sound.
    unit->addHurStater(status(BattleEffect::kTransform, 0), nullptr);
    EXPECT_EQ(sounds(), std::vector<std::string>{"change_sheep.mp3"});
    ASSERT_NE(front(unit, CFighter::kTagTransformed), nullptr);
    frames(2);
    // Two frames later the unit's point shows the near-white sheep instead of red.
    EXPECT_TRUE(looksLike(pixelAtMap(at.x, at.y), vqtest::Rgba{250, 250, 250, 255})) << "the sheep, not the unit";

    // With 0 turns left, one turn start ends the transformation and the red unit shows again.
    unit->upHurStater();
    EXPECT_EQ(front(unit, CFighter::kTagTransformed), nullptr);
    EXPECT_EQ(unit->getStatusEffect().stateId, 0);
    frames(1);
    EXPECT_TRUE(looksLike(pixelAtMap(at.x, at.y), kRed));
}

TEST_F(BattleStatusTest, AStatusWithSkipsEndsTheTurnInsteadOfAttacking)
{
    const struct {
        const char* name;
        Additional_state before;
        bool skipped;
        int stateAfter, skipsAfter, turnsAfter;
    } rows[] = {
        {"no status", status(0, 0), false, 0, 0, 0},
        {"one skip", status(BattleEffect::kFrozen, 1, 1), true, BattleEffect::kFrozen, 0, 1},
        {"turns left", status(BattleEffect::kShield, 2), false, BattleEffect::kShield, 0, 2},
        {"spent", status(BattleEffect::kShield, 0), false, 0, 0, 0},
    };
    // The ids run 21 to 24, one new unit per row, so each row's expected turn end names that row's
    // unit.
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        clearTurnEnds();
        CFighter* unit = addUnit(kRedUnit, ++id, CFighter::kTypePlayer, 7, 17);
        unit->setStatusEffect(r.before);
        EXPECT_EQ(unit->isPlayStatus(), r.skipped);
        EXPECT_EQ(unit->getStatusEffect().stateId, r.stateAfter);
        EXPECT_EQ(unit->getStatusEffect().skipCount, r.skipsAfter);
        EXPECT_EQ(unit->getStatusEffect().turnsLeft, r.turnsAfter);
        EXPECT_EQ(turnEnds(),
                  r.skipped ? std::vector<int>{id} : std::vector<int>{});
        // Each row's unit is removed so units do not pile up on the map.
        scene->removeElement(unit);
    }
}

TEST_F(BattleStatusTest, ABroadcastStatusEndsTheUnitsStatus)
{
    const struct {
        int broadcast;
        bool cleared, sheepGone;
    } rows[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.broadcast);
        CFighter* unit = addUnit(kRedUnit, ++id, CFighter::kTypeMonster, 7, 17);
        unit->addHurStater(status(BattleEffect::kTransform, 2), nullptr);
        // Drawing is switched off first, so the test can see whether the broadcast switches it
        // back on.
        unit->setIsDraw(false);
        unit->updatePvPbroadcast_Status(r.broadcast);
        EXPECT_EQ(unit->getStatusEffect().stateId == 0, r.cleared);
        EXPECT_EQ(unit->getStatusEffect().stateName.isEmpty(), r.cleared);
        EXPECT_EQ(front(unit, CFighter::kTagTransformed) == nullptr, r.sheepGone);
        EXPECT_EQ(unit->getIsDraw(), r.sheepGone);
        scene->removeElement(unit);
    }
}

TEST_F(BattleStatusTest, SettingAStatusResetsItsSkipsAndTheLineStatusShowsOnTheHud)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    // Three skips are set first, to show that setting the anchor resets them to 0.
    unit->setStatusEffect(status(BattleEffect::kFrozen, 1, 3));
    unit->setSkillInfo_action(BattleEffect::kAnchor, 2, 11, 12, 13);
    const Additional_state& s = unit->getStatusEffect();
    EXPECT_EQ(s.stateId, BattleEffect::kAnchor);
    EXPECT_EQ(s.turnsLeft, 2);
    EXPECT_EQ(s.skipCount, 0);
    // The three values are stored as given: 11 + 12 + 13 = 36.
    EXPECT_EQ(s.value1 + s.value2 + s.value3, 36);
    VIZeridu::SCNode* ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
    EXPECT_EQ(ui->getChildByTag(BattleUIMge::kTagLineCover), nullptr);
    // The line-animation status puts the guided line's cover on the game scene's UI node.
    unit->setSkillInfo_action(BattleEffect::kLineAnimation, 1, 0, 0, 0);
    EXPECT_NE(ui->getChildByTag(BattleUIMge::kTagLineCover), nullptr) << "the guided line's cover";
}

TEST_F(BattleStatusTest, WithoutItsArmatureAFreezeStillEndsTheTurnAndThaws)
{
    // Deleting the freeze armature's export file before the units are added means the ice node
    // cannot be built.
    std::remove((bundle.path() + "/common/ani/armature/object_1046/object_1046.ExportJson").c_str());
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    unit->addHurStater(status(BattleEffect::kFrozen, 1), attacker);
    EXPECT_EQ(front(unit, CFighter::kTagFrozen), nullptr);
    // Without the ice, the freezer's turn ends at once, with no frames pumped.
    EXPECT_EQ(turnEnds(), std::vector<int>{9});
    // With no skips set, a single hit thaws the unit and clears its status.
    unit->blastEffect_Hurt(BombSkillInfo(), 1, attacker);
    EXPECT_EQ(unit->getStatusEffect().stateId, 0);
    EXPECT_TRUE(playing(unit));
}

}  // namespace
