// Decoding a 2048 x 2048 PNG into a CCImage against libpng's simplified API on the same file,
// and ccInflateMemory of 8 MiB against zlib's uncompress told the size in advance.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include "CCImage.h"
#include "ZipUtils.h"

using namespace core2d;

namespace {

// The picture is kSide x kSide RGBA, so each decode yields 2048 * 2048 * 4 = 16,777,216 bytes, the
// figure used for bytes processed.
constexpr int kSide = 2048;
// 8 * 1024 * 1024 = 8,388,608 bytes: the length of the plain data and of the buffer handed to
// uncompress.
constexpr size_t kInflated = 8u * 1024 * 1024;

// A sprite-like picture: smooth colour, some noise, and an alpha edge, so that filters and
// premultiplication both have work.
const std::string& pngFile()
{
    // Encoded once on first use and shared by both PNG benchmarks, so the encoding cost never
    // lands in a timed loop.
    static const std::string file = [] {
        std::vector<unsigned char> pixels(size_t(kSide) * kSide * 4);
        uint32_t x = 1;
        for (int row = 0; row < kSide; ++row)
            for (int col = 0; col < kSide; ++col) {
                // A linear congruential step; only its high bits are used below, giving blue noise
                // in 0-31.
                x = x * 1664525u + 1013904223u;
                unsigned char* p = &pixels[(size_t(row) * kSide + col) * 4];
                // col / 8 runs 0-255 over 2048 columns (2047 / 8 = 255), so red and green each
                // fill a byte exactly.
                p[0] = static_cast<unsigned char>(col / 8);
                p[1] = static_cast<unsigned char>(row / 8);
                p[2] = static_cast<unsigned char>((x >> 24) & 0x1F);
                // Opaque where (col + row) % 512 is below 256, else alpha is (col + row) & 0xFF;
                // for example col + row = 300 gives 300 >= 256 and alpha 300 & 255 = 44.
                p[3] = static_cast<unsigned char>(((col + row) % 512) < 256 ? 255 : (col + row) & 0xFF);
            }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kSide;
        image.height = kSide;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        // The first call, with no buffer, has libpng report the size needed; the second writes
        // into a string of that size, and the resize keeps exactly the bytes written.
        png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
        std::string out(size, '\0');
        png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
        out.resize(size);
        return out;
    }();
    return file;
}

const std::string& zlibData()
{
    static const std::string data = [] {
        std::string plain(kInflated, '\0');
        uint32_t x = 7;
        for (size_t i = 0; i < plain.size(); ++i) {
            x = x * 1103515245u + 12345u;
            // (i / 64) % 200 makes runs of 64 equal values stepping 0-199, plus 0-3 of noise from
            // the top bits; for example i = 130 gives 2 plus noise, so the data compresses without
            // being trivial.
            plain[i] = static_cast<char>((i / 64) % 200 + ((x >> 28) & 3));
        }
        // compressBound gives the worst-case length; the string is cut down to the length
        // compress2 reports, at level 6.
        std::string out(compressBound(plain.size()), '\0');
        uLongf len = out.size();
        compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(plain.data()),
                  plain.size(), 6);
        out.resize(len);
        return out;
    }();
    return data;
}

void BM_CCImageDecodePng(benchmark::State& state)
{
    const std::string& file = pngFile();
    for (auto _ : state) {
        CCImage image;
        // The const_cast is needed only because the call takes a non-const pointer.
        bool ok = image.initWithImageData(const_cast<char*>(file.data()), int(file.size()), kCCImageFormatPNG, 1, 1);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(image.getData());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_CCImageDecodePng)->Unit(benchmark::kMillisecond);

void BM_Reference_LibpngSimplified(benchmark::State& state)
{
    const std::string& file = pngFile();
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        // The format is set after begin_read so finish_read converts to 4 bytes a pixel, making
        // PNG_IMAGE_SIZE 2048 * 2048 * 4.
        image.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_Reference_LibpngSimplified)->Unit(benchmark::kMillisecond);

void BM_CCInflateMemory8MiB(benchmark::State& state)
{
    const std::string& z = zlibData();
    for (auto _ : state) {
        unsigned char* out = nullptr;
        // The call fills out with a buffer that this loop frees with delete[] every round, so
        // memory does not build up across iterations.
        int n = ZipUtils::ccInflateMemory(reinterpret_cast<const unsigned char*>(z.data()), unsigned(z.size()), &out);
        benchmark::DoNotOptimize(n);
        delete[] out;
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kInflated));
}
BENCHMARK(BM_CCInflateMemory8MiB)->Unit(benchmark::kMillisecond);

void BM_Reference_ZlibUncompressKnownSize(benchmark::State& state)
{
    const std::string& z = zlibData();
    for (auto _ : state) {
        // Knowing the size in advance, the reference allocates exactly kInflated once per round
        // and never grows its output.
        std::unique_ptr<unsigned char[]> out(new unsigned char[kInflated]);
        uLongf len = kInflated;
        int err = uncompress(out.get(), &len, reinterpret_cast<const Bytef*>(z.data()), z.size());
        benchmark::DoNotOptimize(err);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kInflated));
}
BENCHMARK(BM_Reference_ZlibUncompressKnownSize)->Unit(benchmark::kMillisecond);

}  // namespace
