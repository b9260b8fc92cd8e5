/*
 * Implements the point helpers that need the math library: lengths, angles, interpolation,
 * clamping, rotation about a pivot and line intersection. They build on the header's inline
 * arithmetic and keep no state; the segment and intersection-point helpers both run
 * ccpLineIntersect and then read its S and T fractions.
 */
#include "CCPointExtension.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace core2d {

float ccpLength(const CCPoint& v) { return sqrtf(ccpLengthSQ(v)); }

float ccpDistance(const CCPoint& v1, const CCPoint& v2) { return ccpLength(ccpSub(v1, v2)); }

CCPoint ccpNormalize(const CCPoint& v) { return ccpMult(v, 1.0f / ccpLength(v)); }

CCPoint ccpForAngle(float a) { return ccp(cosf(a), sinf(a)); }

float ccpToAngle(const CCPoint& v) { return atan2f(v.y, v.x); }

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha)
{
    // Alpha 0 gives a, 1 gives b; values outside 0..1 extrapolate along the line.
    return ccpAdd(ccpMult(a, 1.0f - alpha), ccpMult(b, alpha));
}

float clampf(float value, float min_inclusive, float max_inclusive)
{
    // clampf(5, 10, 0) swaps to 0..10 and returns 5. A NaN value fails both comparisons and comes
    // back as the upper bound.
    if (min_inclusive > max_inclusive)
        std::swap(min_inclusive, max_inclusive);
    if (value < min_inclusive)
        return min_inclusive;
    if (value < max_inclusive)
        return value;
    return max_inclusive;
}

CCPoint ccpClamp(const CCPoint& p, const CCPoint& min_inclusive, const CCPoint& max_inclusive)
{
    return ccp(clampf(p.x, min_inclusive.x, max_inclusive.x), clampf(p.y, min_inclusive.y, max_inclusive.y));
}

CCPoint ccpFromSize(const CCSize& s) { return ccp(s.width, s.height); }

bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance)
{
    // An inclusive box, not a circle: a = (0,0), b = (1,1), variance 1 count as equal though they
    // lie about 1.41 apart.
    return a.x - variance <= b.x && b.x <= a.x + variance && a.y - variance <= b.y && b.y <= a.y + variance;
}

CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b) { return ccp(a.x * b.x, a.y * b.y); }

float ccpAngleSigned(const CCPoint& a, const CCPoint& b)
{
    const CCPoint a2 = ccpNormalize(a);
    const CCPoint b2 = ccpNormalize(b);
    // atan2 of the cross and dot of the unit vectors gives the turn from a to b, positive
    // counter-clockwise; a = (1,0), b = (0,1) gives pi/2.
    const float angle = atan2f(a2.x * b2.y - a2.y * b2.x, ccpDot(a2, b2));
    return fabsf(angle) < FLT_EPSILON ? 0.0f : angle;
}

float ccpAngle(const CCPoint& a, const CCPoint& b)
{
    const float angle = acosf(ccpDot(ccpNormalize(a), ccpNormalize(b)));
    return fabsf(angle) < FLT_EPSILON ? 0.0f : angle;
}

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle)
{
    const CCPoint r = ccpSub(v, pivot);
    const float k = cosf(angle), s = sinf(angle);
    // r = (1,0) for v = (2,0) about pivot (1,0); a quarter turn gives (1,1).
    return ccp(pivot.x + r.x * k - r.y * s, pivot.y + r.x * s + r.y * k);
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S, float* T)
{
    // A line given by one point has no direction.
    if (CCPoint::CCPointEqualToPoint(A, B) || CCPoint::CCPointEqualToPoint(C, D))
        return false;

    const float BAx = B.x - A.x, BAy = B.y - A.y;
    const float DCx = D.x - C.x, DCy = D.y - C.y;
    const float ACx = A.x - C.x, ACy = A.y - C.y;

    // For A(0,0), B(2,0), C(1,-1), D(1,1): denom = 4, S = T = 2, so both fractions are 0.5 and the
    // lines meet at (1,0).
    const float denom = DCy * BAx - DCx * BAy;
    *S = DCx * ACy - DCy * ACx;
    *T = BAx * ACy - BAy * ACx;

    if (denom == 0)
        return *S == 0 || *T == 0;  // coincident lines when either numerator vanishes

    *S = *S / denom;
    *T = *T / denom;
    return true;
}

bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    float s = 0, t = 0;
    // Inclusive bounds, so segments that only touch at an endpoint still count.
    return ccpLineIntersect(A, B, C, D, &s, &t) && s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    float s = 0, t = 0;
    if (ccpLineIntersect(A, B, C, D, &s, &t))
        return ccpAdd(A, ccpMult(ccpSub(B, A), s));
    return CCPointZero;
}

}  // namespace core2d
