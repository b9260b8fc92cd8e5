// The operator package's toolkit host inside the game's process. The game's loop calls pump()
// once per frame on the main thread: a few non-blocking turns of the toolkit's event loop, then
// the timers and animations due on the package clock, then the closures that workers posted to
// the main queue. There is no second UI thread and no nested loop.
//
// Without a display the host stays inactive: one log line, no window is ever shown, and views
// keep their state without anything on screen; timers, animations and the main queue still run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ovui {

struct HostConfig {
    // The game's X11 window, which the package's windows stay above (0: none, e.g. headless).
    uint64_t gameWindow = 0;
    // The game window's size in pixels and the screen's scale (points x scale = pixels).
    int widthInPixels = 960;
    int heightInPixels = 640;
    int scale = 1;
};

class Host {
public:
    static constexpr int kIterationsPerFrame = 4;

    // Opens the toolkit on the display; false (and inactive) when there is none. Installing
    // again only updates the game window and its size.
    static bool install(const HostConfig& config);
    static bool isActive();
    static const HostConfig& config();

    // One frame's worth of package work; see above.
    static void pump();
    // The toolkit's part of pump() alone (bench and tests).
    static int iterateToolkit(int maxIterations = kIterationsPerFrame);

    // Whether one of the package's windows holds the keyboard focus: they belong to the game,
    // which keeps running while the player is in one of them.
    static bool holdsFocus();

    // The screen in points, the game window's size.
    static float screenWidth();
    static float screenHeight();
    static int scale() { return config().scale; }

    // Every warning or critical message of the toolkit and its libraries is logged, and handed
    // to this observer when one is set (tests fail on them).
    using MessageObserver = std::function<void(const std::string& domain, const std::string& message)>;
    static void setToolkitMessageObserver(MessageObserver observer);
};

}  // namespace ovui
