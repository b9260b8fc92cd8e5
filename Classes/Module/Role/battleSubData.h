// The battle values of the stage being entered, as the server sends them: plain integers that
// the player model keeps and the player's battle unit carries a copy of.
#pragma once

#include <cstdint>

struct battleSubData {
    int32_t nAtk = 0;
    int32_t nDef = 0;
    int32_t nLife = 0;
    int32_t lucky = 0;
    int32_t torpedoBonus = 0;
    int32_t distance = 0;
    int32_t yDistance = 0;
    int32_t spare = 0;
};
