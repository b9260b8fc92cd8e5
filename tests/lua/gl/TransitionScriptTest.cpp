// Transitions made by scripts on the running director: the fade's colour, the flips' default
// directions, and the hand-over to the script's scene.
#include <string>

#include <gtest/gtest.h>

#include "CCCamera.h"
#include "CCDirector.h"
#include "CCLayerColor.h"
#include "CCScene.h"
#include "CCTouchDispatcher.h"
#include "CCTransitionFade.h"
#include "LuaDirectorFixture.h"

using namespace core2d;

namespace {

// Lua-callable colour constructor: the three numeric arguments are truncated to bytes into a heap
// ccColor3B, which is pushed as a "ccColor3B" userdata and registered with tolua's collector so
// Lua frees it; one result is returned.
int testColor(lua_State* L)
{
    auto* color = new ccColor3B{uint8_t(lua_tonumber(L, 1)), uint8_t(lua_tonumber(L, 2)), uint8_t(lua_tonumber(L, 3))};
    tolua_pushusertype(L, color, "ccColor3B");
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

class TransitionScriptTest : public vqtest::LuaDirectorFixture {
protected:
    // Registers testColor so chunks can call it, then runs an empty scene for one frame, so each
    // test's transition replaces a running scene instead of starting the director.
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        lua_register(L, "testColor", testColor);
        director()->runWithScene(CCScene::node());
        frame();
    }
    void frame()
    {
        // The fake clock moves before mainLoop, so the frame's tick sees a delta of 1/60 s.
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }
    void run(const char* chunk)
    {
        // On failure luaL_dostring leaves the error message on top of the stack, which is printed
        // with the assertion.
        ASSERT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
    }
    // The transition a script left in the global "t", handed to the director (scripts do so
    // through the director's own entry).
    CCScene* startGlobal()
    {
        lua_getglobal(L, "t");
        // With a null default, tolua_tousertype yields null when "t" is not a usertype (for
        // instance nil), and then the director is not touched.
        CCScene* transition = static_cast<CCScene*>(tolua_tousertype(L, lua_gettop(L), nullptr));
        lua_pop(L, 1);
        if (transition)
            director()->replaceScene(transition);
        return transition;
    }
    // The eye of the running scene's outgoing scene, a quarter into a one-second flip.
    float outgoingEye(const char* chunk, int axis)
    {
        // Taken before the chunk runs, because the flip turns the outgoing scene's camera, not the
        // transition's.
        CCScene* before = director()->getRunningScene();
        run(chunk);
        // No transition gives 0, which the EXPECT_NE checks in the tests report.
        if (!startGlobal())
            return 0;
        // 16 frames of 1/60 s is about 0.27 s, roughly a quarter into the one-second flip.
        for (int i = 0; i < 16; ++i)
            frame();
        float eye[3] = {0, 0, 0};
        before->getCamera()->getEyeXYZ(&eye[0], &eye[1], &eye[2]);
        // 60 more frames finish the flip, so the next call starts from a settled running scene.
        for (int i = 0; i < 60; ++i)
            frame();
        return eye[axis];
    }
};

TEST_F(TransitionScriptTest, FadeGoesThroughBlackUnlessAColourIsGiven)
{
    struct Case {
        const char* chunk;
        ccColor3B colour;
    } cases[] = {
        {"t = CCTransitionFade:transitionWithDuration(1, CCScene:node())", {0, 0, 0}},
        {"t = CCTransitionFade:transitionWithDuration(1, CCScene:node(), testColor(255, 255, 255))", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        run(c.chunk);
        CCScene* transition = startGlobal();
        ASSERT_NE(transition, nullptr) << c.chunk;
        frame();
        // After one frame the fade transition has added its colour layer under kSceneFade; only
        // red and green are compared.
        auto* layer = dynamic_cast<CCLayerColor*>(transition->getChildByTag(kSceneFade));
        ASSERT_NE(layer, nullptr) << c.chunk;
        EXPECT_EQ(layer->getColor().r, c.colour.r) << c.chunk;
        EXPECT_EQ(layer->getColor().g, c.colour.g) << c.chunk;
        // 70 frames, about 1.17 s, outlast the one-second fade before the next case replaces the
        // scene.
        for (int i = 0; i < 70; ++i)
            frame();
    }
}

TEST_F(TransitionScriptTest, FlipsTurnForwardsWithoutAnOrientation)
{
    // x for the X flips, y for the Y flips: the default turns the same way as the forward
    // orientation, the other orientation the opposite way.
    const float xDefault = outgoingEye("t = CCTransitionFlipX:transitionWithDuration(1, CCScene:node())", 0);
    const float xRight = outgoingEye("t = CCTransitionFlipX:transitionWithDuration(1, CCScene:node(), kOrientationRightOver)", 0);
    const float xLeft = outgoingEye("t = CCTransitionFlipX:transitionWithDuration(1, CCScene:node(), kOrientationLeftOver)", 0);
    EXPECT_NE(xDefault, 0);
    // Default equals RightOver and is the negation of LeftOver on the x eye coordinate.
    EXPECT_FLOAT_EQ(xDefault, xRight);
    EXPECT_FLOAT_EQ(xDefault, -xLeft);

    const float yDefault = outgoingEye("t = CCTransitionFlipY:transitionWithDuration(1, CCScene:node())", 1);
    const float yUp = outgoingEye("t = CCTransitionFlipY:transitionWithDuration(1, CCScene:node(), kOrientationUpOver)", 1);
    const float yDown = outgoingEye("t = CCTransitionFlipY:transitionWithDuration(1, CCScene:node(), kOrientationDownOver)", 1);
    EXPECT_NE(yDefault, 0);
    EXPECT_FLOAT_EQ(yDefault, yUp);
    EXPECT_FLOAT_EQ(yDefault, -yDown);
}

TEST_F(TransitionScriptTest, OrientationsOtherThanTheTwoKnownAreRefused)
{
    for (const char* kind : {"CCTransitionSceneOriented", "CCTransitionFlipX", "CCTransitionFlipY",
                             "CCTransitionFlipAngular", "CCTransitionZoomFlipX", "CCTransitionZoomFlipY",
                             "CCTransitionZoomFlipAngular"}) {
        // "2^32 + 5" evaluates in Lua to 4294967301, a value that a conversion to 32 bits would
        // wrap to 5.
        for (const char* orientation : {"2", "-1", "2^32 + 5"}) {
            const std::string chunk =
                std::string("t = ") + kind + ":transitionWithDuration(1, CCScene:node(), " + orientation + ")";
            // Each bad orientation must raise a Lua error whose message names it; lua_pop drops
            // that message.
            ASSERT_NE(luaL_dostring(L, chunk.c_str()), 0) << chunk;
            EXPECT_NE(std::string(lua_tostring(L, -1)).find("unknown orientation"), std::string::npos) << chunk;
            lua_pop(L, 1);
        }
        // The same kind still accepts a known orientation afterwards; 70 frames let that
        // transition end.
        run((std::string("t = ") + kind + ":transitionWithDuration(1, CCScene:node(), kOrientationDownOver)").c_str());
        EXPECT_NE(startGlobal(), nullptr) << kind;
        for (int i = 0; i < 70; ++i)
            frame();
    }
}

TEST_F(TransitionScriptTest, AScriptTransitionEndsWithItsSceneRunning)
{
    run(R"(
        target = CCScene:node()
        t = CCTransitionSlideInT:transitionWithDuration(0.3, target)
        running = CCTransitionFade:transitionWithDuration(1, nil)
    )");
    ASSERT_NE(startGlobal(), nullptr);
    // While the 0.3 s slide runs, touch dispatch is off; 30 frames (0.5 s) outlast it.
    EXPECT_FALSE(CCTouchDispatcher::sharedDispatcher()->isDispatchEvents());
    for (int i = 0; i < 30; ++i)
        frame();
    lua_getglobal(L, "target");
    EXPECT_EQ(tolua_tousertype(L, lua_gettop(L), nullptr), director()->getRunningScene());
    lua_pop(L, 1);
    EXPECT_TRUE(CCTouchDispatcher::sharedDispatcher()->isDispatchEvents());
    // A transition built with a nil scene gives the script nil.
    EXPECT_EQ(global("running"), "nil");
}

}  // namespace
