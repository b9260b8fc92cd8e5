// The engine's one pseudo-random source for the effects that jitter or shuffle: values of 31
// bits, as the C library's rand gives them, and a reseed that makes one seed give one order
// (tests and the seeded tile effects rely on that).
#pragma once

#include <cstdint>

namespace core2d {

// A value in 0 .. 2^31 - 1.
int32_t ccRandom();
void ccSeedRandom(uint32_t seed);

}  // namespace core2d
