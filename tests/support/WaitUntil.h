// Bounded waits for what other threads do: tests poll a condition until it holds or the time
// is up, and never wait without a bound.
#pragma once

#include <chrono>
#include <thread>

namespace vqtest {

// The deadline of a wait for what another thread, process or server does: far beyond what it
// takes on a machine busy with other test runs, since a wait ends as soon as its event comes.
constexpr int kWaitMs = 30000;

// Polls pred every pollMs milliseconds; false when it still fails after timeoutMs.
template <class Pred>
bool waitUntil(Pred pred, int timeoutMs = kWaitMs, int pollMs = 1)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    return true;
}

// The same, running step (a frame, say) after each look at pred that fails.
template <class Pred, class Step>
bool stepUntil(Pred pred, Step step, int timeoutMs = kWaitMs, int pollMs = 1)
{
    return waitUntil(
        [&] {
            if (pred())
                return true;
            step();
            return false;
        },
        timeoutMs, pollMs);
}

}  // namespace vqtest
