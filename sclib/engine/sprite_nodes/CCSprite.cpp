// The sprite's creation, texture rectangle, frames, colour and texture; its place in a batch,
// its geometry and its drawing live in CCSpriteTransform.cpp.
#include "CCSprite.h"

#include <cstring>

#include "CCAnimation.h"
#include "CCAnimationCache.h"
#include "CCDisplayMetrics.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

// Points-to-pixels factor shared by setTextureRect and setTextureRectInPixels; the two must use
// the same value for the point and pixel rects to agree.
float contentScale()
{
    return CCDisplayMetrics::getContentScaleFactor();
}

// Takes a freshly made sprite: autoreleased when its initialisation worked, destroyed if not.
CCSprite* finish(CCSprite* sprite, bool ok)
{
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

CCSprite::CCSprite() = default;

CCSprite::~CCSprite()
{
    CC_SAFE_RELEASE(m_pHeldBatch);  // held by hand: a dropped batch goes through the pool or not
}

// -- creation --

CCSprite* CCSprite::spriteWithTexture(CCTexture2D* texture)
{
    CCSprite* sprite = new CCSprite();
    return finish(sprite, sprite->initWithTexture(texture));
}

CCSprite* CCSprite::spriteWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    CCSprite* sprite = new CCSprite();
    return finish(sprite, sprite->initWithTexture(texture, rect));
}

CCSprite* CCSprite::spriteWithTexture(CCTexture2D* texture, const CCRect& rect, const CCPoint& offset)
{
    (void)offset;
    return spriteWithTexture(texture, rect);
}

CCSprite* CCSprite::spriteWithSpriteFrame(CCSpriteFrame* frame)
{
    CCSprite* sprite = new CCSprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame));
}

CCSprite* CCSprite::spriteWithSpriteFrameName(const char* name)
{
    CCSpriteFrame* pFrame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    CCAssert(pFrame != NULL, "Invalid spriteFrameName");
    return spriteWithSpriteFrame(pFrame);
}

CCSprite* CCSprite::spriteWithFile(const char* path)
{
    CCSprite* sprite = new CCSprite();
    return finish(sprite, sprite->initWithFile(path));
}

CCSprite* CCSprite::spriteWithFile(const char* path, const CCRect& rect)
{
    CCSprite* sprite = new CCSprite();
    return finish(sprite, sprite->initWithFile(path, rect));
}

CCSprite* CCSprite::spriteWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect)
{
    CCSprite* sprite = new CCSprite();
    return finish(sprite, sprite->initWithBatchNode(batchNode, rect));
}

// -- initialisation --

bool CCSprite::init()
{
    if (!CCNodeRGBA::init())
        return false;
    m_bDirty = m_bRecursiveDirty = false;
    // Resets the atlas index, batch pointers and any held batch, so a fresh sprite starts as
    // self-rendered.
    useSelfRender();
    m_bOpacityModifyRGB = true;
    m_nOpacity = 255;
    m_sColor = m_sColorUnmodified = ccWHITE;
    m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    // Without a texture this picks the blending and colour mode of a non-premultiplied one.
    setTexture(nullptr);
    // The quad is cleared after setTexture, then given white corners and a zero rect, which sets
    // content size and vertices to zero through setQuadToRect.
    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPositionInPixels = CCPointZero;
    m_eHonorParentTransform = CC_HONOR_PARENT_TRANSFORM_ALL;
    m_bHasChildren = false;
    const ccColor4B white = {255, 255, 255, 255};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;
    setTextureRectInPixels(CCRectZero, false, CCSizeZero);
    return true;
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect)
{
    CCAssert(pTexture != NULL, "Invalid texture for sprite");
    // Once the assert passes this always returns true, whatever init reports.
    init();
    // The texture must be set before the rect: updateTextureCoords reads m_pobTexture for a
    // self-rendered sprite and leaves the coordinates untouched when it is null.
    setTexture(pTexture);
    setTextureRect(rect);
    return true;
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture)
{
    CCAssert(pTexture != NULL, "Invalid texture for sprite");
    const CCSize size = pTexture->getContentSize();
    // The full content size becomes the rect, so the whole texture is shown.
    return initWithTexture(pTexture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithFile(const char* pszFilename)
{
    CCAssert(pszFilename != NULL, "Invalid filename for sprite");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename, 0);
    // A failed load short-circuits to false before any init, and finish then deletes the sprite.
    return texture && initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* pszFilename, const CCRect& rect)
{
    CCAssert(pszFilename != NULL, "Invalid filename for sprite");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename, 0);
    return texture && initWithTexture(texture, rect);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* pSpriteFrame)
{
    CCAssert(pSpriteFrame != NULL, "Invalid sprite frame");
    const bool ok = initWithTexture(pSpriteFrame->getTexture(), pSpriteFrame->getRect());
    // The frame is applied after the plain rect so its offset, rotation and original size replace
    // the untrimmed, unrotated setup made by setTextureRect.
    setDisplayFrame(pSpriteFrame);
    return ok;
}

