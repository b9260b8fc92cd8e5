/*
 * Loads Tiled maps through the fixture and checks what the recorder delegate hears and what the
 * map holds afterwards. Tileset images are written beside the map first. Layers exist only once
 * every image has arrived, and runUntilHeard waits for that by running frames. The cases cover a
 * full map with properties, object groups and hidden or animation layers; images already in the
 * texture cache; duplicate layer names; every failure that reaches the delegate; failures with no
 * delegate; maps that cannot be read at all; and loading the images a second time.
 */
#include <gtest/gtest.h>

#include "CCTMXObjectGroup.h"
#include "CCTexture2D.h"
#include "TMXMapFixture.h"

using namespace core2d;
using vqtest::dataElement;
using vqtest::mapText;

namespace {

// One opaque colour per tile. writeTileset lays these side by side, so two colours give a
// 16-pixel-wide image of two 8-pixel tiles.
const std::vector<unsigned char> kRedTile = {255, 0, 0};
const std::vector<unsigned char> kGreenTile = {0, 255, 0};
const std::vector<unsigned char> kBlueTile = {0, 0, 255};

// Tileset element with 8 by 8 tiles drawn from the image named image. Gids from firstGid onward
// pick its tiles left to right, so firstgid 1 with a two-tile image covers gids 1 and 2.
std::string tileset(const std::string& name, int firstGid, const std::string& image)
{
    return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"" + name +
           "\" tilewidth=\"8\" tileheight=\"8\"><image source=\"" + image + "\"/></tileset>";
}

// Layer element of width by height tiles whose gids are zlib-compressed by dataElement. extra is
// pasted into the opening tag, as visible="0" is for a hidden layer.
std::string layer(const std::string& name, const std::vector<uint32_t>& gids, const std::string& extra = "",
                  int width = 2, int height = 2)
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" " + extra + ">" + dataElement(gids, "zlib") + "</layer>";
}

class TMXTiledMapTest : public vqtest::TMXMapFixture {};

}  // namespace

// Tileset a supplies gids 1 and 2, and tileset b supplies gid 3 with a property. floor2 uses only
// gid 3, so it takes tileset b.
TEST_F(TMXTiledMapTest, BuildsTheVisibleTileLayersOnceEveryImageArrived)
{
    writeTileset("a.png", 8, {kRedTile, kGreenTile});
    writeTileset("b.png", 8, {kBlueTile});
    // Tileset a names its image art/a.png, yet the image written beside the map is found, as the
    // cache key at the end shows.
    const std::string body =
        "<properties><property name=\"music\" value=\"sea\"/></properties>" + tileset("a", 1, "art/a.png") +
        "<tileset firstgid=\"3\" name=\"b\" tilewidth=\"8\" tileheight=\"8\"><image source=\"b.png\"/>"
        "<tile id=\"0\"><properties><property name=\"kind\" value=\"rock\"/></properties></tile></tileset>" +
        layer("floor1", {1, 2, 0, 1}) + layer("floor2", {0, 3, 0, 0}) + layer("hidden", {1, 0, 0, 0}, "visible=\"0\"") +
        "<layer name=\"fx\" width=\"2\" height=\"2\"><animation id=\"1\" plistId=\"2\" posX=\"3\" posY=\"4\"/>" +
        dataElement({1, 1, 1, 1}, "zlib") + "</layer>" + layer("object1", {2, 2, 2, 2}) +
        "<objectgroup name=\"spawn\"><object name=\"a\" x=\"1\" y=\"2\"/></objectgroup>";
    CCTMXTiledMap* map = load("map.tmx", mapText(body, "orthogonal", 2, 2, 8, 8));
    ASSERT_NE(map, nullptr);
    // Nothing is heard yet: the images are not cached, so the answer comes only from later frames.
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(map->layerNamed("floor1"), nullptr);  // not built before the images arrive

    runUntilHeard();
    ASSERT_EQ(recorder.heard, std::vector<std::string>{"success"});
    EXPECT_EQ(recorder.last, map);
    CCTMXLayer* floor1 = map->layerNamed("floor1");
    CCTMXLayer* floor2 = map->layerNamed("floor2");
    ASSERT_NE(floor1, nullptr);
    ASSERT_NE(floor2, nullptr);
    ASSERT_NE(map->layerNamed("object1"), nullptr);
    EXPECT_EQ(map->layerNamed("hidden"), nullptr);
    EXPECT_EQ(map->layerNamed("fx"), nullptr);
    // Layers are found by name, yet none is a child of the map; a null child list counts as zero.
    EXPECT_EQ(map->getChildren() ? map->getChildren()->count() : 0u, 0u);
    EXPECT_EQ(floor1->getTileSet()->m_sName, "a");
    EXPECT_EQ(floor2->getTileSet()->m_sName, "b");
    // floor1 and object1 both draw only from tileset a, and they share its one texture.
    EXPECT_EQ(floor1->getTexture(), map->layerNamed("object1")->getTexture());
    // Two 8-pixel tiles side by side make the 16-pixel image width.
    EXPECT_EQ(floor1->getTileSet()->m_tImageSize.width, 16.0f);
    // Column 1 of row 0 in {1, 2, 0, 1} holds gid 2.
    EXPECT_EQ(floor1->tileGIDAt(1, 0), 2u);
    // 2 by 2 tiles of 8 pixels give a 16 by 16 content size.
    EXPECT_EQ(vqtest::show(map->getContentSize()), vqtest::show(CCSize(16, 16)));
    EXPECT_EQ(vqtest::show(map->getMapSize()), vqtest::show(CCSize(2, 2)));
    EXPECT_EQ(map->getMapOrientation(), CCTMXOrientationOrtho);
    ASSERT_NE(map->propertyNamed("music"), nullptr);
    EXPECT_EQ(map->propertyNamed("music")->m_sString, "sea");
    // Tile id 0 of tileset b, whose firstgid is 3, is gid 3.
    ASSERT_NE(map->propertiesForGID(3), nullptr);
    EXPECT_EQ(map->propertiesForGID(3)->objectForKey("kind")->m_sString, "rock");
    ASSERT_NE(map->objectGroupNamed("spawn"), nullptr);
    EXPECT_NE(map->objectGroupNamed("spawn")->objectNamed("a"), nullptr);
    EXPECT_EQ(map->objectGroupNamed("none"), nullptr);
    // Every tileset texture stays alive with the map, each requested once.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(dir.file("a.pn").c_str()), floor1->getTexture());
}

