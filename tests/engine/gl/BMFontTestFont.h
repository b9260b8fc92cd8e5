// A small bitmap font for label tests: glyphs are solid blocks of one colour each, two texels
// apart in a 64 x 32 page, so that every drawn pixel tells which glyph it belongs to.
//
//   char  colour   block (x, y, w, h)  xadvance
//   'A'   red      (0, 0, 8, 10)       10      kerning A then V: -2
//   'V'   green    (10, 0, 8, 10)      10
//   'B'   blue     (20, 0, 8, 10)      10
//   'W'   yellow   (30, 0, 30, 10)     30      wider than most wrap widths
//   'i'   white    (0, 12, 4, 10)      2       advances less than it is wide
//   ' '   -        (0, 0, 0, 0)        5
//   U+597D cyan    (10, 12, 8, 10)     10      (UTF-8 E5 A5 BD)
//
// Line height 12; every glyph has offsets 0, so on a one-line label a glyph spans y 2 to 12.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../ImageTestFixtures.h"
#include "CCTextureCache.h"
#include "TestDir.h"

namespace vqtest {

struct TestGlyph {
    char32_t c;
    int x, y, w, h, advance;
    unsigned char r, g, b;
};

inline const std::vector<TestGlyph>& testGlyphs()
{
    static const std::vector<TestGlyph> glyphs = {
        {'A', 0, 0, 8, 10, 10, 255, 0, 0},   {'V', 10, 0, 8, 10, 10, 0, 255, 0},
        {'B', 20, 0, 8, 10, 10, 0, 0, 255},  {'W', 30, 0, 30, 10, 30, 255, 255, 0},
        {'i', 0, 12, 4, 10, 2, 255, 255, 255}, {' ', 0, 0, 0, 0, 5, 0, 0, 0},
        {U'\u597D', 10, 12, 8, 10, 10, 0, 255, 255},
    };
    return glyphs;
}

inline std::string testFontDescription(const std::string& pageName, const std::string& commonExtra = "pages=1")
{
    std::string fnt = "info face=\"Blocks\" size=12 bold=0 italic=0 padding=0,0,0,0 spacing=2,2\n"
                      "common lineHeight=12 base=10 scaleW=64 scaleH=32 " + commonExtra + "\n"
                      "page id=0 file=\"" + pageName + "\"\n"
                      "chars count=7\n";
    for (const TestGlyph& g : testGlyphs())
        fnt += "char id=" + std::to_string(uint32_t(g.c)) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
               " width=" + std::to_string(g.w) + " height=" + std::to_string(g.h) +
               " xoffset=0 yoffset=0 xadvance=" + std::to_string(g.advance) + " page=0 chnl=15\n";
    return fnt + "kernings count=1\nkerning first=65 second=86 amount=-2\n";
}

// The page as PNG bytes: transparent except for the glyph blocks.
inline std::string testFontPage()
{
    const int width = 64, height = 32;
    std::vector<unsigned char> rgba(width * height * 4, 0);
    for (const TestGlyph& g : testGlyphs())
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x) {
                unsigned char* p = &rgba[(y * width + x) * 4];
                p[0] = g.r, p[1] = g.g, p[2] = g.b, p[3] = 255;
            }
    return makePng(width, height, PNG_COLOR_TYPE_RGBA, 8, rgba);
}

// Writes "<name>.fnt" and its page (stored under the shipped name of "<name>.png") into dir
// and returns the font file's path.
inline std::string writeTestFont(const TestDir& dir, const std::string& name = "blocks")
{
    dir.write(core2d::ccShippedImageName(name + ".png"), testFontPage());
    return dir.write(name + ".fnt", testFontDescription(name + ".png"));
}

}  // namespace vqtest
