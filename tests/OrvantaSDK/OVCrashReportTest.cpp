// The crash report, played in a forked child: an uncaught exception writes the report to
// standard error and posts it to the collector (the stand-in, in the parent) before the handler
// installed earlier by the game runs; installed twice, it still reports once.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "OVUncaughtExceptionHandler.h"
#include "OperatorStandIn.h"

namespace {

constexpr int kGameHandlerStatus = 3;

// ThreadSanitizer refuses to start threads in a child forked from a process that has some.
#if defined(__SANITIZE_THREAD__)
constexpr bool kForkedChildMayStartThreads = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kForkedChildMayStartThreads = false;
#else
constexpr bool kForkedChildMayStartThreads = true;
#endif
#else
constexpr bool kForkedChildMayStartThreads = true;
#endif

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(OVCrashReportTest, UncaughtExceptionIsReportedOnceThenTheGamesHandlerRuns)
{
    if (!kForkedChildMayStartThreads)
        GTEST_SKIP() << "the child throws on a thread of its own";
    vqtest::OperatorStandIn standIn;
    OVUtil::DeviceUUID();  // made here, so the child reads the same
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        std::set_terminate([] {
            std::fputs("game handler ran\n", stderr);
            std::fflush(stderr);
            std::_Exit(kGameHandlerStatus);
        });
        OVUncaughtExceptionHandler::setDefaultHandler();
        OVUncaughtExceptionHandler::setDefaultHandler();
        if (OVUncaughtExceptionHandler::getHandler() != UncaughtExceptionHandler)
            std::_Exit(10);
        std::thread([] { throw std::runtime_error("fuel tank empty"); }).join();
        std::_Exit(11);
    }
    close(pipeFds[1]);
    std::string err;
    char chunk[4096];
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof(chunk))) > 0;)
        err.append(chunk, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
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
