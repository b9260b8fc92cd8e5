// Sprites and system-font labels, each against the raw work they stand on, on the same
// offscreen OpenGL ES 1.1 context (1024 x 768 pixels, content scale 1):
// - a whole director frame of 5,000 alpha-blended 32 x 32 sprites of one texture, all moved
//   every frame, against raw GL drawing the same quads from precomputed vertices, one draw call
//   each, between the same clear and swap;
// - 10,000 sprites of one batch node, all moved every frame (updateTransform and the atlas
//   draw), against the atlas floor: one copy of the vertices, one glBufferSubData and one
//   glDrawElements over the same buffers;
// - CCLabelTTF::setString of 20 and of 200 characters (render and texture upload) against
//   FreeType rendering the same glyphs of the same font file into a buffer.
// Every GL frame is finished (glFinish), as a display would wait for it. The GL benchmarks
// report "lit", the pixels one more frame drew, so a loop that draws nothing shows as such.
#include <GLES/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCImage.h"
#include "CCLabelTTF.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "support/BenchGL.h"

using namespace core2d;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrameSprites = 5000;
constexpr int kBatchSprites = 10000;
const char* const kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kFontSize = 16;

// The view and the director with a 2D projection, made once for the whole executable.
bool openView()
{
    static bool open = [] {
        CCEGLViewConfig config;
        config.widthInPixels = kWidth;
        config.heightInPixels = kHeight;
        config.screenScale = 1;
        if (!vqbench::openHeadlessView(config))
            return false;
        CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
        return true;
    }();
    return open;
}

// The client state the director's frame turns on around the scene's visit, and off after it.
void beginDraw()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

