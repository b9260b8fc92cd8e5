// 500 textured quads a frame, drawn the way widgets and animation tiles draw them (one SCTile
// each: one bind and one draw call per tile) against the same 500 quads drawn by one texture
// atlas call. Both sets are static, so neither recomputes coordinates or re-uploads vertices;
// every frame is finished (glFinish) so the GL work counts. The ratio of the two times says
// whether batching tiles would pay.
#include <GLES/gl.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "SCTile.h"
#include "support/BenchGL.h"

using namespace core2d;
using VIZeridu::SCTile;

namespace {

constexpr int kTiles = 500;
constexpr int kColumns = 25;
constexpr float kSide = 16;
constexpr float kCanvasHeight = 512;

CCTexture2D* sheet()
{
    static CCTexture2D* texture = [] {
        std::vector<uint8_t> pixels(64 * 64 * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7);
        auto* t = new CCTexture2D();
        t->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 64, 64, CCSize(64, 64));
        return t;
    }();
    return texture;
}

// Tile i of a 25 x 20 grid on the canvas (y downward), cut from one of four places of the sheet.
CCPoint gridPoint(int i)
{
    return CCPoint(float(i % kColumns) * (kSide + 2), float(i / kColumns) * (kSide + 2));
}
CCRect cutFor(int i)
{
    return CCRect(float(i % 4) * kSide, float(i / 4 % 4) * kSide, kSide, kSide);
}

void BM_TilesOneDrawEach(benchmark::State& state)
{
    if (!vqbench::openPixelContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<SCTile*> tiles;
    for (int i = 0; i < kTiles; ++i) {
        SCTile* tile = new SCTile();
        tile->setTexture(sheet());
        tile->setCanvasSize(CCSize(512, kCanvasHeight));
        tile->setCutRect(cutFor(i));
        tile->setDrawAt(gridPoint(i));
        tiles.push_back(tile);
    }
    for (auto _ : state) {
        for (SCTile* tile : tiles)
            tile->draw();
        glFinish();
    }
    for (SCTile* tile : tiles)
        tile->release();
    state.counters["quads"] = kTiles;
}
BENCHMARK(BM_TilesOneDrawEach)->Unit(benchmark::kMicrosecond);

void BM_ReferenceOneAtlasCall(benchmark::State& state)
{
    if (!vqbench::openPixelContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    CCTextureAtlas* atlas = new CCTextureAtlas();
    atlas->initWithTexture(sheet(), kTiles);
    const ccColor4B white = {255, 255, 255, 255};
    for (int i = 0; i < kTiles; ++i) {
        const CCPoint at = gridPoint(i);
        const CCRect cut = cutFor(i);
        const float l = at.x, r = at.x + kSide, t = kCanvasHeight - at.y, b = t - kSide;
        const float ul = cut.origin.x / 64, ur = (cut.origin.x + kSide) / 64;
        const float vt = cut.origin.y / 64, vb = (cut.origin.y + kSide) / 64;
        ccV3F_C4B_T2F_Quad q;
        q.tl = {{l, t, 0}, white, {ul, vt}};
        q.bl = {{l, b, 0}, white, {ul, vb}};
        q.tr = {{r, t, 0}, white, {ur, vt}};
        q.br = {{r, b, 0}, white, {ur, vb}};
        atlas->updateQuad(&q, unsigned(i));
    }
    for (auto _ : state) {
        atlas->drawQuads();
        glFinish();
    }
    atlas->release();
    state.counters["quads"] = kTiles;
}
BENCHMARK(BM_ReferenceOneAtlasCall)->Unit(benchmark::kMicrosecond);

}  // namespace
