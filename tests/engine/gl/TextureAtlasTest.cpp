/*
 * Drives a quad atlas built on a 4 x 4 white texture: quads carry a tag in their z coordinate so
 * that tags() can read back their order after updates, inserts, moves, removals and resizes.
 * Drawing tests put quads at known pixel positions and read the framebuffer to check which index
 * range was drawn and uploaded. Other tests cover an atlas of capacity zero that grows later, an
 * atlas with more vertices than 16-bit indices can address, and a file that cannot be loaded.
 */
#include <GLES/gl.h>

#include <string>
#include <vector>

#include "AssertText.h"
#include "CCAutoreleasePool.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "GLFixture.h"

using namespace core2d;
using vqtest::Rgba;

namespace {

// A quad covering the pixel square at (x, y) of the given side, in one colour; z tags it.
ccV3F_C4B_T2F_Quad quadAt(float x, float y, float side, ccColor4B colour, float tag = 0)
{
    ccV3F_C4B_T2F_Quad q;
    // Texture v runs from 1 at the bottom corners to 0 at the top ones, and every corner carries
    // the same tag in z.
    q.bl = {{x, y, tag}, colour, {0, 1}};
    q.br = {{x + side, y, tag}, colour, {1, 1}};
    q.tl = {{x, y + side, tag}, colour, {0, 0}};
    q.tr = {{x + side, y + side, tag}, colour, {1, 0}};
    return q;
}

class TextureAtlasTest : public vqtest::GLFixture {
protected:
    void SetUp() override
    {
        vqtest::GLFixture::SetUp();
        // Sixteen RGBA8888 texels of four bytes each, all 0xFF, so a drawn pixel shows the quad's
        // vertex colour.
        const std::string white(4 * 4 * 4, '\xFF');
        texture = new CCTexture2D();
        texture->initWithData(white.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    }
    void TearDown() override
    {
        // Atlases from textureAtlasWithTexture are autoreleased, so draining the pool frees them
        // before the fixture's own texture reference goes and before GL is torn down.
        CCPoolManager::getInstance()->getCurReleasePool()->clear();  // the atlases, while GL is current
        texture->release();
        vqtest::GLFixture::TearDown();
    }
    // Reads the z of each quad's top-left corner, up to getTotalQuads, as an int to give the
    // current order of tags.
    std::vector<int> tags(CCTextureAtlas* atlas)
    {
        std::vector<int> out;
        for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i)
            out.push_back(int(atlas->getQuads()[i].tl.vertices.z));
        return out;
    }
    CCTexture2D* texture = nullptr;
};

const ccColor4B kQuadRed = {255, 0, 0, 255};

}  // namespace

