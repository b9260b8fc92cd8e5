// The engine's one pseudo-random source for the effects that jitter or shuffle: values of 31
// bits, as the C library's rand gives them, and a reseed that makes one seed give one order
// (tests and the seeded tile effects rely on that). Besides the shared stream there are a few
// independent ones, for callers whose sequence must not move when others draw: the logic stream
// (what decides a battle's course) and the visual stream (particles and whatever else is only
// seen), each seeded on its own, so that no effect ever moves a decision.
#pragma once

#include <cstdint>

namespace core2d {

// A value in 0 .. 2^31 - 1.
int32_t ccRandom();
void ccSeedRandom(uint32_t seed);

// Streams 1 .. kRandomStreams - 1 draw and reseed apart from the shared stream 0 and from one
// another; a stream out of range is taken as 0.
constexpr unsigned kRandomStreams = 4;
constexpr unsigned kLogicRandomStream = 1;
constexpr unsigned kVisualRandomStream = 2;
int32_t ccRandom(unsigned stream);
void ccSeedRandom(uint32_t seed, unsigned stream);

inline int32_t ccLogicRandom() { return ccRandom(kLogicRandomStream); }
inline int32_t ccVisualRandom() { return ccRandom(kVisualRandomStream); }
inline void ccSeedLogicRandom(uint32_t seed) { ccSeedRandom(seed, kLogicRandomStream); }
inline void ccSeedVisualRandom(uint32_t seed) { ccSeedRandom(seed, kVisualRandomStream); }

}  // namespace core2d
