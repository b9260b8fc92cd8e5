// The record of one item or item type, as the bag, the shop and the scripts pass it around
// (scripts know it as `ItemInfo`, its gems as `__stGemInfo__`).
#pragma once

#include <cstdint>
#include <vector>

#include "SCString.h"

struct GemInfo {
    uint8_t ucPos = 0;
    uint32_t idType = 0;
};

struct ItemInfo {
    static constexpr int32_t kDefaultEffect = 201301;

    // Every field back to its default, as assigning a new record would, but by stores alone
    // (a bag list resets a record per item). A field added below must be added here too.
    void resetToDefaults()
    {
        idOwner = 0;
        ucPosition = 0;
        usPlace = 0;
        nBinding = 0;
        usMonopoly = 0;
        bShowEquipLevUp = 0;
        ucColor = 0;
        ucGemAmount = 0;
        idNeedReel = 0;
        vecGem.clear();
        isSelected = false;
        id = 0;
        umoney = 0;
        data1 = 0;
        param1 = 0;
        param2 = 0;
        param3 = 0;
        strTip.erase();
        usAmount = 0;
        dwPrice = 0;
        idType = 0;
        strName.erase();
        stAniName.erase();
        uIcon = 0;
        exeffect = kDefaultEffect;
        realid = 0;
        pos = 0;
        diamond = 0;
        bagType = 0;
    }

    int32_t idOwner = 0;
    int8_t ucPosition = 0;  // position class inside a container, 0 in the bag proper
    uint16_t usPlace = 0;   // slot number
    uint32_t nBinding = 0;
    uint16_t usMonopoly = 0;
    uint8_t bShowEquipLevUp = 0;
    uint8_t ucColor = 0;    // quality colour
    int8_t ucGemAmount = 0;
    int32_t idNeedReel = 0;
    std::vector<GemInfo> vecGem;
    bool isSelected = false;  // for windows
    int32_t id = 0;           // item type id
    int32_t umoney = 0;
    int32_t data1 = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    VIZeridu::SCString strTip;
    uint16_t usAmount = 0;
    int32_t dwPrice = 0;
    int32_t idType = 0;  // type class id
    VIZeridu::SCString strName;
    VIZeridu::SCString stAniName;
    int32_t uIcon = 0;
    int32_t exeffect = kDefaultEffect;
    int32_t realid = 0;  // the server's instance id
    int32_t pos = 0;     // position sent by the server
    int32_t diamond = 0; // premium price
    int32_t bagType = 0; // bag tab
};
