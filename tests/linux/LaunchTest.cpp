// The launch in the test's process: the engine set-up, the first scene, the operator package's
// set-up before the first scene enters, the retina rule and a launch without a script engine.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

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
#include "OperatorStandIn.h"
#include "RootViewController.h"
#include "UpdateScene.h"

using namespace core2d;

namespace {

class LaunchTest : public vqtest::LaunchFixture {};

// Checks the director, script engine, root view controller and package settings right after launch
// returns, before any frame.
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
    OVPlatform* package = OVPlatform::defaultOVPlatform();
    EXPECT_EQ(package->appId(), "100081");
    EXPECT_EQ(package->appKey(), "Vq7kD2pM");
    EXPECT_EQ(package->merchantId(), "20035");
    EXPECT_EQ(package->serverId(), "1");
    EXPECT_EQ(package->appScheme(), "velquorvusk");
    EXPECT_EQ(package->OVScreenOrientation(), 30u);
    EXPECT_EQ(package->assistivePosition(), 6);
    EXPECT_FALSE(package->OVtouchShouldHidden());

    frame();
    CCScene* scene = director->getRunningScene();
    // The first frame runs an UpdateScene.
    ASSERT_NE(dynamic_cast<VIZeridu::UpdateScene*>(scene), nullptr);
    EXPECT_TRUE(scene->getIsRunning());
}

// The MD5 of a text as 32 lower-case hex digits, worked out here apart from the package's own.
std::string md5Hex(const std::string& text)
{
    // MD5 fills 16 of these bytes and sets length to 16.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        // Each byte becomes two lower-case hex digits, so 0x0a gives "0a"; pair holds them plus
        // the terminating NUL.
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

TEST_F(LaunchTest, TheLaunchStartsThePackageAgainstTheOperator)
{
    vqtest::OperatorStandIn operatorServer;
    ASSERT_TRUE(launch());
    // The requests are read only after settle, once the launch's traffic has reached the server.
    operatorServer.settle();
    const auto inits = operatorServer.server.requestsTo("api/common/init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].field("appid"), "100081");
    EXPECT_EQ(inits[0].field("server_id"), "1");
    // The signature is the MD5 of the app id and app key joined by "|".
    EXPECT_EQ(inits[0].field("sig"), md5Hex("100081|Vq7kD2pM"));
    EXPECT_EQ(inits[0].signatureProblem, "");
    EXPECT_EQ(operatorServer.server.requestsTo("api/common/checkUpdate").size(), 1u) << "the init was accepted";
}

TEST_F(LaunchTest, RetinaRenderingForPhonesAndNotForTablets)
{
    // Phones draw at their screen scale with points equal to pixels divided by it, so 960 x 640 @2
    // gives 480 x 320 points and 960 pixels across. The 2048 x 1536 @2 tablet is the exception: it
    // draws at scale 1 over 1024 x 768 points.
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
        // Each case captures its own log, so one case's screen frame line cannot satisfy the next.
        vqtest::LogCapture log;
        ASSERT_TRUE(launch(c.width, c.height, c.screenScale));
        CCDirector* director = CCDirector::sharedDirector();
        EXPECT_EQ(director->getContentScaleFactor(), c.contentScale);
        EXPECT_EQ(director->getWinSize().width, c.points.width);
        EXPECT_EQ(director->getWinSize().height, c.points.height);
        EXPECT_EQ(director->getWinSizeInPixels().width, c.points.width * c.contentScale);
        // The logged frame puts the shorter side first: 960 x 640 gives "screen frame:{640, 960}".
        const std::string frame = "screen frame:{" + std::to_string(std::min(c.width, c.height)) + ", " +
                                  std::to_string(std::max(c.width, c.height)) + "}";
        EXPECT_TRUE(log.contains(frame)) << frame;
        // Every case shuts down, so the next launch starts afresh.
        shutDown();
    }
}

TEST_F(LaunchTest, WithoutAScriptEngineTheFirstSceneStillRuns)
{
    // The maker returns no engine, and the launch must go on without one.
    AppDelegate::setScriptEngineMaker([]() -> CCLuaEngine* { return nullptr; });
    ASSERT_TRUE(launch());
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
    frame();
    ASSERT_NE(CCDirector::sharedDirector()->getRunningScene(), nullptr);
    EXPECT_TRUE(CCDirector::sharedDirector()->getRunningScene()->getIsRunning());
}

}  // namespace
