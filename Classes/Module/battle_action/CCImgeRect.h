// An action that wipes an image widget away by showing less of its texture each frame: from
// the top down (mode 0), from the left (mode 1) or both (mode 2), at a pace that takes the
// action's duration at 30 updates a second. Other modes change nothing.
#pragma once

#include "CCActionInterval.h"

namespace VIZeridu {
class SCImage;
}  // namespace VIZeridu

namespace core2d {

class CCImgeRect : public CCActionInterval {
public:
    enum { kFromTop = 0, kFromLeft = 1, kFromBoth = 2 };

    ~CCImgeRect() override;

    // The caller owns the one reference (not autoreleased). The image is not retained.
    static CCImgeRect* create(float duration, VIZeridu::SCImage* image, float mode);
    // Takes the image's size as the whole and the mode as an int; a duration of 0 or less wipes
    // at the first update.
    bool initWithDuration(float duration, VIZeridu::SCImage* image, float mode);
    using CCActionInterval::initWithDuration;

    // One step a call, whatever the time: shows the part left by the previous step, then
    // shrinks it.
    void update(float time) override;
    bool isDone() override;

    int getVisibleWidth() const { return visibleWidth; }
    int getVisibleHeight() const { return visibleHeight; }
    float getOffsetX() const { return offsetX; }
    float getOffsetY() const { return offsetY; }
    float getHeightStep() const { return heightStep; }
    float getWidthStep() const { return widthStep; }

protected:
    VIZeridu::SCImage* image = nullptr;
    int mode = 0;
    int visibleWidth = 0;
    int visibleHeight = 0;
    int fullWidth = 0;
    int fullHeight = 0;
    float heightStep = 0;
    float widthStep = 0;
    float offsetY = 0;
    float offsetX = 0;
};

}  // namespace core2d
