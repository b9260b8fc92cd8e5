// Bitmap-font labels: glyph placement, reuse of glyph sprites, wrapping, alignment, colour and
// fonts that cannot be used. The font is the block font of BMFontTestFont.h.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "AssertText.h"
#include "BMFontTestFont.h"
#include "CCAutoreleasePool.h"
#include "CCBMFontConfiguration.h"
#include "CCLabelBMFont.h"
#include "CCNodeRGBA.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "NodeGLFixture.h"

using namespace core2d;
using namespace vqtest;

namespace {

CCSprite* glyph(CCLabelBMFont* label, int tag)
{
    return dynamic_cast<CCSprite*>(label->getChildByTag(tag));
}

typedef std::pair<float, float> XY;

XY pos(CCNode* node)
{
    return XY(node->getPosition().x, node->getPosition().y);
}

XY size(CCNode* node)
{
    return XY(node->getContentSize().width, node->getContentSize().height);
}

int visibleGlyphs(CCLabelBMFont* label)
{
    int n = 0;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(label->getChildren(), child)
    {
        n += static_cast<CCNode*>(child)->getIsVisible() ? 1 : 0;
    }
    return n;
}

// The visible glyphs as text, top line first, lines joined by '|'. Each glyph is named by the
// block its texture rectangle shows; its line follows from where its top edge lies.
std::string layout(CCLabelBMFont* label)
{
    std::map<int, std::vector<std::pair<float, char>>> lines;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(label->getChildren(), child)
    {
        CCSprite* s = static_cast<CCSprite*>(child);
        if (!s->getIsVisible())
            continue;
        const CCRect& r = s->getTextureRect();
        char c = '?';
        for (const TestGlyph& g : testGlyphs())
            if (g.x == r.origin.x && g.y == r.origin.y && g.w == r.size.width)
                c = g.c < 128 ? static_cast<char>(g.c) : '*';
        const float top = s->getPosition().y + s->getContentSize().height / 2;
        const int line = static_cast<int>(std::lround((label->getContentSize().height - top) / 12));
        lines[line].push_back({s->getPosition().x, c});
    }
    std::string out;
    for (int line = 0; !lines.empty() && line <= lines.rbegin()->first; ++line) {
        if (line > 0)
            out += '|';
        std::sort(lines[line].begin(), lines[line].end());
        for (const auto& g : lines[line])
            out += g.second;
    }
    return out;
}

class LabelBMFontTest : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        director()->runWithScene(CCScene::node());
        font = writeTestFont(dir);
    }
    CCLabelBMFont* make(const char* text, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = CCTextAlignmentLeft)
    {
        CCLabelBMFont* label = CCLabelBMFont::create(text, font.c_str(), width, alignment);
        EXPECT_NE(label, nullptr);
        return label;
    }

    TestDir dir;
    std::string font;
};

}  // namespace

TEST_F(LabelBMFontTest, PlacesOneGlyphPerCharacterWithKerning)
{
    CCLabelBMFont* av = make("AV");
    ASSERT_NE(av, nullptr);
    EXPECT_EQ(av->getChildrenCount(), 2u);
    EXPECT_EQ(av->getAnchorPoint().x, 0.5f);
    // Blocks are centred on their glyph: A on 0..8, V moved 2 to the left by the kerning pair.
    EXPECT_EQ(pos(glyph(av, 0)), XY(4, 7));
    EXPECT_EQ(pos(glyph(av, 1)), XY(12, 7));
    EXPECT_EQ(glyph(av, 1)->getZOrder(), 1);
    EXPECT_EQ(size(av), XY(18, 12));  // and the line 2 shorter

    CCLabelBMFont* va = make("VA");  // the pair is ordered
    EXPECT_EQ(glyph(va, 1)->getPosition().x, 14);
    EXPECT_EQ(va->getContentSize().width, 20);
    EXPECT_EQ(va->kerningAmountForFirst('A', 'V'), -2);
    EXPECT_EQ(va->kerningAmountForFirst(0xFFFF, 'A'), 0);

    // Codes beyond one byte: the CJK glyph follows A like any other.
    CCLabelBMFont* cjk = make("A\xE5\xA5\xBD");
    EXPECT_EQ(layout(cjk), "A*");
    EXPECT_EQ(pos(glyph(cjk, 1)), XY(14, 7));

    // A last glyph wider than its advance widens the label by the difference.
    EXPECT_EQ(size(make("i")), XY(4, 12));
    EXPECT_EQ(make("Ai")->getContentSize().width, 14);
}

