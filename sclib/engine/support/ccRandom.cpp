/*
 * Each stream has its own Mersenne Twister starting from seed 1, so an unseeded program repeats
 * its draws on every run.
 */
#include "ccRandom.h"

#include <random>

namespace core2d {

namespace {
std::mt19937& source(unsigned stream)
{
    static std::mt19937 generators[kRandomStreams] = {std::mt19937(1), std::mt19937(1), std::mt19937(1),
                                                      std::mt19937(1)};
    return generators[stream < kRandomStreams ? stream : 0];
}
}  // namespace

int32_t ccRandom()
{
    return ccRandom(0);
}

void ccSeedRandom(uint32_t seed)
{
    ccSeedRandom(seed, 0);
}

int32_t ccRandom(unsigned stream)
{
    // Dropping the low bit of the 32-bit output keeps values in 0 .. 2^31 - 1.
    return static_cast<int32_t>(source(stream)() >> 1);
}

void ccSeedRandom(uint32_t seed, unsigned stream)
{
    source(stream).seed(seed);
}

}  // namespace core2d
