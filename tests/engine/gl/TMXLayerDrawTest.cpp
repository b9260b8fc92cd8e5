/*
 * Builds TMX maps as text, with gzip-encoded layer data and one written tileset image per tileset,
 * and checks the tile layer they produce. The drawing fixture loads a map, steps frames until its
 * delegate reports, draws the layer at content scale 1 and 2, and reads the colour in the middle
 * of each cell. The editing fixture compares the layer's texture atlas with its cells after each
 * edit: quads in atlas order must match the non-empty cells in reading order, and each tile
 * sprite's quad, found by its atlas index, must sit at the sprite's position. Further cases check
 * the vertex z taken from the layer's cc_vertexz property and a layer whose cells use two
 * tilesets.
 */
#include <gtest/gtest.h>

#include <set>

#include "CCSprite.h"
#include "CCTextureAtlas.h"
#include "NodeGLFixture.h"
#include "TMXMapFixture.h"
#include "WaitUntil.h"

using namespace core2d;
using vqtest::dataElement;
using vqtest::mapText;
using vqtest::show;

namespace {

// Solid tile colours as red, green and blue bytes, one per tile of a tileset image.
const std::vector<unsigned char> kRedTile = {255, 0, 0};
const std::vector<unsigned char> kGreenTile = {0, 255, 0};
const std::vector<unsigned char> kBlueTile = {0, 0, 255};

// Square tiles; the image is the tileset's name with ".png", written beside the map.
std::string tilesetOf(const std::string& name, int firstGid, int tile)
{
    return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"" + name + "\" tilewidth=\"" +
           std::to_string(tile) + "\" tileheight=\"" + std::to_string(tile) + "\"><image source=\"" + name +
           ".png\"/></tileset>";
}

// Every layer is named "floor1", the name both loadLayer helpers look up. Any properties come
// before the data.
std::string layerOf(const std::vector<uint32_t>& gids, int width, int height, const std::string& properties = "")
{
    return "<layer name=\"floor1\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\">" + properties + dataElement(gids, "gzip") + "</layer>";
}

// A 2 x 2 map of a red and a green 16-pixel tile drawn at content scale 1 and 2.
class TMXDrawTest : public vqtest::NodeGLFixture {
protected:
    void TearDown() override
    {
        // The map is created with new in loadLayer and is still null if no map was loaded.
        CC_SAFE_RELEASE(map);
        CCTextureCache::purgeSharedTextureCache();
        vqtest::NodeGLFixture::TearDown();
    }
    CCTMXLayer* loadLayer(const std::string& text)
    {
        map = new CCTMXTiledMap();
        // The delegate is set before init, so the recorder hears the loader's report.
        map->setDelegate(&recorder);
        EXPECT_TRUE(map->initWithTMXFile(dir.write("map.tmx", text).c_str()));
        // One frame is stepped per try, so the loader can finish and report.
        EXPECT_TRUE(vqtest::stepUntil([&] { return !recorder.heard.empty(); }, [this] { frame(); }, vqtest::kWaitMs, 10))
            << "the map's loader reported nothing within 30 s";
        // Exactly one report, and it must be success.
        EXPECT_EQ(recorder.heard, std::vector<std::string>{"success"});
        return map->layerNamed("floor1");
    }
    // The colour in the middle of a cell (column, row from the top) of a 2 x 2 layer.
    vqtest::Rgba cell(int column, int row) const
    {
        // A 16-pixel tile is 16 points at scale 1 and 8 at scale 2.
        const float tile = 16 / scale();
        // y counts up from the bottom of the two rows. At scale 1, cell(1, 0) reads (24, 24) and
        // cell(1, 1) reads (24, 8).
        return at((column + 0.5f) * tile, (1 - row + 0.5f) * tile);
    }

