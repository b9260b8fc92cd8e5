// Tile maps read from TGA images: one quad per non-empty cell in column order, tiles picked by
// the red value with half-texel insets, cells rewritten in place, maps that cannot be read
// refused, and the map drawn at scale 1 and 2.
#include <string>
#include <vector>

#include "AssertText.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "CCTileMapAtlas.h"
#include "DirectorFixture.h"
#include "NodeGLFixture.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;
using namespace vqtest;

namespace {

// Colours of the eight tiles of the tile image, four to a row, tile 0 at the top left.
const std::vector<Rgba> kTiles = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},   {255, 255, 0, 255},
                                  {255, 0, 255, 255}, {0, 255, 255, 255}, {128, 64, 32, 255}, {255, 255, 255, 255}};

// A tile image of 4 x 2 tiles of tile x tile pixels, opaque RGB.
std::string tilePng(int tile)
{
    std::vector<unsigned char> data;
    for (int y = 0; y < 2 * tile; ++y)
        for (int x = 0; x < 4 * tile; ++x) {
            const Rgba& c = kTiles[(y / tile) * 4 + x / tile];
            data.insert(data.end(), {c.r, c.g, c.b});
        }
    return makePng(4 * tile, 2 * tile, PNG_COLOR_TYPE_RGB, 8, data);
}

struct Cell {
    int x, y;
    unsigned char red;
};

// An uncompressed TGA map of width x height cells, rows from the bottom, every cell 0 but the
// listed ones; pixels are stored blue, green, red (and alpha for 32 bits).
std::string tgaMap(int width, int height, const std::vector<Cell>& cells, int depth = 24, int type = 2)
{
    std::string bytes(18, '\0');
    bytes[2] = char(type);
    bytes[12] = char(width);
    bytes[14] = char(height);
    bytes[16] = char(depth);
    const int bpp = depth / 8;
    std::string pixels(size_t(width) * height * bpp, '\0');
    for (const Cell& c : cells)
        pixels[(size_t(c.y) * width + c.x) * bpp + 2] = char(c.red);
    return bytes + pixels;
}

class TileMapAtlasTest : public DirectorFixture {
protected:
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        DirectorFixture::TearDown();
    }
    CCTileMapAtlas* load(const std::string& map)
    {
        dir.write("tiles.pn", tilePng(16));
        return CCTileMapAtlas::tileMapAtlasWithTileFile(dir.file("tiles.png").c_str(),
                                                        dir.write("map.tga", map).c_str(), 16, 16);
    }
    TestDir dir;
};

}  // namespace

TEST_F(TileMapAtlasTest, NonEmptyCellsBecomeQuadsInColumnOrder)
{
    CCTileMapAtlas* atlas = load(tgaMap(4, 3, {{2, 1, 6}, {0, 2, 1}}));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getQuadsToDraw(), 2u);
    EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(*atlas->getPosToAtlasIndex(), (std::map<std::string, int>{{"0,2", 0}, {"2,1", 1}}));
    EXPECT_FLOAT_EQ(atlas->getContentSize().width, 64);
    EXPECT_FLOAT_EQ(atlas->getContentSize().height, 48);

    // Red 6 with four 16-pixel tiles a row is tile column 2, row 1 of the 64 x 32 image.
    const ccV3F_C4B_T2F_Quad& quad = atlas->getTextureAtlas()->getQuads()[1];
    const float left = 65.0f / 128, top = 33.0f / 64;
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, left);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.v, top);
    EXPECT_FLOAT_EQ(quad.br.texCoords.u, left + 30.0f / 128);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, top + 30.0f / 64);
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, 32);
    EXPECT_FLOAT_EQ(quad.bl.vertices.y, 16);
    EXPECT_FLOAT_EQ(quad.tr.vertices.x, 48);
    EXPECT_FLOAT_EQ(quad.tr.vertices.y, 32);

    // Cells of 32-bit maps are four bytes apart.
    CCTileMapAtlas* wide = load(tgaMap(3, 1, {{2, 0, 1}}, 32));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(*wide->getPosToAtlasIndex(), (std::map<std::string, int>{{"2,0", 0}}));
    EXPECT_FLOAT_EQ(wide->getTextureAtlas()->getQuads()[0].bl.vertices.x, 32);
}

