#include "BattleTurnFlow.h"

#include "BattleMge.h"

void BattleTurnFlow::actionEnded(CFighter* unit)
{
    BattleMge::getSingleton()->endCurBallte(unit);
}
