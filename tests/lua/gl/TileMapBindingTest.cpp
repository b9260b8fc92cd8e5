// Tile maps, their layers, object groups and map information, and tile-map atlases as
// scripts use them, on a running director, with maps and images written into a temporary
// folder by the fixture writers.
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCTMXLayer.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "PngWriter.h"
#include "TestDir.h"
#include "TileMapWriter.h"
#include "WaitUntil.h"

using namespace core2d;

namespace {

// Columns of the ground layer, row by row from the top; ids 1 and 2 are the tiles' tileset,
// 3 starts a second tileset that the layer does not use.
const std::vector<uint32_t> kGround = {1, 0, 2, 1,  //
                                       2, 2, 0, 1,  //
                                       1, 1, 1, 2};

// Each test starts with a scene running and a 4 x 3 map on disk. MAP, TILES and TGA hold
// script-side paths. The tileset image is written as "tiles.pn", while the map and TILES call it
// "tiles.png".
class TileMapBindingTest : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        director()->runWithScene(CCScene::node());
        // Two 8 x 8 tiles in a row: red, then green.
        std::vector<uint8_t> rgba;
        // The image is 16 x 8 pixels, or 64 bytes per row. Columns 0 to 7 are red and 8 to 15
        // green, so tile 1 is red and tile 2 green.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                rgba.insert(rgba.end(), {uint8_t(x < 8 ? 255 : 0), uint8_t(x < 8 ? 0 : 255), 0, 255});
        dir.write("maps/tiles.pn", vqfixture::pngRGBA(16, 8, rgba));

        vqfixture::TmxMap map;
        map.width = 4;
        map.height = 3;
        map.properties = {{"level", "3"}, {"name", "reef"}};
        // The first tileset's 16 x 8 image holds two 8 x 8 tiles, ids 1 and 2. The second starts
        // at id 3, so ground ids above 2 belong to no tileset the layer uses.
        map.tilesets = {{"tiles", 1, 8, 8, "tiles.png", 16, 8}, {"more", 3, 8, 8, "more.png", 8, 8}};
        map.layers = {{"ground", 4, 3, kGround, {{"depth", "7"}}}};
        // One object group, "spawn", with the property kind = boss and one object named "start".
        map.objectGroups = {{"spawn", {{"kind", "boss"}}, {{"start", 8, 16, 8, 8}}}};
        setGlobal("MAP", dir.write("maps/level.tmx", vqfixture::tmxText(map)));
        setGlobal("TILES", dir.file("maps/tiles.png"));
        // A tile-map atlas map of 3 x 2 cells, the first row's cells showing tiles 1 and 2.
        setGlobal("TGA", dir.write("maps/atlas.tga", vqfixture::tgaMap(3, 2, {1, 2, 0, 0, 0, 0})));
    }
    void TearDown() override
    {
        // Clearing the stack and the map global drops the script's hold on the map. Draining the
        // current pool then releases the objects made during the test before the texture cache is
        // purged and the base fixture tears down.
        lua_settop(L, 0);
        lua_pushnil(L);
        lua_setglobal(L, "map");
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        CCTextureCache::purgeSharedTextureCache();
        LuaDirectorFixture::TearDown();
    }
    // The tileset image in the texture cache before the map asks for it.
    void cacheTileset()
    {
        ASSERT_NE(CCTextureCache::sharedTextureCache()->addImage(dir.file("maps/tiles.pn").c_str()), nullptr);
    }
    void frame()
    {
        // One frame is one sixtieth of a second of fixture time followed by one main-loop pass.
        // The loading test polls between these passes.
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }

    vqtest::TestDir dir;
};

