// Setting a 500-character text on a bitmap-font label wrapped to a width of 300 and centred,
// against placing the same glyph sprites at the same texture rectangles and positions computed
// beforehand (the least any label has to do to show that text). Neither draws.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCImage.h"
#include "CCLabelBMFont.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "support/BenchGL.h"

using namespace core2d;

namespace {

// Glyphs 'a' to 'z' as blocks 6 to 11 pixels wide in one row of a 512 x 16 page, and a blank.
std::string writeFont()
{
    char folder[] = "/tmp/vqbench-fnt-XXXXXX";
    if (!mkdtemp(folder))
        return std::string();
    const std::string dir = folder;
    const int width = 512, height = 16;
    std::vector<unsigned char> rgba(width * height * 4, 255);
    CCImage page;
    page.initWithImageData(rgba.data(), static_cast<int>(rgba.size()), kCCImageFormatRawData, 1, 1, width, height);
    // Images ship with their last letter dropped; the font names the full name.
    if (!page.saveToFile((dir + "/page.png").c_str(), false) ||
        std::rename((dir + "/page.png").c_str(), (dir + "/page.pn").c_str()) != 0)
        return std::string();

    std::string fnt = "info face=\"Bench\" size=14 padding=0,0,0,0\n"
                      "common lineHeight=16 base=13 scaleW=512 scaleH=16 pages=1\n"
                      "page id=0 file=\"page.png\"\n"
                      "chars count=27\n"
                      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4\n";
    int x = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
        const int w = 6 + (c - 'a') % 6;
        fnt += "char id=" + std::to_string(int(c)) + " x=" + std::to_string(x) + " y=0 width=" + std::to_string(w) +
               " height=14 xoffset=0 yoffset=1 xadvance=" + std::to_string(w + 1) + "\n";
        x += w + 2;
    }
    fnt += "kerning first=97 second=118 amount=-1\n";
    const std::string path = dir + "/bench.fnt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    std::fwrite(fnt.data(), 1, fnt.size(), f);
    std::fclose(f);
    return path;
}

// 500 characters of words of 2 to 9 letters; `seed` varies the words, not the length.
std::string text500(unsigned seed)
{
    std::string text;
    while (text.size() < 500) {
        seed = seed * 1103515245u + 12345u;
        const int letters = 2 + (seed >> 16) % 8;
        for (int i = 0; i < letters; ++i)
            text += static_cast<char>('a' + ((seed >> (i + 3)) + i * 7) % 26);
        text += ' ';
    }
    text.resize(500);
    return text;
}

struct Fixture {
    bool ok = false;
    CCLabelBMFont* label = nullptr;
};

Fixture& fixture()
{
    static Fixture f = [] {
        Fixture built;
        if (!vqbench::openHeadlessView(CCEGLViewConfig()))
            return built;
        CCDirector::sharedDirector()->runWithScene(CCScene::node());
        const std::string font = writeFont();
        if (font.empty())
            return built;
        built.label = CCLabelBMFont::create(text500(1).c_str(), font.c_str(), 300, CCTextAlignmentCenter);
        if (!built.label)
            return built;
        built.label->retain();
        CCPoolManager::getInstance()->pop();
        built.ok = true;
        return built;
    }();
    return f;
}

void BM_SetString500Width300Centre(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ok) {
        state.SkipWithError("no offscreen GL context or font");
        return;
    }
    const std::string texts[2] = {text500(1), text500(2)};
    int n = 0;
    for (auto _ : state)
        f.label->setString(texts[n++ & 1].c_str());
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SetString500Width300Centre);

// The same glyph sprites given the rectangles and positions the label computed for the same
// two texts, with no layout.
void BM_Reference_PlaceGlyphsAtPrecomputedPositions(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ok) {
        state.SkipWithError("no offscreen GL context or font");
        return;
    }
    struct Placement {
        CCSprite* glyph;
        CCRect rect;
        CCPoint position;
    };
    std::vector<Placement> placements[2];
    for (int t = 0; t < 2; ++t) {
        f.label->setString(text500(t + 1).c_str());
        CCObject* child = nullptr;
        CCARRAY_FOREACH(f.label->getChildren(), child)
        {
            CCSprite* glyph = static_cast<CCSprite*>(child);
            if (glyph->getIsVisible())
                placements[t].push_back({glyph, glyph->getTextureRect(), glyph->getPosition()});
        }
    }
    int n = 0;
    for (auto _ : state) {
        for (const Placement& p : placements[n++ & 1]) {
            p.glyph->setTextureRect(p.rect);
            p.glyph->setPosition(p.position);
        }
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Reference_PlaceGlyphsAtPrecomputedPositions);

}  // namespace
