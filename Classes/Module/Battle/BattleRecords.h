// The records of the battle: a battle unit, the torpedo it fires, its status effect, sound set
// and the gold objects on the map, and the small entries the player-versus-player and treasure
// battles report to the server. Plain values, copied deeply; a default record has every number 0
// and every text empty, except a unit's own attack bonus.
#pragma once

#include <cstdint>
#include <vector>

#include "BattleModels.h"
#include "SCString.h"
#include "StageRecords.h"
#include "battleSubData.h"

// One item property of a battle unit; the battle only carries these.
struct itemPropertyInfo {
    int32_t type = 0;
    int32_t value = 0;
};

// A torpedo the player owns or a unit fires.
struct TorpedoInfo {
    int32_t headValue = 0;
    uint32_t idRole = 0;     // the torpedo's id; the player model finds torpedoes by it
    int32_t type = 0;        // the torpedo type id
    int32_t icon = 0;
    int32_t order_level = 0;
    uint16_t usLevel = 0;
    VIZeridu::SCString nLookface;
    VIZeridu::SCString szName;
    int32_t nsort = 0;
    int32_t nAtk = 0;
    int32_t nDef = 0;
    int32_t power = 0;
    int32_t powerExtra = 0;
    VIZeridu::SCString stater_effectlookface;
    VIZeridu::SCString end_effectlookface;
    VIZeridu::SCString hurtEffect;
    int32_t hurtEffect_type = 0;
    VIZeridu::SCString hurtEffect_index;
    int32_t attackW = 0;
    int32_t attackRange = 0;
    int32_t Distance = 0;
    int32_t attackStyle = 0;
    int32_t nTargetType = 0;
    int32_t Particleid = 0;
    int32_t hurtTargetAction = 0;
    int32_t hurtblastAction = 0;
    int32_t lack = 0;
    int32_t nNumber = 0;
    VIZeridu::SCString nSound;
    VIZeridu::SCString nattackSound;
    int32_t bufBegin = 0;
    int32_t bufEnd = 0;
    int32_t itemid = 0;
    int32_t StateType = 0;
    int32_t StateNum = 0;
    int32_t Staterounds = 0;
    int32_t data1 = 0;
    int32_t fetter_magic = 0;
    int32_t Slayicon = 0;
    int32_t tailValue = 0;
    int32_t bonusAtk = 0;       // attack bonus of the torpedo's level (and of the stage)
    int32_t bombYdistance = 0;  // vertical reach, the model's `Ydistance`
    BombinfoModeData modeData;  // the torpedo model
    BombSkillInfo skillInfo;    // the projectile view of the same torpedo
};

// A battle unit: the player's submarine, a monster, an opponent or a map object.
struct battleFighterInfo {
    static constexpr int32_t kDefaultOwnAttack = 10;

    uint32_t idRole = 0;  // the unit's id on the map; the player's unit carries the player's id
    int32_t type_id = 0;
    uint16_t usLevel = 0;
    VIZeridu::SCString nLookface;
    VIZeridu::SCString szName;
    int32_t order_level = 0;
    int32_t fetter_bomb = 0;
    int32_t icon = 0;
    uint16_t usPosX = 0;
    uint16_t usPosY = 0;
    uint8_t ucDir = 0;
    int32_t nCurrLife = 0;  // below 1: dead
    int32_t nMaxLife = 0;
    int32_t nCurrMana = 0;  // move points
    int32_t nMaxMana = 0;
    int32_t sp = 0;         // special-attack energy, 0 to 100
    int32_t nAtk = 0;
    int32_t nDef = 0;
    int32_t attackDistance = 0;   // horizontal firing reach
    int32_t attackDistanceY = 0;  // vertical firing reach
    int32_t Lucky = 0;
    uint8_t ucMagicAmount = 0;
    TorpedoInfo battleTorpedoinfo;
    int32_t ucCamp = 0;
    uint8_t isarnmater = 0;  // 1: drawn as an armature
    int32_t nsort = 0;
    int32_t Monster_ai = 0;
    int32_t max_per_gen = 0;
    int32_t fetter_magic = 0;
    VIZeridu::SCString strPosFace;
    int32_t ticon = 0;
    int32_t myuAtk = kDefaultOwnAttack;
    std::vector<itemPropertyInfo> item_group;
    SubModeData submodedata;
    battleSubData skilldata;
    int32_t ai_id = 0;
    int32_t attack_offsetX = 0;
    int32_t attack_offsetY = 0;
    int32_t FighterType = 0;
    int32_t poto_icon = 0;
    VIZeridu::SCString bomblook;
    int32_t magicid = 0;
    int32_t tail1 = 0;
    int32_t tail2 = 0;
    int32_t tail3 = 0;
    BombSkillInfo skillInfo;
};

