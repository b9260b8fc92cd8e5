/*
 * Implements construction, access, appending, comparison and search for a string backed by
 * std::string, so any byte, NUL included, may be stored. A null C string passed in is read as
 * empty everywhere. The creators return autoreleased objects built through the matching
 * constructors. Comparison offers byte equality and a natural order in which digit runs compare by
 * value. Searches return byte positions or -1.
 */
#include "SCString.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace VIZeridu {

const SCString SPACE(" ");

namespace {

// A null text reads as empty, so a stray null never takes the process down.
const char* orEmpty(const char* text) { return text ? text : ""; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
// Only A to Z are folded. Bytes above 127 become negative here, so in the natural order they sort
// below every ASCII letter.
signed char foldAscii(char c) { return static_cast<signed char>(isUpperAscii(c) ? c - 'A' + 'a' : c); }

// Compares n bytes after toupper: -1, 0 or 1 at the first difference.
int compareNoCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        // The cast to unsigned char keeps toupper from receiving a negative value, which is
        // undefined.
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

// End of the run of digits, or of non-digits, that starts at i.
size_t sectionEnd(const std::string& s, size_t i)
{
    // i must be inside s; the kind of its first byte decides the run. Example: in "ab12c", a run
    // starting at 2 ends at 4.
    const bool digits = isDigit(s[i]);
    while (i < s.size() && isDigit(s[i]) == digits)
        ++i;
    return i;
}

}  // namespace

SCString::SCString(const char* text) : m_text(orEmpty(text)) {}
SCString::SCString(char ch) : m_text(1, ch) {}
SCString::SCString(int v) : m_text(std::to_string(v)) {}
SCString::SCString(unsigned int v) : m_text(std::to_string(v)) {}
// std::to_string prints six decimals: 1.5f becomes "1.500000".
SCString::SCString(float v) : m_text(std::to_string(v)) {}
SCString::SCString(const std::string& text) : m_text(text) {}
// The base is default-constructed rather than taken from other; only the text moves.
SCString::SCString(SCString&& other) noexcept : CCObject(), m_text(std::move(other.m_text)) {}

namespace {
SCString* autoreleased(SCString* s)
{
    s->autorelease();
    return s;
}
}  // namespace

SCString* SCString::stringWithNULL() { return autoreleased(new SCString()); }
SCString* SCString::stringWithString(const char* text) { return autoreleased(new SCString(text)); }
SCString* SCString::stringWithStringLength(const char* text, int) { return autoreleased(new SCString(text)); }
SCString* SCString::stringWithSCString(const SCString& s) { return autoreleased(new SCString(s)); }
SCString* SCString::stringWithSTDString(const std::string& s) { return autoreleased(new SCString(s)); }
SCString* SCString::stringWithInt(int v) { return autoreleased(new SCString(v)); }
SCString* SCString::stringWithUnsignedInt(unsigned int v) { return autoreleased(new SCString(v)); }
SCString* SCString::stringWithChar(char ch) { return autoreleased(new SCString(ch)); }
SCString* SCString::stringWithFloat(float v) { return autoreleased(new SCString(v)); }

SCString::operator int() const
{
    // strtoll clamps where atoll's overflow is undefined; the low 32 bits are kept either way.
    const long long v = std::strtoll(m_text.c_str(), nullptr, 10);
    // Example: "4294967297" keeps its low 32 bits, giving 1. A text too large for strtoll clamps
    // to LLONG_MAX, whose low bits are all ones, giving -1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
}

signed char SCString::getChar(int i) const
{
    // A stored NUL byte and an out-of-range index both read as 0.
    if (i < 0 || i >= length())
        return 0;
    return static_cast<signed char>(m_text[i]);
}

void SCString::setchar(int i, char ch)
{
    if (i >= 0 && i < length())
        m_text[i] = ch;
}

SCString& SCString::operator=(const char* text)
{
    m_text = orEmpty(text);
    return *this;
}

SCString& SCString::operator=(SCString&& other) noexcept
{
    // Without this guard a self-move would move the text into itself.
    if (this != &other)
        m_text = std::move(other.m_text);
    return *this;
}

void SCString::setData(const char* text) { m_text = orEmpty(text); }

void SCString::deepCopy(const SCString& other, char**, int*) { *this = other; }

SCString& SCString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

SCString& SCString::operator+=(const char* text)
{
    m_text += orEmpty(text);
    return *this;
}

SCString& SCString::operator+=(const SCString& other)
{
    m_text += other.m_text;
    return *this;
}

SCString& SCString::operator+=(int v)
{
    m_text += std::to_string(v);
    return *this;
}

SCString& SCString::operator+=(unsigned int v)
{
    m_text += std::to_string(v);
    return *this;
}

void SCString::append(const char* text) { m_text += orEmpty(text); }
void SCString::append(const SCString& other) { m_text += other.m_text.c_str(); }
void SCString::append(SCString* other)
{
    if (other)
        append(*other);
}
void SCString::append(int v) { *this += v; }
void SCString::append(unsigned int v) { *this += v; }

SCString SCString::operator+(const SCString& other) const { return SCString(m_text + other.m_text); }
SCString SCString::operator+(const char* text) const { return SCString(m_text + orEmpty(text)); }
SCString SCString::operator+(int v) const { return SCString(m_text + std::to_string(v)); }

bool SCString::operator==(const char* text) const { return text && m_text == text; }
bool SCString::operator!=(const char* text) const { return text && m_text != text; }

bool SCString::operator>(const SCString& other) const
{
    const std::string& a = m_text;
    const std::string& b = other.m_text;
    // An empty text is never greater, and a non-empty text is greater than an empty one.
    if (a.empty())
        return false;
    if (b.empty())
        return true;
    size_t i = 0, j = 0;
    for (;;) {
        // When every section so far was equal, the text that runs out first is the smaller one.
        // Example: "file" is not greater than "file2".
        if (i >= a.size())
            return false;
        if (j >= b.size())
            return true;
        const bool aDigits = isDigit(a[i]);
        const bool bDigits = isDigit(b[j]);
        if (aDigits != bDigits)
            return bDigits;  // text sorts after numbers
        const size_t ie = sectionEnd(a, i), je = sectionEnd(b, j);
        const size_t la = ie - i, lb = je - j;
        if (aDigits) {
            // leading zeros count: the longer run is the greater number
            if (la != lb)
                return la > lb;
            // Runs of equal length compare bytewise, which matches their numeric order: "12" is
            // less than "19".
            const int c = std::memcmp(a.data() + i, b.data() + j, la);
            if (c != 0)
                return c > 0;
        } else {
            for (size_t k = 0; k < std::min(la, lb); ++k) {
                const char ca = a[i + k], cb = b[j + k];
                // Folded bytes decide first, so "a" is less than "B". When the fold is equal, an
                // uppercase byte wins: "B" is greater than "b".
                const signed char fa = foldAscii(ca), fb = foldAscii(cb);
                if (fa != fb)
                    return fa > fb;
                if (isUpperAscii(ca) != isUpperAscii(cb))
                    return isUpperAscii(ca);
            }
            // When one text run is a prefix of the other, the longer run is greater: "abc1" is
            // greater than "ab1".
            if (la != lb)
                return la > lb;
        }
        // Both sections were identical, so the scan moves on to the next pair.
        i = ie;
        j = je;
    }
}

// Two different texts always differ in some section, so exactly one of > and < holds between them.
bool SCString::operator<(const SCString& other) const { return !(*this > other) && m_text != other.m_text; }

bool isEqualNoCase(const SCString& a, const SCString& b)
{
    // Checking the lengths first keeps compareNoCase from reading past the shorter text.
    return a.length() == b.length() && compareNoCase(a.getData(), b.getData(), a.length()) == 0;
}

int SCString::find(const SCString& needle, int start) const
{
    // A start equal to length is allowed, so find of an empty needle at 3 in "abc" returns 3.
    if (start < 0 || start > length())
        return -1;
    const size_t p = m_text.find(needle.m_text, start);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int SCString::findNoCase(const SCString& needle, int) const
{
    const size_t n = needle.m_text.size();
    if (n == 0)
        return 0;
    for (size_t i = 0; i + n <= m_text.size(); ++i) {
        if (compareNoCase(m_text.data() + i, needle.m_text.data(), n) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int SCString::findlast(const SCString& set, int pos) const
{
    // Every byte of set counts as a target. Example: on "a/b\c" with set "/\" the result is 3.
    const size_t p = m_text.find_last_of(set.m_text, pos < 0 ? std::string::npos : static_cast<size_t>(pos));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int SCString::findlastNoCase(const SCString& needle, int pos) const
{
    const int n = needle.length();
    const int len = length();
    // An empty needle gives -1 here, where findNoCase gives 0.
    if (n == 0 || n > len)
        return -1;
    // pos 0 counts as the whole text. e is the last byte a match may end on. Example: "abcab" with
    // needle "AB" gives e = 4, so the scan starts at 3 and returns 3.
    const int e = (pos > 0 && pos < len) ? pos : len - 1;
    for (int i = e - n + 1; i >= 0; --i) {
        if (compareNoCase(m_text.data() + i, needle.m_text.data(), n) == 0)
            return i;
    }
    return -1;
}

}  // namespace VIZeridu
