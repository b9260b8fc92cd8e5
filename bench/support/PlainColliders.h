// The collider vertices of an armature as plain data, for the references of the collision
// benchmarks: one vector a body, x0 y0 x1 y1 ... in the armature's parent space.
#pragma once

#include <string>
#include <vector>

#include "CCArmature.h"
#include "CCBone.h"
#include "CCColliderDetector.h"

namespace vqbench {

// Appends every body of every bone of the armature, in the bone dictionary's order.
inline void appendPlainBodies(core2d::CCArmature* armature, std::vector<std::vector<float>>& bodies)
{
    core2d::CCMutableDictionary<std::string, core2d::CCBone*>* bones = armature->getBoneDic();
    if (!bones->begin())
        return;
    while (core2d::CCBone* bone = bones->next()) {
        core2d::CCArray* list = bone->getColliderBodyList();
        for (unsigned b = 0; list && b < list->count(); ++b) {
            auto* body = static_cast<core2d::ColliderBody*>(list->objectAtIndex(b));
            core2d::CCArray* vertices = body->getCalculatedVertexList();
            std::vector<float> flat;
            for (unsigned v = 0; v < vertices->count(); ++v) {
                auto* p = static_cast<core2d::CCContourVertex2*>(vertices->objectAtIndex(v));
                flat.push_back(p->x);
                flat.push_back(p->y);
            }
            bodies.push_back(flat);
        }
    }
}

}  // namespace vqbench
