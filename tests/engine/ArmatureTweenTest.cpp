/*
 * Checks CCTweenFunction::tweenTo, which maps a progress t and a curve id, plus an optional
 * parameter array, to an eased value. The table pins every known id at four points, and separate
 * tests cover the curves whose end points fall short of 0 or 1, the fallback for unknown ids, how
 * the custom curve uses its parameters, and the elastic period parameter. Every test calls the one
 * static function directly and shares no state with the others.
 */
#include <memory>

#include <gtest/gtest.h>

#include "CCTweenFunction.h"

using namespace core2d;

TEST(ArmatureTweenTest, EveryCurveAtFourPoints)
{
    // Values worked out from each curve's formula, at t = 0, 0.25, 0.5 and 1.
    const struct {
        // The value passed as tweenTo's curve argument; ids -1 and 0 both give the identity at all
        // four points.
        int id;
        // Expected results, one for each entry of times below and in the same order.
        float at[4];
    } table[] = {
        {-1, {0, 0.25f, 0.5f, 1}},
        {0, {0, 0.25f, 0.5f, 1}},
        {1, {0, 0.0761204675f, 0.292893219f, 1}},
        {2, {0, 0.382683432f, 0.707106781f, 1}},
        {3, {0, 0.146446609f, 0.5f, 1}},
        {4, {0, 0.0625f, 0.25f, 1}},
        {5, {0, 0.4375f, 0.75f, 1}},
        {6, {0, 0.125f, 0.5f, 1}},
        {7, {0, 0.015625f, 0.125f, 1}},
        {8, {0, 0.578125f, 0.875f, 1}},
        {9, {0, 0.0625f, 0.5f, 1}},
        {10, {0, 0.00390625f, 0.0625f, 1}},
        {11, {0, 0.68359375f, 0.9375f, 1}},
        {12, {0, 0.03125f, 0.5f, 1}},
        {13, {0, 0.0009765625f, 0.03125f, 1}},
        {14, {0, 0.762695312f, 0.96875f, 1}},
        {15, {0, 0.015625f, 0.5f, 1}},
        {16, {0, 0.00452427173f, 0.03025f, 0.999f}},
        {17, {0, 0.823223305f, 0.96875f, 1}},
        {18, {0.00048828125f, 0.015625f, 0.5f, 0.99951171875f}},
        {19, {0, 0.0317541634f, 0.133974596f, 1}},
        {20, {0, 0.661437828f, 0.866025404f, 1}},
        {21, {0, 0.0669872981f, 0.5f, 1}},
        {22, {0, -0.00552427173f, -0.015625f, 1}},
        {23, {0, 0.911611652f, 1.015625f, 1}},
        {24, {0, -0.0078125f, 0.5f, 1}},
        {25, {0, -0.0641365625f, -0.0876975f, 1}},
        {26, {0, 0.817409688f, 1.0876975f, 1}},
        {27, {0, -0.0996818375f, 0.5f, 1}},
        {28, {0, 0.02734375f, 0.234375f, 1}},
        {29, {0, 0.47265625f, 0.765625f, 1}},
        {30, {0, 0.1171875f, 0.5f, 1}},
    };
    // The four progress points every row is checked at; the 2e-6 tolerance allows for float
    // rounding while still telling neighbouring curves apart.
    const float times[] = {0, 0.25f, 0.5f, 1};
    for (const auto& row : table)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(CCTweenFunction::tweenTo(times[i], row.id), row.at[i], 2e-6)
                << "id " << row.id << " at " << times[i];
}

TEST(ArmatureTweenTest, EndPointsThatAreNotQuiteReached)
{
    // EXPECT_FLOAT_EQ allows a few ulps here, but the two in-out checks use exact equality:
    // 0.00048828125 is 2^-11 and 0.99951171875 is 1 - 2^-11, both exactly representable as floats.
    EXPECT_FLOAT_EQ(CCTweenFunction::tweenTo(1, kCCTweenExpoIn), 0.999f);
    EXPECT_EQ(CCTweenFunction::tweenTo(0, kCCTweenExpoInOut), 0.00048828125f);
    EXPECT_EQ(CCTweenFunction::tweenTo(1, kCCTweenExpoInOut), 0.99951171875f);
}

TEST(ArmatureTweenTest, UnknownIdsTakeSineInOut)
{
    // 31 is one past the highest id in the table and -2 one below the lowest; each must give
    // exactly what kCCTweenSineInOut gives at every t.
    for (int id : {31, -2, 10000})
        for (float t : {0.1f, 0.25f, 0.8f})
            EXPECT_EQ(CCTweenFunction::tweenTo(t, id), CCTweenFunction::tweenTo(t, kCCTweenSineInOut)) << id;
}

