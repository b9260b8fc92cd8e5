// Plays a stand-in server's scenario against the client in this process, frame by frame: the
// test hands over how to step one client frame (fake clock, dt 1/60). After every frame the
// runner waits (at most 30 s) until the stand-in holds every byte the client has written, and a
// send returns only once the client's receive queue holds the packet, so frame counts are
// exact: a message the client writes in frame k is met in frame k, and one sent before frame k
// is handled in frame k.
//
//     vqtest::ScenarioRunner runner(server, [&] { frames(1); });
//     ASSERT_TRUE(runner.play(scenario)) << runner.failure();
//
// Header only: the test executables link the stand-in's library, the support library does not.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakeGameServer.h"
#include "Scenario.h"
#include "WaitUntil.h"
#include "WSSocket.h"

namespace vqtest {

class ScenarioRunner {
public:
    static constexpr int kSyncMs = kWaitMs;

    ScenarioRunner(fakeserver::FakeGameServer& server, std::function<void()> frame)
        : m_server(server),
          m_frame(std::move(frame)),
          m_clientBase(HttpDataTrans::WSSocket::bytesWritten()),
          m_serverBase(server.receivedBytes()),
          m_cursor(server.received().size())
    {
    }

    // One client frame, then the wait for its bytes. False (failure set) when they do not come.
    bool frame()
    {
        m_frame();
        ++m_frames;
        return sync();
    }
    // The wait alone, for what the test itself had the client write between frames.
    bool sync()
    {
        const uint64_t written = HttpDataTrans::WSSocket::bytesWritten() - m_clientBase;
        if (m_server.waitForBytes(m_serverBase + written, kSyncMs))
            return true;
        m_failure = "frame " + std::to_string(m_frames) + ": the stand-in did not get the client's " +
                    std::to_string(written) + " bytes within " + std::to_string(kSyncMs / 1000) + " s";
        return false;
    }
    bool frames(int n)
    {
        for (int i = 0; i < n; ++i)
            if (!frame())
                return false;
        return true;
    }

    // Every step in order; false at the first that fails.
    bool play(const fakeserver::Scenario& scenario)
    {
        for (const fakeserver::ScenarioStep& step : scenario.steps)
            if (!play(step))
                return false;
        return true;
    }

    // One step. An expectation looks at what already arrived, then steps frames until the
    // message comes or its frames are used up; a send writes the packet and waits for it to
    // reach the client's queue.
    bool play(const fakeserver::ScenarioStep& step)
    {
        const size_t index = m_played++;
        m_cursor.nextStep();
        if (step.kind == fakeserver::ScenarioStep::Send)
            return send(index, step);
        const int start = m_frames;
        while (true) {
            if (m_cursor.met(step, m_server.received())) {
                m_metAt.push_back(m_frames);
                return true;
            }
            if (m_cursor.failed())
                return fail(index, step, "another body");
            if (m_frames - start >= step.withinFrames)
                return fail(index, step, "the message did not come");
            if (!frame())
                return false;
        }
    }

    // Frames stepped so far.
    int frameCount() const { return m_frames; }
    // The frame in which each met expectation was met, in order.
    const std::vector<int>& metAt() const { return m_metAt; }
    const std::string& failure() const { return m_failure; }

private:
    bool send(size_t index, const fakeserver::ScenarioStep& step)
    {
        HttpDataTrans::WSSocket* socket = HttpDataTrans::WSSocket::shareWSSocket();
        const size_t before = socket->queuedCount();
        if (!m_server.send(step.packet()))
            return fail(index, step, "no client to send to");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSyncMs);
        while (socket->queuedCount() <= before) {
            if (std::chrono::steady_clock::now() > deadline)
                return fail(index, step,
                            "the client's queue did not get the packet within " + std::to_string(kSyncMs / 1000) + " s");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool fail(size_t index, const fakeserver::ScenarioStep& step, const std::string& reason)
    {
        m_failure = fakeserver::describeFailure(index, step, m_frames, reason, m_cursor.seen());
        return false;
    }

    fakeserver::FakeGameServer& m_server;
    std::function<void()> m_frame;
    uint64_t m_clientBase;
    uint64_t m_serverBase;
    fakeserver::ScenarioCursor m_cursor;
    int m_frames = 0;
    size_t m_played = 0;
    std::vector<int> m_metAt;
    std::string m_failure;
};

}  // namespace vqtest
