/*
 * Computes MD5 through OpenSSL's one-shot digest and renders it in hex. md5 and md5ForData differ
 * only in letter case and in md5ForData refusing empty input. md5ForFileContent reads the whole
 * file before handing it to md5ForData, so an empty file also yields none.
 */
#include "MD5Util.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

std::string MD5Util::digest(const void* data, size_t size)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // On failure sixteen zero bytes come back, so callers still get 32 hex digits.
    if (!EVP_Digest(data, size, out, &length, EVP_md5(), nullptr))
        return std::string(16, '\0');
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string MD5Util::hex(const std::string& bytes, bool upperCase)
{
    static const char kLower[] = "0123456789abcdef";
    static const char kUpper[] = "0123456789ABCDEF";
    const char* digits = upperCase ? kUpper : kLower;
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        // High nibble first: the byte 0x3F gives "3f", or "3F" in upper case.
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string MD5Util::md5(const std::string& text)
{
    return hex(digest(text.data(), text.size()), false);
}

std::optional<std::string> MD5Util::md5ForData(const std::string& bytes)
{
    if (bytes.empty())
        return std::nullopt;
    return hex(digest(bytes.data(), bytes.size()), true);
}

std::optional<std::string> MD5Util::md5ForFileContent(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0)
        bytes.append(buffer, n);
    if (std::ferror(file.get()))
        return std::nullopt;
    return md5ForData(bytes);
}
