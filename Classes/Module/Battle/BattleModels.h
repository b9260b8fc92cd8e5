// The model records of submarines and torpedoes, filled from the data tables (submarines from
// "s_submarine_type", torpedoes from "s_bomb_type", their projectile view from "magictype"),
// and carried by the player model and the battle units. Numbers start at 0, texts empty.
#pragma once

#include <cstdint>

#include "SCString.h"

// One submarine model (a row of the submarine table, in column order except `fetter_photo`,
// which no column fills).
struct SubModeData {
    int32_t id = 0;
    VIZeridu::SCString name;
    int32_t unlock_rule = 0;
    VIZeridu::SCString face_photo_id;
    int32_t icon = 0;
    VIZeridu::SCString des;
    int32_t grid1_lev = 0;
    int32_t grid2_lev = 0;
    int32_t grid3_lev = 0;
    int32_t fetter_bomb = 0;
    int32_t fetter_magic = 0;
    int32_t level_type = 0;
    int32_t star_type = 0;
    int32_t ticon = 0;
    int32_t durability = 0;
    int32_t fix_time = 0;
    int32_t fix_money = 0;
    int32_t allicon = 0;
    int32_t mp = 0;
    int32_t sp = 0;
    int32_t limit = 0;
    VIZeridu::SCString skill_light;
    int32_t max_level = 0;
    int32_t sell_diamon = 0;
    int32_t show_photo = 0;
    int32_t fetter_photo = 0;
    VIZeridu::SCString showdescription1;
    VIZeridu::SCString showdescription2;
    int32_t point_max = 0;
    int32_t need_money = 0;
    VIZeridu::SCString unlock_des;
    int32_t base_defense = 0;
    int32_t base_hp = 0;
    int32_t base_x_distance = 0;
    int32_t base_y_distance = 0;
    int32_t point_group = 0;
    int32_t base_star = 0;
};

// One torpedo model (a row of the torpedo table; `order_level`, `type` and `usLevel` come from
// the player's torpedo, not from a column).
struct BombinfoModeData {
    int32_t id = 0;
    VIZeridu::SCString name;
    int32_t unlock_rule = 0;
    VIZeridu::SCString lookface;
    int32_t icon = 0;
    VIZeridu::SCString des;
    int32_t fire_type = 0;
    int32_t itemid = 0;
    int32_t level_type = 0;
    int32_t star_type = 0;
    int32_t fetter_magic = 0;
    int32_t sicon = 0;
    int32_t SkillId = 0;
    int32_t order_level = 0;
    int32_t type = 0;
    int32_t usLevel = 0;
    int32_t ndistance = 0;
    int32_t max_level = 0;
    int32_t sell_diamon = 0;
    int32_t show_photo = 0;
    int32_t Ydistance = 0;
    int32_t fatter_photo = 0;
    VIZeridu::SCString hurt_effect;
    VIZeridu::SCString hurt_effect_index;
    VIZeridu::SCString showdescription1;
    VIZeridu::SCString showdescription2;
    int32_t fatter_sub = 0;
    int32_t base_star = 0;
};

// The projectile view of a torpedo: one row of "magictype". Each field names the column that
// fills it, and how the battle speaks of it where it uses it; fields without a column are kept
// for the battle code. Not visible to scripts.
struct BombSkillInfo {
    int32_t headValue = 0;
    int32_t id = 0;                      // column 0
    uint16_t level = 0;
    VIZeridu::SCString name;             // 1, the projectile look (a torpedo's copy holds its look-face here)
    VIZeridu::SCString sortText;         // 2
    int32_t lookface = 0;                // 3
    int32_t power = 0;                   // 4, the explosion's hurt percent (ten-thousandths)
    VIZeridu::SCString stater_effectlookface;
    VIZeridu::SCString end_effectlookface;
    VIZeridu::SCString hurtEffect;       // 9, the explosion's armature
    int32_t hurtEffect_type = 0;         // 10, the explosion's look type
    VIZeridu::SCString hurtEffect_index; // 11, the explosion's look
    int32_t attackW = 0;                 // 6
    int32_t attackRange = 0;             // 5
    int32_t Distance = 0;                // the firing unit's range, set before a shot
    int32_t attackStyle = 0;             // 8
    int32_t nTargetType = 0;
    int32_t Particleid = 0;              // 7, the effect value (the trail bubbles' animation)
    int32_t hurtTargetAction = 0;        // 12, the hurt action
    int32_t hurtblastAction = 0;         // 13
    int32_t nNumber = 0;                 // 14
    VIZeridu::SCString nSound;           // 15, the flight sound
    VIZeridu::SCString nattackSound;     // 16, the explosion sound
    int32_t bufBegin = 0;                // 17
    int32_t bufEnd = 0;                  // 18
    int32_t StateType = 0;               // 19, the skill code
    int32_t StateNum = 0;                // 20, the state value
    int32_t Staterounds = 0;             // 21, the state flag
    int32_t data1 = 0;                   // the extra value, set from the torpedo before a shot
    int32_t fetter_magic = 0;
    int32_t Slayicon = 0;
    int32_t column22 = 0;                // 22, the performance kind
    VIZeridu::SCString text24;           // 24, the charge effect type (a number)
    int32_t column23 = 0;                // 23 (the table reader skips it)
    VIZeridu::SCString text25;           // 25, the charge effect
    VIZeridu::SCString text26;           // 26, the ultimate effect
    VIZeridu::SCString text27;           // 27, the second ultimate effect
};
