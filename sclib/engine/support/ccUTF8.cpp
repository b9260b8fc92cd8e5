/*
 * Checks UTF-8 sequence by sequence and converts it into UTF-16 units or code points through one
 * loop, convertUTF8, which each converter feeds with a lambda writing into its own target range.
 * isLegalUTF8 is the single well-formedness rule, used both by that loop and by the string check.
 * The remaining helpers build zero-terminated UTF-16 arrays and trim or search unit vectors;
 * ConvertUTF8toWide picks a converter by unit width.
 */
#include "ccUTF8.h"

#include <cstring>

#include "CCAssert.h"

namespace core2d {

namespace {

// Continuation bytes that follow a lead byte. Lead bytes of 5 and 6 byte forms are counted so
// that the whole form is refused as one ill-formed sequence.
int trailingBytes(UTF8 lead)
{
    // ASCII and stray continuation bytes both count as one byte; isLegalUTF8 later refuses the
    // stray ones.
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// The code point of a sequence already known to be well formed.
UTF32 decode(const UTF8* s, int length)
{
    // Indexed by sequence length. Example: C3 A9 keeps 0x03 from the lead, then (0x03 << 6) | 0x29
    // gives 0xE9.
    static const UTF8 kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    UTF32 ch = s[0] & kLeadMask[length];
    for (int i = 1; i < length; ++i)
        ch = (ch << 6) | (s[i] & 0x3F);
    return ch;
}

const UTF32 kReplacementChar = 0xFFFD;
const UTF32 kMaxLegalUTF32 = 0x10FFFF;

bool isSurrogate(UTF32 ch)
{
    return ch >= 0xD800 && ch <= 0xDFFF;
}

// Converts sequence by sequence; `emit` writes one code point and answers false when the
// target has no room for it.
template <class Emit>
ConversionResult convertUTF8(const UTF8** sourceStart, const UTF8* sourceEnd, ConversionFlags flags, Emit emit)
{
    const UTF8* source = *sourceStart;
    ConversionResult result = conversionOK;
    while (source < sourceEnd) {
        const int length = trailingBytes(*source) + 1;
        // A form running past sourceEnd stops before any byte beyond it is read, with *sourceStart
        // left on its lead.
        if (length > sourceEnd - source) {
            result = sourceExhausted;
            break;
        }
        if (!isLegalUTF8(source, length)) {
            result = sourceIllegal;
            break;
        }
        UTF32 ch = decode(source, length);
        // Unreachable for well-formed input, kept so the flags mean what they say.
        if (isSurrogate(ch) || ch > kMaxLegalUTF32) {
            if (flags == strictConversion) {
                result = sourceIllegal;
                break;
            }
            ch = kReplacementChar;
        }
        if (!emit(ch)) {
            result = targetExhausted;
            break;
        }
        // Advancing only after a successful emit keeps *sourceStart on the first sequence not
        // converted when the target fills.
        source += length;
    }
    *sourceStart = source;
    return result;
}

}  // namespace

bool isLegalUTF8(const UTF8* source, int length)
{
    if (!source || length < 1 || length > 4)
        return false;
    const UTF8 lead = source[0];
    // 0x80..0xBF cannot lead, 0xC0 and 0xC1 only make overlong forms of values below 0x80, and
    // 0xF5 upward would exceed U+10FFFF.
    if ((lead >= 0x80 && lead <= 0xC1) || lead > 0xF4)
        return false;
    if (trailingBytes(lead) + 1 != length)
        return false;
    for (int i = 1; i < length; ++i)
        if (source[i] < 0x80 || source[i] > 0xBF)
            return false;
    if (length == 1)
        return true;
    // Overlong three and four byte forms, surrogates and values above U+10FFFF show in the
    // second byte.
    const UTF8 second = source[1];
    switch (lead) {
    // E0 needs A0 or more (else overlong), ED below A0 (else a surrogate), F0 at least 90 (else
    // overlong), F4 below 90 (else above U+10FFFF).
    case 0xE0: return second >= 0xA0;
    case 0xED: return second < 0xA0;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second < 0x90;
    default: return true;
    }
}

bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd)
{
    while (*source < sourceEnd) {
        const int length = trailingBytes(**source) + 1;
        if (length > sourceEnd - *source || !isLegalUTF8(*source, length))
            return false;
        *source += length;
    }
    return true;
}

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags)
{
    UTF16* target = *targetStart;
    ConversionResult result = convertUTF8(sourceStart, sourceEnd, flags, [&](UTF32 ch) {
        if (ch <= 0xFFFF) {
            if (target >= targetEnd)
                return false;
            *target++ = static_cast<UTF16>(ch);
            return true;
        }
        // A code point above U+FFFF needs two units; with one slot left nothing is written, so no
        // half pair remains.
        if (targetEnd - target < 2)
            return false;
        // Example: U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 +
        // 0x200 = 0xDE00.
        ch -= 0x10000;
        *target++ = static_cast<UTF16>(0xD800 + (ch >> 10));
        *target++ = static_cast<UTF16>(0xDC00 + (ch & 0x3FF));
        return true;
    });
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags)
{
    UTF32* target = *targetStart;
    ConversionResult result = convertUTF8(sourceStart, sourceEnd, flags, [&](UTF32 ch) {
        if (target >= targetEnd)
            return false;
        *target++ = ch;
        return true;
    });
    *targetStart = target;
    return result;
}

