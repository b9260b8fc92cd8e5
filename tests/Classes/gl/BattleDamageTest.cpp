// How battle units take damage and heal: the counting damage number, the three hit paths with
// their reactions, sounds and deaths, the removal of a dead unit, the tutorial's final hit,
// burning and the anchor, healing and move points, and the reactions at a turn's end.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleDamage.h"
#include "CombatFixture.h"
#include "ItemProcessor.h"
#include "SCImage.h"
#include "SCDragNode.h"
#include "SCLabel.h"

using core2d::CCNode;
using core2d::CCPoint;
using vqtest::Rgba;

namespace {

// CombatFixture adds the screen, sound, turn-end and death logs read below; TearDown purges
// ItemProcessor because one test turns its energy bubbles on.
class BattleDamageTest : public vqtest::CombatFixture {
protected:
    void TearDown() override
    {
        ItemProcessor::purgeSingleton();
        CombatFixture::TearDown();
    }
protected:
    // The unit's UI child with the tag, or null when there is none.
    CCNode* front(CFighter* unit, int tag) { return unit->getUINode()->getChildByTag(tag); }

    // The number the unit's damage node shows, read from the screen (-1: no node).
    int64_t shownNumber(CFighter* unit)
    {
        CCNode* node = front(unit, CFighter::kTagDamageNumber);
        if (!node)
            return -1;
        // Digits are pitch wide and centred as a row on AutoPos(0, 100); e.g. for three digits the
        // samples fall at left + 0.5, 1.5 and 2.5 pitch, each at at.y + 28 below the unit.
        const float pitch = 41 - AutoPos_X(12);
        const unsigned count = node->getChildrenCount();
        const CCPoint at = AutoPos(0, 100);
        const float left = at.x - pitch * static_cast<float>(count) / 2;
        // A node with no children skips the loop and reads as 0, the value of the digitless first
        // node.
        int64_t value = 0;
        for (unsigned i = 0; i < count; ++i) {
            const Rgba p = pixelAtMap(unit->getPosition().x + left + pitch * (static_cast<float>(i) + 0.5f),
                                      unit->getPosition().y - (at.y + 28));
            int digit = -1;
            // If a pixel matches more than one digit colour, the highest digit wins.
            for (int d = 0; d < 10; ++d)
                if (looksLike(p, digitColour(d)))
                    digit = d;
            // A pixel matching no digit colour makes the whole reading −2, which countedNumbers
            // skips.
            if (digit < 0)
                return -2;
            value = value * 10 + digit;
        }
        return value;
    }
    // The values the damage number shows one after the other until it goes.
    std::vector<int64_t> countedNumbers(CFighter* unit, int maxFrames = 600)
    {
        std::vector<int64_t> seen;
        for (int i = 0; i < maxFrames; ++i) {
            frames(1);
            const int64_t n = shownNumber(unit);
            // Steps one frame at a time and keeps each new value; −1 after a value was seen means
            // the node has gone and ends the count, and consecutive repeats are kept once.
            if (n == -1 && !seen.empty())
                break;
            if (n >= 0 && (seen.empty() || seen.back() != n))
                seen.push_back(n);
        }
        return seen;
    }
    // The unit's armature movements one after the other over the frames.
    static std::vector<std::string> movementsOver(CFighter* unit, int n, void (*each)(int) = nullptr)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            const std::string name = unit->getMovementName().getData();
            if (seen.empty() || seen.back() != name)
                seen.push_back(name);
            if (each)
                each(i);
            tick(1.0f / 60);
        }
        return seen;
    }
};

// Each number counts up by its step past the damage, then shows the exact value: 5 goes by 1 to 6,
// 49 by 3 to 51, 50 by 5 to 55 and 1234 by 123 to 1353, before settling on the damage itself.
TEST_F(BattleDamageTest, TheNumberCountsByItsStepPastTheDamageThenShowsIt)
{
    const struct {
        unsigned damage;
        std::vector<int64_t> shown;  // after the first node, which has no digits (0)
    } rows[] = {
        {5, {0, 1, 2, 3, 4, 5, 6, 5}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9}},
        {10, {0, 3, 6, 9, 12, 10}},
        {49, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 49}},
        {50, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 50}},
        {1234, {0, 123, 246, 369, 492, 615, 738, 861, 984, 1107, 1230, 1353, 1234}},
    };
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.damage);
        // A fresh id per row keeps each row's unit apart from the ones removed before it.
        CFighter* unit = addUnit(kRedUnit, ++id, CFighter::kTypeMonster, 7, 17);
        unit->doDamage(r.damage, false, CFighter::kFacingRight);
        EXPECT_EQ(countedNumbers(unit), r.shown);
        EXPECT_EQ(front(unit, CFighter::kTagDamageNumber), nullptr) << "gone after the exact value";
        // doDamage's number is display only here: the unit keeps its 100 HP.
        EXPECT_EQ(unit->getFighterInfo().nCurrLife, 100) << "the number alone takes no HP";
        scene->removeElement(unit);
    }
}

