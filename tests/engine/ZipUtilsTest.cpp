/*
 * Tests the engine's decompression helpers: raw zlib and gzip streams in memory, the CCZ container
 * with its own header, and whole .ccz and .gz files on disk. patterned builds repeatable test data
 * that compresses to a stream of real length. cczFile wraps a zlib stream in a CCZ header, and
 * inflate calls the memory inflater and copies its buffer out. On success each inflater returns
 * the inflated size. On failure the memory inflater returns 0 and the CCZ and file inflaters
 * return -1 with the out pointer null. Memory-inflater buffers are freed with delete[], and CCZ
 * and file-inflater buffers with free.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AssertText.h"
#include "CCFileUtils.h"
#include "EncodedBytes.h"
#include "TestDir.h"
#include "ZipUtils.h"

using namespace core2d;

namespace {

// Bytes that compress but not to nothing, so that streams have some length to cut.
std::string patterned(size_t size)
{
    std::string s(size, '\0');
    // Each byte is i % 251 with its low four bits flipped by bits 16 to 19 of a linear
    // congruential state, so the same size always gives the same bytes.
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>((i % 251) ^ ((x >> 16) & 0x0F));
    }
    return s;
}

std::string cczFile(const std::string& payload, uint16_t type, uint16_t version, uint32_t announced)
{
    // Builds the 16-byte header: the signature, then type and version as big-endian 16-bit values,
    // four zero bytes, and the announced length in big-endian order, which for 5000 is 00 00 13
    // 88.
    std::string h = "CCZ!";
    h += char(type >> 8);
    h += char(type & 0xFF);
    h += char(version >> 8);
    h += char(version & 0xFF);
    h += std::string(4, '\0');
    for (int shift = 24; shift >= 0; shift -= 8)
        h += char((announced >> shift) & 0xFF);
    // The payload follows as a zlib stream (window bits 15).
    return h + vqtest::deflated(payload, 15);
}

int inflate(const std::string& in, std::string& out)
{
    unsigned char* buffer = nullptr;
    int n = ZipUtils::ccInflateMemory(reinterpret_cast<const unsigned char*>(in.data()),
                                      static_cast<unsigned int>(in.size()), &buffer);
    // Copies n bytes only when a buffer came back, so a failed call leaves out empty.
    out.assign(reinterpret_cast<char*>(buffer), buffer ? size_t(n) : 0);
    // A zero result must come with no buffer.
    if (n == 0) {
        EXPECT_EQ(buffer, nullptr);
    }
    delete[] buffer;
    return n;
}

}  // namespace

TEST(ZipUtilsTest, InflatesZlibAndGzipPastSeveralBufferGrowths)
{
    // 600 KiB needs the 256 KiB first buffer to double twice.
    const std::string original = patterned(600 * 1024);
    // Window bits 15 give a zlib stream, and 31 gives the same data with a gzip wrapper.
    for (int windowBits : {15, 31}) {
        SCOPED_TRACE(windowBits);
        std::string out;
        EXPECT_EQ(inflate(vqtest::deflated(original, windowBits), out), int(original.size()));
        EXPECT_TRUE(out == original);
    }
    // A hint larger than the result needs no growth at all.
    const std::string z = vqtest::deflated(original, 15);
    unsigned char* buffer = nullptr;
    // The hint 4u << 20 is 4 MiB, well above the 600 KiB result.
    EXPECT_EQ(ZipUtils::ccInflateMemoryWithHint(reinterpret_cast<const unsigned char*>(z.data()),
                                                static_cast<unsigned int>(z.size()), &buffer, 4u << 20),
              int(original.size()));
    EXPECT_EQ(std::memcmp(buffer, original.data(), original.size()), 0);
    delete[] buffer;
}

TEST(ZipUtilsTest, TruncatedOrCorruptStreamsFailWithoutLooping)
{
    const std::string z = vqtest::deflated(patterned(700 * 1024), 15);
    std::string out;
    // Cut inside the header, inside the data and just before the checksum: every one ends
    // at once instead of growing the buffer for ever.
    for (size_t keep : {size_t(1), size_t(2), z.size() / 3, z.size() - 5, z.size() - 1}) {
        SCOPED_TRACE(keep);
        // Each prefix must return 0.
        EXPECT_EQ(inflate(z.substr(0, keep), out), 0);
    }
    std::string corrupt = z;
    // Flipping two bytes in the middle of the stream must also make it fail.
    corrupt[corrupt.size() / 2] ^= 0x5A;
    corrupt[corrupt.size() / 2 + 1] ^= 0xA5;
    EXPECT_EQ(inflate(corrupt, out), 0);
    EXPECT_EQ(inflate("not compressed at all", out), 0);
    // Empty input returns 0 as well.
    EXPECT_EQ(inflate("", out), 0);
}

TEST(ZipUtilsTest, CCZHeaderAndAnnouncedLengthAreChecked)
{
    const std::string payload = patterned(5000);
    struct Case {
        const char* name;
        std::string file;
        int expected;
    };
    // Type 0, version 2 and an announced length of 5000 make the valid reference file.
    const std::string good = cczFile(payload, 0, 2, 5000);
    std::string badSignature = good;
    // Byte 2 lies inside the signature.
    badSignature[2] = 'X';
    // Versions 0 and 2 pass here and version 3 fails, and only type 0 is accepted. The announced
    // length must equal the inflated size exactly, so 4999 and 5001 both fail. A file of 16 bytes
    // or fewer has no stream to read.
    const Case cases[] = {
        {"valid", good, 5000},
        {"version 0", cczFile(payload, 0, 0, 5000), 5000},
        {"version 3", cczFile(payload, 0, 3, 5000), -1},
        {"compression type 1", cczFile(payload, 1, 0, 5000), -1},
        {"announces more than the stream holds", cczFile(payload, 0, 0, 5001), -1},
        {"announces less than the stream holds", cczFile(payload, 0, 0, 4999), -1},
        {"announces a huge size", cczFile(payload, 0, 0, 0xFFFFFFF0u), -1},
        {"announces nothing", cczFile(payload, 0, 0, 0), -1},
        {"bad signature", badSignature, -1},
        {"stream cut short", good.substr(0, good.size() - 10), -1},
        {"header only", good.substr(0, 16), -1},
        {"shorter than its header", good.substr(0, 15), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out as non-null, so the null check below shows that the inflater cleared it on
        // failure.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        int n = ZipUtils::ccInflateCCZData(reinterpret_cast<const unsigned char*>(c.file.data()),
                                           static_cast<uint32_t>(c.file.size()), &out);
        EXPECT_EQ(n, c.expected);
        if (n > 0) {
            EXPECT_EQ(std::memcmp(out, payload.data(), payload.size()), 0);
        } else {
            EXPECT_EQ(out, nullptr);
        }
        // free of a null pointer does nothing, so this line serves both paths.
        std::free(out);
    }
}

TEST(ZipUtilsTest, InflatesCCZAndGzipFiles)
{
    // Popup notification is turned off before the missing-file cases below.
    CCFileUtils::setIsPopupNotify(false);
    vqtest::TestDir dir;
    const std::string payload = patterned(1536 * 1024);  // past the 512 KiB first gzip chunk

    unsigned char* out = nullptr;
    // A version 1 header that announces the exact length.
    const std::string ccz = dir.write("t.pvr.ccz", cczFile(payload, 0, 1, uint32_t(payload.size())));
    ASSERT_EQ(ZipUtils::ccInflateCCZFile(ccz.c_str(), &out), int(payload.size()));
    EXPECT_EQ(std::memcmp(out, payload.data(), payload.size()), 0);
    std::free(out);

    const std::string gzBytes = vqtest::deflated(payload, 31);
    const std::string gz = dir.write("t.pvr.gz", gzBytes);
    ASSERT_EQ(ZipUtils::ccInflateGZipFile(gz.c_str(), &out), int(payload.size()));
    EXPECT_EQ(std::memcmp(out, payload.data(), payload.size()), 0);
    std::free(out);

    // Half a gzip stream returns -1 and leaves out null.
    const std::string cut = dir.write("cut.gz", gzBytes.substr(0, gzBytes.size() / 2));
    EXPECT_EQ(ZipUtils::ccInflateGZipFile(cut.c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
    // A missing file returns -1 from both file inflaters.
    EXPECT_EQ(ZipUtils::ccInflateGZipFile(dir.file("missing.gz").c_str(), &out), -1);
    EXPECT_EQ(ZipUtils::ccInflateCCZFile(dir.file("missing.ccz").c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
}

TEST(ZipUtilsDeathTest, FileInflatersNeedAnOutPointer)
{
    // A null out pointer trips an engine assertion whose message names out.
    EXPECT_CC_ASSERT(ZipUtils::ccInflateGZipFile("x.gz", nullptr), "out");
    EXPECT_CC_ASSERT(ZipUtils::ccInflateCCZFile("x.ccz", nullptr), "out");
}
