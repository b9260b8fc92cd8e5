// A small RGBA canvas for the sample pictures: filled rectangles, frames, gradients, ellipses,
// polygons, thick lines and block-letter text, written out as PNG. Shapes with an alpha below
// 255 are laid over what is already drawn; opaque ones replace it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vqsample {

struct Colour {
    uint8_t r, g, b, a;
};

struct Point {
    double x, y;
};

// The colour's channels times percent (alpha kept), each at most 255.
Colour shade(Colour c, int percent);
// From a (at 0) to b (at 1).
Colour mix(Colour a, Colour b, double t);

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
    // An ellipse shaded from inner at the point (fx, fy) (a fraction of the radii from the
    // centre, -1..1) to outer at the rim: a body lit from one side.
    void shadedEllipse(int cx, int cy, int rx, int ry, Colour inner, Colour outer, double fx = -0.4, double fy = -0.5);
    // A ring t pixels thick just inside the ellipse's rim.
    void ellipseOutline(int cx, int cy, int rx, int ry, int t, Colour c);
    // A filled polygon (even-odd rule), points in pixels.
    void polygon(const std::vector<Point>& points, Colour c);
    // A line t pixels thick with round ends.
    void line(double x0, double y0, double x1, double y1, double t, Colour c);
    // From left colour to right colour over the rectangle.
    void hgradient(int x, int y, int w, int h, Colour left, Colour right);
    // A rectangle with corners rounded by radius r.
    void roundRect(int x, int y, int w, int h, int r, Colour c);
    // Upper-case letters, digits and a few signs in 5 x 7 cells, each cell pixel scale x scale,
    // centred on (cx, cy).
    void text(const std::string& s, int cx, int cy, int scale, Colour c);

    // The pixel at (x, y); clear outside the canvas.
    Colour at(int x, int y) const;
    // Lays c over the pixel (alpha blending); outside the canvas nothing happens.
    void blend(int x, int y, Colour c);

    // The picture twice as large, each pixel a 2 x 2 block.
    Canvas doubled() const;

    std::string png() const;
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    std::vector<uint8_t> m_rgba;
};

}  // namespace vqsample