unsigned short* cc_utf8_to_utf16(const char* str_old, int* rUtf16Size)
{
    if (!str_old)
        return nullptr;
    const size_t length = std::strlen(str_old);
    // UTF-16 never needs more units than UTF-8 has bytes.
    unsigned short* units = new unsigned short[length + 1]();
    const UTF8* source = reinterpret_cast<const UTF8*>(str_old);
    UTF16* target = units;
    // Ending the target at units + length leaves the last zero-initialised slot as the terminator;
    // any failure, a full target included, frees the array.
    if (ConvertUTF8toUTF16(&source, source + length, &target, units + length, strictConversion) != conversionOK) {
        delete[] units;
        return nullptr;
    }
    if (rUtf16Size)
        *rUtf16Size = static_cast<int>(target - units);
    return units;
}

int cc_wcslen(const unsigned short* str)
{
    int n = 0;
    if (str)
        while (str[n])
            ++n;
    return n;
}

std::vector<unsigned short> cc_utf16_vec_from_utf16_str(const unsigned short* str)
{
    return std::vector<unsigned short>(str, str + cc_wcslen(str));
}

bool isspace_unicode(unsigned short ch)
{
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F ||
           ch == 0x3000;
}

void cc_utf8_trim_ws(std::vector<unsigned short>* str)
{
    if (!str)
        return;
    size_t keep = str->size();
    // Only the trailing run goes; leading and inner space stay, and an all-space vector ends
    // empty.
    while (keep > 0 && isspace_unicode((*str)[keep - 1]))
        --keep;
    str->resize(keep);
}

int cc_utf8_find_last_not_char(const std::vector<unsigned short>& str, unsigned short c)
{
    // Counting down from size keeps i - 1 from wrapping, so an empty vector gives -1 without
    // reading.
    for (size_t i = str.size(); i > 0; --i)
        if (str[i - 1] != c)
            return static_cast<int>(i - 1);
    return -1;
}

}  // namespace core2d

namespace llvm {

bool ConvertUTF8toWide(unsigned WideCharWidth, const std::string& Source, char*& ResultPtr,
                       const core2d::UTF8*& ErrorPtr)
{
    using namespace core2d;
    CCAssert(WideCharWidth == 1 || WideCharWidth == 2 || WideCharWidth == 4, "unsupported wide character width");
    const UTF8* source = reinterpret_cast<const UTF8*>(Source.data());
    const UTF8* sourceEnd = source + Source.size();
    ConversionResult result = conversionOK;
    if (WideCharWidth == 1) {
        // Width 1 copies the bytes unchanged only once all are well formed; otherwise source rests
        // on the bad sequence.
        if (!isLegalUTF8String(&source, sourceEnd))
            result = sourceIllegal;
        else {
            std::memcpy(ResultPtr, Source.data(), Source.size());
            ResultPtr += Source.size();
        }
    } else if (WideCharWidth == 2) {
        UTF16* target = reinterpret_cast<UTF16*>(ResultPtr);
        result = ConvertUTF8toUTF16(&source, sourceEnd, &target, target + Source.size(), strictConversion);
        if (result == conversionOK)
            ResultPtr = reinterpret_cast<char*>(target);
    } else {
        UTF32* target = reinterpret_cast<UTF32*>(ResultPtr);
        result = ConvertUTF8toUTF32(&source, sourceEnd, &target, target + Source.size(), strictConversion);
        if (result == conversionOK)
            ResultPtr = reinterpret_cast<char*>(target);
    }
    CCAssert((result != targetExhausted) && "ConvertUTF8toUTFXX exhausted target buffer", "target too small");
    // ResultPtr moves only on success, and ErrorPtr then receives the first sequence not
    // converted.
    if (result != conversionOK)
        ErrorPtr = source;
    return result == conversionOK;
}

}  // namespace llvm