TEST_F(LabelBMFontTest, LinesEmptyTextsAndCharactersTheFontLacks)
{
    CCLabelBMFont* label = make("AB\nA");
    EXPECT_EQ(size(label), XY(20, 24));
    EXPECT_EQ(pos(glyph(label, 0)), XY(4, 19));
    EXPECT_EQ(pos(glyph(label, 3)), XY(4, 7));
    EXPECT_EQ(label->getChildByTag(2), nullptr);  // a line feed has no glyph

    label->setString("AB\n");  // a final line feed starts no line
    EXPECT_EQ(size(label), XY(20, 12));
    EXPECT_EQ(layout(label), "AB");

    // Characters the font lacks are skipped, but the glyphs after them keep their index as tag.
    label->setString("A\xE4\xBD\xA0" "B");
    EXPECT_EQ(size(label), XY(20, 12));
    EXPECT_EQ(glyph(label, 2)->getPosition().x, 14);
    EXPECT_FALSE(label->getChildByTag(1)->getIsVisible());

    for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
        label->setString(empty);
        EXPECT_EQ(size(label), XY(0, 0));
        EXPECT_EQ(visibleGlyphs(label), 0);
        EXPECT_STREQ(label->getString(), "");
    }

    // Text that is not UTF-8 shows nothing; the caller still gets back what was set.
    label->setString("AB\xC0\x80");
    EXPECT_EQ(visibleGlyphs(label), 0);
    EXPECT_STREQ(label->getString(), "AB\xC0\x80");
}

TEST_F(LabelBMFontTest, GlyphSpritesAreReusedAcrossTexts)
{
    CCLabelBMFont* label = make("AVBAB");
    std::vector<CCNode*> sprites;
    for (int tag = 0; tag < 5; ++tag)
        sprites.push_back(label->getChildByTag(tag));

    label->setString("ABV");
    EXPECT_EQ(label->getChildrenCount(), 5u);
    EXPECT_EQ(visibleGlyphs(label), 3);
    EXPECT_EQ(layout(label), "ABV");

    label->setString("BBBBB");
    EXPECT_EQ(label->getChildrenCount(), 5u);
    EXPECT_EQ(visibleGlyphs(label), 5);
    for (int tag = 0; tag < 5; ++tag)
        EXPECT_EQ(label->getChildByTag(tag), sprites[tag]);
    EXPECT_EQ(layout(label), "BBBBB");
}

TEST_F(LabelBMFontTest, WrapsToTheWidth)
{
    struct Case {
        const char* text;
        float width;
        bool withoutSpaces;
        const char* lines;
    } cases[] = {
        {"AB AB", -1, false, "AB AB"},
        {"AB AB", 25, false, "AB|AB"},
        {"A ABABAB", 25, false, "A|ABABAB"},  // a long word moves down but is not split
        {"ABABAB", 25, true, "AB|AB|AB"},
        {"AWA", 20, true, "A|W|A"},           // a glyph wider than the width gets a line of its own
        {"WWW", 10, true, "W|W|W"},
        {"A\xE4\xBD\xA0" "B AB", 25, false, "AB|AB"},  // the unknown character keeps its place
        {"AB\n\nAB AB", 25, false, "AB||AB|AB"},     // blank lines stay
        {"AB AB\nAB", 25, false, "AB|AB|AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCLabelBMFont* label = make(c.text, c.width);
        label->setLineBreakWithoutSpace(c.withoutSpaces);
        EXPECT_EQ(layout(label), c.lines);
        EXPECT_STREQ(label->getString(), c.text);
    }

    // Wrapping measures scaled glyphs against the unscaled width.
    CCLabelBMFont* label = make("AB AB", 25);
    label->setScale(0.5f);
    EXPECT_EQ(layout(label), "AB AB");
    label->setScale(1);
    EXPECT_EQ(layout(label), "AB|AB");
    label->setWidth(-1);
    EXPECT_EQ(layout(label), "AB AB");
}

TEST_F(LabelBMFontTest, AlignsEveryLine)
{
    CCLabelBMFont* label = make("AB\nA", kCCLabelAutomaticWidth, CCTextAlignmentRight);
    // Each line's last glyph ends at the label's width, 20.
    EXPECT_EQ(glyph(label, 1)->getPosition().x, 16);
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 16);

    label->setAlignment(CCTextAlignmentCenter);
    EXPECT_EQ(glyph(label, 0)->getPosition().x, 5);   // line 18 wide: moved by 1
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 10);  // line 8 wide: moved by 6

    // A line that ends in a character the font lacks is measured by its last glyph.
    label->setString("AB\nA\xE4\xBD\xA0");
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 10);

    label->setAlignment(CCTextAlignmentLeft);
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 4);
}

