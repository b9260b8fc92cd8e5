// Reading and changing single cells of a tile layer: tile sprites on request, GID changes and
// removals, keeping the atlas index array and the tile sprites' atlas indices in step with
// the quads of the atlas.
#include <algorithm>
#include <climits>
#include <vector>

#include "CCArray.h"
#include "CCCommon.h"
#include "CCSprite.h"
#include "CCTMXLayer.h"
#include "CCTextureAtlas.h"

namespace core2d {

namespace {

unsigned int truncatedCell(float value)
{
    if (!(value > 0))
        return 0;  // negative and not-a-number cells count as 0
    if (value >= 4294967295.0f)
        return UINT_MAX;
    return static_cast<unsigned int>(value);
}

}  // namespace

unsigned int CCTMXLayer::atlasIndexForExistantZ(unsigned int z)
{
    if (!m_pAtlasIndexArray)
        return CC_INVALID_INDEX;
    auto it = std::lower_bound(m_pAtlasIndexArray->begin(), m_pAtlasIndexArray->end(), z);
    if (it == m_pAtlasIndexArray->end() || *it != z)
        return CC_INVALID_INDEX;
    return static_cast<unsigned int>(it - m_pAtlasIndexArray->begin());
}

unsigned int CCTMXLayer::atlasIndexForNewZ(unsigned int z)
{
    auto it = std::upper_bound(m_pAtlasIndexArray->begin(), m_pAtlasIndexArray->end(), z);
    return static_cast<unsigned int>(it - m_pAtlasIndexArray->begin());
}

void CCTMXLayer::shiftTileSprites(unsigned int index, int delta)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        CCSprite* sprite = static_cast<CCSprite*>(object);
        if (sprite->getAtlasIndex() >= index)
            sprite->setAtlasIndex(sprite->getAtlasIndex() + delta);
    }
}

// -- reading --

unsigned int CCTMXLayer::tileGIDAt(const CCPoint& tileCoordinate)
{
    return tileGIDAt(truncatedCell(tileCoordinate.x), truncatedCell(tileCoordinate.y));
}

unsigned int CCTMXLayer::tileGIDAt(unsigned int x, unsigned int y)
{
    const unsigned int width = static_cast<unsigned int>(m_tLayerSize.width);
    if (x >= width || y >= static_cast<unsigned int>(m_tLayerSize.height) || !m_pTiles || !m_pAtlasIndexArray)
        return 0;
    return m_pTiles[x + y * width];
}

CCSprite* CCTMXLayer::tileAt(const CCPoint& pos)
{
    CCAssert(pos.x < m_tLayerSize.width && pos.y < m_tLayerSize.height && pos.x >=0 && pos.y >=0, "invalid cell");
    CCAssert(m_pTiles && m_pAtlasIndexArray, "the layer's map was released");
    const unsigned int z = cellIndex(pos);
    const unsigned int gid = m_pTiles[z];
    if (gid == 0)
        return nullptr;
    if (CCSprite* tile = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z))))
        return tile;
    // A cell without a quad (no image, or a GID of another tileset) has nothing to show.
    const unsigned int index = atlasIndexForExistantZ(z);
    if (!m_pobTextureAtlas || index == CC_INVALID_INDEX)
        return nullptr;
    CCSprite* tile = new CCSprite();
    tile->initWithBatchNode(this, tileRectForGID(gid));
    prepareTileSprite(tile, pos);
    addSpriteWithoutQuad(tile, index, static_cast<int>(z));
    tile->release();  // the reference of new: the layer holds the tile now
    return tile;
}

// -- changing --

void CCTMXLayer::setTileGID(unsigned int gid, const CCPoint& pos)
{
    CCAssert(pos.x < m_tLayerSize.width && pos.y < m_tLayerSize.height && pos.x >=0 && pos.y >=0, "invalid cell");
    CCAssert(m_pTiles && m_pAtlasIndexArray, "the layer's map was released");
    const unsigned int z = cellIndex(pos);
    if (!m_pobTextureAtlas || !m_pTileSet) {
        // Nothing of this layer is drawn; the cell still answers tileGIDAt.
        m_pTiles[z] = gid;
        return;
    }
    CCAssert(gid == 0 || gid >= m_pTileSet->m_uFirstGid, "GID below the tileset's first GID");
    const unsigned int current = m_pTiles[z];
    if (current == gid)
        return;
    if (gid == 0) {
        removeTileAt(pos);
        return;
    }
    if (current == 0 || atlasIndexForExistantZ(z) == CC_INVALID_INDEX) {
        insertTileForGID(gid, pos);
        return;
    }
    if (CCSprite* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) {
        sprite->setTextureRect(tileRectForGID(gid));
        m_pTiles[z] = gid;
    } else {
        updateTileForGID(gid, pos);
    }
}

