// Particle systems, parallax nodes, progress timers, render textures, ribbons and motion
// streaks as scripts use them, on a running director.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCImage.h"
#include "CCParticleSystemPoint.h"
#include "CCRenderTexture.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "ParticleFileWriter.h"
#include "PngWriter.h"
#include "TestDir.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

// Each test runs on a live scene and a folder of test files whose paths scripts read as the
// globals IMAGE, DIR, GRAVITY, RADIUS and BIG.
class EffectNodeBindingTest : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        scene = CCScene::node();
        // The scene runs from the start so that nodes scripts add to it are visited by frames().
        director()->runWithScene(scene);
        // An 8 x 8 green image under its shipped name (scripts name it with ".png").
        std::vector<uint8_t> rgba(8 * 8 * 4);
        // Only green and alpha are set; the vector starts all zero, so red and blue stay 0.
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i + 1] = 255;
            rgba[i + 3] = 255;
        }
        dir.write("dot.pn", vqfixture::pngRGBA(8, 8, rgba));
        setGlobal("IMAGE", dir.file("dot.png"));
        setGlobal("DIR", dir.path());

        // The three files start from the same keys; each variant changes only the keys set after
        // its copy.
        vqfixture::ParticleKeys gravity = vqfixture::particleKeys("dot.png");
        dir.write("gravity.plist", vqfixture::particlePlist(gravity));
        vqfixture::ParticleKeys radius = gravity;
        // This key alone switches the copy to radius mode, which the mode tests below rely on.
        radius["emitterType"] = "1";
        dir.write("radius.plist", vqfixture::particlePlist(radius));
        // Beyond what points draw: the file's values are taken as they stand.
        vqfixture::ParticleKeys big = gravity;
        big["startParticleSize"] = "100";
        big["finishParticleSize"] = "90";
        big["rotationStart"] = "30";
        big["rotationEndVariance"] = "5";
        dir.write("big.plist", vqfixture::particlePlist(big));
        setGlobal("GRAVITY", dir.file("gravity.plist"));
        setGlobal("RADIUS", dir.file("radius.plist"));
        setGlobal("BIG", dir.file("big.plist"));
        // Scripts reach the scene through the global scene; settop leaves the stack empty for the
        // tests.
        toluafix_push<CCScene>(L, scene, "CCScene");
        lua_setglobal(L, "scene");
        lua_settop(L, 0);
    }
    void TearDown() override
    {
        LuaDirectorFixture::TearDown();
        // Textures loaded from this test's folder are dropped from the cache after the base
        // teardown.
        CCTextureCache::purgeSharedTextureCache();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Each step is one 60th of a second followed by one main-loop pass.
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }
    }
    // The rows' chunks must fail with an error that contains the text given.
    void expectErrors(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        // Every row runs even after a mismatch, and a failure names the chunk and the error it
        // gave.
        for (const auto& [chunk, text] : rows) {
            const std::string error = run(chunk);
            EXPECT_NE(error.find(text), std::string::npos) << chunk << "\n  gave: " << error;
        }
    }

    CCScene* scene = nullptr;
    vqtest::TestDir dir;
};