bool CCSprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect)
{
    // The texture is set while the sprite still renders itself, since setTexture asserts on a
    // batched sprite.
    if (!initWithTexture(batchNode->getTexture(), rect))
        return false;
    // The atlas index is still unset here, so useBatchNode makes the sprite hold the batch until
    // the batch places it.
    useBatchNode(batchNode);
    return true;
}

// -- rendering mode --

void CCSprite::useSelfRender()
{
    m_uAtlasIndex = CCSpriteIndexNotInitialized;
    m_bUsesBatchNode = false;
    m_pobTextureAtlas = nullptr;
    m_pobBatchNode = nullptr;
    holdBatch(nullptr);
    m_bDirty = m_bRecursiveDirty = false;
    // Restores untransformed local vertices, since a sprite leaving a batch had its quad computed
    // for the atlas.
    setQuadToRect();
}

void CCSprite::useBatchNode(CCSpriteBatchNode* batchNode)
{
    m_bUsesBatchNode = true;
    m_pobTextureAtlas = batchNode->getTextureAtlas();
    m_pobBatchNode = batchNode;
    // insertChild and addQuadFromSprite set the index before calling this, so a sprite placed by
    // the batch takes no hold.
    holdBatch(m_uAtlasIndex == CCSpriteIndexNotInitialized ? batchNode : nullptr);
}

void CCSprite::holdBatch(CCSpriteBatchNode* batchNode)
{
    // The same batch again returns early, so it is never retained twice.
    if (batchNode == m_pHeldBatch)
        return;
    CC_SAFE_RETAIN(batchNode);  // held by hand: how the old one goes depends on the pool
    CCSpriteBatchNode* dropped = m_pHeldBatch;
    m_pHeldBatch = batchNode;
    // Nothing was held before, so there is nothing to give up.
    if (!dropped)
        return;
    // A batch the pool releases anyway outlives this frame; another goes through the pool.
    if (dropped->m_bManaged)
        dropped->release();  // the reference this sprite took above
    else
        dropped->autorelease();
}

void CCSprite::setQuadToRect()
{
    // Example: offset (2,3) and a 10×20 pixel rect give corners (2,3), (12,3), (2,23) and (12,23).
    const float x1 = m_obOffsetPositionInPixels.x;
    const float y1 = m_obOffsetPositionInPixels.y;
    const float x2 = x1 + m_obRectInPixels.size.width;
    const float y2 = y1 + m_obRectInPixels.size.height;
    m_sQuad.bl.vertices = {x1, y1, 0};
    m_sQuad.br.vertices = {x2, y1, 0};
    m_sQuad.tl.vertices = {x1, y2, 0};
    m_sQuad.tr.vertices = {x2, y2, 0};
}

// -- texture rectangle --

void CCSprite::setTextureRect(const CCRect& rect)
{
    const float s = contentScale();
    // Example: with a factor of 2, rect (1,2,10,20) in points becomes (2,4,20,40) in pixels, and
    // that size is also passed as the untrimmed size, so the centring terms below come out zero.
    const CCRect pixels(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s);
    setTextureRectInPixels(pixels, false, pixels.size);
}