TEST_F(LabelBMFontTest, ColourAndOpacityReachTheGlyphs)
{
    CCLabelBMFont* label = make("AB");
    label->setColor(ccc3(0, 128, 255));
    label->setOpacity(100);
    EXPECT_EQ(label->getColor(), ccc3(0, 128, 255));
    EXPECT_EQ(label->getDisplayedOpacity(), 100);
    EXPECT_EQ(glyph(label, 1)->getDisplayedColor(), ccc3(0, 128, 255));
    EXPECT_EQ(glyph(label, 1)->getOpacity(), 100);

    label->setString("ABA");  // a new glyph starts in the label's colour
    EXPECT_EQ(glyph(label, 2)->getDisplayedColor(), ccc3(0, 128, 255));
    EXPECT_EQ(glyph(label, 2)->getOpacity(), 100);

    // From a cascading parent.
    CCNodeRGBA* parent = new CCNodeRGBA();
    parent->autorelease();
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(label);
    parent->setOpacity(51);
    EXPECT_EQ(parent->getDisplayedOpacity(), 51);
    EXPECT_EQ(label->getDisplayedOpacity(), 20);  // 51 * 100 / 255
    EXPECT_EQ(glyph(label, 0)->getOpacity(), 20);
}

TEST_F(LabelBMFontTest, SwitchingFontRebuildsTheGlyphsWithoutAligning)
{
    const std::string other = writeTestFont(dir, "other");
    CCLabelBMFont* label = make("AB\nA", kCCLabelAutomaticWidth, CCTextAlignmentRight);
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 16);
    label->setFntFile(font.c_str());  // the current font: nothing happens
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 16);

    label->setFntFile(other.c_str());
    EXPECT_STREQ(label->getFntFile(), other.c_str());
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 4);  // aligned again at the next change only
    EXPECT_STREQ(label->getString(), "AB\nA");
    label->setWidth(100);
    EXPECT_EQ(glyph(label, 3)->getPosition().x, 16);

    label->setFntFile(dir.file("missing.fnt").c_str());  // refused: the label keeps its font
    EXPECT_STREQ(label->getFntFile(), other.c_str());
    EXPECT_EQ(layout(label), "AB|A");
}

TEST_F(LabelBMFontTest, FontsThatCannotBeUsedGiveNoLabel)
{
    dir.write("pages.fnt", testFontDescription("blocks.png", "pages=2"));
    dir.write("nopage.fnt", testFontDescription("absent.png"));
    dir.write("big.fnt", testFontDescription("blocks.png"));
    for (const char* name : {"missing.fnt", "pages.fnt", "nopage.fnt"})
        EXPECT_EQ(CCLabelBMFont::create("AB", dir.file(name).c_str(), -1, CCTextAlignmentLeft), nullptr) << name;

    CCTexture2D::setMaxTextureSize(32);  // below the page's 64 x 32
    EXPECT_EQ(CCLabelBMFont::create("AB", dir.file("big.fnt").c_str(), -1, CCTextAlignmentLeft), nullptr);
    CCTexture2D::setMaxTextureSize(0);

    // Without a font the label is empty.
    CCLabelBMFont* bare = CCLabelBMFont::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(size(bare), XY(0, 0));
    EXPECT_STREQ(bare->getString(), "");
}

