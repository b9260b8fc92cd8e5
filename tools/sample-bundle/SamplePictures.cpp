#include "SamplePictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "BattleHudWriter.h"
#include "FixtureFile.h"
#include "SampleArt.h"
#include "SampleBattle.h"
#include "SampleUnitArt.h"
#include "TutorialWriter.h"

namespace vqsample {

namespace {

const Colour kClear{0, 0, 0, 0};
const Colour kInk{16, 20, 32, 255};
const Colour kWhite{255, 255, 255, 255};
const Colour kGold{230, 180, 40, 255};

int px(double v)
{
    return static_cast<int>(std::lround(v));
}

// Draws a picture of w x h design pixels on a canvas k times as large (k is 1 or 2).
using Draw = std::function<void(Canvas&, double k)>;

struct Picture {
    std::string name;  // as shipped, under common/ ("img/img1003.pn")
    int width, height;
    Draw draw;
};

// "img/img1003.pn" -> "img/img1003-hd.pn"
std::string hdName(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name + "-hd" : name.substr(0, dot) + "-hd" + name.substr(dot);
}

bool writeBoth(const std::string& root, const Picture& p)
{
    for (int k = 1; k <= 2; ++k) {
        Canvas c(p.width * k, p.height * k, kClear);
        p.draw(c, k);
        if (!vqfixture::writeFile(root, "common/" + (k == 1 ? p.name : hdName(p.name)), c.png()))
            return false;
    }
    return true;
}

Colour rgba(const uint8_t c[4])
{
    return Colour{c[0], c[1], c[2], c[3]};
}

// A plate: an ink outline, the colour's body with a lit top edge and a shadowed bottom one.
void plate(Canvas& c, double k, Colour body, int radius)
{
    const int w = c.width(), h = c.height(), t = px(k);
    c.roundRect(0, 0, w, h, px(radius * k), kInk);
    c.roundRect(t, t, w - 2 * t, h - 2 * t, px((radius - 1) * k), body);
    c.fillRect(px(radius * k), t, w - 2 * px(radius * k), std::max(1, px(k)), mix(body, kWhite, 0.45));
    c.fillRect(px(radius * k), h - 2 * t, w - 2 * px(radius * k), std::max(1, px(k)), shade(body, 55));
}

// A bar: rounded ends, a lit upper half fading into the colour.
void bar(Canvas& c, Colour body)
{
    const int w = c.width(), h = c.height();
    c.roundRect(0, 0, w, h, h / 2, body);
    for (int row = 0; row < h / 2; ++row)
        for (int col = h / 3; col < w - h / 3; ++col)
            c.blend(col, row, Colour{255, 255, 255, static_cast<uint8_t>(90 - 160 * row / std::max(1, h))});
}

// An arrow head in the canvas pointing (dx, dy), with an ink rim.
void chevron(Canvas& c, double dx, double dy, Colour body)
{
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    const double ax = dx * w * 0.48, ay = dy * h * 0.48, bx = -dy * w * 0.48, by = dx * h * 0.48;
    c.polygon({{cx + ax, cy + ay}, {cx - ax + bx, cy - ay + by}, {cx - ax - bx, cy - ay - by}}, kInk);
    c.polygon({{cx + ax * 0.7, cy + ay * 0.7}, {cx - ax * 0.7 + bx * 0.6, cy - ay * 0.7 + by * 0.6},
               {cx - ax * 0.7 - bx * 0.6, cy - ay * 0.7 - by * 0.6}},
              body);
}

// A portrait: a backdrop, shoulders in a uniform, a face, a cap and eyes.
void portrait(Canvas& c, double k, Colour backdrop, Colour uniform, Colour cap, bool beard)
{
    const double w = c.width(), h = c.height();
    c.gradient(0, 0, px(w), px(h), mix(backdrop, kWhite, 0.3), shade(backdrop, 60));
    c.frameRect(0, 0, px(w), px(h), px(k), kInk);
    c.ellipse(px(w / 2), px(h * 0.98), px(w * 0.48), px(h * 0.26), kInk);
    c.ellipse(px(w / 2), px(h * 0.98), px(w * 0.46), px(h * 0.24), uniform);
    const Colour skin{236, 196, 160, 255};
    c.ellipse(px(w / 2), px(h * 0.48), px(w * 0.27), px(h * 0.22), kInk);
    c.ellipse(px(w / 2), px(h * 0.48), px(w * 0.25), px(h * 0.20), skin);
    if (beard)
        c.ellipse(px(w / 2), px(h * 0.60), px(w * 0.20), px(h * 0.09), Colour{90, 70, 60, 255});
    c.roundRect(px(w * 0.22), px(h * 0.22), px(w * 0.56), px(h * 0.12), px(2 * k), cap);
    c.fillRect(px(w * 0.18), px(h * 0.32), px(w * 0.64), px(std::max(1.0, h * 0.03)), kInk);
    c.ellipse(px(w * 0.40), px(h * 0.46), px(std::max(1.0, k)), px(std::max(1.0, 1.5 * k)), kInk);
    c.ellipse(px(w * 0.60), px(h * 0.46), px(std::max(1.0, k)), px(std::max(1.0, 1.5 * k)), kInk);
    c.line(w * 0.42, h * 0.56, w * 0.58, h * 0.56, k, Colour{150, 70, 60, 255});
}

void digits(Canvas& c, double k)
{
    // Ten cells of 9 x 11 design pixels, "0" to "9", white over a dark shadow.
    for (int d = 0; d < 10; ++d) {
        const std::string s(1, static_cast<char>('0' + d));
        const int cx = px((d * 9 + 4.5) * k), cy = px(5.5 * k);
        c.text(s, cx + px(k), cy + px(k), px(k), kInk);
        c.text(s, cx, cy, px(k), kWhite);
    }
}

std::vector<Picture> hudPictures()
{
    using vqfixture::battleHudImage;
    auto colourOf = [](const char* name) {
        const vqfixture::HudImage* image = battleHudImage(name);
        return image ? rgba(image->rgba) : kWhite;
    };
    auto sized = [](const char* name, Draw draw) {
        const vqfixture::HudImage* image = battleHudImage(name);
        return Picture{name, image ? static_cast<int>(image->width) : 1, image ? static_cast<int>(image->height) : 1,
                       std::move(draw)};
    };
    std::vector<Picture> out;
    // The bottom panel: a steel-blue console with a lit rim, rivets and two grooves.
    const Colour panel = colourOf("img/img1003.pn");
    out.push_back(sized("img/img1003.pn", [panel](Canvas& c, double k) {
        plate(c, k, panel, 8);
        const int w = c.width(), h = c.height();
        c.frameRect(px(6 * k), px(6 * k), w - px(12 * k), h - px(12 * k), px(k), mix(panel, kWhite, 0.25));
        for (int x : {px(12 * k), w - px(12 * k)})
            for (int y : {px(12 * k), h - px(12 * k)}) {
                c.ellipse(x, y, px(2 * k), px(2 * k), kInk);
                c.ellipse(x, y, px(1.3 * k), px(1.3 * k), mix(panel, kWhite, 0.5));
            }
    }));
    out.push_back(sized("img/img1032.pn", [c0 = colourOf("img/img1032.pn")](Canvas& c, double) { chevron(c, -1, 0, c0); }));
    out.push_back(sized("img/img1396.pn", [c0 = colourOf("img/img1396.pn")](Canvas& c, double) { chevron(c, 1, 0, c0); }));
    out.push_back(sized("battle/bat09.pn", [c0 = colourOf("battle/bat09.pn")](Canvas& c, double k) {
        c.roundRect(0, 0, c.width(), c.height(), c.height() / 2, kInk);
        c.roundRect(px(k), px(k), c.width() - px(2 * k), c.height() - px(2 * k), c.height() / 2 - px(k), c0);
    }));
    for (const char* name : {"battle/bat10.pn", "newimg/img1871.pn", "newimg/img1872.pn", "newimg/img1864.pn"})
        out.push_back(sized(name, [c0 = colourOf(name)](Canvas& c, double) { bar(c, c0); }));
    out.push_back(sized("battle/bat12.pn", [c0 = colourOf("battle/bat12.pn")](Canvas& c, double k) {
        plate(c, k, c0, 2);
    }));
    out.push_back(sized("battle/bat11.pn", digits));
    for (const char* name : {"img/img1490.pn", "img/img1491.pn", "img/img1492.pn", "img/img1493.pn", "img/img1494.pn"})
        out.push_back(sized(name, [c0 = colourOf(name)](Canvas& c, double k) {
            const int r = c.width() / 2;
            c.ellipse(r, r, r, r, kInk);
            c.ellipse(r, r, r - px(k), r - px(k), c0);
            c.ellipse(r - r / 3, r - r / 3, std::max(1, r / 3), std::max(1, r / 3), mix(c0, kWhite, 0.6));
        }));
    out.push_back(sized("battle/bat06.pn", [c0 = colourOf("battle/bat06.pn")](Canvas& c, double) { chevron(c, 0, -1, c0); }));
    out.push_back(sized("battle/bat14.pn", [c0 = colourOf("battle/bat14.pn")](Canvas& c, double) { chevron(c, 0, -1, c0); }));
    out.push_back(sized("battle/bat07.pn", [c0 = colourOf("battle/bat07.pn")](Canvas& c, double) { chevron(c, 0, 1, c0); }));
    out.push_back(sized("battle/bat13.pn", [c0 = colourOf("battle/bat13.pn")](Canvas& c, double) { chevron(c, 0, 1, c0); }));
    out.push_back(sized("battle/bat08.pn", [c0 = colourOf("battle/bat08.pn")](Canvas& c, double k) { plate(c, k, c0, 4); }));
    out.push_back(sized("img/img1432.pn", [c0 = colourOf("img/img1432.pn")](Canvas& c, double k) {
        const int w = c.width(), h = c.height();
        c.ellipse(w / 2, h / 2, w / 2 - 1, std::max(1, h / 4), kInk);
        c.ellipse(w / 2, h / 2, w / 2 - 1 - px(k / 2), std::max(1, h / 4 - px(k / 2)), c0);
        c.fillRect(w - px(2 * k), h / 2 - px(k), px(k), px(2 * k), kInk);
    }));
    out.push_back(sized("battle/bat05.pn", [c0 = colourOf("battle/bat05.pn")](Canvas& c, double) {
        c.hgradient(0, 0, c.width(), c.height(), shade(c0, 60), mix(c0, kWhite, 0.4));
    }));
    // The flow layer: deep water with rows of lighter wave crests.
    out.push_back(sized("img/img1482.pn", [c0 = colourOf("img/img1482.pn")](Canvas& c, double k) {
        c.gradient(0, 0, c.width(), c.height(), mix(c0, kWhite, 0.1), shade(c0, 80));
        for (int row = 0; row < 6; ++row)
            for (int x = 0; x < c.width(); x += px(24 * k)) {
                const double y = (row + 0.5) * c.height() / 6.0 + (row % 2) * 3 * k;
                c.line(x + (row % 2) * 12 * k, y, x + (row % 2) * 12 * k + 12 * k, y - 2 * k, k, mix(c0, kWhite, 0.3));
            }
    }));
    out.push_back(sized("img/img1395.pn", [](Canvas& c, double) {
        const int r = c.width() / 2;
        c.ellipse(r, r, r, r, kWhite);
        c.ellipse(r, r, r, r, Colour{200, 200, 200, 120}, true);
    }));
    out.push_back(sized("newimg/img1870.pn", [c0 = colourOf("newimg/img1870.pn")](Canvas& c, double k) {
        c.roundRect(0, 0, c.width(), c.height(), c.height() / 2, kInk);
        c.roundRect(px(k), px(k), c.width() - px(2 * k), c.height() - px(2 * k), c.height() / 2 - px(k), c0);
        for (int x = c.width() / 4; x < c.width(); x += c.width() / 4)
            c.fillRect(x, px(k), px(k), c.height() - px(2 * k), shade(c0, 60));
    }));
    out.push_back(sized("newimg/img1873.pn", [c0 = colourOf("newimg/img1873.pn")](Canvas& c, double k) {
        c.fillRect(0, 0, c.width(), c.height(), kInk);
        c.gradient(px(k), px(k), c.width() - px(2 * k), c.height() - px(2 * k), kWhite, c0);
    }));
    // The dialogue box: dark wood with a gold rim, as tall as the box's text area reaches (its
    // lines start 100 points up).
    out.push_back(Picture{"kernal/duihuakuang.pn", 250, 110, [c0 = colourOf("kernal/duihuakuang.pn")](Canvas& c, double k) {
        const int w = c.width(), h = c.height();
        c.roundRect(0, 0, w, h, px(8 * k), kInk);
        c.roundRect(px(k), px(k), w - px(2 * k), h - px(2 * k), px(7 * k), kGold);
        c.roundRect(px(3 * k), px(3 * k), w - px(6 * k), h - px(6 * k), px(5 * k), c0);
        c.gradient(px(6 * k), px(4 * k), w - px(12 * k), px(10 * k), mix(c0, kWhite, 0.2), c0);
    }});
    out.push_back(sized("img/img1169.pn", [](Canvas& c, double k) {
        portrait(c, k, Colour{40, 90, 150, 255}, Colour{30, 40, 80, 255}, Colour{240, 240, 240, 255}, false);
    }));
    return out;
}

// The warning: a red glow along the window's edges, black and white hazard stripes on its top
// and bottom, clear in the middle so that the text and the black behind show through.
void warning(Canvas& c, double k)
{
    const int w = c.width(), h = c.height(), band = px(6 * k);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const double edge = std::min(std::min(col, w - 1 - col) / (w * 0.14), std::min(row, h - 1 - row) / (h * 0.16));
            if (edge < 1)
                c.blend(col, row, Colour{255, 0, 0, static_cast<uint8_t>(220 * (1 - edge))});
        }
    for (int y : {0, h - band})
        for (int x = -band; x < w; x += 2 * band)
            c.polygon({{static_cast<double>(x), static_cast<double>(y + band)}, {x + band * 1.0, static_cast<double>(y)},
                       {x + band * 2.0, static_cast<double>(y)}, {x + band * 1.0, static_cast<double>(y + band)}},
                      Colour{20, 20, 20, 230});
}

// The iris: black all round a clear disc as wide as the picture, its rim soft.
void iris(Canvas& c, double k)
{
    const double r = c.width() / 2.0;
    for (int row = 0; row < c.height(); ++row)
        for (int col = 0; col < c.width(); ++col) {
            const double d = std::hypot(col + 0.5 - r, row + 0.5 - r) - (r - 4 * k);
            if (d > 0)
                c.fillRect(col, row, 1, 1, Colour{0, 0, 0, static_cast<uint8_t>(std::min(255.0, d / (4 * k) * 255))});
        }
}

// The ultimate's cut-in: a slanted band of light with speed lines and a diving submarine's
// silhouette, its name in block letters.
void cutIn(Canvas& c, double k)
{
    const double w = c.width(), h = c.height();
    c.polygon({{w * 0.06, 0}, {w, 0}, {w * 0.94, h}, {0, h}}, kInk);
    c.polygon({{w * 0.07, h * 0.06}, {w * 0.985, h * 0.06}, {w * 0.93, h * 0.94}, {w * 0.015, h * 0.94}},
              Colour{250, 250, 250, 255});
    c.polygon({{w * 0.09, h * 0.12}, {w * 0.97, h * 0.12}, {w * 0.92, h * 0.88}, {w * 0.03, h * 0.88}},
              Colour{30, 70, 160, 255});
    for (int i = 0; i < 9; ++i) {
        const double y = h * (0.18 + 0.08 * i), x = w * (0.05 + 0.1 * ((i * 7) % 5));
        c.line(x, y, x + w * 0.25, y, k, Colour{140, 200, 255, 200});
    }
    c.ellipse(px(w * 0.25), px(h * 0.55), px(w * 0.17), px(h * 0.16), Colour{10, 20, 50, 255});
    c.fillRect(px(w * 0.20), px(h * 0.30), px(w * 0.07), px(h * 0.15), Colour{10, 20, 50, 255});
    c.text("ULTIMATE", px(w * 0.64), px(h * 0.52), px(2 * k), kGold);
}

// A plane seen from the side, flying left: a grey body, a wing, a tail fin and a red roundel.
void plane(Canvas& c, double k)
{
    const double w = c.width(), h = c.height();
    c.polygon({{w * 0.70, h * 0.50}, {w * 0.98, h * 0.05}, {w * 0.98, h * 0.55}}, kInk);
    c.ellipse(px(w * 0.50), px(h * 0.55), px(w * 0.48), px(h * 0.18), kInk);
    c.ellipse(px(w * 0.50), px(h * 0.55), px(w * 0.48 - k), px(h * 0.18 - k), Colour{150, 155, 170, 255});
    c.polygon({{w * 0.35, h * 0.55}, {w * 0.62, h * 0.55}, {w * 0.52, h * 0.98}, {w * 0.40, h * 0.98}}, kInk);
    c.polygon({{w * 0.37, h * 0.60}, {w * 0.60, h * 0.60}, {w * 0.51, h * 0.92}, {w * 0.42, h * 0.92}},
              Colour{120, 125, 140, 255});
    c.ellipse(px(w * 0.15), px(h * 0.48), px(w * 0.06), px(h * 0.10), Colour{150, 220, 250, 255});
    c.ellipse(px(w * 0.70), px(h * 0.55), px(w * 0.05), px(w * 0.05), Colour{200, 40, 40, 255});
}

// The sheep item: a woolly cloud with a dark face on a slot-sized card.
void sheep(Canvas& c, double k, Colour card)
{
    const double w = c.width(), h = c.height();
    plate(c, k, card, 4);
    const Colour wool{250, 250, 250, 255};
    for (int i = 0; i < 6; ++i)
        c.ellipse(px(w * (0.35 + 0.12 * (i % 3))), px(h * (0.42 + 0.14 * (i / 3))), px(w * 0.15), px(h * 0.11), kInk);
    for (int i = 0; i < 6; ++i)
        c.ellipse(px(w * (0.35 + 0.12 * (i % 3))), px(h * (0.42 + 0.14 * (i / 3))), px(w * 0.15 - k), px(h * 0.11 - k),
                  wool);
    c.ellipse(px(w * 0.26), px(h * 0.42), px(w * 0.11), px(h * 0.09), Colour{60, 50, 50, 255});
    c.ellipse(px(w * 0.22), px(h * 0.40), px(std::max(1.0, k)), px(std::max(1.0, k)), kWhite);
    c.fillRect(px(w * 0.38), px(h * 0.66), px(2 * k), px(h * 0.18), kInk);
    c.fillRect(px(w * 0.58), px(h * 0.66), px(2 * k), px(h * 0.18), kInk);
}

std::vector<Picture> tutorialPictures()
{
    std::vector<Picture> out = {
        {"img/img2103.pn", 128, 86, warning},
        {"img/img1082.pn", 270, 270, iris},
        {"newimg/img1619.pn", 240, 80, cutIn},
        {"newimg/img1618.pn", 30, 20, plane},
        {"img/people1001.pn", 40, 60,
         [](Canvas& c, double k) {
             portrait(c, k, Colour{60, 120, 90, 255}, Colour{40, 60, 40, 255}, Colour{60, 80, 60, 255}, true);
         }},
        {"img/people1003.pn", 40, 60,
         [](Canvas& c, double k) {
             portrait(c, k, Colour{140, 40, 40, 255}, Colour{50, 20, 20, 255}, Colour{20, 20, 20, 255}, true);
         }},
        {"img/people1004.pn", 40, 60,
         [](Canvas& c, double k) {
             portrait(c, k, Colour{120, 90, 40, 255}, Colour{70, 50, 30, 255}, Colour{200, 160, 60, 255}, false);
         }},
        {"PlotPhoto/1000006.pn", 40, 60,
         [](Canvas& c, double k) {
             portrait(c, k, Colour{90, 70, 130, 255}, Colour{40, 30, 70, 255}, Colour{250, 250, 250, 255}, false);
         }},
        // The ultimate's card: deep blue with gold corners and rays round the middle, where
        // its button sits.
        {"img/img1240.pn", 100, 70,
         [](Canvas& c, double k) {
             plate(c, k, Colour{20, 20, 120, 255}, 6);
             const double cx = c.width() * 0.46, cy = c.height() * 0.54;
             for (int i = 0; i < 12; ++i) {
                 const double a = i * M_PI / 6;
                 c.line(cx + std::cos(a) * 24 * k, cy + std::sin(a) * 24 * k, cx + std::cos(a) * 32 * k,
                        cy + std::sin(a) * 32 * k, 2 * k, kGold);
             }
             for (double x : {6 * k, c.width() - 6 * k})
                 for (double y : {6 * k, c.height() - 6 * k})
                     c.ellipse(px(x), px(y), px(2 * k), px(2 * k), kGold);
         }},
        {"img/img1230.pn", 40, 40,
         [](Canvas& c, double k) {
             const int r = c.width() / 2;
             c.ellipse(r, r, r, r, kInk);
             c.shadedEllipse(r, r, r - px(2 * k), r - px(2 * k), Colour{255, 240, 150, 255}, Colour{220, 160, 0, 255});
             c.text("!", r, r, px(2 * k), kInk);
         }},
        {"img/img1570.pn", 20, 50,
         [](Canvas& c, double k) {
             c.roundRect(0, 0, c.width(), c.height(), px(5 * k), kInk);
             c.roundRect(px(k), px(k), c.width() - px(2 * k), c.height() - px(2 * k), px(4 * k), Colour{80, 80, 80, 255});
             c.roundRect(px(2 * k), px(3 * k), c.width() - px(4 * k), c.height() - px(6 * k), px(3 * k), Colour{30, 30, 40, 255});
         }},
        {"img/img1571.pn", 16, 46,
         [](Canvas& c, double) {
             c.hgradient(0, 0, c.width(), c.height(), Colour{0, 150, 210, 255}, Colour{120, 240, 255, 255});
         }},
        // The drag hint: an arrow pointing up, white over a dark rim, half seen through.
        {"img/img1392.pn", 10, 60,
         [](Canvas& c, double k) {
             const double w = c.width(), h = c.height();
             c.polygon({{w / 2, 0}, {w, h * 0.2}, {w * 0.68, h * 0.2}, {w * 0.68, h}, {w * 0.32, h}, {w * 0.32, h * 0.2},
                        {0, h * 0.2}},
                       Colour{16, 20, 32, 200});
             c.polygon({{w / 2, k * 2}, {w - k, h * 0.2 - k}, {w * 0.68 - k, h * 0.2 - k}, {w * 0.68 - k, h - k},
                        {w * 0.32 + k, h - k}, {w * 0.32 + k, h * 0.2 - k}, {k, h * 0.2 - k}},
                       Colour{255, 255, 255, 220});
         }},
        // A pointing finger.
        {"img/img1394.pn", 16, 20,
         [](Canvas& c, double k) {
             const Colour skin{255, 220, 180, 255};
             const double w = c.width(), h = c.height();
             c.roundRect(px(w * 0.35), 0, px(w * 0.30), px(h * 0.6), px(2 * k), kInk);
             c.roundRect(px(w * 0.35 + k), px(k), px(w * 0.30 - 2 * k), px(h * 0.6), px(2 * k), skin);
             c.roundRect(px(w * 0.12), px(h * 0.42), px(w * 0.76), px(h * 0.58), px(4 * k), kInk);
             c.roundRect(px(w * 0.12 + k), px(h * 0.42 + k), px(w * 0.76 - 2 * k), px(h * 0.58 - 2 * k), px(3 * k), skin);
         }},
        // The item bar: a bronze plate with a title strip.
        {"battle/bat01.pn", 170, 60,
         [](Canvas& c, double k) {
             plate(c, k, Colour{90, 60, 30, 255}, 6);
             c.roundRect(px(50 * k), px(3 * k), c.width() - px(100 * k), px(12 * k), px(4 * k), Colour{60, 40, 20, 255});
         }},
        {"img/img1512.pn", 34, 41,
         [](Canvas& c, double k) {
             plate(c, k, Colour{60, 60, 60, 255}, 4);
             c.roundRect(px(4 * k), px(4 * k), c.width() - px(8 * k), c.height() - px(8 * k), px(3 * k), Colour{35, 35, 40, 255});
         }},
        {"item/10007.pn", 34, 41, [](Canvas& c, double k) { sheep(c, k, Colour{120, 170, 90, 255}); }},
    };
    return out;
}

// The tutorial's map, as large as the fixture's (its cells put the boss within the straight
// shot's reach) and, like it, without a mask: water darker with depth row by row, a far ridge,
// the sea floor with rocks and kelp.
bool writeTutorialMap(const std::string& root)
{
    using vqfixture::kTutorialCols;
    using vqfixture::kTutorialRows;
    using vqfixture::kTutorialTile;
    const int cell = kTutorialTile, rows = kTutorialRows, cols = kTutorialCols;
    // Sixteen tiles in a row (a power-of-two picture): twelve shades of water, then sand, rock,
    // kelp and the ridge.
    constexpr int kShades = 12;
    const int sand = kShades + 1, rock = kShades + 2, kelp = kShades + 3, ridge = kShades + 4, tileCount = kShades + 4;
    Canvas tiles(tileCount * cell, cell, kClear);
    for (int r = 0; r < kShades; ++r)
        tiles.fillRect(r * cell, 0, cell, cell, mix(Colour{40, 120, 178, 255}, Colour{8, 30, 70, 255}, r / (kShades - 1.0)));
    tiles.gradient((sand - 1) * cell, 0, cell, cell, Colour{214, 190, 120, 255}, Colour{170, 140, 80, 255});
    tiles.fillRect((sand - 1) * cell + 3, 5, 2, 1, Colour{150, 120, 70, 255});
    tiles.gradient((rock - 1) * cell, 0, cell, cell, Colour{110, 110, 120, 255}, Colour{60, 60, 70, 255});
    tiles.frameRect((rock - 1) * cell, 0, cell, cell, 1, Colour{50, 50, 60, 255});
    for (int stalk = 0; stalk < 3; ++stalk)
        tiles.fillRect((kelp - 1) * cell + 2 + stalk * 5, 2 + stalk * 2, 2, cell - 2 - stalk * 2, Colour{30, 150, 70, 255});
    tiles.gradient((ridge - 1) * cell, 0, cell, cell, Colour{24, 44, 70, 255}, Colour{14, 26, 44, 255});

    const size_t cells = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    auto at = [](int c, int r) { return static_cast<size_t>(r * kTutorialCols + c); };
    std::vector<uint32_t> water(cells), floor(cells, 0), front(cells, 0);
    for (int c = 0; c < cols; ++c) {
        const int top = rows - 6 + (c * 7 % 5 == 0 ? 0 : 1) + (c % 9 == 4 ? -1 : 0);
        for (int r = 0; r < rows; ++r)
            water[at(c, r)] = static_cast<uint32_t>(r >= top ? ridge : std::min(kShades - 1, r * kShades / (rows - 6)) + 1);
        floor[at(c, rows - 1)] = static_cast<uint32_t>(rock);
        floor[at(c, rows - 2)] = static_cast<uint32_t>(sand);
        if (c % 7 == 3)
            front[at(c, rows - 3)] = static_cast<uint32_t>(kelp);
    }
    return writeSampleTileMap(root, vqfixture::kTutorialMap, "tutorial", tiles, tileCount, cell,
                              {{"background1", cols, rows, water, {}},
                               {"floor1", cols, rows, floor, {}},
                               {"front1", cols, rows, front, {}}});
}

// The open sea behind the tutorial's map: light above, deep below, with shafts of light and a
// far reef along the bottom; as wide and tall as the largest view it is shown on.
bool writeTutorialSea(const std::string& root)
{
    constexpr int kWidth = 1024, kHeight = 640;
    Canvas sea(kWidth, kHeight, Colour{0, 0, 0, 255});
    sea.gradient(0, 0, kWidth, kHeight, Colour{36, 104, 160, 255}, Colour{6, 24, 60, 255});
    for (int shaft = 0; shaft < 6; ++shaft)
        sea.polygon({{60.0 + shaft * 170, 0}, {100.0 + shaft * 170, 0}, {180.0 + shaft * 170, 420}, {120.0 + shaft * 170, 420}},
                    Colour{120, 190, 230, 40});
    for (int hill = 0; hill < 9; ++hill)
        sea.ellipse(hill * 128 + 40, kHeight, 110 + hill * 13 % 40, 70 + hill * 29 % 50, Colour{14, 40, 60, 255});
    return vqfixture::writeFile(root, "common/map/200000.jp", sea.png());
}

// The frame animations' sheets (one 8 x 8 picture each, every frame cut whole from it): a spark
// of warm light fading into the water, not a square.
bool writeEffectSparks(const std::string& root)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/common/ani/img", error)) {
        if (entry.path().extension() != ".pn")
            continue;
        Canvas spark(8, 8, kClear);
        spark.ellipse(4, 4, 4, 4, Colour{255, 170, 60, 230}, true);
        spark.ellipse(4, 4, 2, 2, Colour{255, 245, 200, 255}, true);
        if (!vqfixture::writeFile(root, "common/ani/img/" + entry.path().filename().string(), spark.png()))
            return false;
    }
    return !error;
}

}  // namespace

