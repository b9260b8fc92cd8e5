/*
 * Reduces an armature's collider bodies to axis-aligned rectangles once, so that meets can test
 * many boxes against them cheaply, and gives with boxOf a role's box in the same pixel space. The
 * constructor walks every bone in the bone dictionary, bounds each body's calculated vertices and
 * multiplies them by the content scale factor. boxOf joins the pixel bounds of the bones' display
 * render nodes and maps them through the armature's node-to-parent transform; without an armature
 * it scales the role's bounding box.
 */
#include "ColliderReach.h"

#include <algorithm>

#include "CCAffineTransform.h"
#include "CCArmature.h"
#include "CCBone.h"
#include "CCColliderDetector.h"
#include "CCDirector.h"
#include "CCDisplayManager.h"
#include "SCArmatureRole.h"

using core2d::CCRect;

ColliderReach::ColliderReach(core2d::CCArmature* armature)
{
    if (!armature || !armature->getBoneDic())
        return;
    const float scale = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    core2d::CCMutableDictionary<std::string, core2d::CCBone*>* bones = armature->getBoneDic();
    // An empty dictionary leaves no bodies, so meets is always false.
    if (!bones->begin())
        return;
    while (core2d::CCBone* bone = bones->next()) {
        core2d::CCArray* list = bone->getColliderBodyList();
        for (unsigned int i = 0; list && i < list->count(); ++i) {
            auto* body = dynamic_cast<core2d::ColliderBody*>(list->objectAtIndex(i));
            // An entry that is not a collider body stops reading that bone's list.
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
            // Example: vertices with x from 10 to 30 and y from 5 to 15, at scale 2, give the
            // rectangle (20, 10, 40, 20).
            bodies.emplace_back(minX * scale, minY * scale, (maxX - minX) * scale, (maxY - minY) * scale);
        }
    }
}

bool ColliderReach::meets(const CCRect& box) const
{
    // With no bodies, any_of gives false.
    return std::any_of(bodies.begin(), bodies.end(),
                       [&box](const CCRect& body) { return CCRect::CCRectIntersectsRect(body, box); });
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
        // Zero-size displays are skipped, so an empty bone does not stretch the box to its origin.
        if (r.size.width == 0 || r.size.height == 0)
            continue;
        // The first real display seeds the bounds; with none, a zero rectangle at the origin is
        // transformed.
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
