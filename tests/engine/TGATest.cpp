/*
 * Tests the TGA loader from memory buffers and from a file path. Each case builds an 18-byte
 * header by hand, appends pixel or run-length packet bytes, then checks the decoded pixels, the
 * status code and the flipped flag. The TGA wrapper loads on construction and calls tgaDestroy
 * when it goes out of scope. The expected bytes show that 24- and 32-bit pixels come back with
 * their first and third bytes swapped, and that top-first images come back with their rows turned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "TGAlib.h"
#include "TestDir.h"

using namespace core2d;

namespace {

using Bytes = std::vector<unsigned char>;

// Every byte except type, size, depth and descriptor stays zero, so no ID field or colour map
// comes before the pixels. Width and height are written as two little-endian bytes each: width 300
// gives h[12]=44, h[13]=1. A negative value keeps its low 16 bits, so -2 becomes 0xFE, 0xFF.
Bytes header(unsigned char type, int width, int height, unsigned char depth, bool flipped = false)
{
    Bytes h(18, 0);
    h[2] = type;
    h[12] = static_cast<unsigned char>(width & 0xFF);
    h[13] = static_cast<unsigned char>((width >> 8) & 0xFF);
    h[14] = static_cast<unsigned char>(height & 0xFF);
    h[15] = static_cast<unsigned char>((height >> 8) & 0xFF);
    h[16] = depth;
    h[17] = flipped ? 0x20 : 0;
    return h;
}

// a is taken by value, so the left operand is a copy that is extended and returned.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Freeing in the destructor also releases the result when an ASSERT leaves the test early.
struct TGA {
    explicit TGA(const Bytes& b) : info(tgaLoadBuffer(b.data(), static_cast<uint32_t>(b.size()))) {}
    ~TGA() { tgaDestroy(info); }
    Bytes pixels() const
    {
        // Byte count is width × height × bytes per pixel, for example 2 × 2 × 3 = 12, computed in
        // size_t. It reads imageData, so the tests check for TGA_OK before calling it.
        size_t n = size_t(info->width) * info->height * (info->pixelDepth / 8);
        return Bytes(info->imageData, info->imageData + n);
    }
    sImageTGA* info;
};

}  // namespace

TEST(TGATest, PlainTrueColourIsSwappedToRGBAndFlippedRowsAreTurned)
{
    // 2 x 2, 24 bits, BGR on disk; rows stored top first, so the flipped bit is set.
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Type 2 is uncompressed true colour. Each 3-byte pixel comes out reversed, so 1,2,3 becomes
    // 3,2,1.
    TGA plain(header(2, 2, 2, 24) + data);
    ASSERT_EQ(plain.info->status, TGA_OK);
    EXPECT_EQ(plain.pixels(), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    EXPECT_EQ(plain.info->flipped, 0);

    // With the top-first bit set, the second row (7..12) comes out first, and the flag reads 0
    // afterwards.
    TGA flipped(header(2, 2, 2, 24, true) + data);
    ASSERT_EQ(flipped.info->status, TGA_OK);
    EXPECT_EQ(flipped.pixels(), (Bytes{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(flipped.info->flipped, 0);

    // Grey and 16-bit pixels are copied as they are.
    TGA grey(header(3, 3, 1, 8) + Bytes{10, 20, 30});
    ASSERT_EQ(grey.info->status, TGA_OK);
    EXPECT_EQ(grey.pixels(), (Bytes{10, 20, 30}));
}

TEST(TGATest, RunLengthPacketsDecodeAndStopAtTheEndOfImageOrFile)
{
    // 4 x 1, 32 bits: a run of 3 copies of one pixel, then 1 literal pixel.
    const Bytes packets = {0x82, 1, 2, 3, 4, 0x00, 5, 6, 7, 8};
    // Type 10 is run-length true colour. Header 0x82 has the run bit set, and its low 7 bits plus
    // one give 3 copies of the next pixel. Header 0x00 is a literal packet of 0+1 pixels. Alpha
    // stays fourth.
    TGA rle(header(10, 4, 1, 32) + packets);
    ASSERT_EQ(rle.info->status, TGA_OK);
    EXPECT_EQ(rle.pixels(), (Bytes{3, 2, 1, 4, 3, 2, 1, 4, 3, 2, 1, 4, 7, 6, 5, 8}));

    // A run of 128 pixels into a 2-pixel image fills the image and stops there.
    TGA overlong(header(10, 2, 1, 32) + Bytes{0xFF, 9, 9, 9, 9, 0x7F, 1, 1, 1, 1});
    // 0xFF asks for 128 copies of the 9s pixel, but only 2 fit, so the literal packet after it is
    // never read.
    ASSERT_EQ(overlong.info->status, TGA_OK);
    EXPECT_EQ(overlong.pixels(), Bytes(8, 9));

    // A file that ends early leaves the rest of the image black, without error.
    TGA shortFile(header(10, 3, 1, 24) + Bytes{0x01, 1, 2, 3, 4, 5});
    // 0x01 announces 2 literal pixels (6 bytes) but only 5 follow. Only 1,2,3 is kept; the partial
    // second pixel and the third stay zero.
    ASSERT_EQ(shortFile.info->status, TGA_OK);
    EXPECT_EQ(shortFile.pixels(), (Bytes{3, 2, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(TGATest, MalformedHeadersGetTheirStatus)
{
    struct Case {
        const char* name;
        Bytes file;
        int status;
    };
    // A 17-byte buffer, impossible sizes or depths, and 32767 × 32767 × 4 = 4,294,705,156 claimed
    // bytes all report TGA_ERROR_MEMORY. "pixels missing" needs 4 × 4 × 4 = 64 bytes but gets 63.
    const Case cases[] = {
        {"17 bytes", Bytes(17, 0), TGA_ERROR_MEMORY},
        {"zero width", header(2, 0, 4, 32) + Bytes(64, 0), TGA_ERROR_MEMORY},
        {"negative height", header(2, 4, -2, 32) + Bytes(64, 0), TGA_ERROR_MEMORY},
        {"depth 12", header(2, 2, 2, 12) + Bytes(64, 0), TGA_ERROR_MEMORY},
        {"depth 0", header(10, 2, 2, 0) + Bytes(64, 0), TGA_ERROR_MEMORY},
        {"colour-mapped", header(1, 2, 2, 8) + Bytes(64, 0), TGA_ERROR_INDEXED_COLOR},
        {"run-length grey", header(11, 2, 2, 8) + Bytes(64, 0), TGA_ERROR_COMPRESSED_FILE},
        {"pixels missing", header(2, 4, 4, 32) + Bytes(63, 0), TGA_ERROR_READING_FILE},
        {"4 GiB claimed by a few run-length bytes", header(10, 32767, 32767, 32) + Bytes{0xFF, 1, 2, 3, 4},
         TGA_ERROR_MEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGA tga(c.file);
        EXPECT_EQ(tga.info->status, c.status);
        EXPECT_EQ(tga.info->imageData, nullptr);
    }
}

TEST(TGATest, LoadsByPath)
{
    CCFileUtils::setIsPopupNotify(false);
    vqtest::TestDir dir;
    Bytes file = header(2, 1, 1, 32) + Bytes{1, 2, 3, 4};
    // The file holds one BGRA pixel; write returns its full path.
    const std::string path = dir.write("map.tga", std::string(file.begin(), file.end()));
    sImageTGA* info = tgaLoad(path.c_str());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->status, TGA_OK);
    EXPECT_EQ(info->width, 1);
    EXPECT_EQ(info->imageData[0], 3);
    tgaDestroy(info);
    // A missing file gives null from tgaLoad, not an info carrying an error status.
    EXPECT_EQ(tgaLoad(dir.file("missing.tga").c_str()), nullptr);
}
