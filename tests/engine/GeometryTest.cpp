/*
 * Checks core2d geometry helpers against values worked out by hand. Rect construction is expected
 * to assert on bad sizes, and edges count as inside, so rects that only touch still intersect.
 * Text parsers for points, sizes and rects must return zeros for any malformed input instead of
 * asserting. The remaining tests cover power-of-two rounding, clamping, vector angles, line and
 * segment intersection, and affine transforms down to the GL matrix layout. No state is shared
 * between tests; expectRect compares the four rect fields with gtest's float tolerance.
 */
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCAffineTransform.h"
#include "CCGeometry.h"
#include "CCGeometryText.h"
#include "CCPointExtension.h"
#include "ccUtils.h"

using namespace core2d;

namespace {

void expectRect(const CCRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.origin.x, x);
    EXPECT_FLOAT_EQ(r.origin.y, y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}

}  // namespace

TEST(Geometry, ConstantsAreZeroAndIdentity)
{
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(CCPointZero, CCPoint(0, 0)));
    EXPECT_TRUE(CCSize::CCSizeEqualToSize(CCSizeZero, CCSize()));
    EXPECT_TRUE(CCRect::CCRectEqualToRect(CCRectZero, CCRect()));
    EXPECT_TRUE(CCAffineTransformEqualToTransform(CCAffineTransformIdentity, CCAffineTransformMakeIdentity()));
}

TEST(Geometry, RectangleConstructorRejectsNegativeAndNaNSizes)
{
    // A NaN size fails the check too, because every comparison with NaN is false.
    EXPECT_CC_ASSERT(CCRectMake(0, 0, -1, 1), "width >= 0 && height >= 0");
    EXPECT_CC_ASSERT(CCRect(0, 0, 1, NAN), "width >= 0 && height >= 0");
}

TEST(Geometry, RectangleEdgesCountAsInsideAndTouchingRectsIntersect)
{
    const CCRect r(0, 0, 10, 10);
    // The bounds are inclusive: the corner (10,10) and the edge point (10,0) count as inside,
    // while x = 10.001 does not.
    EXPECT_TRUE(CCRect::CCRectContainsPoint(r, ccp(0, 0)));
    EXPECT_TRUE(CCRect::CCRectContainsPoint(r, ccp(10, 10)));
    EXPECT_TRUE(CCRect::CCRectContainsPoint(r, ccp(10, 0)));
    EXPECT_FALSE(CCRect::CCRectContainsPoint(r, ccp(10.001f, 5)));
    // Rects that meet only at the corner (10,10) intersect. A 0.5 gap in x, or a rect spanning y
    // from -6 to -1 that stops one unit short, does not.
    EXPECT_TRUE(CCRect::CCRectIntersectsRect(r, CCRect(10, 10, 5, 5)));
    EXPECT_FALSE(CCRect::CCRectIntersectsRect(r, CCRect(10.5f, 0, 5, 5)));
    EXPECT_FALSE(CCRect::CCRectIntersectsRect(r, CCRect(0, -6, 5, 5)));
    // MidX is 1 + 3/2 = 2.5, and MaxY is 2 + 4 = 6.
    EXPECT_FLOAT_EQ(CCRect::CCRectGetMidX(CCRect(1, 2, 3, 4)), 2.5f);
    EXPECT_FLOAT_EQ(CCRect::CCRectGetMaxY(CCRect(1, 2, 3, 4)), 6.0f);
}

