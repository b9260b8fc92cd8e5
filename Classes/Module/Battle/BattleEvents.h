// What a battle's units report as it goes: the hits they take, their deaths, the statuses set
// on them and ended, and the end of an action (which moves the turn on). A unit reports here
// and knows nothing of who listens: the battle installs the sinks (the battle trace is one, the
// battle manager's turn flow another), and each report goes to every sink in the order they
// were installed.
#pragma once

class CFighter;

class BattleEventSink {
public:
    virtual ~BattleEventSink() = default;

    // A unit took damage (shooter 0: none, or the server's word) and has hp left (at least 0).
    virtual void unitHit(int shooter, int target, int damage, int hp) { (void)shooter, (void)target, (void)damage, (void)hp; }
    virtual void statusSet(CFighter* unit, int id, int turns) { (void)unit, (void)id, (void)turns; }
    virtual void statusEnded(CFighter* unit, int id) { (void)unit, (void)id; }
    // A dead unit leaves the battle.
    virtual void unitDied(int unit) { (void)unit; }
    // The action of the unit (null: of none) is over.
    virtual void actionEnded(CFighter* unit) { (void)unit; }

protected:
    BattleEventSink() = default;
    BattleEventSink(const BattleEventSink&) = default;
    BattleEventSink& operator=(const BattleEventSink&) = default;
};

class BattleEvents {
public:
    // Adds a sink after those installed (one installed already stays where it is); removes one.
    static void install(BattleEventSink* sink);
    static void uninstall(BattleEventSink* sink);

    static void unitHit(int shooter, int target, int damage, int hp);
    static void statusSet(CFighter* unit, int id, int turns);
    static void statusEnded(CFighter* unit, int id);
    static void unitDied(int unit);
    static void actionEnded(CFighter* unit);
};
