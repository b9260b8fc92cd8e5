#include "CCColliderBoxes.h"

#include <algorithm>
#include <cmath>

#include "CCBone.h"
#include "CCColliderDetector.h"

namespace core2d {

void CCColliderBoxes::refresh(CCMutableDictionary<std::string, CCBone*>* bones, float scale)
{
    if (!m_bStale && scale == m_fScale)
        return;
    m_bStale = false;
    m_fScale = scale;
    m_boxes.clear();
    m_bExtentUsable = true;
    if (!bones || !bones->begin())
        return;
    // The dictionary's own cursor walks the bones: nothing below touches the dictionary.
    while (CCBone* bone = bones->next()) {
        CCArray* bodies = bone->getColliderBodyList();
        for (unsigned int i = 0; bodies && i < bodies->count(); ++i) {
            auto* body = dynamic_cast<ColliderBody*>(bodies->objectAtIndex(i));
            if (!body)
                break;  // a null entry ends the bone's list
            CCArray* vertices = body->getCalculatedVertexList();
            if (!vertices || vertices->count() == 0)
                continue;  // a body without vertices has no box
            auto* first = static_cast<CCContourVertex2*>(vertices->objectAtIndex(0));
            float minX = first->x, maxX = first->x, minY = first->y, maxY = first->y;
            for (unsigned int v = 1; v < vertices->count(); ++v) {
                auto* p = static_cast<CCContourVertex2*>(vertices->objectAtIndex(v));
                minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
                minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
            }
            // Measured as a rectangle of origin and size, so that its edges round as a
            // rectangle's test rounds them.
            const CCRect r(minX * scale, minY * scale, (maxX - minX) * scale, (maxY - minY) * scale);
            const Box box{CCRect::CCRectGetMinX(r), CCRect::CCRectGetMinY(r), CCRect::CCRectGetMaxX(r),
                          CCRect::CCRectGetMaxY(r), bone};
            if (std::isnan(box.minX) || std::isnan(box.minY) || std::isnan(box.maxX) || std::isnan(box.maxY))
                m_bExtentUsable = false;
            if (m_boxes.empty()) {
                m_minX = box.minX, m_minY = box.minY, m_maxX = box.maxX, m_maxY = box.maxY;
            } else {
                m_minX = std::min(m_minX, box.minX), m_minY = std::min(m_minY, box.minY);
                m_maxX = std::max(m_maxX, box.maxX), m_maxY = std::max(m_maxY, box.maxY);
            }
            m_boxes.push_back(box);
        }
    }
}

CCBone* CCColliderBoxes::firstMeeting(const CCRect& rect) const
{
    if (m_boxes.empty())
        return nullptr;
    const float minX = CCRect::CCRectGetMinX(rect), maxX = CCRect::CCRectGetMaxX(rect);
    const float minY = CCRect::CCRectGetMinY(rect), maxY = CCRect::CCRectGetMaxY(rect);
    // The same comparisons as CCRect::CCRectIntersectsRect(box, rect), so that a rectangle of
    // no number meets every box as it does there.
    if (m_bExtentUsable && (m_maxX < minX || m_minX > maxX || m_maxY < minY || m_minY > maxY))
        return nullptr;
    for (const Box& box : m_boxes)
        if (!(box.maxX < minX || box.minX > maxX || box.maxY < minY || box.minY > maxY))
            return box.bone;
    return nullptr;
}

}  // namespace core2d
