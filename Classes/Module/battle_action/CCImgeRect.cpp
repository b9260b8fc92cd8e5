/*
 * Each update of the wipe hands the image the rectangle left by the previous step, then moves the
 * offsets on. initWithDuration reads the image's content size once, turns it into whole sides and
 * works out a per-update step. During an update the offsets grow by that step, the visible sides
 * are recomputed from the full sides, and the offsets are held at the full size. The same fields
 * carry the state from one update to the next, with no use of the elapsed time.
 */
#include "CCImgeRect.h"

#include <cmath>
#include <limits>

#include "SCImage.h"

namespace core2d {

namespace {

constexpr float kUpdatesPerSecond = 30;

// What is left of a side, as a whole number: nothing below 0, and never a value no int holds.
int sideLeft(int full, float offset)
{
    // The subtraction is done in double so that a large int minus a float keeps its precision; an
    // offset that is not a number fails the test and gives 0.
    const double left = static_cast<double>(full) - offset;
    if (!(left > 0))
        return 0;
    return left >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(left);
}

int toSide(float v)
{
    if (!(v > 0))
        return 0;
    return v >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(v);
}

}  // namespace

CCImgeRect::~CCImgeRect() = default;

CCImgeRect* CCImgeRect::create(float duration, VIZeridu::SCImage* image, float mode)
{
    auto* action = new CCImgeRect();
    action->initWithDuration(duration, image, mode);
    return action;
}

bool CCImgeRect::initWithDuration(float duration, VIZeridu::SCImage* target, float wipeMode)
{
    CCActionInterval::initWithDuration(duration);
    image = target;
    // A mode that is not finite becomes -1, which matches no wipe. Finite values are clamped to
    // ±1e9 before the cast so that it cannot overflow an int; 1.7 truncates to 1, the left wipe.
    mode = std::isfinite(wipeMode) ? static_cast<int>(std::fmax(std::fmin(wipeMode, 1e9f), -1e9f)) : -1;
    const CCSize size = image ? image->getContentSize() : CCSize(0, 0);
    fullWidth = visibleWidth = toSide(size.width);
    fullHeight = visibleHeight = toSide(size.height);
    // A 2 s wipe gives 60 updates, so a 120-pixel-high image loses 2 pixels a step and reaches
    // height 0 after 60 steps.
    const float updates = duration * kUpdatesPerSecond;
    // Less than one update's worth of time: the whole side goes at the first step.
    if (updates >= 1 && std::isfinite(updates)) {
        heightStep = static_cast<float>(fullHeight) / updates;
        widthStep = static_cast<float>(fullWidth) / updates;
    } else {
        heightStep = static_cast<float>(fullHeight);
        widthStep = static_cast<float>(fullWidth);
    }
    return true;
}

void CCImgeRect::update(float)
{
    if (!image)
        return;
    // Because the rectangle is set before the step, the first update shows the whole image.
    image->setImage(CCRect(offsetX, offsetY, static_cast<float>(visibleWidth), static_cast<float>(visibleHeight)),
                    false);
    if (mode == kFromTop || mode == kFromBoth) {
        offsetY += heightStep;
        visibleHeight = sideLeft(fullHeight, offsetY);
    }
    if (mode == kFromLeft || mode == kFromBoth) {
        offsetX += widthStep;
        visibleWidth = sideLeft(fullWidth, offsetX);
    }
    // sideLeft already gives 0 past the edge; these clamps only stop the offsets from growing
    // beyond the full sides.
    if (offsetY > static_cast<float>(fullHeight))
        offsetY = static_cast<float>(fullHeight);
    if (offsetX > static_cast<float>(fullWidth))
        offsetX = static_cast<float>(fullWidth);
}

bool CCImgeRect::isDone()
{
    return CCActionInterval::isDone();
}

}  // namespace core2d