TEST_F(EffectNodeBindingTest, ParticleSystemsLoadTuneAndDraw)
{
    ok(R"(
        p = CCParticleSystemQuad:particleWithFile(GRAVITY)
        scene:addChild(p)
        g = p:getGravity()
        before = g.x .. ' ' .. g.y
        p:setGravity(CCPoint(3, 4))
        after = g.x .. ' ' .. g.y .. ' ' .. tolua.type(g)
        p:setSpeed(12) p:setSpeedVar(2) p:setTangentialAccel(5) p:setRadialAccelVar(1)
        tuned = table.concat({ p:getSpeed(), p:getSpeedVar(), p:getTangentialAccel(), p:getTangentialAccelVar(),
                               p:getRadialAccel(), p:getRadialAccelVar() }, ' ')
        kinds = table.concat({ tolua.type(p), tolua.type(CCParticleSystem:particleWithFile(GRAVITY)),
                               tolua.type(CCParticleSystemPoint:particleWithFile(GRAVITY)),
                               tolua.type(p:getTexture()), tolua.type(p:getBlendFunc()) }, ' ')
        b = p:getBlendFunc()
        b.dst = b.src  -- factors are opaque: copied, not written as numbers
        p:setBlendFunc(b)
        p:setTexture(p:getTexture())
        p:stopSystem()
        p:resetSystem()
        added = tostring(p:addParticle()) .. ' ' .. tostring(p:isFull())
        p:postStep()
        r = CCParticleSystem:particleWithFile(RADIUS)
        r:setStartRadius(7) r:setEndRadiusVar(2) r:setRotatePerSecond(45) r:setRotatePerSecondVar(3)
        circle = table.concat({ r:getStartRadius(), r:getStartRadiusVar(), r:getEndRadius(), r:getEndRadiusVar(),
                                r:getRotatePerSecond(), r:getRotatePerSecondVar() }, ' ')
        none = tostring(CCParticleSystemQuad:particleWithFile(nil)) .. ' '
            .. tostring(CCParticleSystemPoint:particleWithFile(DIR .. '/gone.plist')) .. ' '
            .. tostring(CCParticleSystem:particleWithFile(IMAGE))
        -- Points larger than 64 pixels and spins come from files as they stand.
        big = CCParticleSystemPoint:particleWithFile(BIG)
        scene:addChild(big)
    )");
    // The gravity file gives 0, -10.
    EXPECT_EQ(global("before"), "0 -10");
    // g was taken before setGravity and still reads 3 4, so the box refers to the system's live
    // gravity.
    EXPECT_EQ(global("after"), "3 4 const CCPoint");
    // Only the set values change; tangential accel var and radial accel stay at the file's 0.
    EXPECT_EQ(global("tuned"), "12 2 5 0 0 1");
    EXPECT_EQ(global("kinds"), "CCParticleSystemQuad CCParticleSystem CCParticleSystemPoint CCTexture2D ccBlendFunc");
    // After resetSystem there is room, so addParticle succeeds and one particle leaves the system
    // not full.
    EXPECT_EQ(global("added"), "true false");
    // Start radius var 0 and end radius 5 come from the file; the rest are the values just set.
    EXPECT_EQ(global("circle"), "7 0 5 2 45 3");
    // A nil path, a missing file and a file that is an image all give nil rather than a system.
    EXPECT_EQ(global("none"), "nil nil nil");
    frames(30);
    // Index 1 is big: p was the first child added, and no other system went onto the scene.
    auto* big = dynamic_cast<CCParticleSystemPoint*>(scene->getChildren()->objectAtIndex(1));
    ASSERT_NE(big, nullptr);
    EXPECT_GT(big->getParticleCount(), 0u);
    // Start size stays the file's 100 after 30 frames of emitting.
    EXPECT_EQ(big->getStartSize(), 100);
}

