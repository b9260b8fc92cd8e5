/*
 * Draws a tile map stored as a TGA image, where each cell's red byte picks a tile from a tile
 * image and a red byte of zero leaves the cell empty. initWithTileFile loads and checks the map,
 * counts its filled cells, sets up the atlas node with that many quads, then builds one quad per
 * filled cell in column order. Each cell's quad index is recorded under an "x,y" key. setTile
 * later rewrites a filled cell's colour and, through that index, its quad, and releaseMap frees
 * the image and the index.
 */
#include "CCTileMapAtlas.h"

#include <cstdio>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"

namespace core2d {

namespace {

// Key of a cell in the quad index; for example, cell (3,12) gives "3,12", and 32 bytes hold two
// ints and the comma.
std::string cellKey(int x, int y)
{
    char key[32];
    std::snprintf(key, sizeof key, "%d,%d", x, y);
    return key;
}

}  // namespace

CCTileMapAtlas::~CCTileMapAtlas()
{
    releaseMap();
}

// Returns an autoreleased atlas, or null after deleting the half-built one when initialisation
// fails.
CCTileMapAtlas* CCTileMapAtlas::tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth,
                                                         int tileHeight)
{
    CCTileMapAtlas* atlas = new CCTileMapAtlas();
    if (atlas->initWithTileFile(tile, mapFile, tileWidth, tileHeight)) {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

// The order matters: the map must be loaded and its filled cells counted before the atlas node is
// initialised, because that count is passed as its quad capacity.
bool CCTileMapAtlas::initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    if (tileWidth <= 0 || tileHeight <= 0) {
        CCLog("CCTileMapAtlas: tiles of %dx%d cannot cut the tile image", tileWidth, tileHeight);
        return false;
    }
    if (!loadTGAfile(mapFile))
        return false;
    calculateItemsToRender();
    if (!CCAtlasNode::initWithTileFile(tile, static_cast<unsigned int>(tileWidth),
                                       static_cast<unsigned int>(tileHeight),
                                       static_cast<unsigned int>(m_nItemsToRender)))
        return false;
    // A tile wider than the tile image leaves no column to pick from.
    if (m_uItemsPerRow == 0) {
        CCLog("CCTileMapAtlas: tiles of %dx%d do not fit the tile image %s", tileWidth, tileHeight, tile);
        return false;
    }
    // The index must exist before updateAtlasValues fills it.
    m_pPosToAtlasIndex = new std::map<std::string, int>();
    updateAtlasValues();
    // The item size is in pixels: a map of 16-point tiles at scale 2 is still 16 points a cell.
    setContentSizeInPixels(
        CCSize(static_cast<float>(m_uItemWidth * static_cast<unsigned int>(m_pTGAInfo->width)),
               static_cast<float>(m_uItemHeight * static_cast<unsigned int>(m_pTGAInfo->height))));
    // For example, a map of 30 x 20 cells with 16-pixel tiles is 480 x 320 pixels.
    return true;
}

// A map is untrusted data: a file the reader could not take, or whose cells are narrower than
// the red, green and blue bytes a cell is read as, gives no tile map.
bool CCTileMapAtlas::loadTGAfile(const char* file)
{
    CCAssert(file != NULL, "file must not be null");
    sImageTGA* info = tgaLoad(CCFileUtils::fullPathFromRelativePath(file));
    if (!info) {
        CCLog("CCTileMapAtlas: cannot open the map %s", file);
        return false;
    }
    if (info->status != TGA_OK) {
        CCLog("CCTileMapAtlas: the map %s is not a usable TGA (status %d)", file, info->status);
        tgaDestroy(info);
        return false;
    }
    if (info->pixelDepth < 24) {
        CCLog("CCTileMapAtlas: the map %s has %d bits per cell, 24 or 32 are needed", file, info->pixelDepth);
        tgaDestroy(info);
        return false;
    }
    m_pTGAInfo = info;
    return true;
}

// Points at the first byte of cell (x, y), in rows of width cells of pixelDepth/8 bytes each; in a
// 24-bit map 10 cells wide, cell (2, 1) starts at byte (1*10+2)*3 = 36. Nothing is bounds-checked,
// so callers keep x and y inside the map.
unsigned char* CCTileMapAtlas::cellAt(int x, int y)
{
    const size_t cell = size_t(y) * size_t(m_pTGAInfo->width) + size_t(x);
    return m_pTGAInfo->imageData + cell * (m_pTGAInfo->pixelDepth / 8);
}

// Only cells with a nonzero red byte are counted, since only they get quads.
void CCTileMapAtlas::calculateItemsToRender()
{
    CCAssert(m_pTGAInfo != NULL, "tgaInfo must be non-nil");
    m_nItemsToRender = 0;
    for (int x = 0; x < m_pTGAInfo->width; ++x)
        for (int y = 0; y < m_pTGAInfo->height; ++y)
            if (cellAt(x, y)[0] != 0)
                ++m_nItemsToRender;
}

// Both pointers are nulled after freeing, so later code sees no map.
void CCTileMapAtlas::releaseMap()
{
    tgaDestroy(m_pTGAInfo);
    m_pTGAInfo = nullptr;
    delete m_pPosToAtlasIndex;
    m_pPosToAtlasIndex = nullptr;
}

void CCTileMapAtlas::setTile(const ccColor3B& tile, const ccGridSize& position)
{
    CCAssert(m_pTGAInfo != NULL, "tgaInfo must not be nil");
    CCAssert(m_pPosToAtlasIndex != NULL, "posToAtlasIndex must not be nil");
    CCAssert(position.x < m_pTGAInfo->width, "Invalid position.x");
    CCAssert(position.y < m_pTGAInfo->height, "Invalid position.y");
    CCAssert(tile.r != 0, "R component must be non 0");
    // A negative cell would be written before the map's pixels.
    CCAssert(position.x >= 0 && position.y >= 0, "Invalid position");

    unsigned char* cell = cellAt(position.x, position.y);
    if (cell[0] == 0)
        return;  // an empty cell has no quad to rewrite
    // The new red byte is asserted nonzero, so the cell stays filled and keeps its quad.
    cell[0] = tile.r;
    cell[1] = tile.g;
    cell[2] = tile.b;
    // A filled cell without an index keeps its new colour but has no quad to update.
    auto found = m_pPosToAtlasIndex->find(cellKey(position.x, position.y));
    if (found != m_pPosToAtlasIndex->end())
        updateAtlasValueAt(position, tile, static_cast<unsigned int>(found->second));
}

void CCTileMapAtlas::updateAtlasValues()
{
    CCAssert(m_pTGAInfo != NULL, "tgaInfo must be non-nil");
    // Total is the next quad index; the inner loop stops at the counted items, so no index passes
    // the capacity.
    int total = 0;
    // Column by column, so that quad indices follow the columns.
    for (int x = 0; x < m_pTGAInfo->width; ++x) {
        for (int y = 0; y < m_pTGAInfo->height && total < m_nItemsToRender; ++y) {
            const unsigned char* cell = cellAt(x, y);
            if (cell[0] == 0)
                continue;
            updateAtlasValueAt(ccg(x, y), ccc3(cell[0], cell[1], cell[2]), static_cast<unsigned int>(total));
            m_pPosToAtlasIndex->emplace(cellKey(x, y), total);  // a known cell keeps its index
            ++total;
        }
    }
}

void CCTileMapAtlas::updateAtlasValueAt(const ccGridSize& position, const ccColor3B& value, unsigned int index)
{
    if (m_uItemsPerRow == 0)
        return;
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    // The red byte numbers tiles left to right, then top to bottom; with 8 tiles per row, red 19
    // is column 3, row 2.
    const unsigned int column = value.r % m_uItemsPerRow;
    const unsigned int row = value.r / m_uItemsPerRow;

    // Half a texel in from every edge, so that neighbouring tiles never bleed in.
    const float left = (2 * column * m_uItemWidth + 1) / (2 * textureWide);
    const float right = left + (m_uItemWidth * 2 - 2) / (2 * textureWide);
    const float top = (2 * row * m_uItemHeight + 1) / (2 * textureHigh);
    const float bottom = top + (m_uItemHeight * 2 - 2) / (2 * textureHigh);

    const unsigned int x = static_cast<unsigned int>(position.x);
    const unsigned int y = static_cast<unsigned int>(position.y);
    const float x0 = static_cast<float>(x * m_uItemWidth);
    const float x1 = static_cast<float>((x + 1) * m_uItemWidth);
    const float y0 = static_cast<float>(y * m_uItemHeight);
    const float y1 = static_cast<float>((y + 1) * m_uItemHeight);

    ccV3F_C4B_T2F_Quad quad = {};
    // The cell's y grows upward, so its top corners get the larger y and the top texture
    // coordinate, which keeps each tile upright.
    quad.bl.vertices = {x0, y0, 0};
    quad.br.vertices = {x1, y0, 0};
    quad.tl.vertices = {x0, y1, 0};
    quad.tr.vertices = {x1, y1, 0};
    quad.tl.texCoords = {left, top};
    quad.tr.texCoords = {right, top};
    quad.bl.texCoords = {left, bottom};
    quad.br.texCoords = {right, bottom};
    m_pTextureAtlas->updateQuad(&quad, index);
}

}  // namespace core2d
