// Script constants of the Core2d module that no engine enumeration of this code base holds:
// device orientations (the view here never rotates) and the sides a transition enters from.
#pragma once

namespace core2d_script {

enum {
    kCCDeviceOrientationPortrait = 0,
    kCCDeviceOrientationPortraitUpsideDown = 1,
    kCCDeviceOrientationLandscapeLeft = 2,
    kCCDeviceOrientationLandscapeRight = 3,
};

// Up and down share the values of left and right: a transition reads them per axis.
enum {
    kOrientationLeftOver = 0,
    kOrientationRightOver = 1,
    kOrientationUpOver = 0,
    kOrientationDownOver = 1,
};

}  // namespace core2d_script
