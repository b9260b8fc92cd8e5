// What the socket HTTP client tests share: a delegate that records every report, a client, and
// a frame loop that ticks the scheduler until a condition holds (bounded in time).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "SCHttpClient.h"
#include "SCMessageCenter.h"
#include "WaitUntil.h"

namespace sockethttptest {

class RecordingDelegate : public VIZeridu::SCHttpClientDelegate {
public:
    std::vector<std::string> events;  // "error", "begin", "complete", "postError"
    int lastTotal = -1;
    int lastCurrent = -1;
    int progressReports = 0;

    void onHttpGetError(VIZeridu::SCHttpClient*, const char*) override { events.push_back("error"); }
    void onHttpGetBegin(VIZeridu::SCHttpClient*, const char*) override
    {
        events.push_back("begin");
        lastCurrent = -1;
    }
    void onHttpGetProgress(VIZeridu::SCHttpClient*, const char*, int total, int current) override
    {
        EXPECT_GE(current, lastCurrent) << "progress never goes back within a download";
        lastTotal = total;
        lastCurrent = current;
        ++progressReports;
    }
    void onHttpGetComplete(VIZeridu::SCHttpClient*, const char*) override { events.push_back("complete"); }
    void onHttpRequestError(VIZeridu::SCHttpClient*, VIZeridu::SCHttpRequestDetail&) override
    {
        events.push_back("postError");
    }
    // The number of reports that end a job.
    size_t finished() const
    {
        size_t n = 0;
        for (const std::string& e : events)
            n += e != "begin";
        return n;
    }
};

class SocketHttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        client = new VIZeridu::SCHttpClient();
        client->setDelegate(&delegate);
    }
    void TearDown() override
    {
        client->stop();
        client->release();
        VIZeridu::SCMessageCenter::purgeSingleton();
        core2d::CCPoolManager::getInstance()->pop();
    }

    // Ticks frames until pred holds, for at most ten seconds.
    static bool runUntil(const std::function<bool()>& pred)
    {
        return vqtest::waitUntil(
            [&] {
                if (pred())
                    return true;
                core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
                return false;
            },
            10000, 1);
    }
    bool runUntilFinished(size_t jobs)
    {
        return runUntil([&] { return delegate.finished() >= jobs; });
    }

    RecordingDelegate delegate;
    VIZeridu::SCHttpClient* client = nullptr;
};

// Bytes that differ from one position to the next, so a misplaced piece shows.
inline std::string patternBytes(size_t size, unsigned seed = 1)
{
    std::string bytes(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

}  // namespace sockethttptest
