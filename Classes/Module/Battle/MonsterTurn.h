// What a monster's turn shares between its decision and its attack: the draws of the battle's
// logic stream with the arithmetic the behaviour tables were written for, made safe for any
// value a table holds, and the stage battle's map.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "BattleGeometry.h"
#include "BattleRandom.h"
#include "CMapMgr.h"

namespace monsterturn {

constexpr int kSpFull = 100;  // a full special-power bar

// The C library's "rand() % x" over the logic stream: 0 for x = 0, and the sign of x kept, so
// that a value from a table never divides by zero and abs of the int minimum cannot overflow.
inline int drawMod(int x)
{
    if (x == 0)
        return 0;
    const int64_t m = x < 0 ? -static_cast<int64_t>(x) : x;
    const int v = static_cast<int>(battleDecisionRandom() % m);
    return x < 0 ? -v : v;
}

// abs of a table value, the int minimum held to the maximum.
inline int absOf(int x)
{
    return x == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(x);
}

// True with chance within / range, drawn as "rand() % range < within".
inline bool chance(int within, int range)
{
    return battleDecisionRandom() % range < within;
}

inline bool stageBattle()
{
    return CMapMgr::getSingleton()->getopenBattle();
}

inline void centreMapOn(float x, float y)
{
    CMapMgr::getSingleton()->initMapCenterPosition(truncToInt(x), truncToInt(y));
}

}  // namespace monsterturn
