// The frame timer standing in for a display link: the application loop asks it to wait for the
// next due refresh (60 a second, one frame every `interval` refreshes) and then calls the
// director's mainLoop.
#pragma once

#include <chrono>

namespace core2d {

class CCDirectorCaller {
public:
    static constexpr int kRefreshesPerSecond = 60;

    static CCDirectorCaller* sharedDirectorCaller();
    static void destroy();

    // Restarts the timer: the next frame is due one frame period from now.
    void startMainLoop();
    // interval = (int)(seconds x 60) refreshes per frame (at least 1).
    void setAnimationInterval(double seconds);
    int getInterval() const { return m_nInterval; }

    // Sleeps until the next frame is due or a window event arrives (never spins); true when due.
    bool waitForFrame();
    // Draws one frame: the director's mainLoop.
    void doCaller();

private:
    using Clock = std::chrono::steady_clock;
    CCDirectorCaller() = default;
    Clock::duration period() const;

    int m_nInterval = 1;
    Clock::time_point m_next = Clock::now();
};

}  // namespace core2d
