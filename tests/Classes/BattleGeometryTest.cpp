// The battle's bearings and points: whole-unit truncation, the (0, 360] range of bearings, the
// fan test with its wrap past +x, and values no conversion may choke on.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "BattleGeometry.h"

using core2d::CCPoint;

namespace {

// getAngle gives the bearing in degrees from the first point to the second after each coordinate
// is cut toward zero to a whole unit. Points that end up equal give 180, as the rows with 0.9 and
// -0.9 show.
TEST(BattleGeometryTest, BearingsRunFromTheFirstPointAndCutToWholeUnits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row is one call: the two points and the bearing expected, compared within float
    // tolerance.
    const struct {
        CCPoint from, to;
        float angle;
    } rows[] = {
        {CCPoint(0, 0), CCPoint(10, 0), 360},  // due +x is 360, not 0
        {CCPoint(10, 0), CCPoint(0, 0), 180},
        {CCPoint(0, 0), CCPoint(0, 10), 90},
        {CCPoint(0, 0), CCPoint(0, -10), 270},
        {CCPoint(0.9f, 0.9f), CCPoint(0.2f, 0.4f), 180},  // both cut to the origin
        {CCPoint(-0.9f, 5), CCPoint(0.9f, 5), 180},        // toward zero: -0.9 and 0.9 are both 0
        {CCPoint(0, 0), CCPoint(10, 10), 45},
        // Far beyond the int range, or not a number: held, never an undefined conversion.
        {CCPoint(3e9f, 0), CCPoint(-3e9f, 0), 180},
        {CCPoint(nan, 0), CCPoint(0, 0), 180},
    };
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(getAngle(r.from, r.to), r.angle) << r.from.x << "," << r.from.y << " -> " << r.to.x << "," << r.to.y;
}

// getAnglePoint places a point at the given bearing and distance from the centre. At bearing 90,
// the float cosine leaves a tiny remainder rather than 0 in x, hence the looser check there.
TEST(BattleGeometryTest, PointsAtABearingAndTowardAPoint)
{
    CCPoint origin(0, 0);
    const CCPoint up = getAnglePoint(90, 100, origin);
    EXPECT_NEAR(up.x, 0, 1e-4);
    EXPECT_FLOAT_EQ(up.y, 100);
    // About (5, 5) the offset is added to the centre: bearing 0 and distance 10 give (15, 5).
    CCPoint centre(5, 5);
    const CCPoint right = getAnglePoint(0, 10, centre);
    EXPECT_FLOAT_EQ(right.x, 15);
    EXPECT_FLOAT_EQ(right.y, 5);
    const CCPoint left = getAnglePoint(180, 4, origin);
    EXPECT_FLOAT_EQ(left.x, -4);
    EXPECT_NEAR(left.y, 0, 1e-5);

    // getAnglePoint2 steps the distance from the start toward the other point: (3, 4) is 5 units
    // away, so 10 units land on (6, 8). The second row takes its direction from whole units, (3,
    // 4) minus (0, 0), but adds it to the uncut start (0.5, 0.5).
    const struct {
        CCPoint toward, from;
        CCPoint expected;
    } rows[] = {
        {CCPoint(3, 4), CCPoint(0, 0), CCPoint(6, 8)},
        {CCPoint(3.9f, 4.9f), CCPoint(0.5f, 0.5f), CCPoint(6.5f, 8.5f)},  // the direction of whole units
        {CCPoint(5, 5), CCPoint(5, 5), CCPoint(15, 5)},                   // coinciding: along +x
        {CCPoint(-3, -4), CCPoint(0, 0), CCPoint(-6, -8)},
    };
    for (const auto& r : rows) {
        CCPoint from = r.from;
        const CCPoint p = getAnglePoint2(r.toward, 10, from);
        EXPECT_FLOAT_EQ(p.x, r.expected.x) << r.toward.x << "," << r.toward.y;
        EXPECT_FLOAT_EQ(p.y, r.expected.y) << r.toward.x << "," << r.toward.y;
    }

    CCPoint a(7, 7), b(9, 9);
    // For these two points and a third argument of 3, the test expects the zero point back.
    const CCPoint none = getPosOnTwoPosline(a, b, 3);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

// IsInFan asks whether a point lies in a fan of the given total angle, opening from the centre
// toward the direction point. The 40 and 50 degree rows in a fan of 90 put the edge at half the
// angle. A direction or point on the centre counts as inside, and 360 takes in everything.
TEST(BattleGeometryTest, TheFanTestAndItsWrapPastPlusX)
{
    const struct {
        const char* name;
        CCPoint point, centre, direction;
        int angle;
        bool inside;
    } rows[] = {
        {"direction on the centre", CCPoint(-50, -50), CCPoint(0, 0), CCPoint(0, 0), 0, true},
        {"point on the centre", CCPoint(0, 0), CCPoint(0, 0), CCPoint(10, 0), 0, true},
        {"angle 0, on the axis", CCPoint(0, 30), CCPoint(0, 0), CCPoint(0, 10), 0, true},
        {"angle 0, just off the axis", CCPoint(1, 30), CCPoint(0, 0), CCPoint(0, 10), 0, false},
        {"angle 360, straight behind", CCPoint(-10, 0), CCPoint(0, 0), CCPoint(10, 0), 360, true},
        // Axis due +x (bearing 2 pi): points above it have bearings near 0 and pass by the wrap.
        {"40 degrees above +x in a fan of 90", CCPoint(100 * std::cos(0.6981f), 100 * std::sin(0.6981f)),
         CCPoint(0, 0), CCPoint(10, 0), 90, true},
        {"50 degrees above +x in a fan of 90", CCPoint(100 * std::cos(0.8727f), 100 * std::sin(0.8727f)),
         CCPoint(0, 0), CCPoint(10, 0), 90, false},
        {"40 degrees off a fan of 90 about +y", CCPoint(100 * std::sin(0.6981f), 100 * std::cos(0.6981f)),
         CCPoint(0, 0), CCPoint(0, 10), 90, true},
        {"60 degrees off a fan of 90 about +y", CCPoint(100 * std::sin(1.0472f), 100 * std::cos(1.0472f)),
         CCPoint(0, 0), CCPoint(0, 10), 90, false},
        {"just above +x", CCPoint(100, 1), CCPoint(0, 0), CCPoint(10, 0), 30, true},
        {"just below +x", CCPoint(100, -1), CCPoint(0, 0), CCPoint(10, 0), 30, true},
        {"well above +x", CCPoint(100, 60), CCPoint(0, 0), CCPoint(10, 0), 30, false},
        {"about another centre", CCPoint(105, 210), CCPoint(100, 200), CCPoint(100, 250), 60, true},
    };
    // Every row is tried with third arguments 0, -7 and 1000 and must give the same answer each
    // time.
    for (const auto& r : rows)
        for (int third : {0, -7, 1000}) {
            CCPoint point = r.point, centre = r.centre, direction = r.direction;
            EXPECT_EQ(IsInFan(point, centre, third, r.angle, direction), r.inside) << r.name << " third " << third;
        }
}

}  // namespace
