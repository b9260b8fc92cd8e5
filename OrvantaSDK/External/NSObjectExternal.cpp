/*
 * Gives tolerant readers for JSON answer values, plus Base64 and DES over byte strings. The
 * NSNullSafe readers switch on the value's JSON type and fall back to an empty text, zero or
 * false; intValue reuses floatValue for values that are not texts. The two Base64 helpers share
 * one alphabet table. Both DES directions go through one helper that fetches the cipher once per
 * process.
 */
#include "NSObjectExternal.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>

std::optional<Json::Value> NSDictionarySafe::safeObjectForKey(const Json::Value& dictionary, const std::string& key)
{
    if (!dictionary.isObject() || !dictionary.isMember(key))
        return std::nullopt;
    const Json::Value& value = dictionary[key];
    // A present null is reported as "" so callers can tell it from an absent key, which gives
    // none.
    return value.isNull() ? Json::Value("") : value;
}

Json::Value NSStringNotNull::notNullString(const Json::Value* value)
{
    // An absent value (null pointer) and a null both map to "", so the optional overload treats
    // none and null alike.
    return value && !value->isNull() ? *value : Json::Value("");
}

std::string NSNullSafe::description(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue: return "";
    case Json::stringValue: return value.asString();
    case Json::booleanValue: return value.asBool() ? "1" : "0";
    case Json::intValue: return std::to_string(value.asLargestInt());
    case Json::uintValue: return std::to_string(value.asLargestUInt());
    case Json::realValue: {
        // As a number prints itself: the shortest form that reads back the same for most values.
        char text[32];
        std::snprintf(text, sizeof(text), "%.15g", value.asDouble());
        return text;
    }
    default: {
        // Lists and objects are written as compact JSON with no indentation, so [1,2] stays
        // "[1,2]".
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        return Json::writeString(b, value);
    }
    }
}

double NSNullSafe::floatValue(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue: return static_cast<double>(value.asLargestInt());
    case Json::uintValue: return static_cast<double>(value.asLargestUInt());
    case Json::realValue: return value.asDouble();
    case Json::booleanValue: return value.asBool() ? 1 : 0;
    case Json::stringValue: {
        const std::string text = value.asString();
        char* end = nullptr;
        // strtod reads only the leading number: "2.5kg" gives 2.5 and "abc" gives 0. "inf" or an
        // overflowing text such as "1e999" also gives 0 through the isfinite check.
        const double v = std::strtod(text.c_str(), &end);
        return std::isfinite(v) ? v : 0;
    }
    default: return 0;
    }
}

