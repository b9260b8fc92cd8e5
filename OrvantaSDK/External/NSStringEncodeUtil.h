// The salted request signature and the device-information scrambler of the operator's API.
#pragma once

#include <string>
#include <vector>

class NSStringEncodeUtil {
public:
    // MD5 (lower-case hex) of the salt's first four characters, the texts joined with nothing
    // between them, and the salt's last four characters.
    static std::string hashParam(const std::vector<std::string>& texts);
    // Each byte b[i] becomes ((b[i] ^ 0xFF) ^ K[i % 8]) + i, the bytes go through Base64 with the
    // scrambler's alphabet, then the first character and the one in the middle trade places.
    static std::string base64Encoding(const std::string& text);
};

// Base64 of `length` bytes with the scrambler's alphabet into `out`, which must hold
// 4 * ceil(length / 3) characters and a terminating zero. Returns `out`.
char* base64_encode(const unsigned char* in, char* out, size_t length);
