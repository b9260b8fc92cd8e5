// The records of stages ("copies"): a stage's template and map row from the tables, the stage
// list the server sends, the reward of a finished battle, a stage's drops, and two display rows
// (VIP level and achievement) that scripts ask for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ItemInfo.h"
#include "SCString.h"

// One flow group of a stage: a row of the water-run table.
struct __FLOW_GROUPINFO__ {
    int32_t value0 = 0;
    int32_t value1 = 0;  // the flow group id
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
};

// A stage template, a row of the stage table; the parameters belong to the map and battle code.
struct __mapTemp__ {
    int32_t id = 0;
    VIZeridu::SCString name;
    int32_t mapId = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    VIZeridu::SCString des;
    int32_t costValue = 0;
    int32_t icon = 0;
    int32_t param8 = 0;
    int32_t param9 = 0;
    int32_t param10 = 0;
    int32_t flowGroupId = 0;
    int32_t param12 = 0;
    int32_t param13 = 0;
    int32_t param14 = 0;
    int32_t param15 = 0;
    int32_t param16 = 0;
    int32_t param17 = 0;
    std::vector<__FLOW_GROUPINFO__> flowGroups;  // every water-run row of flowGroupId
    int32_t param18 = 0;
    int32_t param19 = 0;
    int32_t param20 = 0;
    int32_t param21 = 0;
    int32_t param22 = 0;
    int32_t param23 = 0;
    int32_t param24 = 0;
    int32_t param25 = 0;
    int32_t param26 = 0;
    int32_t param27 = 0;
    int32_t param28 = 0;
    int32_t param29 = 0;
    int32_t param30 = 0;
};

// A row of the map table.
struct __mapDatainfo__ {
    int32_t mapId = 0;
    VIZeridu::SCString text1;
    VIZeridu::SCString text2;
    int32_t value3 = 0;
    int32_t value4 = 0;
    VIZeridu::SCString music;  // the map's music file without ".mp3"
    int32_t value6 = 0;
};

// One listed stage and the star level the player reached in it.
struct ___copydata__ {
    int32_t copyId = 0;
    int32_t level = 0;
};

// The stage list; entry i of the three lists belongs to the i-th listed stage.
struct __copyListInfo__ {
    int32_t listConst = 0;
    int32_t count = 0;
    std::vector<___copydata__> copies;
    std::vector<__mapTemp__> templates;
    std::vector<__mapDatainfo__> maps;
};

// The reward of the last finished battle: up to five entries, the item entries among them
// repeated in their own lists. Empty slots hold -1.
struct __copyRewardInfo__ {
    static constexpr int kSlots = 5;

    __copyRewardInfo__()
    {
        for (int32_t* slots : {rewardValue, rewardAmount, rewardType, itemId, itemNum})
            std::fill_n(slots, kSlots, -1);
    }

    int32_t rewardCount = 0;
    int32_t itemCount = 0;
    int32_t rewardValue[kSlots];   // an item type id for items
    int32_t rewardAmount[kSlots];
    int32_t rewardType[kSlots];    // 0 = item
    int32_t itemId[kSlots];
    int32_t itemNum[kSlots];
    int32_t kind = 0;   // 1 stage, 2 stage win, 3 PvP, 4 treasure battle
    int32_t stars = 0;  // for a stage win: the message's trailing value
};

// What a stage drops at one difficulty.
struct stDropItemInfo {
    int32_t mapid = 0;
    int32_t umoney = 0;
    int32_t uExp = 0;
    int32_t num = 0;
    ItemInfo info;
    bool found = false;  // the stage had a row in the stage table

    // The item's description, read from this record's own item; null when the stage had no row.
    const char* getTip() const { return found ? info.strTip.getData() : nullptr; }
};

// A VIP level; itemstring lists its items as "id|name|icon|count|tip_" each.
struct VIPShow {
    int32_t nLevel = 0;
    int32_t nDiamond = 0;
    int32_t nLineNum = 0;
    VIZeridu::SCString description;
    int32_t nOrg_diamond = 0;
    int32_t nReal_diamond = 0;
    int32_t nItemtype_num = 0;
    VIZeridu::SCString itemstring;
};

struct __achievemenType__ {
    int32_t id = 0;
    VIZeridu::SCString name;
    VIZeridu::SCString title;
    VIZeridu::SCString description;
    int32_t point = 0;
    int32_t money = 0;
    int32_t diamond = 0;
    int32_t toNum = 0;
};
using AchievemenType = __achievemenType__;