TEST_F(EffectNodeBindingTest, ParticlePropertiesOfTheOtherModeAndParticleRecordsAreRefused)
{
    ok("g = CCParticleSystemQuad:particleWithFile(GRAVITY) r = CCParticleSystemQuad:particleWithFile(RADIUS)");
    // Each gravity property gets a getter row and a setter row against the radius-mode system, and
    // each radius property gets the same against the gravity-mode one.
    std::vector<std::pair<std::string, std::string>> rows;
    for (const char* name : {"Gravity", "Speed", "SpeedVar", "TangentialAccel", "TangentialAccelVar", "RadialAccel",
                             "RadialAccelVar"}) {
        // Only the gravity setter needs a point; the others take a number.
        const std::string value = std::string(name) == "Gravity" ? "CCPoint(1, 1)" : "1";
        rows.push_back({std::string("r:get") + name + "()", std::string("error in function 'get") + name +
                                                                 "': a gravity-mode property of a system in radius mode"});
        rows.push_back({std::string("r:set") + name + "(" + value + ")", std::string("error in function 'set") + name + "'"});
    }
    for (const char* name : {"StartRadius", "StartRadiusVar", "EndRadius", "EndRadiusVar", "RotatePerSecond",
                             "RotatePerSecondVar"}) {
        rows.push_back({std::string("g:get") + name + "()", std::string("error in function 'get") + name +
                                                                 "': a radius-mode property of a system in gravity mode"});
        rows.push_back({std::string("g:set") + name + "(1)", std::string("error in function 'set") + name + "'"});
    }
    // initParticle and updateQuadWithParticle accept only a particle record, refusing nil, a
    // point, and a point cast to the record type.
    rows.push_back({"g:initParticle(nil)",
                    "error in function 'initParticle'.\n     argument #2 is 'nil'; 'tCCParticle' expected."});
    rows.push_back({"g:initParticle(tolua.cast(CCPoint(1, 2), 'tCCParticle'))",
                    "error in function 'cast': the CCPoint given is not a tCCParticle"});
    rows.push_back({"g:updateQuadWithParticle(nil, CCPoint(1, 2))", "error in function 'updateQuadWithParticle'."});
    rows.push_back({"g:updateQuadWithParticle(CCPoint(1, 2), CCPoint(1, 2))", "'tCCParticle' expected"});
    expectErrors(rows);
    // What the mode allows still works after the refusals.
    ok("assert(g:getSpeed() == 30) assert(r:getStartRadius() == 40)");
}

TEST_F(EffectNodeBindingTest, ParallaxChildrenMoveByTheirRatio)
{
    // far sits at its offset 10, 20 right after addChild, with its z order 2.
    ok(R"(
        par = CCParallaxNode:node()
        scene:addChild(par)
        near = CCNode:node()
        far = CCNode:node()
        par:addChild(near, 1, CCPoint(1, 1), CCPoint(0, 0))
        par:addChild(far, 2, CCPoint(0.5, 0), CCPoint(10, 20))
        placed = far:getPositionX() .. ' ' .. far:getPositionY() .. ' ' .. far:getZOrder()
        arrayType = tolua.type(par:getParallaxArray())
        par:setParallaxArray(par:getParallaxArray())
    )");
    EXPECT_EQ(global("placed"), "10 20 2");
    EXPECT_EQ(global("arrayType"), "_ccArray");
    // A frame runs before reading, so the parallax node has been visited at its new position.
    ok("par:setPosition(100, 40)");
    frames(1);
    // In the world the far child moved by half the node's x and none of its y.
    ok(R"(
        moved = far:getPositionX() .. ' ' .. far:getPositionY() .. ' ' .. near:getPositionX() .. ' ' .. near:getPositionY()
        local w = far:convertToWorldSpace(CCPoint(0, 0))
        world = w.x .. ' ' .. w.y
        par:removeChild(near, true)
        left = par:getChildrenCount()
        par:setPosition(0, 0)
    )");
    // Each child sits at offset + position * ratio - position: far x is 10 + 50 - 100 = -40 and y
    // is 20 + 0 - 40 = -20, while near, with ratio 1 and offset 0, stays at 0, 0.
    EXPECT_EQ(global("moved"), "-40 -20 0 0");
    // In the world far is at 100 - 40, 40 - 20, that is 60, 20.
    EXPECT_EQ(global("world"), "60 20");
    EXPECT_EQ(global("left"), "1");
    frames(1);  // the removed child's record went with it
    ok("farX = far:getPositionX() par:removeAllChildrenWithCleanup(true) par:visit() gone = par:getChildrenCount()");
    // With the node back at 0, 0, far returns to its offset x of 10.
    EXPECT_EQ(global("farX"), "10");
    EXPECT_EQ(global("gone"), "0");
}

