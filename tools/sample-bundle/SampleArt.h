// A small RGBA canvas for the sample pictures: filled rectangles, frames, vertical gradients
// and block-letter text, written out as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vqsample {

struct Colour {
    uint8_t r, g, b, a;
};

class Canvas {
public:
    Canvas(int width, int height, Colour fill);

    // Rows top first; pixels outside the canvas are skipped.
    void fillRect(int x, int y, int w, int h, Colour c);
    // A border t pixels thick just inside the rectangle.
    void frameRect(int x, int y, int w, int h, int t, Colour c);
    // From top colour to bottom colour over the rectangle.
    void gradient(int x, int y, int w, int h, Colour top, Colour bottom);
    // An ellipse of radii rx, ry centred on (cx, cy); with soft, its alpha falls from c.a at the
    // centre to nothing at the rim.
    void ellipse(int cx, int cy, int rx, int ry, Colour c, bool soft = false);
    // Upper-case letters, digits and a few signs in 5 x 7 cells, each cell pixel scale x scale,
    // centred on (cx, cy).
    void text(const std::string& s, int cx, int cy, int scale, Colour c);

    std::string png() const;
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    std::vector<uint8_t> m_rgba;
};

}  // namespace vqsample
