/*
 * Copies bone poses, sets and reads their colour, and computes the change between two poses field
 * by field.
 */
#include "CCBaseData.h"

#include <initializer_list>

namespace core2d {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void CCBaseData::copy(const CCBaseData* other)
{
    // A null source leaves every field unchanged.
    if (!other)
        return;
    x = other->x;
    y = other->y;
    zOrder = other->zOrder;
    skewX = other->skewX;
    skewY = other->skewY;
    scaleX = other->scaleX;
    scaleY = other->scaleY;
    tweenRotate = other->tweenRotate;
    hasColor = other->hasColor;
    a = other->a;
    r = other->r;
    g = other->g;
    b = other->b;
}

void CCBaseData::subtract(CCBaseData* from, CCBaseData* to, bool limit)
{
    x = to->x - from->x;
    y = to->y - from->y;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;

    // The colour change is kept if any of the three poses has colour, so a change into or out of a
    // coloured frame still carries its channels.
    if (hasColor || from->hasColor || to->hasColor) {
        a = to->a - from->a;
        r = to->r - from->r;
        g = to->g - from->g;
        b = to->b - from->b;
        hasColor = true;
    } else {
        a = r = g = b = 0;
        hasColor = false;
    }

    // Example: going from skewX 3 to skewX -3 gives -6, which is below -pi, so it becomes about
    // 0.28, the short way round.
    if (limit) {
        for (float* skew : {&skewX, &skewY}) {
            if (*skew > kPi)
                *skew -= 2 * kPi;
            if (*skew < -kPi)
                *skew += 2 * kPi;
        }
    }

    // A tweenRotate of 1 adds a full turn to skewX and takes a full turn from skewY.
    if (to->tweenRotate != 0) {
        skewX += to->tweenRotate * 2 * kPi;
        skewY -= to->tweenRotate * 2 * kPi;
    }
}

void CCBaseData::setColor(const ccColor4B& color)
{
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

ccColor4B CCBaseData::getColor()
{
    return ccc4(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
}

}  // namespace core2d
