// One accelerometer reading and the interface of its receiver (a layer that enabled it).
#pragma once

namespace core2d {

struct CCAcceleration {
    double x = 0;  // in units of gravity
    double y = 0;
    double z = 0;
    double timestamp = 0;  // seconds
};

class CCAccelerometerDelegate {
public:
    virtual void didAccelerate(CCAcceleration* pAccelerationValue) = 0;
    virtual ~CCAccelerometerDelegate() = default;
};

// How the interface is turned relative to the device; readings are rotated to match.
enum ccInterfaceOrientation {
    kCCInterfaceOrientationPortrait = 0,
    kCCInterfaceOrientationPortraitUpsideDown,
    kCCInterfaceOrientationLandscapeLeft,
    kCCInterfaceOrientationLandscapeRight,
};

}  // namespace core2d
