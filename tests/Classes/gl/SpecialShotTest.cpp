// Special shots: the series of a performance skill, the ultimate projectile and its replay, the
// charge animation of a charged shot, the end of the full-screen ultimate effect, and the charge
// effects on and at the unit.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleDevice.h"
#include "CCScheduler.h"
#include "GameScene.h"
#include "SCArmatureNode.h"
#include "SentLink.h"
#include "UseItemFixture.h"

using core2d::CCPoint;

namespace {

class SpecialShotTest : public vqtest::UseItemFixture {
protected:
    void SetUp() override
    {
        UseItemFixture::SetUp();
        // Torpedo 5001 charges into the ultimate effect "ult_a".
        std::vector<std::string> fields(28, "0");
        // Every field defaults to "0", and the loop below joins them with "|" and no leading
        // separator. The result is "5001|<look>|0|…|0|ult_a|ult_b", 28 fields in all.
        fields[0] = "5001", fields[1] = kShotLook, fields[26] = "ult_a", fields[27] = "ult_b";
        std::string torpedo;
        for (size_t i = 0; i < fields.size(); ++i)
            torpedo += (i ? "|" : "") + fields[i];
        writeTables(magicRow(31, kShotLook, 0, kBlastLook, 1, kBlastMove) + torpedo + "\n");
        // ASSERT_NO_FATAL_FAILURE ends SetUp when a preload fails, so no test runs without its
        // armatures.
        ASSERT_NO_FATAL_FAILURE(preload("object_1007", {"object_1007_01"}, vqtest::Rgba{200, 200, 255, 255}));
        ASSERT_NO_FATAL_FAILURE(preload("ult_a", {"ult_a_01"}, vqtest::Rgba{255, 0, 255, 255}));
        bundle.write("common/Audio/xuli_01.mp3", "sound");
    }
    void TearDown() override
    {
        // Clears the large-screen override so later tests see the device's own answer.
        BattleDevice::setLargeScreenTest(nullptr);
        UseItemFixture::TearDown();
    }
    void withChargeAnimations()
    {
        // Tests that skip this call exercise the path where the charge and ultimate animations are
        // absent.
        effectAnimations({201501, 201701, 600501, 202901, 203301, 203401, 7001, 203501, 205101, 205601});
    }

    // Runs up to n frames collecting (index, performance) of every new shot.
    std::vector<std::pair<int, bool>> shotsFired(int n)
    {
        // Starts empty, so the first pass reports shots already flying before the call as well as
        // new ones.
        std::set<uint32_t> seen;
        std::vector<std::pair<int, bool>> out;
        for (int i = 0; i < n; ++i) {
            for (SkillFighter* s : newShots(seen))
                out.push_back({s->getShotIndex(), s->getIsPerformance()});
            frames(1);
        }
        return out;
    }
    void removeShots()
    {
        // Removes all current shots, so later checks on shots() see only what a following call
        // fires.
        for (SkillFighter* s : shots())
            scene->removeElement(s);
    }
    VIZeridu::SCNode* hud() { return CMapMgr::getSingleton()->getGameScene()->getUINode(); }
    // Makes a hidden armature under the given tag on the HUD, standing in for one the HUD would
    // put up.
    VIZeridu::SCArmatureNode* effectArmature(int tag)
    {
        VIZeridu::SCArmatureNode* node = VIZeridu::SCArmatureNode::createWithJsonFile("ult_a");
        node->setTag(tag);
        node->setIsVisible(false);
        hud()->addChild(node);
        return node;
    }
    // A charged flag plus skill 5001 (the torpedo row built in SetUp) sends attackRun through the
    // ultimate-effect path.
    CFighter* chargedShooter(int id)
    {
        CFighter* unit = shooter(id, CFighter::kTypeMonster);
        unit->setCharged(true);
        unit->setCurBattleAttackSkill(5001, 0, 0, nullptr, 0);
        return unit;
    }
};

TEST_F(SpecialShotTest, ASeriesFiresItsShotIndexesInOrder)
{
    const struct {
        int kind;
        std::vector<int> indexes;
    } rows[] = {{2003, {1, 2, 0}}, {2002, {1, 0}}, {0, {0}}};
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        CFighter* unit = shooter(++id, CFighter::kTypeMonster);
        unit->getFighterInfo().skillInfo.column22 = r.kind;
        // Empty before autoExSkill, so the shot autoExSkill fires is counted too.
        std::set<uint32_t> seen;
        unit->autoExSkill(0);
        for (size_t i = 1; i <= r.indexes.size(); ++i)
            unit->SkillPerformanceattack(nullptr);
        std::vector<int> fired;
        for (SkillFighter* s : newShots(seen))
            fired.push_back(s->getShotIndex());
        // One call more than the series needs fires its last shot again.
        std::vector<int> expected = r.indexes;
        if (r.kind != 0)
            expected.push_back(0);
        EXPECT_EQ(fired, expected);
        removeShots();
        scene->removeElement(unit);
    }
}

