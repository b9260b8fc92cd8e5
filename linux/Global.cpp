/*
 * Answers the scripts' platform and scale questions through one singleton made on first use and
 * never freed: a fixed platform code, the UI scale, the director's content scale, two bit
 * operations, and font sizes scaled by both scales except on the smallest device type.
 */
#include "Global.h"

#include <algorithm>
#include <cstdint>

#include "CCDirector.h"
#include "SCDevice.h"

using namespace core2d;

namespace {
constexpr int kPlatformCode = 2;
}

Global* Global::getSingleton()
{
    static Global* s_global = new Global();
    return s_global;
}

int Global::getRuningPlatform()
{
    return kPlatformCode;
}

CCPoint Global::scale()
{
    return uiScale();
}

int Global::fontSizeMake(int size)
{
    if (currentDeviceType() == SC_DEVICE_TYPE_MIN)
        return size;
    // Example: 12 at content scale 2 and UI x-scale 1.5 gives 36.
    const double scaled = static_cast<double>(size) * CCDirector::sharedDirector()->getContentScaleFactor() * uiScale().x;
    // Scripts may pass any number; a result beyond int is clamped rather than left undefined.
    return static_cast<int>(std::clamp(scaled, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

float Global::coreScale()
{
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

int Global::Int2And(int a, int b)
{
    return a & b;
}

int Global::Int2OR(int a, int b)
{
    return a | b;
}
