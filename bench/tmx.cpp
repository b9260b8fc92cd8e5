// Reading a 200 x 200 TMX map of ten zlib layers into its description against an in-process
// libxml2 parse of the same file plus zlib's uncompress of the same ten layers (already out of
// their base64). Target: within 3x.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <zlib.h>

#include "CCAutoreleasePool.h"
#include "CCTMXXMLParser.h"
#include "../tests/engine/TMXTestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 200;
constexpr int kLayers = 10;
// Each cell is written as a 4-byte gid, so one layer unpacks to 200 * 200 * 4 = 160,000 bytes;
// this is both the buffer size for uncompress and the basis of the throughput counter.
constexpr uLong kLayerBytes = uLong(kSide) * kSide * 4;

// Mostly floor with patches of other tiles, so that the layers compress like drawn maps.
std::vector<uint32_t> layerCells(int layer)
{
    std::vector<uint32_t> cells(size_t(kSide) * kSide);
    // A xorshift generator whose seed differs per layer, so the ten layers hold different cells
    // but are the same on every run.
    uint32_t x = 2463534242u + static_cast<uint32_t>(layer);
    for (size_t i = 0; i < cells.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The top four bits (0..15) pick the layer's floor gid when below 10, so about 10 in 16
        // cells are floor. Layer 3's floor is gid 4. The other cells get 1 + (x >> 24) % 32, a gid
        // from 1 to 32, which matches the 8 x 4 tiles of a 256 x 128 image cut into 32-pixel
        // tiles.
        cells[i] = (x >> 28) < 10 ? 1 + layer : 1 + (x >> 24) % 32;
    }
    return cells;
}

struct MapFile {
    fs::path folder;
    std::string path;
    std::vector<std::string> compressed;  // the zlib bytes of each layer
    MapFile()
    {
        std::string pattern = (fs::temp_directory_path() / "tmx-bench-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, so after this call pattern holds the created
        // folder's name.
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        std::string body = "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\">"
                           "<image source=\"ground.png\" width=\"256\" height=\"128\"/></tileset>\n";
        for (int l = 0; l < kLayers; ++l) {
            const std::string bytes = vqtest::deflated(vqtest::gidBytes(layerCells(l)), 15);
            // The raw zlib bytes are kept so that the reference benchmark can uncompress them
            // without decoding base64; the same bytes go base64-encoded into the layer text.
            compressed.push_back(bytes);
            body += " <layer name=\"floor" + std::to_string(l + 1) + "\" width=\"200\" height=\"200\">\n"
                    "  <data encoding=\"base64\" compression=\"zlib\">\n   " +
                    vqtest::base64(bytes) + "\n  </data>\n </layer>\n";
        }
        path = (folder / "map.tmx").string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string text = vqtest::mapText(body, "orthogonal", kSide, kSide);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // Removes the whole temporary folder, map included, when the static instance is destroyed at
    // exit.
    ~MapFile() { fs::remove_all(folder); }
};

const MapFile& mapFile()
{
    // Built on first use and shared by both benchmarks, so the file is written once and neither
    // run times its creation.
    static const MapFile m;
    return m;
}

void BM_TMXMapInfo(benchmark::State& state)
{
    const MapFile& m = mapFile();
    for (auto _ : state) {
        core2d::CCTMXMapInfo* info = core2d::CCTMXMapInfo::formatWithTMXFile(m.path.c_str());
        if (!info || info->getLayers()->count() != kLayers)
            state.SkipWithError("map not read");
        // Releases the map info and whatever else the parse autoreleased within the timed loop, so
        // memory stays flat across iterations and the freeing is timed too.
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }
    // Both benchmarks report the same 10 * 160,000 = 1.6 MB of cell data per iteration, so their
    // rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kLayers * int64_t(kLayerBytes));
}

void BM_libxml2ParseAndUncompress(benchmark::State& state)
{
    const MapFile& m = mapFile();
    // One output buffer for all layers and iterations; each layer overwrites it.
    std::vector<Bytef> out(kLayerBytes);
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(m.path.c_str(), nullptr, XML_PARSE_NONET);
        if (!doc)
            state.SkipWithError("libxml2 parse failed");
        xmlFreeDoc(doc);
        for (const std::string& bytes : m.compressed) {
            // uncompress reads this as the buffer size and writes back the unpacked length, so it
            // is reset before each layer.
            uLongf length = kLayerBytes;
            if (uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK)
                state.SkipWithError("uncompress failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kLayers * int64_t(kLayerBytes));
}

}  // namespace

// Wall-clock time over at least two seconds of runs, shown in milliseconds.
BENCHMARK(BM_TMXMapInfo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_libxml2ParseAndUncompress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
