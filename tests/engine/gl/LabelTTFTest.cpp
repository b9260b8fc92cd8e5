// System-font labels: when a texture is rendered and when not, settings before and after the
// text, pixel font sizes at content scale 2, boxes, Chinese text, texts cut to fit the largest
// texture, alignment visible in the drawn columns, and the director's frame-rate label.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "AssertText.h"
#include "CCDirector.h"
#include "CCLabelTTF.h"
#include "CCTextureCache.h"
#include "LogCapture.h"
#include "NodeGLFixture.h"

using namespace core2d;
using namespace vqtest;

namespace {

const char* const kCJKFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// "Submarine battle" in Chinese.
const char* const kCJKText = "\xE6\xBD\x9C\xE8\x89\x87\xE5\xA4\xA7\xE6\x88\x98";

class LabelTTFTest : public DirectorFixture {
protected:
    // Runs after every test, also one cut short by a failed ASSERT, so the texture-size limit that
    // TextBeyondTheLargestTextureIsCut lowers to 64 is reset to 0 and no cached texture outlives
    // the test.
    void TearDown() override
    {
        CCTexture2D::setMaxTextureSize(0);
        CCTextureCache::purgeSharedTextureCache();
        DirectorFixture::TearDown();
    }
};

TEST_F(LabelTTFTest, TexturesAreRenderedOnlyForChangedNonEmptyText)
{
    CCLabelTTF* label = CCLabelTTF::create();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_STREQ(label->getFontName(), "Helvetica");
    EXPECT_EQ(label->getFontSize(), 12);
    EXPECT_EQ(label->getHorizontalAlignment(), CCTextAlignmentLeft);

    // The first non-empty text renders a texture, and the label takes that texture's size as its
    // own.
    label->setString("Depth 200");
    CCTexture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_EQ(label->getContentSize().width, first->getContentSize().width);
    const float height12 = label->getContentSize().height;

    // Setting the same text, or the values the label already has, keeps the same texture, so no
    // new rendering happened.
    label->setString("Depth 200");
    EXPECT_EQ(label->getTexture(), first);  // the same text renders nothing
    label->setFontName("Helvetica");
    label->setDimensions(CCSizeZero);
    label->setHorizontalAlignment(CCTextAlignmentLeft);
    EXPECT_EQ(label->getTexture(), first);

    // Settings of a label without text wait for the text.
    CCLabelTTF* later = CCLabelTTF::create();
    later->setFontSize(20);
    EXPECT_EQ(later->getTexture(), nullptr);
    later->setString("Depth 200");
    EXPECT_GT(later->getContentSize().height, height12);

    // A new font size on a label that has text renders again at once, with the same height that
    // the label given size 20 before its text got.
    label->setFontSize(20);
    EXPECT_NE(label->getTexture(), first);
    EXPECT_FLOAT_EQ(label->getContentSize().height, later->getContentSize().height);
}

TEST_F(LabelTTFTest, CreatorsAndInitialisersAlignDifferently)
{
    // The three-argument creator centres horizontally, while initWithString with the same
    // arguments leaves the label aligned left.
    CCLabelTTF* created = CCLabelTTF::create("a", "Arial", 10);
    EXPECT_EQ(created->getHorizontalAlignment(), CCTextAlignmentCenter);
    EXPECT_EQ(created->getVerticalAlignment(), kCCVerticalTextAlignmentTop);

    CCLabelTTF* initialised = new CCLabelTTF();
    ASSERT_TRUE(initialised->initWithString("a", "Arial", 10));
    EXPECT_EQ(initialised->getHorizontalAlignment(), CCTextAlignmentLeft);
    initialised->release();

    CCLabelTTF* boxed = CCLabelTTF::create("a", "Arial", 10, CCSize(200, 50), CCTextAlignmentRight,
                                           kCCVerticalTextAlignmentBottom);
    // A label with a box is at least as large as the box, whatever its text measures.
    EXPECT_GE(boxed->getContentSize().width, 200);
    EXPECT_GE(boxed->getContentSize().height, 50);
    EXPECT_EQ(boxed->getVerticalAlignment(), kCCVerticalTextAlignmentBottom);

    EXPECT_CC_ASSERT(boxed->setString(nullptr), "string != __null");
}

TEST_F(LabelTTFTest, ChineseTextRendersWithAFontHoldingIt)
{
    // The fixture font must hold every character, or the test would pass on empty boxes.
    FT_Library library;
    // Before any label is made, FreeType opens the font file itself and checks each code point for
    // a glyph index; index 0 would mean the font has no glyph for it.
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, kCJKFont, 0, &face), 0);
    for (FT_ULong code : {0x6F5Cu, 0x8247u, 0x5927u, 0x6218u})
        EXPECT_NE(FT_Get_Char_Index(face, code), 0u) << code;
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    CCLabelTTF* one = CCLabelTTF::create("\xE6\xBD\x9C", kCJKFont, 20);
    CCLabelTTF* four = CCLabelTTF::create(kCJKText, kCJKFont, 20);
    ASSERT_NE(one->getTexture(), nullptr);
    EXPECT_STREQ(four->getString(), kCJKText);
    // Full-width characters: four of them are four times as wide as one.
    EXPECT_NEAR(four->getContentSize().width, 4 * one->getContentSize().width, 2);
    EXPECT_GE(one->getContentSize().width, 16);
}

