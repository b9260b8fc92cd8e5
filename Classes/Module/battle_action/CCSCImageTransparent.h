// An action that fades an image widget one step a frame while it runs: each update takes the
// step off the transparency, never below 0.01 nor above 1 (a negative step brightens).
#pragma once

#include "CCActionInterval.h"

namespace VIZeridu {
class SCImage;
}  // namespace VIZeridu

namespace core2d {

class CCSCImageTransparent : public CCActionInterval {
public:
    ~CCSCImageTransparent() override;

    // Autoreleased. The image is not retained: it is the action's own target or stays with it.
    static CCSCImageTransparent* create(float duration, VIZeridu::SCImage* image, float step);
    bool initWithDuration(float duration, VIZeridu::SCImage* image, float step);
    using CCActionInterval::initWithDuration;

    // Once per frame, whatever the time: nothing without an image.
    void update(float time) override;

    float getTransparency() const { return transparency; }

protected:
    VIZeridu::SCImage* image = nullptr;
    float step = 0;
    float transparency = 1.0f;
};

}  // namespace core2d
