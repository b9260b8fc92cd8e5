// Render textures on the frame-buffer extension: sizes at scale 1 and 2, drawing between begin
// and end, the restored frame buffer and viewport, the sprite that shows the result, rectangles
// read back, files saved and decoded again, and what is refused.
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <string>
#include <vector>

#include "AssertText.h"
#include "CCImage.h"
#include "CCRenderTexture.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "NodeGLFixture.h"
#include "TestDir.h"

using namespace core2d;
using namespace vqtest;

namespace {

class RenderTextureTest : public NodeGLFixture {
protected:
    // A 100 x 50-point render texture cleared to blue with a red 20 x 10-point block at (5, 5).
    CCRenderTexture* painted()
    {
        CCRenderTexture* rt = CCRenderTexture::renderTextureWithWidthAndHeight(100, 50);
        EXPECT_NE(rt, nullptr);
        if (!rt)
            return nullptr;
        ColorQuad* block = new ColorQuad(kRed, 20, 10);
        block->setPosition(CCPoint(5, 5));
        rt->beginWithClear(0, 0, 1, 1);
        block->visit();
        rt->end();
        return rt;
    }
    // The pixel of an image at (x, y) pixels counted from its top-left corner.
    static Rgba pixel(CCImage& image, int x, int y)
    {
        const unsigned char* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    int px(float points) const { return int(points * scale()); }
    TestDir dir;
};

}  // namespace

TEST_P(RenderTextureTest, TextureIsThePowerOfTwoAboveTheSizeInPixels)
{
    CCRenderTexture* rt = CCRenderTexture::renderTextureWithWidthAndHeight(100, 50);
    ASSERT_NE(rt, nullptr);
    CCTexture2D* texture = rt->getSprite()->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), scale() == 2 ? 256u : 128u);
    EXPECT_EQ(texture->getPixelsHigh(), scale() == 2 ? 128u : 64u);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 100 * scale());
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().height, 50 * scale());
    EXPECT_EQ(rt->getSprite()->getParent(), rt);
    EXPECT_FLOAT_EQ(rt->getSprite()->getScaleY(), -1);
}

TEST_P(RenderTextureTest, WhatIsDrawnBetweenBeginAndEndIsReadBackFromTheTop)
{
    GLint framebufferBefore = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebufferBefore);
    CCRenderTexture* rt = painted();
    ASSERT_NE(rt, nullptr);

    GLint framebuffer = -1, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(framebuffer, framebufferBefore);
    EXPECT_EQ(viewport[2], int(director()->getDisplaySizeInPixels().width));
    EXPECT_EQ(viewport[3], int(director()->getDisplaySizeInPixels().height));

    CCImage image;
    ASSERT_TRUE(rt->getUIImageFromBuffer(&image));
    ASSERT_EQ(image.getWidth(), px(100));
    ASSERT_EQ(image.getHeight(), px(50));
    const int bottom = px(50) - 1;  // the image's last row is the texture's first
    EXPECT_EQ(pixel(image, px(5), bottom - px(5)), kRed);
    EXPECT_EQ(pixel(image, px(24.5f), bottom - px(14.5f)), kRed);
    EXPECT_EQ(pixel(image, px(5), bottom - px(15.5f)), kBlue);
    EXPECT_EQ(pixel(image, px(26), bottom - px(5)), kBlue);
    EXPECT_EQ(pixel(image, px(4), bottom - px(5)), kBlue);
    EXPECT_EQ(pixel(image, px(99), 0), kBlue);

    // clear paints everything again.
    rt->clear(0, 1, 0, 1);
    ASSERT_TRUE(rt->getUIImageFromBuffer(&image));
    EXPECT_EQ(pixel(image, px(5), bottom - px(5)), kGreen);
}

TEST_P(RenderTextureTest, TheSpriteShowsTheTextureUpright)
{
    CCRenderTexture* rt = painted();
    ASSERT_NE(rt, nullptr);
    rt->setPosition(CCPoint(60, 40));  // the sprite is centred: the texture spans (10, 15) to (110, 65)
    scene->addChild(rt);
    captureFrame();
    // Away from the block's edges, where the sprite's half-texel insets may shift a pixel.
    EXPECT_EQ(at(17, 22), kRed);
    EXPECT_EQ(at(32, 27), kRed);
    EXPECT_EQ(at(17, 33), kBlue);
    EXPECT_EQ(at(38, 22), kBlue);
    EXPECT_EQ(at(17, 57), kBlue);  // where an upside-down block would be
    EXPECT_EQ(at(100, 60), kBlue);
    EXPECT_EQ(at(112, 40), kClear);
}