TEST_F(BattleDamageTest, AnAmountBeyondTheIntRangeIsWhatShowsLast)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    // 3000000000 lies above INT_MAX, so the count has to run in a wider range than int to end on
    // the amount.
    const unsigned amount = 3000000000u;
    unit->doDamage(amount, false, CFighter::kFacingRight);
    const std::vector<int64_t> shown = countedNumbers(unit);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), amount);
    for (int64_t n : shown)
        EXPECT_LE(n, int64_t{UINT32_MAX}) << "the count stays within what a number can show";

    scene->removeElement(unit);
    CFighter* most = addUnit(kRedUnit, 8, CFighter::kTypeMonster, 7, 17);
    // UINT32_MAX itself also ends on the exact value without the count going past it.
    most->doDamage(UINT32_MAX, false, CFighter::kFacingRight);
    const std::vector<int64_t> top = countedNumbers(most);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.back(), int64_t{UINT32_MAX});
}

TEST_F(BattleDamageTest, AHitBelowZeroNeitherHealsNorRevives)
{
    enum Path { kShot, kBlast, kServer };
    // A torpedo of 300 without attack against defence 1500 works out below zero.
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    attacker->getFighterInfo().nAtk = 0;
    attacker->getFighterInfo().battleTorpedoinfo.powerExtra = 300;
    CFighter* probe = addUnit(kRedUnit, 10, CFighter::kTypeMonster, 4, 5);
    probe->getFighterInfo().nDef = 1500;
    // The probe is only used to work out the formula's −15 and leaves the map before the rows run.
    const int formula = battleRecordDamage(attacker, probe, 0);
    ASSERT_EQ(formula, -15);
    scene->removeElement(probe);

    const struct {
        Path path;
        int life, damage;
    } rows[] = {
        {kShot, 1000, -6},        {kBlast, 1000, formula}, {kServer, 1000, formula},
        {kShot, 0, -25},          {kBlast, 0, -25},        {kServer, 0, -25},
        {kShot, 1000, INT_MIN},   {kBlast, 1000, INT_MIN}, {kServer, 1000, INT_MIN},
    };
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.path) + " " + std::to_string(r.life) + " " + std::to_string(r.damage));
        CFighter* unit = addUnit(kRedUnit, ++id, CFighter::kTypeMonster, 7, 17);
        unit->getFighterInfo().nMaxLife = 1000;
        unit->getFighterInfo().nCurrLife = r.life;
        switch (r.path) {
        case kShot: unit->skill_Hurt(BombSkillInfo(), r.damage, attacker); break;
        case kBlast: unit->blastEffect_Hurt(BombSkillInfo(), r.damage, attacker); break;
        case kServer: unit->pvp_Effect_Hurt(r.damage, attacker); break;
        }
        EXPECT_EQ(unit->getFighterInfo().nCurrLife, r.life);
        const std::vector<int64_t> shown = countedNumbers(unit);
        // A negative amount taken as unsigned would count toward the top of the range, so every
        // shown value is bounded by 1.
        for (int64_t n : shown)
            EXPECT_LE(n, 1) << "no number counts toward the top of the range";
        // A unit at 0 HP can already have left the map, so it is removed only while it is still
        // found.
        if (BattleMge::getSingleton()->getcurBattlePlay(id))
            scene->removeElement(unit);
    }
}

TEST_F(BattleDamageTest, ABurnOfANegativeValueDoesNotHeal)
{
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    // The burn belongs to the attacker's turn; the blast of 0 precedes the burn as in the other
    // burn tests.
    BattleMge::getSingleton()->burnUnitId = 9;
    unit->blastEffect_Hurt(BombSkillInfo(), 0, attacker);
    unit->hurtBurnDamage(2, -15);
    // 2.5 s covers the ticks at 1.0 and 2.2 s; burnTurns back at 0 shows both ran, yet the −15
    // ticks add no HP.
    seconds(2.5);
    EXPECT_EQ(BattleMge::getSingleton()->burnTurns, 0) << "both ticks came";
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 100);
}

