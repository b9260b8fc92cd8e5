// Timers on the package clock, fired by the host's pump on the main thread. A timer is held by
// the run loop while it is valid, so a caller may keep only a weak reference; invalidating one
// (also from its own callback) removes it for good.
#pragma once

#include <functional>
#include <limits>
#include <memory>

namespace ovui {

class Timer;
using TimerPtr = std::shared_ptr<Timer>;

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    static constexpr double kDistantFuture = std::numeric_limits<double>::infinity();
    static constexpr double kDistantPast = -std::numeric_limits<double>::infinity();

    // Fires first `interval` seconds from now, then every interval when repeating.
    static TimerPtr scheduled(double interval, bool repeats, Callback callback);

    void invalidate();
    bool isValid() const { return m_valid; }
    double fireDate() const { return m_fireDate; }
    // A valid timer fires at this package time next (kDistantPast: at the next pump).
    void setFireDate(double packageTime);
    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

    // A valid timer stands still until resumed; an invalid one stays invalid.
    void pauseTimer();
    // A valid timer fires at the next pump, then keeps its interval.
    void resumeTimer();

    // Fires every timer due at the package clock's time, in fire-date order. Returns how many fired.
    static int fireDue();
    // Drops every timer (tests start afresh).
    static void invalidateAll();
    static size_t scheduledCount();

private:
    Timer(double interval, bool repeats, Callback callback);

    double m_interval;
    bool m_repeats;
    Callback m_callback;
    double m_fireDate = 0;
    bool m_valid = true;
};

}  // namespace ovui
