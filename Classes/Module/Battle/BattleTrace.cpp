/*
 * Writes battle events as text lines to a single static observer, stamping each line with a tick
 * count. setObserver resets the count and schedules a counter on the shared scheduler that
 * increments once per scheduler tick. Without an observer, every event call returns early and tick
 * reads 0.
 */
#include "BattleTrace.h"

#include <climits>

#include "CCObject.h"
#include "CCScheduler.h"

BattleTrace::Observer* BattleTrace::s_observer = nullptr;

namespace {

// Counts the scheduler's ticks, first of every update of a tick.
class TickCounter : public core2d::CCObject {
public:
    void update(float) override { ++ticks; }
    unsigned int ticks = 0;
};

// Lives for the process: the scheduler may still hold an entry of it that is only marked for
// removal.
TickCounter& counter()
{
    static TickCounter* instance = new TickCounter();
    return *instance;
}

}  // namespace

void BattleTrace::setObserver(Observer* observer)
{
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // Unscheduling first keeps a second setObserver from registering the counter twice, and the
    // count restarts at 0 for the new observer.
    scheduler->unscheduleUpdateForTarget(&counter());
    counter().ticks = 0;
    s_observer = observer;
    if (observer)
        scheduler->scheduleUpdateForTarget(&counter(), INT_MIN, false);
}

unsigned int BattleTrace::tick()
{
    return s_observer ? counter().ticks : 0;
}

void BattleTrace::emit(const char* event, std::initializer_list<int> values)
{
    // Values are appended with a space before each: emit("hit", {3, 7, 120}) yields "hit 3 7 120".
    std::string line = event;
    for (int v : values)
        line += ' ' + std::to_string(v);
    // emit calls the observer without checking it, so each public event checks s_observer before
    // calling emit.
    s_observer->onLine(tick(), line);
}

void BattleTrace::hit(int shooter, int target, int damage)
{
    if (s_observer)
        emit("hit", {shooter, target, damage});
}

void BattleTrace::hp(int unit, int hp)
{
    if (s_observer)
        emit("hp", {unit, hp});
}

void BattleTrace::status(int unit, int id, int turns)
{
    if (s_observer)
        emit("status", {unit, id, turns});
}

void BattleTrace::statusEnded(int unit, int id)
{
    if (s_observer)
        emit("status-end", {unit, id});
}

void BattleTrace::death(int unit)
{
    if (s_observer)
        emit("death", {unit});
}

void BattleTrace::turnEnd(int unit)
{
    if (s_observer)
        emit("turn-end", {unit});
}

void BattleTrace::gold(int collector, int object)
{
    if (s_observer)
        emit("gold", {collector, object});
}