TEST_F(TileMapAtlasTest, SetTileRewritesOnlyCellsThatHaveATile)
{
    CCTileMapAtlas* atlas = load(tgaMap(4, 3, {{2, 1, 6}, {0, 2, 1}}));
    ASSERT_NE(atlas, nullptr);
    const ccV3F_C4B_T2F_Quad* quads = atlas->getTextureAtlas()->getQuads();

    atlas->setTile(ccc3(5, 0, 0), ccg(1, 1));
    EXPECT_EQ(atlas->getTGAInfo()->imageData[(1 * 4 + 1) * 3], 0);
    EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(atlas->getPosToAtlasIndex()->count("1,1"), 0u);

    atlas->setTile(ccc3(3, 7, 9), ccg(2, 1));
    const unsigned char* cell = atlas->getTGAInfo()->imageData + (1 * 4 + 2) * 3;
    EXPECT_EQ(std::vector<int>(cell, cell + 3), (std::vector<int>{3, 7, 9}));
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.u, 97.0f / 128);  // tile column 3
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.v, 1.0f / 64);    // tile row 0
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 32);
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 33.0f / 128);  // the other quad is untouched

    EXPECT_CC_ASSERT(atlas->setTile(ccc3(0, 1, 1), ccg(2, 1)), "tile.r != 0");
    EXPECT_CC_ASSERT(atlas->setTile(ccc3(1, 1, 1), ccg(4, 0)), "position.x < m_pTGAInfo->width");
    EXPECT_CC_ASSERT(atlas->setTile(ccc3(1, 1, 1), ccg(-1, 0)), "position.x >= 0 && position.y >= 0");
    atlas->releaseMap();
    EXPECT_EQ(atlas->getTGAInfo(), nullptr);
    EXPECT_EQ(atlas->getPosToAtlasIndex(), nullptr);
    EXPECT_CC_ASSERT(atlas->setTile(ccc3(1, 1, 1), ccg(0, 2)), "m_pTGAInfo != __null");
    EXPECT_CC_ASSERT(atlas->updateAtlasValues(), "m_pTGAInfo != __null");
}

TEST_F(TileMapAtlasTest, MapsThatCannotBeReadGiveNoAtlas)
{
    const std::string good = tgaMap(2, 2, {{0, 0, 1}});
    struct Case {
        const char* what;
        std::string map;
    };
    const Case cases[] = {
        {"colour-mapped", tgaMap(2, 2, {{0, 0, 1}}, 24, 1)},
        {"16 bits a cell", tgaMap(2, 2, {{0, 0, 1}}, 16)},
        {"8-bit grey", tgaMap(2, 2, {}, 8, 3)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"header only", good.substr(0, 18)},
        {"empty", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(c.map), nullptr) << c.what;
    EXPECT_EQ(CCTileMapAtlas::tileMapAtlasWithTileFile(dir.file("tiles.png").c_str(), dir.file("absent.tga").c_str(),
                                                       16, 16),
              nullptr);
    // A tile image that cannot be read, tiles wider than it, or tiles of no size.
    EXPECT_EQ(CCTileMapAtlas::tileMapAtlasWithTileFile(dir.file("absent.png").c_str(),
                                                       dir.write("good.tga", good).c_str(), 16, 16),
              nullptr);
    EXPECT_EQ(CCTileMapAtlas::tileMapAtlasWithTileFile(dir.file("tiles.png").c_str(), dir.file("good.tga").c_str(),
                                                       128, 16),
              nullptr);
    for (int side : {0, -16})
        EXPECT_EQ(CCTileMapAtlas::tileMapAtlasWithTileFile(dir.file("tiles.png").c_str(), dir.file("good.tga").c_str(),
                                                           16, side),
                  nullptr);
    EXPECT_NE(load(good), nullptr);
}

// -- drawn --

namespace {

class TileMapAtlasDrawTest : public NodeGLFixture {
protected:
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        NodeGLFixture::TearDown();
    }
    TestDir dir;
};

}  // namespace

TEST_P(TileMapAtlasDrawTest, EachCellShowsItsTile)
{
    dir.write("tiles.pn", tilePng(int(16 * scale())));
    CCTileMapAtlas* atlas = CCTileMapAtlas::tileMapAtlasWithTileFile(
        dir.file("tiles.png").c_str(), dir.write("map.tga", tgaMap(4, 3, {{2, 1, 6}, {0, 2, 1}})).c_str(), 16, 16);
    ASSERT_NE(atlas, nullptr);
    EXPECT_FLOAT_EQ(atlas->getContentSize().width, 64);
    atlas->setPosition(CCPoint(10, 10));
    scene->addChild(atlas);
    captureFrame();
    EXPECT_EQ(at(52, 34), kTiles[6]);
    EXPECT_EQ(at(43, 27), kTiles[6]);
    EXPECT_EQ(at(18, 50), kTiles[1]);
    EXPECT_EQ(at(34, 34), kClear);
    EXPECT_EQ(at(18, 18), kClear);
}

INSTANTIATE_TEST_SUITE_P(Scales, TileMapAtlasDrawTest, ::testing::Values(1.0f, 2.0f));
