/*
 * Makes an autoreleased fade whose every update lowers a stored transparency by the step and
 * pushes it to the image. The value starts at 1 and carries across updates; elapsed time plays no
 * part.
 */
#include "CCSCImageTransparent.h"

#include "SCImage.h"

namespace core2d {

namespace {
constexpr float kFaintest = 0.01f;
}  // namespace

CCSCImageTransparent::~CCSCImageTransparent() = default;

CCSCImageTransparent* CCSCImageTransparent::create(float duration, VIZeridu::SCImage* image, float step)
{
    auto* action = new CCSCImageTransparent();
    action->initWithDuration(duration, image, step);
    action->autorelease();
    return action;
}

bool CCSCImageTransparent::initWithDuration(float duration, VIZeridu::SCImage* target, float by)
{
    CCActionInterval::initWithDuration(duration);
    image = target;
    step = by;
    return true;
}

void CCSCImageTransparent::update(float)
{
    if (!image)
        return;
    transparency -= step;
    // A value below 0 becomes 0.01 rather than 0. With a step of 0.3 the values run 0.7, 0.4, 0.1,
    // then 0.01 from then on.
    if (transparency < 0)
        transparency = kFaintest;
    else if (transparency > 1)
        transparency = 1;
    image->setTransparency(transparency);
}

}  // namespace core2d
