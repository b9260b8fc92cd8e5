#include "CCDirectorCaller.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <thread>

#include "CCDirector.h"

namespace core2d {

namespace {
CCDirectorCaller* s_sharedDirectorCaller = nullptr;
}

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller()
{
    if (!s_sharedDirectorCaller)
        s_sharedDirectorCaller = new CCDirectorCaller();
    return s_sharedDirectorCaller;
}

void CCDirectorCaller::destroy()
{
    delete s_sharedDirectorCaller;
    s_sharedDirectorCaller = nullptr;
}

CCDirectorCaller::Clock::duration CCDirectorCaller::period() const
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
        static_cast<double>(m_nInterval) / kRefreshesPerSecond));
}

void CCDirectorCaller::startMainLoop()
{
    m_next = Clock::now() + period();
}

void CCDirectorCaller::setAnimationInterval(double seconds)
{
    const int refreshes = static_cast<int>(seconds * kRefreshesPerSecond);
    m_nInterval = refreshes < 1 ? 1 : refreshes;
    startMainLoop();
}

bool CCDirectorCaller::waitForFrame()
{
    const Clock::time_point now = Clock::now();
    if (now >= m_next) {
        m_next += period();
        // After a stall, start counting afresh rather than firing a burst of late frames.
        if (m_next <= now)
            m_next = now + period();
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        // No display, so no input to wake for.
        std::this_thread::sleep_until(m_next);
        return false;
    }
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(m_next - now).count();
    // Wakes early when an event arrives, so input is handled between frames.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining < 1 ? 1 : remaining));
    return false;
}

void CCDirectorCaller::doCaller()
{
    CCDirector::sharedDirector()->mainLoop();
}

}  // namespace core2d
