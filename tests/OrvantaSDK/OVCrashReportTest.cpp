// The crash report, played in a child process: an uncaught exception writes the report to
// standard error and posts it to the collector (the stand-in, in the parent) before the handler
// installed earlier by the game runs; installed twice, it still reports once.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "OVUncaughtExceptionHandler.h"
#include "OperatorStandIn.h"

extern char** environ;

namespace {

constexpr int kGameHandlerStatus = 3;  // how the child's game handler exits

constexpr int kChildSeconds = 120;  // far beyond the report's own time-out and a slow start

// Reads the descriptor until its end; false when the end has not come within the time.
bool readToEnd(int fd, std::string& out, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = read(fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        out.append(chunk, static_cast<size_t>(n));
    }
}

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(OVCrashReportTest, UncaughtExceptionIsReportedOnceThenTheGamesHandlerRuns)
{
    vqtest::OperatorStandIn standIn;
    OVUtil::DeviceUUID();  // made here, so the child reads the same
    // Closed on exec: a process another thread of this one starts meanwhile does not hold the
    // write end, which would keep the read below from ever seeing the end.
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::string args[] = {VQ_CRASH_CHILD_EXE,
                          core2d::CCFileUtils::getBundlePath(),
                          core2d::CCFileUtils::getDocumentsPath(),
                          standIn.server.httpBase(),
                          standIn.server.httpsBase(),
                          standIn.server.caFile()};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                    args[4].data(), args[5].data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0)
        close(pipeFds[0]);
    ASSERT_EQ(spawned, 0) << argv[0];
    std::string err;
    const bool ended = readToEnd(pipeFds[0], err, kChildSeconds);
    close(pipeFds[0]);
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(ended) << "the child did not close its standard error within " << kChildSeconds
                       << " s; it wrote:\n" << err;
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), kGameHandlerStatus) << err;

    const std::string header = "=============异常崩溃报告=============\nname:\nstd::runtime_error\nreason:\n"
                               "fuel tank empty\ncallStackSymbols:\n";
    EXPECT_EQ(count(err, "异常崩溃报告"), 1u) << err;
    EXPECT_NE(err.find("OVUncaughtExceptionHandler.cpp:"), std::string::npos) << err;
    EXPECT_LT(err.find(header), err.find("game handler ran")) << err;

    const auto reports = standIn.server.requestsTo("sdkv4/coll");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "POST");
    EXPECT_EQ(reports[0].field("code"), "CC_CRASH");
    const std::string sent = reports[0].field("code_desc");
    EXPECT_EQ(sent.compare(0, header.size(), header), 0) << sent;
    EXPECT_GT(sent.size(), header.size());  // the call stack
    EXPECT_NE(err.find("\tvoid UncaughtExceptionHandler()\t" + sent + "\n"), std::string::npos) << err;
    EXPECT_EQ(standIn.server.signatureFailures(), 0u);
}

TEST(OVCrashReportTest, ReportFormat)
{
    EXPECT_EQ(OVUncaughtExceptionHandler::report("E", "why", {"0 a", "1 b"}),
              "=============异常崩溃报告=============\nname:\nE\nreason:\nwhy\ncallStackSymbols:\n0 a\n1 b");
}

}  // namespace