TEST_F(TextureAtlasTest, QuadsAreUpdatedInsertedMovedAndRemovedInPlace)
{
    CCTextureAtlas* atlas = CCTextureAtlas::textureAtlasWithTexture(texture, 10);
    ASSERT_NE(atlas, nullptr);
    // One reference from the fixture's new and one taken by the atlas.
    EXPECT_EQ(texture->retainCount(), 2u);
    ccV3F_C4B_T2F_Quad q = quadAt(0, 0, 1, kQuadRed, 5);
    atlas->updateQuad(&q, 5);
    // Updating index 5 of an empty atlas raises the quad count to index + 1.
    EXPECT_EQ(atlas->getTotalQuads(), 6u);

    atlas->removeAllQuads();
    for (int i = 0; i < 8; ++i) {
        q = quadAt(0, 0, 1, kQuadRed, float(i));
        atlas->insertQuad(&q, unsigned(i));  // appending moves nothing
    }
    // Moving the quad at 2 to 5 shifts tags 3, 4 and 5 down one place.
    atlas->insertQuadFromIndex(2, 5);
    EXPECT_EQ(tags(atlas), (std::vector<int>{0, 1, 3, 4, 5, 2, 6, 7}));
    atlas->insertQuadFromIndex(5, 2);
    EXPECT_EQ(tags(atlas), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    q = quadAt(0, 0, 1, kQuadRed, 9);
    atlas->insertQuad(&q, 1);
    EXPECT_EQ(tags(atlas), (std::vector<int>{0, 9, 1, 2, 3, 4, 5, 6, 7}));
    // Removing index 0 shifts every quad down, so the next removal of index 7 drops the last quad,
    // tag 7.
    atlas->removeQuadAtIndex(0);
    atlas->removeQuadAtIndex(7);
    EXPECT_EQ(tags(atlas), (std::vector<int>{9, 1, 2, 3, 4, 5, 6}));

    // Shrinking below the quad count keeps only the first four quads.
    ASSERT_TRUE(atlas->resizeCapacity(4));
    EXPECT_EQ(atlas->getCapacity(), 4u);
    EXPECT_EQ(tags(atlas), (std::vector<int>{9, 1, 2, 3}));
    ASSERT_TRUE(atlas->resizeCapacity(20));
    EXPECT_EQ(tags(atlas), (std::vector<int>{9, 1, 2, 3}));

    EXPECT_CC_ASSERT(atlas->updateQuad(&q, 20), "index >= 0 && index < m_uCapacity");
    // With four quads, new index 4 equals the quad count and trips the assertion.
    EXPECT_CC_ASSERT(atlas->insertQuadFromIndex(0, 4), "newIndex >= 0 && newIndex < m_uTotalQuads");
    EXPECT_CC_ASSERT(atlas->removeQuadAtIndex(4), "index < m_uTotalQuads");
}

TEST_F(TextureAtlasTest, DrawsTheRequestedRangeOfQuads)
{
    CCTextureAtlas* atlas = CCTextureAtlas::textureAtlasWithTexture(texture, 10);
    for (int i = 0; i < 10; ++i) {
        // Quad i covers x from i*10 to i*10 + 8, with red i*20: quad 2 is at 20..28 with red 40,
        // quad 4 at 40..48 with red 80.
        ccV3F_C4B_T2F_Quad q = quadAt(float(i * 10), 0, 8, {uint8_t(i * 20), 255, 0, 255});
        atlas->updateQuad(&q, unsigned(i));
    }
    // Draws indices 2, 3 and 4, so x = 14 (quad 1) and x = 54 (quad 5) stay clear.
    atlas->drawNumberOfQuads(3, 2);
    EXPECT_EQ(readPixel(14, 4), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(readPixel(24, 4), (Rgba{40, 255, 0, 255}));
    EXPECT_EQ(readPixel(44, 4), (Rgba{80, 255, 0, 255}));
    EXPECT_EQ(readPixel(54, 4), (Rgba{0, 0, 0, 0}));

    // The upload after a change covers only the range drawn.
    setViewportSize(256, 256);
    CCTextureAtlas* fresh = CCTextureAtlas::textureAtlasWithTexture(texture, 10);
    for (int i = 0; i < 10; ++i) {
        ccV3F_C4B_T2F_Quad q = quadAt(float(i * 10), 0, 8, kQuadRed);
        fresh->updateQuad(&q, unsigned(i));
    }
    fresh->drawNumberOfQuads(4, 0);
    setViewportSize(256, 256);
    fresh->drawNumberOfQuads(6, 4);
    // Quads 4 to 9 were never uploaded, so nothing shows; the zero also shows the first draw's
    // pixels are gone.
    EXPECT_EQ(countLitPixels(), 0);
    fresh->drawQuads();  // nothing changed: still the old buffer
    // Only the four uploaded 8 x 8 quads show: 4 * 64 pixels.
    EXPECT_EQ(countLitPixels(), 4 * 64);
}

TEST_F(TextureAtlasTest, AnEmptyAtlasDrawsNothingAndGrowsLater)
{
    CCTextureAtlas* atlas = CCTextureAtlas::textureAtlasWithTexture(texture, 0);
    ASSERT_NE(atlas, nullptr);
    atlas->drawQuads();
    EXPECT_EQ(countLitPixels(), 0);
    ASSERT_TRUE(atlas->resizeCapacity(2));
    ccV3F_C4B_T2F_Quad q = quadAt(3, 3, 2, kQuadRed);
    atlas->insertQuad(&q, 0);
    atlas->drawQuads();
    EXPECT_EQ(readPixel(4, 4), (Rgba{255, 0, 0, 255}));
    // The quad at (3, 3) with side 2 covers pixels 3..4 in each axis: four pixels.
    EXPECT_EQ(countLitPixels(), 4);
}

TEST_F(TextureAtlasTest, QuadsPastSixteenBitIndicesDrawWhereTheyBelong)
{
    // 16394 quads of four vertices each give more than 65536 vertices, so the last quads' vertex
    // indices do not fit in 16 bits.
    const unsigned int count = 16384 + 10;
    CCTextureAtlas* atlas = CCTextureAtlas::textureAtlasWithTexture(texture, count);
    ASSERT_NE(atlas, nullptr);
    for (unsigned int i = 0; i < count; ++i) {
        ccV3F_C4B_T2F_Quad q = quadAt(-10, -10, 1, kQuadRed);  // off screen
        atlas->updateQuad(&q, i);
    }
    ccV3F_C4B_T2F_Quad first = quadAt(0, 0, 2, kQuadRed);
    ccV3F_C4B_T2F_Quad last = quadAt(100, 100, 2, {0, 0, 255, 255});
    atlas->updateQuad(&first, 0);
    atlas->updateQuad(&last, count - 1);
    atlas->drawQuads();
    EXPECT_EQ(readPixel(101, 101), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(readPixel(1, 1), (Rgba{255, 0, 0, 255}));
    // Four pixels from each 2 x 2 quad; all other quads sit at -10, off screen.
    EXPECT_EQ(countLitPixels(), 8);
}

TEST_F(TextureAtlasTest, AtlasFromAMissingFileIsNull)
{
    EXPECT_EQ(CCTextureAtlas::textureAtlasWithFile("/nonexistent/atlas.png", 4), nullptr);
}
