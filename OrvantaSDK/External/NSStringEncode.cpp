/*
 * Implements string escaping, decoding and measuring on raw UTF-8 bytes. The encoders walk the
 * text byte by byte, and the decoders share a hex-digit helper. HTMLEntityString relies on a
 * case-blind replace helper run in a fixed order. trim uses spaceAt to recognise multi-byte space
 * separators at both ends. md5 and DeviceUUID only forward to MD5Util and OVDeviceInfo.
 */
#include "NSStringEncode.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <regex>

#include "MD5Util.h"
#include "OVDeviceInfo.h"
#include "OVUIClock.h"
#include "OVUIText.h"

namespace {

bool equalsIgnoringCase(const std::string& text, size_t at, const char* word, size_t n)
{
    // Guards the end of the text, so a match attempt near the end never reads past it.
    if (at + n > text.size())
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// Every occurrence of `from` (any letter case) becomes `to`, scanning left to right.
std::string replaceAllIgnoringCase(const std::string& text, const char* from, const char* to)
{
    const size_t n = std::strlen(from);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // After a match the scan resumes past the matched source text, so a replacement is never
        // rescanned in the same pass.
        if (equalsIgnoringCase(text, i, from, n)) {
            out += to;
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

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

// The space separators of Unicode (and the tab), as UTF-8.
size_t spaceAt(const std::string& s, size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\t')
        return 1;
    // Each multi-byte separator is matched byte for byte; comparing against a shorter tail simply
    // fails.
    static const char* const kSpaces[] = {"\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    for (const char* sp : kSpaces)
        if (s.compare(i, std::strlen(sp), sp) == 0)
            return std::strlen(sp);
    // U+2000 to U+200A
    if (i + 2 < s.size() && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) >= 0x80 && static_cast<unsigned char>(s[i + 2]) <= 0x8A)
        return 3;
    return 0;
}

}  // namespace

std::string NSStringEncode::URLEncodedString(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        // Example: "a b/é" becomes "a%20b%2F%C3%A9", with each non-ASCII byte escaped on its own.
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> NSStringEncode::URLDecodedString(const std::string& text)
{
    std::string plain = text;
    // This is done before decoding, so "%2B" still yields a literal "+".
    std::replace(plain.begin(), plain.end(), '+', ' ');
    return percentDecodedString(plain);
}

std::optional<std::string> NSStringEncode::percentDecodedString(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A "%" needs two characters after it, so "ab%4" gives none.
        if (text.size() - i < 3)
            return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two hex digits; the loop's own increment then steps past the escape.
        i += 2;
    }
    // The decoded bytes must form UTF-8: "%C3%A9" gives é, while a lone "%FF" gives none.
    if (!ovui::isValidUtf8(out))
        return std::nullopt;
    return out;
}

std::string NSStringEncode::HTMLEscapeString(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Spaces are escaped too, unlike in xmlEncodeString.
        case ' ': out += "&nbsp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string NSStringEncode::HTMLEntityString(const std::string& text)
{
    // In this order, "&amp;" last: what one step produces is never read again by an earlier one.
    std::string out = replaceAllIgnoringCase(text, "&lt;", "<");
    out = replaceAllIgnoringCase(out, "&gt;", ">");
    out = replaceAllIgnoringCase(out, "&nbsp;", " ");
    out = replaceAllIgnoringCase(out, "&quot;", "\"");
    out = replaceAllIgnoringCase(out, "&#39;", "'");
    // Example: "&amp;lt;" passes the earlier steps untouched and only here becomes "&lt;", not
    // "<".
    return replaceAllIgnoringCase(out, "&amp;", "&");
}

std::string NSStringEncode::md5(const std::string& text)
{
    // Upper-case hex, unlike MD5Util::md5, which gives lower-case hex of the same digest.
    return MD5Util::hex(MD5Util::digest(text.data(), text.size()), true);
}

std::string NSStringEncode::base64Encoding(const std::string& text)
{
    static const char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // Reserves four characters for every started group of three bytes, so 4 bytes give 8
    // characters.
    out.reserve(4 * ((text.size() + 2) / 3));
    size_t i = 0;
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(text[k])); };
    for (; i + 2 < text.size(); i += 3) {
        const uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        for (int shift : {18, 12, 6, 0})
            out += kTable[(v >> shift) & 63];
    }
    if (text.size() - i == 1) {
        const uint32_t v = byte(i) << 16;
        out += kTable[(v >> 18) & 63];
        out += kTable[(v >> 12) & 63];
        out += "==";
    } else if (text.size() - i == 2) {
        const uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8);
        out += kTable[(v >> 18) & 63];
        out += kTable[(v >> 12) & 63];
        out += kTable[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string NSStringEncode::timeString()
{
    const std::time_t now = static_cast<std::time_t>(ovui::Clock::wallNow());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Fourteen digits with no separators; localtime_r applies the local time zone to the package
    // clock's seconds.
    std::strftime(text, sizeof(text), "%Y%m%d%H%M%S", &local);
    return text;
}

std::string NSStringEncode::DeviceUUID()
{
    return OVDeviceInfo::DeviceUUID();
}

std::string NSStringEncode::trim(const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        const size_t n = spaceAt(text, start);
        if (n == 0)
            break;
        start += n;
    }
    size_t end = text.size();
    while (end > start) {
        // Step back over one UTF-8 character and test it.
        size_t k = end - 1;
        // Continuation bytes have the form 10xxxxxx, so stepping over them lands on the lead byte
        // of the last character.
        while (k > start && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80)
            --k;
        const size_t n = spaceAt(text, k);
        // The space found must end exactly at end; otherwise the last character is not a separator
        // and trimming stops.
        if (n == 0 || k + n != end)
            break;
        end = k;
    }
    // Example: "  ab\t" gives "ab", while "\nab" is kept whole because line breaks are not
    // separators.
    return text.substr(start, end - start);
}

bool NSStringEncode::isEmailAddress(const std::string& text)
{
    static const std::regex kEmail(R"([a-zA-Z0-9_\-\.\+]+@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
    return std::regex_match(text, kEmail);
}

std::string NSStringEncode::xmlEncodeString(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        // The apostrophe uses the hex form here, where HTMLEscapeString writes "&#39;".
        case '\'': out += "&#x27;"; break;
        case '>': out += "&gt;"; break;
        case '<': out += "&lt;"; break;
        default: out += c;
        }
    }
    return out;
}

size_t NSStringEncode::asciiCharLength(const std::string& text)
{
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Widths are chosen by the lead byte: "aé中😀" measures 1 + 2 + 2 + 4 = 9.
        if (c < 0x80) {
            width += 1;
            i += 1;
        } else if (c >= 0xF0) {
            width += 4;  // two UTF-16 units
            i += 4;
        } else {
            width += 2;
            i += c >= 0xE0 ? 3 : 2;
        }
    }
    return width;
}
