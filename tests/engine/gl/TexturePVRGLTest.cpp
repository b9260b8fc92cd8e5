/*
 * Uploads PVR data to GL and draws it to check what lands on screen. An uncompressed file with
 * three mipmap levels must unpack, create a GL texture and draw its colour; after
 * setRetainName(true), releasing the PVR object leaves that texture alive. A compressed file
 * creates a texture only when the configuration reports PVRTC support.
 */
#include <GLES/gl.h>

#include <string>

#include "CCConfiguration.h"
#include "CCTexturePVR.h"
#include "GLFixture.h"
#include "../PVRTestFiles.h"

using namespace core2d;
using vqtest::Rgba;

class TexturePVRGLTest : public vqtest::GLFixture {};

namespace {

// Draws a size x size strip over the texture with nearest filtering, so each pixel samples one
// texel; the colour array is off during the draw so vertex colours play no part, and is turned
// back on afterwards.
void drawTexturedQuad(GLuint name, float size)
{
    const GLfloat vertices[] = {0, 0, size, 0, 0, size, size, size};
    const GLfloat coords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glDisableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnableClientState(GL_COLOR_ARRAY);
}

}  // namespace

TEST_F(TexturePVRGLTest, UploadsRGB565LevelsThatDrawTheirColour)
{
    // 4 x 4 RGB565 pure red, with its 2 x 2 and 1 x 1 levels.
    std::string level0, level1, level2;
    for (int i = 0; i < 16; ++i)
        level0 += std::string("\x00\xF8", 2);
    for (int i = 0; i < 4; ++i)
        level1 += std::string("\x00\xF8", 2);
    level2 = std::string("\x00\xF8\x00\xF8\x00\xF8\x00\xF8", 8);
    // The data size given is that of all three levels, which is what lets the unpacker count three
    // mipmaps.
    std::string file = vqtest::makePvr(4, 4, 0x13, uint32_t(level0.size() + level1.size() + level2.size()),
                                       level0 + level1 + level2, 0);
    auto* pvr = new CCTexturePVR();
    ASSERT_TRUE(pvr->unpackPVRData(reinterpret_cast<unsigned char*>(file.data()), unsigned(file.size())));
    EXPECT_EQ(pvr->getNumberOfMipmaps(), 3u);
    ASSERT_TRUE(pvr->createGLTexture());
    ASSERT_NE(pvr->getName(), 0u);
    EXPECT_TRUE(glIsTexture(pvr->getName()));

    drawTexturedQuad(pvr->getName(), 16);
    EXPECT_EQ(readPixel(8, 8), (Rgba{255, 0, 0, 255}));

    // Once a texture object holds the name, the PVR leaves the GL texture alone.
    const GLuint name = pvr->getName();
    // With the name retained, releasing the PVR object keeps the GL texture, so the test deletes
    // it itself.
    pvr->setRetainName(true);
    pvr->release();
    EXPECT_TRUE(glIsTexture(name));
    glDeleteTextures(1, &name);
}

TEST_F(TexturePVRGLTest, CompressedLevelsNeedDeviceSupport)
{
    std::string file = vqtest::makePvr(8, 8, 0x19, 32, std::string(32, '\0'));
    CCTexturePVR pvr;
    ASSERT_TRUE(pvr.unpackPVRData(reinterpret_cast<unsigned char*>(file.data()), unsigned(file.size())));
    // Creation succeeds exactly when the configuration says PVRTC is supported.
    EXPECT_EQ(pvr.createGLTexture(), CCConfiguration::sharedConfiguration()->isSupportsPVRTC());
}
