// The battle manager's turn flow as a sink of the units' reports: the end of a unit's action
// moves the turn on (BattleMge::endCurBallte), on whichever battle manager is current.
#pragma once

#include "BattleEvents.h"

class BattleTurnFlow : public BattleEventSink {
public:
    void actionEnded(CFighter* unit) override;
};
