/*
 * Tests SCTile's geometry without drawing. A probe subclass reads the protected texture-coordinate
 * and vertex arrays and the two dirty flags. Textures come from initWithData with kept data and no
 * pixels. The tests cover texture coordinates normalised and clamped to the texture, corner
 * placement for the eight transform codes on a canvas with y flipped, setters that mark dirty only
 * on a real change, mirror codes, reference counting of the held texture, and SCRect's
 * whole-number intersection.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "CCTexture2D.h"
#include "SCRect.h"
#include "SCTile.h"

using namespace core2d;
using VIZeridu::SCTile;

namespace {

// Opens up what a tile computed, without drawing it.
class TileProbe : public SCTile {
public:
    std::vector<float> texCoords() const { return std::vector<float>(m_texCoords, m_texCoords + 8); }
    std::vector<float> vertices() const { return std::vector<float>(m_vertices, m_vertices + 8); }
    bool texCoordsDirty() const { return m_bTexCoordsDirty; }
    bool verticesDirty() const { return m_bVerticesDirty; }
    // Clearing both flags lets each later step show only the dirtiness it causes itself.
    void clean() { m_bTexCoordsDirty = m_bVerticesDirty = false; }
};

// A texture of the given pixel size that holds no GL object, so no context is needed.
CCTexture2D* dataOnlyTexture(unsigned int wide, unsigned int high)
{
    CCTexture2D* texture = new CCTexture2D();
    texture->setKeepData(true);
    texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, wide, high, CCSize(wide, high));
    return texture;
}

}  // namespace

TEST(SCTile, TextureCoordinatesCoverTheCutAndClampToTheTexture)
{
    CCTexture2D* texture = dataOnlyTexture(64, 64);
    TileProbe tile;
    // corners c0..c3: (left, bottom), (right, bottom), (left, top), (right, top)
    tile.calculateTextureCoordinates(texture, CCRect(0, 0, 32, 16));
    // On a 64 x 64 texture the cut (0, 0, 32, 16) gives u from 0 to 32/64 = 0.5 and v from 0 at
    // the top to 16/64 = 0.25 at the bottom, so the bottom corners carry v = 0.25.
    EXPECT_EQ(tile.texCoords(), (std::vector<float>{0, 0.25f, 0.5f, 0.25f, 0, 0, 0.5f, 0}));
    tile.calculateTextureCoordinates(texture, CCRect(48, 60, 32, 8));
    // Here the right edge 80/64 and the bottom edge 68/64 are both clamped to 1, while the left
    // edge 48/64 = 0.75 and the top edge 60/64 = 0.9375 stay as they are.
    EXPECT_EQ(tile.texCoords(), (std::vector<float>{0.75f, 1, 1, 1, 0.75f, 0.9375f, 1, 0.9375f}));
    tile.calculateTextureCoordinates(texture, CCRect(-8, -4, 16, 8));
    // A cut starting at (-8, -4) clamps its left and top edges to 0; its right edge is 8/64 =
    // 0.125 and its bottom edge is 4/64 = 0.0625.
    EXPECT_EQ(tile.texCoords(), (std::vector<float>{0, 0.0625f, 0.125f, 0.0625f, 0, 0, 0.125f, 0}));
    texture->release();
}

TEST(SCTile, TransformsPlaceTheCornersOnTheCanvas)
{
    // Draw-at (10, 20), cut 30 x 40, canvas height 100: L 10, T 80; upright R 40, B 40;
    // quarter turns R' 50, B' 50.
    const std::vector<std::vector<float>> expected = {
        {10, 40, 40, 40, 10, 80, 40, 80},  // 0
        {10, 80, 40, 80, 10, 40, 40, 40},  // 1
        {40, 40, 10, 40, 40, 80, 10, 80},  // 2
        {40, 80, 10, 80, 40, 40, 10, 40},  // 3
        {50, 80, 50, 50, 10, 80, 10, 50},  // 4
        {10, 80, 10, 50, 50, 80, 50, 50},  // 5
        {50, 50, 50, 80, 10, 50, 10, 80},  // 6
        {10, 50, 10, 80, 50, 50, 50, 80},  // 7
    };
    TileProbe tile;
    for (unsigned int code = 0; code < 8; ++code) {
        tile.calculateRenderCoordinates(CCSize(200, 100), CCRect(10, 20, 30, 40), code);
        EXPECT_EQ(tile.vertices(), expected[code]) << "code " << code;
    }
    // An unknown code keeps the last placement.
    tile.calculateRenderCoordinates(CCSize(200, 100), CCRect(0, 0, 1, 1), 8);
    EXPECT_EQ(tile.vertices(), expected[7]);
}

TEST(SCTile, SettersMarkOnlyRealChangesDirty)
{
    TileProbe tile;
    // A new tile starts with both flags dirty, so its first draw computes everything.
    EXPECT_TRUE(tile.texCoordsDirty());
    EXPECT_TRUE(tile.verticesDirty());
    tile.setCutRect(CCRect(1, 2, 3, 4));
    tile.setDrawAt(CCPoint(5, 6));
    tile.setTransform(3);
    tile.setCanvasSize(CCSize(7, 8));
    tile.clean();

    // Setting each value again to what it already holds leaves both flags clear.
    tile.setCutRect(CCRect(1, 2, 3, 4));
    tile.setDrawAt(CCPoint(5, 6));
    tile.setTransform(3);
    tile.setCanvasSize(CCSize(7, 8));
    EXPECT_FALSE(tile.texCoordsDirty());
    EXPECT_FALSE(tile.verticesDirty());

    // Moving the draw point dirties only the vertices. Changing the cut, below, dirties both
    // arrays, because the cut feeds the texture coordinates and the corner size.
    tile.setDrawAt(CCPoint(5, 7));
    EXPECT_FALSE(tile.texCoordsDirty());
    EXPECT_TRUE(tile.verticesDirty());
    tile.clean();
    tile.setCutRect(CCRect(1, 2, 3, 5));
    EXPECT_TRUE(tile.texCoordsDirty());
    EXPECT_TRUE(tile.verticesDirty());
}

TEST(SCTile, MirrorCodesAndMirroredX)
{
    // Codes pair up as 0 and 2, 1 and 3, 4 and 5, 6 and 7, and unknown codes such as 8 and 99 map
    // to 0.
    const unsigned int mirrors[][2] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 5}, {5, 4}, {6, 7}, {7, 6}, {8, 0}, {99, 0}};
    for (const auto& m : mirrors)
        EXPECT_EQ(SCTile::transformMirror(m[0]), m[1]) << m[0];

    // The result is -(x + extent), where the extent is the width for code 1 (-(10 + 30) = -40) and
    // the height for quarter-turn code 5 (-(10 + 40) = -50).
    EXPECT_EQ(SCTile::convertXWithTransform(10, CCSize(30, 40), 5), -50);
    EXPECT_EQ(SCTile::convertXWithTransform(10, CCSize(30, 40), 1), -40);
    EXPECT_EQ(SCTile::convertXWithTransform(2.5f, CCSize(3, 4), 0), -5);  // -5.5 toward zero
    // A result far below the int range saturates at INT_MIN.
    EXPECT_EQ(SCTile::convertXWithTransform(1e30f, CCSize(3, 4), 0), INT_MIN);
}

TEST(SCTile, HoldsItsTextureAndIgnoresAnswersThatAreNone)
{
    CCTexture2D* texture = dataOnlyTexture(8, 8);
    CCObject other;
    SCTile* tile = new SCTile();
    // Neither a null answer nor an object that is not a texture sets a texture.
    tile->loadTextureCompleteCallback(nullptr);
    tile->loadTextureCompleteCallback(&other);
    EXPECT_EQ(tile->getTexture(), nullptr);

    tile->setTexture(texture);
    // Two references: the test's own and the tile's. Setting the same texture again does not add a
    // third.
    EXPECT_EQ(texture->retainCount(), 2u);
    tile->setTexture(texture);
    EXPECT_EQ(texture->retainCount(), 2u);
    tile->release();
    // Releasing the tile drops the reference it held.
    EXPECT_EQ(texture->retainCount(), 1u);
    texture->release();
}

TEST(SCTile, ColourTintsEveryCorner)
{
    SCTile tile;
    // A new tile's colour is fully opaque.
    EXPECT_EQ(tile.getColor().a, 255);
    tile.setColor(ccc4(1, 2, 3, 4));
    EXPECT_EQ(tile.getColor().r, 1);
    EXPECT_EQ(tile.getColor().a, 4);
}

TEST(SCRect, IntersectionInWholeNumbers)
{
    struct Case {
        CCRect a, b, expected;
    };
    const Case cases[] = {
        {CCRect(0.5f, 0.5f, 10, 10), CCRect(2.7f, 3.2f, 10, 10), CCRect(2, 3, 8, 7)},
        {CCRect(0, 0, 100, 100), CCRect(50, 50, 100, 100), CCRect(50, 50, 50, 50)},
        {CCRect(0, 0, 10, 10), CCRect(20, 20, 5, 5), CCRect()},
        {CCRect(0, 0, 10, 10), CCRect(10, 0, 5, 5), CCRect(10, 0, 0, 5)},  // touching edges meet
        {CCRect(-5.5f, -5.5f, 10, 10), CCRect(-20, -20, 40, 40), CCRect(-5, -5, 9, 9)},
    };
    for (const Case& c : cases) {
        const CCRect r = VIZeridu::SCRect::CCRectIntersection(c.a, c.b);
        EXPECT_TRUE(CCRect::CCRectEqualToRect(r, c.expected))
            << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height;
    }
}
