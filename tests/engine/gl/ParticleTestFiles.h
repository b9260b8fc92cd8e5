// Particle files for the particle tests: a property list of the given keys (numbers as reals,
// the two texture keys as strings) and an embedded image as a particle file stores it.
#pragma once

#include <map>
#include <string>

#include "EncodedBytes.h"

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

// The "textureImageData" text of an image file's bytes.
inline std::string embeddedImage(const std::string& imageBytes)
{
    return base64(deflated(imageBytes, 15));
}

}  // namespace vqtest