    vqtest::TestDir dir;
    vqtest::TMXRecorder recorder;
    CCTMXTiledMap* map = nullptr;
};

// Layers whose quads are checked against their cells.
class TMXLayerEditTest : public vqtest::TMXMapFixture {
protected:
    CCTMXLayer* loadLayer(const std::string& text)
    {
        CCTMXTiledMap* map = load("map.tmx", text);
        // Without a map there is nothing to wait for.
        if (!map)
            return nullptr;
        runUntilHeard();
        return map->layerNamed("floor1");
    }
    // After a frame every quad, in atlas order, sits at the position of the next non-empty
    // cell in reading order, and every tile sprite's quad at its own cell.
    void expectQuadsFollowCells(CCTMXLayer* layer)
    {
        // The frame is drawn before the atlas is compared.
        frame();
        const unsigned int width = static_cast<unsigned int>(layer->getLayerSize().width);
        const unsigned int height = static_cast<unsigned int>(layer->getLayerSize().height);
        std::vector<std::string> expected;
        // Reading order: row by row from y 0, left to right.
        for (unsigned int y = 0; y < height; ++y)
            for (unsigned int x = 0; x < width; ++x)
                if (layer->tileGIDAt(x, y) != 0)
                    expected.push_back(show(layer->positionAt(CCPoint(float(x), float(y)))));
        CCTextureAtlas* atlas = layer->getTextureAtlas();
        std::vector<std::string> actual;
        for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i)
            actual.push_back(show(atlas->getQuads()[i].bl.vertices.x, atlas->getQuads()[i].bl.vertices.y));
        EXPECT_EQ(actual, expected);
        CCObject* object = nullptr;
        CCARRAY_FOREACH(layer->getChildren(), object)
        {
            CCSprite* sprite = static_cast<CCSprite*>(object);
            // A tile sprite's atlas index must point inside the atlas before its quad is read.
            ASSERT_LT(sprite->getAtlasIndex(), atlas->getTotalQuads());
            const ccV3F_C4B_T2F_Quad& quad = atlas->getQuads()[sprite->getAtlasIndex()];
            EXPECT_EQ(show(quad.bl.vertices.x, quad.bl.vertices.y), show(sprite->getPosition()));
        }
    }
};

}  // namespace

TEST_P(TMXDrawTest, TwoTilesDrawnAndEditedCellByCell)
{
    vqtest::writeTilesetImage(dir, "tiles.png", 16, {kRedTile, kGreenTile});
    // GIDs {1, 2, 2, 1} make the top row red then green and the bottom row green then red.
    CCTMXLayer* layer = loadLayer(mapText(tilesetOf("tiles", 1, 16) + layerOf({1, 2, 2, 1}, 2, 2), "orthogonal", 2, 2,
                                          16, 16));
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    captureFrame();
    EXPECT_EQ(cell(0, 0), vqtest::kRed);
    EXPECT_EQ(cell(1, 0), vqtest::kGreen);
    EXPECT_EQ(cell(0, 1), vqtest::kGreen);
    EXPECT_EQ(cell(1, 1), vqtest::kRed);
    // The map is 32 pixels wide, so 40 pixels across lies outside it at either scale.
    EXPECT_EQ(at(40 / scale(), 8 / scale()), vqtest::kClear);

    ASSERT_NE(layer->tileAt(CCPoint(0, 1)), nullptr);
    layer->setTileGID(1, CCPoint(0, 1));  // through its sprite
    layer->setTileGID(2, CCPoint(0, 0));  // through the reused tile
    // Both cells of the right column are emptied before the top one is filled again.
    layer->removeTileAt(CCPoint(1, 1));
    layer->removeTileAt(CCPoint(1, 0));
    layer->setTileGID(1, CCPoint(1, 0));  // into an empty cell
    captureFrame();
    EXPECT_EQ(cell(0, 0), vqtest::kGreen);
    EXPECT_EQ(cell(1, 0), vqtest::kRed);
    EXPECT_EQ(cell(0, 1), vqtest::kRed);
    EXPECT_EQ(cell(1, 1), vqtest::kClear);
}

INSTANTIATE_TEST_SUITE_P(Scales, TMXDrawTest, ::testing::Values(1.0f, 2.0f));

