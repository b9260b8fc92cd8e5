// The upgrade rows of submarines and torpedoes: a level row (scripts: `levelType`) gives the
// star needed, five property bonuses and the materials and price of reaching a level; a star
// row (`starType`) gives the multipliers and cost of one more star. Every field is one column
// of its table, in declared order.
#pragma once

#include <cstdint>

struct LevelType {
    int32_t id = 0;
    int32_t type = 0;
    int32_t level = 0;
    int32_t need_star = 0;
    int32_t addition_type_1 = 0;
    int32_t addition_param_1 = 0;
    int32_t addition_type_2 = 0;
    int32_t addition_param_2 = 0;
    int32_t addition_type_3 = 0;
    int32_t addition_param_3 = 0;
    int32_t addition_type_4 = 0;
    int32_t addition_param_4 = 0;
    int32_t addition_type_5 = 0;
    int32_t addition_param_5 = 0;
    int32_t material_type_1 = 0;
    int32_t material_num_1 = 0;
    int32_t material_type_2 = 0;
    int32_t material_num_2 = 0;
    int32_t material_type_3 = 0;
    int32_t material_num_3 = 0;
    int32_t time = 0;
    int32_t money = 0;
    int32_t addition_type_6 = 0;
    int32_t addition_param_6 = 0;
    int32_t diamond = 0;
    int32_t item_id = 0;
    int32_t item_num = 0;
};

struct starType {
    int32_t id = 0;
    int32_t type = 0;
    int32_t star = 0;
    int32_t need_level = 0;
    int32_t addition_type_1 = 0;
    int32_t addition_multiple_1 = 0;
    int32_t addition_type_2 = 0;
    int32_t addition_multiple_2 = 0;
    int32_t addition_type_3 = 0;
    int32_t addition_multiple_3 = 0;
    int32_t addition_type_4 = 0;
    int32_t addition_multiple_4 = 0;
    int32_t addition_type_5 = 0;
    int32_t addition_multiple_5 = 0;
    int32_t material_type_1 = 0;
    int32_t material_num_1 = 0;
    int32_t material_type_2 = 0;
    int32_t material_num_2 = 0;
    int32_t material_type_3 = 0;
    int32_t material_num_3 = 0;
    int32_t money = 0;
    int32_t diamond = 0;
};