TEST_F(SpecialShotTest, EachShotOfASeriesEndsIntoTheNextAndTheLastEndsTheTurn)
{
    CFighter* unit = armedShooter(7, CFighter::kTypeMonster);
    unit->getFighterInfo().skillInfo.column22 = 2003;
    unit->autoExSkill(0);
    // Over 420 frames no call drives the series, so each shot's end must fire the next one. The
    // turn then ends once, for unit 7.
    const auto fired = shotsFired(420);
    EXPECT_EQ(fired, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {0, false}}));
    EXPECT_EQ(turnEnds(), std::vector<int>{7});
}

TEST_F(SpecialShotTest, TheUltimateSeriesWrapsIntoItsProjectile)
{
    withChargeAnimations();
    CFighter* unit = shooter(7, CFighter::kTypePlayer);
    unit->getFighterInfo().skillInfo.column22 = 1000;
    unit->autoExSkill(0);
    // Discards the shot autoExSkill fired and records the cut-in count, so that only the
    // ultimate's own effects are measured.
    removeShots();
    const int cutInsBefore = cutIns();

    // A perform count of 255 makes the next call fire the ultimate and reset the count to 0.
    unit->setPerformCount(255);
    unit->SkillPerformanceattack(nullptr);
    EXPECT_EQ(unit->getPerformCount(), 0);
    const std::vector<SkillFighter*> flying = shots();
    ASSERT_EQ(flying.size(), 1u);
    SkillFighter* ultimate = flying[0];
    EXPECT_TRUE(ultimate->getIsPerformance());
    EXPECT_EQ(ultimate->getShotIndex(), 0);
    EXPECT_EQ(ultimate->getPosition().x, unit->getPosition().x + 140);
    EXPECT_EQ(ultimate->getSortKey(), 1000);
    // 205601 is one of the ids loaded by withChargeAnimations.
    EXPECT_EQ(ultimate->getSkillInfo().Particleid, 205601);
    EXPECT_TRUE(ultimate->getIsMapCenter());
    EXPECT_EQ(ultimate->getAttackFighterId(), 7);
    EXPECT_EQ(cutIns() - cutInsBefore, 1);

    // It trails bubbles and reports as a performance: a second ultimate, then the last shot.
    bool bubbles = false;
    // Seeded with the ultimate's id, so only shots fired after it are collected.
    std::set<uint32_t> seen{ultimate->m_uID};
    std::vector<std::pair<int, bool>> next;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        bubbles = bubbles || !explosions().empty();
        for (SkillFighter* s : newShots(seen))
            next.push_back({s->getShotIndex(), s->getIsPerformance()});
    }
    EXPECT_TRUE(bubbles);
    EXPECT_EQ(next, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}}));

    // Facing -x it starts 140 behind.
    CFighter* left = shooter(8, CFighter::kTypeMonster, 15, 10, CFighter::kFacingLeft);
    removeShots();
    // jueji1 fires the ultimate directly. Facing left, it starts at x − 140.
    left->jueji1();
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->getPosition().x, left->getPosition().x - 140);
}

TEST_F(SpecialShotTest, InPvPTheUltimateSendsItsKindAndAnOpponentsSeriesWaits)
{
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    pvp->isPvp1v1 = true;
    // Both ids being 7 makes it this client's own turn, so the ultimate is sent to the link.
    pvp->myId = pvp->actingId = 7;
    CFighter* unit = shooter(7, CFighter::kTypePlayer);
    unit->getFighterInfo().skillInfo.column22 = 1000;
    unit->autoExSkill(0);
    removeShots();
    // Drains earlier messages so take(1052) sees only what jueji1 sends.
    link.take();
    unit->jueji1();
    const std::vector<vqtest::Sent> sent = link.take(1052);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].values.size(), 9u);
    const CCPoint& at = unit->getPosition();
    // The start and, in the facing's place, the ultimate's kind.
    EXPECT_EQ(sent[0].values[6], static_cast<int>(at.x));
    EXPECT_EQ(sent[0].values[7], static_cast<int>(at.y));
    EXPECT_EQ(sent[0].values[8], 1000);

    // Another player's turn: the replayed series does not go on here.
    removeShots();
    // Another acting id makes it an opponent's turn, so ending the performance must not fire the
    // next shot within half a second.
    pvp->actingId = 99;
    unit->SkillPerformanceEnd(1);
    seconds(0.5);
    EXPECT_TRUE(shots().empty());

    // The replay of an opponent's ultimate sends nothing.
    link.take();
    // The replay fires shot 1 as a performance without sending message 1052.
    unit->pvpPerformanceCallAttackSkillEx();
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->getShotIndex(), 1);
    EXPECT_TRUE(shots()[0]->getIsPerformance());
    EXPECT_EQ(shots()[0]->getPosition().x, at.x + AutoPos_X(140));
    EXPECT_TRUE(link.take(1052).empty());
    // The battle singleton outlives the test, so the 1v1 flag is cleared here.
    pvp->isPvp1v1 = false;
}

