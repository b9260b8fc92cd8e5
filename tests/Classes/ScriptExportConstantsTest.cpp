// The game module's constants as scripts read them: values where the runs of consecutive
// numbers break or names repeat, and the half window size, which is 0 without a view (the
// sizes with a view are in gl/ScriptExportWindowConstantsTest.cpp). Every value and position is
// also checked against the manifest by ScriptExportCountsTest.
#include <gtest/gtest.h>

#include "GameScriptFixture.h"

namespace {

using ScriptExportConstants = vqtest::GameScriptFixture;

struct Constant {
    const char* name;
    const char* value;
};

TEST_F(ScriptExportConstants, RunsAndRepeatsHoldTheirValues)
{
    const Constant table[] = {
        {"ITEMICON_SIZE", "32"},
        {"WindowsWidth", "480"},
        {"WindowsHeight", "320"},
        {"loadAni", "500"},
        {"USERATTRIB_INVALID", "-1"},
        {"USERATTRIB_SHOW_USER_ATTR_END", "131"},
        {"_MSG_END", "100000000"},
        // A run that skips: the frame type after ListSelect is 9, not 4.
        {"EnumFrameTypeNone", "9"},
        // No item kind has the value 2.
        {"Item_type_Tarot", "3"},
        // Battle step 17 has no name.
        {"MAP_PVP_1V1_INFO_STATE", "16"},
        {"INITMOVEMAP", "18"},
        // Four repeated names stand before the last data kind, which still follows the run.
        {"LuaData_ACTION_COPY_WIPE_END", "62"},
        {"LuaData_USERINFO_OPEN_WORLD_EVENT", "12"},
        {"LuaData_MSG_SOCIATY_CAMPAIGNS", "63"},
        // Different names sharing a value.
        {"Wizard_Lei", "7"},
        {"Wizard_Other", "7"},
        {"_USERINFO_AUTO_JOIN_BYTE", "41"},
        {"_USERINFO_TRYGAME_FLAG_BYTE", "41"},
        {"_USERATTRIB_TRIBE_ID", "70"},
        {"_MSG_CONNECT", "1052"},
        {"_MSG_LOGIN_SERVERLIST", "1073"},
        // Names registered twice, here and by the Engine module.
        {"LuaRoleMoveEnd", "1"},
        {"EnumFrameAnchorFoot", "1"},
        {"PlatformTypeIos", "2"},
        {"ITEMTYPE_GOLD", "11000000"},
        {"ITEMACT_SPELLEMONEY_BUY_MONEY", "189"},
    };
    for (const auto& c : table)
        EXPECT_EQ(value(c.name), c.value) << c.name;
}

TEST_F(ScriptExportConstants, HalfWindowIsZeroWithoutAView)
{
    EXPECT_EQ(value("HALF_WIN_WIDTH"), "0");
    EXPECT_EQ(value("HALF_WIN_HEIGHT"), "0");
}

}  // namespace
