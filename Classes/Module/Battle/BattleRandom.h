// The battle's random draws, through the engine's random source in its two streams: the logic
// stream for what decides the battle's course (monster choices, aim, offline delays, the scatter
// of burst objects) and the visual stream for what is only seen (particles, burn placement, gold
// numbers, blinking). A draw for an effect never moves the decisions, and one seed replays a
// battle. Battle code draws from nothing else.
#pragma once

#include <cstdint>

// A value in 0 .. 2^31 - 1.
int32_t battleDecisionRandom();
int32_t battleVisualRandom();
// Seeds both streams (the visuals from a value derived from the seed).
void seedBattleRandom(uint32_t seed);
// Seeds each stream on its own: another visual seed changes what is seen, never the course.
void seedBattleRandom(uint32_t decisionSeed, uint32_t visualSeed);
