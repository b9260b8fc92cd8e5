/*
 * Thin wrappers over the engine's logic and visual random streams; the one-seed form derives the
 * visual seed by XOR with a fixed constant.
 */
#include "BattleRandom.h"

#include "ccRandom.h"

int32_t battleDecisionRandom()
{
    return core2d::ccLogicRandom();
}

int32_t battleVisualRandom()
{
    return core2d::ccVisualRandom();
}

void seedBattleRandom(uint32_t seed)
{
    seedBattleRandom(seed, seed ^ 0x9E3779B9u);
}

void seedBattleRandom(uint32_t decisionSeed, uint32_t visualSeed)
{
    core2d::ccSeedLogicRandom(decisionSeed);
    core2d::ccSeedVisualRandom(visualSeed);
}
