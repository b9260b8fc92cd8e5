// Easing curves of armature key frames: a linear progress between two key frames in, the eased
// progress out. Pure functions, called for every bone every frame.
#pragma once

#include <cstdint>

namespace core2d {

// Curve ids as armature files store them.
enum CCTweenType {
    kCCTweenCustom = -1,
    kCCTweenLinear = 0,
    kCCTweenSineIn,
    kCCTweenSineOut,
    kCCTweenSineInOut,
    kCCTweenQuadIn,
    kCCTweenQuadOut,
    kCCTweenQuadInOut,
    kCCTweenCubicIn,
    kCCTweenCubicOut,
    kCCTweenCubicInOut,
    kCCTweenQuartIn,
    kCCTweenQuartOut,
    kCCTweenQuartInOut,
    kCCTweenQuintIn,
    kCCTweenQuintOut,
    kCCTweenQuintInOut,
    kCCTweenExpoIn,
    kCCTweenExpoOut,
    kCCTweenExpoInOut,
    kCCTweenCircIn,
    kCCTweenCircOut,
    kCCTweenCircInOut,
    kCCTweenElasticIn,
    kCCTweenElasticOut,
    kCCTweenElasticInOut,
    kCCTweenBackIn,
    kCCTweenBackOut,
    kCCTweenBackInOut,
    kCCTweenBounceIn,
    kCCTweenBounceOut,
    kCCTweenBounceInOut,
    kCCTweenMax,
};

// Easing parameters come from a key frame as (values, count); a null array or a count of 0
// means none. The custom curve needs eight values (four x, y control points) and is linear with
// fewer; the elastic curves take their period from the first value.
class CCTweenFunction {
public:
    // An id outside the table takes the sine in-out curve.
    static float tweenTo(float time, int type, const float* easingParams = nullptr, int32_t easingParamCount = 0);

    static float customEase(float time, const float* easingParams, int32_t easingParamCount);
    static float circEaseInOut(float time);
    static float elasticEaseIn(float time, const float* easingParams, int32_t easingParamCount);
    static float elasticEaseOut(float time, const float* easingParams, int32_t easingParamCount);
    static float elasticEaseInOut(float time, const float* easingParams, int32_t easingParamCount);
    static float bounceEaseInOut(float time);
    static float bounceTime(float time);
};

}  // namespace core2d
