// The sprite as a node: geometry changes that mark a batched sprite dirty, children that follow
// their parent into the batch, the quad a batched sprite writes into the atlas, and the draw of
// a self-rendered sprite.
#include <cmath>
#include <cstddef>

#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"

namespace core2d {

namespace {

// The ratio of pi to 180.
constexpr float kDegreesToRadians = 0.017453292f;

CCAffineTransform skewOf(float skewX, float skewY)
{
    // The skew angles go into the two off-diagonal terms: a 45 degree skewX gives c = 1, so the
    // point (0, 1) moves to (1, 1).
    return CCAffineTransformMake(1.0f, std::tan(skewY * kDegreesToRadians), std::tan(skewX * kDegreesToRadians),
                                 1.0f, 0.0f, 0.0f);
}

}  // namespace

// -- geometry --

void CCSprite::markBatchedGeometryDirty()
{
    // Sprites drawn by themselves are never marked; a sprite already marked recursively is not
    // walked again until updateTransform clears its flags.
    if (!m_bUsesBatchNode || m_bRecursiveDirty)
        return;
    m_bDirty = m_bRecursiveDirty = true;
    if (m_bHasChildren)
        setDirtyRecursively(true);
}

void CCSprite::setDirtyRecursively(bool dirty)
{
    m_bDirty = m_bRecursiveDirty = dirty;
    if (!m_bHasChildren)
        return;
    CCObject* object = nullptr;
    // Children that are not sprites are passed over.
    CCARRAY_FOREACH(m_pChildren, object)
    {
        if (CCSprite* child = dynamic_cast<CCSprite*>(object))
            child->setDirtyRecursively(true);
    }
}

void CCSprite::setVertexZ(float vertexZ)
{
    // Each setter below lets the base node store the value first and then marks the batched quad
    // for rewriting.
    CCNode::setVertexZ(vertexZ);
    markBatchedGeometryDirty();
}

void CCSprite::setRotation(float rotation)
{
    CCNode::setRotation(rotation);
    markBatchedGeometryDirty();
}

void CCSprite::setScale(float scale)
{
    CCNode::setScale(scale);
    markBatchedGeometryDirty();
}

void CCSprite::setScaleX(float scaleX)
{
    CCNode::setScaleX(scaleX);
    markBatchedGeometryDirty();
}

void CCSprite::setScaleY(float scaleY)
{
    CCNode::setScaleY(scaleY);
    markBatchedGeometryDirty();
}

void CCSprite::setPosition(const CCPoint& position)
{
    CCNode::setPosition(position);
    markBatchedGeometryDirty();
}

void CCSprite::setPositionInPixels(const CCPoint& position)
{
    CCNode::setPositionInPixels(position);
    markBatchedGeometryDirty();
}

void CCSprite::setSkewX(float skewX)
{
    CCNode::setSkewX(skewX);
    markBatchedGeometryDirty();
}

void CCSprite::setSkewY(float skewY)
{
    CCNode::setSkewY(skewY);
    markBatchedGeometryDirty();
}

void CCSprite::setIsVisible(bool visible)
{
    // Hiding also marks the sprite dirty so that updateTransform can flatten its quad.
    CCNode::setIsVisible(visible);
    markBatchedGeometryDirty();
}

void CCSprite::setAnchorPoint(const CCPoint& point)
{
    CCNode::setAnchorPoint(point);
    markBatchedGeometryDirty();
}

void CCSprite::setIsRelativeAnchorPoint(bool relative)
{
    CCAssert(! m_bUsesBatchNode, "relativeTransformAnchor is invalid in CCSprite");
    CCNode::setIsRelativeAnchorPoint(relative);
}

// -- children --

void CCSprite::addChild(CCNode* pChild)
{
    CCAssert(pChild != NULL, "Argument must be non-NULL");
    // The child keeps its own z order and tag.
    addChild(pChild, pChild->getZOrder(), pChild->getTag());
}

void CCSprite::addChild(CCNode* pChild, int zOrder)
{
    CCAssert(pChild != NULL, "Argument must be non-NULL");
    addChild(pChild, zOrder, pChild->getTag());
}

void CCSprite::addChild(CCNode* pChild, int zOrder, int tag)
{
    CCAssert(pChild != NULL, "Argument must be non-NULL");
    // The child joins the node tree before its quad is placed in the atlas.
    CCNode::addChild(pChild, zOrder, tag);
    if (m_bUsesBatchNode) {
        // The child is taken to be a sprite; its texture must be the atlas's texture.
        CCAssert(((CCSprite*)pChild)->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName(), "");
        CCSprite* sprite = static_cast<CCSprite*>(pChild);
        m_pobBatchNode->insertChild(sprite, m_pobBatchNode->atlasIndexForChild(sprite, zOrder));
    }
    // Set whether or not the sprite is batched.
    m_bHasChildren = true;
}

void CCSprite::reorderChild(CCNode* pChild, int zOrder)
{
    CCAssert(pChild != NULL, "");
    // With no children at all, the assertion fails at once.
    if (!m_pChildren)
        ccAssertFailed("m_pChildren->containsObject(pChild)", __FILE__, __LINE__);
    CCAssert(m_pChildren->containsObject(pChild), "");
    // An unchanged z order moves nothing, not even a quad.
    if (zOrder == pChild->getZOrder())
        return;
    if (!m_bUsesBatchNode) {
        CCNode::reorderChild(pChild, zOrder);
        return;
    }
    // In a batch the child's quad has to move: take it out and put it back at its new place.
    CCRefPtr<CCNode> alive(pChild);
    removeChild(pChild, false);
    addChild(pChild, zOrder);
}

void CCSprite::removeChild(CCNode* child, bool cleanup)
{
    // Only a child of this sprite has a quad of ours to give back.
    if (m_bUsesBatchNode && child && m_pChildren && m_pChildren->containsObject(child))
        m_pobBatchNode->removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    CCNode::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_bUsesBatchNode) {
        CCObject* object = nullptr;
        CCARRAY_FOREACH(m_pChildren, object)
        {
            if (CCSprite* child = dynamic_cast<CCSprite*>(object))
                m_pobBatchNode->removeSpriteFromAtlas(child);
        }
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
    // Cleared even when the sprite is not batched.
    m_bHasChildren = false;
}

// -- batched quad --

void CCSprite::hideQuadInAtlas()
{
    // All four corners at the origin make a quad that covers no pixels but keeps its place in the
    // atlas.
    m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = {0, 0, 0};
    m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    // Cleared so the hidden quad is not rewritten until the sprite is marked again.
    m_bDirty = m_bRecursiveDirty = false;
}

void CCSprite::updateTransform()
{
    CCAssert(m_bUsesBatchNode, "");
    if (!m_bDirty)
        return;
    if (!m_bIsVisible) {
        hideQuadInAtlas();
        return;
    }

    CCAffineTransform matrix;
    // A direct child of the batch builds its matrix in one step: rotation and scale, then its
    // position as the translation.
    if (!m_pParent || m_pParent == m_pobBatchNode) {
        const float radians = -m_fRotation * kDegreesToRadians;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // At 90 degrees, radians is -pi/2, so c = 0 and s = -1; the point (1, 0) maps to (0,
        // -scaleX), a clockwise turn.
        matrix = CCAffineTransformMake(c * m_fScaleX, s * m_fScaleX, -s * m_fScaleY, c * m_fScaleY,
                                       m_tPositionInPixels.x, m_tPositionInPixels.y);
        if (m_fSkewX || m_fSkewY)
            matrix = CCAffineTransformConcat(skewOf(m_fSkewX, m_fSkewY), matrix);
        // Translating by the negated anchor puts the anchor point on the position: with anchor
        // (16, 16) at position (100, 50), unscaled and unrotated, the local point (16, 16) lands
        // on (100, 50).
        matrix = CCAffineTransformTranslate(matrix, -m_tAnchorPointInPixels.x, -m_tAnchorPointInPixels.y);
    } else {
        // Every node between a batched sprite and its batch node is a sprite of the same batch.
        matrix = CCAffineTransformIdentity;
        ccHonorParentTransform honor = CC_HONOR_PARENT_TRANSFORM_ALL;
        // Walks from this sprite up to the batch node, combining each node's local transform into
        // the running matrix.
        for (CCNode* node = this; node && node != m_pobBatchNode; node = node->getParent()) {
            CCSprite* p = static_cast<CCSprite*>(node);
            // Any hidden sprite on the way up hides this one's quad.
            if (!p->m_bIsVisible) {
                hideQuadInAtlas();
                return;
            }
            CCAffineTransform local = CCAffineTransformIdentity;
            if (honor & CC_HONOR_PARENT_TRANSFORM_TRANSLATE)
                local = CCAffineTransformTranslate(local, p->m_tPositionInPixels.x, p->m_tPositionInPixels.y);
            if (honor & CC_HONOR_PARENT_TRANSFORM_ROTATE)
                local = CCAffineTransformRotate(local, -p->m_fRotation * kDegreesToRadians);
            if (honor & CC_HONOR_PARENT_TRANSFORM_SKEW)
                local = CCAffineTransformConcat(skewOf(p->m_fSkewX, p->m_fSkewY), local);
            if (honor & CC_HONOR_PARENT_TRANSFORM_SCALE)
                local = CCAffineTransformScale(local, p->m_fScaleX, p->m_fScaleY);
            local = CCAffineTransformTranslate(local, -p->m_tAnchorPointInPixels.x, -p->m_tAnchorPointInPixels.y);
            matrix = CCAffineTransformConcat(matrix, local);
            // Each sprite's own flags decide which parts of its parent's transform are used on the
            // next step; the sprite itself uses all of them.
            honor = p->m_eHonorParentTransform;
        }
    }

    // The quad spans the frame rectangle in pixels, starting at the offset position, and every
    // corner is given the sprite's vertex z.
    const float x1 = m_obOffsetPositionInPixels.x;
    const float y1 = m_obOffsetPositionInPixels.y;
    const float x2 = x1 + m_obRectInPixels.size.width;
    const float y2 = y1 + m_obRectInPixels.size.height;
    const float z = m_fVertexZ;
    const CCAffineTransform& m = matrix;
    // Each corner is mapped by x' = a*x + c*y + tx and y' = b*x + d*y + ty.
    m_sQuad.bl.vertices = {m.a * x1 + m.c * y1 + m.tx, m.b * x1 + m.d * y1 + m.ty, z};
    m_sQuad.br.vertices = {m.a * x2 + m.c * y1 + m.tx, m.b * x2 + m.d * y1 + m.ty, z};
    m_sQuad.tl.vertices = {m.a * x1 + m.c * y2 + m.tx, m.b * x1 + m.d * y2 + m.ty, z};
    m_sQuad.tr.vertices = {m.a * x2 + m.c * y2 + m.tx, m.b * x2 + m.d * y2 + m.ty, z};

    // Written at this sprite's atlas index; the batch draws the atlas later.
    m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    m_bDirty = m_bRecursiveDirty = false;
}

// -- drawing --

void CCSprite::draw()
{
    CCAssert(! m_bUsesBatchNode, "If CCSprite is being rendered by CCSpriteBatchNode, CCSprite#draw SHOULD NOT be called");
    // The blend function changes only when it differs from the default, and the default is set
    // back after drawing.
    const bool newBlend = m_sBlendFunc.src != CC_BLEND_SRC || m_sBlendFunc.dst != CC_BLEND_DST;
    if (newBlend)
        glBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);

    // A sprite with no texture binds texture 0.
    glBindTexture(GL_TEXTURE_2D, m_pobTexture ? m_pobTexture->getName() : 0);
    // The four interleaved vertices of the quad are read with one stride and drawn as a
    // four-vertex triangle strip.
    constexpr GLsizei stride = sizeof(ccV3F_C4B_T2F);
    const char* base = reinterpret_cast<const char*>(&m_sQuad);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(ccV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(ccV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ccV3F_C4B_T2F, texCoords));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
}

}  // namespace core2d
