// The pose of a bone: position, drawing order, skew (which carries the rotation), scale and an
// optional colour. Bones keep it as their bind pose, key frames as the pose they reach, sprite
// displays as their placement on the bone, and tweens as the change between two key frames.
#pragma once

#include <cstdint>

#include "CCObject.h"
#include "ccTypes.h"

namespace core2d {

class CCBaseData : public CCObject {
public:
    CCBaseData() = default;
    ~CCBaseData() override = default;

    using CCObject::copy;
    // Takes every field of the table below from other.
    virtual void copy(const CCBaseData* other);
    // Makes this the change from `from` to `to`. With limit the skew changes take the short
    // way round (one correction into -pi..pi); whole turns of `to` are added after that.
    virtual void subtract(CCBaseData* from, CCBaseData* to, bool limit);
    // Channels only; hasColor stays as it is.
    virtual void setColor(const ccColor4B& color);
    virtual ccColor4B getColor();

    float x = 0;
    float y = 0;
    int32_t zOrder = 0;
    // Radians; equal skews are a rotation.
    float skewX = 0;
    float skewY = 0;
    float scaleX = 1;
    float scaleY = 1;
    // Extra whole turns added when tweening towards this pose.
    float tweenRotate = 0;
    bool hasColor = false;
    // 255 is full; deltas between poses may be negative.
    int32_t a = 255;
    int32_t r = 255;
    int32_t g = 255;
    int32_t b = 255;
};

}  // namespace core2d
