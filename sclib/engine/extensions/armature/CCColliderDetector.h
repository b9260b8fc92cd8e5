// Collision outlines of a bone's display: one body per contour of the display's texture part,
// whose vertices follow the bone into the armature's parent space while the display is
// current. Plain vertex lists; no physics engine is involved.
#pragma once

#include "CCAffineTransform.h"
#include "CCArray.h"
#include "CCRefPtr.h"
#include "CCTextureData.h"

namespace core2d {

class CCBone;
class CCSprite;

class ColliderBody : public CCObject {
public:
    explicit ColliderBody(CCContourData* contourData);
    ~ColliderBody() override;

    // One point per contour vertex, in points; (0, 0) until the first update.
    virtual CCArray* getCalculatedVertexList() { return m_pCalculatedVertexList; }
    CCContourData* getContourData() { return m_pContourData; }

private:
    CCRefPtr<CCArray> m_pCalculatedVertexList;
    CCRefPtr<CCContourData> m_pContourData;
};

class CCColliderDetector : public CCObject {
public:
    static CCColliderDetector* create(CCBone* bone);

    CCColliderDetector() = default;
    ~CCColliderDetector() override;

    virtual bool init();
    virtual bool init(CCBone* bone);
    virtual CCBone* getBone() { return m_pBone; }
    virtual void setBone(CCBone* bone) { m_pBone = bone; }

    void addContourData(CCContourData* contourData);
    // Each CCContourData of the array, in order; nothing for null.
    void addContourDataList(CCArray* contourDataList);

    void setActive(bool active) { m_bActive = active; }
    bool getActive() { return m_bActive; }
    CCArray* getColliderBodyList() { return m_pColliderBodyList; }

    // Recomputes every body from contour space through transform (pixels); inactive
    // detectors keep their last vertices.
    void updateTransform(const CCAffineTransform& transform);

private:
    // The bodies' boxes kept by the bone's armature are out of date.
    void colliderBoxesChanged();

    CCRefPtr<CCArray> m_pColliderBodyList;
    bool m_bActive = false;
    CCBone* m_pBone = nullptr;

    static CCPoint helpPoint;
};

// Whether the point, taken into the sprite's node space (also written to outPoint when given),
// lies in the rectangle from (0, 0) to the sprite's content size, edges included.
bool isSpriteContainPoint(CCSprite* sprite, CCPoint point, CCPoint* outPoint = nullptr);

}  // namespace core2d
