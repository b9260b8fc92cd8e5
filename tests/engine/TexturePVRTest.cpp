#include <gtest/gtest.h>

#include <string>

#include "CCFileUtils.h"
#include "CCTexturePVR.h"
#include "EncodedBytes.h"
#include "PVRTestFiles.h"
#include "TestDir.h"

using namespace core2d;
using vqtest::makePvr;

namespace {

bool unpack(CCTexturePVR& pvr, std::string bytes)
{
    return pvr.unpackPVRData(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

}  // namespace

TEST(TexturePVRTest, LevelsAreCutLargestFirstAndHalved)
{
    // 8 x 4 RGBA8888: levels of 128, 32, 8 (2 x 1 raised to 2 x 2 = 16, cut to what is left).
    std::string data(128 + 32 + 8, '\x7F');
    CCTexturePVR* pvr = new CCTexturePVR();
    ASSERT_TRUE(unpack(*pvr, makePvr(8, 4, 0x12, uint32_t(data.size()), data)));
    EXPECT_EQ(pvr->getWidth(), 8u);
    EXPECT_EQ(pvr->getHeight(), 4u);
    EXPECT_EQ(pvr->getFormat(), kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(pvr->getHasAlpha());
    ASSERT_EQ(pvr->getNumberOfMipmaps(), 3u);
    EXPECT_EQ(pvr->getMipmap(0).len, 128u);
    EXPECT_EQ(pvr->getMipmap(1).len, 32u);
    EXPECT_EQ(pvr->getMipmap(2).len, 8u);

    // PVRTC 4 bpp: 32 x 32 is 8 x 8 blocks of 8 bytes; an alpha mask of 0 means no alpha.
    ASSERT_TRUE(unpack(*pvr, makePvr(32, 32, 0x19, 512, std::string(512, '\0'), 0)));
    EXPECT_EQ(pvr->getFormat(), kCCTexture2DPixelFormat_PVRTC4);
    EXPECT_FALSE(pvr->getHasAlpha());
    EXPECT_EQ(pvr->getNumberOfMipmaps(), 1u);
    pvr->release();
}

TEST(TexturePVRTest, MalformedFilesAreRefused)
{
    std::string badTag = makePvr(4, 4, 0x12, 64, std::string(64, '\0'));
    badTag[47] = '?';
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"100 x 64", makePvr(100, 64, 0x12, 64, std::string(64, '\0'))},
        {"zero width", makePvr(0, 64, 0x12, 64, std::string(64, '\0'))},
        {"unknown pixel type", makePvr(4, 4, 0x14, 64, std::string(64, '\0'))},
        {"bad tag", badTag},
        {"data length beyond the file", makePvr(4, 4, 0x12, 65, std::string(64, '\0'))},
        {"shorter than its header", makePvr(4, 4, 0x12, 0, "").substr(0, 51)},
        // 1 x 1 at 8 bits makes a 4-byte level after another for as long as data lasts.
        {"more levels than a texture can hold", makePvr(1, 1, 0x1B, 64, std::string(64, '\0'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCTexturePVR pvr;
        EXPECT_FALSE(unpack(pvr, c.file));
    }
}

TEST(TexturePVRTest, FilesLoadPlainOrCompressedAndFailuresReleaseThemselves)
{
    CCFileUtils::setIsPopupNotify(false);
    vqtest::TestDir dir;
    // No data at all: success without a GL texture, so no GL context is needed.
    const std::string empty = makePvr(16, 16, 0x12, 0, "");
    const std::string gz = vqtest::deflated(empty, 31, 9);
    const std::string zlib = vqtest::deflated(empty, 15);
    ASSERT_FALSE(gz.empty() || zlib.empty());
    std::string ccz = std::string("CCZ!\0\0\0\2\0\0\0\0\0\0\0", 15) + char(empty.size()) + zlib;

    for (const std::string& path : {dir.write("a.pvr", empty), dir.write("a.PVR.GZ", gz), dir.write("a.pvr.CCZ", ccz)}) {
        SCOPED_TRACE(path);
        auto* pvr = new CCTexturePVR();
        ASSERT_TRUE(pvr->initWithContentsOfFile(path.c_str()));
        EXPECT_EQ(pvr->getName(), 0u);
        EXPECT_EQ(pvr->getNumberOfMipmaps(), 0u);
        EXPECT_EQ(pvr->getWidth(), 16u);
        pvr->release();
    }

    // A failed load has released the object already (the leak checker would see it otherwise).
    const std::string bad = dir.write("bad.pvr", makePvr(100, 64, 0x12, 0, ""));
    EXPECT_FALSE((new CCTexturePVR())->initWithContentsOfFile(bad.c_str()));
    EXPECT_FALSE((new CCTexturePVR())->initWithContentsOfFile(dir.file("missing.pvr").c_str()));
}
