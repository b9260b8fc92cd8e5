// One rectangle of a texture drawn as a textured quad. A sprite either draws itself (one GL call
// in draw) or lives in a sprite batch node, whose atlas holds its quad at the sprite's atlas
// index; a batched sprite recomputes its quad from its own and its sprite ancestors' geometry
// only when marked dirty.
#pragma once

#include <cstdint>

#include "CCNodeRGBA.h"
#include "CCRefPtr.h"
#include "CCTextureProtocol.h"
#include "ccVertexTypes.h"

namespace core2d {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

// Which parts of its parent sprite's transform a batched sprite follows.
enum {
    CC_HONOR_PARENT_TRANSFORM_TRANSLATE = 1 << 0,
    CC_HONOR_PARENT_TRANSFORM_ROTATE = 1 << 1,
    CC_HONOR_PARENT_TRANSFORM_SCALE = 1 << 2,
    CC_HONOR_PARENT_TRANSFORM_SKEW = 1 << 3,
    CC_HONOR_PARENT_TRANSFORM_ALL = 15,
};
typedef uint32_t ccHonorParentTransform;

// The atlas index of a sprite that is in no atlas.
constexpr unsigned int CCSpriteIndexNotInitialized = 0xFFFFFFFF;

class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCSprite();
    ~CCSprite() override;

    // Autoreleased sprites; null when the initialisation fails.
    static CCSprite* spriteWithTexture(CCTexture2D* texture);
    static CCSprite* spriteWithTexture(CCTexture2D* texture, const CCRect& rect);
    // The offset has no meaning for a plain sprite: this is the sprite of texture and rect.
    static CCSprite* spriteWithTexture(CCTexture2D* texture, const CCRect& rect, const CCPoint& offset);
    static CCSprite* spriteWithSpriteFrame(CCSpriteFrame* frame);
    static CCSprite* spriteWithSpriteFrameName(const char* name);
    static CCSprite* spriteWithFile(const char* path);
    static CCSprite* spriteWithFile(const char* path, const CCRect& rect);
    static CCSprite* spriteWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect);

    bool init() override;
    bool initWithTexture(CCTexture2D* texture);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    bool initWithSpriteFrame(CCSpriteFrame* frame);
    bool initWithFile(const char* path);
    bool initWithFile(const char* path, const CCRect& rect);
    bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect);

    // -- rendering mode --

    void useSelfRender();
    // The batch node gives the atlas index when it takes the sprite in.
    void useBatchNode(CCSpriteBatchNode* batchNode);
    // Batched only: rewrites the quad in the atlas when dirty.
    void updateTransform();

    // -- texture rectangle and frames --

    // A rectangle in points, not rotated, untrimmed.
    void setTextureRect(const CCRect& rect);
    void setTextureRectInPixels(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    void setDisplayFrame(CCSpriteFrame* frame);
    bool isFrameDisplayed(CCSpriteFrame* frame);
    CCSpriteFrame* displayedFrame();
    void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);
    void setFlipX(bool flipX);
    void setFlipY(bool flipY);
    bool isFlipX() { return m_bFlipX; }
    bool isFlipY() { return m_bFlipY; }

    // -- colour: the sprite draws with its own colour and opacity, not the cascaded ones --

    GLubyte getOpacity() override { return m_nOpacity; }
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void setIsOpacityModifyRGB(bool value) override { m_bOpacityModifyRGB = value; }
    bool getIsOpacityModifyRGB() override { return m_bOpacityModifyRGB; }
    void updateColor();

    // -- texture and blending --

    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    virtual void setDirtyRecursively(bool dirty);
    void setTexture(CCTexture2D* texture) override;
    CCTexture2D* getTexture() override { return m_pobTexture; }
    void updateBlendFunc();

    // -- plain fields --

    bool isDirty() { return m_bDirty; }
    void setDirty(bool dirty) { m_bDirty = dirty; }
    ccV3F_C4B_T2F_Quad getQuad() { return m_sQuad; }
    bool isTextureRectRotated() { return m_bRectRotated; }
    unsigned int getAtlasIndex() { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int index)
    {
        m_uAtlasIndex = index;
        if (m_pHeldBatch && index != CCSpriteIndexNotInitialized)
            holdBatch(nullptr);
    }
    const CCRect& getTextureRect() { return m_obRect; }
    bool isUsesBatchNode() { return m_bUsesBatchNode; }
    void setUsesSpriteBatchNode(bool uses) { m_bUsesBatchNode = uses; }
    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* atlas) { m_pobTextureAtlas = atlas; }
    CCSpriteBatchNode* getSpriteBatchNode() { return m_pobBatchNode; }
    void setSpriteBatchNode(CCSpriteBatchNode* batchNode) { m_pobBatchNode = batchNode; }
    ccHonorParentTransform getHonorParentTransform() { return m_eHonorParentTransform; }
    void setHonorParentTransform(ccHonorParentTransform honor) { m_eHonorParentTransform = honor; }
    const CCPoint& getOffsetPositionInPixels() { return m_obOffsetPositionInPixels; }

    // -- node overrides: a batched sprite is marked dirty by every geometry change --

    void setVertexZ(float vertexZ) override;
    void setRotation(float rotation) override;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setPosition(const CCPoint& position) override;
    void setPositionInPixels(const CCPoint& position) override;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setIsVisible(bool visible) override;
    void setAnchorPoint(const CCPoint& point) override;
    void setIsRelativeAnchorPoint(bool relative) override;
    using CCNode::setPosition;
    using CCNode::setPositionInPixels;

    void addChild(CCNode* pChild) override;
    void addChild(CCNode* pChild, int zOrder) override;
    void addChild(CCNode* pChild, int zOrder, int tag) override;
    using CCNode::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* pChild, int zOrder) override;
    void draw() override;

