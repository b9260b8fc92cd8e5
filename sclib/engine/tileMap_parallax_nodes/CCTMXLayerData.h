// Turns the text of a TMX layer's base64 data element into its GIDs, refusing anything that
// is not exactly the layer's width x height cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace core2d {

// The most cells one layer may have (a 256 MiB array of GIDs); larger layers are refused
// before anything is allocated for them.
constexpr uint32_t kTMXMaxLayerCells = 64u * 1024u * 1024u;
// The most cells all layers of one map may have together: a file of a few hundred bytes may
// declare many large layers without data, each of which would be allocated.
constexpr uint64_t kTMXMaxMapCells = kTMXMaxLayerCells;

// Decodes text (base64, with line breaks and blanks allowed) into cells GIDs read as
// little-endian 32-bit numbers. With compressed the bytes are a zlib or gzip stream, which is
// never inflated past cells x 4 bytes. Returns null and sets error on a size that does not
// match, on a broken stream, or when cells is above kTMXMaxLayerCells.
std::unique_ptr<uint32_t[]> ccTMXDecodeLayerData(const std::string& text, bool compressed, uint32_t cells,
                                                 std::string& error);

}  // namespace core2d
