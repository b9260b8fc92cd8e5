#include "SampleUnitArt.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "ArmatureSheetWriter.h"
#include "FixtureFile.h"

namespace vqsample {

namespace {

const Colour kInk{16, 20, 32, 255};
const Colour kWhite{255, 255, 255, 255};
const Colour kGlass{150, 220, 250, 255};

// Every shape is laid out on a square of side s (the block in pixels); the body keeps wide
// areas of the unit's own colour so that a player (and a pixel test) knows the unit by it.
void submarine(Canvas& c, double s, Colour body)
{
    // A round cartoon hull filling most of the block; its light and shade stay close to the
    // body's colour, the ink outline gives the shape.
    const Colour light = mix(body, kWhite, 0.08), shadow = shade(body, 91);
    const double cy = s * 0.64, t = std::max(1.0, s / 24);
    // The rudder and the propeller behind the hull.
    c.polygon({{s * 0.00, cy - s * 0.20}, {s * 0.14, cy - s * 0.04}, {s * 0.14, cy + s * 0.04}, {s * 0.00, cy + s * 0.20}},
              kInk);
    c.polygon({{s * 0.02, cy - s * 0.16}, {s * 0.14, cy - s * 0.03}, {s * 0.14, cy + s * 0.03}, {s * 0.02, cy + s * 0.16}},
              body);
    // The conning tower with its periscope, drawn first so that the hull overlaps its foot.
    c.line(s * 0.56, s * 0.03, s * 0.56, s * 0.22, t * 1.5, kInk);
    c.line(s * 0.56, s * 0.04, s * 0.64, s * 0.04, t * 1.5, kInk);
    c.roundRect(static_cast<int>(s * 0.34), static_cast<int>(s * 0.16), static_cast<int>(s * 0.32),
                static_cast<int>(s * 0.30), static_cast<int>(s * 0.06), kInk);
    c.roundRect(static_cast<int>(s * 0.34 + t), static_cast<int>(s * 0.16 + t), static_cast<int>(s * 0.32 - 2 * t),
                static_cast<int>(s * 0.30), static_cast<int>(s * 0.05), body);
    // The hull: an outline, the body, a lit band along its top and a shadow under it.
    const int rx = static_cast<int>(s * 0.45), ry = static_cast<int>(s * 0.30), hx = static_cast<int>(s * 0.54);
    c.ellipse(hx, static_cast<int>(cy), rx, ry, kInk);
    c.ellipse(hx, static_cast<int>(cy), rx - static_cast<int>(t), ry - static_cast<int>(t), body);
    c.ellipse(hx, static_cast<int>(cy + ry * 0.55), rx - static_cast<int>(3 * t), std::max(1, ry / 3), shadow);
    c.ellipse(hx + static_cast<int>(s * 0.04), static_cast<int>(cy - ry * 0.55), rx / 2, std::max(1, ry / 6), light);
    // Portholes.
    for (int i = 0; i < 2; ++i) {
        const int px = static_cast<int>(s * (0.48 + 0.18 * i)), pr = std::max(1, static_cast<int>(s * 0.04));
        c.ellipse(px, static_cast<int>(cy), pr + 1, pr + 1, kInk);
        c.ellipse(px, static_cast<int>(cy), pr, pr, kGlass);
    }
}

void fish(Canvas& c, double s, Colour body, bool whale)
{
    const Colour dark = shade(body, 55), belly = mix(body, kWhite, whale ? 0.55 : 0.4);
    const double cy = s * 0.52, t = std::max(1.0, s / 28);
    const double rx = s * (whale ? 0.40 : 0.34), ry = s * (whale ? 0.27 : 0.22), cx = s * 0.58;
    // The tail: a fork for a fish, flukes for the whale; then the fin on the back.
    if (whale) {
        c.polygon({{s * 0.02, cy - s * 0.30}, {s * 0.14, cy - s * 0.10}, {s * 0.24, cy}, {s * 0.14, cy + s * 0.06},
                   {s * 0.02, cy + s * 0.12}, {s * 0.08, cy - s * 0.08}},
                  kInk);
        c.polygon({{s * 0.04, cy - s * 0.26}, {s * 0.15, cy - s * 0.09}, {s * 0.22, cy}, {s * 0.14, cy + s * 0.04},
                   {s * 0.05, cy + s * 0.09}, {s * 0.10, cy - s * 0.07}},
                  dark);
    } else {
        c.polygon({{s * 0.02, cy - s * 0.24}, {cx - rx + s * 0.08, cy}, {s * 0.02, cy + s * 0.24}, {s * 0.10, cy}},
                  kInk);
        c.polygon({{s * 0.05, cy - s * 0.19}, {cx - rx + s * 0.05, cy}, {s * 0.05, cy + s * 0.19}, {s * 0.12, cy}},
                  dark);
        c.polygon({{cx - rx * 0.4, cy - ry * 0.8}, {cx - rx * 0.1, cy - ry - s * 0.16}, {cx + rx * 0.3, cy - ry * 0.8}},
                  dark);
    }
    // The body with its outline and a pale belly.
    c.ellipse(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(rx), static_cast<int>(ry), kInk);
    c.ellipse(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(rx - t), static_cast<int>(ry - t), body);
    c.ellipse(static_cast<int>(cx + rx * 0.1), static_cast<int>(cy + ry * 0.5), static_cast<int>(rx * 0.7),
              static_cast<int>(ry * 0.32), belly);
    if (whale) {
        // A mouth line and the spout's drops above the head.
        c.line(cx + rx * 0.45, cy + ry * 0.2, cx + rx * 0.92, cy + ry * 0.05, t, kInk);
        c.ellipse(static_cast<int>(cx + rx * 0.35), static_cast<int>(cy - ry - s * 0.08), static_cast<int>(s * 0.03) + 1,
                  static_cast<int>(s * 0.05) + 1, kGlass);
    } else {
        // The gill's curve and the stripes along the flank.
        c.line(cx + rx * 0.35, cy - ry * 0.55, cx + rx * 0.28, cy + ry * 0.35, t, dark);
        c.line(cx - rx * 0.2, cy - ry * 0.6, cx - rx * 0.3, cy + ry * 0.2, t, dark);
        c.line(cx - rx * 0.55, cy - ry * 0.5, cx - rx * 0.62, cy + ry * 0.1, t, dark);
    }
    // The eye.
    const int ex = static_cast<int>(cx + rx * 0.62), ey = static_cast<int>(cy - ry * 0.30);
    const int er = std::max(2, static_cast<int>(s * 0.065));
    c.ellipse(ex, ey, er + 1, er + 1, kInk);
    c.ellipse(ex, ey, er, er, kWhite);
    c.ellipse(ex + er / 3, ey, std::max(1, er / 2), std::max(1, er / 2), kInk);
}

// A ray seen from the side at a slant: a wide diamond of wings, a long thin tail.
void ray(Canvas& c, double s, Colour body)
{
    const Colour dark = shade(body, 55), light = mix(body, kWhite, 0.35);
    const double cy = s * 0.55, t = std::max(1.0, s / 28);
    c.line(s * 0.03, cy + s * 0.04, s * 0.35, cy, t * 1.5, kInk);
    const std::vector<Point> wings = {{s * 0.22, cy}, {s * 0.55, cy - s * 0.32}, {s * 0.96, cy}, {s * 0.55, cy + s * 0.22}};
    c.polygon(wings, kInk);
    c.polygon({{s * 0.22 + 2 * t, cy}, {s * 0.55, cy - s * 0.32 + 2 * t}, {s * 0.96 - 2 * t, cy}, {s * 0.55, cy + s * 0.22 - 2 * t}},
              body);
    c.polygon({{s * 0.40, cy + s * 0.02}, {s * 0.55, cy - s * 0.05}, {s * 0.80, cy + s * 0.02}, {s * 0.55, cy + s * 0.14}},
              light);
    c.line(s * 0.45, cy - s * 0.12, s * 0.62, cy - s * 0.20, t, dark);
    const int er = std::max(2, static_cast<int>(s * 0.05));
    c.ellipse(static_cast<int>(s * 0.78), static_cast<int>(cy - s * 0.06), er + 1, er + 1, kInk);
    c.ellipse(static_cast<int>(s * 0.78), static_cast<int>(cy - s * 0.06), er, er, kWhite);
    c.ellipse(static_cast<int>(s * 0.78) + er / 3, static_cast<int>(cy - s * 0.06), std::max(1, er / 2),
              std::max(1, er / 2), kInk);
}

void torpedo(Canvas& c, double s, Colour body)
{
    const double cy = s / 2, t = std::max(1.0, s / 14);
    // Fins at the tail, the body with a dark warhead and a red band, and a trail of bubbles.
    c.polygon({{s * 0.12, cy - s * 0.30}, {s * 0.30, cy}, {s * 0.12, cy + s * 0.30}}, kInk);
    c.ellipse(static_cast<int>(s * 0.55), static_cast<int>(cy), static_cast<int>(s * 0.42), static_cast<int>(s * 0.20) + 1,
              kInk);
    c.ellipse(static_cast<int>(s * 0.55), static_cast<int>(cy), static_cast<int>(s * 0.42 - t),
              std::max(1, static_cast<int>(s * 0.20 + 1 - t)), body);
    c.fillRect(static_cast<int>(s * 0.78), static_cast<int>(cy - s * 0.16), static_cast<int>(s * 0.19) + 1,
               static_cast<int>(s * 0.32) + 1, kInk);
    c.fillRect(static_cast<int>(s * 0.62), static_cast<int>(cy - s * 0.16), std::max(1, static_cast<int>(s * 0.07)),
               static_cast<int>(s * 0.32) + 1, Colour{220, 40, 40, 255});
    c.ellipse(static_cast<int>(s * 0.06), static_cast<int>(cy - s * 0.12), std::max(1, static_cast<int>(s * 0.05)),
              std::max(1, static_cast<int>(s * 0.05)), Colour{200, 240, 255, 200});
}

// A burst: a soft orange glow, a jagged star of flame, a white-hot core and dark smoke puffs.
void blast(Canvas& c, double s, Colour body)
{
    const double cx = s / 2, cy = s / 2;
    c.ellipse(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(s / 2), static_cast<int>(s / 2),
              Colour{body.r, body.g, body.b, 200}, true);
    for (int puff = 0; puff < 4; ++puff) {
        const double a = 0.7 + puff * 1.6;
        c.ellipse(static_cast<int>(cx + std::cos(a) * s * 0.30), static_cast<int>(cy + std::sin(a) * s * 0.30),
                  static_cast<int>(s * 0.12) + 1, static_cast<int>(s * 0.12) + 1, Colour{70, 60, 60, 170}, true);
    }
    auto star = [&](double outer, double inner, Colour colour) {
        std::vector<Point> points;
        for (int i = 0; i < 20; ++i) {
            const double a = i * M_PI / 10, r = (i % 2 ? inner : outer) * s * (1 - 0.12 * (i % 4 == 0));
            points.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
        c.polygon(points, colour);
    };
    star(0.46, 0.28, Colour{230, 80, 10, 255});
    star(0.34, 0.20, Colour{255, 180, 30, 255});
    c.ellipse(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(s * 0.15) + 1, static_cast<int>(s * 0.15) + 1,
              Colour{255, 250, 210, 255});
}

void glow(Canvas& c, double s, Colour body)
{
    c.ellipse(static_cast<int>(s / 2), static_cast<int>(s / 2), static_cast<int>(s / 2), static_cast<int>(s / 2),
              Colour{body.r, body.g, body.b, 230}, true);
    c.ellipse(static_cast<int>(s / 2), static_cast<int>(s / 2), static_cast<int>(s / 4), static_cast<int>(s / 4),
              Colour{255, 245, 210, 220}, true);
}

}  // namespace

std::string unitSheetPng(const vqfixture::BattleUnitArmature& a, UnitLook look, int scale)
{
    const int side = a.size * scale;
    int sheet = 1;
    while (sheet < side)
        sheet *= 2;
    Canvas c(sheet, sheet, Colour{0, 0, 0, 0});
    const Colour body{a.rgba[0], a.rgba[1], a.rgba[2], 255};
    const double s = side;
    switch (look) {
    case UnitLook::Submarine:
        submarine(c, s, body);
        break;
    case UnitLook::Fish:
    case UnitLook::Whale:
        fish(c, s, body, look == UnitLook::Whale);
        break;
    case UnitLook::Ray:
        ray(c, s, body);
        break;
    case UnitLook::Torpedo:
        torpedo(c, s, body);
        break;
    case UnitLook::Blast:
        blast(c, s, body);
        break;
    case UnitLook::Glow:
        glow(c, s, body);
        break;
    }
    return c.png();
}

bool writeUnitPictures(const std::string& root, const vqfixture::BattleUnitArmature& a, UnitLook look)
{
    // A scale-2 screen reads the armature's "-hd" file in place of its own; that one names the
    // "-hd" sheet, whose frame has twice the pixels of the same points.
    const std::string dir = root + "/common/ani/armature/" + a.name, sheet = a.name + "0";
    std::ifstream in(dir + "/" + a.name + ".ExportJson", std::ios::binary);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string plist = sheet + ".plist";
    const std::string::size_type at = json.find(plist);
    if (at == std::string::npos)
        return false;
    json.replace(at, plist.size(), sheet + "-hd.plist");
    const uint32_t side = static_cast<uint32_t>(a.size) * 2;
    const vqfixture::SheetFrame frame{a.name + "_body.png", 0, 0, side, side, {}};
    return vqfixture::writeFile(dir, sheet + ".pn", unitSheetPng(a, look, 1)) &&
           vqfixture::writeFile(dir, a.name + "-hd.ExportJson", json) &&
           vqfixture::writeFile(dir, sheet + "-hd.plist", vqfixture::spriteSheetPlist({frame}, sheet + "-hd.png")) &&
           vqfixture::writeFile(dir, sheet + "-hd.pn", unitSheetPng(a, look, 2));
}

}  // namespace vqsample
