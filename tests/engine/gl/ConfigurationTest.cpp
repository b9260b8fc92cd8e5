#include <cmath>
#include <cstring>

#include <GLES/gl.h>

#include "CCConfiguration.h"
#include "CCGLU.h"
#include "GLFixture.h"

using namespace core2d;
using vqtest::Rgba;

class ConfigurationTest : public vqtest::GLFixture {};

TEST_F(ConfigurationTest, ReadsLimitsAndExtensionsOfTheContext)
{
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    EXPECT_EQ(conf, CCConfiguration::sharedConfiguration());

    GLint maxTexture = 0, stackDepth = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &stackDepth);
    EXPECT_EQ(conf->getMaxTextureSize(), maxTexture);
    EXPECT_EQ(conf->getMaxModelviewStackDepth(), stackDepth);
    EXPECT_GT(maxTexture, 0);

    // Each flag follows one exact extension name of the context's list.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(extensions, nullptr);
    EXPECT_EQ(conf->isSupportsDiscardFramebuffer(), std::strstr(extensions, "GL_EXT_discard_framebuffer") != nullptr);
    EXPECT_EQ(conf->isSupportsNPOT(), std::strstr(extensions, "GL_APPLE_texture_2D_limited_npot") != nullptr);
    EXPECT_EQ(conf->isSupportsPVRTC(), std::strstr(extensions, "GL_IMG_texture_compression_pvrtc") != nullptr);
    EXPECT_EQ(conf->isSupportsBGRA8888(), std::strstr(extensions, "GL_IMG_texture_format_BGRA888") != nullptr);
    EXPECT_FALSE(conf->checkForGLExtension("GL_NO_SUCH_extension"));

    // The context is OpenGL ES 1.1 (Mesa names no "1.0" in its version string).
    EXPECT_EQ(conf->getGlesVersion(), GLES_VER_1_1);
    CCConfiguration::purgeConfiguration();
}

namespace {

void expectMatrix(GLenum which, const float (&want)[16])
{
    float got[16];
    glGetFloatv(which, got);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5) << "entry " << i;
}

}  // namespace

TEST_F(ConfigurationTest, PerspectiveIsTheSymmetricFrustum)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90, 2, 1, 3);
    // ymax = 1 · tan(45°) = 1, xmax = 2: the frustum (-2, 2, -1, 1, 1, 3).
    const float want[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    expectMatrix(GL_PROJECTION_MATRIX, want);
}

TEST_F(ConfigurationTest, LookAtRotatesThenTranslatesByMinusEye)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Looking along +x from (1, 2, 3) with up +z: side = (0, -1, 0), up = (0, 0, 1),
    // forward = (-1, 0, 0).
    gluLookAt(1, 2, 3, 5, 2, 3, 0, 0, 7);
    const float want[16] = {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 2, -3, 1, 1};
    expectMatrix(GL_MODELVIEW_MATRIX, want);
}

// A camera in front of a unit square sees it in the middle of the viewport and nowhere else.
TEST_F(ConfigurationTest, PerspectiveCameraDrawsSquareInTheCentre)
{
    setViewportSize(64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1, 0.5f, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);

    const GLfloat square[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, square);
    glColor4f(1, 0, 0, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Half-width 1 at distance 5 with tan(30°): 32 · 1 / (5 · 0.577) ≈ 11 pixels each side.
    EXPECT_EQ(readPixel(32, 32), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(32 + 9, 32 - 9), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(32 + 13, 32), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(readPixel(2, 2), (Rgba{0, 0, 0, 0}));
}
