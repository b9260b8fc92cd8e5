// The draw functions called from a script draw at once; the point-list forms draw the one
// point a script can hand them, whatever count it gives.
#include <string>

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "CCLuaEngine.h"
#include "GLFixture.h"
#include "tolua_fix.h"

using namespace core2d;

class DrawBindingTest : public vqtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        setViewportSize(64, 64);
        engine = CCLuaEngine::engine();
        CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        L = engine->getLuaState();
    }
    void TearDown() override
    {
        CCScriptEngineManager::sharedManager()->removeScriptEngine();
        GLFixture::TearDown();
    }
    // After every GL reset the draw colour is opaque red, the colour the pixel checks expect.
    void resetGLState() override
    {
        GLFixture::resetGLState();
        glColor4f(1, 0, 0, 1);
    }
    void run(const char* chunk)
    {
        // A failing chunk becomes a test failure carrying Lua's message, and the stack is emptied
        // either way.
        if (luaL_loadstring(L, chunk) != 0 || lua_pcall(L, 0, 0, 0) != 0)
            ADD_FAILURE() << lua_tostring(L, -1);
        lua_settop(L, 0);
    }

    CCLuaEngine* engine = nullptr;
    lua_State* L = nullptr;
};

TEST_F(DrawBindingTest, PointListsDrawTheOnePointGiven)
{
    // The point at 10.5, 20.5 sits in pixel 10, 20; the count 5 adds no points, so exactly one
    // pixel lights.
    run("ccDrawPoints(CCPoint(10.5, 20.5), 5)");
    EXPECT_EQ(readPixel(10, 20), (vqtest::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(countLitPixels(), 1);
    // A one-point polygon and a points call with count 0 light at most one pixel each.
    run("ccDrawPoly(CCPoint(30.5, 30.5), 4, true) ccDrawPoints(CCPoint(1, 1), 0)");
    EXPECT_LE(countLitPixels(), 2);
}

TEST_F(DrawBindingTest, LinesAndCurvesDraw)
{
    run("ccDrawLine(CCPoint(5.5, 7.5), CCPoint(30.5, 7.5))");
    // A horizontal line from x 5.5 to 30.5 covers 25 pixels on row 7.
    EXPECT_EQ(countLitPixels(), 25);
    run("ccDrawCircle(CCPoint(32, 40), 10, 0, 32, true)"
        " ccDrawQuadBezier(CCPoint(0, 60), CCPoint(10, 50), CCPoint(20, 60), 8)"
        " ccDrawCubicBezier(CCPoint(40, 60), CCPoint(45, 50), CCPoint(55, 50), CCPoint(60, 60), 8)");
    EXPECT_GT(countLitPixels(), 60);
}