TEST_F(EffectNodeBindingTest, ParallaxMisuseIsRefused)
{
    // kid is already a child, which the duplicate row below relies on.
    ok(R"(
        par = CCParallaxNode:node()
        other = CCParallaxNode:node()
        kid = CCNode:node()
        par:addChild(kid, 0, CCPoint(1, 1), CCPoint(0, 0))
    )");
    // A foreign array, nil, a cast point, a missing ratio, a nil child, a second add of kid and
    // the node itself are all refused.
    expectErrors({
        {"par:setParallaxArray(other:getParallaxArray())",
         "error in function 'setParallaxArray': only the node's own array can be set"},
        {"par:setParallaxArray(nil)", "error in function 'setParallaxArray'"},
        {"par:setParallaxArray(tolua.cast(CCPoint(1, 1), '_ccArray'))", "error in function 'cast'"},
        {"par:addChild(CCNode:node(), 1, 5)", "error in function 'addChild': a parallax child needs a ratio"},
        {"par:addChild(nil, 1, CCPoint(1, 1), CCPoint(0, 0))", "error in function 'addChild': Argument must be non-nil"},
        {"par:addChild(kid, 1, CCPoint(1, 1), CCPoint(0, 0))", "error in function 'addChild': child already added"},
        {"par:addChild(par, 1, CCPoint(1, 1), CCPoint(0, 0))", "error in function 'addChild'"},
    });
    // The refusals left kid as the only child, and the node still draws.
    ok("assert(par:getChildrenCount() == 1) par:visit()");
}

TEST_F(EffectNodeBindingTest, ProgressTimersKeepPercentageAndType)
{
    // Percentage is clamped to 100, and progressWithFile on a missing file or progressWithTexture
    // on nil gives nil.
    ok(R"(
        t = CCProgressTimer:progressWithFile(IMAGE)
        scene:addChild(t)
        t:setPercentage(40)
        t:setType(kCCProgressTimerTypeHorizontalBarLR)
        shown = t:getPercentage() .. ' ' .. t:getType() .. ' ' .. tolua.type(t) .. ' ' .. tolua.type(t:getSprite())
        t:setPercentage(250)
        clamped = t:getPercentage()
        u = CCProgressTimer:progressWithTexture(CCTextureCache:sharedTextureCache():addImage(IMAGE))
        u:setSprite(t:getSprite())
        u:setType(kCCProgressTimerTypeRadialCW)
        u:setPercentage(75)
        scene:addChild(u)
        none = tostring(CCProgressTimer:progressWithFile(DIR .. '/gone.png')) .. ' ' .. tostring(CCProgressTimer:progressWithTexture(nil))
    )");
    EXPECT_EQ(global("shown"), "40 2 CCProgressTimer CCSprite");
    EXPECT_EQ(global("clamped"), "100");
    EXPECT_EQ(global("none"), "nil nil");
    // Frames draw both timers before u loses its sprite.
    frames(2);
    // Without a sprite nothing is drawn, whatever the type and percentage.
    ok("u:setSprite(nil) u:setType(kCCProgressTimerTypeVerticalBarTB) u:setPercentage(10) assert(u:getSprite() == nil)");
    frames(1);
    // Types outside the known range are refused, and t keeps type 2 from before.
    expectErrors({{"t:setType(6)", "error in function 'setType': unknown progress type"},
                  {"t:setType(-1)", "error in function 'setType'"}});
    ok("assert(t:getType() == 2)");
}

