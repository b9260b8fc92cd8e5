/*
 * Installs a fake clock source for the engine's CCTime, backed by a microsecond counter that only
 * setTime and advanceTime move, and hands the shared GL window to the engine's view. attachView
 * resets and installs the clock before it creates the application and adopts the window.
 * detachView puts the director's settings back, ends and purges it with one mainLoop, then
 * destroys the view, frees the application and removes the clock source.
 */
#include "DirectorFixture.h"

#include <cmath>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCTime.h"

using namespace core2d;

namespace vqtest {

namespace {

int64_t g_fakeMicroseconds = 1000000000;
bool g_clockFails = false;

int fakeClock(cc_timeval* tp)
{
    // A failing reading reports -1 and leaves tp unfilled.
    if (g_clockFails)
        return -1;
    // For example 1000.5 s is 1000500000 µs, giving tv_sec 1000 and tv_usec 500000.
    tp->tv_sec = g_fakeMicroseconds / 1000000;
    tp->tv_usec = g_fakeMicroseconds % 1000000;
    return 0;
}

// The application object the director reaches when it starts its frame timer.
class FixtureApplication : public CCApplication {
public:
    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

void DirectorFixture::setTime(double seconds)
{
    // llround turns 1/60 s into 16667 µs instead of truncating it to 16666.
    g_fakeMicroseconds = static_cast<int64_t>(std::llround(seconds * 1000000.0));
}

void DirectorFixture::advanceTime(double seconds)
{
    g_fakeMicroseconds += static_cast<int64_t>(std::llround(seconds * 1000000.0));
}

void DirectorFixture::setClockFails(bool fails)
{
    g_clockFails = fails;
}

void DirectorFixture::attachView()
{
    // Each test starts at 1000 s with a working clock, whatever the previous test left behind.
    setTime(1000);
    setClockFails(false);
    CCTime::setClockSource(fakeClock);
    m_app = createApplication();
    setViewportSize(viewWidth(), viewHeight());
    view().adoptWindow(surface()->window(), surface()->context(), viewWidth(), viewHeight(), screenScale());
    director()->setOpenGLView(&view());
}

void DirectorFixture::detachView()
{
    CCDirector* d = director();
    d->resume();
    d->setDisplayFPS(false);
    d->setContentScaleFactor(1);
    d->setProjection(kCCDirectorProjectionDefault);
    d->end();
    d->mainLoop();  // the purge
    // A test may have stopped the program's view already (purge by popping the last scene).
    view().destroy();
    delete m_app;
    m_app = nullptr;
    CCTime::setClockSource(nullptr);
}

CCApplication* DirectorFixture::createApplication()
{
    return new FixtureApplication();
}

CCDirector* DirectorFixture::director() const
{
    return CCDirector::sharedDirector();
}

CCEGLView& DirectorFixture::view() const
{
    return CCEGLView::sharedOpenGLView();
}

}  // namespace vqtest
