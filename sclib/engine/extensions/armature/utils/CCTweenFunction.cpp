/*
 * Maps a progress value t through the easing curve selected by type. Each in-out variant doubles t
 * and joins an ease-in half to a mirrored ease-out half at t=0.5. The elastic and custom curves
 * read optional parameters. Any type without its own case, including unknown values, uses the sine
 * in-out curve.
 */
#include "CCTweenFunction.h"

#include <cmath>

namespace core2d {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
// The elastic period used when no parameters are given.
constexpr float kDefaultPeriod = 0.3f;

float exp2f_(float x)
{
    return std::pow(2.0f, x);
}

float period(const float* params, int32_t count)
{
    // Only the first parameter is read, and only when the array exists and count is positive.
    return params && count > 0 ? params[0] : kDefaultPeriod;
}

float quadInOut(float t)
{
    float u = t * 2;
    if (u < 1)
        return 0.5f * u * u;
    // The second half mirrors the first. For t=0.75: u=0.5, which gives -0.5·(0.5·-1.5-1)=0.875.
    u -= 1;
    return -0.5f * (u * (u - 2) - 1);
}

float cubicInOut(float t)
{
    float u = t * 2;
    if (u < 1)
        return 0.5f * u * u * u;
    // Shifting u by 2 makes u run from -1 to 0 over the second half. For t=0.75: u=-0.5, which
    // gives 0.5·(-0.125+2)=0.9375.
    u -= 2;
    return 0.5f * (u * u * u + 2);
}

float quartInOut(float t)
{
    float u = t * 2;
    if (u < 1)
        return 0.5f * u * u * u * u;
    u -= 2;
    return -0.5f * (u * u * u * u - 2);
}

float quintInOut(float t)
{
    float u = t * 2;
    if (u < 1)
        return 0.5f * u * u * u * u * u;
    u -= 2;
    return 0.5f * (u * u * u * u * u + 2);
}

float expoInOut(float t)
{
    const float u = t * 2;
    // The halves meet at t=0.5, where both give 0.5. At t=0 this gives 0.5·2^-10, not exactly 0.
    if (u < 1)
        return 0.5f * exp2f_(10 * (u - 1));
    return 0.5f * (2 - exp2f_(-10 * (u - 1)));
}

float backInOut(float t)
{
    float u = t * 2;
    if (u < 1)
        return 0.5f * u * u * (3.5949094f * u - 2.5949094f);
    u -= 2;
    return 0.5f * u * u * (3.5949094f * u + 2.5949094f) + 1;
}

}  // namespace

float CCTweenFunction::tweenTo(float t, int type, const float* params, int32_t count)
{
    switch (type) {
    case kCCTweenCustom:
        return customEase(t, params, count);
    case kCCTweenLinear:
        return t;
    case kCCTweenSineIn:
        return 1 - std::cos(t * kHalfPi);
    case kCCTweenSineOut:
        return std::sin(t * kHalfPi);
    case kCCTweenQuadIn:
        return t * t;
    case kCCTweenQuadOut:
        return -t * (t - 2);
    case kCCTweenQuadInOut:
        return quadInOut(t);
    case kCCTweenCubicIn:
        return t * t * t;
    case kCCTweenCubicOut: {
        const float v = t - 1;
        return v * v * v + 1;
    }
    case kCCTweenCubicInOut:
        return cubicInOut(t);
    case kCCTweenQuartIn:
        return t * t * t * t;
    case kCCTweenQuartOut: {
        const float v = t - 1;
        return -(v * v * v * v - 1);
    }
    case kCCTweenQuartInOut:
        return quartInOut(t);
    case kCCTweenQuintIn:
        return t * t * t * t * t;
    case kCCTweenQuintOut: {
        const float v = t - 1;
        return v * v * v * v * v + 1;
    }
    case kCCTweenQuintInOut:
        return quintInOut(t);
    case kCCTweenExpoIn:
        return t == 0 ? 0 : exp2f_(10 * (t - 1)) - 0.001f;
    case kCCTweenExpoOut:
        // t=1 is returned as exactly 1, because the formula alone would give 1-2^-10.
        return t == 1 ? 1 : 1 - exp2f_(-10 * t);
    case kCCTweenExpoInOut:
        return expoInOut(t);
    case kCCTweenCircIn:
        // The square root is taken in double precision. For t=0.6: sqrt(0.64)=0.8, so the result
        // is 0.2.
        return -static_cast<float>(std::sqrt(1.0 - t * t) - 1);
    case kCCTweenCircOut: {
        const float v = t - 1;
        return static_cast<float>(std::sqrt(1.0 - v * v));
    }
    case kCCTweenCircInOut:
        return circEaseInOut(t);
    case kCCTweenElasticIn:
        return elasticEaseIn(t, params, count);
    case kCCTweenElasticOut:
        return elasticEaseOut(t, params, count);
    case kCCTweenElasticInOut:
        return elasticEaseInOut(t, params, count);
    case kCCTweenBackIn:
        // 2.70158 is 1 plus the overshoot 1.70158, so the curve dips below zero early. For t=0.5
        // it gives about -0.088.
        return t * t * (2.70158f * t - 1.70158f);
    case kCCTweenBackOut: {
        const float v = t - 1;
        return v * v * (2.70158f * v + 1.70158f) + 1;
    }
    case kCCTweenBackInOut:
        return backInOut(t);
    case kCCTweenBounceIn:
        // Bounce-in is bounce-out reflected through both axes.
        return 1 - bounceTime(1 - t);
    case kCCTweenBounceOut:
        return bounceTime(t);
    case kCCTweenBounceInOut:
        return bounceEaseInOut(t);
    case kCCTweenSineInOut:
    default:
        return -0.5f * (std::cos(kPi * t) - 1);
    }
}

