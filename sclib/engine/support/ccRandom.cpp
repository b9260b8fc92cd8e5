#include "ccRandom.h"

#include <random>

namespace core2d {

namespace {
std::mt19937& source()
{
    static std::mt19937 generator(1);
    return generator;
}
}  // namespace

int32_t ccRandom()
{
    return static_cast<int32_t>(source()() >> 1);
}

void ccSeedRandom(uint32_t seed)
{
    source().seed(seed);
}

}  // namespace core2d
