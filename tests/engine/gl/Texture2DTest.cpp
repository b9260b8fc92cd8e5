/*
 * Exercises CCTexture2D against a live GL context. It covers images placed in power-of-two
 * textures with padding, the 16-bit conversions, the default alpha format and keep switches, the
 * device size limit, text, PVR files and raw data. Most tests draw a texture after clearing to
 * blue, so transparent padding reads back as black, and then read pixels back. TearDown restores
 * the static default alpha format and maximum texture size, since tests change both and both
 * outlive each texture.
 */
#include <GLES/gl.h>

#include <cstring>
#include <memory>
#include <string>

#include "CCPixelConvert.h"
#include "CCTexture2D.h"
#include "GLFixture.h"
#include "TestDir.h"
#include "TextureTestImages.h"
#include "../PVRTestFiles.h"

using namespace core2d;
using vqtest::Rgba;

namespace {

class Texture2DTest : public vqtest::GLFixture {
protected:
    void TearDown() override
    {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
        CCTexture2D::setMaxTextureSize(0);
        vqtest::GLFixture::TearDown();
    }
    // Clears to opaque blue, so that drawn transparent black shows.
    void clearBlue()
    {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The clear colour goes back to transparent black afterwards, so the blue does not carry
        // into other clears.
        glClearColor(0, 0, 0, 0);
    }
};

// Reads kept pixel data as 16-bit words, for a texture whose kept data is in a 16-bit format.
const uint16_t* data16(CCTexture2D* texture)
{
    return static_cast<const uint16_t*>(texture->getTexData());
}

}  // namespace

TEST_F(Texture2DTest, ImageIsPlacedTopLeftInAPowerOfTwoTextureWithTransparentPadding)
{
    auto image = vqtest::solidImage(100, 60, 255, 0, 0, 255);
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithImage(image.get()));
    // 100 by 60 rounds up to the powers of two 128 by 64.
    EXPECT_EQ(texture->getPixelsWide(), 128u);
    EXPECT_EQ(texture->getPixelsHigh(), 64u);
    EXPECT_EQ(texture->getContentSizeInPixels().width, 100);
    EXPECT_EQ(texture->getContentSizeInPixels().height, 60);
    // maxS and maxT are the image's share of the texture: 100 / 128 = 0.78125 and 60 / 64 =
    // 0.9375.
    EXPECT_FLOAT_EQ(texture->getMaxS(), 0.78125f);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 0.9375f);
    EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_NE(texture->getName(), 0u);
    // No data is kept unless asked for, so getTexData is null after the upload.
    EXPECT_EQ(texture->getTexData(), nullptr);

    // Drawn at its content size, the quad shows only the image.
    clearBlue();
    texture->drawAtPoint(CCPoint(10, 10));
    // Drawn at (10, 10), the quad spans x 10 to 109 and y 10 to 69; x 110 lies past it and shows
    // the blue clear.
    EXPECT_EQ(readPixel(10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(109, 69), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(110, 30), (Rgba{0, 0, 255, 255}));

    // The whole texture: the image at the top left, transparent black elsewhere.
    clearBlue();
    texture->setAliasTexParameters();
    // maxS and maxT of 1 draw the whole 128 by 64 texture with its padding; alias parameters stop
    // edge pixels from blending.
    texture->setMaxS(1);
    texture->setMaxT(1);
    texture->drawAtPoint(CCPoint(0, 0));
    EXPECT_EQ(readPixel(50, 30), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(110, 30), (Rgba{0, 0, 0, 0}));
    // y 1 lies below the image's 60 rows, which sit at the top of the 64-pixel texture.
    EXPECT_EQ(readPixel(50, 1), (Rgba{0, 0, 0, 0}));
    texture->release();
}

