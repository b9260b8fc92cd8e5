// The half window size that the game module registers is the director's window size in points
// at the moment the module opens, halved.
#include <gtest/gtest.h>

#include "LuaDirectorFixture.h"
#include "lua_scriptexport.h"

namespace {

struct Window {
    int width, height;
    int halfWidth, halfHeight;
};

class ScriptExportWindowConstants : public vqtest::LuaDirectorFixture, public testing::WithParamInterface<Window> {
protected:
    int viewWidth() const override { return GetParam().width; }
    int viewHeight() const override { return GetParam().height; }
};

TEST_P(ScriptExportWindowConstants, HalfWindowIsTheDirectorsAtRegistration)
{
    tolua_scriptexport_open(L);
    EXPECT_EQ(global("HALF_WIN_WIDTH"), std::to_string(GetParam().halfWidth));
    EXPECT_EQ(global("HALF_WIN_HEIGHT"), std::to_string(GetParam().halfHeight));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScriptExportWindowConstants,
                         testing::Values(Window{480, 320, 240, 160}, Window{1024, 768, 512, 384}),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