TEST_F(BattleDamageTest, DirectDamageAndTheTutorialsFinalHitTakeTheHp)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    // Facing 99 is a plain hit: 30 HP come off and the unit plays hit01; UINT_MAX then floors the
    // HP at 0.
    unit->doDamage(30, false, 99);
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 70);
    EXPECT_EQ(movementsOver(unit, 30), (std::vector<std::string>{"stand01", "hit01", "stand01"}));
    unit->doDamage(UINT_MAX, false, 99);
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 0) << "never below 0";

    CFighter* last = addUnit(kRedUnit, 8, CFighter::kTypeMonster, 12, 17);
    const int killsLeft = Novicebattle::getSingleton()->killsLeft;
    // Facing 98 is the tutorial's final hit: the HP still drop only by 30, but the unit plays
    // dead01, the tutorial counts one kill less and the unit leaves the map while unit 7 stays.
    last->doDamage(30, false, 98);
    EXPECT_EQ(last->getFighterInfo().nCurrLife, 70);
    EXPECT_EQ(movementsOver(last, 30), (std::vector<std::string>{"stand01", "dead01", "stand01"}));
    EXPECT_EQ(Novicebattle::getSingleton()->killsLeft, killsLeft - 1) << "the tutorial counts the kill";
    EXPECT_EQ(BattleMge::getSingleton()->getcurBattlePlay(8), nullptr) << "the tutorial's last foe leaves the map";
    EXPECT_NE(BattleMge::getSingleton()->getcurBattlePlay(7), nullptr);
}

