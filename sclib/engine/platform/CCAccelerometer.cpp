/*
 * Holds the single accelerometer and forwards each reading to its delegate after turning the axes
 * to the interface orientation. The reading is kept in a member and passed by pointer, so the next
 * reading overwrites what the delegate was given.
 */
#include "CCAccelerometer.h"

namespace core2d {

CCAccelerometer* CCAccelerometer::sharedAccelerometer()
{
    // Built on the first call and kept until the program exits.
    static CCAccelerometer s_accelerometer;
    return &s_accelerometer;
}

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* pDelegate)
{
    m_pDelegate = pDelegate;
}

void CCAccelerometer::didAccelerate(double x, double y, double z, double timestamp,
                                    ccInterfaceOrientation orientation)
{
    // Without a delegate, the reading is dropped and the stored reading is left unchanged.
    if (!m_pDelegate)
        return;
    m_acceleration.x = x;
    m_acceleration.y = y;
    m_acceleration.z = z;
    m_acceleration.timestamp = timestamp;
    // For example, landscape right with a raw reading of (0.5, 0.2) gives x -0.2 and y 0.5; z and
    // the timestamp pass through unchanged.
    switch (orientation) {
    case kCCInterfaceOrientationPortraitUpsideDown:
        m_acceleration.x = -y;
        m_acceleration.y = -x;
        break;
    case kCCInterfaceOrientationLandscapeRight:
        m_acceleration.x = -y;
        m_acceleration.y = x;
        break;
    case kCCInterfaceOrientationLandscapeLeft:
        m_acceleration.x = y;
        m_acceleration.y = -x;
        break;
    case kCCInterfaceOrientationPortrait:
        break;
    }
    m_pDelegate->didAccelerate(&m_acceleration);
}

}  // namespace core2d
