// The boxes of an armature's collider bodies as one flat list, for collision queries asked
// many times between two updates of the bones (a flying shot asks every map object at each of
// its steps). Each box is the body's calculated vertices' extent times the content scale: the
// armature's parent space in pixels. The list is built from the bones when first asked after
// a change (the armature marks it stale whenever a collider's vertices are recomputed, a bone
// shows another display or the bones change) and keeps the bone dictionary's order, so the
// first box meeting a rectangle belongs to the bone a walk of the dictionary would find.
#pragma once

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "CCMutableDictionary.h"

namespace core2d {

class CCBone;

class CCColliderBoxes {
public:
    void markStale() { m_bStale = true; }
    bool isStale() const { return m_bStale; }
    // Rebuilds the list from the bones' current bodies when stale or measured at another scale.
    void refresh(CCMutableDictionary<std::string, CCBone*>* bones, float scale);
    // The bone of the first box that meets the rectangle (edges touching count), or null.
    CCBone* firstMeeting(const CCRect& rect) const;
    bool meets(const CCRect& rect) const { return firstMeeting(rect) != nullptr; }
    size_t size() const { return m_boxes.size(); }

private:
    struct Box {
        float minX, minY, maxX, maxY;
        CCBone* bone;  // the dictionary's; the list is rebuilt before a removed bone could be named
    };
    std::vector<Box> m_boxes;
    // The extent of every box: a rectangle missing it meets none of them. Not used when a
    // coordinate is not a number, which no extent can hold.
    float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    bool m_bExtentUsable = false;
    float m_fScale = 0;
    bool m_bStale = true;
};

}  // namespace core2d
