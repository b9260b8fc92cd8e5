// One finger (or the mouse button) on the view: its slot id and where it is and was, in view
// points with the origin at the top left. The director's convertToGL turns them into GL points.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

namespace core2d {

class CCTouch : public CCObject {
public:
    CCTouch() = default;
    CCTouch(int nViewId, float x, float y) : m_nViewId(nViewId), m_point(x, y), m_prevPoint(x, y) {}

    CCPoint locationInView(int nViewId = 0) const { (void)nViewId; return m_point; }
    CCPoint previousLocationInView(int nViewId = 0) const { (void)nViewId; return m_prevPoint; }
    int view() const { return m_nViewId; }
    int id() const { return m_nId; }

    // The view moves a touch: the current point becomes the previous one.
    void SetTouchInfo(int nViewId, float x, float y)
    {
        m_nViewId = nViewId;
        m_prevPoint = m_point;
        m_point = CCPoint(x, y);
    }
    void setId(int nId) { m_nId = nId; }

private:
    int m_nViewId = 0;  // there is one view, so this stays 0
    CCPoint m_point;
    CCPoint m_prevPoint;
    int m_nId = 0;      // the touch slot, 0 to 10
};

// Events carry no data on this platform; the view always passes null.
class CCEvent : public CCObject {};

}  // namespace core2d
