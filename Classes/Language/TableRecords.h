// The typed records that scripts get in place of raw table rows, one per reader of the table
// store. Every number starts at 0 and every text empty: that is also what a missing row gives.
// Scripts know each record by the name of its alias.
#pragma once

#include <cstdint>

#include "SCString.h"

// An item type laid out as the item readers of scripts expect it.
struct __Itemtype__ {
    uint32_t id = 0;
    int32_t sort = 0;
    VIZeridu::SCString name;
    int32_t icon = 0;
    VIZeridu::SCString description;
    int32_t monopoly = 0;
    int32_t amount_limit = 0;
    int32_t need_profession = 0;
    int32_t need_level = 0;
    int32_t price = 0;
    int32_t emoney = 0;
    int32_t effect_type_1 = 0;
    int32_t effect_param_1 = 0;
    int32_t effect_type_2 = 0;
    int32_t effect_param_2 = 0;
    int32_t effect_type_3 = 0;
    int32_t effect_param_3 = 0;
    uint32_t data1 = 0;
    uint32_t idPath = 0;
};
using stuItemtype = __Itemtype__;

// A shop of the shop table (not an offer of the sale table: see the shop processor).
struct __Shop_info__ {
    int32_t id = 0;
    int32_t _type = 0;
    int32_t itemlist = 0;
    int32_t itemtype = 0;
    VIZeridu::SCString this_name;
    int32_t position = 0;
    int32_t random_num = 0;
    int32_t random_lev = 0;
    int32_t cost_type = 0;
    int32_t cost_num = 0;
    int32_t special_sell_num = 0;
    VIZeridu::SCString special_explain;
    int32_t special_icon = 0;
};
using Shop_info = __Shop_info__;

struct __stuTask__ {
    int32_t id = 0;
    VIZeridu::SCString name;
    VIZeridu::SCString stricon;
    VIZeridu::SCString explain;
    int32_t condition_01 = 0;
    int32_t condition01_data = 0;
    int32_t condition01_param = 0;
    int32_t condition01_map = 0;
    int32_t system_id = 0;
    int32_t money = 0;
    int32_t diamond = 0;
    int32_t item_id = 0;
    int32_t item_num = 0;
};
using stuTask = __stuTask__;

struct __stuDailyTask__ {
    int32_t id = 0;
    VIZeridu::SCString name;
    VIZeridu::SCString describe;
    VIZeridu::SCString photo;
    int32_t need_times = 0;
    int32_t award_money = 0;
    int32_t award_diamond = 0;
    int32_t award_active = 0;
    int32_t difficulty = 0;
};
using stuDialyTask = __stuDailyTask__;

// What one skill point of a group adds.
struct stuPointProperty {
    int32_t id = 0;
    int32_t ngroup = 0;
    int32_t point = 0;
    int32_t hp = 0;
    int32_t defense = 0;
    int32_t x_distance = 0;
    int32_t y_distance = 0;
};

struct __SsubmarineData__ {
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
};
using SsubmarineData = __SsubmarineData__;

// The experience a player level needs.
struct sturelolev {
    int32_t id = 0;
    int32_t level = 0;
    int32_t level_exp = 0;
};

struct __stuFormulaType__ {
    int32_t id = 0;
    int32_t type = 0;
    VIZeridu::SCString name;
    int32_t product_id = 0;
    int32_t product_num = 0;
    int32_t material_id1 = 0;
    int32_t material_num1 = 0;
    int32_t material_id2 = 0;
    int32_t material_num2 = 0;
    int32_t material_id3 = 0;
    int32_t material_num3 = 0;
};
using stuFormulaType = __stuFormulaType__;

// A row of a file that scripts name themselves (see TableParser::getCaveParaInfo).
struct __CavePara_INFO__ {
    uint32_t itemIdType = 0;
    uint32_t uIcon = 0;
    VIZeridu::SCString itemName;
    VIZeridu::SCString descrip;
};
using CavePara_INFO = __CavePara_INFO__;
