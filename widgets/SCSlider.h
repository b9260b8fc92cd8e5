// The scroll indicator bar of a scroll box: 2.5 points thick, two end caps of 2 points and a
// stretched middle from the `kernal` slider images, with a length between 4 points and the
// window size that can be set at once or animated frame by frame.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCTile;

class SCSlider : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCSlider)

public:
    enum SliderType { SliderHorizontal = 0, SliderVertical = 1 };

    SCSlider();
    ~SCSlider() override;

    // The base widget, then the three tiles of the type; false at the first image that cannot
    // be resolved or loaded (the tiles made before it stay, and the bar then draws nothing).
    bool initWithType(SliderType type);

    // The length along the bar's axis in points, held to [4, window size].
    void setSize(float length);
    // Moves the length to target over duration seconds, one step a frame; the last step lands
    // on the (held) target exactly.
    void runActionToSize(float target, float duration);
    // Along the bar's axis, in points.
    float getLength();
    int getSliderType() const { return sliderType; }

    // Also lays the tiles over the new size.
    void setContentSize(const core2d::CCSize& size) override;
    void update(float dt) override;
    void draw() override;

private:
    void releaseTiles();

    core2d::CCRefPtr<SCTile> upTile;
    core2d::CCRefPtr<SCTile> midTile;
    core2d::CCRefPtr<SCTile> downTile;
    int32_t sliderType = SliderVertical;
    float sizeDelta = 0;     // length still to lose in a running animation
    float sizeDuration = 0;  // its remaining seconds
    float sizeTarget = 0;    // where it ends
};

}  // namespace VIZeridu
