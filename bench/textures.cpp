// Texture work done on the CPU or per frame, each against the floor it cannot beat:
// - converting a 2048 x 2048 RGBA8888 image to RGBA4444, RGB565 and RGB5A1, against memcpy
//   of the same source bytes;
// - drawing 10,000 quads of one atlas after moving every one of them, against memcpy of the
//   same vertex bytes plus one glBufferSubData and one glDrawElements over the same buffers,
//   on the same offscreen context. Each frame is finished (glFinish) so the GL work counts.
#include <GLES/gl.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCPixelConvert.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "GLFixture.h"

using namespace core2d;

namespace {

constexpr size_t kSide = 2048;
constexpr size_t kPixels = kSide * kSide;
constexpr unsigned int kQuads = 10000;

const std::vector<uint8_t>& sourceImage()
{
    static std::vector<uint8_t> image = [] {
        std::vector<uint8_t> bytes(kPixels * 4);
        std::mt19937 random(7);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random());
        return bytes;
    }();
    return image;
}

template <void (*Convert)(const uint8_t*, uint16_t*, size_t)>
void BM_Convert(benchmark::State& state)
{
    const std::vector<uint8_t>& src = sourceImage();
    std::vector<uint16_t> dst(kPixels);
    for (auto _ : state) {
        Convert(src.data(), dst.data(), kPixels);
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
    std::vector<uint8_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_ConvertReferenceMemcpy);

// The shared offscreen context with a pixel projection over 512 x 512 pixels.
bool openContext()
{
    static bool open = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        vqtest::GLSurface& surface = vqtest::GLSurface::shared();
        if (!surface.isOpen())
            return false;
        surface.makeCurrent();
        glViewport(0, 0, 512, 512);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, 512, 0, 512, -1024, 1024);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        return true;
    }();
    return open;
}

CCTexture2D* whiteTexture()
{
    static CCTexture2D* texture = [] {
        const std::vector<uint8_t> white(4 * 4 * 4, 0xFF);
        auto* t = new CCTexture2D();
        t->initWithData(white.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
        return t;
    }();
    return texture;
}

// Quad i of a grid of 2 x 2 pixel squares, shifted by dx.
ccV3F_C4B_T2F_Quad gridQuad(unsigned int i, float dx)
{
    const float x = float(i % 100) * 5 + dx;
    const float y = float(i / 100) * 5;
    const ccColor4B c = {255, 255, 255, 255};
    ccV3F_C4B_T2F_Quad q;
    q.bl = {{x, y, 0}, c, {0, 1}};
    q.br = {{x + 2, y, 0}, c, {1, 1}};
    q.tl = {{x, y + 2, 0}, c, {0, 0}};
    q.tr = {{x + 2, y + 2, 0}, c, {1, 0}};
    return q;
}

void BM_AtlasMoveAllAndDraw(benchmark::State& state)
{
    if (!openContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    CCTextureAtlas* atlas = new CCTextureAtlas();
    atlas->initWithTexture(whiteTexture(), kQuads);
    std::vector<ccV3F_C4B_T2F_Quad> positions[2];
    for (int frame = 0; frame < 2; ++frame)
        for (unsigned int i = 0; i < kQuads; ++i)
            positions[frame].push_back(gridQuad(i, float(frame)));
    int frame = 0;
    for (auto _ : state) {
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
    if (!openContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<ccV3F_C4B_T2F_Quad> positions[2];
    for (int frame = 0; frame < 2; ++frame)
        for (unsigned int i = 0; i < kQuads; ++i)
            positions[frame].push_back(gridQuad(i, float(frame)));
    std::vector<ccV3F_C4B_T2F_Quad> staging(kQuads);
    std::vector<uint16_t> indices;
    for (unsigned int i = 0; i < kQuads; ++i)
        for (unsigned int k : {0u, 1u, 2u, 3u, 2u, 1u})
            indices.push_back(uint16_t(i * 4 + k));
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kQuads * sizeof(ccV3F_C4B_T2F_Quad)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glBindTexture(GL_TEXTURE_2D, whiteTexture()->getName());
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    int frame = 0;
    for (auto _ : state) {
        const std::vector<ccV3F_C4B_T2F_Quad>& moved = positions[frame ^= 1];
        std::memcpy(staging.data(), moved.data(), kQuads * sizeof(ccV3F_C4B_T2F_Quad));
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(kQuads * sizeof(ccV3F_C4B_T2F_Quad)), staging.data());
        glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(0));
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(12));
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(16));
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
}
BENCHMARK(BM_AtlasReferenceOneUploadOneDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