TEST_F(TMXLayerEditTest, EditsKeepEveryQuadWithItsCell)
{
    writeTileset("tiles.png", 8, {kRedTile, kGreenTile});
    // A 4 x 4 layer filled with GID 1 has one quad per cell.
    CCTMXLayer* layer = loadLayer(mapText(tilesetOf("tiles", 1, 8) + layerOf(std::vector<uint32_t>(16, 1), 4, 4),
                                          "orthogonal", 4, 4, 8, 8));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 16u);
    CCSprite* five = layer->tileAt(CCPoint(1, 1));
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(layer->tileAt(CCPoint(1, 1)), five);
    // The tag is the cell's index in reading order: 1 + 1 * 4 = 5.
    EXPECT_EQ(five->getTag(), 5);
    ASSERT_NE(layer->tileAt(CCPoint(2, 2)), nullptr);
    CCSprite* fifteen = layer->tileAt(CCPoint(3, 3));
    ASSERT_NE(fifteen, nullptr);

    layer->removeTileAt(CCPoint(0, 0));  // a cell without a sprite
    expectQuadsFollowCells(layer);
    layer->removeTileAt(CCPoint(2, 2));  // a cell with one
    expectQuadsFollowCells(layer);
    layer->setTileGID(2, CCPoint(0, 0));  // back into the empty first cell
    expectQuadsFollowCells(layer);
    layer->setTileGID(0, CCPoint(1, 1));
    // Clearing the cell removes its tile sprite.
    EXPECT_EQ(layer->getChildByTag(5), nullptr);
    expectQuadsFollowCells(layer);
    layer->removeChild(fifteen, true);  // a tile sprite leaves with its cell
    EXPECT_EQ(layer->tileGIDAt(3, 3), 0u);
    expectQuadsFollowCells(layer);
    layer->setTileGID(2, CCPoint(2, 2));
    ASSERT_NE(layer->tileAt(CCPoint(3, 0)), nullptr);
    layer->setTileGID(2, CCPoint(3, 0));
    expectQuadsFollowCells(layer);
    layer->setTileGID(2, CCPoint(3, 0));  // the same GID again changes nothing
    // 16 cells, less five cleared and plus two refilled, leave 14 quads. Changing (3, 0) from 1 to
    // 2 adds none.
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 14u);
    layer->removeAllChildrenWithCleanup(true);
    // Removing all children empties the cells of their tile sprites.
    EXPECT_EQ(layer->tileGIDAt(3, 0), 0u);
    expectQuadsFollowCells(layer);
}

TEST_F(TMXLayerEditTest, VertexZFromTheLayerProperties)
{
    writeTileset("tiles.png", 8, {kRedTile});
    struct Case {
        std::string orientation, value;
        CCPoint cell;
        float z;
    };
    // In the expected values, orthogonal automatic at row 3 of 10 gives -(10 - 3) = -7, and
    // isometric at (1, 2) gives -(10 + 10 - 1 - 2) = -17. A number is used as written, in any
    // cell.
    const std::vector<Case> cases = {
        {"orthogonal", "automatic", CCPoint(0, 3), -7},
        {"orthogonal", "-5", CCPoint(4, 3), -5},
        {"orthogonal", "-5", CCPoint(9, 9), -5},
        {"isometric", "automatic", CCPoint(1, 2), -17},
        {"hexagonal", "automatic", CCPoint(1, 2), 0},  // not defined there: left off
    };
    for (const Case& c : cases) {
        // Cleared so that each load waits for its own report.
        recorder.heard.clear();
        const std::string properties =
            "<properties><property name=\"cc_vertexz\" value=\"" + c.value + "\"/></properties>";
        CCTMXLayer* layer = loadLayer(mapText(tilesetOf("tiles", 1, 8) + layerOf(std::vector<uint32_t>(100, 1), 10,
                                                                                   10, properties),
                                              c.orientation, 10, 10, 8, 8));
        ASSERT_NE(layer, nullptr) << c.orientation;
        CCSprite* tile = layer->tileAt(c.cell);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getVertexZ(), c.z) << c.orientation << " " << c.value;
        director()->getRunningScene()->addChild(layer);
        frame();  // draws with the alpha test when automatic
        // Removed with cleanup, so the next case's layer is the only one drawn.
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(TMXLayerEditTest, CellsOfAnotherTilesetGetNoQuad)
{
    writeTileset("low.png", 8, {kRedTile});
    writeTileset("high.png", 8, {kBlueTile});
    // Tileset "low" starts at GID 1 and "high" at GID 3; the cells hold 1, 3 and two empties.
    CCTMXLayer* layer = loadLayer(mapText(tilesetOf("low", 1, 8) + tilesetOf("high", 3, 8) + layerOf({1, 3, 0, 0}, 2, 2),
                                          "orthogonal", 2, 2, 8, 8));
    ASSERT_NE(layer, nullptr);
    // The layer takes "high", so only the cell holding 3 gets a quad.
    EXPECT_EQ(layer->getTileSet()->m_sName, "high");
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 1u);
    EXPECT_EQ(layer->tileGIDAt(0, 0), 1u);
    // The cell still reads GID 1 but gives no sprite.
    EXPECT_EQ(layer->tileAt(CCPoint(0, 0)), nullptr);
    // Setting a GID of "high" into that cell gives it a sprite and a quad.
    layer->setTileGID(3, CCPoint(0, 0));
    EXPECT_NE(layer->tileAt(CCPoint(0, 0)), nullptr);
    expectQuadsFollowCells(layer);
}
