// The shared headless GL test fixture: one SDL window with an OpenGL ES 1.1 context per test
// executable (SDL's offscreen video driver, Mesa llvmpipe through an EGL pbuffer), opened the
// first time a GL test runs and kept until the process ends.
//
// Usage (files under tests/<dir>/gl/ are built into <lib>_gl_tests and labelled "gl"):
//
//     class MyDrawTest : public vqtest::GLFixture {};
//     TEST_F(MyDrawTest, DrawsRed) {
//         setViewportSize(64, 32);          // optional; the default is 256 x 256 pixels
//         glColor4f(1, 0, 0, 1);
//         ... draw ...
//         EXPECT_EQ(readPixel(3, 4), (vqtest::Rgba{255, 0, 0, 255}));
//     }
//
// Before every test the fixture makes the context current, sets the viewport to the chosen
// size (256 x 256 unless the test says otherwise), loads a pixel-exact orthographic projection
// (one unit = one pixel, origin at the lower-left corner, depth -1024 .. 1024), an identity
// model-view, and the state the engine's frame expects: GL_TEXTURE_2D and the vertex, colour
// and texture-coordinate arrays enabled, blending and depth test off, colour white, point size
// and line width 1, no texture bound; then clears colour (0, 0, 0, 0) and depth.
//
// Hooks for fixtures built on this one: attachView() runs after the reset (a subclass can hand
// the shared window to the engine's GL view there), detachView() runs in TearDown. A subclass
// that needs another starting state overrides resetGLState().
#pragma once

#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

struct SDL_Window;

namespace vqtest {

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// The process's windows and contexts; the viewport of a test uses the drawable's lower-left
// part. Each test draws on the smallest drawable that holds the largest viewport it asks for, at
// least kMinSize square, and a drawable of that size is opened when none fits: the engine
// clears the whole drawable every frame, and the software rasteriser's clears cost by the
// drawable's area, so the tests that share a process draw on drawables of the sizes they would
// get in a process of their own. All contexts share one group of objects, so the textures and
// buffers the engine caches from test to test stay valid whichever drawable a test gets.
class GLSurface {
public:
    static constexpr int kMaxSize = 2048;
    static constexpr int kMinSize = 512;

    // The window and context for a viewport of up to width x height pixels (at most kMaxSize
    // square), opened when none fits; fails the calling test when that is impossible.
    static GLSurface& shared(int width, int height);

    bool isOpen() const { return m_window != nullptr; }
    SDL_Window* window() const { return m_window; }
    void* context() const { return m_context; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void makeCurrent();
    // Presents the back buffer; the next frame's contents are undefined until cleared.
    void swapBuffers();

private:
    GLSurface(int width, int height);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
};

class GLFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual void resetGLState();
    // The largest viewport the test will ask for, in pixels (the drawable is opened for it).
    virtual int largestViewportWidth() const { return GLSurface::kMinSize; }
    virtual int largestViewportHeight() const { return GLSurface::kMinSize; }
    virtual void attachView() {}
    virtual void detachView() {}

    // Changes the viewport and the orthographic projection to width x height pixels and clears.
    void setViewportSize(int width, int height);
    int viewportWidth() const { return m_width; }
    int viewportHeight() const { return m_height; }

    // The colour of one pixel of the back buffer, (0, 0) being the lower-left corner.
    Rgba readPixel(int x, int y) const;
    // How many pixels of the viewport are not the clear colour (0, 0, 0, 0).
    int countLitPixels() const;

    GLSurface* surface() const { return m_surface; }

private:
    GLSurface* m_surface = nullptr;
    int m_width = 256;
    int m_height = 256;
};

}  // namespace vqtest
