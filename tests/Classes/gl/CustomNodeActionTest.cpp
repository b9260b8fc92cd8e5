// The three game actions scripts build: the image fade, the image wipe and the Lua call, run
// by the engine's action manager on the battle ground's frames.
#include <cfloat>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "CCActionComposite.h"
#include "CCActionManager.h"
#include "CCImgeRect.h"
#include "CCLuaCallFus.h"
#include "CCSCImageTransparent.h"
#include "GlobalFunctionResources.h"
#include "SCImage.h"

using core2d::CCImgeRect;
using core2d::CCLuaCallFus;
using core2d::CCSCImageTransparent;

namespace {

class CustomNodeActionTest : public vqtest::BattleFixture {
protected:
    // An image of w x h points on the UI's scene.
    VIZeridu::SCImage* picture(int w, int h)
    {
        const std::string name = "img/wipe" + std::to_string(w) + ".png";
        image("common/" + name, w, h, 255, 255, 255);
        return VIZeridu::SCImage::imageWithFile(resPath(nullptr, name.c_str()).getData());
    }
};

TEST_F(CustomNodeActionTest, TheFadeStepsOncePerUpdateWithinItsBounds)
{
    VIZeridu::SCImage* img = picture(8, 8);
    ASSERT_NE(img, nullptr);
    const struct {
        float step;
        std::vector<float> seen;
    } rows[] = {
        {0.3f, {0.7f, 0.4f, 0.1f, 0.01f, 0.01f}},
        {-0.4f, {1.0f, 1.0f}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.step);
        CCSCImageTransparent* fade = CCSCImageTransparent::create(1, img, r.step);
        for (float want : r.seen) {
            fade->update(0.5f);  // the time is not read
            EXPECT_NEAR(fade->getTransparency(), want, 1e-5);
        }
    }
    // Without an image nothing moves.
    CCSCImageTransparent* none = CCSCImageTransparent::create(1, nullptr, 0.3f);
    none->update(0);
    EXPECT_EQ(none->getTransparency(), 1.0f);

    // Run by the action manager on its image: one step a frame, the image's colour following.
    scene->addChild(img);
    CCSCImageTransparent* running = CCSCImageTransparent::create(1, img, 0.25f);
    running->retain();
    img->runAction(running);
    frames(3);
    EXPECT_NEAR(running->getTransparency(), 0.25f, 1e-5);
    running->release();
}

TEST_F(CustomNodeActionTest, TheWipeShrinksTheShownPartByItsMode)
{
    VIZeridu::SCImage* img = picture(100, 60);
    ASSERT_NE(img, nullptr);
    const struct {
        float mode;
        int width, height;  // after 30 updates
        float offsetX, offsetY;
    } rows[] = {
        {0, 100, 0, 0, 60},
        {1, 0, 60, 100, 0},
        {2, 0, 0, 100, 60},  // wider than tall: the height stops first, at its own size
        {7, 100, 60, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        img = picture(100, 60);  // the wipe also sizes the image it shows
        CCImgeRect* wipe = CCImgeRect::create(1, img, r.mode);
        EXPECT_EQ(wipe->retainCount(), 1u) << "the caller holds it";
        EXPECT_EQ(wipe->getHeightStep(), 2);
        EXPECT_NEAR(wipe->getWidthStep(), 100.0f / 30, 1e-5);
        for (int i = 0; i < 30; ++i)
            wipe->update(0);
        EXPECT_EQ(wipe->getVisibleWidth(), r.width);
        EXPECT_EQ(wipe->getVisibleHeight(), r.height);
        EXPECT_NEAR(wipe->getOffsetX(), r.offsetX, 1e-3);
        EXPECT_NEAR(wipe->getOffsetY(), r.offsetY, 1e-3);
        for (int i = 0; i < 10; ++i)
            wipe->update(0);
        EXPECT_LE(wipe->getOffsetY(), 60);
        EXPECT_LE(wipe->getOffsetX(), 100);
        wipe->release();
    }

    // No duration: all of it goes at the first step, with no step no int can hold.
    CCImgeRect* at_once = CCImgeRect::create(0, img, 2);
    at_once->update(0);
    EXPECT_EQ(at_once->getVisibleWidth(), 0);
    EXPECT_EQ(at_once->getVisibleHeight(), 0);
    at_once->release();
    CCImgeRect* none = CCImgeRect::create(1, nullptr, 0);
    none->update(0);
    EXPECT_EQ(none->getOffsetY(), 0);
    none->release();
}

TEST_F(CustomNodeActionTest, TheWipeEndsWithItsDuration)
{
    VIZeridu::SCImage* img = picture(100, 60);
    ASSERT_NE(img, nullptr);
    scene->addChild(img);
    CCImgeRect* wipe = CCImgeRect::create(0.5f, img, 0);
    img->runAction(wipe);
    frames(15);  // at 60 frames a second the wipe is through after half the duration
    EXPECT_EQ(wipe->getVisibleHeight(), 0);
    EXPECT_FALSE(wipe->isDone());
    frames(20);
    EXPECT_EQ(core2d::CCActionManager::sharedManager()->numberOfRunningActionsInTarget(img), 0u);
    wipe->release();
}

TEST_F(CustomNodeActionTest, TheLuaCallRunsOnceWithItsDataInsideASequence)
{
    const int h = handler("return function(n) calls = (calls or 0) + 1; got = n end");
    CCLuaCallFus* call = CCLuaCallFus::create(h);
    EXPECT_EQ(call->retainCount(), 1u) << "the caller holds it";
    EXPECT_EQ(call->getDuration(), FLT_EPSILON);
    call->setData(42);
    VIZeridu::SCNode* node = VIZeridu::SCNode::node();
    scene->addChild(node);
    node->runAction(core2d::CCSequence::actions(call, core2d::CCDelayTime::actionWithDuration(0.05f), nullptr));
    frames(10);
    EXPECT_EQ(global("calls"), "1");
    EXPECT_EQ(global("got"), "42");
    EXPECT_EQ(call->getTarget(), nullptr) << "the target is not kept";
    call->release();

    call = CCLuaCallFus::create(h);
    call->execute();
    EXPECT_EQ(global("calls"), "2");
    EXPECT_EQ(global("got"), "0");
    call->release();

    // No handler: nothing is called.
    CCLuaCallFus* nothing = CCLuaCallFus::create(0);
    nothing->execute();
    nothing->startWithTarget(node);
    EXPECT_EQ(global("calls"), "2");
    nothing->release();
}

}  // namespace
