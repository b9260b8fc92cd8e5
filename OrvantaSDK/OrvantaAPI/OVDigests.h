// The digests and encodings the requests are signed and scrambled with.
#pragma once

#include <string>
#include <vector>

class OVDigests {
public:
    OVDigests() = delete;

    // 64 lower-case hex digits.
    static std::string sha256(const std::string& text);
    // The salted request signature of the texts.
    static std::string hash(const std::vector<std::string>& texts);
    // The device-information scrambler.
    static std::string getEncriptString(const std::string& text);
};
