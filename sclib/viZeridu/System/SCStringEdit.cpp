// The editing, splitting, number and path operations of SCString.
#include "SCString.h"

#include <algorithm>
#include <cstring>

namespace VIZeridu {

namespace {

// 0-15 for a hexadecimal digit, -1 for anything else.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Position of the last path separator: a backslash wins over any slash.
size_t lastSeparator(const std::string& s)
{
    const size_t p = s.rfind('\\');
    return p != std::string::npos ? p : s.rfind('/');
}

void removeAll(std::string& s, const char* bytes)
{
    s.erase(std::remove_if(s.begin(), s.end(), [bytes](char c) { return std::strchr(bytes, c) && c; }),
            s.end());
}

// Removes every c at the start, then every c at the end; a text of only c becomes empty.
void trimBoth(std::string& s, char c)
{
    const size_t first = s.find_first_not_of(c);
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(0, first);
    s.erase(s.find_last_not_of(c) + 1);
}

}  // namespace

SCString SCString::substr(int start, int n) const
{
    if (start < 0 || start >= length() || (n < 1 && n != -1))
        return SCString();
    return SCString(m_text.substr(start, n == -1 ? std::string::npos : static_cast<size_t>(n)));
}

void SCString::replace(int pos, int n, const SCString& with)
{
    if (pos < 0 || pos > length())
        return;
    m_text.replace(pos, n < 0 ? std::string::npos : static_cast<size_t>(n), with.m_text);
}

int SCString::replace(const SCString& what, SCString with)
{
    const size_t w = what.m_text.size();
    if (w == 0)
        return -1;
    // Each round replaces the first occurrence in the whole text, so a replacement may
    // complete a new occurrence just before it. Nothing before (position - w + 1) can match,
    // so the search resumes there. A replacement that holds what itself would be found
    // forever: then the search resumes after it.
    const bool selfContaining = with.m_text.find(what.m_text) != std::string::npos;
    size_t from = 0;
    for (;;) {
        const size_t p = m_text.find(what.m_text, from);
        if (p == std::string::npos)
            break;
        m_text.replace(p, w, with.m_text);
        from = selfContaining ? p + with.m_text.size() : (p + 1 >= w ? p + 1 - w : 0);
    }
    return -1;
}

void SCString::removeSpaces() { trimBoth(m_text, ' '); }

void SCString::clearSpaces()
{
    for (;;) {
        const int p = find(SPACE);
        if (p < 0)
            return;
        m_text.erase(p, 1);
        if (p != 0)
            return;
    }
}

void SCString::removeCRLF() { removeAll(m_text, "\r\n"); }
void SCString::removeTab() { removeAll(m_text, "\t"); }

void SCString::removeQuo() { trimBoth(m_text, '"'); }

void SCString::removeLastChar(char ch)
{
    const size_t last = m_text.find_last_not_of(ch);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
}

void SCString::inflate(int n, const SCString& fill, bool front)
{
    const int f = fill.length();
    if (length() >= n || f == 0)
        return;
    const int missing = n - length();
    std::string pad;
    pad.reserve(missing);
    for (int i = 0; i < missing / f; ++i)
        pad += fill.m_text;
    pad.append(fill.m_text, 0, missing % f);
    m_text = front ? pad + m_text : m_text + pad;
}

std::map<int, SCString> SCString::split(const SCString& sep, bool collapse) const
{
    std::map<int, SCString> pieces;
    const std::string& s = sep.m_text;
    int index = 0;
    size_t pos = 0;
    // Each piece is made once, in its map node: no temporary object to move and destroy.
    auto add = [&](size_t from, size_t n) {
        pieces.emplace_hint(pieces.end(), std::piecewise_construct, std::forward_as_tuple(index++),
                            std::forward_as_tuple(m_text.data() + from, static_cast<int>(n)));
    };
    if (s.size() == 1) {
        // A one-byte separator (the usual case) is looked for byte by byte: fields are mostly a
        // few bytes long, where a search call per field costs more than the scan.
        const char c = s[0];
        const char* const text = m_text.data();
        const size_t size = m_text.size();
        for (size_t at = 0; at < size; ++at) {
            if (text[at] != c)
                continue;
            add(pos, at - pos);
            pos = at + 1;
            while (collapse && pos < size && text[pos] == c)
                ++pos;
            at = pos - 1;
        }
    } else if (!s.empty()) {
        // An empty separator matches nowhere useful; the whole text is one field.
        for (size_t hit; (hit = m_text.find(s, pos)) != std::string::npos;) {
            add(pos, hit - pos);
            pos = hit + s.size();
            while (collapse && m_text.compare(pos, s.size(), s) == 0)
                pos += s.size();
        }
    }
    if (pos < m_text.size())
        add(pos, m_text.size() - pos);
    return pieces;
}

int SCString::match(SCString pattern, SCString* before, bool remove, SCString with)
{
    const size_t p = m_text.find(pattern.m_text);
    if (p == std::string::npos)
        return -1;
    if (before)
        *before = SCString(m_text.substr(0, p));
    if (remove)
        m_text.replace(0, p + pattern.m_text.size(), with.m_text);
    return p == 0 ? -2 : 0;
}

// Within the stretch after the first begin and before the next end (or the end of the text
// when there is none), every from becomes to, scanning left to right past each replacement.
void SCString::expand(SCString begin, SCString from, SCString to, SCString end)
{
    const size_t b = m_text.find(begin.m_text);
    if (b == std::string::npos || from.m_text.empty())
        return;
    const size_t start = b + begin.m_text.size();
    size_t stop = end.m_text.empty() ? std::string::npos : m_text.find(end.m_text, start);
    if (stop == std::string::npos)
        stop = m_text.size();
    std::string region = m_text.substr(start, stop - start);
    for (size_t p = 0; (p = region.find(from.m_text, p)) != std::string::npos; p += to.m_text.size())
        region.replace(p, from.m_text.size(), to.m_text);
    m_text.replace(start, stop - start, region);
}

int SCString::HexToInt() const
{
    size_t first = 0;
    const bool negative = !m_text.empty() && m_text[0] == '-';
    if (negative)
        first = 1;
    uint32_t value = 0;
    unsigned shift = 0;
    for (size_t i = m_text.size(); i > first; --i, shift += 4) {
        const int d = hexValue(m_text[i - 1]);
        if (d < 0)
            return 0;
        if (shift < 32)
            value += static_cast<uint32_t>(d) << shift;
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

bool SCString::isNumeric() const
{
    return !m_text.empty() && std::all_of(m_text.begin(), m_text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SCString::tobcd(char pad)
{
    std::string digits = m_text;
    if (digits.size() % 2)
        digits += pad;
    std::string packed;
    packed.reserve(digits.size() / 2);
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int hi = hexValue(digits[i]), lo = hexValue(digits[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        packed += static_cast<char>(hi << 4 | lo);
    }
    m_text = std::move(packed);
    return true;
}

SCString SCString::xorString(const SCString& a, const SCString& b)
{
    const std::string& x = a.m_text;
    const std::string& y = b.m_text;
    const std::string& longer = x.size() > y.size() ? x : y;
    const size_t common = std::min(x.size(), y.size());
    std::string out(longer.size(), '\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = i < common ? static_cast<char>(x[i] ^ y[i]) : static_cast<char>(~longer[i]);
    return SCString(out);
}

SCString SCString::getFilePath() const
{
    const size_t p = lastSeparator(m_text);
    return p == std::string::npos ? *this : SCString(m_text.substr(0, p + 1));
}

SCString SCString::getFileName() const
{
    const size_t p = lastSeparator(m_text);
    return p == std::string::npos ? *this : SCString(m_text.substr(p + 1));
}

SCString SCString::getExtName() const
{
    const size_t p = m_text.rfind('.');
    return p == std::string::npos ? SCString() : SCString(m_text.substr(p + 1));
}

void SCString::fillFilePath()
{
    if (m_text.empty())
        return;
    if (m_text.find('/') != std::string::npos) {
        if (m_text.back() != '/')
            m_text += '/';
    } else if (m_text.find('\\') != std::string::npos) {
        if (m_text.back() != '\\')
            m_text += '\\';
    } else {
        m_text += '/';
    }
}

void SCString::makePath(bool backslashFirst)
{
    if (m_text.empty() || m_text.back() == '/' || m_text.back() == '\\')
        return;
    if (backslashFirst)
        m_text += m_text.find('\\') != std::string::npos ? '\\' : '/';
    else
        m_text += m_text.find('/') != std::string::npos ? '/' : '\\';
}

bool SCString::isEndWith(const SCString& tail, bool exact) const
{
    const size_t n = tail.m_text.size();
    if (n > m_text.size())
        return false;
    const std::string end = m_text.substr(m_text.size() - n);
    return exact ? end == tail.m_text : isEqualNoCase(SCString(end), tail);
}

}  // namespace VIZeridu