TEST_F(LabelTTFTest, TextBeyondTheLargestTextureIsCut)
{
    CCLabelTTF* label = CCLabelTTF::create("visible", "Arial", 16);
    ASSERT_GT(label->getContentSize().width, 0);

    // Megabytes of text from a script: what fits the largest texture shows, the rest is cut.
    CCTexture2D::setMaxTextureSize(64);
    // The phrase is 11 bytes long and is repeated until the text holds at least 4u << 20 = 4194304
    // bytes.
    std::string huge;
    while (huge.size() < (4u << 20))
        huge += "deep water ";
    struct Case {
        CCSize box;
        const char* what;
    } const cases[] = {{CCSizeZero, "one line"}, {CCSize(48, 0), "wrapped"}, {CCSize(48, 40), "boxed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the "text cut" check sees only the messages of this
        // case.
        LogCapture log;
        label->setDimensions(c.box);
        label->setString(huge.c_str());
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_NE(label->getTexture()->getName(), 0u);
        EXPECT_GT(label->getContentSize().width, 0);
        EXPECT_LE(label->getContentSize().width, 64);
        EXPECT_GT(label->getContentSize().height, 0);
        EXPECT_LE(label->getContentSize().height, 64);
        EXPECT_TRUE(log.contains("text cut")) << c.what;
        // Clearing the text makes the next case's setString a change; the same text again would
        // render nothing.
        label->setString("");
    }

    // A box larger than the largest texture cannot be made at all.
    label->setDimensions(CCSize(100, 10));
    // The 100-wide box is larger than the 64 limit, so the label ends up with width 0.
    label->setString("a");
    EXPECT_EQ(label->getContentSize().width, 0);
    label->setDimensions(CCSizeZero);
    CCTexture2D::setMaxTextureSize(0);

    // No pixel size at all: the renderer refuses and the texture stays for the label to drop.
    label->setFontSize(0.2f);
    EXPECT_EQ(label->getContentSize().width, 0);
    label->setFontSize(16);
    EXPECT_GT(label->getContentSize().width, 0);

    // Sizes no int holds, as a script may set them: nothing drawn, no undefined conversion.
    for (float size : {3e9f, -3e9f, 1e38f, std::numeric_limits<float>::quiet_NaN()}) {
        label->setFontSize(size);
        EXPECT_EQ(label->getContentSize().width, 0) << size;
        label->setFontSize(16);
        ASSERT_GT(label->getContentSize().width, 0);
    }
    // Sides that are huge, negative or NaN, tried for the width and for the height, each leave the
    // label with width 0.
    for (float side : {1e10f, -1e10f, std::numeric_limits<float>::quiet_NaN()}) {
        label->setDimensions(CCSize(side, 10));
        EXPECT_EQ(label->getContentSize().width, 0) << side;
        label->setDimensions(CCSize(10, side));
        EXPECT_EQ(label->getContentSize().width, 0) << side;
    }
    label->setDimensions(CCSizeZero);
    ASSERT_GT(label->getContentSize().width, 0);
    // Truncates toward zero: 2147483520, the largest float below 2^31, converts exactly, and -7.9
    // gives -7.
    EXPECT_EQ(ccWholeFontSize(2147483520.0f), 2147483520);
    EXPECT_EQ(ccWholeFontSize(-7.9f), -7);
}

class LabelTTFRetinaTest : public LabelTTFTest {
protected:
    float screenScale() const override { return 2; }
};

TEST_F(LabelTTFRetinaTest, PointSizesRenderAtTwiceThePixels)
{
    // With retina on, content sizes are in points and pixel sizes are twice as large.
    ASSERT_TRUE(director()->enableRetinaDisplay(true));
    // The 50 x 20 point box becomes a 100 x 40 pixel texture.
    CCLabelTTF* label = CCLabelTTF::create("Ag", "Arial", 12, CCSize(50, 20), CCTextAlignmentLeft);
    CCTexture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 2 * label->getContentSize().width);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 50);
    EXPECT_FLOAT_EQ(label->getContentSizeInPixels().height, 40);

    // The same glyphs rendered directly at 24 pixels have the label's pixel size.
    CCLabelTTF* loose = CCLabelTTF::create("Ag", "Arial", 12);
    // Only the font name and the size of the definition are set; 24 pixels is the 12-point size at
    // scale 2.
    CCTexture2D* direct = new CCTexture2D();
    ccFontDefinition def;
    def.m_fontName = "Arial";
    def.m_fontSize = 24;
    ASSERT_TRUE(direct->initWithString("Ag", def));
    EXPECT_EQ(loose->getTexture()->getContentSizeInPixels().width, direct->getContentSizeInPixels().width);
    EXPECT_EQ(loose->getTexture()->getContentSizeInPixels().height, direct->getContentSizeInPixels().height);
    direct->release();
}

