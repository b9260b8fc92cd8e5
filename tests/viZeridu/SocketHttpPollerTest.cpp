/*
 * Feeds SCHttpClient's report queue directly through a subclass that exposes the protected push
 * methods, with no worker and no server. processOfGet is then driven by hand with frame times. The
 * test checks how begin, progress, speed samples and completion reach the delegate across those
 * frames.
 */
#include <string>
#include <vector>

#include "SocketHttpFixture.h"

using sockethttptest::SocketHttpTest;

namespace {

// Reports written as the worker writes them, without a worker or a server.
class ScriptedClient : public VIZeridu::SCHttpClient {
public:
    using SCHttpClient::pushBeginOfGet;
    using SCHttpClient::pushCompletedOfGet;
    using SCHttpClient::pushGetting;
};

class SpeedDelegate : public sockethttptest::RecordingDelegate {
public:
    std::vector<int> speeds;
    void onHttpGetSpeed(VIZeridu::SCHttpClient*, const char*, int bytesPerSecond) override
    {
        speeds.push_back(bytesPerSecond);
    }
};

TEST_F(SocketHttpTest, SpeedIsTheMeanOfOneSecondSamplesCountedFromTheResumeOffset)
{
    auto* scripted = new ScriptedClient();
    SpeedDelegate speed;
    scripted->setDelegate(&speed);
    const char* url = "http://h/f";

    scripted->pushBeginOfGet(url, 1000);
    scripted->processOfGet(0.1f);
    EXPECT_EQ(speed.events, (std::vector<std::string>{"begin"}));

    scripted->pushGetting(url, 10000, 3000);
    scripted->processOfGet(0.5f);  // progress, but not yet a second
    scripted->processOfGet(0.5f);
    EXPECT_EQ(speed.progressReports, 2) << "fresh progress is reported every frame";
    // The two half-second frames make up one second. The first sample counts from the resume
    // offset: (3000 - 1000) / 1 = 2000 bytes per second.
    EXPECT_EQ(speed.speeds, (std::vector<int>{2000}));

    scripted->pushGetting(url, 10000, 7000);
    scripted->processOfGet(1.0f);  // a sample of (2000 + 4000) / 2; the mean of 2000 and 3000
    EXPECT_EQ(speed.speeds, (std::vector<int>{2000, 2500}));

    scripted->pushCompletedOfGet(url);
    // The completion frame reports complete, and no further progress is added.
    scripted->processOfGet(1.0f);
    EXPECT_EQ(speed.events, (std::vector<std::string>{"begin", "complete"}));
    EXPECT_EQ(speed.progressReports, 3) << "the end replaces the progress";
    // A frame with nothing queued reports nothing.
    scripted->processOfGet(1.0f);
    EXPECT_EQ(speed.progressReports, 3);
    scripted->release();
}

}  // namespace
