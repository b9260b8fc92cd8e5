// The package's two clocks: the package clock (seconds that only move forward, driving timers
// and animations) and the wall clock (seconds since 1970, for texts and records). Tests replace
// both with fake clocks that move only when told.
#pragma once

namespace ovui {

class Clock {
public:
    // Package seconds: monotonic, from an arbitrary start.
    static double now();
    // Wall seconds since 1970-01-01 UTC.
    static double wallNow();

    // Fake clocks: both stand still from these values until advanced; real() goes back.
    static void useFake(double packageSeconds, double wallSeconds);
    static void advance(double seconds);
    static void real();
    static bool isFake();
};

}  // namespace ovui
