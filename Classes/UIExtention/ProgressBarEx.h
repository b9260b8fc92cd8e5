// A horizontal gauge of two toolkit progress bars laid over each other: a background bar drawn
// at the gauge's full width and a fill bar whose length follows a value against a maximum.
// Width and maximum are free, so scripts use it for experience, loading and similar gauges.
#pragma once

#include "SCDragNode.h"

namespace VIZeridu {
class SCProgressBar;
}

class ProgressBarEx : public VIZeridu::SCDragNode {
public:
    // The bar type whose gauge is thin, over a type-0 background.
    static constexpr int kThinType = 6;

    ProgressBarEx() = default;
    ~ProgressBarEx() override = default;

    // Made, autoreleased, initialised with the fill's bar type and given the width (design
    // units); null when init fails.
    static ProgressBarEx* newProgressBarEx(int type, int width);
    // The same without a width: the gauge is 1 point wide until one is set.
    static ProgressBarEx* newProgressBarEx(int type);

    using SCDragNode::init;
    // No dragging, no frame; the background bar full, the fill bar empty. A bar whose images
    // are missing is left out, and the gauge then ignores widths and values for it.
    bool init(int type);
    // Design units; 0 keeps the width.
    void setWidth(unsigned int width);
    // The fill covers value / maximum of the width, at most all of it.
    void setValue(unsigned int value);
    // With a maximum of 0 any value above 0 fills the gauge.
    void setMaxValue(unsigned int value) { maxValue = static_cast<float>(value); }

    unsigned int getWidth() const { return width; }
    VIZeridu::SCProgressBar* getFillBar() const { return fillBar; }
    VIZeridu::SCProgressBar* getBackgroundBar() const { return backgroundBar; }

private:
    float barHeight() const;

    VIZeridu::SCProgressBar* fillBar = nullptr;        // child
    VIZeridu::SCProgressBar* backgroundBar = nullptr;  // child
    unsigned int width = 1;                            // points
    float maxValue = 480;
    int barType = 0;
};