// -- on screen --

class LabelTTFDrawTest : public NodeGLFixture {
protected:
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        NodeGLFixture::TearDown();
    }
    // The leftmost and rightmost lit columns, in points, of the rows y0..y1 between x0 and x1.
    std::pair<float, float> litColumns(float x0, float x1, float y0, float y1)
    {
        // Starting with left above right means that, when nothing is lit, left stays at x1 and
        // right at x0 - 1, and the bounds checks fail.
        float left = x1, right = x0 - 1;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1)
                if (at(x, y) != kClear) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
};

TEST_P(LabelTTFDrawTest, AlignmentShowsInTheLitColumns)
{
    struct Case {
        CCTextAlignment alignment;
        float minLeft, maxLeft, minRight, maxRight;
    } cases[] = {
        {CCTextAlignmentLeft, 0, 3, 0, 30},
        {CCTextAlignmentCenter, 35, 60, 40, 65},
        {CCTextAlignmentRight, 70, 100, 96, 100},
    };
    for (const Case& c : cases) {
        // Each label fills a 100 x 24 box whose lower-left corner is at (20, 20), the same area
        // that litColumns scans below.
        CCLabelTTF* label = CCLabelTTF::create("II", "Arial", 16, CCSize(100, 24), c.alignment);
        label->setAnchorPoint(CCPointZero);
        label->setPosition(CCPoint(20, 20));
        scene->addChild(label);
        captureFrame();
        const std::pair<float, float> lit = litColumns(20, 120, 20, 44);
        EXPECT_GE(lit.first - 20, c.minLeft) << c.alignment;
        EXPECT_LE(lit.first - 20, c.maxLeft) << c.alignment;
        EXPECT_GE(lit.second - 20, c.minRight) << c.alignment;
        EXPECT_LE(lit.second - 20, c.maxRight) << c.alignment;
        // A point left of the label must stay unlit, so nothing is drawn outside the box.
        EXPECT_EQ(at(10, 30), kClear);
        // Removed before the next case, so each capture shows one alignment only.
        scene->removeChild(label, true);
    }
}

TEST_P(LabelTTFDrawTest, FrameRateLabelShowsInTheLowerLeftCorner)
{
    auto corner = [&] {
        std::vector<Rgba> pixels;
        // The corner is 70 x 30 points from the origin, where the frame-rate label is drawn.
        for (float y = 0; y < 30; y += 1)
            for (float x = 0; x < 70; x += 1)
                pixels.push_back(at(x, y));
        return pixels;
    };
    auto lit = [](const std::vector<Rgba>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](const Rgba& p) { return p != kClear; });
    };

    captureFrame();
    // With the display off, the corner is unlit.
    EXPECT_EQ(lit(corner()), 0);

    director()->setDisplayFPS(true);
    captureFrame();
    const std::vector<Rgba> initial = corner();  // "00.0"
    EXPECT_GT(lit(initial), 20);

    // Six frames of 0.1 seconds give the director time to update the rate text, so the label shows
    // other digits than at the start.
    for (int i = 0; i < 6; ++i)
        frame(0.1);
    ASSERT_FALSE(director()->getFPSText().empty());
    captureFrame();
    EXPECT_GT(lit(corner()), 20);
    EXPECT_NE(corner(), initial);
}

INSTANTIATE_TEST_SUITE_P(Scales, LabelTTFDrawTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
