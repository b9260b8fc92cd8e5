// What the Core2d entries of tile maps need beside the engine. The engine stops the program on
// cells outside a layer, on a layer whose tiles were released, on tile ids below the layer's
// tileset, on a map file name that is nil or empty, and on a tile-map atlas cell outside its
// map; it keeps, and later frees, whatever tile array or map record it is handed; and its map
// parser trusts the attribute lists and lengths its callbacks get. The entries test these
// first and raise a Lua error; the factories and lookups give nil (or 0) instead.
#pragma once

#include "CCTMXLayer.h"
#include "CCTMXTiledMap.h"
#include "CCTMXXMLParser.h"
#include "CCTileMapAtlas.h"

namespace core2d_script {

// Far beyond any tile the game draws; tile-map atlases with larger tiles are refused.
constexpr int kMaxAtlasTileSide = 4096;

void checkLayerSize(core2d::CCTMXLayer* layer, const core2d::CCSize& size);
void checkTilesNotSetUp(core2d::CCTMXLayer* layer);
[[noreturn]] void refuseTileArray();
[[noreturn]] void refuseParserCallback(const char* entry);
void checkAtlasTile(core2d::CCTileMapAtlas* atlas, const core2d::ccColor3B& tile, const core2d::ccGridSize& position);
void checkOwnTGAInfo(core2d::CCTileMapAtlas* atlas, const core2d::sImageTGA* info);

}  // namespace core2d_script

namespace CCTMXScript {
// nil for a nil or empty name and for a name without a folder, where the images are looked for.
core2d::CCTMXTiledMap* tiledMapWithTMXFile(const char* tmxFile);
// nil without layer or map information, which the layer is made from.
core2d::CCTMXLayer* layerWithTilesetInfo(core2d::CCTMXTilesetInfo* tileset, core2d::CCTMXLayerInfo* layerInfo,
                                         core2d::CCTMXMapInfo* mapInfo);
// The tile id array as a light userdata (nil once released).
void* getTiles(core2d::CCTMXLayer* layer);
// nil outside the layer, once its tiles are released, and for a layer without a tileset.
core2d::CCSprite* tileAt(core2d::CCTMXLayer* layer, const core2d::CCPoint& cell);
// 0 for negative cells too (the engine reads them as column or row 0).
unsigned int tileGIDAt(core2d::CCTMXLayer* layer, const core2d::CCPoint& cell);
// Errors outside the layer, once its tiles are released, and (setTileGID) for an id that is
// neither 0 nor one of the layer's tileset. Like tileGIDAt they take the whole column and row:
// the engine indexes the tile array with the unrounded coordinates, past its end for some.
void setTileGID(core2d::CCTMXLayer* layer, unsigned int gid, const core2d::CCPoint& cell);
void removeTileAt(core2d::CCTMXLayer* layer, const core2d::CCPoint& cell);
// false for a nil file; an error for information whose lists a script has taken away.
bool parseXMLFile(core2d::CCTMXMapInfo* info, const char* file);
// nil for nil files and for tiles without area or larger than kMaxAtlasTileSide.
core2d::CCTileMapAtlas* tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);
}  // namespace CCTMXScript

#define toluafix_guard_CCTMXLayer_setTiles(...) core2d_script::refuseTileArray()
#define toluafix_guard_CCTMXLayer_setLayerSize(layer, size) core2d_script::checkLayerSize(layer, size)
#define toluafix_guard_CCTMXLayer_setupTiles(layer) core2d_script::checkTilesNotSetUp(layer)
#define toluafix_guard_CCTMXMapInfo_startElement(...) core2d_script::refuseParserCallback("startElement")
#define toluafix_guard_CCTMXMapInfo_endElement(...) core2d_script::refuseParserCallback("endElement")
#define toluafix_guard_CCTMXMapInfo_textHandler(...) core2d_script::refuseParserCallback("textHandler")
#define toluafix_guard_CCTileMapAtlas_setTile(atlas, tile, position) core2d_script::checkAtlasTile(atlas, tile, position)
#define toluafix_guard_CCTileMapAtlas_setTGAInfo(atlas, info) core2d_script::checkOwnTGAInfo(atlas, info)
