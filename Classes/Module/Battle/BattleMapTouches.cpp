/*
 * Passes each map touch unchanged to the battle manager the context hands out at that moment; the
 * listener keeps no state but the context.
 */
#include "BattleMapTouches.h"

#include "BattleContext.h"
#include "BattleMge.h"

void BattleMapTouches::tappedAt(const core2d::CCPoint& point)
{
    battle.battle()->clickToPoint(point);
}

void BattleMapTouches::doubleTappedAt(const core2d::CCPoint& point)
{
    battle.battle()->doubleclickToPoint(point);
}

void BattleMapTouches::slid(const core2d::CCPoint& from, const core2d::CCPoint& to)
{
    battle.battle()->slideToPoint(from, to);
}

void BattleMapTouches::touchMovedTo(const core2d::CCPoint& point)
{
    battle.battle()->TouchMoveAtMapToPoint(point);
}

void BattleMapTouches::touchEndedAt(const core2d::CCPoint& point)
{
    battle.battle()->TouchEndMapToPoint(point);
}
