// UTF-8 to UTF-16/32 conversion, its refusals and cursors, and the white-space helpers.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "ccUTF8.h"

using namespace core2d;

namespace {

// Converts with cc_utf8_to_utf16 and returns the units without their terminator. A refusal yields
// an empty vector after a failed expectation that names the text.
std::vector<unsigned short> units(const std::string& text)
{
    // The sentinel -7 shows whether the call ever wrote the length.
    int n = -7;
    std::unique_ptr<unsigned short[]> out(cc_utf8_to_utf16(text.c_str(), &n));
    EXPECT_TRUE(out) << "refused: " << text;
    if (!out)
        return {};
    // The buffer holds n units plus a zero terminator at index n.
    EXPECT_EQ(out[n], 0);
    return std::vector<unsigned short>(out.get(), out.get() + n);
}

// Copies a NUL-terminated char16_t literal into units, without the terminator, so it compares
// directly with the converted and trimmed vectors.
std::vector<unsigned short> u(const char16_t* s)
{
    std::vector<unsigned short> v;
    while (*s)
        v.push_back(*s++);
    return v;
}

}  // namespace

// The cases cover the edges of each sequence length. Four-byte forms become surrogate pairs:
// U+10FFFF minus 0x10000 is 0xFFFFF, so the high unit is 0xD800 + 0x3FF and the low unit is 0xDC00
// + 0x3FF.
TEST(UTF8Test, ConvertsWellFormedText)
{
    EXPECT_EQ(units(""), std::vector<unsigned short>{});
    EXPECT_EQ(units("A\x7F"), (std::vector<unsigned short>{0x41, 0x7F}));
    EXPECT_EQ(units("\xC2\x80\xDF\xBF"), (std::vector<unsigned short>{0x80, 0x7FF}));
    EXPECT_EQ(units("\xE4\xBD\xA0\xE5\xA5\xBD"), (std::vector<unsigned short>{0x4F60, 0x597D}));
    EXPECT_EQ(units("\xEF\xBF\xBF"), (std::vector<unsigned short>{0xFFFF}));
    EXPECT_EQ(units("\xF0\x90\x80\x80"), (std::vector<unsigned short>{0xD800, 0xDC00}));
    EXPECT_EQ(units("\xF4\x8F\xBF\xBF"), (std::vector<unsigned short>{0xDBFF, 0xDFFF}));
}

TEST(UTF8Test, RefusesIllFormedTextWithoutReadingPastItsEnd)
{
    // The bytes below sit in a heap block of exactly their size, so ASan catches any read
    // beyond the last one.
    const std::vector<std::string> bad = {
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong '/'
        "\xF0\x80\x80\x80",  // overlong four-byte form
        "\xED\xA0\x80",      // high surrogate
        "\xED\xBF\xBF",      // low surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // lead byte above F4
        "\xF8\x88\x80\x80\x80",  // five-byte form
        "\x80",              // lone continuation
        "a\xE4\xBD",         // truncated at the end
        "\xE4\x41\x42",      // continuation missing in the middle
        "\xC3",              // lead byte alone
        "\xFF",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(testing::PrintToString(text));
        // The bytes are copied without a terminator, so the end pointer passed below is the only
        // bound.
        std::vector<UTF8> bytes(text.begin(), text.end());
        int n = -7;
        EXPECT_EQ(cc_utf8_to_utf16(text.c_str(), &n), nullptr);
        // On refusal, the length argument is left untouched.
        EXPECT_EQ(n, -7);

        const UTF8* cursor = bytes.data();
        EXPECT_FALSE(isLegalUTF8String(&cursor, bytes.data() + bytes.size()));
        // The cursor stops at the start of the bad sequence, which is before the end.
        EXPECT_LT(cursor, bytes.data() + bytes.size());

        std::vector<UTF16> out16(bytes.size());
        const UTF8* src = bytes.data();
        UTF16* dst = out16.data();
        EXPECT_NE(ConvertUTF8toUTF16(&src, bytes.data() + bytes.size(), &dst, dst + out16.size(), strictConversion),
                  conversionOK);
        EXPECT_EQ(src, cursor);  // both stop at the same sequence
    }
    // A null string is refused, using the default length argument.
    EXPECT_EQ(cc_utf8_to_utf16(nullptr), nullptr);
}