TEST_F(BattleDamageTest, EachHitPathTakesTheHpAndQueuesItsReaction)
{
    enum Path { kShot, kBlast, kServer };
    const struct {
        const char* name;
        Path path;
        const char* look;
        int kind, type;
        bool transformed;
        int damage, hurtAction;
        int hpAfter, manaAfter, spAfter, killed;
        std::vector<std::string> movements;  // over 1.5 s
        // removed tells whether the unit has left the map once the movements and the following 1.1
        // s are over.
        bool removed;
    } rows[] = {
        {"shot", kShot, kRedUnit, 0, CFighter::kTypeMonster, false, 30, 8, 70, 95, 0, 0,
         {"stand01", "hit01", "laugh01", "stand01"}, false},
        {"lethal shot", kShot, kRedUnit, 0, CFighter::kTypeMonster, false, 100, 8, 0, 95, 0, 1,
         {"stand01", "dead01", "stand01"}, true},
        {"blast", kBlast, kRedUnit, 0, CFighter::kTypeMonster, false, 30, 8, 70, 100, 0, 0,
         {"stand01", "hit01", "stand01"}, false},
        {"lethal blast", kBlast, kRedUnit, 0, CFighter::kTypeMonster, false, 100, 0, 0, 95, 10, 0,
         {"stand01", "dead01", "stand01"}, true},
        {"server's hit", kServer, kRedUnit, 0, CFighter::kTypeMonster, false, 30, 0, 70, 95, 0, 0,
         {"stand01", "hit01", "stand01"}, false},
        // The server's lethal hit leaves the record to the server's own update.
        {"server's lethal hit", kServer, kRedUnit, 0, CFighter::kTypeMonster, false, 100, 0, 100, 95, 0, 0,
         {"stand01", "dead01", "stand01"}, true},
        // A boss stands with stand02 and is hit with hit01 above half its HP; below half it
        // stands with stand04 at once and is hit with hit03.
        {"boss shot", kShot, kBlueBoss, 2, CFighter::kTypeMonster, false, 30, 8, 70, 95, 0, 0,
         {"stand02", "hit01", "stand02"}, false},
        {"boss shot below half", kShot, kBlueBoss, 2, CFighter::kTypeMonster, false, 60, 8, 40, 95, 0, 0,
         {"stand04", "hit03", "stand04"}, false},
        {"lethal blast on a boss", kBlast, kBlueBoss, 2, CFighter::kTypeMonster, false, 100, 0, 0, 95, 10, 0,
         {"stand02", "dead01", "stand02"}, true},
        {"transformed, shot", kShot, kRedUnit, 0, CFighter::kTypeMonster, true, 30, 8, 70, 95, 0, 0, {"stand01"}, false},
        {"transformed, lethal blast", kBlast, kRedUnit, 0, CFighter::kTypeMonster, true, 100, 0, 0, 95, 10, 0,
         {"stand01"}, true},
        {"player's unit, blast", kBlast, kRedUnit, 0, CFighter::kTypePlayer, false, 30, 0, 70, 95, 0, 0,
         {"stand01", "hit01", "stand01"}, false},
        {"damage of the whole range", kShot, kRedUnit, 0, CFighter::kTypeMonster, false, INT_MAX, 0, 0, 95, 0, 1,
         {"stand01", "dead01", "stand01"}, true},
    };
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    // A digit strip for the damage image is made before any hit draws a number.
    digitStrip("common/img/img1220.pn", 2, 2);
    ItemProcessor::getSingleton()->setEnergyBubbles(true);
    BombSkillInfo skill;
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        clearTurnEnds();
        CFighter* unit = addUnit(r.look, ++id, r.type, 7, 17, r.kind);
        // Only the player row makes its unit the current player; other rows set 0 so that no unit
        // is current.
        BattleMge::getSingleton()->setcurPlayID(r.type == CFighter::kTypePlayer ? id : 0);
        unit->getFighterInfo().nCurrMana = 95;
        unit->getFighterInfo().nMaxMana = 200;
        // The status with this id turns the unit so that it shows only stand01 whatever the hit.
        if (r.transformed) {
            Additional_state sheep;
            sheep.stateId = 10500000;
            unit->setStatusEffect(sheep);
        }
        skill.hurtTargetAction = r.hurtAction;
        const int scoreBefore = attacker->getHitScore();
        switch (r.path) {
        case kShot: unit->skill_Hurt(skill, r.damage, attacker); break;
        case kBlast: unit->blastEffect_Hurt(skill, r.damage, attacker); break;
        // The server's hit is given no attacker, so no hit score is added for it.
        case kServer: unit->pvp_Effect_Hurt(r.damage, nullptr); break;
        }
        EXPECT_EQ(unit->getFighterInfo().nCurrLife, r.hpAfter);
        EXPECT_EQ(unit->getFighterInfo().nCurrMana, r.manaAfter);
        EXPECT_EQ(unit->getSp(), r.spAfter);
        EXPECT_EQ(unit->getKilled(), r.killed);
        EXPECT_EQ(attacker->getHitScore(), scoreBefore + (r.path == kServer ? 0 : 1));
        // The hit flash appears for shots and blasts only and is gone once the movements have
        // played.
        EXPECT_EQ(front(unit, CFighter::kTagHurtFlash) != nullptr, r.path != kServer) << "the hit flash";
        // Energy bubbles are sent only when the hit unit is the current player.
        EXPECT_EQ(bubbles(), r.type == CFighter::kTypePlayer ? 5 : 0);
        EXPECT_EQ(movementsOver(unit, 90), r.movements);
        EXPECT_EQ(front(unit, CFighter::kTagHurtFlash), nullptr) << "the flash goes when it has played";
        // The extra 1.1 s lets the bubbles reach the gauge and a dead unit leave the map.
        seconds(1.1);
        // The player's hit sends the energy bubbles (the item service's flag is on), which
        // have reached the gauge by now.
        if (r.type == CFighter::kTypePlayer) {
            EXPECT_EQ(unit->getSp(), r.spAfter + 25);
        }
        EXPECT_EQ(BattleMge::getSingleton()->getcurBattlePlay(id) == nullptr, r.removed);
        if (r.removed) {
            EXPECT_EQ(deaths(), std::vector<int>{id});
            // A shot's kill ends the turn through the shot's own end; the server's hit names no
            // attacker.
            const int ender = r.path == kServer ? 0 : 9;
            // A kill counted in killed ends no turn here; any other removal ends the turn of the
            // attacker, or of id 0 when there was none.
            EXPECT_EQ(turnEnds(), r.killed ? std::vector<int>{} : std::vector<int>{ender});
        } else {
            // A surviving unit is removed so the next row's unit is alone on cell 7,17.
            scene->removeElement(unit);
        }
    }
    ItemProcessor::purgeSingleton();
}

