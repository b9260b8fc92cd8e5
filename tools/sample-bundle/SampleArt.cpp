/*
 * Draws small RGBA pictures in memory and turns them into PNG bytes for the sample bundle. Canvas
 * keeps a row-major buffer of four bytes per pixel. Every drawing routine ends in fillRect, or, in
 * the ellipse, polygon and line routines, in blend when the colour is translucent. Both of these
 * clip to the canvas, so shapes may extend past its edges. The round shapes test each pixel's
 * centre against their outline, text uses a built-in five-by-seven font, doubled makes a
 * twice-sized copy, and png encodes the buffer.
 */
#include "SampleArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "PictureCanvas.h"
#include "PngWriter.h"

namespace vqsample {

namespace {

// Seven rows of five bits each, most significant bit at the left.
const std::map<char, std::array<uint8_t, 7>>& glyphs()
{
    // Built once, on first use. text skips any character missing from this table but still
    // advances past it, leaving a blank.
    static const std::map<char, std::array<uint8_t, 7>> table = {
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}}, {'G', {0x0F, 0x10, 0x10, 0x13, 0x11, 0x11, 0x0F}},
        {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
        {' ', {0, 0, 0, 0, 0, 0, 0}},
    };
    return table;
}

vqfixture::Rgba rgba(Colour c)
{
    // The two colour types carry the same four channels, so this copies them field by field.
    return vqfixture::Rgba{c.r, c.g, c.b, c.a};
}

}  // namespace

Colour shade(Colour c, int percent)
{
    // Channels are scaled in int and capped at 255, and alpha is left alone. For example, 200 at
    // 150 percent gives 300, capped to 255, and at 50 percent gives 100.
    auto f = [percent](uint8_t v) { return static_cast<uint8_t>(std::min(255, v * percent / 100)); };
    return Colour{f(c.r), f(c.g), f(c.b), c.a};
}

Colour mix(Colour a, Colour b, double t)
{
    const vqfixture::Rgba m = vqfixture::mixColours(rgba(a), rgba(b), t);
    return Colour{m.r, m.g, m.b, m.a};
}

Canvas::Canvas(int width, int height, Colour fill) : m_width(width), m_height(height)
{
    // The size is multiplied in size_t so that a large canvas does not overflow int.
    m_rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    fillRect(0, 0, width, height, fill);
}

void Canvas::fillRect(int x, int y, int w, int h, Colour c)
{
    // Each pixel is clipped on its own, so rectangles may lie partly or wholly off the canvas,
    // though the loop still visits all w*h of their pixels.
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            if (row < 0 || col < 0 || row >= m_height || col >= m_width)
                continue;
            uint8_t* p = &m_rgba[(static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(col)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

Colour Canvas::at(int x, int y) const
{
    // Reads outside the canvas give transparent black instead of touching the buffer.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Colour{0, 0, 0, 0};
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    return Colour{p[0], p[1], p[2], p[3]};
}

void Canvas::blend(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // The colour's own alpha, as a fraction of 255, is the weight passed to layOver. Pixels off
    // the canvas are dropped.
    vqfixture::layOver(&m_rgba[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4],
                       rgba(c), c.a / 255.0);
}

void Canvas::ellipse(int cx, int cy, int rx, int ry, Colour c, bool soft)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int row = cy - ry; row <= cy + ry; ++row)
        for (int col = cx - rx; col <= cx + rx; ++col) {
            // The test uses the pixel centre. With rx 2, the columns at offsets -2 to 1 from cx
            // fall inside (dx -0.75 to 0.75) and offset 2 does not (1.25), so the shape is centred
            // on the pixel corner at (cx, cy).
            const double dx = (col - cx + 0.5) / rx, dy = (row - cy + 0.5) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1)
                continue;
            Colour p = c;
            if (soft)
                p.a = static_cast<uint8_t>(c.a * (1 - std::sqrt(d)));
            // Fully opaque pixels are written directly; all others are blended over what is
            // already there.
            if (p.a == 255)
                fillRect(col, row, 1, 1, p);
            else
                blend(col, row, p);
        }
}

