// A picture of the outgoing scene is wiped away by a sweeping hand, counter-clockwise or
// clockwise, uncovering the incoming scene below.
#pragma once

#include "CCProgressTimer.h"
#include "CCTransition.h"

namespace core2d {

// The tag of the sweeping node.
constexpr int kSceneRadial = 0xC001;

class CCTransitionRadialCCW : public CCTransitionScene {
public:
    static CCTransitionRadialCCW* transitionWithDuration(float t, CCScene* scene);
    void onEnter() override;
    void onExit() override;
    void sceneOrder() override;

protected:
    virtual CCProgressTimerType radialType();
};

class CCTransitionRadialCW : public CCTransitionRadialCCW {
public:
    static CCTransitionRadialCW* transitionWithDuration(float t, CCScene* scene);

protected:
    CCProgressTimerType radialType() override;
};

}  // namespace core2d
