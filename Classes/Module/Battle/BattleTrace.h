// A record of a battle's discrete events for tests and replays: whoever wants it installs an
// observer, which is handed one line per event together with the scheduler tick it happened in.
// Without an observer nothing is built. Lines hold whole numbers only, never positions:
//
//     hit <shooter> <target> <damage>    a unit took damage (shooter 0: none or the server)
//     hp <unit> <hp>                     its life after the hit
//     status <unit> <id> <turns>         a unit's status effect was set
//     status-end <unit> <id>             it ended
//     death <unit>                       a dead unit left the battle
//     turn-end <unit>                    the battle manager was told a unit's action is over (0: none)
//     gold <collector> <object>          a gold or item object was collected (collector 0: unknown)
#pragma once

#include <string>

class CFighter;

class BattleTrace {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void onLine(unsigned int tick, const std::string& line) = 0;
        // A unit's queue stepped its running action by dt (0 when an action that ended on a
        // call-back lets the next one start at once).
        virtual void onActionStepped(CFighter* unit, float dt) { (void)unit, (void)dt; }
        // A shot is about to damage the unit it flies through.
        virtual void onShotHit(CFighter* shot, CFighter* target) { (void)shot, (void)target; }
    };

    // Installs the observer (null removes it) and counts ticks from 0 while one is installed.
    static void setObserver(Observer* observer);
    static bool active() { return s_observer != nullptr; }
    // Scheduler ticks since the observer was installed.
    static unsigned int tick();

    static void hit(int shooter, int target, int damage);
    static void hp(int unit, int hp);
    static void status(int unit, int id, int turns);
    static void statusEnded(int unit, int id);
    static void death(int unit);
    static void turnEnd(int unit);
    static void gold(int collector, int object);
    static void actionStepped(CFighter* unit, float dt)
    {
        if (s_observer)
            s_observer->onActionStepped(unit, dt);
    }
    static void shotHit(CFighter* shot, CFighter* target)
    {
        if (s_observer)
            s_observer->onShotHit(shot, target);
    }

private:
    static void emit(const char* event, std::initializer_list<int> values);

    static Observer* s_observer;
};
