// The built client run as a process: headless frames with a screenshot, bad options, memory
// warnings survived and a clean exit on SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CCImage.h"
#include "TestDir.h"
#include "WaitUntil.h"

extern char** environ;

namespace {

// Starts the client; with outputPath, its standard output goes to that file.
pid_t spawnClient(const std::vector<std::string>& args, const std::string& outputPath = std::string())
{
    std::vector<std::string> all = {VQ_CLIENT_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, VQ_CLIENT_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The exit status, or -1 when the process did not end in time (it is then killed).
int waitClient(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60))
{
    int status = 0;
    const bool ended = vqtest::waitUntil([&] { return waitpid(pid, &status, WNOHANG) != 0; },
                                         static_cast<int>(limit.count() * 1000), 20);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int runClient(const std::vector<std::string>& args)
{
    const pid_t pid = spawnClient(args);
    return pid < 0 ? -1 : waitClient(pid);
}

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
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frames", "0"},
             {"--frames", "12x"},
             {"--size", "960"},
             {"--size", "0x640"},
             {"--size", "99999x640"},
             {"--content-scale", "3"},
             {"--bundle"},
             {"--screenshot", "a.png"},
             {"--fly"},
         }) {
        EXPECT_EQ(runClient(args), 2) << args[0];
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
