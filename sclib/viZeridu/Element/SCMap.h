// Map geometry for scripts: cell size, rows and columns, the map centre, and the conversion
// between map points and screen points that the map scene uses too.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

namespace VIZeridu {

// Screen point = map point - centre + half the window (points); the map point at the window's
// centre is the map centre.
core2d::CCPoint mapPointFromScreen(const core2d::CCPoint& centre, const core2d::CCPoint& screenPoint);
core2d::CCPoint screenPointFromMap(const core2d::CCPoint& centre, const core2d::CCPoint& mapPoint);
// Whether a rect in map points meets the window shown around centre.
bool mapRectMeetsScreen(const core2d::CCPoint& centre, const core2d::CCRect& mapRect);

class SCMap : public core2d::CCObject {
public:
    SCMap() = default;

    virtual const core2d::CCSize& getCellSize() { return m_cellSize; }
    virtual void setCellSize(const core2d::CCSize& size) { m_cellSize = size; }
    virtual unsigned int getRows() { return m_uRows; }
    virtual void setRows(unsigned int rows) { m_uRows = rows; }
    virtual unsigned int getCols() { return m_uCols; }
    virtual void setCols(unsigned int cols) { m_uCols = cols; }
    virtual const core2d::CCPoint& getMapCenter() { return m_mapCenter; }
    virtual void setMapCenter(const core2d::CCPoint& centre) { m_mapCenter = centre; }
    // Columns x cell width by rows x cell height.
    virtual core2d::CCSize getMapSize();

    core2d::CCPoint screenPointToMapPoint(const core2d::CCPoint& point);
    core2d::CCPoint mapPointToScreenPoint(const core2d::CCPoint& point);
    bool isMapRectIntersectScreen(const core2d::CCRect& rect);

private:
    core2d::CCSize m_cellSize;
    unsigned int m_uRows = 0;
    unsigned int m_uCols = 0;
    core2d::CCPoint m_mapCenter;
};

}  // namespace VIZeridu
