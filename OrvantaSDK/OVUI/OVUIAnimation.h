// Time-based animations on the package clock: each one gets its progress (0 to 1, eased) on every
// pump until it ends, then its completion with whether it ran to the end.
#pragma once

#include <cstdint>
#include <functional>

namespace ovui {

class Animation {
public:
    using Step = std::function<void(float progress)>;
    using Completion = std::function<void(bool finished)>;

    // Starts an animation of that many seconds; 0 or less applies the end at once and runs the
    // completion at the next pump, never inside the caller. Returns an id for cancel().
    static uint64_t run(double duration, Step step, Completion completion = nullptr);
    // The animation jumps to its end and its completion runs with false at the next pump.
    static void cancel(uint64_t id);
    // Advances every animation to the package clock's time. Returns how many are still running.
    static size_t tick();
    static size_t runningCount();
    // Drops every animation without running anything (tests start afresh).
    static void clearAll();
};

}  // namespace ovui
