// Wall-clock readings for frame timing. The source can be replaced, so that tests drive the
// director's delta time step by step (and make a reading fail).
#pragma once

#include <cstdint>

namespace core2d {

struct cc_timeval {
    int64_t tv_sec = 0;
    int64_t tv_usec = 0;
};

// Fills the reading; returns 0 on success, anything else when the time could not be read.
using CCClockSource = int (*)(cc_timeval* tp);

class CCTime {
public:
    // Reads the current clock into tp when it is non-null; the second argument is unused.
    static int timeOfDay(cc_timeval* tp, void* tzp);
    // Seconds from start to end (negative when the clock went back).
    static double secondsBetween(const cc_timeval* start, const cc_timeval* end);
    // Null restores the system clock.
    static void setClockSource(CCClockSource source);
};

}  // namespace core2d
