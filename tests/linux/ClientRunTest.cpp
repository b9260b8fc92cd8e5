// The built client run as a process: headless frames with a screenshot, bad options, memory
// warnings survived and a clean exit on SIGTERM.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CCImage.h"
#include "ClientProcess.h"
#include "TestDir.h"
#include "WaitUntil.h"

namespace {

using vqtest::runClient;
using vqtest::spawnClient;
using vqtest::waitClient;

TEST(ClientRunTest, HeadlessFramesWriteAScreenshotOfTheClearColour)
{
    vqtest::TestDir dir;
    const struct {
        std::vector<std::string> extra;
        int width, height;
    } cases[] = {
        {{}, 960, 640},
        {{"--size", "320x480", "--content-scale", "1"}, 320, 480},
    };
    for (const auto& c : cases) {
        const std::string shot = dir.file("out" + std::to_string(c.width) + ".png");
        std::vector<std::string> args = {"--headless", "--frames", "30", "--screenshot", shot, "--data",
                                         dir.file("data"), "--bundle", dir.path()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(runClient(args), 0);

        core2d::CCImage image;
        ASSERT_TRUE(image.initWithImageFileThreadSafe(shot.c_str()));
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        const unsigned char* px = image.getData();
        for (size_t i : {size_t(0), size_t(c.width / 2 + c.height / 2 * c.width), size_t(c.width * c.height - 1)}) {
            EXPECT_EQ(px[i * 4 + 0], 0) << i;
            EXPECT_EQ(px[i * 4 + 1], 0) << i;
            EXPECT_EQ(px[i * 4 + 2], 0) << i;
            EXPECT_EQ(px[i * 4 + 3], 255) << i;
        }
    }
}

TEST(ClientRunTest, BadOptionsAreRefused)
{
    // Each row starts a client, whose start (loading the sanitized executable) outweighs the
    // refusal: a few rows at a time run side by side.
    const std::vector<std::vector<std::string>> rows = {
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--size", "960"},
        {"--size", "0x640"},
        {"--size", "99999x640"},
        {"--content-scale", "3"},
        {"--game-port", "0"},
        {"--http-port", "65536"},
        {"--game-host", ""},
        {"--game-port"},
        {"--operator-base", "ftp://127.0.0.1/"},
        {"--operator-tls-base", "http://127.0.0.1:1/"},
        {"--operator-tls-base", "https://"},
        {"--operator-ca", ""},
        {"--bundle"},
        {"--screenshot", "a.png"},
        {"--fly"},
    };
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < rows.size(); first += kAtOnce) {
        std::vector<pid_t> pids;
        for (size_t i = first; i < std::min(rows.size(), first + kAtOnce); ++i)
            pids.push_back(spawnClient(rows[i]));
        for (size_t k = 0; k < pids.size(); ++k) {
            EXPECT_GT(pids[k], 0) << "not started: " << rows[first + k][0];
            if (pids[k] > 0) {
                EXPECT_EQ(waitClient(pids[k]), 2) << rows[first + k][0];
            }
        }
    }
}

TEST(ClientRunTest, MemoryWarningsAreSurvivedAndSigtermEndsTheRunCleanly)
{
    vqtest::TestDir dir;
    const std::string log = dir.file("log");
    const pid_t pid = spawnClient({"--headless", "--data", dir.file("data"), "--bundle", dir.path()}, log);
    ASSERT_GT(pid, 0);
    // Launched: the operator package has been set up, and the signals answered long before.
    EXPECT_TRUE(vqtest::waitUntil([&] { return vqtest::readFile(log).find("operator package") != std::string::npos; },
                                  30000, 10));
    for (int i = 0; i < 3; ++i)
        kill(pid, SIGUSR1);
    // Pending signals of one kind may merge: at least one warning is handled on a frame.
    EXPECT_TRUE(vqtest::waitUntil(
        [&] { return vqtest::readFile(log).find("memory warning: purging cached data") != std::string::npos; },
        30000, 10));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0);  // still running
    kill(pid, SIGTERM);
    EXPECT_EQ(waitClient(pid), 0);
}

}  // namespace