void Canvas::shadedEllipse(int cx, int cy, int rx, int ry, Colour inner, Colour outer, double fx, double fy)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int row = cy - ry; row <= cy + ry; ++row)
        for (int col = cx - rx; col <= cx + rx; ++col) {
            const double dx = (col - cx + 0.5) / rx, dy = (row - cy + 0.5) / ry;
            if (dx * dx + dy * dy > 1)
                continue;
            const double lx = dx - fx, ly = dy - fy;
            // The colour follows the normalized distance from the focus (fx, fy), divided by 1
            // plus the focus's distance from the centre, the farthest any rim point can be. So t
            // stays within 0 to 1, and with the focus at the centre it is the plain normalized
            // radius.
            const Colour p = mix(inner, outer, std::sqrt(lx * lx + ly * ly) / (1 + std::sqrt(fx * fx + fy * fy)));
            if (p.a == 255)
                fillRect(col, row, 1, 1, p);
            else
                blend(col, row, p);
        }
}

void Canvas::ellipseOutline(int cx, int cy, int rx, int ry, int t, Colour c)
{
    if (rx <= 0 || ry <= 0)
        return;
    // The inner radii are the outer ones shrunk by t, floored at zero.
    const int irx = std::max(0, rx - t), iry = std::max(0, ry - t);
    for (int row = cy - ry; row <= cy + ry; ++row)
        for (int col = cx - rx; col <= cx + rx; ++col) {
            const double dx = (col - cx + 0.5) / rx, dy = (row - cy + 0.5) / ry;
            if (dx * dx + dy * dy > 1)
                continue;
            // A zero inner radius gives 2, which always fails the inner test. So a thickness of at
            // least the radius fills the whole ellipse.
            const double ix = irx ? (col - cx + 0.5) / irx : 2, iy = iry ? (row - cy + 0.5) / iry : 2;
            if (ix * ix + iy * iy <= 1)
                continue;
            if (c.a == 255)
                fillRect(col, row, 1, 1, c);
            else
                blend(col, row, c);
        }
}

