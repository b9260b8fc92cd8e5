#include "ColliderReach.h"

#include <algorithm>

#include "CCAffineTransform.h"
#include "CCArmature.h"
#include "CCBone.h"
#include "CCDirector.h"
#include "CCDisplayManager.h"
#include "SCArmatureRole.h"

using core2d::CCRect;

ColliderReach::ColliderReach(core2d::CCArmature* armature)
{
    if (armature && armature->getBoneDic())
        bodies = armature->getColliderBoxes();
}

bool ColliderReach::meets(const CCRect& box) const
{
    return bodies.meets(box);
}

CCRect ColliderReach::boxOf(VIZeridu::SCArmatureRole* role)
{
    if (!role)
        return CCRect();
    const float scale = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    core2d::CCArmature* armature = role->getArmature();
    if (!armature) {
        const CCRect r = role->boundingBox();
        return CCRect(r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale);
    }
    // The armature's bounding box, with its bones' displays measured in pixels.
    bool first = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    core2d::CCArray* children = armature->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* bone = dynamic_cast<core2d::CCBone*>(children->objectAtIndex(i));
        core2d::CCNode* display = bone ? bone->getDisplayManager()->getDisplayRenderNode() : nullptr;
        if (!display)
            continue;
        const CCRect r = display->boundingBoxInPixels();
        if (r.size.width == 0 || r.size.height == 0)
            continue;
        if (first) {
            minX = r.origin.x, minY = r.origin.y;
            maxX = r.origin.x + r.size.width, maxY = r.origin.y + r.size.height;
            first = false;
            continue;
        }
        minX = std::min(minX, r.origin.x), minY = std::min(minY, r.origin.y);
        maxX = std::max(maxX, r.origin.x + r.size.width), maxY = std::max(maxY, r.origin.y + r.size.height);
    }
    return core2d::CCRectApplyAffineTransform(CCRect(minX, minY, maxX - minX, maxY - minY),
                                              armature->nodeToParentTransform());
}