// The same text goes to both the point and the size parser, and both must agree. Braces must wrap
// exactly two numbers, but text outside them is ignored, so "v{3,4}w" gives (3,4). Exponents such
// as 1e1 are accepted.
TEST(Geometry, PointFromStringTable)
{
    struct Case {
        const char* text;
        float x, y;
    } cases[] = {
        {nullptr, 0, 0}, {"", 0, 0},       {"{}", 0, 0},         {"{1}", 0, 0},      {"{1,}", 0, 0},
        {"1,2", 0, 0},   {"{,2}", 0, 0},   {"{1,2,3}", 0, 0},    {"}1,2{", 0, 0},    {"{{1,2}", 0, 0},
        {"{1e1,-2}", 10, -2}, {"{ 1.5 , 2 }", 1.5f, 2}, {"{a,b}", 0, 0}, {"v{3,4}w", 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const CCPoint p = CCPointFromString(c.text);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        const CCSize s = CCSizeFromString(c.text);
        EXPECT_FLOAT_EQ(s.width, c.x);
        EXPECT_FLOAT_EQ(s.height, c.y);
    }
}

// Any malformed shape gives a zero rect. A negative or NaN size also gives zeros instead of
// reaching the CCRect assertion.
TEST(Geometry, RectFromStringTable)
{
    struct Case {
        const char* text;
        float x, y, w, h;
    } cases[] = {
        {"{{1,2},{3,4}}", 1, 2, 3, 4},
        {" { {1,2} , {3,4} } ", 1, 2, 3, 4},
        {"{{-1.5,2},{0,4}}", -1.5f, 2, 0, 4},
        {nullptr, 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"{{1,2},{3,4}", 0, 0, 0, 0},
        {"{{1,2,3},{4,5}}", 0, 0, 0, 0},
        {"{{1,2}{3,4}}", 0, 0, 0, 0},
        {"}}}{", 0, 0, 0, 0},
        // Hostile sizes must not reach the constructor's assertion.
        {"{{1,2},{-3,4}}", 0, 0, 0, 0},
        {"{{1,2},{3,nan}}", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        expectRect(CCRectFromString(c.text), c.x, c.y, c.w, c.h);
    }
}

// The input is 64-bit, but the result must fit 32 bits. 2^31 maps to itself, and anything above
// it, such as 2^31 + 1 or 2^40, gives 0. An input of 0 stays 0.
TEST(Geometry, NextPowerOfTwoTable)
{
    const struct {
        uint64_t in;
        uint32_t out;
    } cases[] = {{0, 0},         {1, 1},           {2, 2},           {3, 4},          {1024, 1024},
                 {1025, 2048},   {1u << 31, 1u << 31}, {(1u << 31) + 1, 0}, {uint64_t{1} << 40, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ccNextPOT(c.in), c.out) << c.in;
}

// Reversed bounds still clamp: clampf(5, 10, 0) gives 5 and clampf(-1, 10, 0) gives 0. ccpClamp
// works per coordinate, so (-5,50) becomes (0,10).
TEST(Geometry, ClampOrdersItsBounds)
{
    EXPECT_EQ(clampf(5, 10, 0), 5);
    EXPECT_EQ(clampf(-1, 10, 0), 0);
    EXPECT_EQ(clampf(11, 0, 10), 10);
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(ccpClamp(ccp(-5, 50), ccp(0, 0), ccp(10, 10)), ccp(0, 10)));
}

TEST(Geometry, AnglesAndRotation)
{
    // The signed angle is positive from (1,0) to (0,1), that is counter-clockwise, and negative
    // the other way.
    EXPECT_FLOAT_EQ(ccpAngleSigned(ccp(1, 0), ccp(0, 1)), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(ccpAngleSigned(ccp(0, 1), ccp(1, 0)), static_cast<float>(-M_PI / 2));
    EXPECT_EQ(ccpAngle(ccp(1, 0), ccp(2, 0)), 0.0f);
    // The offset from (1,1) to (2,1) is (1,0). A quarter turn makes it (0,1), which lands at
    // (1,2).
    const CCPoint r = ccpRotateByAngle(ccp(2, 1), ccp(1, 1), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(r.x, 1, 1e-6);
    EXPECT_NEAR(r.y, 2, 1e-6);
    // Each coordinate may differ by up to the tolerance, inclusive. A difference of 0.5 passes and
    // 0.6 fails.
    EXPECT_TRUE(ccpFuzzyEqual(ccp(1, 1), ccp(1.5f, 0.5f), 0.5f));
    EXPECT_FALSE(ccpFuzzyEqual(ccp(1, 1), ccp(1.6f, 1), 0.5f));
    EXPECT_FLOAT_EQ(ccpDistance(ccp(0, 0), ccp(3, 4)), 5);
    // Projecting (2,3) onto the x axis keeps only its x component, giving (2,0).
    const CCPoint p = ccpProject(ccp(2, 3), ccp(1, 0));
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(p, ccp(2, 0)));
}

TEST(Geometry, LineIntersection)
{
    // The sentinels show which calls write s and t.
    float s = -7, t = -7;
    // A single-point line fails without touching S and T.
    EXPECT_FALSE(ccpLineIntersect(ccp(1, 1), ccp(1, 1), ccp(0, 0), ccp(1, 0), &s, &t));
    EXPECT_EQ(s, -7);
    EXPECT_EQ(t, -7);
    // Distinct parallel lines.
    EXPECT_FALSE(ccpLineIntersect(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1), &s, &t));
    // Coincident lines succeed with undivided (zero) S and T.
    EXPECT_TRUE(ccpLineIntersect(ccp(0, 0), ccp(1, 0), ccp(2, 0), ccp(3, 0), &s, &t));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t, 0);
    // Crossing diagonals of the unit square meet half way along both.
    EXPECT_TRUE(ccpLineIntersect(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0), &s, &t));
    // The diagonals of the square from (0,0) to (2,2) cross at (1,1), half way along each.
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(ccpIntersectPoint(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0)), ccp(1, 1)));
    EXPECT_TRUE(ccpSegmentIntersect(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0)));
    // The lines y = x and y = 3 - x meet at x = 1.5, which lies past the first segment's end and
    // before the second segment starts.
    EXPECT_FALSE(ccpSegmentIntersect(ccp(0, 0), ccp(1, 1), ccp(3, 0), ccp(4, -1)));
    // For parallel lines ccpIntersectPoint returns CCPointZero.
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(ccpIntersectPoint(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1)), CCPointZero));
}

