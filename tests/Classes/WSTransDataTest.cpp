/*
 * Tests WSTransData, a message buffer made of a two-byte little-endian length and then tagged
 * little-endian values: 1 byte, 2 short, 3 int, 4 string with a two-byte count. The message id is
 * written first as a tagged short. Writers refuse any value that would push the total past 65535
 * and leave the buffer unchanged. Readers return zero or empty on a wrong tag, a short value or
 * the end. The same object can also hold a JSON reply read by key, and readWholeInt and
 * skipMessageBody work over a body.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "WSBodyReader.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

std::vector<uint8_t> bytesOf(const WSTransData& d)
{
    return std::vector<uint8_t>(d.getBuffer(), d.getBuffer() + d.getLength());
}

// The message body after the length field.
std::vector<uint8_t> bodyOf(const WSTransData& d)
{
    auto all = bytesOf(d);
    return std::vector<uint8_t>(all.begin() + 2, all.end());
}

}  // namespace

TEST(WSTransData, CreateWritesIdAndSetPackageSizeStoresLength)
{
    WSTransData* d = WSTransData::create(1001);
    ASSERT_NE(d, nullptr);
    // create marks the message managed, and the test pops the autorelease pool when done.
    EXPECT_TRUE(d->m_bManaged);
    // 1001 is 0x03E9, written as tag 2 and then the low byte first.
    EXPECT_EQ(bodyOf(*d), (std::vector<uint8_t>{0x02, 0xE9, 0x03}));
    d->SetPackageSize();
    // SetPackageSize fills the length field with the whole size, 5, which includes its own two
    // bytes.
    EXPECT_EQ(bytesOf(*d), (std::vector<uint8_t>{0x05, 0x00, 0x02, 0xE9, 0x03}));
    core2d::CCPoolManager::getInstance()->pop();
}

TEST(WSTransData, WritersProduceTaggedLittleEndianValues)
{
    struct Case {
        const char* name;
        void (*write)(WSTransData&);
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"byte", [](WSTransData& d) { d.WriteByte(0xAB); }, {0x01, 0xAB}},
        {"short", [](WSTransData& d) { d.WriteShort(0x1234); }, {0x02, 0x34, 0x12}},
        {"int -2", [](WSTransData& d) { d.WriteInt(-2); }, {0x03, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"string abc", [](WSTransData& d) { d.WriteString("abc"); }, {0x04, 0x03, 0x00, 0x61, 0x62, 0x63}},
        {"empty string", [](WSTransData& d) { d.WriteString(""); }, {0x04, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        WSTransData d;
        c.write(d);
        EXPECT_EQ(bodyOf(d), c.bytes) << c.name;
        EXPECT_EQ(d.getWritePos(), d.getLength()) << c.name;
    }
    WSTransData d;
    EXPECT_FALSE(d.WriteString("")) << "the empty data append reports failure";
    EXPECT_FALSE(d.Write(nullptr, 3));
}

TEST(WSTransData, ReadsBackWhatWasWrittenZeroExtendingNarrowValues)
{
    WSTransData d(7);
    d.WriteByte(200);
    d.WriteShort(65535);
    d.WriteInt(-2);
    d.WriteString("hello");
    d.WriteInt(INT_MIN);
    EXPECT_EQ(d.readCode(), 7);
    EXPECT_EQ(d.getCode(), 7);
    // ReadInt widens byte and short values without a sign, so 200 and 65535 stay positive.
    EXPECT_EQ(d.ReadInt(), 200);
    EXPECT_EQ(d.ReadInt(), 65535);
    EXPECT_EQ(d.ReadInt(), -2);
    EXPECT_EQ(d.ReadString(), "hello");
    EXPECT_EQ(d.ReadInt(), INT_MIN);
    // past the end: zeros, position stays at the end
    EXPECT_EQ(d.ReadInt(), 0);
    EXPECT_EQ(d.ReadString(), "");
    EXPECT_EQ(d.getReadPos(), d.getLength());
}

TEST(WSTransData, MismatchedAndShortReadsGiveZeroAndStopWhereTheBytesEnd)
{
    {
        // a number read on a string consumes only the tag
        WSTransData d;
        d.WriteString("abc");
        EXPECT_EQ(d.ReadInt(), 0);
        // 3 is the two length bytes plus the one tag byte read.
        EXPECT_EQ(d.getReadPos(), 3);
    }
    {
        // string count larger than the bytes left: empty, position after the count
        WSTransData d;
        const uint8_t raw[] = {0x04, 0x09, 0x00, 'a', 'b'};
        d.Write(raw, sizeof raw);
        EXPECT_EQ(d.ReadString(), "");
        // 5 covers the length, the tag and the two count bytes. The two text bytes are left
        // unread.
        EXPECT_EQ(d.getReadPos(), 5);
    }
    {
        // unknown tag: 0, tag consumed; truncated int: 0, position after the tag
        WSTransData d;
        const uint8_t raw[] = {0x09, 0x03, 0x01, 0x02};
        d.Write(raw, sizeof raw);
        // Positions: 2 after the length, 3 past tag 9, then 4 past tag 3, which leaves only one
        // byte for the int.
        EXPECT_EQ(d.ReadInt(), 0);
        EXPECT_EQ(d.getReadPos(), 3);
        EXPECT_EQ(d.ReadInt(), 0);
        EXPECT_EQ(d.getReadPos(), 4);
    }
    {
        // text ends at its first zero byte, but the whole value is consumed
        WSTransData d;
        d.WriteString(std::string("ab\0cd", 5));
        d.WriteByte(5);
        EXPECT_EQ(d.ReadString(), "ab");
        // The following byte reads correctly, which shows ReadString moved past all five text
        // bytes.
        EXPECT_EQ(d.ReadByte(), 5);
    }
}

TEST(WSTransData, ReceivedMessagesOfEveryShortLengthReadBackWhole)
{
    // Texts around the length that is read inline, with and without a zero byte inside, in
    // messages of every short length, copied into one reused message as the dispatcher does.
    WSTransData message;
    // Lengths 0 to 40, with a zero in the middle when n > 1. The expected text is whatever comes
    // before the first zero.
    for (size_t n = 0; n <= 40; ++n) {
        for (bool withZero : {false, true}) {
            std::string text(n, 'q');
            if (withZero && n > 1)
                text[n / 2] = '\0';
            const std::string expected = text.substr(0, text.find('\0'));
            for (bool withInt : {false, true}) {
                WSTransData sent(uint16_t(700 + n));
                if (withInt)
                    sent.WriteInt(-int(n));
                sent.WriteString(text);
                sent.SetPackageSize();
                // assign copies the sent bytes and starts reading at 2, just after the length.
                ASSERT_TRUE(message.assign(sent.getBuffer(), sent.getLength(), 2, sent.getLength()));
                EXPECT_EQ(bytesOf(message), bytesOf(sent)) << n;
                EXPECT_EQ(message.readCode(), 700 + n);
                if (withInt) {
                    EXPECT_EQ(message.ReadInt(), -int(n));
                }
                EXPECT_EQ(message.ReadString(), expected) << n << (withZero ? " with a zero" : "");
                EXPECT_EQ(message.getReadPos(), sent.getLength()) << "the whole text is consumed";
                EXPECT_EQ(message.ReadString(), "") << "nothing is left";
            }
        }
    }
}

TEST(WSTransData, CheckedWholeNumbersTellAGoodValueFromAMissingOrDamagedOne)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> raw;
        bool good;
        int32_t value;
    };
    const Case cases[] = {
        {"byte", {0x01, 0xC8}, true, 200},
        {"short", {0x02, 0xFF, 0xFF}, true, 65535},
        {"int", {0x03, 0xFE, 0xFF, 0xFF, 0xFF}, true, -2},
        {"a real zero", {0x01, 0x00}, true, 0},
        {"nothing left", {}, false, 0},
        {"a text", {0x04, 0x01, 0x00, 'a'}, false, 0},
        {"an unknown tag", {0x09, 0x05}, false, 0},
        {"an int cut short", {0x03, 0x07, 0x00}, false, 0},
    };
    for (const Case& c : cases) {
        WSTransData d;
        if (!c.raw.empty())
            d.Write(c.raw.data(), static_cast<unsigned short>(c.raw.size()));
        int32_t value = -1;
        // Succeeds only on a byte, short or int value and sets value to 0 on failure, so a true
        // result tells a real 0 from a missing one.
        EXPECT_EQ(HttpDataTrans::readWholeInt(&d, value), c.good) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    int32_t value = -1;
    // A null message also fails and clears value.
    EXPECT_FALSE(HttpDataTrans::readWholeInt(nullptr, value));
    EXPECT_EQ(value, 0);

    // Skipping the rest of a body ends at its end, over texts, numbers and damaged values alike.
    WSTransData d;
    d.WriteInt(5);
    d.WriteString("abc");
    // Tag 9 is unknown, then a text whose count of 9 exceeds the one byte left.
    const uint8_t damaged[] = {0x09, 0x04, 0x09, 0x00, 'x'};
    d.Write(damaged, sizeof damaged);
    // Must still end exactly at the end of the message.
    HttpDataTrans::skipMessageBody(&d);
    EXPECT_EQ(d.getReadPos(), d.getLength());
    // A null message must be accepted.
    HttpDataTrans::skipMessageBody(nullptr);
}

TEST(WSTransData, LongStringsAndTheSixteenBitLimit)
{
    WSTransData d;
    const std::string big(3000, 'x');
    EXPECT_TRUE(d.WriteString(big));
    // 3005 bytes: 2 length, 1 tag, 2 count and 3000 of text. Capacity matches this exactly.
    EXPECT_EQ(d.getCapacity(), d.getLength()) << "grows to exactly what is needed";
    EXPECT_EQ(d.ReadString(), big);

    WSTransData full;
    const std::vector<uint8_t> chunk(65533, 0x55);
    // 65533 raw bytes after the two length bytes make 65535, the most the field can hold.
    EXPECT_TRUE(full.Write(chunk.data(), 65533));
    EXPECT_EQ(full.getLength(), 65535);
    EXPECT_FALSE(full.WriteByte(1)) << "would wrap the length field";
    EXPECT_EQ(full.getLength(), 65535);
}

TEST(WSTransData, AValueThatDoesNotFitWholeIsNotBegun)
{
    WSTransData d(9);
    // 65540 does not fit a two-byte count. 65531 does, but 5 + 1 + 2 + 65531 = 65539, which is
    // over 65535.
    EXPECT_FALSE(d.WriteString(std::string(65540, 'x'))) << "a count of 4 would be written for it";
    EXPECT_FALSE(d.WriteString(std::string(65531, 'x'))) << "fits the count, not the message";
    EXPECT_EQ(d.getLength(), 5) << "nothing of either was written";

    WSTransData nearlyFull;
    const std::vector<uint8_t> chunk(65531, 0x55);
    ASSERT_TRUE(nearlyFull.Write(chunk.data(), 65531));
    ASSERT_EQ(nearlyFull.getLength(), 65533);
    // At 65533, an int needs 5 more bytes and "ab" needs 5, both too many. A byte needs 2, which
    // exactly reaches 65535.
    EXPECT_FALSE(nearlyFull.WriteInt(1)) << "the tag fits, the value does not";
    EXPECT_FALSE(nearlyFull.WriteString("ab"));
    EXPECT_EQ(nearlyFull.getLength(), 65533) << "no stray tag";
    EXPECT_TRUE(nearlyFull.WriteByte(7));
    EXPECT_EQ(nearlyFull.getLength(), 65535);
}

TEST(WSTransData, CopiesOwnTheirBytes)
{
    WSTransData a(5);
    a.WriteInt(42);
    a.readCode();
    WSTransData b;
    b.setJsonValue("{\"1\": 3}");
    // b held code 3 from its JSON. After assignment it has a's bytes and read position but keeps
    // code 3.
    b = a;
    EXPECT_EQ(bytesOf(b), bytesOf(a));
    EXPECT_EQ(b.getReadPos(), a.getReadPos());
    EXPECT_EQ(b.getCode(), 3) << "assignment keeps the target's code";
    b.WriteInt(7);
    // a is 2 + 3 + 5 = 10 bytes. b growing to 15 leaves a unchanged, which shows the buffers are
    // separate.
    EXPECT_EQ(a.getLength(), 10);
    // b's read position was copied from just past a's id, so its next read is the 42.
    EXPECT_EQ(b.ReadInt(), 42);
    const WSTransData& same = b;
    b = same;  // assignment to itself
    EXPECT_EQ(b.getLength(), 15);

    WSTransData c(a);
    EXPECT_EQ(bytesOf(c), bytesOf(a));

    // Clear keeps only the length field and the 256-byte buffer.
    a.Clear();
    EXPECT_EQ(a.getLength(), 2);
    EXPECT_EQ(a.getCapacity(), 256);
    EXPECT_TRUE(a.SetBufSize(10));
    EXPECT_EQ(a.getCapacity(), 256) << "never shrinks";
}

TEST(WSTransData, JsonReplyIsReadByKeyAndSubKey)
{
    WSTransData d;
    // Key "1" becomes the code. The other keys are read by key and, for objects, by sub-key.
    ASSERT_TRUE(d.setJsonValue(R"({"1": 7, "2": "15", "3": 42, "4": {"a": 9}, "5": true, "6": 2.9})"));
    EXPECT_EQ(d.getCode(), 7);
    // Reads convert between kinds: "15" reads as 15, 42 as "42", true as 1 but as "" when read as
    // a string, 2.9 as 2, and an object or a missing key as 0 or "".
    EXPECT_EQ(d.ReadInt("2", nullptr), 15);
    EXPECT_EQ(d.ReadString("3", nullptr), "42");
    EXPECT_EQ(d.ReadInt("4", "a"), 9);
    EXPECT_EQ(d.ReadString("4", "a"), "9");
    EXPECT_EQ(d.ReadInt("4", nullptr), 0);
    EXPECT_EQ(d.ReadInt("5", nullptr), 1);
    EXPECT_EQ(d.ReadString("5", nullptr), "");
    EXPECT_EQ(d.ReadInt("6", nullptr), 2);
    EXPECT_EQ(d.ReadUint("missing", nullptr), 0u);
    EXPECT_EQ(d.ReadString("missing", "x"), "");
}

TEST(WSTransData, OddJsonRepliesNeverThrow)
{
    // Non-object roots, numbers out of int range, an oversized numeric string, and arrays where
    // values or sub-objects are expected. Every read must give 0.
    const char* texts[] = {
        "[1, 2, 3]", "\"text\"", "12", "null", "true",
        R"({"1": 1e300, "2": 18446744073709551615, "3": -9999999999, "4": "99999999999"})",
        R"({"1": [1], "2": {"a": [1]}, "3": {"a": {"b": 1}}})",
    };
    for (const char* text : texts) {
        WSTransData d;
        ASSERT_TRUE(d.setJsonValue(text)) << text;
        EXPECT_EQ(d.getCode(), 0) << text;
        EXPECT_EQ(d.ReadInt("2", "a"), 0) << text;
        EXPECT_EQ(d.ReadInt("3", nullptr), 0) << text;
        EXPECT_EQ(d.ReadInt("4", nullptr), 0) << text;
    }
    WSTransData d;
    // These two numbers read back as the string "0".
    ASSERT_TRUE(d.setJsonValue(R"({"1": 1e300, "2": 4294967295})"));
    EXPECT_EQ(d.ReadString("1", nullptr), "0");
    EXPECT_EQ(d.ReadString("2", nullptr), "0");
    // Cut-off text, null and over-deep nesting make setJsonValue return false.
    EXPECT_FALSE(d.setJsonValue("{\"1\": "));
    EXPECT_FALSE(d.setJsonValue(nullptr));
    EXPECT_FALSE(d.setJsonValue(std::string(5000, '[').c_str())) << "deep nesting is refused, not a crash";
}
