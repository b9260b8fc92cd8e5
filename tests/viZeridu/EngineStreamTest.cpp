/*
 * Checks the engine's tagged byte stream against exact wire bytes. A stream starts with a two-byte
 * big-endian size that counts itself, may carry a two-byte untagged command, then values each led
 * by a tag: 0x02 byte, 0x03 short, 0x04 int, 0x06 text and 0x07 data, the last two with a two-byte
 * length. The tests cover writing, reading back, reads of the wrong kind or past the end, the
 * 65535-byte limit, copies, and the sender that the UDP side appends.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "SCDataTransStream.h"
#include "SCOutputStream.h"
#include "SCString.h"
#include "SCUdpClient.h"

using core2d::CCPoolManager;
using VIZeridu::SCDataTransStream;
using VIZeridu::SCOutputStream;
using VIZeridu::SCString;
using VIZeridu::SCUdpClient;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes bytesOf(const SCDataTransStream& s)
{
    return Bytes(s.getBuffer(), s.getBuffer() + s.getSize());
}

// Appends raw bytes after the size field with no tag, so tests can build bodies no writer would
// produce.
SCDataTransStream fromBytes(const Bytes& body)
{
    SCDataTransStream s;
    s.write(body.data(), static_cast<unsigned short>(body.size()));
    return s;
}

class EngineStreamTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::getInstance()->pop(); }
};

TEST_F(EngineStreamTest, WritersProduceTheWireBytes)
{
    struct Case {
        const char* name;
        std::function<void(SCDataTransStream&)> fill;
        Bytes expected;
    };
    // Sizes count the whole stream: "operators" is 2 for the size, 3 for the short, 5 for the int
    // and 4 for the text, 0x0E in all; texts carry no terminating zero, and -2 goes out as FF FF
    // FF FE.
    const Case cases[] = {
        {"empty", [](SCDataTransStream&) {}, {0x00, 0x02}},
        {"command", [](SCDataTransStream& s) { s.writeCommand(1608); }, {0x00, 0x04, 0x06, 0x48}},
        {"command+short", [](SCDataTransStream& s) { s.writeCommand(1608); s.writeShort(15); },
         {0x00, 0x07, 0x06, 0x48, 0x03, 0x00, 0x0F}},
        {"byte", [](SCDataTransStream& s) { s.writeByte(0xAB); }, {0x00, 0x04, 0x02, 0xAB}},
        {"int", [](SCDataTransStream& s) { s.writeInt(-2); }, {0x00, 0x07, 0x04, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"string", [](SCDataTransStream& s) { s.writeString("ab"); }, {0x00, 0x07, 0x06, 0x00, 0x02, 0x61, 0x62}},
        {"empty string", [](SCDataTransStream& s) { s.writeString(""); }, {0x00, 0x05, 0x06, 0x00, 0x00}},
        {"data", [](SCDataTransStream& s) { s.writeData("\0x", 2); }, {0x00, 0x07, 0x07, 0x00, 0x02, 0x00, 0x78}},
        {"operators", [](SCDataTransStream& s) { s << static_cast<unsigned short>(0x0102) << 7 << SCString("z"); },
         {0x00, 0x0E, 0x03, 0x01, 0x02, 0x04, 0x00, 0x00, 0x00, 0x07, 0x06, 0x00, 0x01, 0x7A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCDataTransStream s;
        c.fill(s);
        EXPECT_EQ(bytesOf(s), c.expected);
    }
    // streamWithCommand builds the same four bytes as writeCommand on an empty stream.
    EXPECT_EQ(bytesOf(*SCDataTransStream::streamWithCommand(1608)), (Bytes{0x00, 0x04, 0x06, 0x48}));
}

TEST_F(EngineStreamTest, ReadsBackWhatWasWritten)
{
    SCDataTransStream s(1608);
    s.writeByte(200);
    // 65000 goes out as a short and is read back below into a signed short: 65000 - 65536 = -536.
    s.writeShort(65000);
    s.writeInt(-2);
    s.writeString("hello");
    s.writeData("\x01\x00\x02", 3);
    s.writeInt(123456789);

    // getCommand leaves the read position alone, which is why readCommand still finds 1608 and
    // moves past it to the values.
    EXPECT_EQ(s.getCommand(), 1608);
    EXPECT_EQ(s.readCommand(), 1608);
    EXPECT_EQ(s.readByte(), 200);
    short asSigned = 0;
    s >> asSigned;
    EXPECT_EQ(asSigned, -536);
    EXPECT_EQ(s.readInt(), -2);
    SCString* text = s.readString();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->getData()), "hello");
    SCOutputStream* data = s.readData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data->getData(), data->getData() + data->getSize()), (Bytes{1, 0, 2}));
    int last = 0;
    s >> last;
    EXPECT_EQ(last, 123456789);
    // Past the end: defaults, and the operators leave their argument alone.
    EXPECT_EQ(s.readInt(), 0);
    EXPECT_EQ(s.readString(), nullptr);
    last = 77;
    s >> last;
    EXPECT_EQ(last, 77);
}

TEST_F(EngineStreamTest, ShortValueReadsZeroAndStopsAfterTheTag)
{
    // An int tag followed by only 2 bytes.
    SCDataTransStream s = fromBytes({0x04, 0xAA, 0xBB});
    // The int tag is consumed but two value bytes are missing, so the read gives 0 and leaves both
    // bytes for the raw read.
    EXPECT_EQ(s.readInt(), 0);
    unsigned char rest[2] = {};
    ASSERT_TRUE(s.read(rest, 2));
    EXPECT_EQ(rest[0], 0xAA);
    EXPECT_EQ(rest[1], 0xBB);

    // A string whose count runs past the end: empty, position after the count.
    SCDataTransStream t = fromBytes({0x06, 0x00, 0x09, 'x'});
    SCString text("keep");
    // Count 9 with one byte left: the text keeps its old value and the position stops after tag
    // and count, so 'x' is still there.
    t >> text;
    EXPECT_EQ(std::string(text.getData()), "keep");
    unsigned char x = 0;
    ASSERT_TRUE(t.read(&x, 1));
    EXPECT_EQ(x, 'x');

    // read() of more than remains moves nothing.
    SCDataTransStream u = fromBytes({1, 2, 3});
    unsigned char three[4] = {};
    // Four asked of three: false with nothing moved, which lets the later three-byte read succeed;
    // a zero-byte read also returns false.
    EXPECT_FALSE(u.read(three, 4));
    EXPECT_FALSE(u.read(three, 0));
    EXPECT_TRUE(u.read(three, 3));
}

TEST_F(EngineStreamTest, WrongKindReadsZeroAndStaysInStep)
{
    SCDataTransStream s;
    s.writeInt(0x01020304);
    s.writeShort(9);
    s.writeString("t");
    s.writeByte(5);

    // A read of the wrong kind returns 0 but skips the whole tagged value, so each mismatch lands
    // on the next value: short on the int, byte on the short, int on the text, then byte 5
    // matches.
    EXPECT_EQ(s.readShort(), 0);  // an int is there
    EXPECT_EQ(s.readByte(), 0);   // a short is there
    EXPECT_EQ(s.readInt(), 0);    // a string is there
    EXPECT_EQ(s.readByte(), 5);   // still in step with the writer

    // Texts and data blocks share their layout: either reader takes either.
    SCDataTransStream blocks;
    blocks.writeData("ab", 2);
    blocks.writeString("cd");
    // readString takes the 0x07 block "ab" and readData the 0x06 text "cd".
    SCString* text = blocks.readString();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->getData()), "ab");
    SCOutputStream* data = blocks.readData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getSize(), 2);

    // An unknown tag is stepped over alone.
    SCDataTransStream odd = fromBytes({0x09, 0x02, 0x11});
    // Tag 0x09 is unknown: readInt gives 0 and skips that one byte, so 0x02 is then read as a byte
    // tag with value 0x11.
    EXPECT_EQ(odd.readInt(), 0);
    EXPECT_EQ(odd.readByte(), 0x11);
}

TEST_F(EngineStreamTest, TextStopsAtTheFirstZeroByte)
{
    // The first text's count is 4 ("ab", zero, "c") but the text ends at the zero; the second text
    // is a single zero byte.
    SCDataTransStream s = fromBytes({0x06, 0x00, 0x04, 'a', 'b', 0x00, 'c', 0x06, 0x00, 0x01, 0x00});
    SCString text;
    s >> text;
    EXPECT_EQ(std::string(text.getData()), "ab");
    EXPECT_EQ(s.readString(), nullptr);  // a text that is empty gives null
}

TEST_F(EngineStreamTest, GetCommandNeedsAValueAfterTheCommand)
{
    SCDataTransStream s(1608);
    // Size and command alone (4 bytes) report command 0; one value after the command makes it
    // count.
    EXPECT_EQ(s.getCommand(), 0);
    s.writeByte(1);
    EXPECT_EQ(s.getCommand(), 1608);
    SCDataTransStream empty;
    EXPECT_EQ(empty.readCommand(), 0);
}

TEST_F(EngineStreamTest, StreamNeverPassesItsSizeLimit)
{
    SCDataTransStream s;
    const std::string big(65530, 'q');
    // 2 for the size, 1 for the tag, 2 for the length and 65530 bytes make 65535, the most a
    // 16-bit size field holds.
    EXPECT_TRUE(s.writeData(big.data(), static_cast<unsigned short>(big.size())));
    EXPECT_EQ(s.getSize(), 65535);
    const Bytes before = bytesOf(s);
    // Neither the tag nor part of a value gets in.
    EXPECT_FALSE(s.writeByte(1));
    EXPECT_FALSE(s.writeString("x"));
    EXPECT_EQ(bytesOf(s), before);

    SCDataTransStream t;
    // 70000 bytes do not fit a 16-bit length, so the write fails and the size stays 2.
    EXPECT_FALSE(t.writeString(SCString(std::string(70000, 'w'))));
    EXPECT_EQ(t.getSize(), 2);
    // A null source and a zero-length write are both refused.
    EXPECT_FALSE(t.write(nullptr, 3));
    EXPECT_FALSE(t.write(reinterpret_cast<const unsigned char*>("x"), 0));
}

TEST_F(EngineStreamTest, CopiesAreIndependentAndClearEmpties)
{
    SCDataTransStream a(7);
    a.writeInt(1);
    a.readCommand();
    // a is 9 bytes (size, command 7, tagged int 1) with its read position past the command; the
    // copy keeps both, and a's later write does not reach it.
    SCDataTransStream b(a);
    a.writeInt(2);
    EXPECT_EQ(b.getSize(), 9);
    EXPECT_EQ(b.readInt(), 1);  // the read position came along

    SCDataTransStream c;
    c = a;
    const SCDataTransStream& same = c;
    c = same;  // assignment to itself
    EXPECT_EQ(bytesOf(c), bytesOf(a));
    // The copy's retain count starts at 1 instead of coming over from a.
    EXPECT_EQ(c.retainCount(), 1u);

    // Streams too large to keep their bytes inline copy and assign the same way.
    SCDataTransStream large(8);
    const std::string block(300, 'L');
    large.writeData(block.data(), static_cast<unsigned short>(block.size()));
    SCDataTransStream largeCopy(large);
    c = large;
    EXPECT_EQ(bytesOf(largeCopy), bytesOf(large));
    EXPECT_EQ(bytesOf(c), bytesOf(large));
    c = b;
    EXPECT_EQ(bytesOf(c), bytesOf(b));
    large.clear();
    EXPECT_EQ(bytesOf(large), (Bytes{0x00, 0x02}));
    // 307 bytes: size, command, tag and length, then the 300 bytes; clearing large did not touch
    // its copy.
    EXPECT_EQ(largeCopy.getSize(), 4 + 3 + 300);

    a.clear();
    EXPECT_EQ(bytesOf(a), (Bytes{0x00, 0x02}));
    EXPECT_EQ(a.readByte(), 0);

    SCDataTransStream grown;
    // setSize grows with zero bytes and writes the new size into the field; a smaller size leaves
    // the stream as it is.
    EXPECT_TRUE(grown.setSize(6));
    EXPECT_EQ(bytesOf(grown), (Bytes{0x00, 0x06, 0, 0, 0, 0}));
    EXPECT_TRUE(grown.setSize(3));
    EXPECT_EQ(grown.getSize(), 6);
}

TEST_F(EngineStreamTest, DatagramGetsTheSenderAppended)
{
    // Ten bytes with size 10: command 1608, int 42 and a trailing raw zero.
    const Bytes datagram = {0x00, 0x0A, 0x06, 0x48, 0x04, 0x00, 0x00, 0x00, 0x2A, 0x00};
    SCDataTransStream* s = SCUdpClient::streamFromDatagram(datagram.data(), datagram.size(), 0x7F000001, 4321);
    ASSERT_NE(s, nullptr);
    // The sender goes on as a tagged int and a tagged short (0x10E1 is 4321), and the size field
    // becomes 10 + 5 + 3 = 18.
    EXPECT_EQ(bytesOf(*s), (Bytes{0x00, 0x12, 0x06, 0x48, 0x04, 0x00, 0x00, 0x00, 0x2A, 0x00,
                                  0x04, 0x7F, 0x00, 0x00, 0x01, 0x03, 0x10, 0xE1}));
    EXPECT_EQ(s->readCommand(), 1608);
    EXPECT_EQ(s->readInt(), 42);
    unsigned char trailing = 1;
    s->read(&trailing, 1);
    EXPECT_EQ(trailing, 0);
    EXPECT_EQ(static_cast<uint32_t>(s->readInt()), 0x7F000001u);
    EXPECT_EQ(s->readShort(), 4321);
    s->release();

    Bytes wrongSize = datagram;
    wrongSize[1] = 0x0B;
    // Size 11 on ten bytes gives no stream.
    EXPECT_EQ(SCUdpClient::streamFromDatagram(wrongSize.data(), wrongSize.size(), 1, 1), nullptr);
    const Bytes tiny = {0x00, 0x02};
    // A size field alone is rejected even though its size matches.
    EXPECT_EQ(SCUdpClient::streamFromDatagram(tiny.data(), tiny.size(), 1, 1), nullptr);
    Bytes huge(513, 0);
    huge[0] = 0x02;
    huge[1] = 0x01;
    // 513 bytes with the matching size 0x0201 are over the 512 bytes the UDP side takes, so no
    // stream.
    EXPECT_EQ(SCUdpClient::streamFromDatagram(huge.data(), huge.size(), 1, 1), nullptr);
}

}  // namespace