TEST_F(SpecialShotTest, TheChargeAnimationDarkensTheMapForItsTimeAndReplacesItsSound)
{
    CFighter* unit = shooter(7, CFighter::kTypePlayer);

    // Without its animation the sound plays and the charge still ends (the map's tint is
    // MapTintTest's).
    clearSounds();
    unit->sotpSkillAnrAction();
    EXPECT_EQ(unit->getUINode()->getChildByTag(CFighter::kTagSkillCharge), nullptr);
    EXPECT_EQ(sounds(), std::vector<std::string>{"xuli_01.mp3"});
    EXPECT_NE(unit->getChargeSoundId(), 0u);
    seconds(2.5);
    // With no animation, the charge's sound id returns to 0 within 2.5 s.
    EXPECT_EQ(unit->getChargeSoundId(), 0u);

    withChargeAnimations();
    clearSounds();
    unit->sotpSkillAnrAction();
    const unsigned first = unit->getChargeSoundId();
    // A second charge must stop the first one's sound before playing its own. The filter keeps
    // only stops of the first id, so the order reads play, stop, play.
    unit->sotpSkillAnrAction();  // a second charge while the first still sounds
    const auto calls = SoundKit::RecordingAudioEngine::calls();
    std::vector<std::string> order;
    for (const auto& c : calls)
        if (c.op == "playEffect" || (c.op == "stopEffect" && c.id == first))
            order.push_back(c.op);
    EXPECT_EQ(order, (std::vector<std::string>{"playEffect", "stopEffect", "playEffect"}));

    core2d::CCNode* charge = unit->getUINode()->getChildByTag(CFighter::kTagSkillCharge);
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->getScale(), 3.5f);
    EXPECT_TRUE(at(charge->getPosition(), AutoPos(0, -10).x, AutoPos(0, -10).y));
    seconds(2.3);
    EXPECT_NE(unit->getUINode()->getChildByTag(CFighter::kTagSkillCharge), nullptr);
    // Read after both charges, so this is the second charge's sound id, and the last stop must be
    // for it.
    const unsigned second = unit->getChargeSoundId();
    seconds(0.2);
    EXPECT_EQ(unit->getUINode()->getChildByTag(CFighter::kTagSkillCharge), nullptr);
    EXPECT_EQ(unit->getChargeSoundId(), 0u);
    const auto stops = SoundKit::RecordingAudioEngine::callsOf("stopEffect");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back().id, second);
}

TEST_F(SpecialShotTest, TheUltimateEffectsEndRestartsTheQueue)
{
    // The skill's opening armature ("ult_b") is not loaded here, so the test puts one up; the
    // HUD puts the ultimate effect ("ult_a") up itself, hidden, as the attack runs.
    VIZeridu::SCArmatureNode* first = effectArmature(CFighter::kTagUltimateFirst);
    CFighter* unit = chargedShooter(7);
    unit->attackRun(0, 1.0f);
    auto* second = dynamic_cast<VIZeridu::SCArmatureNode*>(hud()->getChildByTag(CFighter::kTagUltimateSecond));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isVisible());
    // START events from either end callback must not restart the queue, and the first armature
    // stays under its tag.
    unit->jujiEffectEnd2(nullptr, core2d::START, "");
    unit->jujiEffectEnd(nullptr, core2d::START, "");
    EXPECT_TRUE(shotsFired(30).empty()) << "the queue waits for the effect; only ends count";
    EXPECT_EQ(hud()->getChildByTag(CFighter::kTagUltimateFirst), first);

    // The HUD plays the first armature with the unit's call-back.
    first->setSelectorOnAnimationEvent(unit, movementEvent_selector(CFighter::jujiEffectEnd2));
    first->playWithName("ult_a_01");
    bool secondPlayed = false;
    int firedAt = -1;
    std::set<uint32_t> seen;
    // The loop stops at the first new shot or after 90 frames, so by the checks that follow both
    // armatures must already be gone.
    for (int i = 0; i < 90 && firedAt < 0; ++i) {
        frames(1);
        if (hud()->getChildByTag(CFighter::kTagUltimateSecond) == second && second->isVisible() &&
            second->getArmature() && second->getArmature()->getAnimation()->getCurrentMovementID() == "ult_a_01")
            secondPlayed = true;
        if (!newShots(seen).empty())
            firedAt = i;
    }
    EXPECT_EQ(hud()->getChildByTag(CFighter::kTagUltimateFirst), nullptr);
    EXPECT_TRUE(secondPlayed) << "the second armature shows the skill's ultimate effect";
    EXPECT_GT(firedAt, 0) << "the second armature's end restarts the queue";
    EXPECT_EQ(hud()->getChildByTag(CFighter::kTagUltimateSecond), nullptr);
}