TEST_F(EffectNodeBindingTest, RenderTexturesSaveWholeOrFromAColumn)
{
    const std::string all = dir.file("all.png");
    const std::string part = dir.file("part.png");
    // saveBuffer's second argument is the first column to save: 10 saves the last 6 of 16 columns,
    // while 16 and -1 leave no valid column and give false, as do a nil path and a missing folder.
    ok(R"(
        rt = CCRenderTexture:renderTextureWithWidthAndHeight(16, 8)
        rt:beginWithClear(1, 0, 0, 1)
        rt:endToLua()
        saved = tostring(rt:saveBuffer(DIR .. '/all.png')) .. ' ' .. tostring(rt:saveBuffer(DIR .. '/part.png', 10)) .. ' '
            .. tostring(rt:saveBuffer(DIR .. '/none.png', 16)) .. ' ' .. tostring(rt:saveBuffer(DIR .. '/none.png', -1)) .. ' '
            .. tostring(rt:saveBuffer(nil)) .. ' ' .. tostring(rt:saveBuffer(DIR .. '/no/such/folder/x.png'))
        kinds = tolua.type(rt) .. ' ' .. tolua.type(rt:getSprite())
        rt:clear(0, 0, 1, 1)
        rt:begin()
        rt:endToLua()
        rt:setSprite(rt:getSprite())
        four = CCRenderTexture:renderTextureWithWidthAndHeight(4, 4, kCCTexture2DPixelFormat_RGBA4444)
        fourSaved = tostring(four:saveBuffer(DIR .. '/four.png'))
        scene:addChild(rt)
        scene:addChild(four)
    )");
    EXPECT_EQ(global("saved"), "true true false false false false");
    EXPECT_EQ(global("kinds"), "CCRenderTexture CCSprite");
    // The RGBA4444 texture is made but not saved.
    EXPECT_EQ(global("fourSaved"), "false");
    frames(1);
    // all holds 16 columns and part the 6 from column 10; both keep the full 8 rows.
    for (auto [path, width] : {std::pair{all, 16}, std::pair{part, 6}}) {
        CCImage image;
        ASSERT_TRUE(image.initWithImageFileThreadSafe(path.c_str(), kCCImageFormatPNG)) << path;
        EXPECT_EQ(image.getWidth(), width);
        EXPECT_EQ(image.getHeight(), 8);
        const unsigned char* pixels = image.getData();
        // Pixels are read as 4 bytes with alpha, else 3.
        const int bytes = image.hasAlpha() ? 4 : 3;
        // Index 0 is the first pixel and width * 8 - 1 the last, both expected to hold the red
        // clear colour.
        for (int i : {0, width * 8 - 1}) {
            EXPECT_EQ(pixels[i * bytes], 255) << path;
            EXPECT_EQ(pixels[i * bytes + 1], 0) << path;
            EXPECT_EQ(pixels[i * bytes + 2], 0) << path;
        }
    }
    lua_getglobal(L, "four");
    auto* four = static_cast<CCRenderTexture*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_NE(four, nullptr);
    // The texture keeps the pixel format it was made with, though saving it was refused.
    EXPECT_EQ(four->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
}

TEST_F(EffectNodeBindingTest, RenderTextureSizesAndFormatsTheGLRefusesGiveNil)
{
    // Zero, negative and too-large sizes, the A8 and PVRTC4 formats and the unknown formats 99 and
    // -1 all give nil; RGB565 is accepted.
    ok(R"(
        local R = CCRenderTexture
        refused = table.concat({ tostring(R:renderTextureWithWidthAndHeight(0, 8)), tostring(R:renderTextureWithWidthAndHeight(-4, 8)),
            tostring(R:renderTextureWithWidthAndHeight(8, 1e9)), tostring(R:renderTextureWithWidthAndHeight(1e6, 1e6)),
            tostring(R:renderTextureWithWidthAndHeight(8, 8, kCCTexture2DPixelFormat_A8)),
            tostring(R:renderTextureWithWidthAndHeight(8, 8, kCCTexture2DPixelFormat_PVRTC4)),
            tostring(R:renderTextureWithWidthAndHeight(8, 8, 99)), tostring(R:renderTextureWithWidthAndHeight(8, 8, -1)) }, ' ')
        three = tolua.type(R:renderTextureWithWidthAndHeight(8, 8, kCCTexture2DPixelFormat_RGB565))
    )");
    EXPECT_EQ(global("refused"), "nil nil nil nil nil nil nil nil");
    EXPECT_EQ(global("three"), "CCRenderTexture");
}

TEST_F(EffectNodeBindingTest, RibbonsAndMotionStreaksDraw)
{
    // getColor returns a copy, so c.r = 200 leaves the ribbon at 1, 2, 3, 4.
    ok(R"(
        rb = CCRibbon:ribbonWithWidth(8, IMAGE, 32, ccc4(255, 0, 0, 255), 0.5)
        scene:addChild(rb)
        rb:addPointAt(CCPoint(0, 0), 8)
        rb:addPointAt(CCPoint(20, 10), 8)
        rb:addPointAt(CCPoint(40, 0), 6)
        rb:setTextureLength(16)
        rb:setColor(ccc4(1, 2, 3, 4))
        local c = rb:getColor()
        c.r = 200  -- a copy: the ribbon keeps its colour
        shown = table.concat({ rb:getTextureLength(), rb:getColor().r, rb:getColor().a, tolua.type(rb:getTexture()),
                               rb:sideOfLine(CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 0)) > 0 and 'left' or 'right',
                               rb:sideOfLine(CCPoint(0, -1), CCPoint(0, 0), CCPoint(1, 0)) > 0 and 'left' or 'right' }, ' ')
        rb:setBlendFunc(rb:getBlendFunc())
        rb:setTexture(rb:getTexture())
        bare = CCRibbon:ribbonWithWidth(4, nil, 8, ccc4(0, 0, 0, 255), 1)
        bareTexture = tostring(bare:getTexture())
        st = CCMotionStreak:streakWithFade(0.5, 2, IMAGE, 8, 32, ccc4(0, 255, 0, 255))
        scene:addChild(st)
        streak = tolua.type(st:getRibbon()) .. ' ' .. tostring(rawequal(st:getTexture(), st:getRibbon():getTexture()))
        st:setBlendFunc(st:getBlendFunc())
        st:setTexture(st:getTexture())
    )");
    // A point above the line from 0, 0 to 1, 0 gives a side value not above 0 and reads right; the
    // point below reads left.
    EXPECT_EQ(global("shown"), "16 1 4 CCTexture2D right left");
    // A nil image path leaves the ribbon without a texture.
    EXPECT_EQ(global("bareTexture"), "nil");
    // The streak's texture is the very box of its ribbon's texture.
    EXPECT_EQ(global("streak"), "CCRibbon true");
    // The streak moves 10 points along x each frame for five frames.
    for (int i = 0; i < 5; ++i) {
        ok("st:setPosition(" + std::to_string(i * 10) + ", 5)");
        frames(1);
    }
}

