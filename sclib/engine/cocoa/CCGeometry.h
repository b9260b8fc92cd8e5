// The value types of all 2D geometry: points, sizes and rectangles, in points (a pixel value is
// the point value times the director's content scale factor). x grows rightwards, y upwards.
#pragma once

namespace core2d {

class CCPoint {
public:
    float x;
    float y;

    constexpr CCPoint() : x(0), y(0) {}
    constexpr CCPoint(float px, float py) : x(px), y(py) {}

    // Inline: per-frame setters compare before they mark anything changed.
    static bool CCPointEqualToPoint(const CCPoint& point1, const CCPoint& point2)
    {
        return point1.x == point2.x && point1.y == point2.y;
    }
};

class CCSize {
public:
    float width;
    float height;

    constexpr CCSize() : width(0), height(0) {}
    constexpr CCSize(float w, float h) : width(w), height(h) {}

    static bool CCSizeEqualToSize(const CCSize& size1, const CCSize& size2)
    {
        return size1.width == size2.width && size1.height == size2.height;
    }
};

// The rectangle from origin (its lower-left corner) extending by size.
class CCRect {
public:
    CCPoint origin;
    CCSize size;

    constexpr CCRect() = default;
    // Stops the program when the width or height is negative or not a number.
    CCRect(float x, float y, float width, float height);

    static bool CCRectEqualToRect(const CCRect& rect1, const CCRect& rect2)
    {
        return CCPoint::CCPointEqualToPoint(rect1.origin, rect2.origin) &&
               CCSize::CCSizeEqualToSize(rect1.size, rect2.size);
    }
    static float CCRectGetMinX(const CCRect& rect);
    static float CCRectGetMaxX(const CCRect& rect);
    static float CCRectGetMidX(const CCRect& rect);
    static float CCRectGetMinY(const CCRect& rect);
    static float CCRectGetMaxY(const CCRect& rect);
    static float CCRectGetMidY(const CCRect& rect);
    // All four edges count as inside.
    static bool CCRectContainsPoint(const CCRect& rect, const CCPoint& point);
    // Rectangles that only touch along an edge or at a corner intersect.
    static bool CCRectIntersectsRect(const CCRect& rectA, const CCRect& rectB);
};

inline CCPoint CCPointMake(float x, float y) { return CCPoint(x, y); }
inline CCSize CCSizeMake(float width, float height) { return CCSize(width, height); }
inline CCRect CCRectMake(float x, float y, float width, float height) { return CCRect(x, y, width, height); }

// Constant-initialised, so they hold their values before any other code runs.
constexpr CCPoint CCPointZero;
constexpr CCSize CCSizeZero;
constexpr CCRect CCRectZero;

}  // namespace core2d
