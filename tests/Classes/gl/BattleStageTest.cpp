// The scripted stage (BattleStage.h) on the fake clock: what must hold in every frame holds, the
// stage has its double shot, barrel blast, death and gold pick-up, two runs with the same seeds
// give the same trace tick for tick, another seed for what is only seen changes nothing, and the
// trace equals tests/data/battle/stage_scripted.trace without its tick column
// (VQ_UPDATE_GOLDEN=1 rewrites that file).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleStageFixture.h"
#include "GoldenTrace.h"

namespace {

struct StageRun {
    std::vector<std::string> lines;   // with ticks
    std::vector<std::string> events;  // without
    std::vector<std::string> faults;
    int turns = 0;
    int doubles = 0;
    bool finished = false;
};

class BattleStageTest : public vqtest::BattleStageFixture {
protected:
    // The stage from the start on a freshly launched map, to its end.
    StageRun play(uint32_t decisionSeed, uint32_t visualSeed)
    {
        StageRun result;
        std::unique_ptr<vqstage::Stage> stage = startStage(decisionSeed, visualSeed);
        if (!stage)
            return result;
        for (int i = 0; i < 60 * 400 && !stage->finished(); ++i) {
            frames(1);
            stage->afterFrame();
        }
        result.lines = stage->lines();
        result.events = stage->events();
        result.faults = stage->faults;
        result.turns = stage->turnsPlayed();
        result.doubles = stage->doubleShots();
        result.finished = stage->finished();
        return result;
    }

    static bool has(const std::vector<std::string>& events, const std::string& prefix)
    {
        return std::any_of(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
};

TEST_F(BattleStageTest, TheScriptedStageReplaysItsGoldenTrace)
{
    const StageRun first = play(7, 11);
    ASSERT_TRUE(first.finished);
    EXPECT_TRUE(first.faults.empty()) << ::testing::PrintToString(first.faults);
    EXPECT_EQ(first.doubles, 1) << "the double shot";
    EXPECT_TRUE(has(first.events, "hit 0 ")) << "the barrel's blast hurts with no shooter";
    EXPECT_TRUE(has(first.events, "death ")) << "a monster dies";
    EXPECT_TRUE(has(first.events, "gold 7 60000000")) << "the player's shot picks up the gold";
    const long turnEnds = std::count_if(first.events.begin(), first.events.end(),
                                        [](const std::string& e) { return e.rfind("turn-end", 0) == 0; });
    // Every turn ended (a death ends its attacker's turn as well) but the last: the player's, which
    // found no shot left in the table.
    EXPECT_GE(turnEnds, first.turns - 1);

    vqtest::expectGoldenTrace(first.events, "stage_scripted.trace");

    const StageRun again = play(7, 11);
    EXPECT_EQ(again.lines, first.lines) << "the same seeds, tick for tick";
    const StageRun otherLooks = play(7, 12345);
    EXPECT_EQ(otherLooks.lines, first.lines) << "what is only seen decides nothing";
}

}  // namespace
