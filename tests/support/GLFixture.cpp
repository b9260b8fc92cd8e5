/*
 * Opens and reuses process-wide SDL windows with GL contexts, and prepares each test's GL state on
 * one of them. shared picks the smallest open drawable that covers the requested size, or opens a
 * new one in the first context's share group. GLFixture::SetUp asks for one with the subclass's
 * largest viewport and skips the test when no context opened. Otherwise it makes the context
 * current, resets state at 256 x 256 and then calls attachView. readPixel and countLitPixels read
 * back from the current framebuffer.
 */
#include "GLFixture.h"

#include <algorithm>
#include <vector>

#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include "CCGLWindow.h"

namespace vqtest {

std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

GLSurface& GLSurface::shared(int width, int height)
{
    // Never destroyed: closing a context at exit would unload Mesa's driver before the leak
    // checker runs, and its process-lifetime allocations could no longer be told apart.
    static auto* surfaces = new std::vector<GLSurface*>();
    // For example, 480 x 320 becomes 512 x 512 and 3000 x 100 becomes 2048 x 512.
    width = std::clamp(width, kMinSize, kMaxSize);
    height = std::clamp(height, kMinSize, kMaxSize);
    GLSurface* best = nullptr;
    for (GLSurface* s : *surfaces) {
        // Keeps the smallest area among drawables covering both sides: with 512 x 512 and 1024 x
        // 512 open, 600 x 300 gets 1024 x 512.
        if (s->m_width >= width && s->m_height >= height &&
            (!best || s->m_width * s->m_height < best->m_width * best->m_height))
            best = s;
    }
    if (!best) {
        // A later context joins the share group of the first, so the names of textures and
        // buffers that the engine keeps from test to test stay valid in every context.
        if (!surfaces->empty())
            surfaces->front()->makeCurrent();
        // Sharing is requested only when a context already exists, and the attribute is cleared
        // afterwards so no other context inherits it.
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, surfaces->empty() ? 0 : 1);
        best = new GLSurface(width, height);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        surfaces->push_back(best);
    }
    // EXPECT, not ASSERT: a closed surface is still returned, and SetUp then skips the test.
    EXPECT_TRUE(best->isOpen()) << "no headless OpenGL ES 1.1 context: " << SDL_GetError();
    return *best;
}

GLSurface::GLSurface(int width, int height)
{
    // The client's own window recipe, so the tests draw into the context the client gets.
    core2d::CCGLWindow opened;
    const char* failure = "";
    // When opening fails the window stays null, which isOpen reports as closed.
    if (!core2d::ccOpenGLWindow("gl tests", width, height, true, opened, failure))
        return;
    m_window = opened.window;
    m_context = opened.context;
    m_width = width;
    m_height = height;
}

void GLSurface::makeCurrent()
{
    // Does nothing on a closed surface.
    if (m_window)
        SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
}

void GLSurface::swapBuffers()
{
    if (m_window)
        SDL_GL_SwapWindow(m_window);
}

void GLFixture::SetUp()
{
    m_surface = &GLSurface::shared(largestViewportWidth(), largestViewportHeight());
    if (!m_surface->isOpen())
        GTEST_SKIP() << "no GL context";
    m_surface->makeCurrent();
    // Back to 256 x 256 each test, since a previous test's setViewportSize changed these members.
    m_width = 256;
    m_height = 256;
    resetGLState();
    attachView();
}

void GLFixture::TearDown()
{
    // detachView runs only when SetUp got past the skip, matching the attachView call.
    if (m_surface && m_surface->isOpen())
        detachView();
}

void GLFixture::resetGLState()
{
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, static_cast<GLfloat>(m_width), 0, static_cast<GLfloat>(m_height), -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColor4f(1, 1, 1, 1);
    glPointSize(1);
    glLineWidth(1);

    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLFixture::setViewportSize(int width, int height)
{
    // A failed ASSERT returns here, leaving the previous viewport and projection unchanged.
    ASSERT_TRUE(width > 0 && height > 0 && width <= m_surface->width() && height <= m_surface->height())
        << width << " x " << height << " on a drawable of " << m_surface->width() << " x " << m_surface->height();
    m_width = width;
    m_height = height;
    resetGLState();
}

Rgba GLFixture::readPixel(int x, int y) const
{
    uint8_t rgba[4] = {0, 0, 0, 0};
    // Pack alignment 1 keeps narrow rows from being padded in the read-back buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Rgba{rgba[0], rgba[1], rgba[2], rgba[3]};
}

int GLFixture::countLitPixels() const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += (pixels[i] | pixels[i + 1] | pixels[i + 2] | pixels[i + 3]) != 0;
    return lit;
}

}  // namespace vqtest