TEST(ArmatureTweenTest, CustomCurveUsesOnlyTheYValues)
{
    // Eight values form four (x, y) pairs, here (0, 0), (0.3, 0), (0.7, 1) and (1, 1), so the y
    // values are 0, 0, 1, 1.
    const float params[] = {0, 0, 0.3f, 0, 0.7f, 1, 1, 1};
    EXPECT_FLOAT_EQ(CCTweenFunction::tweenTo(0.5f, kCCTweenCustom, params, 8), 0.5f);
    // The same y values paired with arbitrary x values; equal results show that the x coordinates
    // are ignored.
    const float otherX[] = {9, 0, -4, 0, 2, 1, 7, 1};
    EXPECT_FLOAT_EQ(CCTweenFunction::tweenTo(0.25f, kCCTweenCustom, otherX, 8),
                    CCTweenFunction::tweenTo(0.25f, kCCTweenCustom, params, 8));
    // This matches a cubic Bezier in the y values evaluated at t: 3(1 - t)t^2 × 1 + t^3 × 1 =
    // 0.140625 + 0.015625 at t = 0.25, and 0.375 + 0.125 = 0.5 at t = 0.5.
    EXPECT_FLOAT_EQ(CCTweenFunction::tweenTo(0.25f, kCCTweenCustom, params, 8), 0.15625f);
}

TEST(ArmatureTweenTest, CustomCurveWithFewerThanEightValuesIsLinearAndReadsNoFurther)
{
    // A heap array of exactly the given size, so that a read past it fails under ASan.
    for (int count = 0; count < 8; ++count) {
        // With count 0 a single element is still allocated, so the pointer is valid, but tweenTo
        // is told there are no values.
        std::unique_ptr<float[]> params(new float[count ? count : 1]);
        // Each value is 5, far from any linear result, so reading even one of them would change
        // the 0.3 expected below.
        for (int i = 0; i < count; ++i)
            params[i] = 5;
        // Exact equality: the linear fallback must return t itself.
        EXPECT_EQ(CCTweenFunction::tweenTo(0.3f, kCCTweenCustom, params.get(), count), 0.3f) << count;
    }
    // A null array with a count of 8 must also fall back to linear instead of being read.
    EXPECT_EQ(CCTweenFunction::tweenTo(0.3f, kCCTweenCustom, nullptr, 8), 0.3f);
}

TEST(ArmatureTweenTest, ElasticPeriodFromTheFirstParameter)
{
    // Without parameters the period is 0.3.
    const float period03[] = {0.3f};
    // With period 0.3 the shift is 0.075: -2^-5 sin((-0.5 - 0.075) 2 pi / 0.3) = -2^-5 sin(-23 pi
    // / 6) = -2^-5 × 0.5 = -0.015625.
    EXPECT_NEAR(CCTweenFunction::tweenTo(0.5f, kCCTweenElasticIn), -0.015625f, 1e-6);
    // Passing 0.3 explicitly must give the identical float, so the default is exactly that period.
    EXPECT_EQ(CCTweenFunction::tweenTo(0.5f, kCCTweenElasticIn), CCTweenFunction::tweenTo(0.5f, kCCTweenElasticIn, period03, 1));
    // Period 0.2: -2^-5 sin((-0.55) * 2 pi / 0.2) = -2^-5 sin(-5.5 pi) = -2^-5.
    const float period02[] = {0.2f};
    EXPECT_NEAR(CCTweenFunction::tweenTo(0.5f, kCCTweenElasticIn, period02, 1), -0.03125f, 1e-6);
    // A zero period is 0.45 for the in-out curve: 2^-2.5 sin((0.25 - 0.1125) 2 pi / 0.45) / 2 + 1.
    const float zero[] = {0};
    EXPECT_NEAR(CCTweenFunction::tweenTo(0.625f, kCCTweenElasticInOut, zero, 1), 1.0830579f, 1e-5);
    // Whatever the period, each elastic curve maps 0 to exactly 0 and 1 to exactly 1.
    for (int id : {kCCTweenElasticIn, kCCTweenElasticOut, kCCTweenElasticInOut}) {
        EXPECT_EQ(CCTweenFunction::tweenTo(0, id, period02, 1), 0);
        EXPECT_EQ(CCTweenFunction::tweenTo(1, id, period02, 1), 1);
    }
}
