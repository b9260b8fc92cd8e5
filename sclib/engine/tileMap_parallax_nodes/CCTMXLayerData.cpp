#include "CCTMXLayerData.h"

#include <algorithm>
#include <new>
#include <vector>

#include <zlib.h>

#include "base64.h"

namespace core2d {

namespace {

constexpr uint32_t kFirstChunk = 64u * 1024u;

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

// Inflates a zlib or gzip stream that must come to exactly `expected` bytes. The buffer grows
// with the output actually produced, so a short file that claims a huge layer costs nothing
// until it really inflates that far, and output past `expected` is never written.
bool inflateExactly(const unsigned char* in, size_t inLength, uint32_t expected, std::vector<unsigned char>& out,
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

    out.resize(std::min(expected, kFirstChunk));
    size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() == expected)
                break;  // full: the stream must end here
            size_t grown = std::min<size_t>(expected, out.size() * 2 + 1);
            out.resize(grown);
        }
        z.strm.next_out = out.data() + produced;
        z.strm.avail_out = static_cast<uInt>(out.size() - produced);
        int err = inflate(&z.strm, Z_NO_FLUSH);
        produced = out.size() - z.strm.avail_out;
        if (err == Z_STREAM_END) {
            if (produced != expected) {
                error = "layer data inflates to " + std::to_string(produced) + " bytes, not " +
                        std::to_string(expected);
                return false;
            }
            return true;
        }
        if (err != Z_OK && err != Z_BUF_ERROR) {
            error = "layer data is not a valid zlib or gzip stream";
            return false;
        }
        if (z.strm.avail_out != 0) {
            error = "layer data ends before its compressed stream does";
            return false;
        }
    }
    // Exactly `expected` bytes so far; one more byte of output would be too many.
    unsigned char probe = 0;
    z.strm.next_out = &probe;
    z.strm.avail_out = 1;
    int err = inflate(&z.strm, Z_NO_FLUSH);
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

    std::vector<unsigned char> inflated;
    const unsigned char* bytes = decoded.get();
    size_t length = decodedLength > 0 ? static_cast<size_t>(decodedLength) : 0;
    if (compressed) {
        if (!inflateExactly(bytes, length, expected, inflated, error))
            return nullptr;
        bytes = inflated.data();
        length = inflated.size();
    } else if (length != expected) {
        error = "layer data holds " + std::to_string(length) + " bytes, not " + std::to_string(expected);
        return nullptr;
    }

    std::unique_ptr<uint32_t[]> gids(new (std::nothrow) uint32_t[cells == 0 ? 1 : cells]);
    if (!gids) {
        error = "no memory for the layer's cells";
        return nullptr;
    }
    for (uint32_t i = 0; i < cells; ++i) {
        const unsigned char* p = bytes + size_t(i) * 4;
        gids[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    return gids;
}

}  // namespace core2d
