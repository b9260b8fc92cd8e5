/*
 * Computes the operator API's request signature and its scrambled Base64 form from the values
 * shared in OVSigningSecrets.h. hashParam streams the salt halves and the texts into one MD5
 * context. base64Encoding scrambles each byte, encodes the result with base64_encode and then
 * swaps two characters.
 */
#include "NSStringEncodeUtil.h"

#include <openssl/evp.h>

#include <cstring>

#include "MD5Util.h"
#include "OVSigningSecrets.h"

std::string NSStringEncodeUtil::hashParam(const std::vector<std::string>& texts)
{
    // One digest pass over the pieces: no joined copy of the texts is made.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    // Takes exactly four bytes from each salt half, so an empty list signs the eight salt
    // characters alone.
    EVP_DigestUpdate(ctx, ovsecret::kSigningSalt, 4);
    for (const std::string& t : texts)
        EVP_DigestUpdate(ctx, t.data(), t.size());
    EVP_DigestUpdate(ctx, ovsecret::kSigningSalt + 4, 4);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, out, &length);
    EVP_MD_CTX_free(ctx);
    return MD5Util::hex(std::string(reinterpret_cast<const char*>(out), length), false);
}

char* base64_encode(const unsigned char* in, char* out, size_t length)
{
    const char* table = ovsecret::kScramblerAlphabet;
    char* p = out;
    size_t i = 0;
    for (; i + 2 < length; i += 3) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        *p++ = table[(v >> 18) & 63];
        *p++ = table[(v >> 12) & 63];
        *p++ = table[(v >> 6) & 63];
        *p++ = table[v & 63];
    }
    if (length - i == 1) {
        const uint32_t v = uint32_t(in[i]) << 16;
        *p++ = table[(v >> 18) & 63];
        *p++ = table[(v >> 12) & 63];
        *p++ = '=';
        *p++ = '=';
    } else if (length - i == 2) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        *p++ = table[(v >> 18) & 63];
        *p++ = table[(v >> 12) & 63];
        *p++ = table[(v >> 6) & 63];
        *p++ = '=';
    }
    *p = '\0';
    return out;
}

std::string NSStringEncodeUtil::base64Encoding(const std::string& text)
{
    if (text.empty())
        return "";
    const size_t n = text.size();
    std::string scrambled(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        // The sum wraps modulo 256 through the uint8_t cast, and so does the position from byte
        // 256 on.
        scrambled[i] = static_cast<char>(static_cast<uint8_t>(((b ^ 0xFF) ^ ovsecret::kScramblerKey[i % 8]) + i));
    }
    // One extra character holds the terminator that base64_encode writes; it is removed right
    // after.
    std::string out(4 * ((n + 2) / 3) + 1, '\0');
    base64_encode(reinterpret_cast<const unsigned char*>(scrambled.data()), out.data(), n);
    out.pop_back();
    // With 4 characters the swap exchanges out[0] and out[2]. For a one-byte input out[2] is "=",
    // so the result begins with "=".
    std::swap(out[0], out[out.size() / 2]);
    return out;
}
