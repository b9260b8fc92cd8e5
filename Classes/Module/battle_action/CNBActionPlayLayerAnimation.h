// A battle action that shows layered frame animations on a unit in place of its own layers,
// and gives the unit back its layers, frame rate, layered mode and display call-backs when it
// stops. One that does not loop ends when the animation has played once.
#pragma once

#include "CNBAction.h"

namespace core2d {
class CCArray;
}

class CNBActionPlayLayerAnimation : public CNBActionInterval {
public:
    // Layers 0 to 19 of the unit are put aside and put back.
    static constexpr int kSavedLayers = 20;

    CNBActionPlayLayerAnimation() { type = kPlayLayerAnimation; }
    ~CNBActionPlayLayerAnimation() override;

    // layers: LayerAnimation records (retained).
    bool initWithAnimations(core2d::CCArray* layers, bool loop, float fps);
    // Called whenever the unit shows another frame; the callee is not retained.
    void selectframeCall(core2d::CCObject* callee, core2d::SEL_CallFunc selector);
    bool getLoop() const { return loop; }

    // A null unit starts nothing.
    void startWithTarget(CFighter* unit) override;
    bool isDone() override;
    void stop() override;
    // The unit's display-end call-back: the animation has played once.
    void onPlayAnimationCompleted(core2d::CCObject* sender);

private:
    core2d::CCArray* layers = nullptr;  // retained; after the start, the unit's own layers
    bool loop = false;
    float fps = 0;
    bool finished = false;
    // The unit's display state before the start.
    float savedFps = 0;
    bool savedLayered = false;
    core2d::CCObject* savedBeginTarget = nullptr;
    core2d::SEL_CallFuncO savedBeginSelector = nullptr;
    core2d::CCObject* savedEndTarget = nullptr;
    core2d::SEL_CallFuncO savedEndSelector = nullptr;
    core2d::CCObject* frameCallee = nullptr;
    core2d::SEL_CallFunc frameSelector = nullptr;
    int lastFrame = 0;
};
