/*
 * Classifies the window by its pixel size, then derives the layout scale from that class. Each
 * result is computed once and cached in one function-local ScreenClass. setScreenSource supplies
 * the size and content-scale sources, and resetScreenClassForTesting clears the cache. uiScale
 * calls currentDeviceType itself, so whichever of the two runs first fixes the class.
 */
#include "SCDevice.h"

using core2d::CCPoint;
using core2d::CCSize;

namespace {

struct ScreenClass {
    std::function<CCSize()> pixelSize;
    std::function<float()> contentScale;
    bool typeSet = false;
    int type = SC_DEVICE_TYPE_MIN;
    bool bCaculated = false;  // the scale has been computed
    CCPoint scale{1, 1};
};

ScreenClass& screen()
{
    static ScreenClass s;
    return s;
}

int classify(float w, float h)
{
    // Rows are checked from largest to smallest, and both sides must reach a row's bounds. For
    // example, 1024 x 768 misses 1280 but meets 960 x 640, so it is HD, while 960 x 600 falls
    // through to 960x540.
    if (w >= 1280 && h >= 800)
        return SC_DEVICE_TYPE_1280x800;
    if (w >= 1280 && h >= 720)
        return SC_DEVICE_TYPE_1280x720;
    if (w >= 960 && h >= 640)
        return SC_DEVICE_TYPE_HD;
    if (w >= 960 && h >= 540)
        return SC_DEVICE_TYPE_960x540;
    if (w >= 800 && h >= 480)
        return SC_DEVICE_TYPE_800x480;
    return SC_DEVICE_TYPE_MIN;
}

}  // namespace

int currentDeviceType()
{
    ScreenClass& s = screen();
    if (!s.typeSet) {
        // The flag is set on this first call, so sources installed later are not read until a
        // reset.
        s.typeSet = true;
        const CCSize size = s.pixelSize ? s.pixelSize() : CCSize();
        s.type = classify(size.width, size.height);
    }
    return s.type;
}

const CCPoint& uiScale()
{
    ScreenClass& s = screen();
    if (!s.bCaculated) {
        s.bCaculated = true;
        switch (currentDeviceType()) {
        case SC_DEVICE_TYPE_HD: {
            // A retina phone draws its 960 x 640 pixels as 480 x 320 points already.
            const float factor = s.contentScale ? s.contentScale() : 1.0f;
            // A factor of exactly 2 gives 1, and any other factor, such as 1, gives 2.
            s.scale = factor == 2.0f ? CCPoint(1, 1) : CCPoint(2, 2);
            break;
        }
        case SC_DEVICE_TYPE_800x480:
        case SC_DEVICE_TYPE_960x540:
            s.scale = CCPoint(1.5f, 1.5f);
            break;
        case SC_DEVICE_TYPE_MIN:
            s.scale = CCPoint(1, 1);
            break;
        default:
            // 1280x720 and 1280x800 arrive here and get 2.
            s.scale = CCPoint(2, 2);
            break;
        }
    }
    return s.scale;
}

namespace VIZeridu {

SCDevice* SCDevice::getSingleton()
{
    static SCDevice* instance = new SCDevice();
    return instance;
}

bool SCDevice::isCMWAP(char*, uint16_t*) { return false; }

void SCDevice::setScreenSource(std::function<CCSize()> pixelSize, std::function<float()> contentScale)
{
    screen().pixelSize = std::move(pixelSize);
    screen().contentScale = std::move(contentScale);
}

void SCDevice::resetScreenClassForTesting()
{
    // Only the cached results are cleared; the installed sources stay.
    ScreenClass& s = screen();
    s.typeSet = false;
    s.type = SC_DEVICE_TYPE_MIN;
    s.bCaculated = false;
    s.scale = CCPoint(1, 1);
}

}  // namespace VIZeridu
