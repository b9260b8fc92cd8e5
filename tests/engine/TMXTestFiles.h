// TMX fixtures written by the tests: layer data in each encoding and small map texts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CCGeometry.h"
#include "EncodedBytes.h"

namespace vqtest {

// Geometry as text, so that a failed comparison shows both values.
inline std::string show(float a, float b)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%g, %g)", double(a), double(b));
    return text;
}
inline std::string show(const core2d::CCPoint& p) { return show(p.x, p.y); }
inline std::string show(const core2d::CCSize& s) { return show(s.width, s.height); }
inline std::string show(const core2d::CCRect& r) { return show(r.origin) + " " + show(r.size); }

inline std::string gidBytes(const std::vector<uint32_t>& gids)
{
    std::string bytes;
    for (uint32_t g : gids)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((g >> shift) & 0xFF);
    return bytes;
}

// The text of a data element's contents: compression is "", "zlib" or "gzip".
inline std::string layerText(const std::vector<uint32_t>& gids, const std::string& compression = "")
{
    std::string bytes = gidBytes(gids);
    if (compression == "zlib")
        bytes = deflated(bytes, 15);
    else if (compression == "gzip")
        bytes = deflated(bytes, 31);
    return base64(bytes);
}

// A whole data element for the gids.
inline std::string dataElement(const std::vector<uint32_t>& gids, const std::string& compression = "")
{
    std::string c = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + c + ">\n   " + layerText(gids, compression) + "\n  </data>";
}

// A map element around body, with the usual header.
inline std::string mapText(const std::string& body, const std::string& orientation = "orthogonal", int width = 2,
                           int height = 2, int tileWidth = 32, int tileHeight = 32)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\">\n" + body + "\n</map>\n";
}

}  // namespace vqtest