// One hit of a player-versus-player shot, as reported to the server.
struct hurtInfo {
    int32_t id = 0;     // the unit hit
    int32_t value = 0;  // damage
    int32_t flag = 0;   // 1 critical, 2 ordinary
};

// Boxes of one kind broken in the treasure battle, as reported to the server.
struct sendboxData {
    int32_t boxId = 0;
    int32_t wave = 0;
    int32_t count = 0;
};

// A status effect on a battle unit (burn, shield, anchor ...); stateId 0 means none.
struct Additional_state {
    int32_t stateId = 0;
    int32_t turnsLeft = 0;
    uint8_t skipCount = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    VIZeridu::SCString stateName;
};

// A unit's sound set (a row of "sub_sound"): its id and eight sound names in row order. Units
// play the second when they die and the fifth when they are hurt.
struct playSound_Data {
    static constexpr int kSounds = 8;
    static constexpr int kDeathSound = 1;
    static constexpr int kHurtSound = 4;

    int32_t id = 0;
    VIZeridu::SCString sounds[kSounds];
};

// A gold object, pick-up item or treasure box (a row of "gold_item" placed on a map). The id
// and the cell are set by whoever places it.
struct MapGoldObjInfo {
    int32_t id = 0;
    int32_t value0 = 0;          // column 0
    int32_t value1 = 0;          // column 1
    int32_t value2 = 0;          // column 2
    int32_t collectRadius = 0;   // column 3: the pick-up range
    VIZeridu::SCString collectSound;  // column 4, without extension
    VIZeridu::SCString armature;      // column 5
    VIZeridu::SCString action;        // column 6
    VIZeridu::SCString text7;         // column 7
    int32_t cellX = 0;
    int32_t cellY = 0;
};

// A map object placed on a battle map: its row of "MapobjData" (id, armature, first action, two
// texts, the occluder value), where the stage places it, and its kind with the kind's four
// values from "s_obj_type".
struct MapObjInfo {
    int32_t id = 0;                 // MapobjData column 0; the object's unit id
    VIZeridu::SCString armature;    // column 1
    VIZeridu::SCString action;      // column 2: first movement (moving platforms also play it out)
    int32_t cellX = 0;              // placement: grid column
    int32_t cellY = 0;              // placement: grid row
    VIZeridu::SCString name3;       // column 3
    VIZeridu::SCString hitAction;   // column 4: movement played when the object reacts
    int32_t sortKey = 0;            // placement: the sort key forced on the object (0: none)
    int32_t occluder = 0;           // column 5: 0 makes the object an occluder
    int32_t link = 0;               // placement: the id by which other objects find this one
    int32_t kind = 0;               // s_obj_type column 0 (the row's key)
    int32_t param1 = 0;             // s_obj_type columns 1 to 4
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
};

// The map objects of one map: the map's id, the count its row gives and the objects placed.
struct MapItemObjInfo {
    int32_t id = 0;     // the map info id
    int32_t count = 0;  // as the row gives it, also when fewer groups follow
    std::vector<MapObjInfo> objects;
};

// The pick-up items of one map: the map's id, the count its row gives and the items placed.
struct MapItemTemplate {
    int32_t id = 0;
    int32_t count = 0;
    std::vector<MapGoldObjInfo> items;
};

// The reward shown after a battle against monsters.
struct battleItemRewardInfo {
    int32_t mapid = 0;     // the map info id of the battle
    int32_t level = 0;     // star rating 1-3 (0 when the player's unit was missing)
    int32_t maplevel = 0;  // 1 once rated
    int32_t rnum = 0;      // the player's remaining life in percent at the rating
    stDropItemInfo info;   // the map's drop for that rating
    VIZeridu::SCString playLook;  // look of the player's unit at the end of the battle
};

// One player of a player-versus-player room.
struct RoomPvpPlayInfo {
    int32_t id = 0;
    int32_t level = 0;
    int32_t subid = 0;    // submarine id
    int32_t subleve = 0;  // submarine level
    VIZeridu::SCString name;
    VIZeridu::SCString subLook;
    int32_t bomid = 0;    // torpedo id
    VIZeridu::SCString bomlook;
    int32_t stage = 0;
    int32_t flag = 0;
    int32_t pvplevel = 0;
};

// A player-versus-player room: the players present and its four places.
struct RoomPlayInfo {
    static constexpr int kPlaces = 4;
    int32_t num = 0;
    RoomPvpPlayInfo info[kPlaces];
};
