// The battle trace as a sink of the units' reports: a line for each hit (and the life left),
// each status of a battle's unit (not of shots or objects) and each death. Turn ends are
// traced by the battle manager, which also ends turns of its own.
#pragma once

#include "BattleEvents.h"

class BattleTraceSink : public BattleEventSink {
public:
    void unitHit(int shooter, int target, int damage, int hp) override;
    void statusSet(CFighter* unit, int id, int turns) override;
    void statusEnded(CFighter* unit, int id) override;
    void unitDied(int unit) override;
};
