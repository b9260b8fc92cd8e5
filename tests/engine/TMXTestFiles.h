// TMX fixtures written by the tests: layer data in each encoding and small map texts.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CCGeometry.h"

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

inline std::string base64Text(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += alphabet[(v >> shift) & 63];
    }
    if (i + 1 == bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        out += std::string{alphabet[v >> 18], alphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += std::string{alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// windowBits 15 writes a zlib stream, 31 a gzip one.
inline std::string deflated(const std::string& in, int windowBits)
{
    z_stream s{};
    deflateInit2(&s, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, in.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = reinterpret_cast<Bytef*>(&out[0]);
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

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
    return base64Text(bytes);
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