TEST_F(BattleDamageTest, AShotOnABusyUnitIsIgnored)
{
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    unit->MissLaugh();  // two stands queued
    // The unit is busy with queued actions, so the shot is ignored: no HP taken and no score for
    // the attacker.
    unit->skill_Hurt(BombSkillInfo(), 30, attacker);
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 100);
    EXPECT_EQ(attacker->getHitScore(), 0);
    // Still busy, so this one is ignored as well; once removeAllActions clears the queue, the
    // unit's hit on itself sets its own score to −1.
    unit->skill_Hurt(BombSkillInfo(), 30, unit);  // hurting itself counts against it
    unit->removeAllActions();
    unit->skill_Hurt(BombSkillInfo(), 30, unit);
    EXPECT_EQ(unit->getHitScore(), -1);
}

TEST_F(BattleDamageTest, HurtAndDeathSoundsComeFromTheUnitsSet)
{
    const struct {
        const char* hurt;
        const char* death;
        int damage;
        std::vector<std::string> played;
    } rows[] = {
        {"hurt_a", "die_b", 30, {"blow_02.mp3"}},  // sounds[4] first, see below
        {"hurt_a.mp3", "die_b", 30, {"blow_02.mp3"}},
        {"h", "die_b", 30, {"blow_02.mp3"}},
        {"hurt_a", "die_b", 100, {"die_b.mp3"}},
        {"hurt_a", "d", 100, {}},
    };
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.hurt) + " " + r.death + " " + std::to_string(r.damage));
        CFighter* unit = addUnit(kRedUnit, ++id, CFighter::kTypeMonster, 7, 17);
        playSound_Data set;
        set.sounds[playSound_Data::kHurtSound] = r.hurt;
        set.sounds[playSound_Data::kDeathSound] = r.death;
        unit->setSoundData(set);
        clearSounds();
        unit->skill_Hurt(BombSkillInfo(), r.damage, attacker);
        std::vector<std::string> expected = r.played;
        // A non-lethal hit first plays the hurt sound, with .mp3 added when the name lacks it,
        // unless the name is shorter than two characters; then blow_02.mp3. A lethal hit plays
        // only the death sound, and none for the one-letter "d".
        if (r.damage < 100 && std::string(r.hurt).size() >= 2)
            expected.insert(expected.begin(), "hurt_a.mp3");
        EXPECT_EQ(sounds(), expected);
        scene->removeElement(unit);
    }
}

