/*
 * Checks how SCTexture2D builds textures. A content-size texture is rounded up to power-of-two
 * sides, uses RGBA4444, starts cleared to zero and can have its kept pixels copied back out. A
 * text texture packs each glyph into its own rectangle, records line breaks as empty nodes and
 * wraps rows at the power-of-two width. The fixture sizes the viewport from the overridable view
 * size so that drawn glyphs can be read back with readPixel. TearDown resets the maximum texture
 * size so that a limit set by one test does not carry into later tests.
 */
#include <GLES/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "DirectorFixture.h"
#include "SCTexture2D.h"

using namespace core2d;
using VIZeridu::SCTexture2D;
using VIZeridu::stStringTextureNode;

namespace {

class SCTexture2DTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        vqtest::DirectorFixture::SetUp();
        // viewWidth and viewHeight are virtual, so the narrow-window subclass's 128 x 128 takes
        // effect here.
        setViewportSize(viewWidth(), viewHeight());
    }
    void TearDown() override
    {
        // Undoes the 64-pixel limit the first test sets before the next test starts.
        CCTexture2D::setMaxTextureSize(0);
        vqtest::DirectorFixture::TearDown();
    }

    // Every glyph lies inside the texture, below the content's bottom edge (rows wrap at the
    // power-of-two width, which may pass the content's right edge), and no two overlap.
    void expectPackedInside(SCTexture2D& texture)
    {
        // The width bound is pixelsWide rather than the content width, because rows wrap at the
        // power-of-two width; the height bound is the content height.
        const CCSize content(float(texture.getPixelsWide()), texture.getContentSizeInPixels().height);
        const std::vector<stStringTextureNode>& nodes = texture.getStringNodes();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const CCRect& r = nodes[i].rect;
            if (nodes[i].isLineBreak)
                continue;
            EXPECT_GT(r.size.width, 0);
            EXPECT_LE(r.origin.x + r.size.width, content.width) << "glyph " << i;
            EXPECT_LE(r.origin.y + r.size.height, content.height) << "glyph " << i;
            for (size_t k = 0; k < i; ++k) {
                const CCRect& o = nodes[k].rect;
                // Half-open test, so rectangles that only share an edge do not count as
                // overlapping: o at x 0 width 10 and r at x 10 gives 10 < 10, which is false.
                const bool overlap = o.origin.x < r.origin.x + r.size.width && r.origin.x < o.origin.x + o.size.width &&
                                     o.origin.y < r.origin.y + r.size.height && r.origin.y < o.origin.y + o.size.height;
                // Line-break nodes have zero rectangles and are skipped on both sides of the pair.
                EXPECT_FALSE(!nodes[k].isLineBreak && overlap) << "glyphs " << k << " and " << i;
            }
        }
    }
};

// A window exactly a power of two wide, so rows wrap at the window width itself.
class SCTexture2DNarrowWindowTest : public SCTexture2DTest {
protected:
    int viewWidth() const override { return 128; }
    int viewHeight() const override { return 128; }
};

}  // namespace

TEST_F(SCTexture2DTest, ContentSizeTexturesAreClearedSixteenBitPowersOfTwo)
{
    SCTexture2D* texture = new SCTexture2D();
    texture->setKeepData(true);
    ASSERT_TRUE(texture->initWithContentSize(CCSize(100, 30)));
    EXPECT_NE(texture->getName(), 0u);
    // 100 x 30 rounds up to 128 x 32, so maxS is 100/128 = 0.78125 and maxT is 30/32 = 0.9375.
    EXPECT_EQ(texture->getPixelsWide(), 128u);
    EXPECT_EQ(texture->getPixelsHigh(), 32u);
    EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 100.0f / 128);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 30.0f / 32);
    EXPECT_TRUE(texture->getHasPremultipliedAlpha());
    ASSERT_NE(texture->getTexData(), nullptr);
    const auto* kept = static_cast<const uint16_t*>(texture->getTexData());
    // All 128 * 32 = 4096 kept 16-bit pixels must be zero.
    EXPECT_EQ(std::vector<uint16_t>(kept, kept + 128 * 32), std::vector<uint16_t>(128 * 32, 0));

    // The kept pixels can be copied back out.
    std::vector<uint16_t> out(4, 0xBEEF);
    // This block covers x 126..127 and y 30..31, inside the texture but outside the 100 x 30
    // content. The 0xBEEF prefill shows that all four values were written.
    SCTexture2D::getRectDataFromTexture(texture, CCRect(126, 30, 2, 2), out.data());
    EXPECT_EQ(out, std::vector<uint16_t>(4, 0));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    texture->release();

    CCTexture2D::setMaxTextureSize(64);
    SCTexture2D* big = new SCTexture2D();
    // Width 65 would need a 128-wide texture, which is over the limit of 64, so init fails and no
    // GL name is made.
    EXPECT_FALSE(big->initWithContentSize(CCSize(65, 1)));
    EXPECT_EQ(big->getName(), 0u);
    big->release();
}

