// The rectangles of an armature's collider bodies, measured as the collision search measures
// them (each body's vertices in the armature's parent space, times the content scale), taken
// once for a scan that asks them about many boxes: the armature must not move meanwhile.
#pragma once

#include <vector>

#include "CCGeometry.h"

namespace core2d {
class CCArmature;
}

class ColliderReach {
public:
    // Nothing is reached without an armature.
    explicit ColliderReach(core2d::CCArmature* armature);
    // Whether one of the bodies meets the box.
    bool meets(const core2d::CCRect& box) const;

private:
    std::vector<core2d::CCRect> bodies;
};
