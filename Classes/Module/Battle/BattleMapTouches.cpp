#include "BattleMapTouches.h"

#include "BattleMge.h"
#include "CMapMgr.h"

void BattleMapTouches::install()
{
    static BattleMapTouches listener;
    CMapMgr::setTouchListener(&listener);
}

void BattleMapTouches::tappedAt(const core2d::CCPoint& point)
{
    BattleMge::getSingleton()->clickToPoint(point);
}

void BattleMapTouches::doubleTappedAt(const core2d::CCPoint& point)
{
    BattleMge::getSingleton()->doubleclickToPoint(point);
}

void BattleMapTouches::slid(const core2d::CCPoint& from, const core2d::CCPoint& to)
{
    BattleMge::getSingleton()->slideToPoint(from, to);
}

void BattleMapTouches::touchMovedTo(const core2d::CCPoint& point)
{
    BattleMge::getSingleton()->TouchMoveAtMapToPoint(point);
}

void BattleMapTouches::touchEndedAt(const core2d::CCPoint& point)
{
    BattleMge::getSingleton()->TouchEndMapToPoint(point);
}
