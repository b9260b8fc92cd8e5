/*
 * Checks and wrappers behind the tile-map script entries: each test runs before the engine call it
 * guards. Private helpers turn a script's cell into a whole column and row inside the layer's
 * size, and refuse raises a ScriptError naming the entry. The exported check functions raise on
 * bad input, while the CCTMXScript wrappers answer nil, 0 or false where they can. Nothing is
 * shared between calls; each reads only the layer, atlas or map information it is handed.
 */
#include "lua_Core2d_tilemaps.h"

#include <cmath>
#include <cstring>
#include <string>

#include "CCSprite.h"
#include "CCTextureAtlas.h"
#include "tolua_entry.h"

using namespace core2d;

namespace core2d_script {

namespace {

// The message reads like "error in function 'setTile': the map was released"; it never returns, so
// callers need nothing after it.
[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

// The whole column or row of a coordinate inside [0, side); -1 outside (and for not-a-number).
long wholeCell(float value, float side)
{
    // The negated comparisons make not-a-number fail too. Example: 2.7 in a side of 10 gives 2; 10
    // itself gives -1.
    if (!(value >= 0) || !(value < side))
        return -1;
    return static_cast<long>(value);
}

// whole is written only when both coordinates are inside; on false it is left as it was.
bool cellInside(CCTMXLayer* layer, const CCPoint& cell, CCPoint* whole)
{
    const CCSize& size = layer->getLayerSize();
    const long x = wholeCell(cell.x, size.width);
    const long y = wholeCell(cell.y, size.height);
    if (x < 0 || y < 0)
        return false;
    *whole = CCPoint(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// A cell the engine may index: inside the layer, on tiles that are still there.
CCPoint checkedCell(const char* entry, CCTMXLayer* layer, const CCPoint& cell)
{
    CCPoint whole;
    if (!cellInside(layer, cell, &whole))
        refuse(entry, "the cell is outside the layer");
    // Tested after the bounds, so a cell outside is reported first.
    if (!layer->getTiles())
        refuse(entry, "the layer's tiles were released");
    return whole;
}

// How many tiles the tileset's image holds; 0 while the image size is unknown.
unsigned long tilesInImage(const CCTMXTilesetInfo* tileset)
{
    const float spacing = static_cast<float>(tileset->m_uSpacing);
    const float margins = static_cast<float>(2u * tileset->m_uMargin);
    // Example: image width 100, margin 2, spacing 1, tile width 15 give (100 - 4 + 1) / 16 = 6.06,
    // so 6 columns. A zero tile side with zero spacing gives an infinite or not-a-number count,
    // which the next test turns into 0.
    const float columns = (tileset->m_tImageSize.width - margins + spacing) / (tileset->m_tTileSize.width + spacing);
    const float rows = (tileset->m_tImageSize.height - margins + spacing) / (tileset->m_tTileSize.height + spacing);
    if (!std::isfinite(columns) || !std::isfinite(rows) || columns < 1 || rows < 1)
        return 0;
    return static_cast<unsigned long>(columns) * static_cast<unsigned long>(rows);
}

}  // namespace

// The layer indexes its tile array with the layer size: the array must hold every cell.
void checkLayerSize(CCTMXLayer* layer, const CCSize& size)
{
    // Without a tile array nothing is indexed, so any size passes.
    if (!layer->getTiles())
        return;
    const CCTMXLayerInfo* info = layer->getLayerInfo();
    // Without layer information cells is 0, so only a zero-area size passes.
    const double cells = info ? double(info->m_tLayerSize.width) * double(info->m_tLayerSize.height) : 0;
    const bool whole = size.width >= 0 && size.height >= 0 && std::floor(size.width) == size.width &&
                       std::floor(size.height) == size.height;
    // Example: layer information of 10 by 10 holds 100 cells; 12 by 9 needs 108 and is refused, as
    // are fractional or negative sides.
    if (!whole || double(size.width) * double(size.height) > cells)
        refuse("setLayerSize", "the layer's tiles do not fill that size");
}

// Set up twice, every tile would get a second quad and the cell-to-quad index would break.
void checkTilesNotSetUp(CCTMXLayer* layer)
{
    // Quads already in the atlas mean setupTiles has run once.
    if (layer->getTextureAtlas() && layer->getTextureAtlas()->getTotalQuads() != 0)
        refuse("setupTiles", "the tiles are set up already");
}

void refuseTileArray()
{
    refuse("setTiles", "a layer's tiles cannot be set from a script");
}

void refuseParserCallback(const char* entry)
{
    refuse(entry, "the map parser's callbacks are called by the parser only");
}

void checkAtlasTile(CCTileMapAtlas* atlas, const ccColor3B& tile, const ccGridSize& position)
{
    const sImageTGA* map = atlas->getTGAInfo();
    if (!map || !atlas->getPosToAtlasIndex())
        refuse("setTile", "the map was released");
    // The grid position is compared with the width and height of the atlas's map record.
    if (position.x < 0 || position.y < 0 || position.x >= map->width || position.y >= map->height)
        refuse("setTile", "the position is outside the map");
    if (tile.r == 0)
        refuse("setTile", "the tile's first component must not be 0");
}

// The atlas frees its record: another atlas's record would be freed twice, nil would be read.
void checkOwnTGAInfo(CCTileMapAtlas* atlas, const sImageTGA* info)
{
    // Only the record the atlas already holds is accepted; nil and any other record raise.
    if (!info || info != atlas->getTGAInfo())
        refuse("setTGAInfo", "only the atlas's own map record can be set");
}

}  // namespace core2d_script

namespace CCTMXScript {

CCTMXTiledMap* tiledMapWithTMXFile(const char* tmxFile)
{
    // "maps/a.tmx" goes through; "a.tmx", with no slash or backslash, gives nil.
    if (!tmxFile || !*tmxFile || !std::strpbrk(tmxFile, "/\\"))
        return nullptr;
    return CCTMXTiledMap::tiledMapWithTMXFile(tmxFile);
}

CCTMXLayer* layerWithTilesetInfo(CCTMXTilesetInfo* tileset, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    // A nil tileset is handed on to the engine as it is.
    if (!layerInfo || !mapInfo)
        return nullptr;
    return CCTMXLayer::layerWithTilesetInfo(tileset, layerInfo, mapInfo);
}

void* getTiles(CCTMXLayer* layer)
{
    return layer->getTiles();
}

CCSprite* tileAt(CCTMXLayer* layer, const CCPoint& cell)
{
    CCPoint whole;
    // The tile array and tileset are tested before the cell; whole is the truncated cell.
    if (!layer->getTiles() || !layer->getTileSet() || !core2d_script::cellInside(layer, cell, &whole))
        return nullptr;
    return layer->tileAt(whole);
}

unsigned int tileGIDAt(CCTMXLayer* layer, const CCPoint& cell)
{
    // Only negative and not-a-number coordinates are answered here; every other cell reaches the
    // engine as given.
    if (!(cell.x >= 0) || !(cell.y >= 0))
        return 0;
    return layer->tileGIDAt(cell);
}

void setTileGID(CCTMXLayer* layer, unsigned int gid, const CCPoint& cell)
{
    const CCPoint whole = core2d_script::checkedCell("setTileGID", layer, cell);
    // Example: first gid 1 and 24 tiles in the image; gid 25 gives 24 >= 24 and is refused. With
    // an unknown image size (count 0) only the lower bound holds, and gid 0 skips both tests.
    if (const CCTMXTilesetInfo* tileset = layer->getTileSet(); tileset && gid != 0) {
        const unsigned long count = core2d_script::tilesInImage(tileset);
        if (gid < tileset->m_uFirstGid || (count && gid - tileset->m_uFirstGid >= count))
            core2d_script::refuse("setTileGID", "the tile id is not one of the layer's tileset");
    }
    layer->setTileGID(gid, whole);
}

void removeTileAt(CCTMXLayer* layer, const CCPoint& cell)
{
    layer->removeTileAt(core2d_script::checkedCell("removeTileAt", layer, cell));
}

bool parseXMLFile(CCTMXMapInfo* info, const char* file)
{
    // Tested before the file, so stripped information raises even for a nil file.
    if (!info->getLayers() || !info->getTilesets() || !info->getObjectGroups() || !info->getProperties() ||
        !info->getTileProperties())
        core2d_script::refuse("parseXMLFile", "the map information lacks its lists");
    // A nil file gives false without parsing.
    return file && info->parseXMLFile(file);
}

CCTileMapAtlas* tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    using core2d_script::kMaxAtlasTileSide;
    if (!tile || !mapFile || tileWidth <= 0 || tileHeight <= 0 || tileWidth > kMaxAtlasTileSide ||
        tileHeight > kMaxAtlasTileSide)
        return nullptr;
    return CCTileMapAtlas::tileMapAtlasWithTileFile(tile, mapFile, tileWidth, tileHeight);
}

}  // namespace CCTMXScript
