// The records that only the game's scripts use (no native code reads or writes them; scripts
// get them from whatever native code or other script hands them over), and the names under
// which scripts know some native records.
#pragma once

#include <cstdint>
#include <vector>

#include "BattleRecords.h"
#include "ItemInfo.h"
#include "LevelRecords.h"
#include "SCString.h"

// Script names of native records.
using stGemInfo = GemInfo;
using levelType = LevelType;
using itemGroupPropertyInfo = std::vector<itemPropertyInfo>;

// A partner's data.
struct MsgParterData {
    int32_t nID = 0;
    uint32_t dwLookFace = 0;
    int32_t idOwner = 0;
    VIZeridu::SCString strName;
    uint16_t usLevel = 0;
    VIZeridu::SCString strClanName;
    uint32_t dwExp = 0;
    uint32_t dwMaxExp = 0;
    uint16_t usStrengthPoint = 0;
    uint16_t usSpirtPoint = 0;
    uint16_t usPhysicalStrength = 0;
    int32_t nHp = 0;
    VIZeridu::SCString strSkillTypeName;
    int32_t nRoleVersion = 0;
    int32_t nFacePhoto = 0;
    uint16_t usInheritance = 0;
    int32_t idInherit = 0;
    int32_t idHeritance = 0;
    uint32_t idType = 0;
    uint8_t ucAgrle = 0;
};

// An unlock notice.
struct UnlockMsg {
    uint16_t usType = 0;
    uint16_t usData = 0;
    int32_t nPhoto = 0;
    uint8_t ucUpdateFlag = 0;
    VIZeridu::SCString szName;
    uint32_t dwTimeCountDown = 0;
    VIZeridu::SCString szTip;
};

// One place of a formation: the role on it and its speed.
struct FormationPosInfo {
    int32_t idRole = 0;
    int32_t nSpeed = 0;
};

// A formation of nine places.
struct FormationInfo {
    static constexpr int kPlaces = 9;

    uint16_t nPlayer_num = 0;
    int32_t nSpeedSum = 0;
    FormationPosInfo posInfo[kPlaces];
};

// An equip action.
struct EquitItemData {
    uint16_t usAction = 0;
    int32_t nIDItem = 0;
    uint8_t ucItemPos = 0;
    uint16_t usPlace = 0;
    int32_t nIDRole = 0;
};

// A move of one item onto another.
struct ItemMove {
    uint32_t idItem = 0;
    uint32_t idToItem = 0;
    uint8_t ucItemPos = 0;
    uint16_t usPlace1 = 0;
    uint16_t usPlace2 = 0;
};

// An item as scripts refer to it.
struct ItemScriptData {
    int32_t nItemID = 0;
    int32_t nPlace = 0;
    int32_t nPos = 0;
    int32_t nOwnerID = 0;
    int32_t nType = 0;
};
