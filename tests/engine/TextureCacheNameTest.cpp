/*
 * Checks three engine helpers in isolation: ccShippedImageName against a table of paths,
 * CCTexture2D set up from no pixel data, and the MemoryCache block size. The texture cases need no
 * GL context because initWithData with null data and kept data leaves the GL name at 0. The cache
 * size change runs only inside a gtest death-test child, so the process running the other tests
 * keeps the 10 MiB default.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssertText.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

using namespace core2d;

TEST(TextureCacheNameTest, ImageNamesAreShortenedToTheirShippedForm)
{
    struct Case {
        const char* path;
        const char* shipped;
    };
    // Each row pairs a path with the name the function must return. Names already in shipped form,
    // such as ui/x.pn and x.jp, come back unchanged, and so does the empty path.
    const Case cases[] = {
        {"ui/x.png", "ui/x.pn"},
        {"ui/x.pn", "ui/x.pn"},
        {"a/B.JPG", "a/B.JP"},
        {"c.jpeg", "c.jp"},
        {"C.JPEG", "C.JP"},
        {"a/x.png.bak", "a/x.png.ba"},
        {"x.jp", "x.jp"},
        {"sheet.pvr", "sheet.pvr"},
        {"x.pvr.png", "x.pvr.pn"},
        {"mix.png.jpg", "mix.png.j"},
        {"bg.bmp", "bg.bmp"},
        {"", ""},
        {".png", ".pn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ccShippedImageName(c.path), c.shipped) << c.path;
}

TEST(TextureCacheNameTest, DataOnlyTexturesNeedNoGLAndKnowTheirBitsPerPixel)
{
    struct Case {
        CCTexture2DPixelFormat format;
        unsigned int bits;
    };
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, 32}, {kCCTexture2DPixelFormat_RGB888, 24},
        {kCCTexture2DPixelFormat_RGB565, 16},   {kCCTexture2DPixelFormat_A8, 8},
        {kCCTexture2DPixelFormat_I8, 8},        {kCCTexture2DPixelFormat_AI88, 16},
        {kCCTexture2DPixelFormat_RGBA4444, 16}, {kCCTexture2DPixelFormat_RGB5A1, 16},
        {kCCTexture2DPixelFormat_PVRTC4, 4},    {kCCTexture2DPixelFormat_PVRTC2, 2},
    };
    for (const Case& c : cases) {
        CCTexture2D* texture = new CCTexture2D();
        texture->setKeepData(true);
        // The texture is 64 x 32 pixels with content 60 x 8, so maxT is 8 / 32 = 0.25.
        ASSERT_TRUE(texture->initWithData(nullptr, c.format, 64, 32, CCSize(60, 8)));
        EXPECT_EQ(texture->getName(), 0u);
        EXPECT_EQ(texture->bitsPerPixelForFormat(), c.bits) << c.format;
        EXPECT_FLOAT_EQ(texture->getMaxT(), 0.25f);
        texture->release();
    }
    CCTexture2D blank;
    // A default-constructed texture makes the lookup fail the assertion whose text is false.
    EXPECT_CC_ASSERT(blank.bitsPerPixelForFormat(), "false");
}

TEST(TextureCacheNameTest, MemoryCacheSizeIsSetOnce)
{
    // The default is 10 MiB, which is 10485760 bytes.
    EXPECT_EQ(MemoryCache::blockSize(), 10u * 1024 * 1024);
    // In the child, the first initCacheSize to 20 MiB must take effect, or abort ends the child
    // without the expected text. The second call must then fail the assertion whose text is 0.
    EXPECT_DEATH(
        {
            MemoryCache::initCacheSize(20971520);
            if (MemoryCache::blockSize() != 20971520)
                std::abort();
            MemoryCache::initCacheSize(1);
        },
        vqtest::assertText("0"));
}
