#include "OVUITimer.h"

#include <algorithm>
#include <vector>

#include "OVUIClock.h"

namespace ovui {

namespace {

std::vector<TimerPtr>& runLoop()
{
    static std::vector<TimerPtr> s_timers;
    return s_timers;
}

void forget(const Timer* timer)
{
    auto& timers = runLoop();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [timer](const TimerPtr& t) { return t.get() == timer; }),
                 timers.end());
}

}  // namespace

Timer::Timer(double interval, bool repeats, Callback callback)
    : m_interval(interval > 0 ? interval : 0), m_repeats(repeats), m_callback(std::move(callback))
{
}

TimerPtr Timer::scheduled(double interval, bool repeats, Callback callback)
{
    TimerPtr timer(new Timer(interval, repeats, std::move(callback)));
    timer->m_fireDate = Clock::now() + timer->m_interval;
    runLoop().push_back(timer);
    return timer;
}

void Timer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    forget(this);
    // What the callback captured is released now, not when the last reference goes; the
    // callback may be running, so it is moved out rather than destroyed under its own feet.
    Callback gone = std::move(m_callback);
    m_callback = nullptr;
    (void)gone;
}

void Timer::setFireDate(double packageTime)
{
    if (m_valid)
        m_fireDate = packageTime;
}

void Timer::pauseTimer()
{
    setFireDate(kDistantFuture);
}

void Timer::resumeTimer()
{
    setFireDate(Clock::now());
}

int Timer::fireDue()
{
    const double now = Clock::now();
    // Work from a snapshot: callbacks may add or invalidate timers.
    std::vector<TimerPtr> due;
    for (const TimerPtr& t : runLoop())
        if (t->m_valid && t->m_fireDate <= now)
            due.push_back(t);
    std::stable_sort(due.begin(), due.end(),
                     [](const TimerPtr& a, const TimerPtr& b) { return a->m_fireDate < b->m_fireDate; });
    int fired = 0;
    for (const TimerPtr& t : due) {
        if (!t->m_valid || t->m_fireDate > now)
            continue;
        if (t->m_repeats && t->m_interval > 0) {
            // The next date keeps the rhythm; dates missed while the loop slept are skipped.
            double next = std::max(t->m_fireDate, now - t->m_interval) + t->m_interval;
            if (next <= now)
                next = now + t->m_interval;
            t->m_fireDate = next;
        }
        Callback callback = t->m_callback;  // the timer may be invalidated while it runs
        if (!t->m_repeats || t->m_interval <= 0)
            t->invalidate();
        if (callback)
            callback(*t);
        ++fired;
    }
    return fired;
}

void Timer::invalidateAll()
{
    std::vector<TimerPtr> all = runLoop();
    for (const TimerPtr& t : all)
        t->invalidate();
}

size_t Timer::scheduledCount()
{
    return runLoop().size();
}

}  // namespace ovui
