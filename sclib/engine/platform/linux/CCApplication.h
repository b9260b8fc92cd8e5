// The one application object. launch() starts the game's subclass and returns before the first
// frame; runLoop() then drives the frames: a pending memory warning, window events, then the
// director whenever the frame timer says a frame is due, until the window closes, a stop is
// requested (SIGINT, SIGTERM) or the director ends.
#pragma once

#include <functional>

#include "CCApplicationProtocol.h"
#include "CCGeometry.h"

namespace core2d {

class CCApplication : public CCApplicationProtocol {
public:
    CCApplication();
    ~CCApplication() override;

    static CCApplication& sharedApplication();
    // The application when one exists, else null.
    static CCApplication* sharedApplicationIfAny()
    {
        return static_cast<CCApplication*>(CCApplicationProtocol::sharedApplicationIfAny());
    }

    // initInstance, then applicationDidFinishLaunching, then the frame timer starts; false when
    // either refuses. Returns before the first frame, so the platform can finish its set-up.
    bool launch();
    // Runs turns until the end; the director is ended and purged before it returns. Returns 0.
    // beforeEachTurn, when given, runs at the start of every turn (before the window's events),
    // where a test build feeds its scripted input and moves its clock.
    int runLoop(const std::function<void()>& beforeEachTurn = {});
    // One turn of the loop; false when the loop must end.
    bool runLoopOnce();
    // launch, then runLoop when the launch succeeded. Returns 0.
    int run();
    void setAnimationInterval(double interval) override;
    // A PC has no status bar: the zero rectangle.
    void statusBarFrame(CCRect* rect) override;

    // Stops after this many frames (0: no limit); with capture, the last frame is kept by the view.
    void setFrameLimit(int frames, bool captureLastFrame);
    int framesRun() const { return m_nFramesRun; }
    // Safe to call from a signal handler: the loop ends before its next frame, and work under
    // way on the main thread is asked to stop (setEndInterruption).
    static void requestQuit();
    static bool isQuitRequested();
    // Safe to call from a signal handler: the next loop turn purges the director's caches.
    static void postMemoryWarning();

    // Runs every loop turn after the window's events (another toolkit sharing the main thread
    // pumps its events here). While one is set, the view re-binds its GL context after it,
    // since that toolkit may have made a context of its own current. Null removes it.
    static void setFrameHook(std::function<void()> hook);
    // Long work on the main thread (a script) must give way when the end is asked: `stop` runs
    // inside requestQuit, so it must be safe in a signal handler; `resume` runs once the frames
    // have ended and before the director ends, so that the way out runs as usual. `look` runs
    // on a watcher's thread when a loop turn has been held for a second, and must be as safe as
    // `stop`: the held work is then to call endAskedWhileHeld now and then, since only the main
    // thread can read the window's close. Null: none.
    static void setEndInterruption(void (*stop)(), void (*resume)(), void (*look)());
    // Main thread, from work that holds a loop turn: whether the end has been asked, the
    // window's close among the ways (its events stay queued for the loop).
    static bool endAskedWhileHeld();
    // Runs on the main thread when a memory warning is handled, after the director's purge.
    static void setMemoryWarningHook(std::function<void()> hook);

private:
    int m_nFrameLimit = 0;
    bool m_bCaptureLastFrame = false;
    int m_nFramesRun = 0;
};

}  // namespace core2d
