// UTF-8 text to UTF-16 code units or 32-bit code points, with the white-space helpers the
// bitmap-font label wraps lines with. Converters stop at the first problem and never read
// outside [source, sourceEnd) nor write outside [target, targetEnd).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core2d {

typedef uint8_t UTF8;
typedef uint16_t UTF16;
typedef uint32_t UTF32;

enum ConversionResult {
    conversionOK = 0,     // the whole source was converted
    sourceExhausted = 1,  // the source ends inside a sequence
    targetExhausted = 2,  // no room left for the next unit
    sourceIllegal = 3,    // an ill-formed sequence (or, strictly, an unencodable code point)
};

enum ConversionFlags {
    strictConversion = 0,
    lenientConversion = 1,  // surrogate code points and values above U+10FFFF become U+FFFD
};

// True when the `length` bytes (1 to 4) form one well-formed UTF-8 sequence whose lead byte
// announces exactly that length.
bool isLegalUTF8(const UTF8* source, int length);
// Walks the sequences from *source to sourceEnd; on false *source is left at the first sequence
// that is ill-formed or runs past the end.
bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd);

// Both leave *source at the first sequence not converted and *target after the last unit written.
ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags);

// A new zero-terminated UTF-16 array (delete[] by the caller) holding the strict conversion of
// the whole text; null for a null or ill-formed text. *rUtf16Size, when given, receives the
// number of units before the terminator (untouched on failure).
unsigned short* cc_utf8_to_utf16(const char* str_old, int* rUtf16Size = nullptr);
// Units before the first zero unit.
int cc_wcslen(const unsigned short* str);
std::vector<unsigned short> cc_utf16_vec_from_utf16_str(const unsigned short* str);

bool isspace_unicode(unsigned short ch);
// Drops the trailing run of white space, if the last unit is white space.
void cc_utf8_trim_ws(std::vector<unsigned short>* str);
// Index of the last unit other than c; -1 when there is none.
int cc_utf8_find_last_not_char(const std::vector<unsigned short>& str, unsigned short c);

}  // namespace core2d

namespace llvm {

// Width 1 checks and copies the source, width 2 converts it to UTF-16, width 4 to UTF-32
// (strictly). The buffer at ResultPtr must hold one unit per source byte; on success ResultPtr
// moves past the output, on failure ErrorPtr points at the offending sequence.
bool ConvertUTF8toWide(unsigned WideCharWidth, const std::string& Source, char*& ResultPtr,
                       const core2d::UTF8*& ErrorPtr);

}  // namespace llvm
