// The stand-in server's scenarios: texts parse into steps (and bad lines are refused with their
// line), and played against the client in this process over loopback the frame counts are
// exact, bodies are compared and a missed expectation names its step, the frame and what did
// arrive. The wall-clock player of the stand-in's program meets the same scenario.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GameNetFixture.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "WaitUntil.h"

using fakeserver::Scenario;
using fakeserver::ScenarioStep;
using fakeserver::ScenarioValue;

namespace {

TEST(ScenarioTextTest, TextsParseIntoStepsAndPrintBack)
{
    Scenario s;
    std::string error;
    ASSERT_TRUE(Scenario::parse("# a stage\n"
                                "\n"
                                "expect 1015 within 120 frames: 1002\n"
                                "  send 1031: 2, 21 500,\"Eel \\\"big\\\"\", -7\n"
                                "expect 1016 within 65 frames: *, *, 3\n"
                                "expect 1039 within 1 frame\n"
                                "send 1062\n",
                                s, error))
        << error;
    ASSERT_EQ(s.steps.size(), 5u);
    EXPECT_EQ(s.steps[0].kind, ScenarioStep::Expect);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[1].kind, ScenarioStep::Send);
    EXPECT_EQ(s.steps[1].values.size(), 5u);
    EXPECT_EQ(s.steps[1].values[3].value.text, "Eel \"big\"");
    EXPECT_EQ(s.steps[1].values[4].value.number, -7);
    // The step written with no colon and no values takes any body. The wildcard step keeps a list
    // of three values, so its anyBody is false.
    EXPECT_TRUE(s.steps[3].anyBody);
    EXPECT_FALSE(s.steps[2].anyBody);
    // text() normalises each step: a comma and one space between values, "frames" always plural,
    // and a colon after a send even when it has no values.
    const std::vector<std::string> printed = {
        "expect 1015 within 120 frames: 1002", "send 1031: 2, 21, 500, \"Eel \\\"big\\\"\", -7",
        "expect 1016 within 65 frames: *, *, 3", "expect 1039 within 1 frames", "send 1062:"};
    for (size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(s.steps[i].text(), printed[i]);

    // The packet of a send: numbers as 32-bit ints, texts as strings.
    EXPECT_EQ(s.steps[1].packet(),
              fakeserver::FakePacket(1031).i32(2).i32(21).i32(500).str("Eel \"big\"").i32(-7).bytes());
}

TEST(ScenarioTextTest, BadLinesAreRefusedWithTheirLine)
{
    struct Row {
        const char* text;
        const char* error;  // a part of the message
    };
    const Row rows[] = {
        {"hello 1015", "line 1: a step begins with \"expect\" or \"send\""},
        {"\nexpect 70000 within 3 frames", "line 2: the message id \"70000\""},
        {"expect 1015 in 3 frames", "expect ID within N frames"},
        {"expect 1015 within 0 frames", "the frame count \"0\""},
        {"expect 1015 within 3 frames: 1, 2x", "\"2x\" is not a 32-bit integer"},
        {"send 1031: 2147483648", "\"2147483648\" is not a 32-bit integer"},
        {"send 1031: *", "`*` in a send"},
        {"send 1031: \"open", "closing quote"},
        {"send 1031 7: 1", "unexpected \"7\""},
    };
    for (const Row& r : rows) {
        Scenario s;
        // This step is the one that must still be the only step after the failed parse.
        s.send(1);
        std::string error;
        EXPECT_FALSE(Scenario::parse(r.text, s, error)) << r.text;
        EXPECT_NE(error.find(r.error), std::string::npos) << r.text << " -> " << error;
        EXPECT_EQ(s.steps.size(), 1u) << "a failed text leaves the scenario as it was";
    }
    Scenario s;
    std::string error;
    // load reports an unreadable file through the same error string that parse uses.
    EXPECT_FALSE(Scenario::load("/nonexistent/scenario.txt", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

class ScenarioTest : public vqtest::GameNetFixture {
protected:
    void SetUp() override
    {
        GameNetFixture::SetUp();
        connect();
    }
};

TEST_F(ScenarioTest, FrameCountsAreExactAndBodiesAreCompared)
{
    int frame = 0;
    // The runner calls this once per frame it plays. It steps the client one frame, and on its
    // third call it sends a use-item request with 5, which arrives as message 1039 with body {5}.
    vqtest::ScenarioRunner runner(server, [&] {
        frames(1);
        if (++frame == 3)
            GameNetSend::getInstance()->send_useItem(5);
    });
    Scenario s;
    s.expect(1039, 10, {ScenarioValue::num(5)});
    ASSERT_TRUE(runner.play(s)) << runner.failure();
    // metAt gives, for each expect step, the frame in which it was met. The request written in
    // frame 3 is met in frame 3 with no frame of delay.
    EXPECT_EQ(runner.metAt(), std::vector<int>{3}) << "written in frame 3, met in frame 3";

    // The same id with another body fails at once, naming what came.
    frame = 0;
    Scenario other;
    other.expect(1039, 10, {ScenarioValue::num(6)});
    EXPECT_FALSE(runner.play(other));
    EXPECT_EQ(runner.failure(),
              "step 2 \"expect 1039 within 10 frames: 6\" failed at frame 6: another body; arrived: 1039{5}");

    // `*` takes any value, but the count of values must agree.
    vqtest::ScenarioRunner again(server, [&] { frames(1); });
    GameNetSend::getInstance()->send_useItem(8);
    Scenario wild;
    wild.expect(1039, 2, {ScenarioValue::wildcard(), ScenarioValue::wildcard()});
    // Two wildcards against the one-value body {8} fail, because the number of values differs.
    EXPECT_FALSE(again.play(wild));
    vqtest::ScenarioRunner third(server, [&] { frames(1); });
    GameNetSend::getInstance()->send_useItem(8);
    // With one `*` left, the expect step matches the single value of the request sent for the
    // third runner.
    wild.steps[0].values.pop_back();
    EXPECT_TRUE(third.play(wild)) << third.failure();
}

TEST_F(ScenarioTest, AMissedExpectationNamesTheStepTheFrameAndWhatArrived)
{
    Scenario s;
    std::string error;
    // Step 1 waits up to 2 frames for a 1039 with any body. Step 2 waits up to 4 frames for a 1016
    // with body 1, 2, 3.
    ASSERT_TRUE(Scenario::parse("expect 1039 within 2 frames\nexpect 1016 within 4 frames: 1, 2, 3\n", s, error));
    int frame = 0;
    // Frame 1 sends 1039{5}, which meets step 1 in frame 1. Frame 2 sends 1039{9}, which is not a
    // 1016, so step 2 waits until its window closes at frame 1 + 4 = 5.
    vqtest::ScenarioRunner runner(server, [&] {
        frames(1);
        if (++frame == 1)
            GameNetSend::getInstance()->send_useItem(5);
        if (frame == 2)
            GameNetSend::getInstance()->send_useItem(9);
    });
    EXPECT_FALSE(runner.play(s));
    EXPECT_EQ(runner.failure(), "step 2 (line 2) \"expect 1016 within 4 frames: 1, 2, 3\" failed at frame 5: the "
                                "message did not come; arrived: 1039{9}");
    // The runner stops advancing at the frame where the step failed.
    EXPECT_EQ(runner.frameCount(), 5) << "the window of four frames after step 1's frame";
}

TEST_F(ScenarioTest, ASendHasReachedTheClientsQueueWhenItReturns)
{
    // A send step completes during play without advancing any frame.
    vqtest::ScenarioRunner runner(server, [&] { frames(1); });
    Scenario s;
    s.send(10077, {ScenarioValue::num(1), ScenarioValue::str("x")});
    const size_t before = HttpDataTrans::WSSocket::shareWSSocket()->queuedCount();
    ASSERT_TRUE(runner.play(s)) << runner.failure();
    EXPECT_EQ(HttpDataTrans::WSSocket::shareWSSocket()->queuedCount(), before + 1);
    EXPECT_EQ(runner.frameCount(), 0);
}

TEST_F(ScenarioTest, TheWallClockPlayerMeetsAScenarioAgainstTheClient)
{
    Scenario s;
    // The chained builder makes three steps: expect 1039 with body 4, send 10077 with no values,
    // then expect 1016 with any body.
    s.expect(1039, 600, {ScenarioValue::num(4)}).send(10077).expect(1016, 600);
    std::string failure;
    std::atomic<int> outcome{-1};
    std::vector<std::string> progress;
    const size_t before = HttpDataTrans::WSSocket::shareWSSocket()->queuedCount();
    // The wall-clock player blocks on its own thread while this thread makes the client send.
    // outcome stays -1 until the player returns. The callback collects one progress line per step.
    std::thread player([&] {
        outcome = fakeserver::playByWallClock(server, s, 1000, failure,
                                              [&](const std::string& line) { progress.push_back(line); })
                      ? 1
                      : 0;
    });
    // This request meets step 1.
    GameNetSend::getInstance()->send_useItem(4);
    // Waiting for the queue to grow means the player has passed its send step before the win-copy
    // request is made for step 3.
    EXPECT_TRUE(vqtest::waitUntil([&] { return HttpDataTrans::WSSocket::shareWSSocket()->queuedCount() > before; }))
        << "the stand-in's answer was not queued within 30 s";
    GameNetSend::getInstance()->send_winCopy(0, 1, 2, 3);
    player.join();
    EXPECT_EQ(outcome, 1) << failure;
    // There is one progress line per step, and the last one names the final expect.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_NE(progress[2].find("expect 1016 within 600 frames"), std::string::npos);

    // Nothing sends a 2008, so the step runs out. Its failure lists the messages that had arrived,
    // including the 1039 and 1016 from the scenario played before.
    Scenario late;
    late.expect(2008, 3);
    EXPECT_FALSE(fakeserver::playByWallClock(server, late, 1000, failure));
    EXPECT_NE(failure.find("step 1 \"expect 2008 within 3 frames\" failed at frame"), std::string::npos) << failure;
    EXPECT_NE(failure.find("the message did not come; arrived: 1039{4}, 1016{1, 2, 3}"), std::string::npos)
        << failure;
}

}  // namespace
