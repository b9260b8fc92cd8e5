/*
 * Implements the camera actions, chiefly an orbit that moves the eye of the node's camera over a
 * sphere. initWithDuration stores the start angles in degrees and converts the deltas to radians
 * at once. startWithTarget reads the camera's current eye in spherical form, fills any NaN radius
 * or angle from it, and converts the start angles. Each update then interpolates radius and both
 * angles linearly in time and writes the eye back in Cartesian form.
 */
#include "CCActionCamera.h"

#include <cfloat>
#include <cmath>

#include "CCActionComposite.h"
#include "CCActionSupport.h"
#include "CCCamera.h"
#include "CCNode.h"

namespace core2d {

namespace {

// Pi and the degree-radian factors, kept as float to match the float trigonometry below.
constexpr float kPi = 3.1415927f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

// -- CCActionCamera --

CCObject* CCActionCamera::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCActionCamera> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    return copy.object();
}

CCFiniteTimeAction* CCActionCamera::reverse()
{
    return CCReverseTime::actionWithAction(ccAutoreleasedCopy(this));
}

// -- CCOrbitCamera --

CCOrbitCamera* CCOrbitCamera::actionWithDuration(float t, float radius, float deltaRadius, float angleZ,
                                                 float deltaAngleZ, float angleX, float deltaAngleX)
{
    CCOrbitCamera* action = new CCOrbitCamera();
    return ccAutoreleasedIf(action,
                            action->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

bool CCOrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                     float angleX, float deltaAngleX)
{
    if (!CCActionInterval::initWithDuration(t))
        return false;
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    // Deltas are converted here; the start angles wait for startWithTarget, where a NaN may still
    // be replaced.
    m_fRadDeltaZ = deltaAngleZ * kRadiansPerDegree;
    m_fRadDeltaX = deltaAngleX * kRadiansPerDegree;
    return true;
}

CCObject* CCOrbitCamera::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCOrbitCamera> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ, m_fAngleX,
                           m_fDeltaAngleX);
    return copy.object();
}

void CCOrbitCamera::startWithTarget(CCNode* pTarget)
{
    // Runs first so that sphericalRadius reads this target's camera.
    CCActionInterval::startWithTarget(pTarget);
    float r = 0;
    float zenith = 0;
    float azimuth = 0;
    sphericalRadius(&r, &zenith, &azimuth);
    if (std::isnan(m_fRadius))
        m_fRadius = r;
    if (std::isnan(m_fAngleZ))
        m_fAngleZ = zenith * kDegreesPerRadian;
    if (std::isnan(m_fAngleX))
        m_fAngleX = azimuth * kDegreesPerRadian;
    m_fRadZ = m_fAngleZ * kRadiansPerDegree;
    m_fRadX = m_fAngleX * kRadiansPerDegree;
}

void CCOrbitCamera::update(float time)
{
    if (!m_pTarget)
        return;
    // Example: radius 1, angle z 0, delta z 180 and angle x 0 give za = pi/2 and xa = 0 at time
    // 0.5, so the eye sits at (zEye, 0, 0).
    const float r = (m_fRadius + m_fDeltaRadius * time) * CCCamera::getZEye();
    const float za = m_fRadZ + m_fRadDeltaZ * time;
    const float xa = m_fRadX + m_fRadDeltaX * time;
    m_pTarget->getCamera()->setEyeXYZ(m_fCenterXOrig + r * sinf(za) * cosf(xa),
                                      m_fCenterYOrig + r * sinf(za) * sinf(xa), m_fCenterZOrig + r * cosf(za));
}

void CCOrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth)
{
    float ex, ey, ez, cx, cy, cz;
    CCCamera* camera = m_pTarget->getCamera();
    camera->getEyeXYZ(&ex, &ey, &ez);
    camera->getCenterXYZ(&cx, &cy, &cz);
    const float x = ex - cx;
    const float y = ey - cy;
    const float z = ez - cz;
    float r = sqrtf(x * x + y * y + z * z);
    float s = sqrtf(x * x + y * y);
    // An eye on the z axis gives s = 0; the epsilon keeps y / s at 0, so the azimuth comes out 0
    // rather than NaN.
    if (s == 0)
        s = FLT_EPSILON;
    if (r == 0)
        r = FLT_EPSILON;
    *zenith = acosf(z / r);
    *azimuth = x < 0 ? kPi - asinf(y / s) : asinf(y / s);
    *newRadius = r / CCCamera::getZEye();
}

}  // namespace core2d
