#include "BattleRandom.h"

#include "ccRandom.h"

namespace {

constexpr unsigned kDecisionStream = 1;
constexpr unsigned kVisualStream = 2;

}  // namespace

int32_t battleDecisionRandom()
{
    return core2d::ccRandom(kDecisionStream);
}

int32_t battleVisualRandom()
{
    return core2d::ccRandom(kVisualStream);
}

void seedBattleRandom(uint32_t seed)
{
    core2d::ccSeedRandom(seed, kDecisionStream);
    core2d::ccSeedRandom(seed ^ 0x9E3779B9u, kVisualStream);
}
