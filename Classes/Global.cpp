/*
 * Process-wide helpers for scripts: a fixed platform code, UI and content scaling, and integer bit
 * operations. They sit on a singleton that is cleared by purge or by its own destructor.
 */
#include "Global.h"

#include <algorithm>
#include <cstdint>

#include "CCDirector.h"
#include "SCDevice.h"

using namespace core2d;

namespace {
constexpr unsigned int kPlatformCode = 2;
}

Global* Global::_singleton = nullptr;

Global* Global::getSingleton()
{
    if (!_singleton)
        _singleton = new Global();
    return _singleton;
}

void Global::purgeSingleton()
{
    CC_SAFE_RELEASE_NULL(_singleton);
}

Global::~Global()
{
    if (_singleton == this)
        _singleton = nullptr;
}

unsigned int Global::getRuningPlatform()
{
    return kPlatformCode;
}

CCPoint Global::scale()
{
    return uiScale();
}

int Global::fontSizeMake(int size)
{
    // On the minimum device type, sizes are returned unscaled.
    if (currentDeviceType() == SC_DEVICE_TYPE_MIN)
        return size;
    // Size 12 with content scale 2 and UI x-scale 1.5 gives 36; fractions truncate toward zero.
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