TEST_P(RenderTextureTest, RectanglesAreCutToTheTextureAndOutsideOnesRefused)
{
    CCRenderTexture* rt = painted();
    ASSERT_NE(rt, nullptr);
    const int w = px(100), h = px(50);
    CCImage image;
    // The red block's lower-left corner, 4 x 3 pixels: red bottom row, first column.
    ASSERT_TRUE(rt->getUIImageFromBuffer(&image, px(5), px(5), 4, 3));
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(pixel(image, 0, 2), kRed);
    // Past the right and top edges the rectangle is cut.
    ASSERT_TRUE(rt->getUIImageFromBuffer(&image, w - 10, h - 4, 50, 50));
    EXPECT_EQ(image.getWidth(), 10);
    EXPECT_EQ(image.getHeight(), 4);

    struct Case {
        int x, y, w, h;
    };
    for (const Case c : {Case{-1, 0, 0, 0}, Case{w, 0, 0, 0}, Case{0, -1, 0, 0}, Case{0, h, 0, 0}, Case{0, 0, -1, 5},
                         Case{0, 0, 5, -1}, Case{0, 0, 0, 10}, Case{0, 0, 10, 0}}) {
        EXPECT_FALSE(rt->getUIImageFromBuffer(&image, c.x, c.y, c.w, c.h)) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_FALSE(rt->saveBuffer(dir.file("out.png").c_str(), c.x, c.y, c.w, c.h));
    }
    EXPECT_FALSE(rt->getUIImageFromBuffer(nullptr));
    EXPECT_EQ(readFile(dir.file("out.png")), "");
}

TEST_P(RenderTextureTest, SavedFilesDecodeToTheSamePixels)
{
    CCRenderTexture* rt = painted();
    ASSERT_NE(rt, nullptr);
    CCImage shown;
    ASSERT_TRUE(rt->getUIImageFromBuffer(&shown));

    ASSERT_TRUE(rt->saveBuffer(dir.file("shot.png").c_str()));
    const std::string png = readFile(dir.file("shot.png"));
    CCImage decoded;
    ASSERT_TRUE(decoded.initWithImageData(const_cast<char*>(png.data()), int(png.size()), kCCImageFormatPNG));
    ASSERT_EQ(decoded.getWidth(), shown.getWidth());
    ASSERT_EQ(decoded.getHeight(), shown.getHeight());
    EXPECT_EQ(std::vector<unsigned char>(decoded.getData(), decoded.getData() + decoded.getDataLen()),
              std::vector<unsigned char>(shown.getData(), shown.getData() + shown.getDataLen()));

    // A JPEG is lossy: the same size, colours close to the originals away from the block edges.
    ASSERT_TRUE(rt->saveBuffer(dir.file("shot.jpg").c_str(), px(5), px(5), px(20), px(10)));
    const std::string jpeg = readFile(dir.file("shot.jpg"));
    ASSERT_TRUE(decoded.initWithImageData(const_cast<char*>(jpeg.data()), int(jpeg.size()), kCCImageFormatJPG));
    EXPECT_EQ(decoded.getWidth(), px(20));
    EXPECT_EQ(decoded.getHeight(), px(10));
    const Rgba middle = pixel(decoded, px(10), px(5));
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(middle.b, 16);

    // A file that cannot be written is no success.
    EXPECT_FALSE(rt->saveBuffer(dir.file("missing/folder/shot.png").c_str()));
}

TEST_P(RenderTextureTest, SizesAndFormatsItCannotDrawIntoGiveNothing)
{
    EXPECT_EQ(CCRenderTexture::renderTextureWithWidthAndHeight(0, 10), nullptr);
    EXPECT_EQ(CCRenderTexture::renderTextureWithWidthAndHeight(10, -1), nullptr);
    EXPECT_EQ(CCRenderTexture::renderTextureWithWidthAndHeight(1 << 20, 10), nullptr);
    EXPECT_EQ(CCRenderTexture::renderTextureWithWidthAndHeight(10, 10, kCCTexture2DPixelFormat_A8), nullptr);
    EXPECT_EQ(CCRenderTexture::renderTextureWithWidthAndHeight(10, 10, kCCTexture2DPixelFormat_PVRTC4), nullptr);

    // Other colour formats draw, but only RGBA8888 reads back.
    CCRenderTexture* rt = CCRenderTexture::renderTextureWithWidthAndHeight(10, 10, kCCTexture2DPixelFormat_RGBA4444);
    ASSERT_NE(rt, nullptr);
    rt->clear(1, 0, 0, 1);
    CCImage image;
    EXPECT_CC_ASSERT(rt->getUIImageFromBuffer(&image), "m_ePixelFormat == kCCTexture2DPixelFormat_RGBA8888");
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderTextureTest, ::testing::Values(1.0f, 2.0f));
