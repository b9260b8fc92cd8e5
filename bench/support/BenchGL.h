// What the drawing benchmarks share, all made once per executable: the bare offscreen context
// with a pixel projection, or the engine's own headless view with the director attached; plain
// white textures; and the quads, indices and buffers of the "one upload, one draw" references.
// bench/CMakeLists.txt builds every bench/*.cpp as its own executable, so this stays a header.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCTexture2D.h"
#include "ccVertexTypes.h"
#include "GLFixture.h"

namespace vqbench {

// The test fixtures' offscreen context with a pixel projection over 512 x 512 pixels,
// texturing on and the vertex, colour and texture-coordinate arrays enabled.
inline bool openPixelContext()
{
    static bool open = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        vqtest::GLSurface& surface = vqtest::GLSurface::shared(512, 512);
        if (!surface.isOpen())
            return false;
        surface.makeCurrent();
        glViewport(0, 0, 512, 512);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, 512, 0, 512, -1024, 1024);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        return true;
    }();
    return open;
}

// The application object the director expects to exist; it does nothing.
class BenchApplication : public core2d::CCApplication {
public:
    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The engine's view on a hidden window of the given size and scale, with the director drawing
// into it. Call it once (from a benchmark's own once-only set-up); projection and scene are the
// caller's.
inline bool openHeadlessView(core2d::CCEGLViewConfig config)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static BenchApplication app;
    config.headless = true;
    if (!core2d::CCEGLView::sharedOpenGLView().create(config))
        return false;
    core2d::CCDirector::sharedDirector()->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    return true;
}

// A Side x Side texture of opaque white RGBA8888 pixels, one per size.
template <int Side>
core2d::CCTexture2D* whiteTexture()
{
    static core2d::CCTexture2D* texture = [] {
        const std::vector<uint8_t> white(Side * Side * 4, 0xFF);
        auto* t = new core2d::CCTexture2D();
        t->initWithData(white.data(), core2d::kCCTexture2DPixelFormat_RGBA8888, Side, Side, core2d::CCSize(Side, Side));
        return t;
    }();
    return texture;
}

// Quad i of a grid of white 2 x 2 pixel squares, 5 pixels apart and 100 to a row, shifted
// right by dx.
inline core2d::ccV3F_C4B_T2F_Quad gridQuad(unsigned int i, float dx)
{
    const float x = float(i % 100) * 5 + dx;
    const float y = float(i / 100) * 5;
    const core2d::ccColor4B c = {255, 255, 255, 255};
    core2d::ccV3F_C4B_T2F_Quad q;
    q.bl = {{x, y, 0}, c, {0, 1}};
    q.br = {{x + 2, y, 0}, c, {1, 1}};
    q.tl = {{x, y + 2, 0}, c, {0, 0}};
    q.tr = {{x + 2, y + 2, 0}, c, {1, 0}};
    return q;
}

// Two triangles for each of `quads` quads of four vertices: 0 1 2 and 3 2 1.
inline std::vector<uint16_t> quadIndices(unsigned int quads)
{
    std::vector<uint16_t> indices;
    for (unsigned int i = 0; i < quads; ++i)
        for (unsigned int k : {0u, 1u, 2u, 3u, 2u, 1u})
            indices.push_back(uint16_t(i * 4 + k));
    return indices;
}

// A vertex buffer for `quads` ccV3F_C4B_T2F quads, to be refilled every frame, and an element
// buffer holding their indices; both stay bound while this lives.
class QuadBuffers {
public:
    explicit QuadBuffers(unsigned int quads)
    {
        const std::vector<uint16_t> indices = quadIndices(quads);
        m_indexCount = GLsizei(indices.size());
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads * sizeof(core2d::ccV3F_C4B_T2F_Quad)), nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    }
    ~QuadBuffers()
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, m_buffers);
    }
    QuadBuffers(const QuadBuffers&) = delete;
    QuadBuffers& operator=(const QuadBuffers&) = delete;

    GLsizei indexCount() const { return m_indexCount; }

private:
    GLuint m_buffers[2] = {0, 0};
    GLsizei m_indexCount = 0;
};

}  // namespace vqbench