protected:
    void updateTextureCoords(const CCRect& rectInPixels);
    // Quad corners from the offset position and the rect in pixels, untransformed.
    void setQuadToRect();
    void markBatchedGeometryDirty();
    // A hidden batched sprite keeps its slot in the atlas but draws nothing.
    void hideQuadInAtlas();
    // A sprite made for a batch node keeps the batch (and its atlas) alive until the batch
    // places it: then the batch holds the sprite, and holding back would make a cycle. A hold
    // given up may be the batch's last reference while the batch is busy placing the sprite,
    // so it is given up at the frame's end.
    void holdBatch(CCSpriteBatchNode* batchNode);

    GLubyte m_nOpacity = 255;
    ccColor3B m_sColor = ccWHITE;  // as drawn: with the opacity applied when it modifies RGB
    CCTextureAtlas* m_pobTextureAtlas = nullptr;  // the batch node's; not retained
    unsigned int m_uAtlasIndex = CCSpriteIndexNotInitialized;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;  // not retained
    CCSpriteBatchNode* m_pHeldBatch = nullptr;    // retained while the batch has not placed it
    ccHonorParentTransform m_eHonorParentTransform = CC_HONOR_PARENT_TRANSFORM_ALL;
    bool m_bDirty = false;           // the quad in the atlas must be recomputed
    bool m_bRecursiveDirty = false;  // dirty was already passed to the children
    bool m_bHasChildren = false;
    ccBlendFunc m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    CCRefPtr<CCTexture2D> m_pobTexture;
    bool m_bUsesBatchNode = false;
    CCRect m_obRect;          // points
    CCRect m_obRectInPixels;
    bool m_bRectRotated = false;  // the frame is stored turned by 90 degrees in the texture
    CCPoint m_obOffsetPositionInPixels;  // where the rect sits inside the content size
    CCPoint m_obUnflippedOffsetPositionFromCenter;  // pixels: trimmed rect against untrimmed centre
    ccV3F_C4B_T2F_Quad m_sQuad = {};
    ccColor3B m_sColorUnmodified = ccWHITE;  // as set, before the opacity
    bool m_bOpacityModifyRGB = true;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

}  // namespace core2d
