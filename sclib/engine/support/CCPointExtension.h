// Vector arithmetic on points; angles are in radians. The simple helpers are inline, the
// trigonometric and intersection ones live in the .cpp.
#pragma once

#include "CCGeometry.h"

namespace core2d {

inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }

inline CCPoint ccpNeg(const CCPoint& v) { return ccp(-v.x, -v.y); }
inline CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2) { return ccp(v1.x + v2.x, v1.y + v2.y); }
inline CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2) { return ccp(v1.x - v2.x, v1.y - v2.y); }
inline CCPoint ccpMult(const CCPoint& v, float s) { return ccp(v.x * s, v.y * s); }
inline CCPoint ccpMidpoint(const CCPoint& v1, const CCPoint& v2) { return ccpMult(ccpAdd(v1, v2), 0.5f); }
inline float ccpDot(const CCPoint& v1, const CCPoint& v2) { return v1.x * v2.x + v1.y * v2.y; }
inline float ccpCross(const CCPoint& v1, const CCPoint& v2) { return v1.x * v2.y - v1.y * v2.x; }
// A quarter turn counter-clockwise / clockwise.
inline CCPoint ccpPerp(const CCPoint& v) { return ccp(-v.y, v.x); }
inline CCPoint ccpRPerp(const CCPoint& v) { return ccp(v.y, -v.x); }
// v1 projected onto v2.
inline CCPoint ccpProject(const CCPoint& v1, const CCPoint& v2)
{
    return ccpMult(v2, ccpDot(v1, v2) / ccpDot(v2, v2));
}
// v1 turned by the angle of v2 and scaled by its length; ccpUnrotate turns back.
inline CCPoint ccpRotate(const CCPoint& v1, const CCPoint& v2)
{
    return ccp(v1.x * v2.x - v1.y * v2.y, v1.x * v2.y + v1.y * v2.x);
}
inline CCPoint ccpUnrotate(const CCPoint& v1, const CCPoint& v2)
{
    return ccp(v1.x * v2.x + v1.y * v2.y, v1.y * v2.x - v1.x * v2.y);
}
inline float ccpLengthSQ(const CCPoint& v) { return ccpDot(v, v); }

float ccpLength(const CCPoint& v);
float ccpDistance(const CCPoint& v1, const CCPoint& v2);
// The zero vector gives non-finite components.
CCPoint ccpNormalize(const CCPoint& v);
CCPoint ccpForAngle(float a);
float ccpToAngle(const CCPoint& v);
CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha);
// The bounds may come in either order.
float clampf(float value, float min_inclusive, float max_inclusive);
CCPoint ccpClamp(const CCPoint& p, const CCPoint& min_inclusive, const CCPoint& max_inclusive);
CCPoint ccpFromSize(const CCSize& s);
bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);
CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b);
// Angles below the float epsilon snap to 0.
float ccpAngleSigned(const CCPoint& a, const CCPoint& b);
float ccpAngle(const CCPoint& a, const CCPoint& b);
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);

// Intersection of the lines A-B and C-D: S is the fraction along A-B, T along C-D. Fails when
// either line is a single point or the lines are parallel and distinct; for coincident lines
// it succeeds with S and T left undivided.
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S, float* T);
bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
// CCPointZero when the lines do not meet.
CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

}  // namespace core2d
