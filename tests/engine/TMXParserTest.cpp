/*
 * Tests the TMX map reader. Each case writes map text into a temporary directory, parses it into a
 * CCTMXMapInfo, and checks the resulting map, tileset, layer, object-group and property records.
 * The fixture turns popup notices off for each test, captures log lines, and drains the
 * autorelease pool afterwards. Layer cells come from gid lists written in base64 by dataElement,
 * with optional zlib or gzip compression, and mapText wraps a body in a map element. Refused
 * content must log exactly one line containing "refused", and the parse must fail. The cases cover
 * attribute readings, property parents, object coordinates, external tileset files, infinite maps
 * and external entities.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCTMXObjectGroup.h"
#include "CCTMXXMLParser.h"
#include "LogCapture.h"
#include "TMXTestFiles.h"
#include "TestDir.h"

using namespace core2d;
using vqtest::dataElement;
using vqtest::mapText;
using vqtest::show;

namespace {

// One 32 × 32 tileset with first gid 1 and a 64 × 32 image. Most cases put it at the start of the
// map body.
const char* kTileset = "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\">"
                       "<image source=\"ground.png\" width=\"64\" height=\"32\"/></tileset>";

class TMXParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCFileUtils::setIsPopupNotify(false);
    }
    void TearDown() override
    {
        // Set back to true after every test, so tests run later see notices enabled again.
        CCFileUtils::setIsPopupNotify(true);
        CCPoolManager::getInstance()->pop();
    }
    // Writes the text to name in the temporary directory and parses it. The tests expect null back
    // whenever parsing fails.
    CCTMXMapInfo* read(const std::string& text, const std::string& name = "map.tmx")
    {
        return CCTMXMapInfo::formatWithTMXFile(dir.write(name, text).c_str());
    }
    // Parses without giving up the description, to look at a refused one.
    CCTMXMapInfo* readKept(const std::string& text, bool& parsed)
    {
        // The caller owns this info, so it outlives a failed init and isContentRefused can still
        // be queried.
        CCTMXMapInfo* info = new CCTMXMapInfo();
        info->autorelease();
        parsed = info->initWithTMXFile(dir.write("map.tmx", text).c_str());
        return info;
    }
    static std::vector<uint32_t> gids(CCTMXLayerInfo* layer)
    {
        // Copies width × height cells, so m_pTiles must hold at least that many.
        size_t n = size_t(layer->m_tLayerSize.width * layer->m_tLayerSize.height);
        return std::vector<uint32_t>(layer->m_pTiles, layer->m_pTiles + n);
    }
    static std::string text(CCStringToStringDictionary* d, const char* key)
    {
        CCString* s = d ? d->objectForKey(key) : nullptr;
        return s ? s->m_sString : "<none>";
    }
    vqtest::LogCapture log;
    vqtest::TestDir dir;
};

}  // namespace

TEST_F(TMXParserTest, ReadsTheMapAsTiledOneSavesIt)
{
    // Extra attributes of newer editors, a map property block before the tileset, and a
    // compressed layer.
    std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.2\" tiledversion=\"1.2.3\" orientation=\"isometric\" renderorder=\"right-down\" "
        "width=\"3\" height=\"2\" tilewidth=\"64\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"3\" "
        "nextobjectid=\"2\">\n"
        " <properties><property name=\"music\" value=\"sea.mp3\"/><property name=\"music\" value=\"no\"/>"
        "</properties>\n"
        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"64\" tileheight=\"32\" tilecount=\"4\" columns=\"2\">\n"
        "  <image source=\"ground.png\" width=\"128\" height=\"64\"/>\n"
        " </tileset>\n"
        " <layer id=\"1\" name=\"floor1\" width=\"3\" height=\"2\" opacity=\"0.5\" offsetx=\"4\">\n  " +
        dataElement({1, 2, 3, 4, 0, 1}, "zlib") + "\n </layer>\n</map>\n";
    CCTMXMapInfo* info = read(file);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getOrientation(), CCTMXOrientationIso);
    EXPECT_EQ(show(info->getMapSize()), show(CCSize(3, 2)));
    EXPECT_EQ(show(info->getTileSize()), show(CCSize(64, 32)));
    // The properties block holds "music" twice.
    EXPECT_EQ(text(info->getProperties(), "music"), "sea.mp3");  // the first value wins
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    CCTMXTilesetInfo* tileset = info->getTilesets()->getObjectAtIndex(0);
    EXPECT_EQ(tileset->m_sName, "ground");
    EXPECT_EQ(tileset->m_uFirstGid, 1u);
    // The image path is resolved against the directory of the map file.
    EXPECT_EQ(tileset->m_sSourceImage, dir.file("ground.png"));
    ASSERT_EQ(info->getLayers()->count(), 1u);
    CCTMXLayerInfo* layer = info->getLayers()->getObjectAtIndex(0);
    EXPECT_EQ(layer->m_sName, "floor1");
    // 255 × 0.5 = 127.5, stored as 127.
    EXPECT_EQ(layer->m_cOpacity, 127);
    EXPECT_TRUE(layer->m_bVisible);
    EXPECT_EQ(gids(layer), (std::vector<uint32_t>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(layer->m_uMinGID, 100000u);  // left for the tile layer to narrow
    // The layer's data element named base64 and zlib, so both flags are set alongside None.
    EXPECT_EQ(info->getLayerAttribs(), TMXLayerAttribNone | TMXLayerAttribBase64 | TMXLayerAttribZlib);
}

TEST_F(TMXParserTest, OrientationWords)
{
    // Staggered maps are read as orthogonal.
    const std::vector<std::pair<std::string, int>> cases = {
        {"orthogonal", CCTMXOrientationOrtho}, {"isometric", CCTMXOrientationIso},
        {"hexagonal", CCTMXOrientationHex},    {"staggered", CCTMXOrientationOrtho},
    };
    for (const auto& c : cases) {
        CCTMXMapInfo* info = read(mapText(kTileset, c.first));
        ASSERT_NE(info, nullptr) << c.first;
        EXPECT_EQ(info->getOrientation(), c.second) << c.first;
    }
}

TEST_F(TMXParserTest, LayerVisibilityOpacityAndOffset)
{
    struct Case {
        std::string attributes;
        bool visible;
        int opacity;
    };
    // Only visible="0" hides a layer, so "false" still reads as visible. Opacity scales 255 and
    // drops the fraction.
    const std::vector<Case> cases = {
        {"", true, 255},          {"visible=\"0\"", false, 255}, {"visible=\"false\"", true, 255},
        {"visible=\"1\"", true, 255}, {"opacity=\"0.5\"", true, 127}, {"opacity=\"1\"", true, 255},
        {"opacity=\"0\"", true, 0},
    };
    for (const Case& c : cases) {
        CCTMXMapInfo* info = read(mapText(std::string(kTileset) + "<layer name=\"l\" width=\"2\" height=\"2\" x=\"1\" y=\"2\" " +
                                          c.attributes + ">" + dataElement({1, 0, 0, 1}) + "</layer>"));
        ASSERT_NE(info, nullptr) << c.attributes;
        CCTMXLayerInfo* layer = info->getLayers()->getObjectAtIndex(0);
        EXPECT_EQ(layer->m_bVisible, c.visible) << c.attributes;
        EXPECT_EQ(layer->m_cOpacity, c.opacity) << c.attributes;
        // The layer's x and y attributes are stored as its offset.
        EXPECT_EQ(show(layer->m_tOffset), show(CCPoint(1, 2)));
    }
}

TEST_F(TMXParserTest, LayerDataInEveryEncodingComesOutTopRowFirst)
{
    // 0x01020304 has four different bytes, so any wrong byte order in decoding would change the
    // cell.
    const std::vector<uint32_t> cells = {7, 0, 0x01020304u, 9};
    // The empty name leaves out the compression attribute, giving plain base64.
    for (const char* compression : {"", "zlib", "gzip"}) {
        CCTMXMapInfo* info = read(mapText(std::string(kTileset) + "<layer name=\"l\" width=\"2\" height=\"2\">" +
                                          dataElement(cells, compression) + "</layer>"));
        ASSERT_NE(info, nullptr) << compression;
        EXPECT_EQ(gids(info->getLayers()->getObjectAtIndex(0)), cells) << compression;
    }
}

TEST_F(TMXParserTest, ACompressionOnceNamedStaysForLaterLayers)
{
    // The second data element names no compression; its bytes are still inflated.
    std::string second = "<data encoding=\"base64\">" + vqtest::layerText({5, 6, 7, 8}, "zlib") + "</data>";
    CCTMXMapInfo* info = read(mapText(std::string(kTileset) + "<layer name=\"a\" width=\"2\" height=\"2\">" +
                                      dataElement({1, 2, 3, 4}, "gzip") + "</layer><layer name=\"b\" width=\"2\" " +
                                      "height=\"2\">" + second + "</layer>"));
    ASSERT_NE(info, nullptr);
    // Layer a named gzip and that setting is still in effect for b, so b's zlib bytes are inflated
    // rather than read raw.
    EXPECT_EQ(gids(info->getLayers()->getObjectAtIndex(1)), (std::vector<uint32_t>{5, 6, 7, 8}));
}

TEST_F(TMXParserTest, PropertiesGoToTheElementTheyFollow)
{
    std::string body =
        "<tileset firstgid=\"5\" name=\"t\" tilewidth=\"32\" tileheight=\"32\">"
        "<property name=\"owner\" value=\"map\"/>"  // a tileset leaves the map as the parent
        "<image source=\"t.png\"/>"
        "<tile id=\"3\"><properties><property name=\"kind\" value=\"wall\"/></properties></tile>"
        "<property name=\"after\" value=\"tile\"/>"
        "</tileset>"
        "<layer name=\"l\" width=\"1\" height=\"1\"><properties><property name=\"cc_vertexz\" value=\"-5\"/>"
        "</properties>" +
        dataElement({5}) +
        "</layer>"
        "<property name=\"orphan\" value=\"lost\"/>"
        "<objectgroup name=\"g\"><properties><property name=\"team\" value=\"red\"/></properties></objectgroup>";
    // Bare property elements attach to the current parent. Inside the tileset that is still the
    // map ("owner"). After the tile element it is the tile ("after"). After the layer closes it is
    // nothing, so "orphan" is dropped.
    CCTMXMapInfo* info = read(mapText(body, "orthogonal", 1, 1));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->getProperties(), "owner"), "map");
    EXPECT_EQ(text(info->getProperties(), "orphan"), "<none>");
    // Tile properties are keyed by first gid plus tile id: 5 + 3 = 8.
    CCStringToStringDictionary* tile = info->getTileProperties()->objectForKey(8);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(text(tile, "kind"), "wall");
    EXPECT_EQ(text(tile, "after"), "tile");
    EXPECT_EQ(text(info->getLayers()->getObjectAtIndex(0)->getProperties(), "cc_vertexz"), "-5");
    EXPECT_EQ(text(info->getObjectGroups()->getObjectAtIndex(0)->getProperties(), "team"), "red");
}

TEST_F(TMXParserTest, ObjectsAreFlippedAndShiftedByTheirGroup)
{
    std::string body = std::string(kTileset) +
                       "<objectgroup name=\"plain\">"
                       "<object id=\"1\" name=\"door\" type=\"exit\" x=\"10\" y=\"20\" width=\"8\" height=\"16\">"
                       "<properties><property name=\"x\" value=\"99\"/><property name=\"to\" value=\"cave\"/>"
                       "</properties></object>"
                       "<object name=\"door\" x=\"1\" y=\"1\"/>"
                       "</objectgroup>"
                       "<objectgroup name=\"moved\" x=\"2\" y=\"1\"><object name=\"a\" x=\"10\" y=\"20\" "
                       "width=\"8\" height=\"16\"/></objectgroup>";
    // The map is 20 tiles high with 16-pixel tiles, so object y becomes 20 × 16 − y − height.
    CCTMXMapInfo* info = read(mapText(body, "orthogonal", 30, 20, 32, 16));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getObjectGroups()->count(), 2u);
    CCTMXObjectGroup* plain = info->getObjectGroups()->getObjectAtIndex(0);
    CCStringToStringDictionary* door = plain->objectNamed("door");
    ASSERT_NE(door, nullptr);
    // objectNamed returns the earlier of the two objects named door.
    EXPECT_EQ(door, plain->getObjects()->getObjectAtIndex(0));  // the earlier of two
    EXPECT_EQ(plain->objectNamed("window"), nullptr);
    EXPECT_EQ(text(door, "type"), "exit");
    // The attribute x wins over the property of the same name.
    EXPECT_EQ(text(door, "x"), "10");   // not replaced by the property named x
    EXPECT_EQ(text(door, "y"), "284");  // 20 x 16 - 20 - 16
    EXPECT_EQ(text(door, "width"), "8");
    EXPECT_EQ(text(door, "to"), "cave");

    CCTMXObjectGroup* moved = info->getObjectGroups()->getObjectAtIndex(1);
    // The group offset is given in tiles: 2 × 32 and 1 × 16. Object x = 10 + 64 = 74, and y = 320
    // − 20 − 16 − 16 = 268.
    EXPECT_EQ(show(moved->getPositionOffset()), show(CCPoint(64, 16)));
    EXPECT_EQ(text(moved->objectNamed("a"), "x"), "74");
    EXPECT_EQ(text(moved->objectNamed("a"), "y"), "268");
}

TEST_F(TMXParserTest, AnimationEntriesBelongToTheirLayerOnly)
{
    // A tile animation of the editor (inside a tile) is not one of the map's entries.
    std::string body =
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"><image source=\"t.png\"/>"
        "<tile id=\"0\"><animation><frame tileid=\"1\" duration=\"100\"/></animation></tile></tileset>"
        "<layer name=\"fx\" width=\"2\" height=\"2\"><animation id=\"3\" plistId=\"12\" posX=\"100\" posY=\"40\"/>" +
        dataElement({0, 0, 0, 0}) + "</layer>";
    CCTMXMapInfo* info = read(mapText(body));
    ASSERT_NE(info, nullptr);
    // Only animation elements directly inside a layer become entries. plistId and id are copied,
    // and posX and posY form the position.
    CCMutableArray<CCTMXAnimationInfo*>* entries = info->getLayers()->getObjectAtIndex(0)->m_pAnimationInfos;
    ASSERT_EQ(entries->count(), 1u);
    EXPECT_EQ(entries->getObjectAtIndex(0)->plistId, 12);
    EXPECT_EQ(entries->getObjectAtIndex(0)->id, 3);
    EXPECT_EQ(show(entries->getObjectAtIndex(0)->position), show(CCPoint(100, 40)));
}

TEST_F(TMXParserTest, ElementsOutsideTheirContainerAreIgnored)
{
    // Tile, image, object, animation and data elements that appear before any container are
    // ignored. The layer without data gets zeroed cells, and the image layer's image does not
    // replace the tileset's.
    std::string body =
        "<tile id=\"1\"><property name=\"p\" value=\"v\"/></tile>"
        "<image source=\"stray.png\"/>"
        "<object name=\"o\" x=\"1\" y=\"1\"/>"
        "<animation id=\"1\"/>" +
        dataElement({1, 1, 1, 1}) + kTileset +
        "<layer name=\"l\" width=\"2\" height=\"2\"/>"  // no data: an empty layer
        "<imagelayer name=\"sky\"><image source=\"sky.png\"/></imagelayer>"
        "<objectgroup name=\"g\"/>";
    CCTMXMapInfo* info = read(mapText(body));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTileProperties()->count(), 0u);
    EXPECT_EQ(info->getTilesets()->getObjectAtIndex(0)->m_sSourceImage, dir.file("ground.png"));
    EXPECT_EQ(info->getObjectGroups()->getObjectAtIndex(0)->getObjects()->count(), 0u);
    CCTMXLayerInfo* layer = info->getLayers()->getObjectAtIndex(0);
    EXPECT_EQ(layer->m_pAnimationInfos->count(), 0u);
    EXPECT_EQ(gids(layer), (std::vector<uint32_t>{0, 0, 0, 0}));
}

TEST_F(TMXParserTest, ExternalTilesetsTakeTheirFirstGidFromTheMap)
{
    // The tileset sits one directory below the map.
    dir.write("sets/walls.tsx",
              "<?xml version=\"1.0\"?><tileset version=\"1.2\" name=\"walls\" tilewidth=\"16\" tileheight=\"16\" "
              "spacing=\"2\" margin=\"1\" tilecount=\"4\"><image source=\"walls.png\"/>"
              "<tile id=\"1\"><properties><property name=\"solid\" value=\"yes\"/></properties></tile></tileset>");
    // This file carries its own first gid of 3, and the map's element gives none.
    dir.write("sets/old.tsx", "<tileset firstgid=\"3\" name=\"old\" tilewidth=\"8\" tileheight=\"8\"/>");
    CCTMXMapInfo* info = read(mapText("<tileset firstgid=\"10\" source=\"sets/walls.tsx\"/>"
                                      "<tileset source=\"sets/old.tsx\"/>"));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 2u);
    CCTMXTilesetInfo* walls = info->getTilesets()->getObjectAtIndex(0);
    EXPECT_EQ(walls->m_sName, "walls");
    // The map element's firstgid overrides anything in the file.
    EXPECT_EQ(walls->m_uFirstGid, 10u);
    EXPECT_EQ(walls->m_uSpacing, 2u);
    EXPECT_EQ(walls->m_uMargin, 1u);
    EXPECT_EQ(show(walls->m_tTileSize), show(CCSize(16, 16)));
    // Image paths are taken relative to the map, where the game ships its images.
    EXPECT_EQ(walls->m_sSourceImage, dir.file("walls.png"));
    // Key 10 + 1 = 11, since the property belongs to tile id 1 of the set starting at gid 10.
    EXPECT_EQ(text(info->getTileProperties()->objectForKey(11), "solid"), "yes");
    // Without a first GID in the map, the file's own one counts.
    EXPECT_EQ(info->getTilesets()->getObjectAtIndex(1)->m_uFirstGid, 3u);
}

TEST_F(TMXParserTest, ExternalTilesetsNamingThemselvesOrEachOtherStopAfterOneLevel)
{
    // self.tsx names itself, and a.tsx and b.tsx name each other. The expected single tileset "a"
    // means the self-reference adds nothing and a's nested reference is not followed.
    dir.write("self.tsx", "<tileset source=\"self.tsx\" firstgid=\"1\"/>");
    dir.write("a.tsx", "<tileset name=\"a\" tilewidth=\"8\" tileheight=\"8\"><tileset source=\"b.tsx\"/></tileset>");
    dir.write("b.tsx", "<tileset name=\"b\" tilewidth=\"8\" tileheight=\"8\"><tileset source=\"a.tsx\"/></tileset>");
    CCTMXMapInfo* info = read(mapText("<tileset firstgid=\"1\" source=\"self.tsx\"/>"
                                      "<tileset firstgid=\"5\" source=\"a.tsx\"/>"));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    EXPECT_EQ(info->getTilesets()->getObjectAtIndex(0)->m_sName, "a");
}

TEST_F(TMXParserTest, RefusedContentsFailTheMapWithAReason)
{
    const std::string tileset = kTileset;
    // Builds a map whose only layer has the given size attributes and data element.
    auto layer = [&](const std::string& size, const std::string& data) {
        return mapText(tileset + "<layer name=\"l\" " + size + ">" + data + "</layer>");
    };
    const std::string twoByTwo = "width=\"2\" height=\"2\"";
    // Raw or inflated data must hold exactly width × height gids, so 3, 5 or 4000 gids for 4 cells
    // are refused, as is a cut or invalid stream. Unknown compression, csv and xml tile data are
    // refused. 65536 × 65536 = 2^32 cells overflow 32 bits. A 70000 × 70000 map claims 4.9e9
    // cells. Two 6000 × 6000 layers claim 72,000,000 cells together.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"short raw data", layer(twoByTwo, dataElement({1, 2, 3}))},
        {"long raw data", layer(twoByTwo, dataElement({1, 2, 3, 4, 5}))},
        {"short inflated data", layer(twoByTwo, dataElement({1, 2, 3}, "zlib"))},
        {"inflating past the layer", layer(twoByTwo, dataElement(std::vector<uint32_t>(4000, 1), "gzip"))},
        {"cut stream", layer(twoByTwo, "<data encoding=\"base64\" compression=\"zlib\">" +
                                           vqtest::base64(vqtest::deflated(vqtest::gidBytes({1, 2, 3, 4}), 15)
                                                                  .substr(0, 8)) +
                                           "</data>")},
        {"not a stream", layer(twoByTwo, "<data encoding=\"base64\" compression=\"gzip\">AAAAAAAAAAAAAAAAAAAAAA==</data>")},
        {"unknown compression", layer(twoByTwo, "<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")},
        {"csv", layer(twoByTwo, "<data encoding=\"csv\">1,2,3,4</data>")},
        {"xml tiles", layer(twoByTwo, "<data><tile gid=\"1\"/><tile gid=\"1\"/><tile gid=\"1\"/><tile gid=\"1\"/></data>")},
        {"32-bit overflow", layer("width=\"65536\" height=\"65536\"", dataElement({1}, "zlib"))},
        {"negative width", layer("width=\"-2\" height=\"2\"", dataElement({1, 2, 3, 4}))},
        {"fractional width", layer("width=\"1.5\" height=\"2\"", dataElement({1, 2, 3}))},
        {"missing external tileset", mapText("<tileset firstgid=\"1\" source=\"gone.tsx\"/>")},
        {"map size overflow", mapText(kTileset, "orthogonal", 70000, 70000)},
        // Each layer is allowed alone; together they pass what one map may hold.
        {"layers past the map's cells",
         mapText(tileset + "<layer name=\"a\" width=\"6000\" height=\"6000\"/>"
                           "<layer name=\"b\" width=\"6000\" height=\"6000\"/>")},
    };
    for (const auto& c : cases) {
        // Clearing per case lets each refusal be checked for exactly one log line of its own.
        log.clear();
        bool parsed = true;
        CCTMXMapInfo* info = readKept(c.second, parsed);
        EXPECT_FALSE(parsed) << c.first;
        EXPECT_TRUE(info->isContentRefused()) << c.first;
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << c.first;
        EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
        // The same text through formatWithTMXFile must also come back null.
        EXPECT_EQ(read(c.second), nullptr) << c.first;
    }
}

TEST_F(TMXParserTest, InfiniteMapsAreRefusedByName)
{
    std::string text = mapText(std::string(kTileset) + "<layer name=\"l\" width=\"2\" height=\"2\">" +
                               dataElement({1, 2, 3, 4}) + "</layer>");
    // Inserts the attribute after "<map " (5 characters). Later, 12 is the length of infinite="1".
    text.replace(text.find("<map "), 5, "<map infinite=\"1\" ");
    EXPECT_EQ(read(text), nullptr);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("infinite maps"), std::string::npos) << lines[0];
    text.replace(text.find("infinite=\"1\""), 12, "infinite=\"0\"");
    // With infinite="0" the same map loads.
    EXPECT_NE(read(text), nullptr);
}

TEST_F(TMXParserTest, UnreadableFilesAreNotRefusedContents)
{
    bool parsed = true;
    // Broken XML fails to parse but is not marked refused; refusal is kept for readable content.
    CCTMXMapInfo* info = readKept("<map><layer></map>", parsed);
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(info->isContentRefused());
    EXPECT_EQ(CCTMXMapInfo::formatWithTMXFile(dir.file("absent.tmx").c_str()), nullptr);
}

TEST_F(TMXParserTest, ExternalEntitiesAreNotLoaded)
{
    // The DOCTYPE declares an external entity used as the layer data. cells.txt holds exactly the
    // four cells the layer needs, so a null result shows the entity text was not read in.
    const std::string head = "<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY leak SYSTEM \"cells.txt\">"
                             "]>\n"
                             "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" "
                             "tileheight=\"8\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\"/>";
    // Loading the entity would give the layer exactly the cells it needs.
    dir.write("cells.txt", vqtest::layerText({7, 7, 7, 7}));
    EXPECT_EQ(read(head + "<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"base64\">&leak;</data>"
                          "</layer></map>"),
              nullptr);
}

TEST(TMXTilesetInfoTest, RectForGID)
{
    struct Case {
        float tile, image;
        unsigned margin, spacing, first, gid;
        CCRect rect;
    };
    // Tiles per row = (image − 2 × margin + spacing) / (tile + spacing), and a result of 0 counts
    // as one. For the third case, (56 − 4 + 4) / 20 = 2, and gid 4 is index 3: column 1, row 1, so
    // x = y = 2 + 20 = 22. For the fourth case, index 3 is column 0, row 1 with 3 per row, giving
    // (1, 1 + 18).
    const std::vector<Case> cases = {
        {32, 128, 0, 0, 1, 6, CCRect(32, 32, 32, 32)},
        {32, 128, 0, 0, 1, 1, CCRect(0, 0, 32, 32)},
        {16, 56, 2, 4, 1, 4, CCRect(22, 22, 16, 16)},  // (56 - 4 + 4) / 20 = 2 per row
        {16, 54, 1, 2, 1, 4, CCRect(1, 19, 16, 16)},   // (54 - 2 + 2) / 18 = 3 per row, 2 without the spacing
        {64, 32, 0, 0, 1, 3, CCRect(0, 128, 64, 64)},  // wider than the image: one per row
        {0, 32, 0, 0, 1, 2, CCRect(0, 0, 0, 0)},       // zero-sized tiles
    };
    for (const Case& c : cases) {
        CCTMXTilesetInfo tileset;
        tileset.m_tTileSize = CCSize(c.tile, c.tile);
        tileset.m_tImageSize = CCSize(c.image, c.image);
        tileset.m_uMargin = c.margin;
        tileset.m_uSpacing = c.spacing;
        tileset.m_uFirstGid = c.first;
        EXPECT_EQ(show(tileset.rectForGID(c.gid)), show(c.rect)) << c.tile << " " << c.image << " " << c.gid;
    }
    // A GID below the first one wraps without a fault.
    CCTMXTilesetInfo tileset;
    tileset.m_tTileSize = CCSize(32, 32);
    tileset.m_tImageSize = CCSize(64, 64);
    tileset.m_uFirstGid = 10;
    // 3 − 10 wraps to 4294967289 as unsigned. With 2 tiles per row, that index is odd, which puts
    // it in column 1, x = 32.
    CCRect below = tileset.rectForGID(3);
    EXPECT_EQ(below.origin.x, 32.0f);
}
