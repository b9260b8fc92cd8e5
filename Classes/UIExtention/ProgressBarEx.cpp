/*
 * Builds a gauge from a background bar and a fill bar, both children of a frameless drag node that
 * cannot be dragged. Both bars keep the full gauge length in points as their maximum, so a bar's
 * value is the number of points it draws. setWidth sets the background's value and the node's
 * size. setValue turns value / maximum into points of that width for the fill.
 */
#include "ProgressBarEx.h"

#include <algorithm>
#include <cstdint>

#include "SCDevice.h"
#include "SCProgressBar.h"

using namespace core2d;
using VIZeridu::EnumProgressBarType;
using VIZeridu::SCProgressBar;

namespace {

// Both bars count in points of a gauge 480 design units long.
constexpr float kFullLength = 480;
constexpr int kThinBackground = 0;
constexpr int kBackground = 4;

}  // namespace

ProgressBarEx* ProgressBarEx::newProgressBarEx(int type, int width)
{
    ProgressBarEx* bar = newProgressBarEx(type);
    if (bar)
        bar->setWidth(static_cast<unsigned int>(width));
    return bar;
}

ProgressBarEx* ProgressBarEx::newProgressBarEx(int type)
{
    // Autoreleased before init, so on a failed init the pool still releases the object that is
    // dropped here.
    auto* bar = new ProgressBarEx();
    bar->autorelease();
    return bar->init(type) ? bar : nullptr;
}

bool ProgressBarEx::init(int type)
{
    if (!SCDragNode::init())
        return false;
    setDragEnabled(false, false);
    setFrameVisibled(false);
    barType = type;
    const float sx = uiScale().x;
    const float full = kFullLength * sx;
    // The height is 6 design units for the thin type and 14 for every other type, both scaled here
    // by the x scale.
    setContentSize(CCSize(full, (type == kThinType ? 6 : 14) * sx));

    backgroundBar = SCProgressBar::barWithType(
        static_cast<EnumProgressBarType>(type == kThinType ? kThinBackground : kBackground));
    if (backgroundBar) {
        backgroundBar->setMaxValue(static_cast<uint32_t>(full));
        backgroundBar->setValue(static_cast<uint32_t>(full));
        addChild(backgroundBar);
    }
    fillBar = SCProgressBar::barWithType(static_cast<EnumProgressBarType>(type));
    if (fillBar) {
        fillBar->setMaxValue(static_cast<uint32_t>(full));
        fillBar->setValue(0);
        addChild(fillBar);
    }
    return true;
}

float ProgressBarEx::barHeight() const
{
    return (barType == kThinType ? 6 : 14) * uiScale().y;
}

void ProgressBarEx::setWidth(unsigned int w)
{
    if (fillBar && backgroundBar && w != 0) {
        // Converts design units to points and clamps them to the unsigned range; for example, 200
        // at an x scale of 1.5 gives 300 points.
        const double points = static_cast<double>(w) * uiScale().x;
        width = static_cast<unsigned int>(std::min(points, static_cast<double>(UINT32_MAX)));
        backgroundBar->setValue(width);
    }
    setContentSize(CCSize(static_cast<float>(width), barHeight()));
}

void ProgressBarEx::setValue(unsigned int v)
{
    if (!fillBar)
        return;
    // An empty maximum would divide by zero: any value then fills the gauge, none leaves it.
    const double share = maxValue > 0 ? v / static_cast<double>(maxValue) : (v > 0 ? 1.0 : 0.0);
    // Example: width 300 points, maximum 480, value 240 gives a share of 0.5 and a fill of 150
    // points; a value of 960 gives 600, which is held at 300.
    const double length = std::min(static_cast<double>(width), width * share);
    fillBar->setValue(static_cast<uint32_t>(length));
}