void endDraw()
{
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The director's depth test is on: loops that draw without a frame of the director's start
// from a cleared depth buffer, or whatever it held would hide their quads.
void clearForDepthTest()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Pixels of the back buffer that are not black, to show that a benchmark drew what it claims.
double litPixels()
{
    std::vector<uint8_t> px(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    size_t lit = 0;
    for (size_t k = 0; k < px.size(); k += 4)
        lit += (px[k] | px[k + 1] | px[k + 2]) != 0;
    return double(lit);
}

// A 32 x 32 disc with soft edges, loaded from a PNG as the game's images are (so its alpha is
// premultiplied and sprites draw with the default blending).
CCTexture2D* discTexture()
{
    static CCTexture2D* texture = [] {
        std::vector<unsigned char> pixels(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float dx = x - 15.5f, dy = y - 15.5f;
                const float d = dx * dx + dy * dy;
                unsigned char* p = &pixels[size_t(y * 32 + x) * 4];
                p[0] = 40, p[1] = 160, p[2] = 220;
                p[3] = d < 196 ? 255 : d < 256 ? 128 : 0;
            }
        CCImage image;
        image.initWithImageData(pixels.data(), int(pixels.size()), kCCImageFormatRawData, 1, 1, 32, 32);
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("bench-sprites-" + std::to_string(stamp));
        std::filesystem::create_directories(folder);
        image.saveToFile((folder / ccShippedImageName("disc.png")).c_str(), false);
        CCTexture2D* t = CCTextureCache::sharedTextureCache()->addImage((folder / "disc.png").c_str());
        CC_SAFE_RETAIN(t);
        std::filesystem::remove_all(folder);
        return t;
    }();
    return texture;
}

// Where sprite i stands in frame parity f: spread over the view, one pixel further right on odd
// frames so that every sprite moves every frame.
CCPoint framePosition(int i, int f)
{
    return CCPoint(float((i * 37) % (kWidth - 32)) + 16 + f, float((i * 53) % (kHeight - 32)) + 16);
}

void BM_DirectorFrame5000MovingSprites(benchmark::State& state)
{
    if (!openView() || !discTexture()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = CCScene::node();
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < kFrameSprites; ++i) {
        CCSprite* sprite = CCSprite::spriteWithTexture(discTexture());
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->replaceScene(scene);
    int f = 0;
    for (auto _ : state) {
        f ^= 1;
        for (int i = 0; i < kFrameSprites; ++i)
            sprites[size_t(i)]->setPosition(framePosition(i, f));
        director->mainLoop();
        glFinish();
    }
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    view.captureNextFrame();
    director->mainLoop();
    size_t lit = 0;
    for (size_t k = 0; k < view.capturedPixels().size(); k += 4)
        lit += (view.capturedPixels()[k] | view.capturedPixels()[k + 1] | view.capturedPixels()[k + 2]) != 0;
    state.counters["lit"] = double(lit);
    director->replaceScene(CCScene::node());
    director->mainLoop();
}
BENCHMARK(BM_DirectorFrame5000MovingSprites)->Unit(benchmark::kMillisecond);

void BM_Reference_RawGL5000Quads(benchmark::State& state)
{
    if (!openView() || !discTexture()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    // The sprites' own quads (texture coordinates and colours), moved to their places.
    const ccV3F_C4B_T2F_Quad local = CCSprite::spriteWithTexture(discTexture())->getQuad();
    std::vector<ccV3F_C4B_T2F_Quad> quads[2];
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < kFrameSprites; ++i) {
            const CCPoint p = framePosition(i, f);
            ccV3F_C4B_T2F_Quad q = local;
            for (ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->vertices.x += p.x - 16;
                v->vertices.y += p.y - 16;
            }
            quads[f].push_back(q);
        }
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    constexpr GLsizei stride = sizeof(ccV3F_C4B_T2F);
    auto draw = [&](int f) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beginDraw();
        glBindTexture(GL_TEXTURE_2D, discTexture()->getName());
        for (const ccV3F_C4B_T2F_Quad& q : quads[f]) {
            const char* base = reinterpret_cast<const char*>(&q);
            glVertexPointer(3, GL_FLOAT, stride, base);
            glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + 12);
            glTexCoordPointer(2, GL_FLOAT, stride, base + 16);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        endDraw();
    };
    int f = 0;
    for (auto _ : state) {
        draw(f ^= 1);
        view.swapBuffers();
        glFinish();
    }
    draw(f ^= 1);
    state.counters["lit"] = litPixels();
    view.swapBuffers();
}
BENCHMARK(BM_Reference_RawGL5000Quads)->Unit(benchmark::kMillisecond);

// Batched sprite i: the centre of the 2 x 2 square vqbench::gridQuad(i, dx) draws.
CCPoint gridPosition(int i, float dx)
{
    return CCPoint(float(i % 100) * 5 + dx + 1, float(i / 100) * 5 + 1);
}

void BM_Batch10000MovedSprites(benchmark::State& state)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCSpriteBatchNode* batch = CCSpriteBatchNode::batchNodeWithTexture(vqbench::whiteTexture<4>(), kBatchSprites);
    batch->retain();
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < kBatchSprites; ++i) {
        CCSprite* sprite = CCSprite::spriteWithTexture(vqbench::whiteTexture<4>(), CCRect(0, 0, 2, 2));
        batch->addChild(sprite);
        sprites.push_back(sprite);
    }
    clearForDepthTest();
    int f = 0;
    for (auto _ : state) {
        f ^= 1;
        for (int i = 0; i < kBatchSprites; ++i)
            sprites[size_t(i)]->setPosition(gridPosition(i, float(f)));
        beginDraw();
        batch->visit();
        endDraw();
        glFinish();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginDraw();
    batch->visit();
    endDraw();
    state.counters["lit"] = litPixels();
    batch->release();
}
BENCHMARK(BM_Batch10000MovedSprites)->Unit(benchmark::kMicrosecond);

void BM_Reference_AtlasOneUploadOneDraw(benchmark::State& state)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    std::vector<ccV3F_C4B_T2F_Quad> positions[2];
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < kBatchSprites; ++i)
            positions[f].push_back(vqbench::gridQuad(unsigned(i), float(f)));
    std::vector<ccV3F_C4B_T2F_Quad> staging(kBatchSprites);
    const vqbench::QuadBuffers buffers(kBatchSprites);
    glBindTexture(GL_TEXTURE_2D, vqbench::whiteTexture<4>()->getName());
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    clearForDepthTest();
    int f = 0;
    for (auto _ : state) {
        const std::vector<ccV3F_C4B_T2F_Quad>& moved = positions[f ^= 1];
        std::memcpy(staging.data(), moved.data(), kBatchSprites * sizeof(ccV3F_C4B_T2F_Quad));
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(kBatchSprites * sizeof(ccV3F_C4B_T2F_Quad)), staging.data());
        beginDraw();
        glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(0));
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(12));
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(16));
        glDrawElements(GL_TRIANGLES, buffers.indexCount(), GL_UNSIGNED_SHORT, nullptr);
        endDraw();
        glFinish();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginDraw();
    glDrawElements(GL_TRIANGLES, buffers.indexCount(), GL_UNSIGNED_SHORT, nullptr);
    endDraw();
    state.counters["lit"] = litPixels();
}
BENCHMARK(BM_Reference_AtlasOneUploadOneDraw)->Unit(benchmark::kMicrosecond);

