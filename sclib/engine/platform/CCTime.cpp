/*
 * Reads wall-clock time through a replaceable function pointer that starts as the system clock:
 * timeOfDay calls it, secondsBetween subtracts two readings, and setClockSource swaps it.
 */
#include "CCTime.h"

#include <chrono>

namespace core2d {

namespace {

int systemClock(cc_timeval* tp)
{
    using namespace std::chrono;
    const int64_t us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // The microsecond count is split into seconds and a remainder: 1500000 us gives 1 s and 500000
    // us.
    tp->tv_sec = us / 1000000;
    tp->tv_usec = us % 1000000;
    return 0;
}

CCClockSource g_clock = systemClock;

}  // namespace

int CCTime::timeOfDay(cc_timeval* tp, void* tzp)
{
    (void)tzp;
    if (!tp)
        return 0;
    return g_clock(tp);
}

double CCTime::secondsBetween(const cc_timeval* start, const cc_timeval* end)
{
    if (!start || !end)
        return 0;
    return static_cast<double>(end->tv_sec - start->tv_sec) +
           static_cast<double>(end->tv_usec - start->tv_usec) / 1000000.0;
}

void CCTime::setClockSource(CCClockSource source)
{
    g_clock = source ? source : systemClock;
}

}  // namespace core2d
