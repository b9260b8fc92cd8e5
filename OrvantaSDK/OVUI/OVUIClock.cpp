/*
 * Both clocks read the real steady or system clock unless a shared fake, guarded by one mutex, is
 * on; then they return stored values that only advance() moves.
 */
#include "OVUIClock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace ovui {

namespace {

struct FakeTime {
    std::mutex lock;
    bool on = false;
    double package = 0;
    double wall = 0;
};

FakeTime& fake()
{
    static FakeTime s_fake;
    return s_fake;
}

}  // namespace

double Clock::now()
{
    FakeTime& f = fake();
    {
        std::lock_guard<std::mutex> hold(f.lock);
        if (f.on)
            return f.package;
    }
    using namespace std::chrono;
    // Steady clock seconds from its own epoch, so only differences between readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Clock::wallNow()
{
    FakeTime& f = fake();
    {
        std::lock_guard<std::mutex> hold(f.lock);
        if (f.on)
            return f.wall;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::useFake(double packageSeconds, double wallSeconds)
{
    FakeTime& f = fake();
    std::lock_guard<std::mutex> hold(f.lock);
    f.on = true;
    f.package = packageSeconds;
    f.wall = wallSeconds;
}

void Clock::advance(double seconds)
{
    FakeTime& f = fake();
    std::lock_guard<std::mutex> hold(f.lock);
    // Both clocks move by the same amount; non-positive steps, and calls while real, are ignored,
    // so fake time never goes back.
    if (f.on && seconds > 0) {
        f.package += seconds;
        f.wall += seconds;
    }
}

void Clock::real()
{
    FakeTime& f = fake();
    std::lock_guard<std::mutex> hold(f.lock);
    f.on = false;
}

bool Clock::isFake()
{
    FakeTime& f = fake();
    std::lock_guard<std::mutex> hold(f.lock);
    return f.on;
}

}  // namespace ovui