// Every way from an image to a texture (placed or uploaded as it is, at 32 or 16 bits, with or
// without alpha in the texture) gives the image at the top left and nothing but black around it.
// (Decoded pictures always carry alpha, so these are the paths pictures take.)
TEST_F(Texture2DTest, EveryUploadPathPlacesTheImageAndClearsThePadding)
{
    // paddingAlpha is 255 for RGB565, which has no alpha, so its black padding reads back as
    // opaque.
    struct Case {
        const char* name;
        int width, height;
        CCTexture2DPixelFormat defaultFormat;
        uint8_t paddingAlpha;
    };
    // 6 by 3 images are placed with padding in an 8 by 4 texture; 8 by 4 ones already fit and
    // upload as they are.
    const Case cases[] = {
        {"8888, placed", 6, 3, kCCTexture2DPixelFormat_RGBA8888, 0},
        {"8888, as it is", 8, 4, kCCTexture2DPixelFormat_RGBA8888, 0},
        {"565, placed", 6, 3, kCCTexture2DPixelFormat_RGB565, 255},
        {"565, whole", 8, 4, kCCTexture2DPixelFormat_RGB565, 255},
        {"4444, placed", 6, 3, kCCTexture2DPixelFormat_RGBA4444, 0},
        {"5551, placed", 6, 3, kCCTexture2DPixelFormat_RGB5A1, 0},
    };
    for (const Case& c : cases) {
        auto image = vqtest::solidImage(c.width, c.height, 255, 0, 255, 255);
        CCTexture2D::setDefaultAlphaPixelFormat(c.defaultFormat);
        CCTexture2D* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithImage(image.get())) << c.name;
        EXPECT_EQ(texture->getPixelFormat(), c.defaultFormat) << c.name;
        ASSERT_EQ(texture->getPixelsWide(), 8u) << c.name;
        ASSERT_EQ(texture->getPixelsHigh(), 4u) << c.name;
        clearBlue();
        texture->setAliasTexParameters();
        texture->setMaxS(1);
        texture->setMaxT(1);
        texture->drawAtPoint(CCPoint(0, 0));
        // The texture's top row is drawn at the top: the image's last row is y = 4 - height.
        const Rgba inside{255, 0, 255, 255}, padding{0, 0, 0, c.paddingAlpha};
        // (0, 3) is the image's top-left pixel, since the texture's top row lands at y 3.
        EXPECT_EQ(readPixel(0, 3), inside) << c.name;
        EXPECT_EQ(readPixel(c.width - 1, 4 - c.height), inside) << c.name;
        // Padding columns and rows exist only when the image is smaller than 8 by 4.
        if (c.width < 8) {
            EXPECT_EQ(readPixel(c.width, 3), padding) << c.name;
        }
        if (c.height < 4) {
            EXPECT_EQ(readPixel(0, 3 - c.height), padding) << c.name;
        }
        texture->release();
    }

    // Kept 16-bit pixels: the rows below the image are cleared as well as the columns beside it.
    auto image = vqtest::solidImage(3, 3, 0xFF, 0xFF, 0xFF, 0xFF);
    // Keeping data gives RGBA4444 here, as the keep-switches test also checks, so white reads
    // 0xFFFF.
    CCTexture2D* kept = new CCTexture2D();
    kept->setKeepData(true);
    ASSERT_TRUE(kept->initWithImage(image.get()));
    ASSERT_NE(data16(kept), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(data16(kept)[i], (i % 4 < 3 && i < 12) ? 0xFFFF : 0) << i;
    kept->release();
}

TEST_F(Texture2DTest, SixteenBitConversionsAreBitExact)
{
    struct Case {
        uint8_t rgba[4];
        uint16_t rgb565, rgba4444, rgb5a1;
    };
    // Each expected value keeps the top bits of each channel. 0x12, 0x34, 0x56, 0x78 give 565
    // fields 2, 13, 10 = 0x11AA and 4444 nibbles 1, 3, 5, 7 = 0x1357. In 5551 they give 2, 6, 10,
    // and alpha 0x78, being below 0x80, leaves the alpha bit 0, which makes 0x1194; alpha 0x80
    // sets it, as in 0x83C3.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF, 0xFFFF, 0xFFFF},
        {{0x12, 0x34, 0x56, 0x78}, 0x11AA, 0x1357, 0x1194},
        {{0x80, 0x7F, 0x08, 0x80}, 0x83E1, 0x8708, 0x83C3},
        {{0x07, 0x03, 0x07, 0x7F}, 0x0000, 0x0007, 0x0000},
        {{0xF8, 0x00, 0x00, 0x00}, 0xF800, 0xF000, 0xF800},
    };
    for (const Case& c : cases) {
        uint16_t out = 0;
        ccConvertRGBA8888ToRGB565(c.rgba, &out, 1);
        // The red byte names the case, since it differs in every row.
        EXPECT_EQ(out, c.rgb565) << int(c.rgba[0]);
        ccConvertRGBA8888ToRGBA4444(c.rgba, &out, 1);
        EXPECT_EQ(out, c.rgba4444) << int(c.rgba[0]);
        ccConvertRGBA8888ToRGB5A1(c.rgba, &out, 1);
        EXPECT_EQ(out, c.rgb5a1) << int(c.rgba[0]);
    }

    // A kept texture holds the converted image with zeroed padding.
    auto image = vqtest::solidImage(3, 2, 0x12, 0x34, 0x56, 0x78);
    CCTexture2D* texture = new CCTexture2D();
    texture->setKeepData(true);
    ASSERT_TRUE(texture->initWithImage(image.get()));
    // 3 wide rounds up to 4, so each kept row is 4 words: word 3 is padding and word 4 + 2 is row
    // 1, column 2.
    ASSERT_EQ(texture->getPixelsWide(), 4u);
    const uint16_t* kept = data16(texture);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept[0], 0x1357);
    EXPECT_EQ(kept[2], 0x1357);
    EXPECT_EQ(kept[3], 0);  // right of the image
    EXPECT_EQ(kept[4 + 2], 0x1357);
    texture->release();
}

