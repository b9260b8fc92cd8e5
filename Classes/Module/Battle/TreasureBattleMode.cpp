/*
 * Hands battle events to the context's treasure manager: touch down and move aim it, a tested shot
 * point becomes its collision position, a landing ends its skill there, and each pick-up adds one
 * to its money count.
 */
#include "TreasureBattleMode.h"

#include "BattleContext.h"
#include "Profitbattle.h"

bool TreasureBattleMode::takesHitPoint(const core2d::CCPoint& point)
{
    context.treasure()->setCollisionPosition(point);
    return true;
}

void TreasureBattleMode::shotLanded(const core2d::CCPoint& point)
{
    context.treasure()->skillEnd(point);
}

void TreasureBattleMode::pickedUp()
{
    context.treasure()->addMoneyNum(1);
}

bool TreasureBattleMode::takesTouchDown(const core2d::CCPoint& point)
{
    context.treasure()->clickToPoint(point);
    return true;
}

bool TreasureBattleMode::takesTouchMove(const core2d::CCPoint& point)
{
    context.treasure()->TouchMoveAtMapToPoint(point);
    return true;
}

bool TreasureBattleMode::takesTouchEnd(const core2d::CCPoint& point)
{
    // Its firing and collecting answer the touch-down and moves; the end is nobody's.
    (void)point;
    return true;
}

void TreasureBattleMode::mapReleased()
{
    context.treasure()->endProfitbattle();
    // The hunt is ended on the live manager before its singleton is purged.
    Profitbattle::purgeSingleton();
}
