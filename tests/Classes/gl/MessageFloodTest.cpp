// Battle and match messages that a hostile or broken server repeats without end: whatever one
// message makes (units, effects, tips, queued replays) is bounded by what the battle can show,
// so ten thousand of them in a row leave the client's objects and memory where they were, and
// the battle goes on.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "CCActionManager.h"
#include "HeapInUse.h"
#include "LogCapture.h"
#include "PvpFixture.h"
#include "WSDispatchMessage.h"

using vqtest::PvpFixture;

namespace {

constexpr int kRepeats = 10000;
// Ten times what the client's receive turn hands over in a frame: more at once is harsher on
// whatever the messages leave behind, and the run takes fewer frames.
constexpr int kPerFrame = 10 * WSDispatchMessage::kMessagesPerFrame;
// The messages a flood sends before its memory is counted (a frame's worth), besides kRepeats.
constexpr int kWarmUp = kPerFrame;
constexpr size_t kMostHeapGrowth = size_t{64} << 20;

// What one message may leave behind at most, whatever the number of repeats.
constexpr size_t kMostNewNodes = 64;
constexpr size_t kMostNewActions = 64;
constexpr size_t kMostQueued = 16;

class MessageFloodTest : public PvpFixture {
protected:
    void SetUp() override
    {
        PvpFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The player model's submarine, for a revived unit.
        Hero* hero = Hero::getSingleton();
        SRV_USER_INFO* info = hero->getHeroInfo();
        ASSERT_NE(info, nullptr);
        info->subData.push_back(record(kRedUnit, 0, 12, 10));
        battleSubData values;
        values.nLife = 100;
        hero->setSkilldata(values);
        bundle.write("common/table/magictype.txt", "900|b|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|12345|3|2|0\n");
        itemTypes(itemRow(101, 10100003, "Triple", 5, 1234) + itemRow(103, 10500000, "Team", 5, 900) +
                  itemRow(105, 10600000, "Shield", 5, 0) + itemRow(106, 10400000, "Boost", 5, 0));
        effectAnimations({600201, 203501, 204701, 204501, 600001, 201701, 600501, 204801}, {{202001, 202101}});
        playersTurn();
    }

    // The nodes under the running scene, and the actions they run.
    struct Census {
        size_t nodes = 0;
        size_t actions = 0;
        size_t queued = 0;  // the most any unit on the map has queued
        size_t units = 0;
        size_t heap = 0;
    };
    static void walk(core2d::CCNode* node, Census& c)
    {
        if (!node)
            return;
        ++c.nodes;
        c.actions += core2d::CCActionManager::sharedManager()->numberOfRunningActionsInTarget(node);
        core2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            walk(static_cast<core2d::CCNode*>(children->objectAtIndex(i)), c);
    }
    Census census()
    {
        Census c;
        walk(director()->getRunningScene(), c);
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector()) {
            auto* fighter = dynamic_cast<CFighter*>(element);
            if (!fighter)
                continue;
            ++c.units;
            c.queued = std::max(c.queued, static_cast<size_t>(fighter->getActionCount()));
            // A unit's overlays are drawn by the unit, not as children of the map.
            walk(fighter->getUINode(), c);
            walk(fighter->getBackUINode(), c);
        }
        c.heap = vqtest::heapInUse();
        return c;
    }

