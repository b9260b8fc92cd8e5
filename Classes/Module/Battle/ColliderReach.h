// The rectangles of an armature's collider bodies, measured as the collision search measures
// them (each body's vertices in the armature's parent space, times the content scale), taken
// once for a scan that asks them about many boxes: the armature must not move meanwhile.
#pragma once

#include <vector>

#include "CCGeometry.h"

namespace core2d {
class CCArmature;
}
namespace VIZeridu {
class SCArmatureRole;
}

class ColliderReach {
public:
    // Nothing is reached without an armature.
    explicit ColliderReach(core2d::CCArmature* armature);
    // Whether one of the bodies meets the box.
    bool meets(const core2d::CCRect& box) const;

    // The role's box in the space its colliders are measured in: the armature's parent space in
    // pixels. The armature's own bounding box cannot stand in: it carries the armature's place
    // in pixels but its bones' extent in points, so that at content scale 2 every unit would
    // meet colliders with half its drawn size. Without an armature, the role's square.
    static core2d::CCRect boxOf(VIZeridu::SCArmatureRole* role);

private:
    std::vector<core2d::CCRect> bodies;
};