// Cells are truncated to whole columns and rows. (2.7, 0) and (2, 0.9) both read kGround[2] = 2,
// and (0, 0) reads 1. But (-0.5, 0) reads 0 rather than column 0's 1, and cells at width or height
// also read 0.
TEST_F(TileMapBindingTest, AMapWithCachedTilesetsAnswersAtOnce)
{
    cacheTileset();
    ok(R"(
        map = CCTMXTiledMap:tiledMapWithTMXFile(MAP)
        layer = map:layerNamed("ground")
        found = tolua.type(layer) .. ' ' .. tostring(map:layerNamed("water")) .. ' ' .. map:getChildrenCount()
        local size = layer:getLayerSize()
        edges = layer:tileGIDAt(CCPoint(size.width, 0)) .. ' ' .. layer:tileGIDAt(CCPoint(0, size.height))
        column = layer:tileGIDAt(CCPoint(2.7, 0)) .. ' ' .. layer:tileGIDAt(CCPoint(2, 0.9))
        negative = layer:tileGIDAt(CCPoint(-0.5, 0)) .. ' ' .. layer:tileGIDAt(CCPoint(0, -3)) .. ' '
            .. layer:tileGIDAt(CCPoint(0, 0))
        level = map:propertyNamed("level"):toInt() .. ' ' .. tostring(map:propertyNamed("none"))
        group = map:objectGroupNamed("spawn")
        groups = group:getGroupName() .. ' ' .. tostring(group:propertyNamed("kind"):isEmpty()) .. ' '
            .. tolua.type(group:objectNamed("start")) .. ' ' .. tostring(group:objectNamed("none")) .. ' '
            .. tostring(map:objectGroupNamed("none"))
        sizes = table.concat({ map:getMapSize().width, map:getTileSize().height, map:getMapOrientation(),
                               size.width, size.height, layer:getMapTileSize().width,
                               layer:getLayerOrientation(), layer:propertyNamed("depth"):toInt() }, ' ')
        local rect = layer:getTileSet():rectForGID(2)
        tileset = rect.origin.x .. ' ' .. rect.size.width
        layer:setLayerName("floor")
        named = layer:getLayerName() .. ' ' .. tolua.type(map:layerNamed("ground"))
        tiles = layer:getTiles()
        -- Property tables and object lists go back only to the setters that take them.
        layer:setProperties(map:getProperties())
        group:setObjects(group:getObjects())
        map:setProperties(nil)
        boxes = layer:propertyNamed("level"):toInt() .. ' ' .. tostring(map:propertyNamed("level")) .. ' '
            .. tolua.type(group:getObjects()) .. ' ' .. tostring(map:propertiesForGID(1))
    )");
    // The layer's properties replaced by the map's table now answer level = 3. After
    // setProperties(nil) the map answers nil. There are no tile properties, so gid 1 gives nil.
    EXPECT_EQ(global("boxes"), "3 nil CCMutableArray<CCStringToStringDictionary*> nil");
    // The map reports zero children, even though layerNamed finds the ground layer.
    EXPECT_EQ(global("found"), "CCTMXLayer nil 0");
    EXPECT_EQ(global("edges"), "0 0");
    EXPECT_EQ(global("column"), "2 2");
    EXPECT_EQ(global("negative"), "0 0 1");
    EXPECT_EQ(global("level"), "3 nil");
    EXPECT_EQ(global("groups"), "spawn false CCMutableDictionary<std::string,CCString*> nil nil");
    // The values, in order, are map width 4, tile height 8, orientation 0, layer 4 x 3, map tile
    // width 8, layer orientation 0, and the layer property depth 7.
    EXPECT_EQ(global("sizes"), "4 8 0 4 3 8 0 7");
    // Tile 2 is the second 8-pixel tile in the 16-pixel-wide image, so its rectangle starts at x 8
    // and is 8 wide.
    EXPECT_EQ(global("tileset"), "8 8");
    // After the rename, layerNamed("ground") still returns a layer.
    EXPECT_EQ(global("named"), "floor CCTMXLayer");
    // The tile ids reach scripts as the layer's own array, a light userdata.
    lua_getglobal(L, "layer");
    auto* layer = static_cast<CCTMXLayer*>(tolua_tousertype(L, -1, nullptr));
    lua_getglobal(L, "tiles");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(lua_type(L, -1), LUA_TLIGHTUSERDATA);
    EXPECT_EQ(lua_touserdata(L, -1), static_cast<void*>(layer->getTiles()));
    // Drops the two values pushed for the check, so the stack is empty again.
    lua_settop(L, 0);
}