float CCTweenFunction::customEase(float t, const float* params, int32_t count)
{
    // Only the y values of the four control points shape the curve.
    if (!params || count < 8)
        return t;
    const float s = 1 - t;
    return params[1] * s * s * s + 3 * params[3] * t * s * s + 3 * params[5] * t * t * s + params[7] * t * t * t;
}

float CCTweenFunction::circEaseInOut(float t)
{
    float u = t * 2;
    if (u < 1)
        return -0.5f * static_cast<float>(std::sqrt(1.0 - u * u) - 1);
    u -= 2;
    return 0.5f * static_cast<float>(std::sqrt(1.0 - u * u) + 1);
}

float CCTweenFunction::elasticEaseIn(float t, const float* params, int32_t count)
{
    // The endpoints are returned exactly, because the sine term does not land on 0 or 1 there.
    if (t == 0 || t == 1)
        return t;
    const float p = period(params, count);
    // The phase shift is a quarter period; with the default period 0.3 it is 0.075.
    const float s = p / 4;
    const float v = t - 1;
    return -exp2f_(10 * v) * std::sin((v - s) * kPi * 2 / p);
}

float CCTweenFunction::elasticEaseOut(float t, const float* params, int32_t count)
{
    if (t == 0 || t == 1)
        return t;
    const float p = period(params, count);
    const float s = p / 4;
    return exp2f_(-10 * t) * std::sin((t - s) * kPi * 2 / p) + 1;
}

float CCTweenFunction::elasticEaseInOut(float t, const float* params, int32_t count)
{
    if (t == 0 || t == 1)
        return t;
    float p = period(params, count);
    if (p == 0)
        p = 0.45f;
    const float s = p / 4;
    // w runs from -1 to 1, so the sign of w selects the half.
    const float w = t * 2 - 1;
    if (w < 0)
        return -0.5f * exp2f_(10 * w) * std::sin((w - s) * kPi * 2 / p);
    return exp2f_(-10 * w) * std::sin((w - s) * kPi * 2 / p) * 0.5f + 1;
}

float CCTweenFunction::bounceEaseInOut(float t)
{
    // The first half is bounce-in squeezed into [0,0.5]; the second half is bounce-out squeezed
    // into [0.5,1].
    if (t < 0.5f)
        return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

float CCTweenFunction::bounceTime(float t)
{
    // Four parabolas, each with curvature 7.5625 (2.75 squared), meet at 1/2.75, 2/2.75 and
    // 2.5/2.75. Their low points are 0.75, 0.9375 and 0.984375. At t=1/2.75 both neighbouring
    // pieces give 1, and the last piece reaches exactly 1 at t=1.
    if (t < 1 / 2.75) {
        return 7.5625f * t * t;
    } else if (t < 2 / 2.75) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    } else if (t < 2.5 / 2.75) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace core2d