TEST(UTF8Test, ReportsWhereAndWhyConversionStopped)
{
    // The text is two ASCII bytes, a three-byte U+4F60 and a four-byte U+10000: 9 bytes that
    // become 5 UTF-16 units.
    const std::string text = "ab\xE4\xBD\xA0\xF0\x90\x80\x80";
    const UTF8* begin = reinterpret_cast<const UTF8*>(text.data());
    const UTF8* end = begin + text.size();
    struct Case {
        size_t sourceBytes;
        size_t targetUnits;
        ConversionResult result;
        size_t consumed;
        size_t written;
    };
    // In row two, the 4-byte source ends one byte into the three-byte sequence, so only ab is
    // taken. In row three, a, b and U+4F60 fill 3 units, and the pair needs 2 where only 1 is
    // left, so 5 bytes are consumed.
    const Case cases[] = {
        {text.size(), 16, conversionOK, 9, 5},
        {4, 16, sourceExhausted, 2, 2},       // ends inside the three-byte sequence
        {text.size(), 4, targetExhausted, 5, 3},  // the surrogate pair needs two units
        {text.size(), 0, targetExhausted, 0, 0},
    };
    for (const Case& c : cases) {
        // The buffer is one unit longer than the largest target of 16, so the unit just past each
        // target keeps 0xEEEE unless something overruns.
        std::vector<UTF16> out(17, 0xEEEE);
        const UTF8* src = begin;
        UTF16* dst = out.data();
        EXPECT_EQ(ConvertUTF8toUTF16(&src, begin + c.sourceBytes, &dst, out.data() + c.targetUnits, strictConversion),
                  c.result);
        EXPECT_EQ(static_cast<size_t>(src - begin), c.consumed);
        EXPECT_EQ(static_cast<size_t>(dst - out.data()), c.written);
        EXPECT_EQ(out[c.targetUnits], 0xEEEE);  // nothing written past the end
    }

    // UTF-32 needs no surrogates, so 4 code points fill exactly 4 slots.
    std::vector<UTF32> out32(4);
    const UTF8* src = begin;
    UTF32* dst = out32.data();
    EXPECT_EQ(ConvertUTF8toUTF32(&src, end, &dst, dst + 4, lenientConversion), conversionOK);
    EXPECT_EQ(out32, (std::vector<UTF32>{'a', 'b', 0x4F60, 0x10000}));
}

// The length must equal the one the lead byte announces: 0xC3 announces two bytes, so 1, 0 and 5
// are refused.
TEST(UTF8Test, LegalSequenceLengths)
{
    const UTF8 two[] = {0xC3, 0xA9};
    EXPECT_TRUE(isLegalUTF8(two, 2));
    EXPECT_FALSE(isLegalUTF8(two, 1));  // the lead byte announces two bytes
    EXPECT_FALSE(isLegalUTF8(two, 0));
    EXPECT_FALSE(isLegalUTF8(two, 5));
    const UTF8 ascii[] = {'x'};
    EXPECT_TRUE(isLegalUTF8(ascii, 1));
}

