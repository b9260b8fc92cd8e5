/*
 * Builds an atlas node from a tile file or a texture, counts the grid cells the texture holds,
 * keeps the drawn colour in step with opacity, and draws every quad in that one colour. A tile
 * file goes through the texture cache into initWithTexture, which scales the tile size to pixels,
 * picks the blend from the texture's premultiplied alpha, and makes and retains the texture atlas
 * before calculateMaxItems reads its texture. setColor and setOpacity share m_tColorUnmodified, so
 * that each opacity change rescales the colour from the colour as set.
 */
#include "CCAtlasNode.h"

#include <algorithm>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCRefPtr.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"

namespace core2d {

CCAtlasNode::~CCAtlasNode()
{
    // Releases the atlas and, when this node is its holder, clears the holder first.
    setTextureAtlas(nullptr);
}

CCAtlasNode* CCAtlasNode::atlasWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                            unsigned int itemsToRender)
{
    CCAtlasNode* node = new CCAtlasNode();
    if (node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender)
{
    CCAssert(tile != NULL, "tile must not be null");
    return initWithTexture(CCTextureCache::sharedTextureCache()->addImage(tile, 0), tileWidth, tileHeight,
                           itemsToRender);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender)
{
    // The atlas would stop the program on a missing texture; an image that cannot be read is
    // a resource fault, not a programming error.
    if (!texture) {
        CCLog("CCAtlasNode: no texture for the atlas");
        return false;
    }
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // Pixels: a 16-point tile at scale 2 gives 32, and the cast truncates, so 10 points at 1.5
    // gives 15.
    m_uItemWidth = static_cast<unsigned int>(tileWidth * scale);
    m_uItemHeight = static_cast<unsigned int>(tileHeight * scale);
    m_cOpacity = 255;
    m_tColor = m_tColorUnmodified = ccWHITE;
    // Premultiplied textures keep the default blend; any other texture blends by source alpha.
    m_bIsOpacityModifyRGB = texture->getHasPremultipliedAlpha();
    m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    if (!m_bIsOpacityModifyRGB)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

    // Held locally until the function returns; setTextureAtlas retains it for the node, and a
    // failed init lets it go with the local holder.
    auto atlas = CCRefPtr<CCTextureAtlas>::adopt(new CCTextureAtlas());
    if (!atlas->initWithTexture(texture, itemsToRender))
        return false;
    setTextureAtlas(atlas);
    // Must follow setTextureAtlas, because it reads the texture through m_pTextureAtlas.
    calculateMaxItems();
    m_uQuadsToDraw = itemsToRender;
    return true;
}

void CCAtlasNode::calculateMaxItems()
{
    const CCSize size = m_pTextureAtlas->getTexture()->getContentSizeInPixels();
    // A 256-pixel-wide texture with 32-pixel items gives 8 per row; a zero item width gives 0
    // rather than dividing by zero.
    m_uItemsPerRow = m_uItemWidth ? static_cast<unsigned int>(size.width / m_uItemWidth) : 0;
    m_uItemsPerColumn = m_uItemHeight ? static_cast<unsigned int>(size.height / m_uItemHeight) : 0;
}

void CCAtlasNode::updateAtlasValues()
{
    CCAssert(false, "an atlas node must fill its own quads");
}

// -- colour --

const ccColor3B& CCAtlasNode::getColor()
{
    // With opacity folded into m_tColor, callers get back the colour as they set it.
    return m_bIsOpacityModifyRGB ? m_tColorUnmodified : m_tColor;
}

void CCAtlasNode::setColor(const ccColor3B& color)
{
    m_tColor = m_tColorUnmodified = color;
    if (m_bIsOpacityModifyRGB) {
        // Red 200 at opacity 128 gives 200 * 128 / 255 = 100 in integer division.
        m_tColor.r = static_cast<GLubyte>(color.r * m_cOpacity / 255);
        m_tColor.g = static_cast<GLubyte>(color.g * m_cOpacity / 255);
        m_tColor.b = static_cast<GLubyte>(color.b * m_cOpacity / 255);
    }
}

void CCAtlasNode::setOpacity(GLubyte opacity)
{
    m_cOpacity = opacity;
    // Rescales from the unscaled colour, so repeated opacity changes do not compound.
    if (m_bIsOpacityModifyRGB)
        setColor(m_tColorUnmodified);
}

// -- texture --

CCTexture2D* CCAtlasNode::getTexture()
{
    return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr;
}

void CCAtlasNode::setTexture(CCTexture2D* texture)
{
    if (!m_pTextureAtlas)
        return;
    m_pTextureAtlas->setTexture(texture);
    // A null texture counts as not premultiplied.
    const bool premultiplied = texture && texture->getHasPremultipliedAlpha();
    // A premultiplied texture leaves the blend as it was, custom or not.
    if (!premultiplied)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_bIsOpacityModifyRGB = premultiplied;
}

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* atlas)
{
    // Retained before the old atlas is released, so setting the same atlas again does not free it.
    CC_SAFE_RETAIN(atlas);  // the node's reference; the member stays a plain pointer for subclasses
    if (m_pTextureAtlas && m_pTextureAtlas->getHolder() == this)
        m_pTextureAtlas->setHolder(nullptr);
    CC_SAFE_RELEASE(m_pTextureAtlas);  // the reference of the atlas it replaces
    m_pTextureAtlas = atlas;
    // Its items are drawn from their places in the atlas.
    if (atlas)
        atlas->setHolder(this);
}

// -- drawing --

void CCAtlasNode::draw()
{
    if (!m_pTextureAtlas)
        return;
    // Vertex colours are off so that glColor4ub colours every quad; the array is enabled again
    // afterwards.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(m_tColor.r, m_tColor.g, m_tColor.b, m_cOpacity);
    // The blend is changed only when it differs from the default, and the default is put back
    // after drawing.
    const bool newBlend = m_tBlendFunc.src != CC_BLEND_SRC || m_tBlendFunc.dst != CC_BLEND_DST;
    if (newBlend)
        glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // Past the capacity the element buffer would be read beyond its end.
    m_pTextureAtlas->drawNumberOfQuads(std::min(m_uQuadsToDraw, m_pTextureAtlas->getCapacity()), 0);
    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
    glEnableClientState(GL_COLOR_ARRAY);
}

}  // namespace core2d
