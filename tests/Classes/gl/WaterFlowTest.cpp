// The water flow chosen at the player's turn from the map's settings, what it does to shots and
// moves, the ink clouds that count down and go, and the burn that ends a unit's turn.
#include <climits>

#include <gtest/gtest.h>

#include "BattleFlowFixture.h"
#include "BattleRandom.h"
#include "MapobjFighter.h"
#include "TurnEndLog.h"

namespace {

// Flow-config rows are built directly, and the HUD's flow layer is looked up by tag.
class WaterFlowTest : public vqtest::BattleFlowFixture {
protected:
    // Arguments map in order to value0, then value2 to value5 as kinds 3, 4, 1 and 2. value1 is
    // left as default.
    static __FLOW_GROUPINFO__ group(int id, int k3, int k4, int k1, int k2)
    {
        __FLOW_GROUPINFO__ g;
        g.value0 = id;
        g.value2 = k3, g.value3 = k4, g.value4 = k1, g.value5 = k2;
        return g;
    }
    core2d::CCNode* flowShown() { return uiChild(BattleUIMge::kTagFlowLayer); }
};

// Group 10 has kind 1 at 40 and kind 2 at 70, and yields type 1 at 40. Group 20 has kinds 3, 4 and
// 2 set, and yields type 3 at 25. So when several kinds are set, 3 beats the rest and 1 beats 2.
TEST_F(WaterFlowTest, TheTurnsFlowComesFromTheMapsSettings)
{
    struct Row {
        const char* name;
        int enabled, mode, round;
        int type, value;
        bool shown;
    };
    const Row rows[] = {
        {"disabled", 0, 1, 3, 0, 0, false},
        {"round A takes group A", 1, 1, 3, 1, 40, true},
        {"round B takes group B (kind 3 first)", 1, 1, 5, 3, 25, true},
        {"another round: none", 1, 1, 4, 0, 0, true},
        {"an all-zero group: none", 1, 1, 7, 0, 0, true},
        {"a group id nobody has: none", 1, 1, 8, 0, 0, true},
    };
    BattleMge* b = battle();
    b->flowConfig.groups = {group(10, 0, 0, 40, 70), group(20, 25, 30, 0, 5), group(30, 0, 0, 0, 0)};
    b->flowConfig.roundA = 3, b->flowConfig.groupA = 10;
    b->flowConfig.roundB = 5, b->flowConfig.groupB = 20;
    for (const Row& r : rows) {
        // The display is removed first, so each row's shown check sees only this call's result.
        // Any enabled config shows it, even with no flow.
        ui()->removeChildByTag(BattleUIMge::kTagFlowLayer, true);
        b->flowConfig.enabled = r.enabled;
        b->flowConfig.mode = r.mode;
        b->round = r.round;
        // Round B is moved onto rounds 7 and 8 to reach the all-zero group 30 and the missing
        // group 99.
        b->flowConfig.roundB = r.round == 7 ? 7 : r.round == 8 ? 8 : 5;
        b->flowConfig.groupB = r.round == 7 ? 30 : r.round == 8 ? 99 : 20;
        // Starting from type 2 and value 9 proves that every "none" row really resets both values.
        b->flowType = 2, b->flowValue = 9;  // the previous turn's
        b->UpdatefolwData();
        EXPECT_EQ(b->flowType, r.type) << r.name;
        EXPECT_EQ(b->flowValue, r.value) << r.name;
        EXPECT_EQ(flowShown() != nullptr, r.shown) << r.name << ": the HUD's flow display";
    }

    // Random mode draws one of the groups; with none there is no flow.
    b->flowConfig.enabled = 1, b->flowConfig.mode = 2;
    // With a single group, the random draw can only give kind 2 at 55. With an empty list it gives
    // type 0.
    b->flowConfig.groups = {group(10, 0, 0, 0, 55)};
    b->UpdatefolwData();
    EXPECT_EQ(b->flowType, 2);
    EXPECT_EQ(b->flowValue, 55);
    b->flowConfig.groups.clear();
    b->UpdatefolwData();
    EXPECT_EQ(b->flowType, 0);

    // Switched off: nothing until the next battle's settings.
    b->flowConfig.groups = {group(10, 0, 0, 0, 55)};
    // remove_FolwData clears enabled, so later updates give no flow even though a group is
    // present.
    b->remove_FolwData();
    b->UpdatefolwData();
    EXPECT_EQ(b->flowType, 0);
    EXPECT_EQ(b->flowConfig.enabled, 0);
}

TEST_F(WaterFlowTest, TheFlowBendsShotsAndStretchesMoves)
{
    struct Shot {
        int type, value, side;
        float range;
        float h1, h2, h3;
    };
    // At strength 50, kinds 1 and 2 scale the range of 200 by 1 ± 50/100, giving 100 or 300 by
    // side. At INT_MAX the scaled range is capped at plus or minus INT_MAX.
    const Shot shots[] = {
        {3, 50, 3, 200, 24, 80, 160},     // raised by 48, 160, 320 times the strength
        {4, 50, 3, 200, -24, -80, -160},  // lowered
        {1, 50, 2, 100, 0, 0, 0},         // kind 1 shortens side 2's range
        {1, 50, 3, 300, 0, 0, 0},         // and lengthens the others'
        {2, 50, 2, 300, 0, 0, 0},
        {2, 50, 3, 100, 0, 0, 0},
        {0, 50, 3, 200, 0, 0, 0},         // no flow
        {5, 50, 3, 200, 0, 0, 0},         // no such kind
        {1, INT_MAX, 3, static_cast<float>(INT_MAX), 0, 0, 0},  // a server's strength saturates
        {1, INT_MAX, 2, -static_cast<float>(INT_MAX), 0, 0, 0},
    };
    BattleMge* b = battle();
    for (const Shot& s : shots) {
        b->flowType = s.type, b->flowValue = s.value;
        float range = 200;
        float h1 = 0, h2 = 0, h3 = 0;
        b->setFlowAttackData(s.side, range, h1, h2, h3);
        EXPECT_FLOAT_EQ(range, s.range) << s.type << " " << s.value << " side " << s.side;
        EXPECT_FLOAT_EQ(h1, s.h1);
        EXPECT_FLOAT_EQ(h2, s.h2);
        EXPECT_FLOAT_EQ(h3, s.h3);
    }
    // A range keeps its fraction: the curve is drawn from it.
    b->flowType = 1, b->flowValue = 25;
    float range = 29.5f, h1 = 0, h2 = 0, h3 = 0;
    b->setFlowAttackData(3, range, h1, h2, h3);
    // 29.5 × (1 + 25/100) = 36.875, kept unrounded.
    EXPECT_FLOAT_EQ(range, 36.875f);

    struct Move {
        int type, side, distance;
    };
    // Flow kind 1 turns a move of 100 into 140 for side 2 and 60 for others. Kind 2 swaps these,
    // and kinds 3 and 0 leave 100.
    const Move moves[] = {{1, 2, 140}, {1, 3, 60}, {2, 2, 60}, {2, 3, 140}, {3, 2, 100}, {0, 3, 100}};
    for (const Move& m : moves) {
        b->flowType = m.type, b->flowValue = 7;  // the strength does not matter here
        int distance = 100;
        b->UpdatefolwMove(m.side, distance);
        EXPECT_EQ(distance, m.distance) << m.type << " side " << m.side;
    }
}

TEST_F(WaterFlowTest, InkCountsDownAndIsLetGo)
{
    preload("object_1045", std::vector<std::string>{"object_1045_01", "object_1045_02", "object_1045_03"},
            vqtest::Rgba{10, 10, 10, 255});
    // Ink with a count of 2. Each UpdateMoshuiobj takes one turn off, and at zero it leaves the
    // battle's list.
    MapobjFighter* ink = MapobjFighter::createMoshui("object_1045", 2);
    ASSERT_NE(ink, nullptr);
    ink->retain();
    const unsigned held = ink->retainCount();
    battle()->addMoshuiobj(ink);
    battle()->UpdateMoshuiobj();
    EXPECT_EQ(battle()->getMoshuiobjs().size(), 1u) << "one turn of two";
    battle()->UpdateMoshuiobj();
    EXPECT_TRUE(battle()->getMoshuiobjs().empty()) << "done";
    // An unchanged retain count after removal shows the battle released whatever it retained on
    // add. The test's own retain keeps the pointer alive for this check.
    EXPECT_EQ(ink->retainCount(), held) << "the battle let go of it";
    ink->release();

    MapobjFighter* other = MapobjFighter::createMoshui("object_1045", 5);
    battle()->addMoshuiobj(other);
    // Closing all ink empties the list even though this cloud had five turns left.
    battle()->colseAllMoshuiobj();
    EXPECT_TRUE(battle()->getMoshuiobjs().empty());
}

// delBurnNum counts burn turns down. Only the call that reaches zero ends the burning unit's turn,
// as recorded by TurnEndLog, and then clears both the count and the unit id.
TEST_F(WaterFlowTest, TheLastBurnTurnEndsTheBurningUnitsTurn)
{
    playersTurn();
    BattleMge* b = battle();
    b->burnUnitId = kPlayer;
    b->burnTurns = 3;
    vqtest::TurnEndLog turnEnds;
    turnEnds.install();
    b->delBurnNum();
    EXPECT_EQ(b->burnTurns, 2);
    EXPECT_TRUE(turnEnds.ids.empty());
    b->burnTurns = 1;
    b->delBurnNum();
    ASSERT_FALSE(turnEnds.ids.empty());
    EXPECT_EQ(turnEnds.ids.front(), kPlayer);
    EXPECT_EQ(b->burnTurns, 0);
    EXPECT_EQ(b->burnUnitId, 0);
}

}  // namespace
