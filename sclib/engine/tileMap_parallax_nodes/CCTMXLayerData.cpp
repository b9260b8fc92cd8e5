#include "CCTMXLayerData.h"

#include <cstring>
#include <new>

#include <zlib.h>

#include "base64.h"

namespace core2d {

namespace {

// No deflate stream inflates to more than about 1032 times its size: a layer claiming more
// than its data could ever give is refused before anything is allocated for it.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kStreamHeaders = 1024;  // room for zlib or gzip headers and trailers

// Ends the stream however the loop leaves it.
struct Inflater {
    z_stream strm{};
    bool open = false;
    ~Inflater()
    {
        if (open)
            inflateEnd(&strm);
    }
};

// Inflates a zlib or gzip stream into out, which must come to exactly `expected` bytes; output
// past `expected` is never written.
bool inflateExactly(const unsigned char* in, size_t inLength, unsigned char* out, uint32_t expected,
                    std::string& error)
{
    Inflater z;
    // 15 window bits plus 32: a zlib or a gzip header.
    if (inflateInit2(&z.strm, 15 + 32) != Z_OK) {
        error = "cannot start inflating";
        return false;
    }
    z.open = true;
    z.strm.next_in = const_cast<Bytef*>(in);
    z.strm.avail_in = static_cast<uInt>(inLength);
    z.strm.next_out = out;
    z.strm.avail_out = expected;
    int err = expected > 0 ? inflate(&z.strm, Z_FINISH) : Z_BUF_ERROR;
    const uint32_t produced = expected - z.strm.avail_out;
    if (err == Z_STREAM_END) {
        if (produced == expected)
            return true;
        error = "layer data inflates to " + std::to_string(produced) + " bytes, not " + std::to_string(expected);
        return false;
    }
    if (err != Z_OK && err != Z_BUF_ERROR) {
        error = "layer data is not a valid zlib or gzip stream";
        return false;
    }
    if (z.strm.avail_out != 0) {
        error = "layer data ends before its compressed stream does";
        return false;
    }
    // Exactly `expected` bytes so far; one more byte of output would be too many.
    unsigned char probe = 0;
    z.strm.next_out = &probe;
    z.strm.avail_out = 1;
    err = inflate(&z.strm, Z_FINISH);
    if (err == Z_STREAM_END && z.strm.avail_out == 1)
        return true;
    error = z.strm.avail_out == 0 ? "layer data inflates past " + std::to_string(expected) + " bytes"
                                  : "layer data is not a complete zlib or gzip stream";
    return false;
}

}  // namespace

std::unique_ptr<uint32_t[]> ccTMXDecodeLayerData(const std::string& text, bool compressed, uint32_t cells,
                                                 std::string& error)
{
    if (cells > kTMXMaxLayerCells) {
        error = "layer of " + std::to_string(cells) + " cells is too large";
        return nullptr;
    }
    const uint32_t expected = cells * 4u;

    unsigned char* decodedRaw = nullptr;
    int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<unsigned int>(text.size()), &decodedRaw);
    std::unique_ptr<unsigned char[]> decoded(decodedRaw);
    const size_t length = decodedLength > 0 ? static_cast<size_t>(decodedLength) : 0;
    if (compressed && uint64_t(length) * kMaxInflateRatio + kStreamHeaders < expected) {
        error = "layer data of " + std::to_string(length) + " bytes cannot inflate to " + std::to_string(expected);
        return nullptr;
    }
    if (!compressed && length != expected) {
        error = "layer data holds " + std::to_string(length) + " bytes, not " + std::to_string(expected);
        return nullptr;
    }

    std::unique_ptr<uint32_t[]> gids(new (std::nothrow) uint32_t[cells == 0 ? 1 : cells]);
    if (!gids) {
        error = "no memory for the layer's cells";
        return nullptr;
    }
    // The GIDs' bytes go straight into the cells, then each is read as little-endian in place.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(gids.get());
    if (compressed) {
        if (!inflateExactly(decoded.get(), length, bytes, expected, error))
            return nullptr;
    } else if (expected > 0) {
        std::memcpy(bytes, decoded.get(), expected);
    }
    for (uint32_t i = 0; i < cells; ++i) {
        const unsigned char* p = bytes + size_t(i) * 4;
        gids[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    return gids;
}

}  // namespace core2d