    // The message kRepeats times, as many to a frame as the client's receive turn hands over,
    // then a second for what they started. The census at its largest, taken every frame.
    Census flood(uint16_t id, const std::vector<V>& body)
    {
        Census peak;
        // What the first messages load once (pictures, armatures, fonts) is not the flood's
        // growth: a process of its own starts with none of it, one shared with earlier tests
        // with some. The memory counts from after a first frame's worth of them.
        for (int i = 0; i < kWarmUp; ++i)
            receive(id, body);
        for (int i = 0; i < 60; ++i)
            frames(1);
        start = census();
        auto note = [&] {
            const Census c = census();
            peak.nodes = std::max(peak.nodes, c.nodes);
            peak.actions = std::max(peak.actions, c.actions);
            peak.queued = std::max(peak.queued, c.queued);
            peak.units = std::max(peak.units, c.units);
            peak.heap = std::max(peak.heap, c.heap);
        };
        for (int i = 0; i < kRepeats; ++i) {
            receive(id, body);
            if (i % kPerFrame == kPerFrame - 1) {
                frames(1);
                note();
            }
        }
        for (int i = 0; i < 60; ++i) {
            frames(1);
            note();
        }
        return peak;
    }

    Census start;  // the census as the last flood began

    void expectBounded(const Census& before, const Census& after)
    {
        EXPECT_LE(after.nodes, before.nodes + kMostNewNodes) << "nodes";
        EXPECT_LE(after.actions, before.actions + kMostNewActions) << "running actions";
        EXPECT_LE(after.queued, kMostQueued) << "queued on one unit";
        EXPECT_LE(after.units, before.units + 1) << "units on the map";
        EXPECT_LT(after.heap, start.heap + kMostHeapGrowth) << "memory in use, from the flood's start";
    }
};

TEST_F(MessageFloodTest, RepeatedToolUsesReplaceTheirEffect)
{
    for (int acting : {kFoe, kPlayer}) {
        SCOPED_TRACE(acting);
        pvp()->actingId = acting;
        const Census before = census();
        expectBounded(before, flood(1074, {N(acting), N(105), N(0)}));
        expectBounded(before, flood(1074, {N(acting), N(103), N(1), N(kFoe)}));
        ASSERT_NE(battle()->getcurBattlePlay(acting), nullptr);
    }
}

TEST_F(MessageFloodTest, RepeatedRevivalsReplaceTheRevivedUnit)
{
    battle()->result = BattleMge::kResultDefeat;
    const Census before = census();
    expectBounded(before, flood(1062, {}));
    int players = 0;
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
        if (auto* fighter = dynamic_cast<CFighter*>(element); fighter && fighter->getId() == kPlayer)
            ++players;
    EXPECT_EQ(players, 1);
    EXPECT_EQ(battle()->result, BattleMge::kResultRunning) << "the battle goes on";
}

TEST_F(MessageFloodTest, RepeatedTorpedoPurchasesAddNothingToShow)
{
    battle()->result = BattleMge::kResultDefeat;
    const int limit = Hero::getSingleton()->torpedoLimit;
    const Census before = census();
    expectBounded(before, flood(1240, {}));
    EXPECT_EQ(Hero::getSingleton()->torpedoLimit, limit + kWarmUp + kRepeats) << "each purchase counts";
    EXPECT_EQ(battle()->result, BattleMge::kResultRunning);
}

TEST_F(MessageFloodTest, RelayedShotsQueueAHandfulAndDropTheOldestWithALogLine)
{
    vqtest::LogCapture log;
    pvp()->actingId = kFoe;
    const Census before = census();
    expectBounded(before, flood(1052, {N(kFoe), N(10), N(20), N(30), N(50), N(0), N(0), N(640), N(320), N(0)}));
    EXPECT_TRUE(log.contains("dropped")) << "the player's log tells of the dropped shots";
    ASSERT_NE(battle()->getcurBattlePlay(kFoe), nullptr);
}

TEST_F(MessageFloodTest, RepeatedOfflineAndOwnerNoticesShowOneTipAtATime)
{
    const Census before = census();
    expectBounded(before, flood(2010, {N(kFoe)}));
    expectBounded(before, flood(2012, {N(kPlayer)}));
    expectBounded(before, flood(2012, {N(kFoe)}));
    EXPECT_EQ(battle()->getcurBattlePlay(kFoe)->getFighterInfo().tail3, 1) << "the last owner holds the flag";
}

}  // namespace
