/*
 * A sprite placed on its bone by skin data. setSkinData turns the data into the node's scale,
 * rotations and position, and captures the resulting node-to-parent matrix as the skin transform.
 * updateArmatureTransform then chains the skin transform, the bone's armature transform and, when
 * batched, the armature's transform into the node's cached transform. updateTransform writes the
 * quad's four corners through that cached transform into the armature's atlas for the texture.
 */
#include "CCSkin.h"

#include "CCArmature.h"
#include "CCBone.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"

namespace core2d {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

CCSkin* CCSkin::create()
{
    CCSkin* skin = new CCSkin();
    if (!skin->init()) {
        delete skin;
        return nullptr;
    }
    skin->autorelease();
    return skin;
}

CCSkin* CCSkin::createWithSpriteFrameName(const char* spriteFrameName)
{
    CCSkin* skin = new CCSkin();
    if (!skin->initWithSpriteFrameName(spriteFrameName)) {
        delete skin;
        return nullptr;
    }
    skin->autorelease();
    return skin;
}

bool CCSkin::initWithSpriteFrameName(const char* pszSpriteFrameName)
{
    CCAssert(pszSpriteFrameName != NULL, "a skin needs a frame name");
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName);
    // A frame missing from the cache gives false, and create then returns null.
    if (!frame || !initWithSpriteFrame(frame))
        return false;
    // Kept only when the frame was found.
    m_strDisplayName = pszSpriteFrameName;
    return true;
}

void CCSkin::setSkinData(const CCBaseData& skinData)
{
    m_sSkinData.copy(&skinData);
    setScaleX(skinData.scaleX);
    setScaleY(skinData.scaleY);
    // The data's skews are radians, and the node's rotations are degrees, with Y's sign reversed:
    // a skewX of 0.5 gives about 28.65.
    setRotationX(skinData.skewX * kRadiansToDegrees);
    setRotationY(skinData.skewY * -kRadiansToDegrees);
    setPositionInPixels(CCPoint(skinData.x, skinData.y));
    // Captured after every setter, so it holds the scale, the rotations, the position and the
    // anchor set earlier.
    m_tSkinTransform = nodeToParentTransform();
    updateArmatureTransform();
}

void CCSkin::setBone(CCBone* bone)
{
    m_pBone = bone;
    // The atlas comes from the bone's armature, so a skin set on a bone outside any armature has
    // none.
    m_pArmature = bone ? bone->getArmature() : nullptr;
    // A skin without texture draws nothing and needs no atlas.
    if (m_pArmature && m_pobTexture)
        setTextureAtlas(m_pArmature->getTexureAtlasWithTexture(m_pobTexture));
}

void CCSkin::updateArmatureTransform()
{
    CCAffineTransform t = m_tSkinTransform;
    // Without a bone, the skin transform alone is used.
    if (m_pBone)
        t = CCAffineTransformConcat(m_tSkinTransform, m_pBone->nodeToArmatureTransform());
    // Only batched armatures add their own transform, because batched quads are drawn in the batch
    // node's space.
    if (m_pArmature && m_pArmature->getBatchNode())
        t = CCAffineTransformConcat(t, m_pArmature->nodeToParentTransform());
    // The node's cached transform now answers boundingBox and the space conversions.
    m_tTransform = t;
    // Marking the transform clean keeps the node from rebuilding it from position and scale over
    // this result. The inverse and the GL copy are rebuilt from it on demand.
    m_bIsTransformDirty = false;
    m_bIsInverseDirty = true;
    m_bIsTransformGLDirty = true;
}

void CCSkin::updateTransform()
{
    if (getIsVisible()) {
        // The corners come from the offset and the rect size in pixels: an offset of (2, 3) and a
        // size of 10 by 20 give (2, 3), (12, 3), (2, 23) and (12, 23).
        const float x1 = m_obOffsetPositionInPixels.x;
        const float y1 = m_obOffsetPositionInPixels.y;
        const float x2 = x1 + m_obRectInPixels.size.width;
        const float y2 = y1 + m_obRectInPixels.size.height;
        const float z = m_fVertexZ;
        const CCAffineTransform& t = m_tTransform;
        auto corner = [&t, z](float px, float py) {
            return ccVertex3F{t.a * px + t.c * py + t.tx, t.b * px + t.d * py + t.ty, z};
        };
        m_sQuad.bl.vertices = corner(x1, y1);
        m_sQuad.br.vertices = corner(x2, y1);
        m_sQuad.tl.vertices = corner(x1, y2);
        m_sQuad.tr.vertices = corner(x2, y2);
    } else {
        // An invisible skin still writes a quad, collapsed to the origin, so it draws nothing.
        m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = ccVertex3F{0, 0, 0};
    }
    if (!m_pobTextureAtlas)
        return;
    // The armature makes room before it draws; a caller outside its draw may find the atlas full.
    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity() &&
        !m_pobTextureAtlas->resizeCapacity(m_pobTextureAtlas->getCapacity() * 2 + 1))
        return;
    // Written at the index after the last quad.
    m_pobTextureAtlas->updateQuad(&m_sQuad, m_pobTextureAtlas->getTotalQuads());
}

}  // namespace core2d
