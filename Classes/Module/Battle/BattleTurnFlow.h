// The battle manager's turn flow as a sink of the units' reports: the end of a unit's action
// moves the turn on (BattleMge::endCurBallte), on whichever battle manager is current; a unit
// whose moves are spent ends its turn as its battle's mode says.
#pragma once

#include "BattleEvents.h"

class BattleTurnFlow : public BattleEventSink {
public:
    void actionEnded(CFighter* unit) override;
    void movesSpent(CFighter* unit) override;
};