bool writeSamplePictures(const std::string& root)
{
    for (const Picture& p : hudPictures())
        if (!writeBoth(root, p))
            return false;
    for (const Picture& p : tutorialPictures())
        if (!writeBoth(root, p))
            return false;
    // The tutorial's units: the hero's submarine, the boss (a whale), its escort of fish, the
    // torpedo, the blast and the effects' glows.
    for (const vqfixture::BattleUnitArmature& a : vqfixture::tutorialArmatures({})) {
        const UnitLook look = a.name == "sub_007"       ? UnitLook::Submarine
                              : a.name == "monster_001" ? UnitLook::Whale
                              : a.name == "monster_005" ? UnitLook::Ray
                              : a.name.rfind("monster_", 0) == 0 ? UnitLook::Fish
                              : a.name.rfind("torpedo_", 0) == 0 ? UnitLook::Torpedo
                              : a.name == "boom02"               ? UnitLook::Blast
                                                                 : UnitLook::Glow;
        if (!writeUnitPictures(root, a, look))
            return false;
    }
    // The HUD's armatures (the power marker, the guide line's cover and walker, the start
    // banner, the flow) glow in their colours in place of blocks.
    for (const vqfixture::BattleUnitArmature& a : vqfixture::battleHudArmatures())
        if (!writeUnitPictures(root, a, UnitLook::Glow))
            return false;
    return writeTutorialMap(root) && writeTutorialSea(root) && writeEffectSparks(root);
}

}  // namespace vqsample