TEST_F(BattleDamageTest, BurnTicksComeOneAfterTheOtherAndTheLastReleasesTheTurn)
{
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    BattleMge* battle = BattleMge::getSingleton();
    // The burn is credited to attacker 9; the blast of 5 takes the unit to 95 HP before any tick.
    battle->burnUnitId = 9;
    unit->blastEffect_Hurt(BombSkillInfo(), 5, attacker);
    // Three ticks of 10 raise burnTurns to 1 and put one flame per tick, tagged kTagBurn + i,
    // beside the unit.
    unit->hurtBurnDamage(3, 10);
    EXPECT_EQ(battle->burnTurns, 1);
    for (int i = 0; i < 3; ++i) {
        CCNode* flame = front(unit, CFighter::kTagBurn + i);
        ASSERT_NE(flame, nullptr) << i;
        const CCPoint at = flame->getPosition();
        EXPECT_GE(at.x, AutoPos_X(250));
        EXPECT_LT(at.x, AutoPos_X(300));
        EXPECT_LT(std::abs(at.y), AutoPos_Y(50));
    }
    clearTurnEnds();
    // Ticks after 1.0, 2.2 and 3.4 s.
    const struct {
        double at;
        int hp;
    } steps[] = {{0.95, 95}, {1.05, 85}, {2.15, 85}, {2.25, 75}, {3.35, 75}, {3.45, 65}};
    double now = 0;
    for (const auto& s : steps) {
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(unit->getFighterInfo().nCurrLife, s.hp) << "at " << s.at << " s";
    }
    EXPECT_EQ(battle->burnTurns, 0);
    // Only the last tick releases the turn, once, for the attacker; its score counts the blast and
    // the three ticks.
    EXPECT_EQ(turnEnds(), std::vector<int>{9});
    EXPECT_EQ(attacker->getHitScore(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(front(unit, CFighter::kTagBurn + i), nullptr);
}

TEST_F(BattleDamageTest, ABurnOutlivesItsAttacker)
{
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    BattleMge::getSingleton()->burnUnitId = 9;
    unit->blastEffect_Hurt(BombSkillInfo(), 5, attacker);
    unit->hurtBurnDamage(2, 10);
    seconds(1.1);
    // The attacker leaves the battle and is freed before the last tick.
    scene->removeElement(attacker);
    // Clearing the release pool frees the removed attacker before the second tick at 2.2 s.
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    clearTurnEnds();
    seconds(1.3);
    // The tick still takes its 10 HP (95, 85, 75), and the turn it releases names id 0 because the
    // attacker is gone.
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 75);
    EXPECT_EQ(turnEnds(), std::vector<int>{0});
}

TEST_F(BattleDamageTest, AUnitThatBurnsToDeathReleasesTheTurnWhenItLeaves)
{
    CFighter* attacker = addUnit(kGreenUnit, 9, CFighter::kTypePlayer, 2, 5);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    BattleMge* battle = BattleMge::getSingleton();
    battle->burnUnitId = 9;
    unit->blastEffect_Hurt(BombSkillInfo(), 40, attacker);
    // The blast takes 40 (60 HP left) and the first tick at 1.0 s another 50, so the second tick
    // reaches 0.
    unit->hurtBurnDamage(3, 50);  // the second tick, at 2.2 s, kills
    seconds(2.3);
    EXPECT_EQ(unit->getFighterInfo().nCurrLife, 0);
    EXPECT_EQ(battle->burnTurns, 1);
    // The unit leaves about a second after dying, before the third tick at 3.4 s, and that removal
    // brings burnTurns to 0 while the attacker's turn ends only once.
    seconds(1.5);  // removed a second after its death, before the third tick
    EXPECT_EQ(battle->getcurBattlePlay(7), nullptr);
    EXPECT_EQ(battle->burnTurns, 0);
    EXPECT_EQ(turnEnds(), (std::vector<int>{9}))
        << "the burn's release ends the attacker's turn; the removal does not end it again";
}

TEST_F(BattleDamageTest, ABurnWithoutTicksReleasesItsCountAtOnce)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    BattleMge* battle = BattleMge::getSingleton();
    battle->burnUnitId = 7;
    battle->burnTurns = 1;  // another unit still burns
    // A tick count of 0 or below draws no flame, leaves burnTurns at the 1 set above and ends no
    // turn.
    unit->hurtBurnDamage(0, 10);
    EXPECT_EQ(battle->burnTurns, 1);
    unit->hurtBurnDamage(-4, 10);
    EXPECT_EQ(battle->burnTurns, 1);
    EXPECT_EQ(front(unit, CFighter::kTagBurn), nullptr);
    EXPECT_TRUE(turnEnds().empty());
}

TEST_F(BattleDamageTest, TheAnchorDropsThenCountsItsTurnsDown)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 7, 17);
    BattleMge* battle = BattleMge::getSingleton();
    battle->burnUnitId = 7;
    battle->burnTurns = 1;
    // add_Anchor(2) places the anchor at AutoPos(-90, -30) and marks the unit anchored; 0.3 s
    // later the drop takes burnTurns from 1 to 0 and ends the turn of burnUnitId 7.
    unit->add_Anchor(2);
    CCNode* anchor = front(unit, CFighter::kTagAnchor);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->getPosition().x, AutoPos(-90, -30).x);
    EXPECT_EQ(anchor->getPosition().y, AutoPos(-90, -30).y);
    EXPECT_TRUE(unit->getAnchored());
    seconds(0.3);
    EXPECT_EQ(battle->burnTurns, 0) << "the drop releases the turn";
    EXPECT_EQ(turnEnds(), std::vector<int>{7});
    // updateAnchor counts 2 down to 1 and keeps the node; upHurStater counts down to 0, which
    // clears the anchored mark and removes the node.
    unit->updateAnchor();
    EXPECT_EQ(unit->getAnchorTurns(), 1);
    EXPECT_NE(front(unit, CFighter::kTagAnchor), nullptr);
    unit->upHurStater();  // each turn start counts it down too
    EXPECT_FALSE(unit->getAnchored());
    EXPECT_EQ(unit->getAnchorTurns(), 0);
    EXPECT_EQ(front(unit, CFighter::kTagAnchor), nullptr);
}

