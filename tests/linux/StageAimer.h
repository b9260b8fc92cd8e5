// A player of the stage battle for whole-client runs, who aims from what the screen shows: at
// each of the local player's own turns it asks the run for a screenshot (through the test
// build's live input), finds the submarine and the monsters in it by their colours, and drags
// from the submarine away from the nearest monster in its line of fire, far enough to reach it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ClientShot.h"

namespace vqtest {

// A patch of one colour in a screenshot, in view points from the window's top-left corner.
struct Patch {
    int pixels = 0;
    float x = 0, y = 0;       // its centre
    float top = 0, bottom = 0;
    float left = 0, right = 0;
};

// The patches of pixels near colour c, each a connected group of at least minPixels, in
// view points (the shot's pixels divided by scale).
inline std::vector<Patch> patches(const Shot& s, Rgb c, int minPixels, float scale, int tolerance = 24)
{
    const int w = s.width(), h = s.height();
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    auto near = [&](int x, int y) {
        const Rgb p = s.at(x, y);
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
    };
    std::vector<Patch> out;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[static_cast<size_t>(y0) * w + x0] || !near(x0, y0))
                continue;
            Patch p;
            p.top = p.left = 1e9f;
            double sx = 0, sy = 0;
            stack.assign(1, {x0, y0});
            seen[static_cast<size_t>(y0) * w + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++p.pixels;
                sx += x, sy += y;
                p.left = std::min(p.left, float(x)), p.right = std::max(p.right, float(x));
                p.top = std::min(p.top, float(y)), p.bottom = std::max(p.bottom, float(y));
                // Neighbours two pixels apart too: a shape's thin seams do not split it.
                static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}};
                for (const auto& step : kSteps) {
                    const int nx = x + step[0], ny = y + step[1];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[static_cast<size_t>(ny) * w + nx] || !near(nx, ny))
                        continue;
                    seen[static_cast<size_t>(ny) * w + nx] = 1;
                    stack.emplace_back(nx, ny);
                }
            }
            if (p.pixels < minPixels)
                continue;
            p.x = float(sx / p.pixels) / scale, p.y = float(sy / p.pixels) / scale;
            p.left /= scale, p.right /= scale, p.top /= scale, p.bottom /= scale;
            out.push_back(p);
        }
    return out;
}

// One drag: from (x, y) by dx points sideways, in view points.
struct Drag {
    float x = 0, y = 0, dx = 0;
    float subX = 0;   // the submarine's centre
    std::string why;  // what was seen, for a failure's message
};

// A full charge: a drag this long (in points), which carries the torpedo this far on the screen
// (what a player learns from the first shot); a weaker charge carries it as much less.
constexpr float kFullDrag = 100;
constexpr float kFullChargeReach = 215;
constexpr float kWeakestDrag = 25;

// What a screenshot of an own turn gives the player: a full drag from the submarine away from
// the nearest monster in its line of fire, which fires at that monster (a torpedo stops at the
// first monster in its way). With no monster in line on the screen (they may be beyond its
// edge), toward the side where monsters were seen last (`side`: +1 right, -1 left), which the
// call updates.
inline bool aimFrom(const Shot& s, Rgb submarine, const std::vector<Rgb>& monsters, int& side, Drag& out)
{
    const float scale = float(s.width()) / 480.0f;  // the window is 480 points wide
    const std::vector<Patch> subs = patches(s, submarine, int(20 * scale * scale), scale);
    if (subs.empty()) {
        out.why = "no submarine on the screen";
        return false;
    }
    const Patch sub = *std::max_element(subs.begin(), subs.end(),
                                        [](const Patch& a, const Patch& b) { return a.pixels < b.pixels; });
    const Patch* best = nullptr;
    std::vector<Patch> all;
    for (Rgb c : monsters)
        for (const Patch& p : patches(s, c, int(20 * scale * scale), scale, 12))
            all.push_back(p);
    char seen[160];
    std::snprintf(seen, sizeof seen, "submarine at (%.0f, %.0f); in line:", double(sub.x), double(sub.y));
    out.why = seen;
    for (const Patch& p : all) {
        // In line: level with the submarine, and not the submarine's own patch of colour.
        if (sub.y < p.top - 4 || sub.y > p.bottom + 4 || std::fabs(p.x - sub.x) < 4)
            continue;
        std::snprintf(seen, sizeof seen, " (%.0f, %.0f)", double(p.x), double(p.y));
        out.why += seen;
        if (!best || std::fabs(p.x - sub.x) < std::fabs(best->x - sub.x))
            best = &p;
    }
    if (best)
        side = best->x > sub.x ? 1 : -1;
    else
        out.why += " none";
    // Beside the submarine on the side the drag goes from (a touch near its box takes it), so
    // that a full drag stays in the window.
    const float beside = (sub.right - sub.left) / 2 + 30;
    out.x = side > 0 ? sub.x + beside : sub.x - beside;
    out.subX = sub.x;
    out.y = sub.y;
    // Aimed to land on the nearest monster in line; a full charge toward monsters out of sight.
    const float length = best ? std::clamp(kFullDrag * std::fabs(best->x - sub.x) / kFullChargeReach, kWeakestDrag, kFullDrag)
                              : kFullDrag;
    out.dx = side > 0 ? -length : length;
    return true;
}

// The input lines of a drag in own turn `turn`, from frame `from` of it: down, moves of 4
// points a frame, and the lift the frame after the last move.
inline std::string dragLines(int turn, int from, const Drag& d)
{
    std::string out;
    char line[128];
    const std::string t = "turn " + std::to_string(turn) + " ";
    std::snprintf(line, sizeof line, "%d down %g %g\n", from, double(d.x), double(d.y));
    out += t + line;
    const int steps = int(std::fabs(d.dx) / 4) + 1;
    for (int k = 1; k <= steps; ++k) {
        std::snprintf(line, sizeof line, "%d move %g %g\n", from + k, double(d.x + d.dx * k / steps), double(d.y));
        out += t + line;
    }
    std::snprintf(line, sizeof line, "%d up %g %g\n", from + steps + 1, double(d.x + d.dx), double(d.y));
    return out + t + line;
}

}  // namespace vqtest