TEST_F(Texture2DTest, DefaultAlphaFormatDecidesTheUploadOfImagesWithAlpha)
{
    struct Case {
        CCTexture2DPixelFormat defaultFormat, expected;
    };
    // An A8 default cannot hold a coloured image with alpha, so the upload falls back to RGBA8888.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, kCCTexture2DPixelFormat_RGBA8888},
        {kCCTexture2DPixelFormat_RGB565, kCCTexture2DPixelFormat_RGB565},
        {kCCTexture2DPixelFormat_RGBA4444, kCCTexture2DPixelFormat_RGBA4444},
        {kCCTexture2DPixelFormat_RGB5A1, kCCTexture2DPixelFormat_RGB5A1},
        {kCCTexture2DPixelFormat_A8, kCCTexture2DPixelFormat_RGBA8888},
    };
    auto image = vqtest::solidImage(8, 8, 255, 0, 0, 255);
    for (const Case& c : cases) {
        CCTexture2D::setDefaultAlphaPixelFormat(c.defaultFormat);
        CCTexture2D* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithImage(image.get()));
        EXPECT_EQ(texture->getPixelFormat(), c.expected) << c.defaultFormat;
        clearBlue();
        texture->drawAtPoint(CCPoint(0, 0));
        EXPECT_EQ(readPixel(4, 4), (Rgba{255, 0, 0, 255})) << c.defaultFormat;
        texture->release();
    }
}