void CCSprite::setTextureRectInPixels(const CCRect& rect, bool rotated, const CCSize& untrimmedSize)
{
    const float s = contentScale();
    m_obRectInPixels = rect;
    // The point rect is always derived from the pixel rect, so both describe the same area.
    m_obRect = CCRect(rect.origin.x / s, rect.origin.y / s, rect.size.width / s, rect.size.height / s);
    m_bRectRotated = rotated;

    // The content size is set first because the offset below reads m_tContentSizeInPixels.
    setContentSizeInPixels(untrimmedSize);
    updateTextureCoords(m_obRectInPixels);

    CCPoint relative = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX)
        relative.x = -relative.x;
    if (m_bFlipY)
        relative.y = -relative.y;
    // Example: content 100×80, rect 60×40, unflipped offset (5,0) with flipX gives relative (-5,0)
    // and offset (-5+20, 0+20) = (15,20).
    m_obOffsetPositionInPixels.x = relative.x + (m_tContentSizeInPixels.width - m_obRectInPixels.size.width) / 2;
    m_obOffsetPositionInPixels.y = relative.y + (m_tContentSizeInPixels.height - m_obRectInPixels.size.height) / 2;

    // A batched sprite's vertices are rebuilt later by updateTransform; a self-rendered one gets
    // them now.
    if (m_bUsesBatchNode)
        m_bDirty = true;
    else
        setQuadToRect();
}

// Each edge is pulled half a texel inwards so that neighbouring frames of a sheet never bleed in.
void CCSprite::updateTextureCoords(const CCRect& rect)
{
    CCTexture2D* texture = m_bUsesBatchNode ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    // An empty texture (a label whose text could not be rendered) has no texels to address.
    if (!texture || !texture->getPixelsWide() || !texture->getPixelsHigh())
        return;
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    // Example: a 256-wide texture with rect x 10 and width 20 gives left 21/512 and right 21/512 +
    // 38/512 = 59/512, the centres of texels 10 and 29.
    float left = (2 * rect.origin.x + 1) / (2 * wide);
    float top = (2 * rect.origin.y + 1) / (2 * high);
    float right, bottom;

    // A rotated frame lies turned in the texture, so its height spans u and its width spans v, and
    // the flips swap the opposite pair of coordinates.
    if (m_bRectRotated) {
        right = left + (2 * rect.size.height - 2) / (2 * wide);
        bottom = top + (2 * rect.size.width - 2) / (2 * high);
        if (m_bFlipX)
            std::swap(top, bottom);
        if (m_bFlipY)
            std::swap(left, right);
        m_sQuad.bl.texCoords = {left, top};
        m_sQuad.br.texCoords = {left, bottom};
        m_sQuad.tl.texCoords = {right, top};
        m_sQuad.tr.texCoords = {right, bottom};
    } else {
        right = left + (2 * rect.size.width - 2) / (2 * wide);
        bottom = top + (2 * rect.size.height - 2) / (2 * high);
        if (m_bFlipX)
            std::swap(left, right);
        if (m_bFlipY)
            std::swap(top, bottom);
        // The bottom corners take the larger v, top + height.
        m_sQuad.bl.texCoords = {left, bottom};
        m_sQuad.br.texCoords = {right, bottom};
        m_sQuad.tl.texCoords = {left, top};
        m_sQuad.tr.texCoords = {right, top};
    }
}

void CCSprite::setFlipX(bool flipX)
{
    // An unchanged flag skips recomputing the rect.
    if (m_bFlipX == flipX)
        return;
    m_bFlipX = flipX;
    // Re-running the rect setup with the current values flips both the texture coordinates and the
    // offset.
    setTextureRectInPixels(m_obRectInPixels, m_bRectRotated, m_tContentSizeInPixels);
}

void CCSprite::setFlipY(bool flipY)
{
    if (m_bFlipY == flipY)
        return;
    m_bFlipY = flipY;
    setTextureRectInPixels(m_obRectInPixels, m_bRectRotated, m_tContentSizeInPixels);
}

// -- frames --

