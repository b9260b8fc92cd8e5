// MD5 digests of texts, bytes and files (OpenSSL's). Texts come back in lower-case hex, bytes and
// files in upper-case hex, as the package's callers expect.
#pragma once

#include <optional>
#include <string>

class MD5Util {
public:
    // 32 lower-case hex digits of the text's bytes.
    static std::string md5(const std::string& text);
    // 32 upper-case hex digits; none for empty bytes.
    static std::optional<std::string> md5ForData(const std::string& bytes);
    // md5ForData of the whole file; none when it cannot be read.
    static std::optional<std::string> md5ForFileContent(const std::string& path);

    // The 16 raw digest bytes.
    static std::string digest(const void* data, size_t size);
    static std::string hex(const std::string& bytes, bool upperCase);
};
