/*
 * Checks CMD5Checksum against the RFC 1321 suite, against the system md5sum tool, and against
 * itself when fed in pieces. GetMD5 takes a path and gives the digest as 32 upper-case hex
 * characters, or empty text for a missing file or an empty path. Update followed by Final must
 * reach the same digest incrementally. md5sum() runs the shell tool through popen, so these tests
 * need md5sum on the PATH.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "CMD5Checksum.h"
#include "TestDir.h"

namespace {

// What the system's md5sum says about a file, in upper case.
std::string md5sum(const std::string& path)
{
    std::string cmd = "md5sum '" + path + "'";
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return "popen failed";
    char line[128] = {};
    const bool read = std::fgets(line, sizeof(line), p) != nullptr;
    pclose(p);
    // md5sum prints the hex digest and then the file name, so the first 32 characters are the
    // digest. A failed read yields empty text, which the size assertion in the block test rejects.
    std::string digest = read ? std::string(line).substr(0, 32) : std::string();
    for (char& c : digest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}

// Bytes that differ from block to block, so a skipped or repeated block changes the digest.
std::string pattern(size_t size)
{
    std::string s(size, '\0');
    // A 32-bit xorshift generator; each byte is the low byte of its next state.
    uint32_t x = 2463534242u;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

TEST(MD5Checksum, FilesGiveTheRfc1321SuiteInUpperCase)
{
    const struct {
        const char* text;
        const char* digest;
    } suite[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    vqtest::TestDir dir;
    for (const auto& c : suite)
        EXPECT_EQ(CMD5Checksum::GetMD5(dir.write("in.txt", c.text)), c.digest) << '"' << c.text << '"';
}

TEST(MD5Checksum, MissingFileGivesTheEmptyText)
{
    vqtest::TestDir dir;
    EXPECT_EQ(CMD5Checksum::GetMD5(dir.file("absent.zip")), "");
    EXPECT_EQ(CMD5Checksum::GetMD5(""), "");
}

TEST(MD5Checksum, AgreesWithMd5sumAcrossBlockAndChunkEdges)
{
    vqtest::TestDir dir;
    // 55 and 56 straddle the point where padding plus the 8-byte length no longer fits one 64-byte
    // block, and 119 and 120 do the same for two blocks. Sizes from 1023 to 2048 sit around
    // multiples of 1024.
    for (size_t size : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1023u, 1024u, 1025u, 2048u, 3u * 1024 * 1024 + 17}) {
        const std::string bytes = pattern(size);
        const std::string path = dir.write("blob.bin", bytes);
        const std::string expected = md5sum(path);
        ASSERT_EQ(expected.size(), 32u);
        EXPECT_EQ(CMD5Checksum::GetMD5(path), expected) << size;

        // Fed in uneven pieces the state must come out the same.
        CMD5Checksum pieces;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        // Piece sizes run 1, 4, 13, 40, 24, 73, 26, … and always stay within 1 to 97. The last
        // piece is cut down to whatever bytes remain.
        for (size_t at = 0, step = 1; at < size; at += step, step = step * 3 % 97 + 1)
            pieces.Update(p + at, std::min(step, size - at));
        EXPECT_EQ(pieces.Final(), expected) << size;
    }
}

// Past 512 MiB the message length no longer fits 32 bits and must carry into the high word.
TEST(MD5Checksum, FileBeyond512MiBAgreesWithMd5sum)
{
    vqtest::TestDir dir;
    const std::string path = dir.write("large.bin", "head");
    // (2^29 + 100) bytes are 2^32 + 800 bits.
    std::filesystem::resize_file(path, (uint64_t{1} << 29) + 100);  // sparse: reads as zeros
    EXPECT_EQ(CMD5Checksum::GetMD5(path), md5sum(path));
}

}  // namespace
