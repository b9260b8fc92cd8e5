// The battle's random draws, through the engine's random source in two streams of their own:
// what decides the battle's course (monster choices, aim, offline delays) and what is only seen
// (particles, scatter of effects, blinking). A draw for an effect never moves the decisions, and
// one seed replays a battle.
#pragma once

#include <cstdint>

// A value in 0 .. 2^31 - 1.
int32_t battleDecisionRandom();
int32_t battleVisualRandom();
// Seeds both streams (the visuals from a value derived from the seed).
void seedBattleRandom(uint32_t seed);