void CCSprite::setDisplayFrame(CCSpriteFrame* frame)
{
    // Stored first because setTextureRectInPixels reads it to place the rect.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffsetInPixels();
    CCTexture2D* texture = frame->getTexture();
    // Only a different texture is set, so a batched sprite may only be shown frames on the texture
    // it already has, since setTexture asserts otherwise.
    if (texture != m_pobTexture)
        setTexture(texture);
    m_bRectRotated = frame->isRotated();
    setTextureRectInPixels(frame->getRectInPixels(), frame->isRotated(), frame->getOriginalSizeInPixels());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame)
{
    const CCRect& r = frame->getRect();
    // The rect is compared in points and the textures by GL name; if either side lacks a texture,
    // there is never a match.
    return CCRect::CCRectEqualToRect(r, m_obRect) && frame->getTexture() && m_pobTexture &&
           frame->getTexture()->getName() == m_pobTexture->getName();
}

CCSpriteFrame* CCSprite::displayedFrame()
{
    // A new frame is built from the current rect, rotation, offset and content size on each call.
    return CCSpriteFrame::frameWithTexture(m_pobTexture, m_obRectInPixels, m_bRectRotated,
                                           m_obUnflippedOffsetPositionFromCenter, m_tContentSizeInPixels);
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    CCAssert(animationName, "CCSprite#setDisplayFrameWithAnimationName. animationName must not be NULL");
    CCAnimation* a = CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    CCAssert(a, "CCSprite#setDisplayFrameWithAnimationName: Frame not found");
    CCMutableArray<CCSpriteFrame*>* frames = a->getFrames();
    // A negative or too-large index, say 5 in a 5-frame animation, gives null, which the assert
    // catches.
    CCSpriteFrame* frame = (frameIndex >= 0 && static_cast<unsigned int>(frameIndex) < frames->count())
                               ? frames->getObjectAtIndex(static_cast<unsigned int>(frameIndex))
                               : nullptr;
    CCAssert(frame, "CCSprite#setDisplayFrame. Invalid frame");
    setDisplayFrame(frame);
}

// -- colour --

const ccColor3B& CCSprite::getColor()
{
    // With opacity modifying RGB, m_sColor holds the colour scaled by opacity, so the colour as
    // set is returned.
    return m_bOpacityModifyRGB ? m_sColorUnmodified : m_sColor;
}

void CCSprite::setColor(const ccColor3B& color)
{
    const ccColor3B c = color;
    m_sColor = m_sColorUnmodified = c;
    if (m_bOpacityModifyRGB) {
        // Example: channel 200 at opacity 128 gives 25600 / 255 = 100 in integer division.
        m_sColor.r = static_cast<GLubyte>(c.r * m_nOpacity / 255);
        m_sColor.g = static_cast<GLubyte>(c.g * m_nOpacity / 255);
        m_sColor.b = static_cast<GLubyte>(c.b * m_nOpacity / 255);
    }
    updateColor();
}

void CCSprite::setOpacity(GLubyte opacity)
{
    m_nOpacity = opacity;
    if (m_bOpacityModifyRGB)
        setColor(ccColor3B(m_sColorUnmodified));
    updateColor();
}

void CCSprite::updateColor()
{
    // Alpha is always the sprite's own opacity, not a cascaded one.
    const ccColor4B color = {m_sColor.r, m_sColor.g, m_sColor.b, m_nOpacity};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = color;
    if (!m_bUsesBatchNode)
        return;
    // A placed sprite rewrites its slot in the atlas at once; one not yet placed is marked dirty
    // so its quad is written when it is.
    if (m_uAtlasIndex != CCSpriteIndexNotInitialized)
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    else
        m_bDirty = true;
}

// -- texture and blending --

void CCSprite::setTexture(CCTexture2D* texture)
{
    CCAssert(! m_bUsesBatchNode, "setTexture doesn't work when the sprite is rendered using a CCSpriteBatchNode");
    m_pobTexture = texture;
    updateBlendFunc();
}

void CCSprite::updateBlendFunc()
{
    CCAssert(! m_bUsesBatchNode, "CCSprite: updateBlendFunc doesn't work when the sprite is rendered using a CCSpriteBatchNode");
    // This choice also decides how setColor, setOpacity and getColor treat opacity from now on.
    if (m_pobTexture && m_pobTexture->getHasPremultipliedAlpha()) {
        m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
        setIsOpacityModifyRGB(true);
    } else {
        m_sBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setIsOpacityModifyRGB(false);
    }
}

}  // namespace core2d