TEST_F(BattleDamageTest, HealingAndMovePointsStopAtTheirMaxima)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 7, 17);
    battleFighterInfo& info = unit->getFighterInfo();
    info.nCurrLife = 50;
    const size_t before = unit->getUINode()->getChildrenCount();
    // addlife adds a sparkle and a number under the unit's UI node and caps the HP at nMaxLife: 50
    // + 30 = 80, then 80 + 30 stops at 100.
    unit->addlife(30);
    EXPECT_EQ(info.nCurrLife, 80);
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), before + 2) << "the sparkle and the number";
    unit->addlife(30);
    EXPECT_EQ(info.nCurrLife, 100);
    seconds(0.7);
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), before) << "both gone after 0.6 s";
    info.nCurrLife = INT_MAX - 1;
    info.nMaxLife = INT_MAX;
    // INT_MAX − 1 plus INT_MAX must not overflow; it stops at nMaxLife, here INT_MAX.
    unit->addlife(INT_MAX);
    EXPECT_EQ(info.nCurrLife, INT_MAX);

    info.nCurrMana = 50;
    info.nMaxMana = 100;
    // addman adds 30 mana and stops at nMaxMana: 50 to 80, then 100.
    unit->addman();
    EXPECT_EQ(info.nCurrMana, 80);
    unit->addman();
    EXPECT_EQ(info.nCurrMana, 100);
}

TEST_F(BattleDamageTest, AtItsTurnsEndAUnitReactsToHowItsHitsWent)
{
    const struct {
        const char* look;
        int kind;
        int selfHits, otherHits;
        std::vector<std::string> movements;
        std::vector<std::string> played;
    } rows[] = {
        {kRedUnit, 0, 0, 1, {"stand01", "win01", "stand01"}, {"laugh_05.mp3"}},
        {kRedUnit, 0, 1, 0, {"stand01"}, {"Double fire.mp3"}},
        {kRedUnit, 0, 0, 0, {"stand01"}, {"afraid_01.mp3"}},
        {kBlueBoss, 2, 0, 1, {"stand02", "stand01", "stand02"}, {}},
    };
    // A second monster that the unit can hit, so hits on another are counted apart from hits on
    // itself.
    CFighter* other = addUnit(kGreenUnit, 9, CFighter::kTypeMonster, 2, 5);
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(id);
        CFighter* unit = addUnit(r.look, ++id, CFighter::kTypeMonster, 7, 17, r.kind);
        // Blasts of 0 credit hits without taking HP: one on the unit itself, or one on the other
        // monster with the unit as attacker.
        for (int i = 0; i < r.selfHits; ++i)
            unit->blastEffect_Hurt(BombSkillInfo(), 0, unit);
        for (int i = 0; i < r.otherHits; ++i)
            other->blastEffect_Hurt(BombSkillInfo(), 0, unit);
        // The hits' own reactions are played out, and the logs cleared, before setExpression(0)
        // runs at the turn's end.
        frames(40);
        clearSounds();
        clearTurnEnds();
        unit->setExpression(0);
        EXPECT_EQ(sounds(), r.played);
        // setExpression(0) ends the turn of the unit itself in every row.
        EXPECT_EQ(turnEnds(), std::vector<int>{id});
        EXPECT_EQ(movementsOver(unit, 30), r.movements);
        scene->removeElement(unit);
    }
}

TEST_F(BattleDamageTest, OnlyAPlainUnitLaughsAtAMiss)
{
    const struct {
        const char* look;
        int kind;
        int status;
        size_t queued;
    } rows[] = {
        {kRedUnit, 0, 0, 2},
        {kBlueBoss, 2, 0, 0},
        {"monster_003_b", 0, 0, 0},
        {kRedUnit, 0, 10600000, 0},
    };
    int id = 20;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.look);
        CFighter* unit = addUnit(r.look, ++id, CFighter::kTypeMonster, 7, 17, r.kind);
        // The unit's queue is emptied first so the count afterwards holds only what MissLaugh
        // queued.
        unit->stopAction();
        Additional_state state;
        state.stateId = r.status;
        unit->setStatusEffect(state);
        unit->MissLaugh();
        // Only the plain red unit with no status queues its two actions; the boss, the
        // monster_003_b look and the unit with status 10600000 queue none.
        EXPECT_EQ(unit->getActionCount(), r.queued);
        scene->removeElement(unit);
    }
}

}  // namespace