TEST_F(SCTexture2DTest, TextIsPackedGlyphByGlyphWithLineBreakNodes)
{
    SCTexture2D* texture = new SCTexture2D();
    // The \r and \n each become a break node, giving a, b, \r, \n, c as five nodes.
    ASSERT_TRUE(texture->initWithTextString("ab\r\nc", "", 20));
    const std::vector<stStringTextureNode>& nodes = texture->getStringNodes();
    ASSERT_EQ(nodes.size(), 5u);
    const bool breaks[] = {false, false, true, true, false};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(nodes[i].isLineBreak, breaks[i]) << i;
    EXPECT_TRUE(CCRect::CCRectEqualToRect(nodes[2].rect, CCRectZero));
    // One row, side by side.
    EXPECT_EQ(nodes[0].rect.origin.x, 0);
    EXPECT_EQ(nodes[1].rect.origin.x, nodes[0].rect.size.width);
    // The break nodes do not start a new row, so c sits right after b.
    EXPECT_EQ(nodes[4].rect.origin.x, nodes[1].rect.origin.x + nodes[1].rect.size.width);
    for (size_t i : {0, 1, 4})
        EXPECT_EQ(nodes[i].rect.origin.y, 0);
    EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(texture->getContentSizeInPixels().width, nodes[4].rect.origin.x + nodes[4].rect.size.width);
    expectPackedInside(*texture);

    // Each glyph's pixels sit in its own rectangle (texture rows run from the top, drawn at
    // the top), and nothing lies to the right of the last glyph.
    texture->drawAtPoint(CCPoint(0, 0));
    const int high = int(texture->getContentSizeInPixels().height);
    for (size_t i : {0, 1, 4}) {
        const CCRect& r = nodes[i].rect;
        int lit = 0;
        for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); ++x)
            for (int y = high - int(r.origin.y + r.size.height); y < high - int(r.origin.y); ++y)
                lit += readPixel(x, y).a > 0;
        EXPECT_GT(lit, 4) << "glyph " << i;
    }
    int beyond = 0;
    // Scans from the end of c up to the full power-of-two width.
    for (int x = int(nodes[4].rect.origin.x + nodes[4].rect.size.width); x < int(texture->getPixelsWide()); ++x)
        for (int y = 0; y < high; ++y)
            beyond += readPixel(x, y).a > 0;
    EXPECT_EQ(beyond, 0);

    // Again, with a TAB: the list starts afresh and the TAB leaves no node.
    ASSERT_TRUE(texture->initWithTextString("a\tb", "", 20));
    EXPECT_EQ(texture->getStringNodes().size(), 2u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    texture->release();
}

TEST_F(SCTexture2DTest, TextWithoutGlyphsMakesNoTexture)
{
    SCTexture2D texture;
    // Only break nodes are produced, so init fails but the two nodes stay listed.
    EXPECT_FALSE(texture.initWithTextString("\r\n\t", "", 20));
    EXPECT_EQ(texture.getStringNodes().size(), 2u);
    EXPECT_EQ(texture.getName(), 0u);
    EXPECT_FALSE(texture.initWithTextString(nullptr, "", 20));
    EXPECT_TRUE(texture.getStringNodes().empty());
}

TEST_F(SCTexture2DTest, TextWiderThanTheWindowWrapsAtThePowerOfTwoWidth)
{
    SCTexture2D* texture = new SCTexture2D();
    const std::string text(60, 'W');
    ASSERT_TRUE(texture->initWithTextString(text.c_str(), "", 24));
    // The 480-pixel content rounds up to a 512-wide texture.
    EXPECT_EQ(texture->getContentSizeInPixels().width, 480);
    EXPECT_EQ(texture->getPixelsWide(), 512u);
    const std::vector<stStringTextureNode>& nodes = texture->getStringNodes();
    ASSERT_EQ(nodes.size(), 60u);
    float lastRow = 0;
    for (const stStringTextureNode& n : nodes) {
        EXPECT_LE(n.rect.origin.x + n.rect.size.width, 512);
        lastRow = std::max(lastRow, n.rect.origin.y);
    }
    // A nonzero origin y shows that at least one glyph was moved to a later row.
    EXPECT_GT(lastRow, 0);
    expectPackedInside(*texture);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    texture->release();
}

TEST_F(SCTexture2DNarrowWindowTest, EveryLengthOfWrappedTextFitsItsTexture)
{
    // Rows wrap where the next glyph no longer fits, so they hold less than the window width;
    // the texture must still be tall enough for the last row.
    for (int length = 4; length <= 40; length += 3) {
        SCTexture2D* texture = new SCTexture2D();
        const std::string text(size_t(length), 'M');
        ASSERT_TRUE(texture->initWithTextString(text.c_str(), "", 30)) << length;
        ASSERT_EQ(texture->getStringNodes().size(), size_t(length));
        expectPackedInside(*texture);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << length;
        texture->release();
    }
}