// The streak's ribbon and the render texture's sprite are children that scripts can remove;
// the nodes still use them afterwards.
TEST_F(EffectNodeBindingTest, StreaksAndRenderTexturesOutliveTheRemovalOfTheirChildren)
{
    // Both nodes lose their children, the streak its ribbon and the render texture its sprite,
    // while the global sprite keeps the render texture's sprite box.
    ok(R"(
        st = CCMotionStreak:streakWithFade(0.5, 2, IMAGE, 8, 32, ccc4(0, 255, 0, 255))
        scene:addChild(st)
        st:removeAllChildrenWithCleanup(true)
        rt = CCRenderTexture:renderTextureWithWidthAndHeight(8, 8)
        scene:addChild(rt)
        sprite = rt:getSprite()
        rt:removeAllChildrenWithCleanup(true)
    )");
    // Frames draw both nodes with their children removed.
    frames(3);
    ok(R"(
        st:setPosition(10, 10)
        kept = tolua.type(st:getTexture()) .. ' ' .. tolua.type(st:getRibbon())
        rt:beginWithClear(0, 0, 1, 1)
        rt:endToLua()
        saved = tostring(rt:saveBuffer(DIR .. '/after.png')) .. ' ' .. tostring(rawequal(rt:getSprite(), sprite))
        rt:setSprite(nil)
    )");
    frames(2);
    // After the removal the streak still gives its texture and ribbon.
    EXPECT_EQ(global("kept"), "CCTexture2D CCRibbon");
    // Drawing into the render texture and saving still succeed, and getSprite hands back the same
    // box as before.
    EXPECT_EQ(global("saved"), "true true");
}

}  // namespace
