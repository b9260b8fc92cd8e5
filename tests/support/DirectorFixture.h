// A running director on the shared offscreen GL window, for tests that need frames: the
// engine's view adopts the fixture's window (480 x 320 pixels, screen scale 1 unless a test
// says otherwise), an application object exists, and the director's clock is a fake that only
// moves when the test moves it.
//
//     class MyTest : public vqtest::DirectorFixture {};
//     TEST_F(MyTest, Something) {
//         director()->runWithScene(core2d::CCScene::node());
//         advanceTime(1.0 / 60);
//         director()->mainLoop();   // one frame: tick, clear, scene switch, visit, swap
//     }
//
// After each test the director is ended and purged (scenes exited and cleaned up, scheduler
// purged, view detached), then put back to its defaults (not paused, scale 1, 3D projection).
#pragma once

#include "GLFixture.h"

namespace core2d {
class CCDirector;
class CCEGLView;
class CCApplication;
}  // namespace core2d

namespace vqtest {

class DirectorFixture : public GLFixture {
protected:
    void attachView() override;
    void detachView() override;
    int largestViewportWidth() const override { return viewWidth(); }
    int largestViewportHeight() const override { return viewHeight(); }

    // Window size in pixels and the main screen's scale; override before SetUp to change them.
    virtual int viewWidth() const { return 480; }
    virtual int viewHeight() const { return 320; }
    virtual float screenScale() const { return 1; }
    // The application object the director reaches; the default one does nothing. Owned by the
    // fixture, deleted after the test.
    virtual core2d::CCApplication* createApplication();

    core2d::CCDirector* director() const;
    core2d::CCEGLView& view() const;

    // The fake clock (seconds since an arbitrary start; starts at 1000).
    static void setTime(double seconds);
    static void advanceTime(double seconds);
    // While failing, every clock reading reports an error.
    static void setClockFails(bool fails);

private:
    core2d::CCApplication* m_app = nullptr;
};

}  // namespace vqtest
