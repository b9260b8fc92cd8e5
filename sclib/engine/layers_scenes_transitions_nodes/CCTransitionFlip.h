// Transitions that turn the scenes over in 3D with orbit-camera actions: the outgoing scene
// turns away for the first half, the incoming one turns in for the second. X turns about the
// vertical axis, Y about the horizontal one, angular about a diagonal; the zoom kinds also
// shrink the scenes to half size while they turn.
#pragma once

#include "CCTransition.h"

namespace core2d {

class CCTransitionFlipX : public CCTransitionSceneOriented {
public:
    static CCTransitionFlipX* transitionWithDuration(float t, CCScene* scene, tOrientation o = kOrientationRightOver);
    void onEnter() override;
};

class CCTransitionFlipY : public CCTransitionSceneOriented {
public:
    static CCTransitionFlipY* transitionWithDuration(float t, CCScene* scene, tOrientation o = kOrientationUpOver);
    void onEnter() override;
};

class CCTransitionFlipAngular : public CCTransitionSceneOriented {
public:
    static CCTransitionFlipAngular* transitionWithDuration(float t, CCScene* scene,
                                                           tOrientation o = kOrientationRightOver);
    void onEnter() override;
};

class CCTransitionZoomFlipX : public CCTransitionSceneOriented {
public:
    static CCTransitionZoomFlipX* transitionWithDuration(float t, CCScene* scene,
                                                         tOrientation o = kOrientationRightOver);
    void onEnter() override;
};

class CCTransitionZoomFlipY : public CCTransitionSceneOriented {
public:
    static CCTransitionZoomFlipY* transitionWithDuration(float t, CCScene* scene, tOrientation o = kOrientationUpOver);
    void onEnter() override;
};

class CCTransitionZoomFlipAngular : public CCTransitionSceneOriented {
public:
    static CCTransitionZoomFlipAngular* transitionWithDuration(float t, CCScene* scene,
                                                               tOrientation o = kOrientationRightOver);
    void onEnter() override;
};

}  // namespace core2d
