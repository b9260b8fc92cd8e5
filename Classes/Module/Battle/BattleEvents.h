// What a battle's units report as it goes: the hits they take, their deaths, the statuses set
// on them and ended, the end of an action (which moves the turn on), a unit's moves running
// out, and what the player sees of their play (the aim and its charge, a shot's flight, an
// ultimate skill's opening). A unit reports to the events of the battle it was given and knows
// nothing of who listens: the battle's context installs the sinks (the battle trace is one, the
// turn flow another, the HUD a third), and each report goes to every sink in the order they were
// installed.
#pragma once

#include <vector>

class CFighter;
namespace core2d {
class CCPoint;
}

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
    // The unit has walked all its moves of the turn away (what follows is the mode's to say).
    virtual void movesSpent(CFighter* unit) { (void)unit; }

    // The unit's aim: the cubic curve (four points relative to the unit) in steps dots.
    virtual void aimShown(CFighter* unit, const core2d::CCPoint* curve, int steps) { (void)unit, (void)curve, (void)steps; }
    // The aim's charge: shown of its steps dots are lit.
    virtual void aimCharged(CFighter* unit, int shown, int steps) { (void)unit, (void)shown, (void)steps; }
    // The unit's shot has flown percent of its curve.
    virtual void shotAdvanced(CFighter* shot, int percent) { (void)shot, (void)percent; }
    // The unit's ultimate skill opens with its two effects (armature names; either may be empty).
    virtual void ultimateOpened(CFighter* unit, const char* effect, const char* opening)
    {
        (void)unit, (void)effect, (void)opening;
    }

protected:
    BattleEventSink() = default;
    BattleEventSink(const BattleEventSink&) = default;
    BattleEventSink& operator=(const BattleEventSink&) = default;
};

class BattleEvents {
public:
    // Adds a sink after those installed (one installed already stays where it is); removes one.
    void install(BattleEventSink* sink);
    void uninstall(BattleEventSink* sink);

    void unitHit(int shooter, int target, int damage, int hp);
    void statusSet(CFighter* unit, int id, int turns);
    void statusEnded(CFighter* unit, int id);
    void unitDied(int unit);
    void actionEnded(CFighter* unit);
    void movesSpent(CFighter* unit);
    void aimShown(CFighter* unit, const core2d::CCPoint* curve, int steps);
    void aimCharged(CFighter* unit, int shown, int steps);
    void shotAdvanced(CFighter* shot, int percent);
    void ultimateOpened(CFighter* unit, const char* effect, const char* opening);

private:
    // Tells every sink; from a copy, so that a sink may install or remove sinks while it is told.
    template <typename Report>
    void tell(Report report);

    std::vector<BattleEventSink*> sinks;
};
