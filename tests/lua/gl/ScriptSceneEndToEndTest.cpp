// End to end: a Lua script file, run by the real engine, builds a scene of a sprite, a
// system-font label in Chinese, a menu whose image item has a handler, and a function
// scheduled every frame, and runs it through the director. The drawn pixels, the scheduled
// calls and a tap sent through the view show that each part works.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "PngWriter.h"
#include "TestDir.h"

using namespace core2d;

namespace {

const vqtest::Rgba kBlue = {0, 0, 255, 255};
const vqtest::Rgba kGreen = {0, 255, 0, 255};

// A solid image of one colour under its shipped name (scripts name it with ".png").
std::string solidImage(const vqtest::TestDir& dir, const std::string& name, uint32_t side, vqtest::Rgba c)
{
    std::vector<uint8_t> rgba;
    for (uint32_t i = 0; i < side * side; ++i)
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    dir.write(name + ".pn", vqfixture::pngRGBA(side, side, rgba));
    return dir.file(name + ".png");
}

const char* const kScript = R"(
local scene = CCScene:node()

local sprite = CCSprite:spriteWithFile(SPRITE)
sprite:setPosition(CCPoint(60, 80))
scene:addChild(sprite)

local label = CCLabelTTF:create("潜艇大战", "Arial", 28)
label:setColor(ccc3(255, 255, 0))
label:setPosition(CCPoint(240, 250))
scene:addChild(label)
local box = label:boundingBox()
labelBox = { box.origin.x, box.origin.y, box.size.width, box.size.height }

local item = CCMenuItemImage:itemFromNormalImage(ITEM, ITEM)
item:setTag(42)
item:registerScriptHandler(function(tag) tapped = (tapped or '') .. tag .. ';' end)
item:setPosition(CCPoint(380, 100))
local menu = CCMenu:menuWithItem(item)
menu:setPosition(CCPoint(0, 0))
scene:addChild(menu)

deltas = {}
CCScheduler:sharedScheduler():scheduleScriptFunc(function(dt) deltas[#deltas + 1] = dt end, 0, false)

CCDirector:sharedDirector():runWithScene(scene)
)";

class ScriptSceneEndToEndTest : public vqtest::LuaDirectorFixture {
protected:
    void TearDown() override
    {
        LuaDirectorFixture::TearDown();
        CCTextureCache::purgeSharedTextureCache();
    }
    double number(const char* expression)
    {
        const std::string chunk = std::string("return ") + expression;
        double value = NAN;
        if (luaL_loadstring(L, chunk.c_str()) == 0 && lua_pcall(L, 0, 1, 0) == 0)
            value = lua_tonumber(L, -1);
        lua_settop(L, 0);
        return value;
    }

    vqtest::TestDir dir;
};

TEST_F(ScriptSceneEndToEndTest, AScriptBuildsAndRunsAScene)
{
    lua_pushstring(L, solidImage(dir, "sprite", 16, kBlue).c_str());
    lua_setglobal(L, "SPRITE");
    lua_pushstring(L, solidImage(dir, "button", 20, kGreen).c_str());
    lua_setglobal(L, "ITEM");
    const std::string script = dir.write("scene.lua", kScript);
    ASSERT_EQ(CCLuaEngine::engine()->executeScriptFile(script.c_str()), 0);

    constexpr int kFrames = 6;
    for (int i = 0; i < kFrames; ++i) {
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }

    // The sprite's colour at its place, the item's image at its own.
    EXPECT_EQ(readPixel(60, 80), kBlue);
    EXPECT_EQ(readPixel(52, 72), kBlue);
    EXPECT_NE(readPixel(70, 90), kBlue);
    EXPECT_EQ(readPixel(380, 100), kGreen);
    EXPECT_EQ(readPixel(371, 91), kGreen);
    // The label's glyphs: yellow pixels inside its box, with background between the strokes.
    const int x0 = int(number("labelBox[1]")), y0 = int(number("labelBox[2]"));
    const int w = int(number("labelBox[3]")), h = int(number("labelBox[4]"));
    ASSERT_GT(w, 60);
    ASSERT_GT(h, 20);
    int yellow = 0, dark = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const vqtest::Rgba p = readPixel(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 60)
                ++yellow;
            else if (p.r < 40 && p.g < 40 && p.b < 40)
                ++dark;
        }
    EXPECT_GT(yellow, w * h / 20);
    EXPECT_GT(dark, w * h / 5);

    // Once per frame with the frame's delta (the director's first frame has none).
    EXPECT_EQ(number("#deltas"), kFrames);
    EXPECT_EQ(number("deltas[1]"), 0);
    for (int i = 2; i <= kFrames; ++i)
        EXPECT_NEAR(number(("deltas[" + std::to_string(i) + "]").c_str()), 1.0 / 60, 1e-4) << i;

    // A tap at the item's centre, in view points (y grows downwards).
    const int64_t id = 1;
    const float x = 380, y = 320 - 100;
    view().handleTouchesBegin(1, &id, &x, &y);
    view().handleTouchesEnd(1, &id, &x, &y);
    EXPECT_EQ(global("tapped"), "42;");
}

}  // namespace
