#include "BattleGeometry.h"

#include <climits>
#include <cmath>

using core2d::CCPoint;

namespace {

constexpr float kPi = 3.1415927f;

// The bearing in radians of (dx, dy), in (0, 2 pi]: due +x is 2 pi, not 0. Measured through
// the arc sine of the x share, as the fan test has always done.
float bearingOf(float dx, float dy)
{
    const float len = std::sqrt(dx * dx + dy * dy);
    if (dx > len || !(len > 0))
        return 0;
    const float a = std::asin(dx / len);
    return dy > 0 ? kPi / 2 - a : a + kPi + kPi / 2;
}

}  // namespace

int truncToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}

float getAngle(const CCPoint& from, const CCPoint& to)
{
    // Differences of whole units, taken as 64-bit: two extreme coordinates must not overflow.
    const long long dx = static_cast<long long>(truncToInt(from.x)) - truncToInt(to.x);
    const long long dy = static_cast<long long>(truncToInt(from.y)) - truncToInt(to.y);
    return std::atan2(static_cast<float>(dy), static_cast<float>(dx)) * 180.0f / kPi + 180.0f;
}

CCPoint getAnglePoint(int angle, int distance, CCPoint& centre)
{
    const float radians = static_cast<float>(angle * 0.017453292519943295);
    const double r = radians;
    return CCPoint(static_cast<float>(centre.x + distance * std::cos(r)),
                   static_cast<float>(centre.y + distance * std::sin(r)));
}

CCPoint getAnglePoint2(const CCPoint& toward, int distance, CCPoint& from)
{
    const long long dx = static_cast<long long>(truncToInt(toward.x)) - truncToInt(from.x);
    const long long dy = static_cast<long long>(truncToInt(toward.y)) - truncToInt(from.y);
    const double theta = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
    return CCPoint(from.x + static_cast<float>(distance * std::cos(theta)),
                   from.y + static_cast<float>(distance * std::sin(theta)));
}

bool IsInFan(CCPoint& point, CCPoint& centre, int, int angle, CCPoint& direction)
{
    if ((direction.x == centre.x && direction.y == centre.y) || (point.x == centre.x && point.y == centre.y))
        return true;
    const float half = static_cast<float>(angle) * kPi / 180.0f * 0.5f;
    const float axis = bearingOf(direction.x - centre.x, direction.y - centre.y);
    const float toPoint = bearingOf(point.x - centre.x, point.y - centre.y);
    const float d = std::fabs(axis - toPoint);
    // The second test is the wrap past +x: bearings just above 0 and just below 2 pi are close.
    return d <= half || d >= 2 * kPi - half;
}

CCPoint getPosOnTwoPosline(CCPoint&, CCPoint&, int)
{
    return CCPoint(0, 0);
}
