// A running director with the Lua engine (see LuaDirectorFixture), resources looked up in a
// temporary bundle and data folder, the screen class taken from the view, and every animation
// service of the makers' layer put back after each test. Group ids of the process-wide animation
// factory tables outlive a test: each test uses ids of its own.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCTextureCache.h"
#include "SCAnimationFactory.h"
#include "SCAsyncLoadImage.h"
#include "SCDevice.h"
#include "SCPath.h"
#include "SCPreLoadImage.h"
#include "TestDir.h"
#include "../../engine/gl/TextureTestImages.h"
#include "LuaDirectorFixture.h"
#include "WaitUntil.h"

namespace vqtest {

class AnimationFixture : public LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        if (screenScale() == 2) {
            ASSERT_TRUE(director()->enableRetinaDisplay(true));
        }
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        VIZeridu::SCPath::purgeSingleton();
        // A factory an earlier test of the process left read another bundle's animation list.
        VIZeridu::SCAnimationFactory::purgeSingleton();
        VIZeridu::SCDevice::resetScreenClassForTesting();
        core2d::CCDirector* d = director();
        VIZeridu::SCDevice::setScreenSource([d] { return d->getWinSizeInPixels(); },
                                            [d] { return d->getContentScaleFactor(); });
        director()->runWithScene(core2d::CCScene::node());
    }
    void TearDown() override
    {
        VIZeridu::SCAnimationFactory::purgeSingleton();
        VIZeridu::SCPreLoadImage::purgeSingleton();
        LuaDirectorFixture::TearDown();
        core2d::CCTextureCache::purgeSharedTextureCache();
        VIZeridu::SCAsyncLoadImage::purgeSingleton();
        VIZeridu::SCPath::purgeSingleton();
        VIZeridu::SCDevice::setScreenSource(nullptr, nullptr);
        VIZeridu::SCDevice::resetScreenClassForTesting();
    }

    // A shipped image of one colour in the bundle: name as resources ask for it ("x/1.png").
    void image(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        bundle.write(core2d::ccShippedImageName(name), solidPng(width, height, r, g, b, 255));
    }
    // Runs frames until done (for at most 30 s); false when it never was.
    bool pumpUntil(const std::function<bool()>& done)
    {
        return vqtest::stepUntil(done, [this] {
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }, vqtest::kWaitMs, 10);
    }
    // One scheduler tick of dt seconds, without drawing.
    static void tick(float dt) { core2d::CCScheduler::sharedScheduler()->tick(dt); }

    TestDir bundle, data;
};

}  // namespace vqtest
