// Script constants of the Core2d module that no engine enumeration of this code base holds:
// device orientations (the view here never rotates).
#pragma once

namespace core2d_script {

enum {
    kCCDeviceOrientationPortrait = 0,
    kCCDeviceOrientationPortraitUpsideDown = 1,
    kCCDeviceOrientationLandscapeLeft = 2,
    kCCDeviceOrientationLandscapeRight = 3,
};

}  // namespace core2d_script