// tileAt(0.5, 0) lands in cell 0 and returns the same sprite as (0, 0). Cell (1, 0) holds id 0 and
// has no sprite. positionAt(1, 0) is (8, 16): x is 1 * 8, and y is (3 - 1 - 0) * 8 because rows
// count from the top. Setting gid 0 or removing a tile reads back 0. After releaseMap, lookups
// give nil or 0.
TEST_F(TileMapBindingTest, TilesAreReadChangedAndReleased)
{
    cacheTileset();
    ok(R"(
        map = CCTMXTiledMap:tiledMapWithTMXFile(MAP)
        layer = map:layerNamed("ground")
        local tile = layer:tileAt(CCPoint(0.5, 0))
        sprites = tolua.type(tile) .. ' ' .. tostring(layer:tileAt(CCPoint(1, 0))) .. ' '
            .. tostring(layer:tileAt(CCPoint(4, 0))) .. ' ' .. tostring(layer:tileAt(CCPoint(0, -1))) .. ' '
            .. tostring(rawequal(layer:tileAt(CCPoint(0, 0)), tile))
        local p = layer:positionAt(CCPoint(1, 0))
        position = p.x .. ' ' .. p.y
        layer:setTileGID(2, CCPoint(1, 0))
        layer:setTileGID(1, CCPoint(2.9, 1.9))
        layer:removeTileAt(CCPoint(3, 2))
        layer:setTileGID(0, CCPoint(0, 0))
        changed = table.concat({ layer:tileGIDAt(CCPoint(1, 0)), layer:tileGIDAt(CCPoint(2, 1)),
                                 layer:tileGIDAt(CCPoint(3, 2)), layer:tileGIDAt(CCPoint(0, 0)) }, ' ')
        layer:releaseMap()
        released = tostring(layer:tileAt(CCPoint(2, 0))) .. ' ' .. layer:tileGIDAt(CCPoint(2, 0)) .. ' '
            .. tostring(layer:getTiles())
    )");
    EXPECT_EQ(global("sprites"), "CCSprite nil nil nil true");
    EXPECT_EQ(global("position"), "8 16");
    EXPECT_EQ(global("changed"), "2 1 0 0");
    EXPECT_EQ(global("released"), "nil 0 nil");
}

// No tileset is cached here, so the new map has no layer yet. Nil, empty, bare relative and
// missing paths all give nil maps.
TEST_F(TileMapBindingTest, LayersAppearOnceTheTilesetsHaveLoaded)
{
    ok(R"(
        map = CCTMXTiledMap:tiledMapWithTMXFile(MAP)
        early = tostring(map:layerNamed("ground"))
        none = tostring(CCTMXTiledMap:tiledMapWithTMXFile(nil)) .. ' ' .. tostring(CCTMXTiledMap:tiledMapWithTMXFile(""))
            .. ' ' .. tostring(CCTMXTiledMap:tiledMapWithTMXFile("level.tmx")) .. ' '
            .. tostring(CCTMXTiledMap:tiledMapWithTMXFile(MAP .. ".gone"))
    )");
    EXPECT_EQ(global("early"), "nil");
    EXPECT_EQ(global("none"), "nil nil nil nil");
    // The map lives as long as the script holds it: its box is emptied if it dies.
    ok("map:retain()");
    // Polls the layer lookup, running one frame between checks, until it succeeds or the wait runs
    // out.
    ASSERT_TRUE(vqtest::stepUntil([&] { return run("assert(map:layerNamed('ground'))").empty(); }, [this] { frame(); },
                                  vqtest::kWaitMs, 10))
        << "the map's layer was not loaded within 30 s";
    ok("late = tolua.type(map:layerNamed('ground')) .. ' ' .. map:layerNamed('ground'):tileGIDAt(CCPoint(3, 2)) map:release()");
    // Cell (3, 2) is kGround[11] = 2, so the late layer carries the file's tiles.
    EXPECT_EQ(global("late"), "CCTMXLayer 2");
}

