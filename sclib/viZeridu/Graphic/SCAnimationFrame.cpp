/*
 * Draws animation tiles and frames. A frame walks its tile list, picks each tile's texture from an
 * optional replacement table, and has each tile place itself relative to a frame origin, mirrored
 * if asked. The same tile positions give the frame's bounding box. Each tile keeps texture
 * coordinates for the texture it last drew with.
 */
#include "SCAnimationFrame.h"

#include <algorithm>

#include "SCTexture2D.h"

using core2d::CCObject;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;
using core2d::CCTexture2D;

namespace VIZeridu {

CCPoint SCAnimationTile::getRealPos(bool mirror)
{
    CCPoint position = m_drawAt;
    if (mirror)
        position.x = static_cast<float>(convertXWithTransform(position.x, m_cutRect.size, m_transform));
    return position;
}

void SCAnimationTile::drawEx(CCTexture2D* texture, const CCSize& canvas, const CCPoint& origin, bool mirror)
{
    // Transforms run from 0 to 7; any other value draws nothing.
    if (!texture || m_transform > 7)
        return;
    // A replacement texture may differ in size from the one the coordinates were made for.
    if (m_bTexCoordsDirty || texture != m_pCoordsTexture) {
        calculateTextureCoordinates(texture, m_cutRect);
        m_bTexCoordsDirty = false;
        m_pCoordsTexture = texture;
    }
    CCPoint position = getRealPos(mirror);
    // The position and transform are mirrored before the origin is added, so the mirror is about
    // the frame origin.
    const unsigned int transform = mirror ? transformMirror(m_transform) : m_transform;
    position.x += origin.x;
    position.y += origin.y;
    calculateRenderCoordinates(canvas, CCRect(position.x, position.y, m_cutRect.size.width, m_cutRect.size.height),
                               transform);
    // The quad no longer matches the tile's own placement.
    m_bVerticesDirty = true;
    render(texture);
}

SCAnimationFrame::~SCAnimationFrame() = default;

void SCAnimationFrame::setAnimationTiles(core2d::CCMutableArray<CCObject*>* tiles)
{
    m_pAnimationTiles = tiles;
}

void SCAnimationFrame::drawEx(const CCTexture2D** textures, const CCSize& canvas, const CCPoint& origin, bool mirror)
{
    if (!m_pAnimationTiles)
        return;
    // Fetched once, so every tile is checked against the same marker.
    const CCTexture2D* hidden = SCTexture2D::emptyTexture();
    for (CCObject* object : *m_pAnimationTiles) {
        SCAnimationTile* tile = dynamic_cast<SCAnimationTile*>(object);
        if (!tile)
            continue;
        CCTexture2D* texture = tile->getTexture();
        // Tiles whose place is outside the table (255 when unset) keep their own texture.
        if (textures && tile->getPlace() < kTextureSlots) {
            const CCTexture2D* replacement = textures[tile->getPlace()];
            // The marker is matched by pointer identity.
            if (replacement == hidden)
                continue;
            if (replacement)
                texture = const_cast<CCTexture2D*>(replacement);
        }
        tile->drawEx(texture, canvas, origin, mirror);
    }
}

CCRect SCAnimationFrame::getRect(bool mirror)
{
    if (!m_pAnimationTiles || m_pAnimationTiles->count() == 0)
        return CCRect();
    float left = 0, top = 0, right = 0, bottom = 0;
    // The first tile seeds the box, so an array holding no tiles gives a zero rect. Example: tiles
    // at (0,0) 10x10 and (5,-4) 20x6 give (0,-4,25,14).
    bool first = true;
    for (CCObject* object : *m_pAnimationTiles) {
        SCAnimationTile* tile = dynamic_cast<SCAnimationTile*>(object);
        if (!tile)
            continue;
        const CCPoint at = tile->getRealPos(mirror);
        const CCSize size = tile->getCutRect().size;
        if (first) {
            left = at.x, top = at.y, right = at.x + size.width, bottom = at.y + size.height;
            first = false;
            continue;
        }
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x + size.width);
        bottom = std::max(bottom, at.y + size.height);
    }
    return CCRect(left, top, right - left, bottom - top);
}

}  // namespace VIZeridu