void CCTMXLayer::insertTileForGID(unsigned int gid, const CCPoint& pos)
{
    const unsigned int z = cellIndex(pos);
    CCSprite* tile = reusedTileFor(gid, pos);
    const unsigned int index = atlasIndexForNewZ(z);
    // Tile sprites after the new quad move up with their quads.
    shiftTileSprites(index, 1);
    addQuadFromSprite(tile, index);
    m_pAtlasIndexArray->insert(m_pAtlasIndexArray->begin() + index, z);
    m_pTiles[z] = gid;
}

void CCTMXLayer::updateTileForGID(unsigned int gid, const CCPoint& pos)
{
    const unsigned int z = cellIndex(pos);
    CCSprite* tile = reusedTileFor(gid, pos);
    tile->setAtlasIndex(atlasIndexForExistantZ(z));
    tile->setDirty(true);
    tile->updateTransform();
    m_pTiles[z] = gid;
}

void CCTMXLayer::removeTileAt(const CCPoint& pos)
{
    CCAssert(pos.x < m_tLayerSize.width && pos.y < m_tLayerSize.height && pos.x >=0 && pos.y >=0, "invalid cell");
    CCAssert(m_pTiles && m_pAtlasIndexArray, "the layer's map was released");
    const unsigned int z = cellIndex(pos);
    if (m_pTiles[z] == 0)
        return;
    const unsigned int index = atlasIndexForExistantZ(z);
    m_pTiles[z] = 0;
    if (index == CC_INVALID_INDEX || !m_pobTextureAtlas)
        return;
    m_pAtlasIndexArray->erase(m_pAtlasIndexArray->begin() + index);
    if (CCSprite* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) {
        dropTileSprite(sprite, true);
    } else {
        m_pobTextureAtlas->removeQuadAtIndex(index);
        shiftTileSprites(index, -1);
    }
}

// -- tile sprites as children --

void CCTMXLayer::addChild(CCNode* child, int zOrder, int tag)
{
    (void)child;
    (void)zOrder;
    (void)tag;
    CCAssert(0, "tile sprites are added by tileAt only");
}

void CCTMXLayer::removeChild(CCNode* child, bool cleanup)
{
    if (!child || !m_pChildren)
        return;
    CCSprite* sprite = static_cast<CCSprite*>(child);
    CCAssert(m_pChildren->containsObject(sprite), "not a tile sprite of this layer");
    const unsigned int index = sprite->getAtlasIndex();
    if (m_pAtlasIndexArray && index < m_pAtlasIndexArray->size()) {
        const unsigned int z = (*m_pAtlasIndexArray)[index];
        if (m_pTiles)
            m_pTiles[z] = 0;
        m_pAtlasIndexArray->erase(m_pAtlasIndexArray->begin() + index);
    }
    dropTileSprite(sprite, cleanup);
}

void CCTMXLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren)
        return;
    // One by one, so that each cell empties with its sprite and no other quad goes.
    std::vector<CCNode*> children;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object)
    {
        children.push_back(static_cast<CCNode*>(object));
    }
    for (CCNode* child : children)
        removeChild(child, cleanup);
}

void CCTMXLayer::dropTileSprite(CCSprite* sprite, bool cleanup)
{
    // The batch node's own removal shifts the sprites listed after this one, but tile sprites
    // are not listed in atlas order: the layer renumbers them itself.
    const unsigned int index = sprite->getAtlasIndex();
    if (index < m_pobTextureAtlas->getTotalQuads())
        m_pobTextureAtlas->removeQuadAtIndex(index);
    sprite->useSelfRender();
    m_pobDescendants->removeObject(sprite);
    CCNode::removeChild(sprite, cleanup);
    shiftTileSprites(index, -1);
}

}  // namespace core2d
