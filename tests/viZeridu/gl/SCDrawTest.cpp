/*
 * Tests the drawing helpers on the engine's view and reads each result back from the framebuffer
 * pixel by pixel. It covers a scissor stack that clips nested regions to their intersection, and
 * filled rectangles and lines given in points and scaled to pixels. It also checks polygon
 * outlines, textures placed at a point with an optional flip, and tiles drawn from a cut of their
 * texture with a transform and a tint. SetUp sets a pixel projection over the whole view so that
 * drawing coordinates match the pixels read back.
 */
#include <GLES/gl.h>

#include <array>
#include <vector>

#include "CCDirector.h"
#include "CCTexture2D.h"
#include "DirectorFixture.h"
#include "GraphicTestColours.h"
#include "SCDraw.h"
#include "SCTile.h"

using namespace core2d;
using VIZeridu::SCDraw;
using VIZeridu::SCTile;
using namespace vqtest;

namespace {

// Drawing on the engine's view with a pixel projection (origin at the lower-left corner).
class SCDrawTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        vqtest::DirectorFixture::SetUp();
        // Resetting the viewport gives the pixel projection, so at content scale 1 a point at (x,
        // y) lands on the pixel read at (x, y).
        setViewportSize(viewWidth(), viewHeight());
    }

    std::array<GLint, 4> scissorBox() const
    {
        std::array<GLint, 4> box{};
        // Queries the live GL scissor rectangle as x, y, width, height, showing what the stack
        // applied.
        glGetIntegerv(GL_SCISSOR_BOX, box.data());
        return box;
    }

    // Clears the whole viewport to red through the current clip and reports where it landed.
    void clearRed()
    {
        glClearColor(1, 0, 0, 1);
        // glClear honours the scissor test, so only pixels inside the current clip turn red.
        glClear(GL_COLOR_BUFFER_BIT);
        // The clear colour goes back to transparent black, so the clear done when the projection
        // is reset leaves kClear pixels.
        glClearColor(0, 0, 0, 0);
    }

    // A texture of 2 x 2 pixels (top row red, green; bottom row blue, white) sampled exactly.
    CCTexture2D* quadrantTexture()
    {
        const std::vector<unsigned char> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        CCTexture2D* texture = new CCTexture2D();
        texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2));
        // Nearest filtering makes each texel cover whole pixels, so the colours read back exactly.
        texture->setAliasTexParameters();
        return texture;
    }
};

}  // namespace

TEST_F(SCDrawTest, NestedScissorsClipToTheirIntersection)
{
    SCDraw::pushScissor(CCRect(0, 0, 100, 100));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(scissorBox(), (std::array<GLint, 4>{0, 0, 100, 100}));

    SCDraw::pushScissor(CCRect(50, 50, 100, 100));
    // (50,50,100,100) and (0,0,100,100) overlap from 50 to 100 on each axis, giving a 50 by 50 box
    // at (50,50).
    EXPECT_EQ(scissorBox(), (std::array<GLint, 4>{50, 50, 50, 50}));
    clearRed();
    EXPECT_EQ(readPixel(60, 60), kRed);
    // 99 is the last pixel inside the intersection; 40 and 120 lie outside it on either side.
    EXPECT_EQ(readPixel(99, 99), kRed);
    EXPECT_EQ(readPixel(40, 40), kClear);
    EXPECT_EQ(readPixel(120, 120), kClear);

    SCDraw::popScissor();
    // Popping restores the parent's box instead of turning the test off.
    EXPECT_EQ(scissorBox(), (std::array<GLint, 4>{0, 0, 100, 100}));
    clearRed();
    EXPECT_EQ(readPixel(40, 40), kRed);
    EXPECT_EQ(readPixel(120, 120), kClear);

    SCDraw::popScissor();
    // Popping the last entry turns scissoring off, so the whole view clears.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    clearRed();
    EXPECT_EQ(readPixel(120, 120), kRed);
}

