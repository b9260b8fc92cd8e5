// A client's screenshot read back for the app tests: pixels by position (y from the top row)
// and counts of the pixels near a colour in a rectangle.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "CCImage.h"

namespace vqtest {

struct Rgb {
    int r, g, b;
};

class Shot {
public:
    bool load(const std::string& path) { return image.initWithImageFileThreadSafe(path.c_str()) && image.getWidth() > 0; }
    int width() const { return image.getWidth(); }
    int height() const { return image.getHeight(); }
    Rgb at(int x, int y) const
    {
        const unsigned char* p = image.getData() + (static_cast<size_t>(y) * width() + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels within tolerance of c in the rectangle.
    int count(int x0, int y0, int x1, int y1, Rgb c, int tolerance = 24) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width(), x1); ++x) {
                const Rgb p = at(x, y);
                n += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                     std::abs(p.b - c.b) <= tolerance;
            }
        return n;
    }
    int countAll(Rgb c, int tolerance = 24) const { return count(0, 0, width(), height(), c, tolerance); }

    mutable core2d::CCImage image;
};

}  // namespace vqtest