// Parsing fills sizes, lists and file name. A second parse of MAP succeeds, while parsing nil
// returns false. setLayers stores the given array itself, as rawequal shows. Plain fields read
// back what was set. The layer-attribute constant reads back as 2.
TEST_F(TileMapBindingTest, MapInformationIsParsedAndItsCallbacksAreRefused)
{
    ok(R"(
        info = CCTMXMapInfo:formatWithTMXFile(MAP)
        local size = info:getMapSize()
        parsed = table.concat({ size.width, size.height, info:getTileSize().width, info:getOrientation(),
                                tolua.type(info:getLayers()), tolua.type(info:getTilesets()),
                                tolua.type(info:getObjectGroups()), tolua.type(info:getTileProperties()),
                                tostring(info:getTMXFileName() == MAP) }, ' ')
        again = tostring(info:parseXMLFile(MAP)) .. ' ' .. tostring(info:parseXMLFile(nil))
        local layers = CCTMXMapInfo:formatWithTMXFile(MAP):getLayers()
        info:setLayers(layers)
        same = tostring(rawequal(info:getLayers(), layers))
        missing = tostring(CCTMXMapInfo:formatWithTMXFile(nil)) .. ' ' .. tostring(CCTMXMapInfo:formatWithTMXFile(MAP .. "x"))
        info:setCurrentString("text")
        info:setParentGID(7)
        info:setStoringCharacters(true)
        info:setLayerAttribs(TMXLayerAttribBase64)
        fields = info:getCurrentString() .. ' ' .. info:getParentGID() .. ' ' .. tostring(info:getStoringCharacters())
            .. ' ' .. info:getLayerAttribs()
    )");
    EXPECT_EQ(global("parsed"),
              "4 3 8 0 CCMutableArray<CCTMXLayerInfo*> CCMutableArray<CCTMXTilesetInfo*> "
              "CCMutableArray<CCTMXObjectGroup*> CCMutableDictionary<int,CCStringToStringDictionary*> true");
    EXPECT_EQ(global("again"), "true false");
    EXPECT_EQ(global("same"), "true");
    EXPECT_EQ(global("missing"), "nil nil");
    EXPECT_EQ(global("fields"), "text 7 true 2");
}