bool NSNullSafe::boolValue(const Json::Value& value)
{
    switch (value.type()) {
    case Json::booleanValue: return value.asBool();
    case Json::intValue: return value.asLargestInt() != 0;
    case Json::uintValue: return value.asLargestUInt() != 0;
    case Json::realValue: return value.asDouble() != 0;
    case Json::stringValue: {
        const std::string text = value.asString();
        size_t i = 0;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        // Leading zeros are skipped, so " -007" is decided by its 7 (true), while "000" runs out
        // of characters and gives false.
        while (i < text.size() && text[i] == '0')
            ++i;
        if (i >= text.size())
            return false;
        const char c = text[i];
        // Only the first significant character counts: "yes", "True" and "12" are true; "no" and
        // "0x1" are false.
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    default: return false;
    }
}

int32_t NSNullSafe::intValue(const Json::Value& value)
{
    double v = 0;
    if (value.isString()) {
        const std::string text = value.asString();
        // Texts are read as base-10 integers, so "3.9" gives 3 and "1e3" gives 1, unlike
        // floatValue.
        v = static_cast<double>(std::strtoll(text.c_str(), nullptr, 10));
    } else {
        v = floatValue(value);
    }
    // A NaN is the only value unequal to itself, and it maps to 0.
    if (!(v == v))
        return 0;
    v = std::trunc(v);
    // Truncates toward zero, then clamps: -2.7 gives -2 and 3e9 gives 2147483647.
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool NSNullSafe::isEqualToString(const Json::Value& value, const std::string& text)
{
    // Because description(null) is "", a null would equal "" without this test.
    return !value.isNull() && description(value) == text;
}

size_t NSNullSafe::count(const Json::Value& value)
{
    return value.isArray() || value.isObject() ? value.size() : 0;
}

size_t NSNullSafe::length(const Json::Value& value)
{
    return value.isString() ? value.asString().size() : 0;
}

// ---- Base64 ----

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Digit(char c)
{
    // The nul check matters: for '\0', strchr finds the table's own terminator, which would read
    // as digit 64.
    const char* p = c ? std::strchr(kBase64, c) : nullptr;
    return p ? static_cast<int>(p - kBase64) : -1;
}

}  // namespace

std::optional<std::string> NSStringBase64::stringFromBase64String(const std::string& base64)
{
    // Line breaks and spaces between groups are allowed, as the data coder allows them.
    std::string digits;
    for (char c : base64)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            digits += c;
    // Whitespace is stripped before the length test, so "TW E=" counts as four digits.
    if (digits.empty() || digits.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < digits.size(); i += 4) {
        int v[4];
        int fill = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = digits[i + k];
            // "=" is accepted only in the third or fourth place of the final group. Anywhere else
            // it reaches base64Digit, which rejects it as outside the alphabet.
            if (c == '=' && i + 4 == digits.size() && k >= 2) {
                v[k] = 0;
                ++fill;
                continue;
            }
            if (fill > 0)
                return std::nullopt;  // a digit after a fill character
            v[k] = base64Digit(c);
            if (v[k] < 0)
                return std::nullopt;
        }
        // Four 6-bit digits pack into 24 bits. "TWE=" has one fill character, so only two bytes,
        // "Ma", are kept.
        const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out += static_cast<char>(n >> 16);
        if (fill < 2)
            out += static_cast<char>((n >> 8) & 255);
        if (fill < 1)
            out += static_cast<char>(n & 255);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

std::optional<std::string> NSStringBase64::base64String(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::string out;
    size_t i = 0;
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(text[k])); };
    // Whole 3-byte groups come first; the remaining 1 or 2 bytes are handled below with "=" fill,
    // so "Ma" becomes "TWE=".
    for (; i + 2 < text.size(); i += 3) {
        const uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        for (int shift : {18, 12, 6, 0})
            out += kBase64[(v >> shift) & 63];
    }
    if (text.size() - i == 1) {
        const uint32_t v = byte(i) << 16;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += "==";
    } else if (text.size() - i == 2) {
        const uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// ---- DES ----

namespace {

// DES lives in OpenSSL's legacy provider; the default one stays for everything else.
const EVP_CIPHER* desCipher()
{
    // The fetched cipher stays for the life of the process. If the fetch fails it stays null, and
    // every call then gives none.
    static EVP_CIPHER* s_cipher = nullptr;
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        s_cipher = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
    });
    return s_cipher;
}

std::optional<std::string> desCrypt(const std::string& data, const std::string& key, bool encrypt)
{
    if (data.empty() || key.empty())
        return std::nullopt;
    const EVP_CIPHER* cipher = desCipher();
    if (!cipher)
        return std::nullopt;
    // Zero-filled, so a short key is padded with zero bytes; DES itself reads only the first 8 key
    // bytes.
    unsigned char keyBytes[33] = {};
    std::memcpy(keyBytes, key.data(), std::min<size_t>(key.size(), 32));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Leaves room for one extra padding block on top of the input, which covers what update and
    // final write together.
    std::string out(data.size() + 16, '\0');
    int written = 0;
    int last = 0;
    // The chain stops at the first failing step. Decrypting data whose length is not a multiple of
    // 8, or whose last block has no valid padding, fails in the final step and yields none.
    const bool ok = ctx && EVP_CipherInit_ex(ctx, cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 1) == 1 &&
                    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written,
                                     reinterpret_cast<const unsigned char*>(data.data()),
                                     static_cast<int>(data.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    // Keeps only the bytes actually produced: encrypting 5 bytes gives 8, and encrypting 8 bytes
    // gives 16 because a full padding block is added.
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::optional<std::string> NSDataCrypto::DESEncrypt(const std::string& data, const std::string& key)
{
    return desCrypt(data, key, true);
}

std::optional<std::string> NSDataCrypto::DESDecrypt(const std::string& data, const std::string& key)
{
    return desCrypt(data, key, false);
}