// Two texts of the given length that differ, so that every setString renders.
std::vector<std::string> texts(int length)
{
    const std::string words = "Torpedo away, depth 200, heading north-east by the reef. ";
    std::vector<std::string> out(2);
    for (int i = 0; i < length; ++i)
        out[0] += words[size_t(i) % words.size()];
    out[1] = out[0];
    out[1][0] = 'X';
    return out;
}

void BM_LabelSetString(benchmark::State& state)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::vector<std::string> strings = texts(int(state.range(0)));
    CCLabelTTF* label = CCLabelTTF::create(strings[1].c_str(), kFontFile, kFontSize);
    if (!label || label->getContentSize().width == 0) {
        state.SkipWithError("no font");
        return;
    }
    label->retain();
    int f = 0;
    for (auto _ : state)
        label->setString(strings[size_t(f ^= 1)].c_str());
    label->release();
}
BENCHMARK(BM_LabelSetString)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The glyphs of the text rendered with FreeType and copied into an RGBA buffer the size of the
// line, from the same font file at the same pixel size.
void BM_Reference_FreeTypeGlyphs(benchmark::State& state)
{
    const std::vector<std::string> strings = texts(int(state.range(0)));
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) {
        state.SkipWithError("no font");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kFontSize);
    const int lineHeight = int((face->size->metrics.height + 63) >> 6);
    const int ascender = int((face->size->metrics.ascender + 63) >> 6);
    std::vector<uint8_t> buffer;
    int f = 0;
    for (auto _ : state) {
        const std::string& text = strings[size_t(f ^= 1)];
        int width = 0;
        for (char ch : text) {
            FT_Load_Char(face, FT_ULong(uint8_t(ch)), FT_LOAD_DEFAULT);
            width += int(face->glyph->advance.x >> 6);
        }
        buffer.assign(size_t(width) * lineHeight * 4, 0);
        int pen = 0;
        for (char ch : text) {
            FT_Load_Char(face, FT_ULong(uint8_t(ch)), FT_LOAD_RENDER);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            for (unsigned int row = 0; row < bitmap.rows; ++row) {
                const int y = ascender - face->glyph->bitmap_top + int(row);
                if (y < 0 || y >= lineHeight)
                    continue;
                for (unsigned int col = 0; col < bitmap.width; ++col) {
                    const int x = pen + face->glyph->bitmap_left + int(col);
                    if (x < 0 || x >= width)
                        continue;
                    uint8_t* p = &buffer[(size_t(y) * width + x) * 4];
                    p[0] = p[1] = p[2] = p[3] = bitmap.buffer[row * bitmap.pitch + col];
                }
            }
            pen += int(face->glyph->advance.x >> 6);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_Reference_FreeTypeGlyphs)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
