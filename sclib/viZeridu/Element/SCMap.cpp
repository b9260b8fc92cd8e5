/*
 * Converts between map points and screen points around a map centre using the director's current
 * window size, and tests map rects against the window-sized region shown around that centre; SCMap
 * keeps the centre and grid figures and forwards to these functions.
 */
#include "SCMap.h"

#include "CCDirector.h"

using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;

namespace VIZeridu {

CCPoint mapPointFromScreen(const CCPoint& centre, const CCPoint& screenPoint)
{
    const CCSize window = core2d::CCDirector::sharedDirector()->getWinSize();
    // Example: a 960x640 window centred on map point (1000,500) puts screen (0,0) at map
    // (520,180).
    return CCPoint(screenPoint.x + centre.x - window.width / 2, screenPoint.y + centre.y - window.height / 2);
}

CCPoint screenPointFromMap(const CCPoint& centre, const CCPoint& mapPoint)
{
    const CCSize window = core2d::CCDirector::sharedDirector()->getWinSize();
    return CCPoint(mapPoint.x - centre.x + window.width / 2, mapPoint.y - centre.y + window.height / 2);
}

bool mapRectMeetsScreen(const CCPoint& centre, const CCRect& mapRect)
{
    const CCSize window = core2d::CCDirector::sharedDirector()->getWinSize();
    // The shown region has the window's size with the centre at its middle, in map points.
    const CCRect shown(centre.x - window.width / 2, centre.y - window.height / 2, window.width, window.height);
    return CCRect::CCRectIntersectsRect(mapRect, shown);
}

CCSize SCMap::getMapSize()
{
    return CCSize(static_cast<float>(m_uCols) * m_cellSize.width, static_cast<float>(m_uRows) * m_cellSize.height);
}

CCPoint SCMap::screenPointToMapPoint(const CCPoint& point)
{
    return mapPointFromScreen(m_mapCenter, point);
}

CCPoint SCMap::mapPointToScreenPoint(const CCPoint& point)
{
    return screenPointFromMap(m_mapCenter, point);
}

bool SCMap::isMapRectIntersectScreen(const CCRect& rect)
{
    return mapRectMeetsScreen(m_mapCenter, rect);
}

}  // namespace VIZeridu
