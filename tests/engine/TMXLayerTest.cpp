// Tile layers without an image: cell geometry, GID lookups and misuse. Layers that draw are
// tested under gl/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertText.h"
#include "CCAutoreleasePool.h"
#include "CCSprite.h"
#include "CCTMXLayer.h"
#include "CCTMXTiledMap.h"
#include "CCTMXXMLParser.h"
#include "TMXTestFiles.h"

using namespace core2d;
using vqtest::show;

namespace {

// TearDown pops the autorelease pool, which releases the map infos, layer infos and layers each
// test autoreleased.
class TMXLayerTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::getInstance()->pop(); }

    // A layer of width x height cells holding gids, on a map of the orientation and tile size.
    CCTMXLayer* makeLayer(int orientation, float width, float height, float tileWidth, float tileHeight,
                          const std::vector<uint32_t>& gids = {})
    {
        // Passing a null tileset gives a layer without an image. The tile array is
        // value-initialised, so cells past the supplied gids hold 0, and gids beyond width ×
        // height are dropped.
        CCTMXMapInfo* map = new CCTMXMapInfo();
        map->autorelease();
        map->setOrientation(orientation);
        map->setTileSize(CCSize(tileWidth, tileHeight));
        CCTMXLayerInfo* info = new CCTMXLayerInfo();
        info->autorelease();
        info->m_sName = "l";
        info->m_tLayerSize = CCSize(width, height);
        const size_t cells = size_t(width * height);
        info->m_pTiles = new uint32_t[cells]();
        for (size_t i = 0; i < gids.size() && i < cells; ++i)
            info->m_pTiles[i] = gids[i];
        CCTMXLayer* layer = CCTMXLayer::layerWithTilesetInfo(nullptr, info, map);
        layer->setupTiles();
        return layer;
    }
};

}  // namespace

TEST_F(TMXLayerTest, CellPositionsForEachOrientation)
{
    struct Case {
        int orientation;
        float tileWidth, tileHeight;
        CCPoint cell, position;
    };
    // All layers are 10 × 10. Ortho flips y: cell (0,0) sits at y = 9 × 32 = 288. Iso 64 × 32:
    // (9,0) gives x = 32 × (10+9−0−1) = 576 and y = 16 × (20−9−0−2) = 144. Hex moves 24 = 3/4 × 32
    // per column, and the odd column sits 16 lower (272). Orientation 7 gives (0,0).
    const std::vector<Case> cases = {
        {CCTMXOrientationOrtho, 32, 32, CCPoint(0, 0), CCPoint(0, 288)},
        {CCTMXOrientationOrtho, 32, 32, CCPoint(9, 9), CCPoint(288, 0)},
        {CCTMXOrientationIso, 64, 32, CCPoint(0, 0), CCPoint(288, 288)},
        {CCTMXOrientationIso, 64, 32, CCPoint(9, 0), CCPoint(576, 144)},
        {CCTMXOrientationHex, 32, 32, CCPoint(1, 0), CCPoint(24, 272)},
        {CCTMXOrientationHex, 32, 32, CCPoint(2, 0), CCPoint(48, 288)},
        {7, 32, 32, CCPoint(3, 3), CCPoint(0, 0)},
    };
    for (const Case& c : cases) {
        CCTMXLayer* layer = makeLayer(c.orientation, 10, 10, c.tileWidth, c.tileHeight);
        EXPECT_EQ(show(layer->positionAt(c.cell)), show(c.position)) << c.orientation << " " << show(c.cell);
    }
}

