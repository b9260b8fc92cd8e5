// The behaviour record of a monster, built from the row of its AI id in "table/s_ai.txt" (its
// item uses and the attack rows of its group in "table/s_ai_attack.txt"), plus the values the
// server sends with the stage's monster list. Plain values, copied deeply; a default record is
// all zero with empty lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One item use: five values in column order.
struct m_UseItem_AI {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
};

// One attack row of "table/s_ai_attack.txt": its first fourteen columns.
struct m_monster_attack_AI {
    int32_t attackId = 0;     // column 0
    int32_t attackGroup = 0;  // column 1
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    int32_t value12 = 0;
    int32_t value13 = 0;
    int32_t value14 = 0;  // column 13
};

// Fields in the order the behaviour code knows them; a column is one of "table/s_ai.txt", and a
// column the row does not have reads as 0.
struct monster_AI {
    static constexpr int kUseItems = 4;

    int32_t aiId = 0;         // column 0
    uint8_t behaviour = 0;    // column 1: the behaviour kind
    int32_t param30 = 0;      // column 30
    uint8_t param2 = 0;       // column 2
    int32_t param3 = 0;       // column 3
    uint16_t attackGroup = 0; // column 4: the attack rows taken
    int32_t useItemCount = 0; // always kUseItems once read
    std::vector<m_UseItem_AI> useItems;         // columns 5-9, 10-14, 15-19, 20-24
    std::vector<m_monster_attack_AI> attacks;   // the attack rows of attackGroup, by key
    int32_t param25 = 0;      // column 25: the boss beam's skill id
    int32_t param26 = 0;
    int32_t param28 = 0;
    int32_t param29 = 0;
    int32_t param27 = 0;
    int32_t serverItem1 = 0;  // from the stage's monster list: item ids the behaviour uses
    int32_t serverItem2 = 0;
    int32_t serverItem3 = 0;
    int32_t serverValue = 0;  // from the stage's monster list
};

// An entry of the monster-position display, which keeps none.
struct MonsterPos {
    std::string text;
};
