/*
 * Checks the fixture itself. The context must be OpenGL ES-CM 1.1 with 8-bit red and alpha and at
 * least 16 depth bits. setViewportSize gives a pixel-coordinate projection. Each test must start
 * with a cleared 256-wide buffer, white current colour and texturing on, whatever the test before
 * it drew.
 */
#include <cstring>

#include <GLES/gl.h>

#include "GLFixture.h"

using vqtest::Rgba;

class GLFixtureTest : public vqtest::GLFixture {};

TEST_F(GLFixtureTest, ContextIsOpenGLES11WithRgba8AndDepth)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::strstr(version, "OpenGL ES-CM 1.1"), nullptr) << version;
    GLint bits[5] = {};
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    glGetIntegerv(GL_ALPHA_BITS, &bits[3]);
    glGetIntegerv(GL_DEPTH_BITS, &bits[4]);
    EXPECT_EQ(bits[0], 8);
    EXPECT_EQ(bits[3], 8);
    EXPECT_GE(bits[4], 16);
}

// A filled square in pixel coordinates lands on exactly the pixels it covers, and the next
// test starts from a cleared buffer.
TEST_F(GLFixtureTest, DrawsInPixelCoordinatesAndResetsBetweenTests)
{
    setViewportSize(40, 20);
    EXPECT_EQ(countLitPixels(), 0);
    const GLfloat square[] = {10, 5, 20, 5, 10, 15, 20, 15};
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, square);
    glColor4f(0, 1, 0, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    EXPECT_EQ(readPixel(10, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(readPixel(19, 14), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(readPixel(20, 5), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(readPixel(9, 5), (Rgba{0, 0, 0, 0}));
    // The square covers pixel centres x 10..19 and y 5..14: 10 · 10 = 100. That is why x 20 and x
    // 9 stay clear.
    EXPECT_EQ(countLitPixels(), 100);
}

TEST_F(GLFixtureTest, StartsCleanAfterAnotherTestDrew)
{
    // The default viewport width from the reset, not the 40 set by the other test.
    EXPECT_EQ(viewportWidth(), 256);
    EXPECT_EQ(countLitPixels(), 0);
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}