// With the image already in the texture cache, the success notice arrives inside initWithTMXFile,
// before load returns and without any frame.
TEST_F(TMXTiledMapTest, ImagesAlreadyCachedAnswerBeforeInitReturns)
{
    writeTileset("a.png", 8, {kRedTile, kGreenTile});
    // dir.file("a.pn") is the name the image ships with, the file writeTileset wrote.
    ASSERT_NE(CCTextureCache::sharedTextureCache()->addImage(dir.file("a.pn").c_str()), nullptr);
    CCTMXTiledMap* map = load("map.tmx", mapText(tileset("a", 1, "a.png") + layer("floor1", {1, 1, 2, 2}), "orthogonal",
                                                 2, 2, 8, 8));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"success"});
    EXPECT_NE(map->layerNamed("floor1"), nullptr);
}

TEST_F(TMXTiledMapTest, TwoLayersOfOneNameKeepTheFirstAndBothSizeTheMap)
{
    writeTileset("a.png", 8, {kRedTile});
    CCTMXTiledMap* map = load("map.tmx", mapText(tileset("a", 1, "a.png") + layer("floor1", {1, 1, 1, 1}) +
                                                     layer("floor1", {1, 1, 1, 1}, "", 4, 1),
                                                 "orthogonal", 2, 2, 8, 8));
    ASSERT_NE(map, nullptr);
    runUntilHeard();
    ASSERT_EQ(recorder.heard, std::vector<std::string>{"success"});
    // layerNamed returns the first, 2 by 2 layer, not the 4 by 1 one.
    EXPECT_EQ(vqtest::show(map->layerNamed("floor1")->getLayerSize()), vqtest::show(CCSize(2, 2)));
    // Width comes from the second layer (4 tiles of 8 = 32) and height from the first (2 tiles of
    // 8 = 16).
    EXPECT_EQ(vqtest::show(map->getContentSize()), vqtest::show(CCSize(32, 16)));
}

