// Interval actions that move the eye of their node's camera: CCOrbitCamera swings it along a
// sphere around the camera's centre (the flip transitions turn scenes in 3D with it). Only the
// eye is written; nothing is restored when the action stops.
#pragma once

#include "CCActionInterval.h"

namespace core2d {

class CCActionCamera : public CCActionInterval {
public:
    // Tag and duration only.
    CCObject* copyWithZone(CCZone* pZone) override;
    // Runs a copy backwards, so that an action and its reverse can run at the same time.
    CCFiniteTimeAction* reverse() override;

protected:
    // The camera at start; the orbit leaves them at 0 and orbits about the origin.
    float m_fCenterXOrig = 0, m_fCenterYOrig = 0, m_fCenterZOrig = 0;
    float m_fEyeXOrig = 0, m_fEyeYOrig = 0, m_fEyeZOrig = 0;
    float m_fUpXOrig = 0, m_fUpYOrig = 0, m_fUpZOrig = 0;
};

// Radii are in units of the camera's eye distance (CCCamera::getZEye()), angles in degrees:
// angle z from the z axis, angle x about the z axis from the x axis. A NaN radius or angle
// continues from where the camera is when the action starts.
class CCOrbitCamera : public CCActionCamera {
public:
    static CCOrbitCamera* actionWithDuration(float t, float radius, float deltaRadius, float angleZ,
                                             float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                          float deltaAngleX);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

    // The eye of the target's camera relative to its centre: radius in eye-distance units,
    // zenith and azimuth in radians.
    void sphericalRadius(float* newRadius, float* zenith, float* azimuth);

protected:
    float m_fRadius = 0;
    float m_fDeltaRadius = 0;
    float m_fAngleZ = 0;
    float m_fDeltaAngleZ = 0;
    float m_fAngleX = 0;
    float m_fDeltaAngleX = 0;
    float m_fRadZ = 0;
    float m_fRadDeltaZ = 0;
    float m_fRadX = 0;
    float m_fRadDeltaX = 0;
};

}  // namespace core2d
