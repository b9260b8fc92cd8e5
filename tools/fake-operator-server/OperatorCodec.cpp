#include "OperatorCodec.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "OVSigningSecrets.h"

namespace fakeoperator {

namespace {

// Returns -1 for a non-hex character, so percentDecode leaves sequences such as "%zz" as they are.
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

// Empty pieces from "&&" are skipped, a key without '=' maps to "", and a repeated key keeps its
// last value.
void addPair(const std::string& pair, std::map<std::string, std::string>& fields)
{
    if (pair.empty())
        return;
    const size_t eq = pair.find('=');
    if (eq == std::string::npos)
        fields[percentDecode(pair)] = "";
    else
        fields[percentDecode(pair.substr(0, eq))] = percentDecode(pair.substr(eq + 1));
}

}  // namespace

std::string md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// The first four salt characters go in front, the texts are joined with no separator, and the rest
// of the salt goes behind: {"a","b"} hashes salt[0..3] + "ab" + salt[4..].
std::string saltedHash(const std::vector<std::string>& texts)
{
    const std::string salt = ovsecret::kSigningSalt;
    std::string all = salt.substr(0, 4);
    for (const std::string& t : texts)
        all += t;
    return md5Hex(all + salt.substr(4));
}

std::optional<std::string> unscramble(const std::string& scrambled)
{
    // An empty input decodes to an empty string, not to a failure.
    if (scrambled.empty())
        return std::string();
    if (scrambled.size() % 4 != 0)
        return std::nullopt;
    std::string text = scrambled;
    // The first character is swapped with the middle one before decoding; with 8 characters, that
    // is positions 0 and 4.
    std::swap(text[0], text[text.size() / 2]);
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    size_t fill = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Fill characters may only take the last two places, and nothing may follow them.
        if (text[i] == '=') {
            if (i + 2 < text.size())
                return std::nullopt;  // fill only at the end
            ++fill;
            continue;
        }
        if (fill)
            return std::nullopt;
        const char* at = std::strchr(ovsecret::kScramblerAlphabet, text[i]);
        // strchr matches the terminator for '\0', so that case is rejected on its own.
        if (!at || !text[i])
            return std::nullopt;
        // Each character adds 6 bits, and every four characters give three bytes.
        bits = (bits << 6) | static_cast<uint32_t>(at - ovsecret::kScramblerAlphabet);
        if (++count == 4) {
            bytes += static_cast<char>(bits >> 16);
            bytes += static_cast<char>(bits >> 8);
            bytes += static_cast<char>(bits);
            bits = 0;
            count = 0;
        }
    }
    // The tail follows base64: two characters plus "==" give one byte, three plus "=" give two,
    // and any other leftover fails.
    if (fill == 2 && count == 2) {
        bytes += static_cast<char>(bits >> 4);
    } else if (fill == 1 && count == 3) {
        bytes += static_cast<char>(bits >> 10);
        bytes += static_cast<char>(bits >> 2);
    } else if (fill != 0 || count != 0) {
        return std::nullopt;
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Each byte has its index (mod 256) subtracted, then is XORed with key byte i % 8 and with
        // 0xFF.
        const uint8_t mixed = static_cast<uint8_t>(static_cast<uint8_t>(bytes[i]) - static_cast<uint8_t>(i));
        bytes[i] = static_cast<char>(mixed ^ ovsecret::kScramblerKey[i % 8] ^ 0xFF);
    }
    return bytes;
}

std::string percentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // '%' decodes only when two hex digits follow; otherwise it is copied as it stands, and
        // '+' is never turned into a space.
        if (text[i] == '%' && i + 2 < text.size() + 0 && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string percentEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The ch test stops strchr from matching '\0' against the terminator; a space becomes
        // "%20".
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (ch && std::strchr("-_.~", ch))) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string base64(const std::string& bytes)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

void parseFields(const std::string& text, std::map<std::string, std::string>& fields)
{
    size_t start = 0;
    while (start <= text.size()) {
        // Splitting on '?' as well as '&' means "act=x?version=4.0" yields both act and version.
        const size_t end = text.find_first_of("&?", start);
        addPair(text.substr(start, end == std::string::npos ? std::string::npos : end - start), fields);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

}  // namespace fakeoperator
