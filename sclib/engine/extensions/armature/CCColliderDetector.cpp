/*
 * Builds the collision bodies of one bone display and keeps their vertices in step with the bone.
 * Each contour becomes a ColliderBody whose calculated list holds one point per contour vertex,
 * made up front. updateTransform rewrites those points in place from the contour vertices and the
 * given transform, dividing by the content scale. Adding a body or recomputing vertices tells the
 * bone's armature that its collider boxes are stale, so the flat box list is rebuilt on the next
 * query. The file also holds the sprite point test used for hit testing skins.
 */
#include "CCColliderDetector.h"

#include <algorithm>

#include "CCArmature.h"
#include "CCBone.h"
#include "CCDirector.h"
#include "CCSprite.h"

namespace core2d {

// Shared by every detector; each vertex step of updateTransform overwrites it.
CCPoint CCColliderDetector::helpPoint;

ColliderBody::ColliderBody(CCContourData* contourData)
    : m_pCalculatedVertexList(decltype(m_pCalculatedVertexList)::adopt(new CCArray())), m_pContourData(contourData)
{
    m_pCalculatedVertexList->init();
}

ColliderBody::~ColliderBody() = default;

CCColliderDetector* CCColliderDetector::create(CCBone* bone)
{
    CCColliderDetector* detector = new CCColliderDetector();
    if (!detector->init()) {
        delete detector;
        return nullptr;
    }
    detector->setBone(bone);
    detector->autorelease();
    return detector;
}

CCColliderDetector::~CCColliderDetector()
{
    if (m_pColliderBodyList)
        m_pColliderBodyList->removeAllObjects();
}

bool CCColliderDetector::init()
{
    m_pColliderBodyList = decltype(m_pColliderBodyList)::adopt(new CCArray());
    m_pColliderBodyList->init();
    return true;
}

bool CCColliderDetector::init(CCBone* bone)
{
    init();
    setBone(bone);
    return true;
}

void CCColliderDetector::addContourData(CCContourData* contourData)
{
    // A null entry, such as a non-contour object from addContourDataList, adds no body.
    if (!contourData)
        return;
    auto body = CCRefPtr<ColliderBody>::adopt(new ColliderBody(contourData));
    CCArray* calculated = body->getCalculatedVertexList();
    // The calculated points exist before any update, so updateTransform writes them by index
    // without allocating, and they read (0, 0) until then.
    for (unsigned int i = 0; i < contourData->vertices.count(); ++i) {
        auto vertex = CCRefPtr<CCContourVertex2>::adopt(new CCContourVertex2(0, 0));
        calculated->addObject(vertex);
    }
    m_pColliderBodyList->addObject(body);
    // A new body changes the set of boxes, even before it has real vertices.
    colliderBoxesChanged();
}

void CCColliderDetector::addContourDataList(CCArray* contourDataList)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(contourDataList, object)
    {
        addContourData(dynamic_cast<CCContourData*>(object));
    }
}

void CCColliderDetector::updateTransform(const CCAffineTransform& transform)
{
    // An inactive detector neither moves its points nor marks the boxes stale.
    if (!m_bActive)
        return;
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pColliderBodyList, object)
    {
        ColliderBody* body = static_cast<ColliderBody*>(object);
        CCArray& vertices = body->getContourData()->vertices;
        CCArray* calculated = body->getCalculatedVertexList();
        // Keeps the index valid for both lists if their lengths differ.
        const unsigned int count = std::min(vertices.count(), calculated->count());
        for (unsigned int i = 0; i < count; ++i) {
            CCContourVertex2* vertex = static_cast<CCContourVertex2*>(vertices.objectAtIndex(i));
            helpPoint = CCPointApplyAffineTransform(CCPoint(vertex->x, vertex->y), transform);
            CCContourVertex2* out = static_cast<CCContourVertex2*>(calculated->objectAtIndex(i));
            // Pixels back to points: with content scale 2, a transformed x of 100 is stored as 50.
            out->x = helpPoint.x / scale;
            out->y = helpPoint.y / scale;
        }
    }
    // Marked stale after every update, even one that moved no point.
    colliderBoxesChanged();
}

void CCColliderDetector::colliderBoxesChanged()
{
    // Without a bone, or a bone outside any armature, nobody is told.
    if (CCArmature* armature = m_pBone ? m_pBone->getArmature() : nullptr)
        armature->colliderBoxesChanged();
}

bool isSpriteContainPoint(CCSprite* sprite, CCPoint point, CCPoint* outPoint)
{
    const CCPoint local = sprite->convertToNodeSpace(point);
    if (outPoint)
        *outPoint = local;
    const CCSize& size = sprite->getContentSize();
    // Edges count: for a 10 by 10 content size, local (10, 0) is inside.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace core2d
