// What the director decides about the screen, kept below it so that files, textures, nodes and
// grids read it without asking the director: the content scale (pixels per point), the window
// in points, and how to put the director's projection back after drawing off-screen. Only the
// director writes it, whenever it changes one of them.
#pragma once

#include "CCGeometry.h"

namespace core2d {

enum ccDeviceOrientation {
    CCDeviceOrientationPortrait = 0,
};

class CCDisplayMetrics {
public:
    // Pixels per point: 1, or 2 on a scale-2 screen. Loader threads read it too.
    static float getContentScaleFactor();
    // The window in points, and in pixels (points times the content scale).
    static CCSize getWinSize();
    static CCSize getWinSizeInPixels();
    // The eye's distance from the screen in the 3D projection of the current window.
    static float getZEye();
    // The screen is always upright on this platform.
    static int getDeviceOrientation() { return CCDeviceOrientationPortrait; }
    // Applies the director's projection again; nothing before the director has handed it down.
    static void restoreProjection();

    static void setContentScaleFactor(float scaleFactor);
    static void setWinSize(const CCSize& sizeInPoints);
    static void setProjectionRestorer(void (*restore)());
};

}  // namespace core2d
