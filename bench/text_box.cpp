// A chat log's growth: lines of 40 CJK characters appended to a text box, the top line dropped
// once the box holds 30 paragraphs, one line per iteration, as plain text and as markup read by
// the box's parser delegate (a colour code, the characters and a player-name button); against FreeType rendering the same
// 40 characters (FT_Load_Char with FT_LOAD_RENDER) from the same font file at the same pixel
// size into a line buffer, uploaded with one glTexSubImage2D per line. Offscreen OpenGL ES 1.1,
// content scale 1. The text box's frames run between lines, untimed, so that its settle
// animations end as they do on screen.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCScene.h"
#include "SCText.h"
#include "SCTextBox.h"
#include "GlobalFunction.h"
#include "TextParser.h"
#include "support/BenchWidgets.h"

using namespace core2d;
using VIZeridu::SCTextBox;

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kFontSize = 16;
constexpr int kCharacters = 40;
constexpr unsigned int kKeptLines = 30;
constexpr uint32_t kFirstIdeograph = 0x4E00;
constexpr uint32_t kIdeographs = 3000;  // the characters cycle through this many

// The code points of line n: consecutive ideographs, so that no line repeats the one before.
std::vector<uint32_t> lineCodes(int n)
{
    std::vector<uint32_t> codes;
    for (int k = 0; k < kCharacters; ++k)
        codes.push_back(kFirstIdeograph + uint32_t(n * kCharacters + k) % kIdeographs);
    return codes;
}

std::string utf8(const std::vector<uint32_t>& codes)
{
    std::string text;
    for (uint32_t c : codes) {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
    return text;
}

void appendLines(benchmark::State& state, bool markup)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    std::vector<std::string> lines;
    for (int n = 0; n < 64; ++n) {
        const std::string text = utf8(lineCodes(n));
        // The markup line: colour 4, a name button (the first three characters) and the rest.
        lines.push_back(markup ? "*4" + text.substr(0, 9) + "+" + text.substr(0, 9) + LTParser("colon") + text.substr(9) : text);
    }
    CCScene* scene = CCScene::node();
    SCTextBox* box = SCTextBox::boxWithWidthHeightFont(700, 600, kFontFile, kFontSize);
    if (markup)
        box->setParserDelegate(TextParser::getSingleton());
    scene->addChild(box);
    CCDirector* director = CCDirector::sharedDirector();
    director->replaceScene(scene);
    director->mainLoop();
    const ccColor4B white = {255, 255, 255, 255};
    size_t n = 0;
    for (auto _ : state) {
        box->addLine(lines[n++ % lines.size()].c_str(), white);
        if (box->getLineCount() >= kKeptLines)
            box->removeTopLine();
        state.PauseTiming();
        director->mainLoop();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(box->getLineCount());
    state.counters["runs"] = double(box->getTextControl()->getRuns()->count());
    director->replaceScene(CCScene::node());
    director->mainLoop();
    director->mainLoop();
}

void BM_TextBoxAppendCJKLine(benchmark::State& state) { appendLines(state, false); }
void BM_TextBoxAppendMarkupCJKLine(benchmark::State& state) { appendLines(state, true); }
BENCHMARK(BM_TextBoxAppendMarkupCJKLine)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextBoxAppendCJKLine)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_Reference_FreeTypeLinePlusTexSubImage(benchmark::State& state)
{
    if (!vqbench::openWidgetView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) {
        state.SkipWithError("no font");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kFontSize);
    const int lineHeight = int((face->size->metrics.height + 63) >> 6);
    const int ascender = int((face->size->metrics.ascender + 63) >> 6);
    const int lineWidth = kCharacters * kFontSize * 2;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2048, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<uint8_t> buffer(size_t(lineWidth) * lineHeight * 4);
    int n = 0;
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), 0);
        int pen = 0;
        for (uint32_t code : lineCodes(n++)) {
            FT_Load_Char(face, code, FT_LOAD_RENDER);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            for (unsigned int row = 0; row < bitmap.rows; ++row) {
                const int y = ascender - face->glyph->bitmap_top + int(row);
                if (y < 0 || y >= lineHeight)
                    continue;
                for (unsigned int col = 0; col < bitmap.width; ++col) {
                    const int x = pen + face->glyph->bitmap_left + int(col);
                    if (x < 0 || x >= lineWidth)
                        continue;
                    uint8_t* p = &buffer[(size_t(y) * lineWidth + x) * 4];
                    p[0] = p[1] = p[2] = p[3] = bitmap.buffer[row * bitmap.pitch + col];
                }
            }
            pen += int(face->glyph->advance.x >> 6);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, lineWidth, lineHeight, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
    }
    glFinish();
    glDeleteTextures(1, &texture);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_Reference_FreeTypeLinePlusTexSubImage)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
