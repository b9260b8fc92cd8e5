// The shipped client under scripts that would hold it, booted with the sample bundle and one more
// script against the stand-in game host: a script that never returns is stopped by SIGTERM, or
// by the window's close on a display, and the client ends cleanly; a script that grows without
// end is stopped by the scripts' memory budget, and the client goes on answering.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClientProcess.h"
#include "FocusDisplay.h"
#include "OVUIFixture.h"
#include "StandIn.h"
#include "TestDir.h"
#include "WaitUntil.h"

namespace {

// The sample bundle with `script` run last at the boot, in a folder of the test's.
std::string bundleWith(const vqtest::TestDir& dir, const std::string& script)
{
    const std::string bundle = dir.file("bundle");
    std::filesystem::copy(VQ_SAMPLE_BUNDLE, bundle, std::filesystem::copy_options::recursive);
    std::ofstream(bundle + "/common/lua/luacfg_res.ini", std::ios::app) << "runaway.lua\r\n";
    std::ofstream(bundle + "/common/lua/runaway.lua") << script;
    return bundle;
}

class RunawayScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(standIn.start()); }

    // The client on that bundle, its output in the file "out"; it runs until it is ended.
    // Windowed, it opens its window on the virtual display.
    pid_t start(const std::string& script, bool windowed = false)
    {
        std::vector<std::string> args = {
            "--bundle", bundleWith(dir, script), "--data", dir.file("data"),
            "--game-host", "127.0.0.1", "--game-port", std::to_string(standIn.gamePort()),
            "--http-port", std::to_string(standIn.httpPort())};
        // Leaks count as at every end: the way out must be the usual one.
        std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=1"};
        if (windowed)
            environment.push_back("SDL_VIDEODRIVER=x11");
        else
            args.insert(args.begin(), "--headless");
        return vqtest::spawnClient(args, dir.file("out"), environment);
    }
    bool printed(const std::string& text)
    {
        return vqtest::waitUntil([&] { return out().find(text) != std::string::npos; }, vqtest::kWaitMs * 4, 20);
    }
    std::string out() { return vqtest::readFile(dir.file("out")); }

    fakeserver::StandIn standIn{fakeserver::StandIn::Options{}};
    vqtest::TestDir dir;
};

const char kLoopForEver[] = "CCScheduler:sharedScheduler():scheduleScriptFunc(function()\n"
                           "  print('looping') io.stdout:flush()\n"
                           "  while true do end\n"
                           "end, 0, false)\n";

TEST_F(RunawayScriptTest, SigtermEndsTheClientWhileAScheduledScriptLoopsForEver)
{
    const pid_t client = start(kLoopForEver);
    ASSERT_GT(client, 0);
    ASSERT_TRUE(printed("looping\n")) << out();
    kill(client, SIGTERM);
    // Bounds a client that stays held; a stopped script lets it end at once.
    EXPECT_EQ(vqtest::waitClient(client, std::chrono::seconds(60)), 0) << out();
    EXPECT_NE(out().find("script stopped: "), std::string::npos) << out();
}

TEST_F(RunawayScriptTest, ClosingTheWindowEndsTheClientWhileAScheduledScriptLoopsForEver)
{
    ASSERT_FALSE(vqtest::OVUIFixture::display().empty()) << "cannot start Xvfb";
    vqtest::FocusDisplay x;
    ASSERT_TRUE(x.isOpen());
    const pid_t client = start(kLoopForEver, true);
    ASSERT_GT(client, 0);
    ASSERT_TRUE(printed("looping\n")) << out();
    uint64_t window = 0;
    ASSERT_TRUE(vqtest::waitUntil([&] { return (window = x.windowOf(client, "velquorvusk")) != 0; }, vqtest::kWaitMs, 20));
    x.askToClose(window);
    EXPECT_EQ(vqtest::waitClient(client, std::chrono::seconds(60)), 0) << out();
    EXPECT_NE(out().find("script stopped: "), std::string::npos) << out();
}

TEST_F(RunawayScriptTest, AScriptGrowingAStringIsStoppedByTheBudgetAndTheClientGoesOn)
{
    const pid_t client = start("local ticks = 0\n"
                               "CCScheduler:sharedScheduler():scheduleScriptFunc(function()\n"
                               "  ticks = ticks + 1\n"
                               "  if ticks == 1 then local s = 'x' while true do s = s .. s end end\n"
                               "  if ticks == 2 then print('still answering') io.stdout:flush() end\n"
                               "end, 0, false)\n");
    ASSERT_GT(client, 0);
    ASSERT_TRUE(printed("still answering\n")) << out();
    EXPECT_NE(out().find("runaway.lua:4: not enough memory"), std::string::npos) << out();
    kill(client, SIGTERM);
    EXPECT_EQ(vqtest::waitClient(client, std::chrono::seconds(60)), 0) << out();
}

}  // namespace
