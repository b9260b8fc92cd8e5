#include "SampleArt.h"

#include <array>
#include <cmath>
#include <map>

#include "PngWriter.h"

namespace vqsample {

namespace {

// Seven rows of five bits each, most significant bit at the left.
const std::map<char, std::array<uint8_t, 7>>& glyphs()
{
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
        {' ', {0, 0, 0, 0, 0, 0, 0}},
    };
    return table;
}

}  // namespace

Canvas::Canvas(int width, int height, Colour fill) : m_width(width), m_height(height)
{
    m_rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    fillRect(0, 0, width, height, fill);
}

void Canvas::fillRect(int x, int y, int w, int h, Colour c)
{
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

void Canvas::ellipse(int cx, int cy, int rx, int ry, Colour c, bool soft)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int row = cy - ry; row <= cy + ry; ++row)
        for (int col = cx - rx; col <= cx + rx; ++col) {
            const double dx = (col - cx + 0.5) / rx, dy = (row - cy + 0.5) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1)
                continue;
            Colour p = c;
            if (soft)
                p.a = static_cast<uint8_t>(c.a * (1 - std::sqrt(d)));
            fillRect(col, row, 1, 1, p);
        }
}

void Canvas::frameRect(int x, int y, int w, int h, int t, Colour c)
{
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    fillRect(x, y, t, h, c);
    fillRect(x + w - t, y, t, h, c);
}

void Canvas::gradient(int x, int y, int w, int h, Colour top, Colour bottom)
{
    for (int row = 0; row < h; ++row) {
        const auto mix = [&](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(a + (b - a) * row / (h > 1 ? h - 1 : 1));
        };
        fillRect(x, y + row, w, 1, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)});
    }
}

void Canvas::text(const std::string& s, int cx, int cy, int scale, Colour c)
{
    const int advance = 6 * scale;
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

std::string Canvas::png() const
{
    return vqfixture::pngRGBA(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height), m_rgba);
}

}  // namespace vqsample
