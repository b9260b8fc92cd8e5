// The marquee tip: a text box that slides across its parent once, spends its remaining passes
// standing at the end, and then removes itself. It answers as a label to kind tests.
#pragma once

#include <cstdint>

#include "SCTextBox.h"

namespace VIZeridu {

class SCScrollTip : public SCTextBox {
    SC_DECLARE_RUNTIME_CLASS(SCScrollTip)

public:
    SCScrollTip() = default;
    ~SCScrollTip() override = default;

    // One pass of 2 s.
    static SCScrollTip* boxWithWidthHeightFont(unsigned int width, unsigned int height, const char* fontName,
                                               float fontSize);

    // Effective for passes started later.
    void setCost(float seconds) { cost = seconds; }
    void setRepeatTimes(uint8_t times) { repeatTimes = times; }
    float getCost() const { return cost; }
    uint8_t getRepeatTimes() const { return repeatTimes; }

    // Starts the passes (with none, the tip leaves at the next tick), then anchors the tip at
    // its top-left corner.
    void onEnter() override;

private:
    // A pass moves the tip to its own width left of the parent's edge; without passes left the
    // tip leaves its parent.
    void runScrollAction();
    void repeatUntilAction();
    void leaveParent(float dt);

    uint8_t repeatTimes = 1;  // passes still to run
    float cost = 2.0f;        // seconds a pass takes
};

}  // namespace VIZeridu
