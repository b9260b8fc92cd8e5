// The battle's two random streams: one seed replays the decisions, and neither the visuals nor
// the engine's shared stream move them.
#include <vector>

#include <gtest/gtest.h>

#include "BattleRandom.h"
#include "ccRandom.h"

namespace {

std::vector<int32_t> decisions(bool drawOthers)
{
    seedBattleRandom(42);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 6; ++i) {
        if (drawOthers) {
            battleVisualRandom();
            core2d::ccRandom();
        }
        drawn.push_back(battleDecisionRandom());
    }
    return drawn;
}

TEST(BattleRandomTest, DecisionsReplayWhateverElseDraws)
{
    const std::vector<int32_t> alone = decisions(false);
    EXPECT_EQ(decisions(true), alone);
    seedBattleRandom(43);
    EXPECT_NE(battleDecisionRandom(), alone[0]);
    seedBattleRandom(42);
    EXPECT_NE(battleVisualRandom(), alone[0]) << "the visuals are a stream of their own";
    for (int32_t v : alone)
        EXPECT_GE(v, 0);
}

}  // namespace
