// Points, sizes, rectangles and colours of the package's screens. Frames are in points, with the
// origin at the top left and y growing downwards, as the package's layouts are written.
#pragma once

#include <cstdint>
#include <string>

namespace ovui {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

struct Size {
    float width = 0;
    float height = 0;
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin{x, y}, size{w, h} {}
    float x() const { return origin.x; }
    float y() const { return origin.y; }
    float width() const { return size.width; }
    float height() const { return size.height; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    bool contains(Point p) const { return p.x >= x() && p.y >= y() && p.x < maxX() && p.y < maxY(); }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// Insets of a stretchable image: the caps that keep their size.
struct EdgeInsets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
};

// Components from 0 to 1.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    static Color clear() { return {}; }
    static Color white(float alpha = 1) { return {1, 1, 1, alpha}; }
    static Color black(float alpha = 1) { return {0, 0, 0, alpha}; }
    static Color rgb(uint8_t r, uint8_t g, uint8_t b, float alpha = 1) { return {r / 255.f, g / 255.f, b / 255.f, alpha}; }
    bool isClear() const { return alpha <= 0; }
    // "#rrggbb" or "rgba(r,g,b,a)" for style sheets.
    std::string css() const;
    bool operator==(const Color& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

}  // namespace ovui
