// The device functions, the root view controller's rules and the pushed-message callbacks.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppController.h"
#include "CCMessageBox.h"
#include "DeviceFunctions.h"
#include "GotyeAPI.h"
#include "LogCapture.h"
#include "MainScreen.h"
#include "RootViewController.h"
#include "TestDir.h"
#include "WaitUntil.h"

namespace {

TEST(DeviceFunctionsTest, TabletIsAScreenWiderThan768PixelsUpright)
{
    vqtest::LogCapture log;
    MainScreen::forget();
    // With no screen mode known, isPad4 answers false and writes nothing to the log.
    EXPECT_FALSE(isPad4());
    EXPECT_TRUE(log.lines().empty());
    const struct {
        int width, height;
        bool tablet;
    } cases[] = {{960, 640, false}, {1024, 768, false}, {2048, 1536, true}, {1536, 2048, true}, {769, 1024, true}};
    for (const auto& c : cases) {
        MainScreen::setCurrentMode(c.width, c.height, 2);
        EXPECT_EQ(isPad4(), c.tablet) << c.width << "x" << c.height;
    }
    MainScreen::forget();
    // Five calls in the loop give five lines; the call at 283 and forget() add none.
    EXPECT_EQ(log.lines().size(), 5u);  // one line per call that saw a screen
    // The 960x640 mode is logged with its sides in the order {640, 960}.
    EXPECT_TRUE(log.contains("screen frame:{640, 960}"));
}

TEST(DeviceFunctionsTest, RootViewControllerIsOneObjectTurningToLandscapeOnly)
{
    RootViewController* root = RootViewController::sharedRootViewCtrl();
    EXPECT_EQ(root, RootViewController::sharedRootViewCtrl());
    EXPECT_EQ(root, AppController::sharedViewController());
    // Only orientations 3 and 4 are accepted. The mask 24 at 307 is 8 + 16, bits 3 and 4.
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_EQ(root->shouldAutorotateToInterfaceOrientation(orientation), orientation == 3 || orientation == 4)
            << orientation;
    EXPECT_TRUE(root->shouldAutorotate());
    EXPECT_EQ(root->supportedInterfaceOrientations(), 24u);

    // Each kind, including 0 and an unusual 7, leaves video 2 requested. The reset to 0 first
    // makes each pass see only its own call.
    for (int kind : {0, 7, 2}) {
        root->playVideo(0);
        ios_playVideo(kind);
        EXPECT_EQ(root->requestedVideo(), 2) << kind;
    }
}

// An opener that writes down its argument count and first argument, one line per call.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script appends "count|first argument" to the calls file, so "1|url" proves the
        // opener got exactly one argument, unchanged.
        const std::string script = dir.write("opener.sh", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" +
                                                              dir.file("calls") + "'\n");
        chmod(script.c_str(), 0755);
        setUrlOpenerProgram(script.c_str());
    }
    void TearDown() override { setUrlOpenerProgram(nullptr); }

    // Polls until at least count complete lines exist. It returns whatever was read if the wait
    // runs out, and a line without its newline is not counted yet.
    std::vector<std::string> calls(size_t count) const
    {
        std::vector<std::string> lines;
        vqtest::waitUntil([&] {
            lines.clear();
            const std::string text = dir.read("calls");
            for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
                lines.push_back(text.substr(at, end - at));
            return lines.size() >= count;
        });
        return lines;
    }

    vqtest::TestDir dir;
};

TEST_F(UrlOpenerTest, AddressReachesTheOpenerUnchangedAsOneArgument)
{
    const std::string hostile =
        "https://store.example/app?id=1&x=$(touch " + dir.file("pwned") + ");`id` \"quoted\" 'single' *|>";
    const std::vector<std::string> urls = {"https://store.example/app/id42", hostile, "itms-apps://x.y/z"};
    for (const std::string& url : urls)
        IOSOpenUrl(url.c_str());
    std::vector<std::string> seen = calls(urls.size());
    std::vector<std::string> expected;
    for (const std::string& url : urls)
        expected.push_back("1|" + url);
    // The openers run side by side, so their lines come in any order.
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    struct stat st;
    EXPECT_NE(stat(dir.file("pwned").c_str(), &st), 0);
}

TEST_F(UrlOpenerTest, TextWithoutASchemeIsNotOpened)
{
    vqtest::LogCapture log;
    for (const char* text : {static_cast<const char*>(nullptr), "", "-h", "/etc/passwd", "www.example.com",
                             "1http://x", "ht tp://x"})
        IOSOpenUrl(text);
    EXPECT_EQ(log.lines().size(), 7u);
    IOSOpenUrl("http://ok");
    EXPECT_EQ(calls(1), std::vector<std::string>{"1|http://ok"});
}

TEST_F(UrlOpenerTest, AMissingOpenerIsLogged)
{
    // TearDown clears this replacement like any other.
    setUrlOpenerProgram(dir.file("no-such-opener").c_str());
    vqtest::LogCapture log;
    IOSOpenUrl("http://ok");
    EXPECT_TRUE(log.contains("open url: cannot start"));
}

// The hook lambda captures nothing, so it records into this global.
std::vector<std::string> g_alerts;

TEST(RemoteNotificationTest, TokenGoesToTheMessagingClientAndAFailureIsShown)
{
    vqtest::LogCapture log;
    AppController controller;
    // The five bytes are logged in hex, four bytes to a group.
    controller.didRegisterForRemoteNotificationsWithDeviceToken({0x0a, 0x1b, 0x2c, 0x3d, 0x4e});
    EXPECT_TRUE(log.contains("注册设备成功: <0a1b2c3d 4e>"));
    EXPECT_EQ(GotyeAPI::getInstance()->deviceToken(), (std::vector<uint8_t>{0x0a, 0x1b, 0x2c, 0x3d, 0x4e}));
    EXPECT_EQ(GotyeAPI::getInstance()->certName(), "aps_production");

    core2d::CCSetMessageBoxHook([](const char* msg, const char* title, const char* button) {
        g_alerts.push_back(std::string(title) + "|" + msg + "|" + button);
    });
    controller.didFailToRegisterForRemoteNotificationsWithError("no valid aps-environment");
    // A null error gives an alert with an empty message between the separators.
    controller.didFailToRegisterForRemoteNotificationsWithError(nullptr);
    // The hook is removed before checking, so later alerts are not recorded.
    core2d::CCSetMessageBoxHook(nullptr);
    EXPECT_TRUE(log.contains("注册设备失败: no valid aps-environment"));
    EXPECT_EQ(g_alerts, (std::vector<std::string>{"注册推送失败|no valid aps-environment|确定", "注册推送失败||确定"}));

    controller.didReceiveRemoteNotification("{\"aps\":{}}");
    EXPECT_TRUE(log.contains("notification: {\"aps\":{}}"));
}

}  // namespace
