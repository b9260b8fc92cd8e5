/*
 * Affine transforms of 2D points, sizes and rectangles, where a point (x, y) maps to (a·x + c·y +
 * tx, b·x + d·y + ty). Translate, Scale and Rotate apply their step before the given transform,
 * and Concat applies its first argument first. CGAffineToGL widens the result to the 4×4
 * column-major matrix that GL's matrix functions take.
 */
#include "CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace core2d {

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return CCAffineTransform{a, b, c, d, tx, ty};
}

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t)
{
    // Computed in double and rounded to float once, at the end.
    const double x = point.x, y = point.y;
    return CCPoint(static_cast<float>(t.a * x + t.c * y + t.tx), static_cast<float>(t.b * x + t.d * y + t.ty));
}

CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t)
{
    const double w = size.width, h = size.height;
    // The translation is left out, because a size is a difference of two points.
    return CCSize(static_cast<float>(t.a * w + t.c * h), static_cast<float>(t.b * w + t.d * h));
}

CCAffineTransform CCAffineTransformMakeIdentity()
{
    return CCAffineTransformIdentity;
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform)
{
    const float left = CCRect::CCRectGetMinX(rect);
    const float right = CCRect::CCRectGetMaxX(rect);
    const float bottom = CCRect::CCRectGetMinY(rect);
    const float top = CCRect::CCRectGetMaxY(rect);

    const CCPoint corners[4] = {
        CCPointApplyAffineTransform(CCPoint(left, bottom), anAffineTransform),
        CCPointApplyAffineTransform(CCPoint(right, bottom), anAffineTransform),
        CCPointApplyAffineTransform(CCPoint(left, top), anAffineTransform),
        CCPointApplyAffineTransform(CCPoint(right, top), anAffineTransform),
    };
    // Takes the axis-aligned box around all four corners. Example: a = -1, d = 1 on (0, 0, 10, 5)
    // maps x to 0 and -10, giving origin (-10, 0) and size 10 by 5.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CCPoint& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Set field by field: corners that overflow, or a transform that is not finite (the
    // inverse of a singular one), give a size that is no number, which the constructor
    // refuses by stopping the program.
    CCRect bounds;
    bounds.origin = CCPoint(minX, minY);
    bounds.size = CCSize(maxX - minX, maxY - minY);
    return bounds;
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty)
{
    // The offset passes through the linear part before it joins the translation: a transform
    // scaling by 2, given Translate(3, 0), gains 6 in tx.
    return __CCAffineTransformMake(t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty);
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy)
{
    return __CCAffineTransformMake(t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float anAngle)
{
    // The angle is in radians, as std::sin takes it, and the rotation acts before t.
    const float s = static_cast<float>(std::sin(static_cast<double>(anAngle)));
    const float k = static_cast<float>(std::cos(static_cast<double>(anAngle)));
    return __CCAffineTransformMake(t.a * k + t.c * s, t.b * k + t.d * s, t.c * k - t.a * s, t.d * k - t.b * s,
                                   t.tx, t.ty);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // Equals applying t1 and then t2. Order matters: swapping a rotation and a translation moves
    // the result.
    return __CCAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                                   t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                                   t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // Exact float comparison with no tolerance.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t)
{
    // Reciprocal of the determinant. A singular transform makes it non-finite rather than failing,
    // and every entry follows.
    const float determinant = 1 / (t.a * t.d - t.b * t.c);
    return __CCAffineTransformMake(determinant * t.d, -determinant * t.b, -determinant * t.c, determinant * t.a,
                                   determinant * (t.c * t.ty - t.d * t.tx), determinant * (t.b * t.tx - t.a * t.ty));
}

void CGAffineToGL(const CCAffineTransform* t, float* m)
{
    // Zeroing first leaves z untouched through m[10] and m[15] set to 1; m[12] and m[13] hold the
    // translation column.
    std::fill(m, m + 16, 0.0f);
    m[0] = t->a;
    m[1] = t->b;
    m[4] = t->c;
    m[5] = t->d;
    m[10] = 1;
    m[12] = t->tx;
    m[13] = t->ty;
    m[15] = 1;
}

}  // namespace core2d
