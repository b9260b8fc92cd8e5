// PVR version 2 files assembled byte by byte for the PVR reader's tests.
#pragma once

#include <cstdint>
#include <string>

namespace vqtest {

inline void putLE32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 52-byte header followed by payload; dataLength is what the header announces.
inline std::string makePvr(uint32_t width, uint32_t height, uint32_t pixelType, uint32_t dataLength,
                           const std::string& payload, uint32_t alphaMask = 0xFF)
{
    std::string s(52, '\0');
    putLE32(s, 0, 52);
    putLE32(s, 4, height);
    putLE32(s, 8, width);
    putLE32(s, 16, pixelType);
    putLE32(s, 20, dataLength);
    putLE32(s, 40, alphaMask);
    s.replace(44, 4, "PVR!");
    putLE32(s, 48, 1);
    return s + payload;
}

}  // namespace vqtest