TEST_F(TMXLayerTest, LayerOffsetsFollowTheOrientation)
{
    struct Case {
        int orientation;
        CCPoint offset, position;
    };
    // Tiles are 32 × 16. Ortho gives (2 × 32, −1 × 16). Iso gives x = 16 × (2−1) = 16 and y = −8 ×
    // (2+1) = −24. The content size is the single cell.
    const std::vector<Case> cases = {
        {CCTMXOrientationOrtho, CCPoint(2, 1), CCPoint(64, -16)},
        {CCTMXOrientationIso, CCPoint(2, 1), CCPoint(16, -24)},
        {CCTMXOrientationHex, CCPoint(2, 1), CCPoint(0, 0)},  // not defined there: ignored
    };
    for (const Case& c : cases) {
        CCTMXMapInfo* map = new CCTMXMapInfo();
        map->autorelease();
        map->setOrientation(c.orientation);
        map->setTileSize(CCSize(32, 16));
        CCTMXLayerInfo* info = new CCTMXLayerInfo();
        info->autorelease();
        info->m_tLayerSize = CCSize(1, 1);
        info->m_pTiles = new uint32_t[1]();
        info->m_tOffset = c.offset;
        CCTMXLayer* layer = CCTMXLayer::layerWithTilesetInfo(nullptr, info, map);
        EXPECT_EQ(show(layer->getPosition()), show(c.position)) << c.orientation;
        EXPECT_EQ(show(layer->getContentSize()), show(CCSize(32, 16)));
    }
}

TEST_F(TMXLayerTest, GIDLookupsStayInsideTheLayer)
{
    CCTMXLayer* layer = makeLayer(CCTMXOrientationOrtho, 3, 2, 32, 32, {1, 2, 3, 4, 5, 6});
    // Cells are stored row by row at y × 3 + x, so (2,1) reads index 5, holding 6.
    EXPECT_EQ(layer->tileGIDAt(2, 1), 6u);
    EXPECT_EQ(layer->tileGIDAt(3, 0), 0u);  // x equal to the width
    EXPECT_EQ(layer->tileGIDAt(0, 2), 0u);
    // The point overloads expect x = −1 to read the first cell, fractions to drop (1.9, 1.2 reads
    // cell (1,1) = 5), and a far-out x to read 0.
    EXPECT_EQ(layer->tileGIDAt(CCPoint(-1, 0)), 1u);
    EXPECT_EQ(layer->tileGIDAt(CCPoint(1.9f, 1.2f)), 5u);
    EXPECT_EQ(layer->tileGIDAt(CCPoint(1e12f, 0)), 0u);
    // Without an image the layer draws nothing and has no tile sprites, but keeps its cells.
    EXPECT_EQ(layer->getTexture(), nullptr);
    EXPECT_EQ(layer->tileAt(CCPoint(0, 0)), nullptr);
    // Without sprites, setting and removing still change the stored gid, and draw() returns
    // without a texture.
    layer->setTileGID(9, CCPoint(1, 1));
    EXPECT_EQ(layer->tileGIDAt(1, 1), 9u);
    layer->removeTileAt(CCPoint(1, 1));
    EXPECT_EQ(layer->tileGIDAt(1, 1), 0u);
    layer->draw();

    // After releaseMap, every lookup reads 0.
    layer->releaseMap();
    for (unsigned int y = 0; y < 2; ++y)
        for (unsigned int x = 0; x < 3; ++x)
            EXPECT_EQ(layer->tileGIDAt(x, y), 0u);
}

TEST_F(TMXLayerTest, MisuseStopsTheProgram)
{
    CCTMXLayer* layer = makeLayer(CCTMXOrientationOrtho, 2, 2, 32, 32, {1, 1, 1, 1});
    // EXPECT_CC_ASSERT expects the call to stop the program with exactly this condition text.
    const char* inside = "pos.x < m_tLayerSize.width && pos.y < m_tLayerSize.height && pos.x >=0 && pos.y >=0";
    EXPECT_CC_ASSERT(layer->tileAt(CCPoint(2, 0)), inside);
    EXPECT_CC_ASSERT(layer->setTileGID(1, CCPoint(0, -1)), inside);
    EXPECT_CC_ASSERT(layer->removeTileAt(CCPoint(0, 2)), inside);
    EXPECT_CC_ASSERT(layer->addChild(CCNode::node(), 0, 0), "0");
    layer->releaseMap();
    // Once the map is released, tileAt asserts that its arrays are gone.
    EXPECT_CC_ASSERT(layer->tileAt(CCPoint(0, 0)), "m_pTiles && m_pAtlasIndexArray");
    // An empty file name fails the non-empty check before anything is read.
    EXPECT_CC_ASSERT((new CCTMXTiledMap())->initWithTMXFile(""), "tmxFile != __null && strlen(tmxFile)>0");
}
