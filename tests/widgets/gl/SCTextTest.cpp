// The rich-text control at content scale 1 and 2: paragraphs, rows and quads as the layout
// makes them, whole-item wrapping, the row height, dropped paragraphs and the text height,
// text drawn where the quads say, button taps reaching the markup parser, and runs larger
// than a texture holds.
#include <GLES/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCArray.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "LogCapture.h"
#include "SCButton.h"
#include "SCImage.h"
#include "SCText.h"
#include "SCTextAtlas.h"
#include "SCTextBox.h"
#include "TextFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCImage;
using VIZeridu::SCText;
using VIZeridu::SCTextAtlas;
using VIZeridu::SCTextBox;
using vqtest::Rgba;

namespace {

const ccColor4B kRedText = {255, 0, 0, 255};

class SCTextTest : public vqtest::TextFixture, public ::testing::WithParamInterface<float> {
protected:
    float screenScale() const override { return GetParam(); }
    void SetUp() override
    {
        TextFixture::SetUp();
        if (GetParam() != 1) {
            ASSERT_TRUE(director()->enableRetinaDisplay(true));
        }
        s = GetParam();
    }

    // A control of `width` points in the running scene.
    SCText* control(unsigned int width)
    {
        SCText* t = SCText::textWithWidth(width);
        scene->addChild(t);
        return t;
    }
    static SCTextAtlas* run(SCText* t, unsigned int i)
    {
        return static_cast<SCTextAtlas*>(t->getRuns()->objectAtIndex(i));
    }
    static const ccV3F_C4B_T2F_Quad& quad(SCTextAtlas* r, unsigned int i) { return r->getAtlas()->getQuads()[i]; }
    static float width(const std::vector<VIZeridu::stStringTextureNode>& g, size_t from, size_t to)
    {
        float w = 0;
        for (size_t i = from; i < to; ++i)
            w += g[i].rect.size.width;
        return w;
    }
    // The fewest whole points that hold this many pixels.
    unsigned int pointsFor(float pixels) const { return static_cast<unsigned int>(std::ceil(pixels / s)); }
    static unsigned int tallest(const std::vector<VIZeridu::stStringTextureNode>& g)
    {
        unsigned int h = 0;
        for (const auto& node : g)
            h = std::max(h, static_cast<unsigned int>(node.rect.size.height));
        return h;
    }

