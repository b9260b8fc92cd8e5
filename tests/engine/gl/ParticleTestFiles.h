// Particle files for the particle tests: a property list of the given keys (numbers as reals,
// the two texture keys as strings) and an embedded image as a particle file stores it.
#pragma once

#include <zlib.h>

#include <map>
#include <string>

namespace vqtest {

using ParticleKeys = std::map<std::string, std::string>;

// A white, long-lived, unmoving gravity emitter of 16-pixel particles with the texture
// "fire.png": the starting point that each test changes.
inline ParticleKeys baseParticleKeys()
{
    ParticleKeys keys = {
        {"maxParticles", "50"},         {"particleLifespan", "2"},       {"duration", "-1"},
        {"emitterType", "0"},           {"blendFuncSource", "1"},        {"blendFuncDestination", "771"},
        {"startParticleSize", "16"},    {"finishParticleSize", "-1"},    {"textureFileName", "fire.png"},
    };
    for (const char* part : {"Red", "Green", "Blue", "Alpha"}) {
        keys[std::string("startColor") + part] = "1";
        keys[std::string("finishColor") + part] = "1";
    }
    return keys;
}

inline std::string particlePlist(const ParticleKeys& keys)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : keys) {
        const bool text = key == "textureFileName" || key == "textureImageData";
        const char* kind = text ? "string" : "real";
        out += "<key>" + key + "</key><" + kind + ">" + value + "</" + kind + ">\n";
    }
    return out + "</dict></plist>\n";
}

inline std::string base64(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            group |= uint8_t(bytes[i + 2]);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

inline std::string zlibCompress(const std::string& bytes)
{
    uLongf length = compressBound(bytes.size());
    std::string out(length, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    out.resize(length);
    return out;
}

// The "textureImageData" text of an image file's bytes.
inline std::string embeddedImage(const std::string& imageBytes)
{
    return base64(zlibCompress(imageBytes));
}

}  // namespace vqtest
