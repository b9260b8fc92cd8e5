// The records the game receiver keeps for the scripts, each filled by its message and handed
// out by value. A new record is all zero and empty.
#pragma once

#include <cstdint>

#include "SCString.h"

struct SHOP_SHUAXIN {
    int32_t times = 0;
    uint32_t thgs_id = 0;
};

struct TSAK_SHUAXIN {
    int32_t pbyte = 0;
    int32_t yes_no = 0;
    int32_t quest_id = 0;
    int32_t flag = 0;
    int32_t param_01 = 0;
    int32_t param_02 = 0;
    int32_t award_num = 0;
};

struct TSAK_AWARD {
    int32_t itemtype_id = 0;
    int32_t drop_num = 0;
    int32_t awardtype = 0;
};

struct BUY_SUBMAR {
    int32_t type_id = 0;
    int32_t sub_prize = 0;
    int32_t sub_Money = 0;
};

struct STRENG_INFO {
    int32_t defense = 0;
    int32_t x_distance = 0;
    int32_t y_distance = 0;
    int32_t owe_time = 0;
};

// One game server of the server list.
struct SERVE_LISTDATA {
    int32_t ID = 0;
    VIZeridu::SCString name;
    VIZeridu::SCString address;  // dotted host text
    int32_t port = 0;
    int32_t serve_state = 0;
};

// The server list as a fixed array; the receiver's vector keeps every entry.
struct SERVE_LIST_INFO {
    static constexpr int kCapacity = 20;
    int32_t num = 0;
    SERVE_LISTDATA servl[kCapacity];
};

// The answer of the version check (HTTP or message 5004), read by the update window.
struct _UPDATE_INFO_ {
    int32_t needUpdate = 0;   // 1: an update is needed
    int32_t newVersion = 0;   // stored after the update
    VIZeridu::SCString versionText;
    int32_t packageSize = 0;
    int32_t reserved6 = 0;
    int32_t reserved7 = 0;
    VIZeridu::SCString updateText;
    VIZeridu::SCString downloadUrl;
    VIZeridu::SCString packageMd5;
    int32_t updateKind = 0;
};
