// The shared accelerometer: one delegate at a time receives readings. A PC has no sensor, so
// readings come only through didAccelerate (tests and any future input source call it).
#pragma once

#include "CCAccelerometerDelegate.h"

namespace core2d {

class CCAccelerometer {
public:
    static CCAccelerometer* sharedAccelerometer();

    // Replaces any earlier delegate; null stops delivery.
    void setDelegate(CCAccelerometerDelegate* pDelegate);
    CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }

    // One raw reading from the device, turned to the interface orientation and handed on.
    void didAccelerate(double x, double y, double z, double timestamp,
                       ccInterfaceOrientation orientation = kCCInterfaceOrientationPortrait);

private:
    CCAccelerometer() = default;
    CCAccelerometerDelegate* m_pDelegate = nullptr;
    CCAcceleration m_acceleration;
};

}  // namespace core2d
