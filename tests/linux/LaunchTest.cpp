// The launch in the test's process: the engine set-up, the first scene, the operator package's
// set-up before the first scene enters, the retina rule and a launch without a script engine.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLuaEngine.h"
#include "CCScriptSupport.h"
#include "CCTextureCache.h"
#include "DeviceFunctions.h"
#include "LaunchFixture.h"
#include "LogCapture.h"
#include "OVPlatform.h"
#include "RootViewController.h"
#include "UpdateScene.h"

using namespace core2d;

namespace {

class LaunchTest : public vqtest::LaunchFixture {};

TEST_F(LaunchTest, EngineIsSetUpAndTheOperatorPackageBeforeTheFirstSceneEnters)
{
    ASSERT_TRUE(launch());
    CCDirector* director = CCDirector::sharedDirector();
    EXPECT_EQ(MemoryCache::blockSize(), 20971520u);
    EXPECT_EQ(director->getOpenGLView(), &CCEGLView::sharedOpenGLView());
    EXPECT_EQ(director->getProjection(), kCCDirectorProjection2D);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayFPS());
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), CCLuaEngine::engine());

    RootViewController* root = RootViewController::sharedRootViewCtrl();
    EXPECT_EQ(AppController::sharedViewController(), root);
    EXPECT_EQ(root->view(), director->getOpenGLView());
    EXPECT_TRUE(root->wantsFullScreenLayout());

    // Launch has returned: the package is set up, and the first scene has not entered yet.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    const std::vector<OVPlatform::Call> expected = {
        {"setAppId", "100081"},       {"setAppKey", "Vq7kD2pM"},
        {"setMerchantId", "20035"},   {"setServerId", "1"},
        {"submitInit", ""},           {"setOVScreenOrientation", "30"},
        {"setAssistivePosition", "6"}, {"setOVAssistiveTouchHidden", "false"},
        {"setAppScheme", "velquorvusk"},
    };
    EXPECT_EQ(OVPlatform::defaultOVPlatform()->calls(), expected);
    EXPECT_EQ(OVPlatform::defaultOVPlatform()->appKey().size(), 8u);

    frame();
    CCScene* scene = director->getRunningScene();
    ASSERT_NE(dynamic_cast<VIZeridu::UpdateScene*>(scene), nullptr);
    EXPECT_TRUE(scene->getIsRunning());
}

TEST_F(LaunchTest, RetinaRenderingForPhonesAndNotForTablets)
{
    const struct {
        int width, height, screenScale;
        float contentScale;
        CCSize points;
    } cases[] = {
        {960, 640, 2, 2, CCSize(480, 320)},
        {1136, 640, 2, 2, CCSize(568, 320)},
        // A retina tablet keeps the points of its screen and draws them at scale 1, as the
        // screen-fitting rules expect of a 1024 x 768 window.
        {2048, 1536, 2, 1, CCSize(1024, 768)},
        {1024, 768, 1, 1, CCSize(1024, 768)},
        {960, 640, 1, 1, CCSize(960, 640)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.screenScale));
        vqtest::LogCapture log;
        ASSERT_TRUE(launch(c.width, c.height, c.screenScale));
        CCDirector* director = CCDirector::sharedDirector();
        EXPECT_EQ(director->getContentScaleFactor(), c.contentScale);
        EXPECT_EQ(director->getWinSize().width, c.points.width);
        EXPECT_EQ(director->getWinSize().height, c.points.height);
        EXPECT_EQ(director->getWinSizeInPixels().width, c.points.width * c.contentScale);
        const std::string frame = "screen frame:{" + std::to_string(std::min(c.width, c.height)) + ", " +
                                  std::to_string(std::max(c.width, c.height)) + "}";
        EXPECT_TRUE(log.contains(frame)) << frame;
        shutDown();
    }
}

TEST_F(LaunchTest, WithoutAScriptEngineTheFirstSceneStillRuns)
{
    AppDelegate::setScriptEngineMaker([]() -> CCLuaEngine* { return nullptr; });
    ASSERT_TRUE(launch());
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
    frame();
    ASSERT_NE(CCDirector::sharedDirector()->getRunningScene(), nullptr);
    EXPECT_TRUE(CCDirector::sharedDirector()->getRunningScene()->getIsRunning());
}

}  // namespace
