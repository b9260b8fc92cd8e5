#include <GLES/gl.h>

#include <string>
#include <vector>

#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "GLFixture.h"
#include "GraphicTestColours.h"
#include "SCPoint9Atlas.h"
#include "TestDir.h"
#include "../../engine/ImageTestFixtures.h"

using namespace core2d;
using VIZeridu::SCPoint9Atlas;
using namespace vqtest;

namespace {

// The nine rectangles of an 8 x 8 skin: 2-pixel corners and edges around a 4 x 4 centre.
const char* const kNineLines =
    "{{0,0},{2,2}}\n{{0,2},{2,4}}\n{{0,6},{2,2}}\n"
    "{{2,0},{4,2}}\n{{2,2},{4,4}}\n{{2,6},{4,2}}\n"
    "{{6,0},{2,2}}\n{{6,2},{2,4}}\n{{6,6},{2,2}}\n";

class SCPoint9AtlasDrawTest : public vqtest::GLFixture {
protected:
    void SetUp() override
    {
        vqtest::GLFixture::SetUp();
        // Corners red, edges green, centre blue.
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int outer = (x < 2 || x >= 6) + (y < 2 || y >= 6);
                const Rgba c = outer == 2 ? kRed : outer == 1 ? kGreen : kBlue;
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        // Images ship without the last letter of their extension.
        dir.write("kernal/Window.pn", vqtest::makePng(8, 8, PNG_COLOR_TYPE_RGBA, 8, pixels));
        image = dir.file("kernal/Window.png");
    }
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        vqtest::GLFixture::TearDown();
    }

    vqtest::TestDir dir;
    std::string image;
};

}  // namespace

TEST_F(SCPoint9AtlasDrawTest, ASkinIsDrawnWithFixedCornersAndStretchedMiddle)
{
    const std::string rects = dir.write("kernal/Window.txt", kNineLines);
    SCPoint9Atlas* skin = new SCPoint9Atlas();
    ASSERT_TRUE(skin->initWithFile(image.c_str(), rects.c_str()));
    ASSERT_EQ(skin->getTextureAtlas()->getTotalQuads(), 9u);

    // Lay it out twice: the corners are measured from the previous layout the second time.
    skin->setRect(CCRect(0, 10, 6, 6));
    skin->setRect(CCRect(10, 50, 40, 30));  // x 10..50, y 20..50
    skin->draw();

    struct Probe {
        int x, y;
        Rgba colour;
    };
    const Probe probes[] = {
        {10, 49, kRed},   {11, 48, kRed},   {49, 49, kRed},   {10, 20, kRed},  {49, 21, kRed},
        {30, 49, kGreen}, {30, 20, kGreen}, {10, 35, kGreen}, {48, 35, kGreen},
        {12, 47, kBlue},  {30, 35, kBlue},  {47, 22, kBlue},
        {9, 35, kClear},  {50, 35, kClear}, {30, 19, kClear}, {30, 50, kClear},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(readPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    skin->release();
}

TEST_F(SCPoint9AtlasDrawTest, FilesThatAreNotSkinsAreNeverLaidOut)
{
    SCPoint9Atlas skin;
    EXPECT_FALSE(skin.initWithFile(nullptr, "x"));
    EXPECT_FALSE(skin.initWithFile(dir.file("none.png").c_str(), "x"));
    EXPECT_EQ(skin.getTextureAtlas(), nullptr);

    // No rectangle file: an atlas without quads.
    ASSERT_TRUE(skin.initWithFile(image.c_str(), dir.file("missing.txt").c_str()));
    EXPECT_EQ(skin.getTextureAtlas()->getTotalQuads(), 0u);
    skin.setRect(CCRect(0, 100, 100, 100));
    skin.draw();
    EXPECT_EQ(countLitPixels(), 0);

    // Eight lines stay where the file put them.
    std::string eight(kNineLines);
    eight.erase(eight.rfind('\n', eight.size() - 2) + 1);
    ASSERT_TRUE(skin.initWithFile(image.c_str(), dir.write("eight.txt", eight).c_str()));
    ASSERT_EQ(skin.getTextureAtlas()->getTotalQuads(), 8u);
    skin.setRect(CCRect(0, 100, 100, 100));
    EXPECT_EQ(skin.getTextureAtlas()->getQuads()[4].br.vertices.x, 6);

    // Longer files grow the atlas; every line is a quad.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "{{0,0},{2,2}}\n";
    ASSERT_TRUE(skin.initWithFile(image.c_str(), dir.write("many.txt", many).c_str()));
    EXPECT_EQ(skin.getTextureAtlas()->getTotalQuads(), 40u);
    skin.setQuadVerticesWithRect(40, CCRect(0, 0, 1, 1));  // past the end: ignored
}
