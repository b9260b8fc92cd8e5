// The battle manager's turn flow as a sink of the units' reports: the end of a unit's action
// moves the turn on (BattleMge::endCurBallte), on its battle's current manager; a unit whose
// moves are spent ends its turn as its battle's mode says.
#pragma once

#include "BattleEvents.h"

class BattleContext;

class BattleTurnFlow : public BattleEventSink {
public:
    explicit BattleTurnFlow(BattleContext& context) : battle(context) {}

    void actionEnded(CFighter* unit) override;
    void movesSpent(CFighter* unit) override;

private:
    BattleContext& battle;
};