TEST_F(LabelBMFontTest, LabelsOutliveThePurgedFontCache)
{
    CCLabelBMFont* before = make("AB");
    before->retain();
    CCBMFontConfiguration* shared = FNTConfigLoadFile(font.c_str());
    shared->retain();
    director()->purgeCachedData();
    CCPoolManager::getInstance()->pop();

    EXPECT_NE(FNTConfigLoadFile(font.c_str()), shared);  // parsed again
    before->setString("VA");  // still has its own font
    EXPECT_EQ(layout(before), "VA");
    EXPECT_EQ(size(before), XY(20, 12));
    before->release();
    shared->release();
}

TEST(LabelBMFontDeathTest, OneTextWithoutFont)
{
    CCLabelBMFont label;
    EXPECT_CC_ASSERT(label.initWithString("AB", nullptr, -1, CCTextAlignmentLeft, CCPointZero),
                     "(theString && fntFile) || (theString==__null && fntFile==__null)");
}

// -- drawn --

namespace {

class LabelBMFontDrawTest : public NodeGLFixture {
protected:
    void SetUp() override
    {
        NodeGLFixture::SetUp();
        font = writeTestFont(dir);
    }
    // A label with its lower-left corner at (20, 20) points.
    CCLabelBMFont* show(const char* text, CCTextAlignment alignment)
    {
        CCLabelBMFont* label = CCLabelBMFont::create(text, font.c_str(), kCCLabelAutomaticWidth, alignment);
        EXPECT_NE(label, nullptr);
        label->setAnchorPoint(CCPointZero);
        label->setPosition(CCPoint(20, 20));
        scene->addChild(label);
        return label;
    }
    // The screen pixel x, y pixels right of and above the label's lower-left corner (glyphs
    // keep their image size in pixels at every scale).
    Rgba glyphPixel(float x, float y) const
    {
        return at(20 + (x + 0.5f) / scale() - 0.5f, 20 + (y + 0.5f) / scale() - 0.5f);
    }

    TestDir dir;
    std::string font;
};

TEST_P(LabelBMFontDrawTest, KerningPairMovesTheSecondGlyph)
{
    show("AV", CCTextAlignmentLeft);
    captureFrame();
    EXPECT_EQ(glyphPixel(4, 7), kRed);
    EXPECT_EQ(glyphPixel(9, 7), kGreen);   // in the gap before V without the pair
    EXPECT_EQ(glyphPixel(15, 7), kGreen);
    EXPECT_EQ(glyphPixel(17, 7), kClear);  // V's last columns without the pair
}

TEST_P(LabelBMFontDrawTest, RightAlignmentShowsInTheColumns)
{
    show("AB\nA", CCTextAlignmentRight);
    captureFrame();
    // Bottom line: the single A is pushed against the right edge at 20.
    EXPECT_EQ(glyphPixel(5, 7), kClear);
    EXPECT_EQ(glyphPixel(13, 7), kRed);
    EXPECT_EQ(glyphPixel(19, 7), kRed);
    // Top line: A B moved right by 2.
    EXPECT_EQ(glyphPixel(1, 19), kClear);
    EXPECT_EQ(glyphPixel(3, 19), kRed);
    EXPECT_EQ(glyphPixel(13, 19), kBlue);
    EXPECT_EQ(glyphPixel(21, 19), kClear);
}

TEST_P(LabelBMFontDrawTest, DrawsInTheLabelsColour)
{
    CCLabelBMFont* label = show("ii", CCTextAlignmentLeft);
    label->setColor(ccc3(0, 0, 255));
    captureFrame();
    EXPECT_EQ(glyphPixel(1, 7), kBlue);
    label->setOpacity(0);
    captureFrame();
    EXPECT_EQ(glyphPixel(1, 7), kClear);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scales, LabelBMFontDrawTest, ::testing::Values(1.0f, 2.0f));
