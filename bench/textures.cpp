// Texture work done on the CPU or per frame, each against the floor it cannot beat:
// - converting a 2048 x 2048 RGBA8888 image to RGBA4444, RGB565 and RGB5A1, against memcpy
//   of the same source bytes;
// - drawing 10,000 quads of one atlas after moving every one of them, against memcpy of the
//   same vertex bytes plus one glBufferSubData and one glDrawElements over the same buffers,
//   on the same offscreen context. Each frame is finished (glFinish) so the GL work counts.
#include <GLES/gl.h>

#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCPixelConvert.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "support/BenchGL.h"

using namespace core2d;
using vqbench::gridQuad;
using vqbench::openPixelContext;

namespace {

// The image is 2048 x 2048 pixels, so kPixels is 4,194,304 and the RGBA8888 source holds
// 16,777,216 bytes.
constexpr size_t kSide = 2048;
constexpr size_t kPixels = kSide * kSide;
constexpr unsigned int kQuads = 10000;

const std::vector<uint8_t>& sourceImage()
{
    // Built on the first call and kept for the whole process. The fixed seed 7 gives every run and
    // every benchmark the same bytes, each the low byte of one generator output.
    static std::vector<uint8_t> image = [] {
        std::vector<uint8_t> bytes(kPixels * 4);
        std::mt19937 random(7);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random());
        return bytes;
    }();
    return image;
}

// Convert takes the source, the destination and a pixel count, and writes one 16-bit value per
// pixel. Bytes processed counts source bytes, 16 MB per iteration, the same measure as the memcpy
// reference, so the two throughputs compare directly.
template <void (*Convert)(const uint8_t*, uint16_t*, size_t)>
void BM_Convert(benchmark::State& state)
{
    const std::vector<uint8_t>& src = sourceImage();
    std::vector<uint16_t> dst(kPixels);
    for (auto _ : state) {
        Convert(src.data(), dst.data(), kPixels);
        // Without these two calls the compiler could drop the conversion, since its result is
        // never read.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK_TEMPLATE(BM_Convert, ccConvertRGBA8888ToRGBA4444);
BENCHMARK_TEMPLATE(BM_Convert, ccConvertRGBA8888ToRGB565);
BENCHMARK_TEMPLATE(BM_Convert, ccConvertRGBA8888ToRGB5A1);

void BM_ConvertReferenceMemcpy(benchmark::State& state)
{
    const std::vector<uint8_t>& src = sourceImage();
    // The destination is the same size as the source, so the copy moves as many bytes as one
    // conversion reads.
    std::vector<uint8_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_ConvertReferenceMemcpy);

void BM_AtlasMoveAllAndDraw(benchmark::State& state)
{
    if (!openPixelContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    // The atlas holds kQuads quads and is released after the loop.
    CCTextureAtlas* atlas = new CCTextureAtlas();
    atlas->initWithTexture(vqbench::whiteTexture<4>(), kQuads);
    // The two position sets differ only in the frame argument passed to gridQuad.
    std::vector<ccV3F_C4B_T2F_Quad> positions[2];
    for (int frame = 0; frame < 2; ++frame)
        for (unsigned int i = 0; i < kQuads; ++i)
            positions[frame].push_back(gridQuad(i, float(frame)));
    int frame = 0;
    for (auto _ : state) {
        // frame ^= 1 alternates 1, 0, 1, ..., so each iteration writes a set that differs from the
        // one drawn just before.
        const std::vector<ccV3F_C4B_T2F_Quad>& moved = positions[frame ^= 1];
        for (unsigned int i = 0; i < kQuads; ++i)
            atlas->updateQuad(&moved[i], i);
        atlas->drawQuads();
        glFinish();
    }
    atlas->release();
}
BENCHMARK(BM_AtlasMoveAllAndDraw)->Unit(benchmark::kMicrosecond);

void BM_AtlasReferenceOneUploadOneDraw(benchmark::State& state)
{
    if (!openPixelContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<ccV3F_C4B_T2F_Quad> positions[2];
    for (int frame = 0; frame < 2; ++frame)
        for (unsigned int i = 0; i < kQuads; ++i)
            positions[frame].push_back(gridQuad(i, float(frame)));
    // The copy into staging matches the quad writes the atlas makes before it draws.
    std::vector<ccV3F_C4B_T2F_Quad> staging(kQuads);
    const vqbench::QuadBuffers buffers(kQuads);
    glBindTexture(GL_TEXTURE_2D, vqbench::whiteTexture<4>()->getName());
    // One vertex is three floats (12 bytes), then four colour bytes, then two floats. So colour
    // starts at offset 12 and texture coordinates at offset 16.
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    int frame = 0;
    for (auto _ : state) {
        const std::vector<ccV3F_C4B_T2F_Quad>& moved = positions[frame ^= 1];
        std::memcpy(staging.data(), moved.data(), kQuads * sizeof(ccV3F_C4B_T2F_Quad));
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(kQuads * sizeof(ccV3F_C4B_T2F_Quad)), staging.data());
        glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(0));
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(12));
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(16));
        // Indices are 16-bit and are read from offset 0 of the bound element buffer.
        glDrawElements(GL_TRIANGLES, buffers.indexCount(), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
}
BENCHMARK(BM_AtlasReferenceOneUploadOneDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
