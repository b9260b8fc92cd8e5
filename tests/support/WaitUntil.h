// Bounded waits for what other threads do: tests poll a condition until it holds or the time
// is up, and never wait without a bound.
#pragma once

#include <chrono>
#include <thread>

namespace vqtest {

// Polls pred every pollMs milliseconds; false when it still fails after timeoutMs.
template <class Pred>
bool waitUntil(Pred pred, int timeoutMs = 3000, int pollMs = 1)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    return true;
}

}  // namespace vqtest
