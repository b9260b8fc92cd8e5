/*
 * Tests SCOutputStream, which appends big-endian values to a buffer and can save it to a file, and
 * SCInputStream, which reads those values back from bytes or from a file. The cases cover the byte
 * layout, reads past the end, edge cases for strings and lines, the 65535-byte limit on output,
 * and round trips through files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "SCInputStream.h"
#include "SCOutputStream.h"
#include "TestDir.h"

using VIZeridu::SCInputStream;
using VIZeridu::SCOutputStream;
using VIZeridu::SCString;

namespace {

std::string bytesOf(const SCOutputStream& out)
{
    // An empty stream has no buffer, so its data pointer is null and it maps to an empty string.
    return out.getData() ? std::string(reinterpret_cast<const char*>(out.getData()), out.getSize()) : std::string();
}

SCInputStream reader(const std::string& bytes) { return SCInputStream(bytes.data(), static_cast<uint32_t>(bytes.size())); }

}  // namespace

TEST(SCStream, WritesBigEndianAndReadsBack)
{
    SCOutputStream out;
    EXPECT_EQ(out.getData(), nullptr);
    out.writeShort(0x1234);
    out.writeInt(-2);
    out.writeByte(0xAB);
    out.writeString("abc");
    out.writeString("");
    out.writeData("\x00\x01", 2);
    // The layout is 12 34; -2 as FF FF FF FE; AB; a two-byte length 00 03 then abc; 00 00 for the
    // empty string; and the raw 00 01 with no length prefix, 16 bytes in all.
    const std::string expected("\x12\x34\xFF\xFF\xFF\xFE\xAB\x00\x03" "abc\x00\x00\x00\x01", 16);
    ASSERT_EQ(bytesOf(out), expected);

    SCInputStream in = reader(expected);
    EXPECT_EQ(in.readShort(), 0x1234);
    // readInt returns an unsigned value, so -2 comes back as 4294967294.
    EXPECT_EQ(in.readInt(), 4294967294u);
    EXPECT_EQ(in.readByte(), 0xAB);
    EXPECT_EQ(in.readString().str(), "abc");
    EXPECT_EQ(in.readString().str(), "");
    char tail[2];
    EXPECT_TRUE(in.readData(tail, 2));
    EXPECT_EQ(in.getRemainSize(), 0u);
    EXPECT_EQ(in.getSize(), 16u);
}

TEST(SCStream, ReadsPastTheEndGiveZeroWithoutMoving)
{
    // This one-byte stream is read to its end, and is kept to check later that it still gives
    // zero.
    SCInputStream first = reader("\x7F");
    EXPECT_EQ(first.readByte(), 0x7F);
    // An earlier value of another stream must not leak into this one.
    SCInputStream in = reader(std::string("\x01\x02\x03", 3));
    // Only three bytes are available, so readInt gives 0 and consumes nothing.
    EXPECT_EQ(in.readInt(), 0u);
    EXPECT_EQ(in.getRemainSize(), 3u);
    EXPECT_EQ(in.readShort(), 0x0102);
    // After 0x0102 only one byte is left, too few for a short.
    EXPECT_EQ(in.readShort(), 0);
    EXPECT_EQ(first.readByte(), 0);
    char dest[4] = {'x', 'x', 'x', 'x'};
    // readData fails when asked for two bytes with one left, and leaves dest untouched.
    EXPECT_FALSE(in.readData(dest, 2));
    EXPECT_EQ(dest[0], 'x');
    EXPECT_EQ(in.getRemainSize(), 1u);
}

TEST(SCStream, ReadStringEdges)
{
    // Length 5 is followed by only "ab", so readString gives an empty string, and the two length
    // bytes stay consumed.
    SCInputStream cut = reader(std::string("\x00\x05" "ab", 4));
    EXPECT_EQ(cut.readString().str(), "");
    EXPECT_EQ(cut.getRemainSize(), 2u);  // the length bytes stay consumed

    SCInputStream nul = reader(std::string("\x00\x03" "a\0b" "\x09", 6));
    // The string stops at its zero byte, yet all three of its bytes are consumed, so the next byte
    // read is 9.
    EXPECT_EQ(nul.readString().str(), "a");
    EXPECT_EQ(nul.readByte(), 9);

    // A single byte is too short to hold the length.
    SCInputStream oneByte = reader(std::string("\x00", 1));
    EXPECT_EQ(oneByte.readString().str(), "");
}

TEST(SCStream, ReadLine)
{
    struct Case { std::string bytes; int capacity; std::vector<std::string> lines; };
    for (const Case& c : std::vector<Case>{
             {"a\r\nb", 16, {"a", "b"}},
             {"\r\n\r\nx", 16, {"", "x"}},
             {"abc\n", 4, {"abc"}},
             {"abc", 4, {"abc"}},
             {"one\n\n\ntwo\r", 16, {"one", "two"}},
         }) {
        SCInputStream in = reader(c.bytes);
        char buf[16];
        for (const std::string& line : c.lines) {
            // readLine must produce exactly the listed lines, then return false with buf emptied.
            ASSERT_TRUE(in.readLine(buf, c.capacity)) << c.bytes;
            EXPECT_EQ(std::string(buf), line);
        }
        EXPECT_FALSE(in.readLine(buf, c.capacity)) << c.bytes;
        EXPECT_EQ(buf[0], 0);
    }
    // Every capacity over "abc": the line fits only with room for its terminating zero, and
    // nothing beyond the capacity is touched.
    for (const char* bytes : {"abc\n", "abc"}) {
        for (int capacity = 1; capacity <= 6; ++capacity) {
            SCInputStream in = reader(bytes);
            char buf[8];
            std::memset(buf, '!', sizeof buf);
            // "abc" needs four bytes including its terminating zero, so readLine succeeds only
            // from capacity 4.
            EXPECT_EQ(in.readLine(buf, capacity), capacity >= 4) << bytes << " capacity " << capacity;
            // Every byte from the capacity onward must still be '!'.
            EXPECT_EQ(std::string(buf + capacity, sizeof buf - capacity), std::string(sizeof buf - capacity, '!'));
        }
    }
}

TEST(SCStream, WritesPast65535BytesAreRefused)
{
    SCOutputStream out;
    std::string big(65533, 'x');
    // 65533 bytes leave room for two more. The four-byte int and the three-byte string are each
    // refused whole, the two-byte short fits and reaches 65535, and then even one byte is refused.
    out.writeData(big.data(), static_cast<uint16_t>(big.size()));
    out.writeInt(1);
    EXPECT_EQ(out.getSize(), 65533);
    out.writeString("a");
    EXPECT_EQ(out.getSize(), 65533);
    out.writeShort(0xBEEF);
    EXPECT_EQ(out.getSize(), 65535);
    out.writeByte(1);
    EXPECT_EQ(out.getSize(), 65535);

    SCOutputStream strings;
    // A 70000-byte string is refused entirely, and setSize(100) does not grow the empty stream
    // either.
    strings.writeString(SCString(std::string(70000, 'y')));
    EXPECT_EQ(strings.getSize(), 0);
    strings.setSize(100);
    EXPECT_EQ(strings.getSize(), 0);

    // A stream built from bytes starts with those bytes and appends after them.
    SCOutputStream copy("\x01\x02", 2);
    copy.writeByte(3);
    EXPECT_EQ(bytesOf(copy), "\x01\x02\x03");
}

TEST(SCStream, FilesRoundTrip)
{
    vqtest::TestDir dir;
    SCOutputStream out;
    out.writeString("saved");
    ASSERT_TRUE(out.saveToFile(dir.file("state.dat").c_str()));
    // The file holds the raw stream bytes: the two-byte length 5, then "saved".
    EXPECT_EQ(dir.read("state.dat"), std::string("\x00\x05saved", 7));

    SCInputStream in(SCString(dir.file("state.dat").c_str()));
    EXPECT_EQ(in.readString().str(), "saved");

    SCOutputStream empty;
    // Saving an empty stream returns false but still creates an empty file.
    EXPECT_FALSE(empty.saveToFile(dir.file("empty.dat").c_str()));
    EXPECT_TRUE(std::ifstream(dir.file("empty.dat")).good());
    EXPECT_EQ(dir.read("empty.dat"), "");
    // Saving to a path inside a missing directory fails.
    EXPECT_FALSE(out.saveToFile(dir.file("missing/dir/x.dat").c_str()));
}

TEST(SCStream, UnreadableFileGivesAnEmptyStream)
{
    vqtest::TestDir dir;
    SCInputStream in(SCString(dir.file("nothing.dat").c_str()));
    // A missing file gives a zero-size stream whose reads return 0.
    EXPECT_EQ(in.getSize(), 0u);
    EXPECT_EQ(in.readInt(), 0u);
}
