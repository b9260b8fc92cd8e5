/*
 * Checks, repairs and splits UTF-8 text. sequenceAt decides for one position whether a well-formed
 * sequence starts there and how long it is; repairUtf8 and isValidUtf8 walk the text with it, the
 * first copying good sequences and replacing each bad byte, the second stopping at the first bad
 * one. utf8LeadLength, utf8Characters and utf8Length look only at lead and continuation bits and
 * do not validate.
 */
#include "OVUIText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ovui {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// The length of the well-formed sequence at i, or 0 when there is none.
size_t sequenceAt(const std::string& s, size_t i)
{
    // Bytes are read as unsigned so that the comparisons against 0x80 and above hold even where
    // char is signed.
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80)
        return 1;
    size_t n = 0;
    uint32_t min = 0;
    uint32_t cp = 0;
    // Leads 0xC0 and 0xC1 could only encode values below 0x80, and leads above 0xF4 only values
    // past 0x10FFFF, so they are rejected without reading further.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as ill-formed.
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: for E2 82 AC, cp goes 0x2, then 0x82, then 0x20AC,
        // which is at least 0x800, so n = 3.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

}  // namespace

std::string repairUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceAt(text, i);
        // Only one byte is consumed on failure, so the next byte is tried afresh: a cut E2 82 at
        // the end gives two replacements.
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

bool isValidUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        // Runs of ASCII, the bulk of a server's answer, eight bytes at a time.
        uint64_t eight = 0;
        // The comma expression copies eight bytes without alignment demands; when no byte has its
        // top bit set, all eight are ASCII; otherwise one sequence is checked on the slow path and
        // the fast test is tried again after it.
        if (i + 8 <= text.size() && (std::memcpy(&eight, text.data() + i, 8), (eight & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const size_t n = sequenceAt(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

size_t utf8LeadLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

std::vector<std::string> utf8Characters(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // The min keeps a lead byte near the end from taking more bytes than the text has left.
        const size_t n = std::min(utf8LeadLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t utf8Length(const std::string& text)
{
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

}  // namespace ovui
