// Writes small PCM WAV files for the sound tests: a sine tone, or plain silence.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace soundtest {

inline void putLE(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 16-bit PCM file of `seconds` of a sine at `hz` (0 gives silence) on every channel.
inline void writeTone(const std::string& path, double seconds, double hz = 440.0, int channels = 1,
                      uint32_t rate = 44100)
{
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string out = "RIFF";
    putLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2);  // PCM
    putLE(out, static_cast<uint32_t>(channels), 2);
    putLE(out, rate, 4);
    putLE(out, rate * static_cast<uint32_t>(channels) * 2, 4);
    putLE(out, static_cast<uint32_t>(channels) * 2, 2);
    putLE(out, 16, 2);
    out += "data";
    putLE(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * M_PI * hz * i / rate);
        const auto v = static_cast<int16_t>(12000.0 * s);
        for (int c = 0; c < channels; ++c)
            putLE(out, static_cast<uint16_t>(v), 2);
    }
    std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

}  // namespace soundtest
