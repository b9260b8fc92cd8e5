// Values of the game module's script constants that no native enumeration holds: widget
// kinds, layout sizes, item and window kinds, platforms and battle steps. The generated module
// registers them under these names (the package files in constants/).
#pragma once

namespace scriptexport {

// Button kinds.
enum {
    EnumBtnTypeNormalImg = 0,
    EnumBtnType9Atlas,
};

// Frame kinds.
enum {
    EnumFrameTypeRound = 0,
    EnumFrameTypeLine,
    EnumFrameTypeListNormal,
    EnumFrameTypeListSelect,
    EnumFrameTypeNone = 9,
};

// Role move events.
enum {
    LuaRoleMoveBeing = 0,
    LuaRoleMoveEnd,
};

// Wizard kinds.
enum {
    Wizard_NULL = 0,
    Wizard_Feng,
    Wizard_Huo,
    Wizard_Shui = 4,
    Wizard_Lei = 7,
    Wizard_Bing = 5,
    Wizard_An = 3,
    Wizard_Guang = 6,
    Wizard_Other,
};

// Layout sizes.
enum {
    ITEMICON_SIZE = 32,
    WindowsWidth = 480,
    WindowsHeight = 320,
    Window_title_height = 48,
    Window_both_side_weight = 6,
    Window_bottom_side_height = 6,
    LeftWidth = 468,
    LeftHeight = 266,
};

// Loading animation.
enum {
    loadAni = 500,
};

// Item container kinds.
enum {
    itemType_NULL = 0,
    itemType_Bag,
    itemType_Equipt,
    itemType_Tarot,
    itemType_TarotEquip,
};

// Item type numbers.
enum {
    ITEMTYPE_DRUGS = 10200000,
    ITEMTYPE_TWIN = 10100002,
    ITEMTYPE_THREE,
    ITEMTYPE_RAGE = 10300000,
    ITEMTYPE_ATK = 10400000,
    ITEMTYPE_YANG = 10500000,
    ITEMTYPE_DEFENSE = 10600000,
    ITEMTYPE_FROZEN = 10700000,
    ITEMTYPE_BH = 10800000,
    ITEMTYPE_BARREL = 10900000,
    ITEMTYPE_GOLD = 11000000,
};

// Count-down display formats.
enum {
    DisplayTimeType_Second = 0,
    DisplayTimeType_Minute_Second,
    DisplayTimeType_Hour_Minute_Second,
};

// Message-window kinds.
enum {
    WIN_CANCEL = 0,
    WIN_YES,
    WIN_YES_NO,
    WIN_AUTO_CLOSE,
    WIN_NULL,
    WIN_CLOSE_BY_OTHER,
};

// Message-window images.
enum {
    kErrorImgType = 0,
    kRightImgType,
    kWarmImgType,
    kNullImgTyp,
};

// Item kinds.
enum {
    Item_type_Null = 0,
    Item_type_Equipt,
    Item_type_Tarot = 3,
    Item_type_Medicines,
    Item_type_Reel,
    Item_type_Fruit,
    Item_type_NORMALUSE_BOX,
    Item_type_SBCZF,
};

// Bag view kinds.
enum {
    kTypeNormalBag = 0,
    kTypeShop,
    kTypeTarot,
    kTypeChatShow,
    kTypeFuWen,
    kTypeWenZShop,
};

// Temporary bag.
enum {
    Tmep_bag_All_Type = 0,
};

// Platform kinds.
enum {
    PlatformTypeWin32 = 0,
    PlatformTypeAndroid,
    PlatformTypeIos,
};

// Battle steps.
enum {
    ADDMAP_DATA_STATE = 0,
    LOGING_STATE,
    MOVE_MAP_STATE,
    MAP_ZOOM_STATE,
    MAP_ZOOM_FAN_STATE,
    MAP_HUIHE_STATE,
    MAP_SELECTBALLTE_CAMP_STATE,
    BATTLE_START,
    MAP_ZOOMATTACK_STATE,
    GAMEOVER_STATE,
    GAME_TV_STATE,
    MONSTER_ATTACK_STATE,
    MAP_ZOOM_FAN_MONSTER_STATE,
    ATTACK_END_MOVE,
    ATTACK_ENDSTATER,
    INITPVPDATA_STATE,
    MAP_PVP_1V1_INFO_STATE,
    INITMOVEMAP = 18,
    MAP_NOVICE1,
    MAP_NOVICE2,
    MAP_NOVICE3,
    MAP_LEVLE1_STATE,
    MAP_LEVLE2_STATE,
    MAP_LEVLE3_STATE,
    MAP_LEVLE4_STATE,
    MAP_LEVLE5_STATE,
    MAP_LEVLE1_ACTION1_STATE,
    MAP_LEVLE1_ACTION2_STATE,
    MAP_LEVLE1_ACTION3_STATE,
    MAP_LEVLE1_ACTION4_STATE,
    MAP_LEVLE1_ACTION5_STATE,
    MAP_LEVLE1_ACTION6_STATE,
    MAP_LEVLE1_ACTION7_STATE,
    MAP_LEVLE1_ACTION7_1_STATE,
    MAP_LEVLE1_ACTION8_STATE,
    MAP_LEVLE1_ACTION9_STATE,
    MAP_LEVLE1_ACTION10_STATE,
    MAP_LEVLE1_ACTION11_STATE,
    MAP_LEVLE1_ACTION12_STATE,
    MAP_LEVLE1_ACTION13_STATE,
    MAP_LEVLE2_ACTION1_STATE,
    MAP_LEVLE2_ACTION2_STATE,
    MAP_LEVLE2_ACTION3_STATE,
    MAP_LEVLE2_ACTION4_STATE,
    MAP_LEVLE2_ACTION5_STATE,
};

// Player-versus-player steps.
enum {
    PVP_MAN_INFO_STATE = 1,
    PVP_MAN_HUIHE_STATE,
};

// The half window size in points, computed from the director when the module registers.
float halfWindowWidth();
float halfWindowHeight();

}  // namespace scriptexport

#define SCRIPTEXPORT_HALF_WIN_WIDTH (scriptexport::halfWindowWidth())
#define SCRIPTEXPORT_HALF_WIN_HEIGHT (scriptexport::halfWindowHeight())