// The rotation by 0.7 rad brings in float rounding, so t times its inverse is compared to identity
// within 1e-5.
TEST(AffineTransform, ConcatWithInverseIsIdentity)
{
    CCAffineTransform t = CCAffineTransformTranslate(CCAffineTransformIdentity, 5, -3);
    t = CCAffineTransformRotate(t, 0.7f);
    t = CCAffineTransformScale(t, 2, 0.5f);
    const CCAffineTransform id = CCAffineTransformConcat(t, CCAffineTransformInvert(t));
    const float got[6] = {id.a, id.b, id.c, id.d, id.tx, id.ty};
    const float want[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5) << i;

    // Translating (1,1) by (5,-3) gives (6,-2). Applying a transform to a size ignores its
    // translation, so (1,1) scaled by 2 and 3 gives (2,3).
    const CCPoint p = CCPointApplyAffineTransform(ccp(1, 1), CCAffineTransformTranslate(CCAffineTransformIdentity, 5, -3));
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(p, ccp(6, -2)));
    const CCSize s = CCSizeApplyAffineTransform(CCSize(1, 1), CCAffineTransformMake(2, 0, 0, 3, 100, 100));
    EXPECT_TRUE(CCSize::CCSizeEqualToSize(s, CCSize(2, 3)));
}

// A quarter turn maps a 10 by 4 rect to a 4 by 10 box, and its size must never come out negative.
TEST(AffineTransform, RotatedRectSwapsWidthAndHeight)
{
    const CCAffineTransform quarter = CCAffineTransformRotate(CCAffineTransformIdentity, static_cast<float>(M_PI / 2));
    const CCRect r = CCRectApplyAffineTransform(CCRect(0, 0, 10, 4), quarter);
    EXPECT_NEAR(r.size.width, 4, 1e-5);
    EXPECT_NEAR(r.size.height, 10, 1e-5);
    EXPECT_GE(r.size.width, 0);
    EXPECT_GE(r.size.height, 0);
}

TEST(AffineTransform, ToGLMatrix)
{
    float m[16];
    // The non-zero fill makes any entry the conversion skips fail the check.
    std::memset(m, 0x7f, sizeof m);
    CGAffineToGL(&CCAffineTransformIdentity, m);
    // The identity is 1 at indices 0, 5, 10 and 15, exactly those with i % 5 == 0.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;

    // Column-major layout puts b at m[1], c at m[4], tx at m[12] and ty at m[13].
    const CCAffineTransform t = CCAffineTransformMake(2, 3, 4, 5, 6, 7);
    CGAffineToGL(&t, m);
    EXPECT_EQ(m[1], 3);
    EXPECT_EQ(m[4], 4);
    EXPECT_EQ(m[12], 6);
    EXPECT_EQ(m[13], 7);
}