TEST_F(TileMapBindingTest, BrokenPreconditionsRaiseErrors)
{
    cacheTileset();
    // released is retained before releaseMap, so the layer outlives its throwaway map. The release
    // at the end balances that retain. bare loses its tileset list, and spent releases its map, so
    // each can hit one refusal.
    ok(R"(
        map = CCTMXTiledMap:tiledMapWithTMXFile(MAP)
        layer = map:layerNamed("ground")
        released = CCTMXTiledMap:tiledMapWithTMXFile(MAP):layerNamed("ground")
        released:retain()
        released:releaseMap()
        info = CCTMXMapInfo:formatWithTMXFile(MAP)
        bare = CCTMXMapInfo:formatWithTMXFile(MAP)
        bare:setTilesets(nil)
        atlas = CCTileMapAtlas:tileMapAtlasWithTileFile(TILES, TGA, 8, 8)
        other = CCTileMapAtlas:tileMapAtlasWithTileFile(TILES, TGA, 8, 8)
        spent = CCTileMapAtlas:tileMapAtlasWithTileFile(TILES, TGA, 8, 8)
        spent:releaseMap()
    )");
    // The NaN row shows that a non-number cell is refused like an outside one. Id 3 belongs to the
    // second tileset, so the layer refuses it. 100 x 100 or 2.5 x 2 cannot hold the 12 tiles.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"layer:setTiles(5)", "error in function 'setTiles': a layer's tiles cannot be set"},
        {"layer:setTileGID(1, CCPoint(4, 0))", "error in function 'setTileGID': the cell is outside the layer"},
        {"layer:setTileGID(1, CCPoint(-0.5, 0))", "the cell is outside the layer"},
        {"layer:setTileGID(1, CCPoint(0, 0/0))", "the cell is outside the layer"},
        {"layer:setTileGID(3, CCPoint(0, 0))", "error in function 'setTileGID': the tile id is not one of the layer's tileset"},
        {"layer:removeTileAt(CCPoint(0, 3))", "error in function 'removeTileAt': the cell is outside the layer"},
        {"released:setTileGID(1, CCPoint(0, 0))", "error in function 'setTileGID': the layer's tiles were released"},
        {"released:removeTileAt(CCPoint(0, 0))", "error in function 'removeTileAt': the layer's tiles were released"},
        {"layer:setLayerSize(CCSize(100, 100))", "error in function 'setLayerSize': the layer's tiles do not fill"},
        {"layer:setLayerSize(CCSize(2.5, 2))", "the layer's tiles do not fill"},
        {"layer:setupTiles()", "error in function 'setupTiles': the tiles are set up already"},
        {"info:startElement(nil, 'layer', 'name')", "error in function 'startElement': the map parser's callbacks"},
        {"info:endElement(nil, 'data')", "error in function 'endElement'"},
        {"info:textHandler(nil, 'AAAA', 100000)", "error in function 'textHandler'"},
        {"bare:parseXMLFile(MAP)", "error in function 'parseXMLFile': the map information lacks its lists"},
        {"atlas:setTile(ccc3(1, 0, 0), ccg(3, 0))", "error in function 'setTile': the position is outside the map"},
        {"atlas:setTile(ccc3(1, 0, 0), ccg(0, -1))", "the position is outside the map"},
        {"atlas:setTile(ccc3(0, 5, 5), ccg(0, 0))", "error in function 'setTile': the tile's first component must not be 0"},
        {"spent:setTile(ccc3(1, 0, 0), ccg(0, 0))", "error in function 'setTile': the map was released"},
        {"atlas:setTGAInfo(other:getTGAInfo())", "error in function 'setTGAInfo': only the atlas's own map record"},
        {"atlas:setTGAInfo(nil)", "only the atlas's own map record"},
        // A layer's sprites are its tiles: nothing else goes below it, not even below a tile.
        {"layer:addChild(CCSprite:spriteWithTexture(layer:getTexture()))",
         "error in function 'addChild': a tile map layer and its tiles take no children"},
        {"layer:tileAt(CCPoint(0, 0)):addChild(CCSprite:spriteWithTexture(layer:getTexture()))",
         "a tile map layer and its tiles take no children"},
        {"layer:removeChild(CCSprite:spriteWithTexture(layer:getTexture()), true)", "error in function 'removeChild'"},
        // What the limits leave working.
        {"layer:setLayerSize(CCSize(2, 6)) assert(layer:tileGIDAt(CCPoint(1, 5)) == 2) layer:setLayerSize(CCSize(4, 3))", ""},
        {"released:setLayerSize(CCSize(100, 100)) assert(released:tileGIDAt(CCPoint(50, 50)) == 0)", ""},
        {"atlas:setTGAInfo(atlas:getTGAInfo()) atlas:setTile(ccc3(2, 0, 0), ccg(0, 0)) atlas:setTile(ccc3(2, 0, 0), ccg(2, 1))", ""},
        {"assert(CCTileMapAtlas:tileMapAtlasWithTileFile(nil, TGA, 8, 8) == nil)"
         " assert(CCTileMapAtlas:tileMapAtlasWithTileFile(TILES, nil, 8, 8) == nil)"
         " assert(CCTileMapAtlas:tileMapAtlasWithTileFile(TILES, TGA, 0, 8) == nil)"
         " assert(CCTileMapAtlas:tileMapAtlasWithTileFile(TILES, TGA, 8, 1e9) == nil)"
         " assert(CCTMXLayer:layerWithTilesetInfo(nil, nil, info) == nil)",
         ""},
    };
    // A row with an empty pattern must run without error. Any other row must fail with a message
    // containing its pattern.
    for (const auto& [chunk, pattern] : rows) {
        const std::string error = run(chunk);
        if (pattern.empty())
            EXPECT_EQ(error, "") << chunk;
        else
            EXPECT_NE(error.find(pattern), std::string::npos) << chunk << "\n  error: " << error;
    }
    // Balances the retain taken on released in the setup chunk.
    ok("released:release()");
}

}  // namespace
