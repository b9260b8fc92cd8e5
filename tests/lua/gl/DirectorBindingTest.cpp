// The director's Core2d entries driven by a script on a running director: scenes run, are
// replaced, pushed and popped frame by frame; sizes and conversions come back as new values.
#include <string>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "LuaDirectorFixture.h"

using namespace core2d;

class DirectorBindingTest : public vqtest::LuaDirectorFixture {
protected:
    // Runs the chunk; "" when it succeeds, else its error message.
    std::string run(const char* chunk)
    {
        std::string error;
        // Load and run errors both leave their message on top of the stack; settop then empties
        // the stack either way, so nothing carries into the next chunk.
        if (luaL_loadstring(L, chunk) != 0 || lua_pcall(L, 0, 0, 0) != 0)
            error = lua_tostring(L, -1);
        lua_settop(L, 0);
        return error;
    }
    void frame()
    {
        // One 60th of a second, then one main-loop pass, which applies the scene change the
        // previous chunk asked for before the next chunk checks it.
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }
};

TEST_F(DirectorBindingTest, AScriptRunsReplacesPushesAndPopsScenes)
{
    // The later chunks reuse the globals d, first and startFrames.
    ASSERT_EQ(run(R"(
        d = CCDirector:sharedDirector()
        first = CCScene:node()
        before = tostring(d:getRunningScene())
        -- The director's frame count runs on from the tests before in this process.
        startFrames = d:getFrames()
        d:runWithScene(first)
    )"), "");
    EXPECT_EQ(global("before"), "nil");
    frame();
    // rawequal on the boxes holds because the binding hands back the same box for the same scene.
    ASSERT_EQ(run("running = tostring(rawequal(d:getRunningScene(), first)) second = CCScene:node() d:replaceScene(second)"), "");
    EXPECT_EQ(global("running"), "true");
    frame();
    ASSERT_EQ(run("replaced = tostring(rawequal(d:getRunningScene(), second)) third = CCScene:node() d:pushScene(third)"), "");
    EXPECT_EQ(global("replaced"), "true");
    frame();
    ASSERT_EQ(run("pushed = tostring(rawequal(d:getRunningScene(), third)) d:popScene()"), "");
    EXPECT_EQ(global("pushed"), "true");
    frame();
    // Four frame() calls came after startFrames was read, so frames must be 4.
    ASSERT_EQ(run("popped = tostring(rawequal(d:getRunningScene(), second)) frames = d:getFrames() - startFrames"), "");
    EXPECT_EQ(global("popped"), "true");
    EXPECT_EQ(global("frames"), "4");
    // The engine's preconditions come back as Lua errors.
    EXPECT_NE(run("d:runWithScene(CCScene:node())").find("a scene is already running"), std::string::npos);
    EXPECT_NE(run("d:pushScene(nil)").find("error in function 'pushScene'"), std::string::npos);
    EXPECT_NE(run("d:replaceScene(nil)").find("error in function 'replaceScene'"), std::string::npos);
}

TEST_F(DirectorBindingTest, NothingToPopAndNothingToRun)
{
    // Before any scene is run in this test, popping and running nil are both refused.
    EXPECT_NE(run("CCDirector:sharedDirector():popScene()").find("error in function 'popScene': no scene to pop"),
              std::string::npos);
    EXPECT_NE(run("CCDirector:sharedDirector():runWithScene(nil)").find("error in function 'runWithScene'"),
              std::string::npos);
    // A scene pushed for the first frame counts as running.
    ASSERT_EQ(run("d = CCDirector:sharedDirector() d:runWithScene(CCScene:node())"), "");
    EXPECT_NE(run("d:runWithScene(CCScene:node())").find("already running"), std::string::npos);
    // The last scene popped ends the director; a second pop finds none.
    frame();
    ASSERT_EQ(run("d:popScene()"), "");
    EXPECT_NE(run("d:popScene()").find("no scene to pop"), std::string::npos);
}

TEST_F(DirectorBindingTest, SizesAndPointsAreNewValues)
{
    // Each getWinSize call returns a new box, so changing size.width leaves again at the real
    // size.
    ASSERT_EQ(run(R"(
        d = CCDirector:sharedDirector()
        size = d:getWinSize()
        size.width = 1
        again = d:getWinSize()
        distinct = tostring(not rawequal(size, again))
        width, height = again.width, again.height
        pixels = d:getWinSizeInPixels().width + d:getDisplaySizeInPixels().height
        gl = d:convertToGL(CCPoint(10, 20))
        ui = d:convertToUI(gl)
        glY, uiY = gl.y, ui.y
        scale, orientation, paused = d:getContentScaleFactor(), d:getDeviceOrientation(), tostring(d:isPaused())
        d:setDisplayFPS(true)
        fps = tostring(d:isDisplayFPS())
        d:setDisplayFPS(false)
        interval = d:getAnimationInterval()
        retina = tostring(d:isRetinaDisplay())
        app = tolua.type(CCApplication:sharedApplication())
    )"), "");
    EXPECT_EQ(global("distinct"), "true");
    EXPECT_EQ(global("width"), "480");
    EXPECT_EQ(global("height"), "320");
    // pixels is the window width 480 plus the display height 320.
    EXPECT_EQ(global("pixels"), "800");
    // convertToGL flips y within the 320-point height: 320 - 20 = 300, and convertToUI turns 300
    // back into 20.
    EXPECT_EQ(global("glY"), "300");
    EXPECT_EQ(global("uiY"), "20");
    EXPECT_EQ(global("scale"), "1");
    EXPECT_EQ(global("orientation"), "0");
    EXPECT_EQ(global("paused"), "false");
    EXPECT_EQ(global("fps"), "true");
    // Compared with a tolerance against the director's own value, since the text form of the
    // number may round it.
    EXPECT_NEAR(std::stod(global("interval")), director()->getAnimationInterval(), 1e-12);
    EXPECT_EQ(global("retina"), "false");
    EXPECT_EQ(global("app"), "CCApplication");
}