TEST_F(SCDrawTest, ANestedScissorOutsideItsParentKeepsTheParentClip)
{
    SCDraw::pushScissor(CCRect(0, 0, 10, 10));
    SCDraw::pushScissor(CCRect(20, 20, 5, 5));
    // The rects do not overlap, and the box stays the parent's instead of becoming empty.
    EXPECT_EQ(scissorBox(), (std::array<GLint, 4>{0, 0, 10, 10}));
    SCDraw::popScissor();
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(scissorBox(), (std::array<GLint, 4>{0, 0, 10, 10}));
    clearRed();
    EXPECT_EQ(readPixel(5, 5), kRed);
    EXPECT_EQ(readPixel(22, 22), kClear);
    SCDraw::popScissor();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    SCDraw::popScissor();  // nothing left to pop
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(SCDrawTest, FilledRectanglesAndLinesInPixels)
{
    glEnable(GL_BLEND);
    // Opaque green over the 20 by 20 square from (10,10) covers pixels 10 through 29.
    SCDraw::drawRecttangle(CCRect(10, 10, 20, 20), ccc4(0, 255, 0, 255));
    SCDraw::drawRecttangle(CCRect(40, 10, 20, 20), ccc4(255, 0, 0, 128));
    glDisable(GL_BLEND);
    EXPECT_EQ(readPixel(15, 15), kGreen);
    EXPECT_EQ(readPixel(29, 29), kGreen);
    EXPECT_EQ(readPixel(31, 31), kClear);
    // Red at alpha 128 blended over clear gives about half red.
    const Rgba half = readPixel(50, 20);
    EXPECT_NEAR(half.r, 128, 1);  // source alpha, not premultiplied

    // These are the texture and blend states the rectangle helper leaves behind after drawing.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

    // Points become pixels at content scale 2. The director sets its own projection then;
    // the fixture's pixel projection is put back (which also clears).
    director()->setContentScaleFactor(2);
    setViewportSize(viewWidth(), viewHeight());
    SCDraw::drawRecttangle(CCRect(10, 10, 20, 20), ccc4(0, 0, 255, 255));
    // At scale 2 the rect from 10 to 30 points covers pixels 20 through 59, so 21 and 59 are
    // inside and 61 is outside.
    EXPECT_EQ(readPixel(21, 21), kBlue);
    EXPECT_EQ(readPixel(59, 59), kBlue);
    EXPECT_EQ(readPixel(61, 61), kClear);

    SCDraw::drawLine(CCPoint(5, 40.25f), CCPoint(40, 40.25f), ccc4(255, 0, 0, 255), 1);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // A width of 1 point is set as 2 pixels.
    EXPECT_EQ(width, 2);
    // y 40.25 points becomes 80.5 pixels, the centre of row 80, and x 40 lies inside the span of
    // 10 to 80 pixels.
    EXPECT_EQ(readPixel(40, 80), kRed);
    // Line width is global GL state, so it is put back for later tests.
    glLineWidth(1);
}

TEST_F(SCDrawTest, OutlinesAndTexturesAtAPoint)
{
    // Half-pixel offsets put the outline on pixel centres, so the edges at 10.5 fill row and
    // column 10 while the inside at (20,20) stays empty.
    SCDraw::drawPolygon(CCRect(10.5f, 10.5f, 20, 20), ccc4(255, 255, 255, 255), 1);
    EXPECT_EQ(readPixel(20, 10), kWhite);
    EXPECT_EQ(readPixel(10, 20), kWhite);
    EXPECT_EQ(readPixel(20, 20), kClear);

    CCTexture2D* texture = quadrantTexture();
    const ccColor4B white = ccc4(255, 255, 255, 255);
    // Texture row 0 is the image's top, drawn at the top of the quad.
    SCDraw::drawTextureAtPoint(texture, CCPoint(100, 100), white, false);
    // Upright, the texture's top row lands on y 101 and its bottom row on y 100.
    EXPECT_EQ(readPixel(100, 101), kRed);
    EXPECT_EQ(readPixel(101, 101), kGreen);
    EXPECT_EQ(readPixel(100, 100), kBlue);
    // With the flag set, left and right swap, so green comes first in the top row.
    SCDraw::drawTextureAtPoint(texture, CCPoint(110, 100), white, true);
    EXPECT_EQ(readPixel(110, 101), kGreen);
    EXPECT_EQ(readPixel(111, 101), kRed);
    EXPECT_EQ(readPixel(111, 100), kBlue);
    // A null texture is accepted; the call only has to return.
    SCDraw::drawTextureAtPoint(nullptr, CCPoint(0, 0), white, false);
    texture->release();
}

TEST_F(SCDrawTest, TilesDrawTheirCutTurnedAndTinted)
{
    CCTexture2D* texture = quadrantTexture();
    SCTile* tile = new SCTile();
    tile->draw();  // no texture yet: nothing
    EXPECT_EQ(countLitPixels(), 0);

    tile->setTexture(texture);
    tile->setCutRect(CCRect(0, 0, 2, 2));
    // The canvas height of 100 turns drawAt's y downward: the top is 100 - 10 = 90, so the first
    // row lands on y 89.
    tile->setCanvasSize(CCSize(480, 100));
    tile->setDrawAt(CCPoint(10, 10));  // top-left at y 90 upward
    tile->draw();
    EXPECT_EQ(readPixel(10, 89), kRed);
    EXPECT_EQ(readPixel(11, 89), kGreen);
    EXPECT_EQ(readPixel(10, 88), kBlue);
    EXPECT_EQ(readPixel(11, 88), kWhite);

    tile->setDrawAt(CCPoint(20, 10));
    // transformMirror(0) swaps left and right, so the top row reads green, red.
    tile->setTransform(SCTile::transformMirror(0));
    tile->draw();
    EXPECT_EQ(readPixel(20, 89), kGreen);
    EXPECT_EQ(readPixel(21, 89), kRed);

    // A quarter turn: the image's bottom-left corner goes to the top right.
    tile->setDrawAt(CCPoint(30, 10));
    // As read back, the top row becomes red, blue and the bottom row green, white.
    tile->setTransform(4);
    tile->draw();
    EXPECT_EQ(readPixel(30, 89), kRed);
    EXPECT_EQ(readPixel(31, 89), kBlue);
    EXPECT_EQ(readPixel(30, 88), kGreen);
    EXPECT_EQ(readPixel(31, 88), kWhite);

    // Only the cut: the right column.
    tile->setTransform(0);
    tile->setDrawAt(CCPoint(40, 10));
    // The cut (1,0,1,2) takes only the right column, green over white, so the tile is one pixel
    // wide.
    tile->setCutRect(CCRect(1, 0, 1, 2));
    // The tint multiplies each channel: green times red gives black, and white times red gives
    // red.
    tile->setColor(ccc4(255, 0, 0, 255));
    tile->draw();
    EXPECT_EQ(readPixel(40, 89), (Rgba{0, 0, 0, 255}));  // green tinted red
    EXPECT_EQ(readPixel(40, 88), kRed);
    // x 41 is past the one-pixel-wide cut.
    EXPECT_EQ(readPixel(41, 88), kClear);

    tile->release();
    texture->release();
}
