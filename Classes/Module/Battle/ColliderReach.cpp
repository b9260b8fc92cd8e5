#include "ColliderReach.h"

#include <algorithm>

#include "CCArmature.h"
#include "CCBone.h"
#include "CCColliderDetector.h"
#include "CCDirector.h"

using core2d::CCRect;

ColliderReach::ColliderReach(core2d::CCArmature* armature)
{
    if (!armature || !armature->getBoneDic())
        return;
    const float scale = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    core2d::CCMutableDictionary<std::string, core2d::CCBone*>* bones = armature->getBoneDic();
    if (!bones->begin())
        return;
    while (core2d::CCBone* bone = bones->next()) {
        core2d::CCArray* list = bone->getColliderBodyList();
        for (unsigned int i = 0; list && i < list->count(); ++i) {
            auto* body = dynamic_cast<core2d::ColliderBody*>(list->objectAtIndex(i));
            if (!body)
                break;
            core2d::CCArray* vertices = body->getCalculatedVertexList();
            if (!vertices || vertices->count() == 0)
                continue;
            auto* first = static_cast<core2d::CCContourVertex2*>(vertices->objectAtIndex(0));
            float minX = first->x, maxX = first->x, minY = first->y, maxY = first->y;
            for (unsigned int v = 1; v < vertices->count(); ++v) {
                auto* p = static_cast<core2d::CCContourVertex2*>(vertices->objectAtIndex(v));
                minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
                minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
            }
            bodies.emplace_back(minX * scale, minY * scale, (maxX - minX) * scale, (maxY - minY) * scale);
        }
    }
}

bool ColliderReach::meets(const CCRect& box) const
{
    return std::any_of(bodies.begin(), bodies.end(),
                       [&box](const CCRect& body) { return CCRect::CCRectIntersectsRect(body, box); });
}