    float s = 1;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(ContentScale, SCTextTest, ::testing::Values(1.0f, 2.0f));

TEST_P(SCTextTest, ALineBreakInsideARunStartsAParagraphThatOwnsTheRun)
{
    const auto g = glyphs("ab\ncd");
    ASSERT_EQ(g.size(), 5u);
    ASSERT_TRUE(g[2].isLineBreak);
    const unsigned int rowHeight = tallest(g);

    SCText* t = control(400);
    t->addNormalText("ab\ncd", kRedText);
    ASSERT_EQ(t->getParagraphs().size(), 2u);
    EXPECT_TRUE(t->getParagraphs()[0].items.empty());
    EXPECT_EQ(t->getParagraphs()[0].height, int32_t(rowHeight));
    ASSERT_EQ(t->getParagraphs()[1].items.size(), 1u);
    EXPECT_EQ(t->getParagraphs()[1].items[0], run(t, 0));
    EXPECT_EQ(t->getParagraphs()[1].height, 0);
    EXPECT_EQ(t->getRowHeight(), rowHeight);
    EXPECT_EQ(t->getCursor().y, -float(rowHeight));
    EXPECT_EQ(t->getCursor().x, width(g, 3, 5));

    // One quad per character: "c" opens the second row at the left edge, one row down.
    SCTextAtlas* r = run(t, 0);
    ASSERT_EQ(r->getAtlas()->getTotalQuads(), 4u);
    EXPECT_EQ(quad(r, 1).tl.vertices.x, g[0].rect.size.width);
    EXPECT_EQ(quad(r, 1).tl.vertices.y, 0);
    EXPECT_EQ(quad(r, 2).tl.vertices.x, 0);
    EXPECT_EQ(quad(r, 2).tl.vertices.y, -float(rowHeight));
    EXPECT_EQ(quad(r, 2).bl.vertices.y, -float(rowHeight) - g[3].rect.size.height);
    // Texture coordinates cut the glyph's rectangle out of the run texture.
    CCTexture2D* texture = r->getAtlas()->getTexture();
    EXPECT_FLOAT_EQ(quad(r, 2).tl.texCoords.u, g[3].rect.origin.x / float(texture->getPixelsWide()));
    EXPECT_FLOAT_EQ(quad(r, 2).br.texCoords.v,
                    (g[3].rect.origin.y + g[3].rect.size.height) / float(texture->getPixelsHigh()));
    EXPECT_EQ(quad(r, 2).tr.colors.r, 255);
    EXPECT_EQ(quad(r, 2).tr.colors.g, 0);
}

TEST_P(SCTextTest, ACharacterEndingOnTheLineWidthStaysAndOneUnitWiderWraps)
{
    const auto g = glyphs("mm");
    const float pair = width(g, 0, 2);  // even, so it is a whole number of points at scale 2
    struct Case {
        unsigned int lineWidth;
        float secondX;
        float secondY;
    };
    const unsigned int fits = static_cast<unsigned int>(pair / s);
    const float rowHeight = float(tallest(g));
    for (const Case& c : {Case{fits, g[0].rect.size.width, 0}, Case{fits - 1, 0, -rowHeight}}) {
        SCText* t = control(c.lineWidth);
        t->addNormalText("mm", kRedText);
        SCOPED_TRACE(c.lineWidth);
        EXPECT_EQ(quad(run(t, 0), 1).tl.vertices.x, c.secondX);
        EXPECT_EQ(quad(run(t, 0), 1).tl.vertices.y, c.secondY);
        // A wrapped row is no paragraph of its own, but its height counts in the paragraph.
        EXPECT_EQ(t->getParagraphs().size(), 1u);
        EXPECT_EQ(t->getParagraphs()[0].height, int32_t(-c.secondY));
    }
}

TEST_P(SCTextTest, ButtonsAndImagesWrapWhole)
{
    writeImage("kernal/icon.png", 20, 10, vqtest::kGreen);
    const auto g = glyphs("mmm");
    const float text = width(g, 0, 3);
    const float rowHeight = float(tallest(g));
    // Room for the text and 10 to 12 more pixels: the 20-pixel image or a text button goes to
    // the next row whole, an item of exactly the room left stays.
    SCText* t = control(pointsFor(text + 10));
    const float rowEnd = float(t->getLineWidth()) * s;
    t->addNormalText("mmm", kRedText);
    t->addNormalImage("kernal/icon.png", 1);
    ASSERT_EQ(t->getChildrenCount(), 1u);
    SCImage* image = static_cast<SCImage*>(t->getChildren()->objectAtIndex(0));
    EXPECT_EQ(image->getPosition().x, 0);
    EXPECT_EQ(image->getPosition().y, -rowHeight / s);
    EXPECT_EQ(image->getAnchorPoint().y, 1);
    EXPECT_EQ(t->getCursor().x, 20) << "a whole image is as many pixels wide as its file";

    t->adjustmentFocusWithWidth(rowEnd - t->getCursor().x);
    EXPECT_EQ(t->getCursor().y, -rowHeight) << "an item filling the row exactly stays on it";
    t->addTextButton("mmmmmmmmmmmmmmmmmmmm", kRedText, "x", 1);
    ASSERT_EQ(t->getChildrenCount(), 2u);
    SCButton* button = static_cast<SCButton*>(t->getChildren()->objectAtIndex(1));
    EXPECT_EQ(button->getPosition().x, 0);
    EXPECT_LT(button->getPosition().y, -rowHeight / s);
    EXPECT_EQ(t->getParagraphs().back().items.size(), 3u);

    // Nothing comes of empty titles and files that give no picture.
    t->addTextButton("", kRedText, "x", 1);
    t->addTextButton(nullptr, kRedText, "x", 1);
    t->addImageButton("kernal/missing.png", "x", 1);
    t->addNormalImage("kernal/missing.png", CCRect(0, 0, 5, 5), 1);
    t->addNormalText("", kRedText);
    EXPECT_EQ(t->getChildrenCount(), 2u);
    EXPECT_EQ(t->getRuns()->count(), 1u);
}

TEST_P(SCTextTest, EveryRowAdvanceAfterATallImageIsItsHeightUntilClear)
{
    writeImage("kernal/tall.png", 40, 80, vqtest::kGreen);
    const float glyphRow = float(tallest(glyphs("x")));
    SCText* t = control(400);
    t->addNormalImage("kernal/tall.png", CCRect(0, 0, 20, 40), 1);
    EXPECT_EQ(t->getRowHeight(), 40u) << "the height is taken unscaled";
    t->addNormalText("x\ny\nz", kRedText);
    EXPECT_EQ(t->getCursor().y, -80);
    EXPECT_EQ(t->getParagraphs()[1].height, 40);
    EXPECT_EQ(quad(run(t, 0), 2).tl.vertices.y, -80);

    t->clear();
    EXPECT_EQ(t->getChildrenCount(), 0u);
    EXPECT_EQ(t->getRuns()->count(), 0u);
    ASSERT_EQ(t->getParagraphs().size(), 1u);
    t->addNormalText("x\ny", kRedText);
    EXPECT_EQ(t->getCursor().y, -glyphRow);
}

TEST_P(SCTextTest, DroppingEveryFinishedParagraphLeavesTheCurrentOnesHeight)
{
    const auto g = glyphs("m");
    const float rowHeight = float(tallest(g));
    // Three finished paragraphs, then a current one that wraps twice.
    SCText* t = control(pointsFor(g[0].rect.size.width * 3));
    t->addNormalText("a\nb\nc", kRedText);
    t->addNormalText("\nmmmmmmmmm", kRedText);
    ASSERT_EQ(t->getParagraphs().size(), 4u);
    const CCPoint start = t->getPosition();
    while (t->getParagraphs().size() > 1)
        t->removeTopLine();
    const int32_t current = t->getParagraphs().back().height;
    EXPECT_EQ(current, int32_t(2 * rowHeight));
    EXPECT_EQ(t->getTextHeight(), static_cast<unsigned int>((current + rowHeight) / s));
    EXPECT_EQ(t->getRemovedHeight(), int32_t(3 * rowHeight));
    EXPECT_FLOAT_EQ(t->getPosition().y - start.y, 3 * rowHeight / s);
    EXPECT_EQ(t->getRuns()->count(), 1u) << "the run ending in the third paragraph went with it";
}

TEST_P(SCTextTest, RemovingTheOnlyParagraphEmptiesItAndKeepsIt)
{
    writeImage("kernal/icon.png", 20, 10, vqtest::kGreen);
    const auto g = glyphs("m");
    SCText* t = control(pointsFor(g[0].rect.size.width * 2));
    t->addNormalText("mmm", kRedText);
    t->addNormalImage("kernal/icon.png", 1);
    t->addTextButton("b", kRedText, "x", 1);
    ASSERT_EQ(t->getParagraphs().size(), 1u);
    t->removeTopLine();
    ASSERT_EQ(t->getParagraphs().size(), 1u);
    EXPECT_TRUE(t->getParagraphs()[0].items.empty());
    EXPECT_EQ(t->getParagraphs()[0].height, 0);
    EXPECT_EQ(t->getRuns()->count(), 0u);
    EXPECT_EQ(t->getChildrenCount(), 0u);
    // Appending still works, from the left edge of the emptied paragraph.
    t->addNormalText("m", kRedText);
    EXPECT_EQ(quad(run(t, 0), 0).tl.vertices.x, 0);
    t->removeTopLine();
    t->removeTopLine();
    EXPECT_EQ(t->getParagraphs().size(), 1u);
}

TEST_P(SCTextTest, RunsDrawWhereTheirQuadsLie)
{
    const auto g = glyphs("ab\ncd");
    const int rowHeight = int(tallest(g));
    SCText* t = control(400);
    t->setPosition(CCPoint(20, 100));
    t->addNormalText("ab\ncd", kRedText);
    frames(1);
    // The control's origin in view pixels; rows run downward from it.
    const int x0 = int(20 * s), top = int(100 * s);
    const int row1 = int(width(g, 0, 2)), row2 = int(width(g, 3, 5));
    EXPECT_GT(colouredIn(x0, top - rowHeight, x0 + row1, top, vqtest::kRed), 0);
    EXPECT_GT(colouredIn(x0, top - 2 * rowHeight, x0 + row2, top - rowHeight, vqtest::kRed), 0);
    // Nothing beyond the two rows.
    const int right = x0 + std::max(row1, row2);
    EXPECT_EQ(litIn(0, top, viewportWidth(), viewportHeight()), 0);
    EXPECT_EQ(litIn(0, 0, viewportWidth(), top - 2 * rowHeight), 0);
    EXPECT_EQ(litIn(right, 0, viewportWidth(), viewportHeight()), 0);
    EXPECT_EQ(litIn(0, 0, x0, viewportHeight()), 0);
}

TEST_P(SCTextTest, TappedButtonsHandTheirScriptBytesToTheParser)
{
    struct Parser : VIZeridu::SCTextParserDelegate {
        std::vector<std::string> clicked;
        void setText(SCTextBox*, const char*) override {}
        void addText(SCTextBox*, const char*) override {}
        void addLine(SCTextBox*, const char*) override {}
        void onScriptButtonClicked(SCButton* button) override
        {
            void* bytes = nullptr;
            unsigned int size = 0;
            button->getScriptContent(&bytes, size);
            clicked.emplace_back(static_cast<const char*>(bytes), size);
        }
    } parser;
    writeImage("kernal/btn.png", 30, 16, vqtest::kGreen);
    SCButton::setMusicEnable(false);
    SCTextBox* box = SCTextBox::boxWithWidthHeight(200, 100);
    box->setPosition(CCPoint(20, 20));
    box->setParserDelegate(&parser);
    scene->addChild(box);
    SCText* t = box->getTextControl();
    t->addTextButton("link", kRedText, "t\0\x01", 3);
    t->addImageButton("kernal/btn.png", "image", 5);
    ASSERT_EQ(t->getChildrenCount(), 2u);
    frames(4);  // the clip state reaches the buttons, which the dispatcher then serves

    // The box's top edge is at y = 120 points; buttons hang from it.
    SCButton* text = static_cast<SCButton*>(t->getChildren()->objectAtIndex(0));
    SCButton* image = static_cast<SCButton*>(t->getChildren()->objectAtIndex(1));
    tap(20 + text->getContentSize().width / 2, 120 - text->getContentSize().height / 2);
    const CCPoint imageCentre(20 + image->getPosition().x + image->getContentSize().width / 2,
                              120 - image->getContentSize().height / 2);
    tap(imageCentre.x, imageCentre.y);
    EXPECT_EQ(parser.clicked, (std::vector<std::string>{std::string("t\0\x01", 3), "image"}));

    // Without a parser (or an owner) a tap goes nowhere.
    box->setParserDelegate(nullptr);
    frames(2);
    tap(imageCentre.x, imageCentre.y);
    EXPECT_EQ(parser.clicked.size(), 2u);
}

TEST_P(SCTextTest, ARunOfTenThousandCharactersIsDrawnOrRefusedWithoutAGLError)
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "abcdefghij"[i % 10];
    while (glGetError() != GL_NO_ERROR) {
    }
    SCText* t = control(200);
    t->addNormalText(text.c_str(), kRedText);
    ASSERT_EQ(t->getRuns()->count(), 1u);
    EXPECT_EQ(run(t, 0)->getAtlas()->getTotalQuads(), 10000u);
    frames(1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Where the glyph rows would not fit the largest texture, the run is refused whole.
    vqtest::LogCapture log;
    CCTexture2D::setMaxTextureSize(256);
    t->addNormalText(text.c_str(), kRedText);
    CCTexture2D::setMaxTextureSize(0);
    EXPECT_TRUE(log.contains("does not fit one texture"));
    EXPECT_EQ(t->getRuns()->count(), 1u);
    EXPECT_EQ(t->getParagraphs().back().items.size(), 1u);
    frames(1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
