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

// The process-wide window and context. Its drawable is kMaxSize x kMaxSize pixels; the
// viewport of a test uses its lower-left part.
class GLSurface {
public:
    static constexpr int kMaxSize = 2048;

    // Opens the window and context on first use; fails the calling test when that is impossible.
    static GLSurface& shared();

    bool isOpen() const { return m_window != nullptr; }
    SDL_Window* window() const { return m_window; }
    void* context() const { return m_context; }
    void makeCurrent();
    // Presents the back buffer; the next frame's contents are undefined until cleared.
    void swapBuffers();

private:
    GLSurface();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

class GLFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual void resetGLState();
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
