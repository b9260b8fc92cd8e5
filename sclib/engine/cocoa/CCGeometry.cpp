/*
 * Implements the rectangle's checking constructor and its static edge getters. The containment and
 * intersection tests are built only on the min/max getters, so both treat every edge as inclusive.
 */
#include "CCGeometry.h"

#include "CCAssert.h"

namespace core2d {

CCRect::CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height)
{
    // Written so that a width or height that is not a number fails as well.
    CCAssert(width >= 0 && height >= 0, "width and height of Rect must not less than 0.");
}

float CCRect::CCRectGetMinX(const CCRect& rect) { return rect.origin.x; }
// The far edge is the origin plus the extent; for example, x = 10 and width = 5 give a max X of
// 15.
float CCRect::CCRectGetMaxX(const CCRect& rect) { return rect.origin.x + rect.size.width; }
float CCRect::CCRectGetMinY(const CCRect& rect) { return rect.origin.y; }
float CCRect::CCRectGetMaxY(const CCRect& rect) { return rect.origin.y + rect.size.height; }

// The midpoints are rounded to float once, from double precision.
float CCRect::CCRectGetMidX(const CCRect& rect)
{
    // For example, x = 1 and width = 3 give 1 + 1.5 = 2.5.
    return static_cast<float>(static_cast<double>(rect.origin.x) + static_cast<double>(rect.size.width) * 0.5);
}

float CCRect::CCRectGetMidY(const CCRect& rect)
{
    return static_cast<float>(static_cast<double>(rect.origin.y) + static_cast<double>(rect.size.height) * 0.5);
}

bool CCRect::CCRectContainsPoint(const CCRect& rect, const CCPoint& point)
{
    // With max X 15, a point whose x is exactly 15 counts as inside.
    return point.x >= CCRectGetMinX(rect) && point.x <= CCRectGetMaxX(rect) &&
           point.y >= CCRectGetMinY(rect) && point.y <= CCRectGetMaxY(rect);
}

bool CCRect::CCRectIntersectsRect(const CCRect& rectA, const CCRect& rectB)
{
    // Returns false only when one rectangle lies wholly left of, right of, above or below the
    // other. If A's max X is 10 and B's min X is 10, then 10 < 10 fails, so the two intersect.
    return !(CCRectGetMaxX(rectA) < CCRectGetMinX(rectB) || CCRectGetMinX(rectA) > CCRectGetMaxX(rectB) ||
             CCRectGetMaxY(rectA) < CCRectGetMinY(rectB) || CCRectGetMinY(rectA) > CCRectGetMaxY(rectB));
}

}  // namespace core2d
