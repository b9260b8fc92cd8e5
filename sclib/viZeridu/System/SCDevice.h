// The screen classes that layout code sizes itself by, the layout scale that follows from the
// class, and the carrier-network question of the socket HTTP client.
#pragma once

#include <cstdint>
#include <functional>

#include "CCGeometry.h"
#include "CCObject.h"

enum {
    SC_DEVICE_TYPE_HD = 0,
    SC_DEVICE_TYPE_800x480 = 1,
    SC_DEVICE_TYPE_960x540 = 2,
    SC_DEVICE_TYPE_1280x720 = 3,
    SC_DEVICE_TYPE_1280x800 = 4,
    SC_DEVICE_TYPE_1136x640 = 5,  // named for scripts; the classification never gives it
    SC_DEVICE_TYPE_MIN = 6,
};

// The class of the window's pixel size, fixed by the first call for the rest of the run.
int currentDeviceType();
// 1, 1.5 or 2 in both x and y, fixed by the first call for the rest of the run.
const core2d::CCPoint& uiScale();

namespace VIZeridu {

class SCDevice : public core2d::CCObject {
public:
    static SCDevice* getSingleton();

    // Whether the connection runs through the carrier's WAP gateway, and if so its proxy.
    // Never on this platform: the outputs are left untouched.
    bool isCMWAP(char* proxyAddress, uint16_t* proxyPort);

    // Where the first classification reads the window size in pixels and the content scale
    // factor; the application installs the director's answers. Without them the window
    // counts as 0 x 0 pixels at factor 1.
    static void setScreenSource(std::function<core2d::CCSize()> pixelSize, std::function<float()> contentScale);
    // Forgets the fixed class and scale, so tests can classify several windows in one run.
    static void resetScreenClassForTesting();
};

}  // namespace VIZeridu