void Canvas::polygon(const std::vector<Point>& points, Colour c)
{
    if (points.size() < 3)
        return;
    double top = points[0].y, bottom = points[0].y;
    for (const Point& p : points)
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    // Rows are clipped to the canvas, and each row is sampled at its centre, y plus 0.5.
    for (int row = std::max(0, static_cast<int>(std::floor(top))); row <= std::min(m_height - 1, static_cast<int>(bottom));
         ++row) {
        const double y = row + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // The half-open test counts a vertex on the scanline only once and never picks a
            // horizontal edge, so the division never divides by zero.
            if ((a.y <= y) != (b.y <= y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings pair up left to right, giving an even-odd fill. ceil(x - 0.5) takes the pixels
        // whose centres lie in the span, so crossings at 2.3 and 5.7 fill columns 2 to 5. Columns
        // are not clipped here; fillRect and blend do that.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int col = static_cast<int>(std::ceil(xs[i] - 0.5)); col < static_cast<int>(std::ceil(xs[i + 1] - 0.5)); ++col) {
                if (c.a == 255)
                    fillRect(col, row, 1, 1, c);
                else
                    blend(col, row, c);
            }
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double t, Colour c)
{
    const double r = t / 2, dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    // The box is the segment's bounds, padded by half the thickness plus one more pixel.
    for (int row = static_cast<int>(std::min(y0, y1) - r - 1); row <= static_cast<int>(std::max(y0, y1) + r + 1); ++row)
        for (int col = static_cast<int>(std::min(x0, x1) - r - 1); col <= static_cast<int>(std::max(x0, x1) + r + 1);
             ++col) {
            const double px = col + 0.5 - x0, py = row + 0.5 - y0;
            // Projecting the pixel centre onto the segment and clamping to its ends draws a
            // capsule with round caps. A zero-length segment becomes a dot of radius t/2.
            const double k = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0;
            const double ex = px - k * dx, ey = py - k * dy;
            if (ex * ex + ey * ey > r * r)
                continue;
            if (c.a == 255)
                fillRect(col, row, 1, 1, c);
            else
                blend(col, row, c);
        }
}

void Canvas::hgradient(int x, int y, int w, int h, Colour left, Colour right)
{
    for (int col = 0; col < w; ++col)
        fillRect(x + col, y, 1, h, mix(left, right, w > 1 ? static_cast<double>(col) / (w - 1) : 0));
}

void Canvas::roundRect(int x, int y, int w, int h, int r, Colour c)
{
    // The radius is limited to half the shorter side, so w 10, h 6 and r 5 draw with r 3.
    r = std::max(0, std::min(r, std::min(w, h) / 2));
    // These three rectangles cover the middle band and both side bands. The loop below adds the
    // quarter-disc corners, mirrored into all four.
    fillRect(x + r, y, w - 2 * r, h, c);
    fillRect(x, y + r, r, h - 2 * r, c);
    fillRect(x + w - r, y + r, r, h - 2 * r, c);
    if (r == 0)
        return;
    for (int row = 0; row < r; ++row)
        for (int col = 0; col < r; ++col) {
            const double dx = r - col - 0.5, dy = r - row - 0.5;
            if (dx * dx + dy * dy > static_cast<double>(r) * r)
                continue;
            fillRect(x + col, y + row, 1, 1, c);
            fillRect(x + w - 1 - col, y + row, 1, 1, c);
            fillRect(x + col, y + h - 1 - row, 1, 1, c);
            fillRect(x + w - 1 - col, y + h - 1 - row, 1, 1, c);
        }
}

void Canvas::frameRect(int x, int y, int w, int h, int t, Colour c)
{
    // The four bands lie inside the rectangle, and the corners are written twice with the same
    // colour.
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    fillRect(x, y, t, h, c);
    fillRect(x + w - t, y, t, h, c);
}

void Canvas::gradient(int x, int y, int w, int h, Colour top, Colour bottom)
{
    for (int row = 0; row < h; ++row) {
        const auto mix = [&](uint8_t a, uint8_t b) {
            // The integer interpolation truncates toward zero. From 214 to 170 over 14 rows, row 1
            // gives 214 + (-44)/13 = 211 and row 13 gives exactly 170.
            return static_cast<uint8_t>(a + (b - a) * row / (h > 1 ? h - 1 : 1));
        };
        fillRect(x, y + row, w, 1, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)});
    }
}

void Canvas::text(const std::string& s, int cx, int cy, int scale, Colour c)
{
    const int advance = 6 * scale;
    // Each glyph takes five columns and a one-column gap, times scale, and the trailing gap is not
    // counted. So "OK" at scale 2 is 22 pixels wide and starts 11 pixels left of cx.
    const int width = static_cast<int>(s.size()) * advance - scale;
    int x = cx - width / 2;
    const int y = cy - 7 * scale / 2;
    for (char ch : s) {
        const auto found = glyphs().find(ch);
        if (found != glyphs().end()) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (found->second[static_cast<size_t>(row)] & (0x10 >> col))
                        fillRect(x + col * scale, y + row * scale, scale, scale, c);
        }
        x += advance;
    }
}

Canvas Canvas::doubled() const
{
    // Each source pixel becomes a 2 by 2 block, a nearest-neighbour enlargement with no smoothing.
    Canvas out(m_width * 2, m_height * 2, Colour{0, 0, 0, 0});
    for (int y = 0; y < out.m_height; ++y)
        for (int x = 0; x < out.m_width; ++x) {
            const Colour c = at(x / 2, y / 2);
            out.fillRect(x, y, 1, 1, c);
        }
    return out;
}

std::string Canvas::png() const
{
    // The buffer is handed over as it stands, four bytes per pixel with rows from top to bottom.
    return vqfixture::pngRGBA(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height), m_rgba);
}

}  // namespace vqsample