TEST_F(SpecialShotTest, WithoutTheEffectsArmaturesTheQueueStillGoesOn)
{
    // No second armature: the first one's end restarts the queue.
    effectArmature(CFighter::kTagUltimateFirst);
    CFighter* waiting = chargedShooter(7);
    waiting->attackRun(0, 1.0f);
    EXPECT_TRUE(shotsFired(30).empty());
    // A COMPLETE event from the first armature alone restarts the queue when there is no second
    // armature.
    waiting->jujiEffectEnd2(nullptr, core2d::COMPLETE, "");
    EXPECT_EQ(shotsFired(30).size(), 1u);
    removeShots();

    // None at all: the charged shot fires at once.
    CFighter* unit = chargedShooter(8);
    unit->setPosition(CCPoint(waiting->getPosition().x, waiting->getPosition().y + 200));
    unit->attackRun(0, 1.0f);
    EXPECT_EQ(shotsFired(30).size(), 1u);
}

TEST_F(SpecialShotTest, TheChargeEffectShowsOnTheLargeScreenByItsType)
{
    withChargeAnimations();
    const struct {
        bool large;
        const char* type;
        const char* effect;
        bool armature, frames;
        float x, y;
    } rows[] = {
        {true, "1", "object_1007", true, false, -20, 80},
        {true, "2", "205101", false, true, 90, -115},
        {false, "1", "object_1007", false, false, 0, 0},
        {true, "3", "object_1007", false, false, 0, 0},
    };
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.type) + (r.large ? " large" : " small"));
        // The unary + turns each capture-free lambda into a plain function pointer, so both
        // branches of the conditional share one type.
        BattleDevice::setLargeScreenTest(r.large ? +[] { return true; } : +[] { return false; });
        // Pre-incremented ids give each row its own unit, 21 to 24.
        CFighter* unit = shooter(++id, CFighter::kTypeMonster);
        unit->getFighterInfo().skillInfo.text24 = r.type;
        unit->getFighterInfo().skillInfo.text25 = r.effect;
        unit->XuLiBuf();
        core2d::CCNode* shown = unit->getUINode()->getChildByTag(CFighter::kTagChargeEffect);
        EXPECT_EQ(dynamic_cast<VIZeridu::SCArmatureNode*>(shown) != nullptr, r.armature);
        EXPECT_EQ(dynamic_cast<VIZeridu::SCAnimationNode*>(shown) != nullptr, r.frames);
        // The position is checked only for rows that show a node.
        if (shown) {
            EXPECT_TRUE(at(shown->getPosition(), r.x, r.y));
        }
        // Must leave no node under the tag in every row, including those where none was shown.
        unit->removeXuLiBuf();
        EXPECT_EQ(unit->getUINode()->getChildByTag(CFighter::kTagChargeEffect), nullptr);
    }
}

TEST_F(SpecialShotTest, TheChargeGatheringStandsAtTheUnitUntilItsDisplayEnds)
{
    CFighter* unit = shooter(7, CFighter::kTypePlayer);
    clearSounds();
    unit->showSPxuliBuf();
    const std::vector<MapobjFighter*> shown = explosions();
    ASSERT_EQ(shown.size(), 1u);
    MapobjFighter* gathering = shown[0];
    EXPECT_TRUE(at(gathering->getPosition(), unit->getPosition().x, unit->getPosition().y));
    // The gathering is expected at sort key 1600 and at the unit's own position.
    EXPECT_EQ(gathering->getSortKey(), 1600);
    EXPECT_STREQ(gathering->getMovementName().getData(), "object_1007_01");
    EXPECT_EQ(sounds(), std::vector<std::string>{"xuli_01.mp3 (looped)"});
    // After 1.5 s its display has ended, and exactly one stopEffect has ended the looped charge
    // sound.
    seconds(1.5);
    EXPECT_TRUE(explosions().empty()) << "its display has ended";
    EXPECT_EQ(SoundKit::RecordingAudioEngine::callsOf("stopEffect").size(), 1u);
}

}  // namespace
