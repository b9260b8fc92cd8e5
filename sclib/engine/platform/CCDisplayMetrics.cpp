/*
 * Stores the screen values the director publishes in file-scope variables and serves them through
 * static accessors. Pixel size and eye distance are derived on every call from the stored point
 * size and scale. Only the scale is atomic, because loader threads read it.
 */
#include "CCDisplayMetrics.h"

#include <atomic>

namespace core2d {

namespace {

std::atomic<float> s_contentScaleFactor{1.0f};
// Written and read on the main thread only, like the director that writes them.
CCSize s_winSizeInPoints;
void (*s_restoreProjection)() = nullptr;

}  // namespace

float CCDisplayMetrics::getContentScaleFactor()
{
    return s_contentScaleFactor.load(std::memory_order_relaxed);
}

CCSize CCDisplayMetrics::getWinSize()
{
    return s_winSizeInPoints;
}

CCSize CCDisplayMetrics::getWinSizeInPixels()
{
    const float scale = getContentScaleFactor();
    return CCSize(s_winSizeInPoints.width * scale, s_winSizeInPoints.height * scale);
}

float CCDisplayMetrics::getZEye()
{
    // For example, a window 480 pixels high gives about 415.
    return getWinSizeInPixels().height / 1.1566f;
}

void CCDisplayMetrics::restoreProjection()
{
    // Until a restorer is set, this does nothing.
    if (s_restoreProjection)
        s_restoreProjection();
}

void CCDisplayMetrics::setContentScaleFactor(float scaleFactor)
{
    // Relaxed order is enough because no other data is published along with the scale.
    s_contentScaleFactor.store(scaleFactor, std::memory_order_relaxed);
}

void CCDisplayMetrics::setWinSize(const CCSize& sizeInPoints)
{
    s_winSizeInPoints = sizeInPoints;
}

void CCDisplayMetrics::setProjectionRestorer(void (*restore)())
{
    s_restoreProjection = restore;
}

}  // namespace core2d