TEST(UTF8Test, ConvertsToWideCharacters)
{
    const std::string text = "a\xE4\xBD\xA0\xF0\x90\x80\x80";
    std::vector<char> buffer(text.size() * 4 + 4, 0);
    const UTF8* error = nullptr;

    char* out = buffer.data();
    // Width 1 copies the UTF-8 bytes unchanged and moves out past all 8 of them.
    ASSERT_TRUE(llvm::ConvertUTF8toWide(1, text, out, error));
    EXPECT_EQ(out - buffer.data(), static_cast<std::ptrdiff_t>(text.size()));
    EXPECT_EQ(std::string(buffer.data(), text.size()), text);

    // The buffers are aligned because out is cast back to UTF16 or UTF32 pointers. At width 2 the
    // text gives a, 4F60, D800 and DC00.
    alignas(4) UTF16 wide16[16];
    out = reinterpret_cast<char*>(wide16);
    ASSERT_TRUE(llvm::ConvertUTF8toWide(2, text, out, error));
    EXPECT_EQ(reinterpret_cast<UTF16*>(out) - wide16, 4);
    EXPECT_EQ(wide16[3], 0xDC00);

    alignas(4) UTF32 wide32[16];
    out = reinterpret_cast<char*>(wide32);
    ASSERT_TRUE(llvm::ConvertUTF8toWide(4, text, out, error));
    EXPECT_EQ(reinterpret_cast<UTF32*>(out) - wide32, 3);
    EXPECT_EQ(wide32[2], 0x10000u);

    // The text is ok followed by an encoded high surrogate. Every width fails, leaves out where it
    // started, and sets error to byte 2, where the bad sequence begins.
    const std::string bad = "ok\xED\xA0\x80";
    for (unsigned width : {1u, 2u, 4u}) {
        out = reinterpret_cast<char*>(wide32);
        error = nullptr;
        EXPECT_FALSE(llvm::ConvertUTF8toWide(width, bad, out, error));
        EXPECT_EQ(out, reinterpret_cast<char*>(wide32));
        EXPECT_EQ(error, reinterpret_cast<const UTF8*>(bad.data()) + 2);
    }
    out = buffer.data();
    // Widths other than 1, 2 and 4 fail the assertion.
    EXPECT_CC_ASSERT(llvm::ConvertUTF8toWide(3, text, out, error),
                     "WideCharWidth == 1 || WideCharWidth == 2 || WideCharWidth == 4");
}

TEST(UTF8Test, WhiteSpaceHelpers)
{
    for (unsigned short c : {0x09, 0x0A, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F,
                             0x205F, 0x3000})
        EXPECT_TRUE(isspace_unicode(c)) << std::hex << c;
    // Zero-width space, byte order mark and ideographic comma are not white space.
    for (unsigned short c : {0x08, 0x0E, 0x41, 0x200B, 0xFEFF, 0x3001})
        EXPECT_FALSE(isspace_unicode(c)) << std::hex << c;

    struct Trim {
        const char16_t* in;
        const char16_t* out;
    };
    // Only trailing white space is removed, including U+3000, so " a" keeps its leading space.
    for (const Trim& t : {Trim{u"a b  ", u"a b"}, Trim{u"   ", u""}, Trim{u"a b", u"a b"}, Trim{u"x\n\u3000", u"x"},
                          Trim{u"", u""}, Trim{u" a", u" a"}}) {
        std::vector<unsigned short> s = u(t.in);
        cc_utf8_trim_ws(&s);
        EXPECT_EQ(s, u(t.out));
    }

    // The result is the index of the last unit that differs from the character, or -1 when every
    // unit matches or there are none.
    EXPECT_EQ(cc_utf8_find_last_not_char(u(u"ab  "), ' '), 1);
    EXPECT_EQ(cc_utf8_find_last_not_char(u(u"  "), ' '), -1);
    EXPECT_EQ(cc_utf8_find_last_not_char({}, ' '), -1);

    // The zero at index 2 ends the string, so the length is 2 and the x after it is never read.
    const unsigned short z[] = {'h', 0x4F60, 0, 'x'};
    EXPECT_EQ(cc_wcslen(z), 2);
    EXPECT_EQ(cc_utf16_vec_from_utf16_str(z), (std::vector<unsigned short>{'h', 0x4F60}));
    EXPECT_EQ(cc_wcslen(nullptr), 0);
}