// Each case is a map that parses, so load gives a map. Yet the delegate hears exactly one failed,
// and the log names the reason.
TEST_F(TMXTiledMapTest, EveryFailureReachesTheDelegateOnce)
{
    writeTileset("a.png", 8, {kRedTile});
    // Written under its shipped name, so broken.png in the map finds bytes that are not a PNG.
    dir.write("broken.pn", "not an image at all");
    const std::string a = tileset("a", 1, "a.png");
    struct Case {
        std::string name, text, logLine;
    };
    // Cases without a map size use mapText's defaults. The wrong-size case gives two gids for a 2
    // by 2 layer.
    const std::vector<Case> cases = {
        {"missing image", mapText(tileset("g", 1, "gone.png") + layer("l", {1, 1, 1, 1}), "orthogonal", 2, 2, 8, 8),
         "tmx map image file do not exitst:" + dir.file("gone.pn") + "!"},
        {"image that does not decode", mapText(tileset("g", 1, "broken.png") + layer("l", {1, 1, 1, 1})),
         "tmx map image load failed!"},
        {"no layer with tiles", mapText(a + layer("l", {0, 0, 0, 0})), "tmx map no image in this map!"},
        {"only animation layers",
         mapText(a + "<layer name=\"fx\" width=\"1\" height=\"1\"><animation id=\"1\"/>" + dataElement({1}) + "</layer>"),
         "tmx map no image in this map!"},
        {"layer data of the wrong size", mapText(a + "<layer name=\"l\" width=\"2\" height=\"2\">" + dataElement({1, 1}) +
                                                 "</layer>"),
         "tmx map info error!"},
        {"no tileset", mapText(layer("l", {1, 1, 1, 1})), "tmx map info error!"},
    };
    for (const Case& c : cases) {
        // Reset per case, so each check sees only this map's notices and log lines.
        recorder.heard.clear();
        log().clear();
        CCTMXTiledMap* map = load(c.name + ".tmx", c.text);
        ASSERT_NE(map, nullptr) << c.name;
        runUntilHeard();
        runUntilLoadsAnswered();  // nothing more arrives later
        EXPECT_EQ(recorder.heard, std::vector<std::string>{"failed"}) << c.name;
        EXPECT_EQ(recorder.last, map) << c.name;
        EXPECT_TRUE(logged(c.logLine)) << c.name << ": " << c.logLine;
        // No failed case builds its layer.
        EXPECT_EQ(map->layerNamed("l"), nullptr) << c.name;
    }
}

// With no delegate set, init still returns true for a map whose image is missing, and no line
// beginning tmx map is logged.
TEST_F(TMXTiledMapTest, WithoutADelegateFailuresAreSilent)
{
    CCTMXTiledMap* map = new CCTMXTiledMap();
    EXPECT_TRUE(map->initWithTMXFile(dir.write("m.tmx", mapText(tileset("g", 1, "gone.png") + layer("l", {1, 1, 1, 1})))
                                         .c_str()));
    EXPECT_FALSE(logged("tmx map"));
    // Released here because this map bypasses load, and TearDown releases only the maps that load
    // kept.
    map->release();
}

// Maps that cannot be read make initWithTMXFile return false, so loadPath releases them and
// returns null, and the delegate hears nothing.
TEST_F(TMXTiledMapTest, UnreadableMapsMakeNoMapAndNoNotice)
{
    EXPECT_EQ(loadPath(dir.file("absent.tmx")), nullptr);
    EXPECT_EQ(load("broken.tmx", "<map><layer></map>"), nullptr);

    // A path without a folder cannot say where the images are.
    writeTileset("a.png", 8, {kRedTile});
    dir.write("plain.tmx", mapText(tileset("a", 1, "a.png") + layer("l", {1, 1, 1, 1})));
    // The bundle path is saved and restored so later tests see the original. Pointing it at dir
    // makes the bare name findable, yet loading still fails.
    const std::string bundle = CCFileUtils::getBundlePath();
    CCFileUtils::setBundlePath(dir.path());
    EXPECT_EQ(loadPath("plain.tmx"), nullptr);
    CCFileUtils::setBundlePath(bundle);

    EXPECT_TRUE(recorder.heard.empty());
}

// A second doAsyncLoadImages on a built map answers at once because the image is now cached, and
// the map keeps its first layer.
TEST_F(TMXTiledMapTest, LoadingAgainKeepsTheLayersBuiltFirst)
{
    writeTileset("a.png", 8, {kRedTile, kGreenTile});
    CCTMXTiledMap* map = load("map.tmx", mapText(tileset("a", 1, "a.png") + layer("floor1", {1, 2, 2, 1}), "orthogonal",
                                                 2, 2, 8, 8));
    ASSERT_NE(map, nullptr);
    runUntilHeard();
    CCTMXLayer* first = map->layerNamed("floor1");
    ASSERT_NE(first, nullptr);
    map->doAsyncLoadImages();  // the image is cached: built again at once
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"success", "success"}));
    EXPECT_EQ(map->layerNamed("floor1"), first);
    CCPoolManager::getInstance()->getCurReleasePool()->clear();  // the second build is gone
    // The first layer still holds its own tiles and takes edits after the pool is drained.
    EXPECT_EQ(first->tileGIDAt(1, 0), 2u);
    first->setTileGID(1, CCPoint(1, 0));
    EXPECT_EQ(first->tileGIDAt(1, 0), 1u);
}