TEST_F(Texture2DTest, KeepSwitchesChooseBetweenDataOnlyDataAndTextureAnd16Bit)
{
    auto image = vqtest::solidImage(4, 4, 0xFF, 0x80, 0x00, 0xFF);

    // setKeepData alone keeps converted 4444 data and makes no GL texture, so the name is 0.
    CCTexture2D* dataOnly = new CCTexture2D();
    dataOnly->setKeepData(true);
    ASSERT_TRUE(dataOnly->initWithImage(image.get()));
    EXPECT_EQ(dataOnly->getName(), 0u);
    EXPECT_EQ(dataOnly->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    ASSERT_NE(data16(dataOnly), nullptr);
    // 0xFF, 0x80, 0x00, 0xFF become the nibbles F, 8, 0, F.
    EXPECT_EQ(data16(dataOnly)[0], 0xF80F);
    dataOnly->release();

    CCTexture2D* both = new CCTexture2D();
    // setKeepDataAndTexture keeps the same data and also uploads; word 15 is the last pixel of the
    // 4 by 4 image.
    both->setKeepDataAndTexture(true);
    ASSERT_TRUE(both->initWithImage(image.get()));
    EXPECT_NE(both->getName(), 0u);
    EXPECT_EQ(both->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    ASSERT_NE(data16(both), nullptr);
    EXPECT_EQ(data16(both)[15], 0xF80F);
    both->release();

    CCTexture2D* sixteen = new CCTexture2D();
    // setUseRGBA4444 uploads in 4444 but keeps no data.
    sixteen->setUseRGBA4444(true);
    ASSERT_TRUE(sixteen->initWithImage(image.get()));
    EXPECT_NE(sixteen->getName(), 0u);
    EXPECT_EQ(sixteen->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(sixteen->getTexData(), nullptr);
    sixteen->release();
}

TEST_F(Texture2DTest, TexturesLargerThanTheDeviceMaximumFail)
{
    // 1025 rounds up to 2048, which is within the limit, and 10 rounds up to 16; 2049 would need
    // 4096 and fails.
    CCTexture2D::setMaxTextureSize(2048);
    auto wide = vqtest::solidImage(1025, 10, 1, 2, 3, 4);
    CCTexture2D* fits = new CCTexture2D();
    ASSERT_TRUE(fits->initWithImage(wide.get()));
    EXPECT_EQ(fits->getPixelsWide(), 2048u);
    EXPECT_EQ(fits->getPixelsHigh(), 16u);
    fits->release();

    // A failed texture has released itself; ASan reports any further use.
    auto tooWide = vqtest::solidImage(2049, 10, 1, 2, 3, 4);
    EXPECT_FALSE((new CCTexture2D())->initWithImage(tooWide.get()));
    EXPECT_FALSE((new CCTexture2D())->initWithImage(nullptr));
}

TEST_F(Texture2DTest, TextTexturesHoldTheRenderedText)
{
    CCTexture2D* text = new CCTexture2D();
    ASSERT_TRUE(text->initWithString("Hello", "", 24));
    EXPECT_GT(text->getContentSizeInPixels().width, 20);
    EXPECT_GT(text->getContentSizeInPixels().height, 10);
    glEnable(GL_BLEND);
    // Premultiplied blending, so the text's transparent background adds nothing and only glyph
    // pixels light up.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    text->drawAtPoint(CCPoint(0, 0));
    glDisable(GL_BLEND);
    EXPECT_GT(countLitPixels(), 20);
    text->release();

    CCTexture2D* boxed = new CCTexture2D();
    ASSERT_TRUE(boxed->initWithString("Hi", CCSize(100.7f, 40), CCTextAlignmentRight, kCCVerticalTextAlignmentBottom,
                                      "", 20));
    // The 100.7 width comes out as 100 pixels; the content size is the box, not the text.
    EXPECT_EQ(boxed->getContentSizeInPixels().width, 100);
    EXPECT_EQ(boxed->getContentSizeInPixels().height, 40);
    boxed->release();
}

TEST_F(Texture2DTest, PVRFilesGiveTheirNameSizeAndFormat)
{
    vqtest::TestDir dir;
    std::string level;
    for (int i = 0; i < 16; ++i)
        level += std::string("\xE0\x07", 2);  // RGB565 green
    // A 4 by 4 level of 16 two-byte pixels, 32 bytes in all, is passed together with its size.
    const std::string path = dir.write("green.pvr", vqtest::makePvr(4, 4, 0x13, uint32_t(level.size()), level, 0));

    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelsWide(), 4u);
    EXPECT_EQ(texture->getContentSizeInPixels().height, 4);
    // 4 is already a power of two, so the image fills the texture and maxS is 1.
    EXPECT_EQ(texture->getMaxS(), 1);
    EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGB565);
    clearBlue();
    // Drawn scaled to 16 by 16, its middle pixel is green.
    texture->drawInRect(CCRect(0, 0, 16, 16));
    EXPECT_EQ(readPixel(8, 8), (Rgba{0, 255, 0, 255}));
    texture->release();

    CCTexture2D* missing = new CCTexture2D();
    // A missing file makes init return false, and the test releases this texture itself.
    EXPECT_FALSE(missing->initWithPVRFile(dir.file("none.pvr").c_str()));
    missing->release();
}

TEST_F(Texture2DTest, RawDataOfAnySizeUploadsAndTakesClampedParameters)
{
    std::string pixels(100 * 60 * 4, '\xFF');
    CCTexture2D* texture = new CCTexture2D();
    // Raw data uploads at the given 100 by 60 without rounding up, and a 50 by 30 content size
    // over 100 gives maxS 0.5.
    ASSERT_TRUE(texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 100, 60, CCSize(50, 30)));
    EXPECT_FLOAT_EQ(texture->getMaxS(), 0.5f);
    // Raw data is not marked as premultiplied.
    EXPECT_FALSE(texture->getHasPremultipliedAlpha());
    texture->setAliasTexParameters();  // not a power of two, but clamped
    texture->drawInRect(CCRect(0, 0, 20, 10));
    // drawInRect with 20 by 10 from the origin covers x 0 to 19 and y 0 to 9, so (20, 10) is
    // outside it.
    EXPECT_EQ(readPixel(19, 9), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(readPixel(20, 10), (Rgba{0, 0, 0, 0}));
    texture->release();
}
