// Character-map labels: cells chosen by byte minus the start character, texture coordinates
// pulled half a texel inwards, atlas growth, the property-list form and the files it refuses,
// cells larger than the map, and the atlas node's premultiplied colour, drawn at scale 1 and 2.
#include <GLES/gl.h>

#include <map>
#include <string>
#include <vector>

#include "AssertText.h"
#include "CCAtlasNode.h"
#include "CCLabelAtlas.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "NodeGLFixture.h"
#include "SpriteTestSupport.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;
using namespace vqtest;

namespace {

// Cell colours in map order; with start character '0', the character '0' + n draws kCells[n], so
// the drawn tests read cell n's colour from here.
const std::vector<Rgba> kCells = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

// A PNG of four 8 x 8 cells in a row, coloured as kCells.
std::string cellPng()
{
    // Rows are written top to bottom, four RGBA bytes per pixel: 8 rows of 32 pixels make 1024
    // bytes.
    std::vector<unsigned char> data;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            // x / 8 picks the cell: pixels 0–7 take kCells[0], and pixels 24–31 take kCells[3].
            const Rgba& c = kCells[x / 8];
            data.insert(data.end(), {c.r, c.g, c.b, c.a});
        }
    return makePng(32, 8, PNG_COLOR_TYPE_RGBA, 8, data);
}

// std::map iterates in key order, so the dict lists its keys alphabetically. Each value must
// already be a typed element such as integer() gives. An empty map yields an empty dict.
std::string plist(const std::map<std::string, std::string>& entries)
{
    std::string body;
    for (const auto& [key, value] : entries)
        body += "<key>" + key + "</key>" + value;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

std::string integer(int n)
{
    return "<integer>" + std::to_string(n) + "</integer>";
}

void expectSize(const CCSize& size, float width, float height)
{
    EXPECT_FLOAT_EQ(size.width, width);
    EXPECT_FLOAT_EQ(size.height, height);
}

class LabelAtlasTest : public DirectorFixture {
protected:
    void TearDown() override
    {
        // Cached textures are purged before the base teardown, so a texture loaded in one test is
        // not handed to the next.
        CCTextureCache::purgeSharedTextureCache();
        DirectorFixture::TearDown();
    }
    // write() returns the full path of the file it creates; file() only forms a path, which is how
    // the absent files below are named.
    TestDir dir;
};

}  // namespace

TEST_F(LabelAtlasTest, DigitsPickTheirCellsWithHalfTexelInsets)
{
    // The cells are 16 x 24 and the start character is '0', so "12" uses cells 1 and 2.
    CCTexture2D* texture = stripeTexture(160, 24, 16, {});
    CCLabelAtlas* label = new CCLabelAtlas();
    ASSERT_TRUE(label->initWithString("12", texture, 16, 24, '0'));
    label->autorelease();

    // W and H are the texture's pixel size, which can exceed the 160 x 24 image, so coordinates
    // divide by them.
    const float W = float(texture->getPixelsWide());
    const float H = float(texture->getPixelsHigh());
    const ccV3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    for (int i = 0; i < 2; ++i) {
        const float column = float(i + 1);
        // Each cell is pulled half a texel inwards. Cell 1 covers texels 16 to 32, so u runs from
        // 16.5 / W to 31.5 / W, a width of 15 / W, written as 30 / (2W).
        const float left = (2 * column * 16 + 1) / (2 * W);
        EXPECT_FLOAT_EQ(quads[i].tl.texCoords.u, left);
        EXPECT_FLOAT_EQ(quads[i].br.texCoords.u, left + 30 / (2 * W));
        // The same inset applies vertically: row 0 runs from 0.5 / H to 23.5 / H.
        EXPECT_FLOAT_EQ(quads[i].tl.texCoords.v, 1 / (2 * H));
        EXPECT_FLOAT_EQ(quads[i].br.texCoords.v, 1 / (2 * H) + 46 / (2 * H));
        // Quads lie left to right, 16 points per character and 24 high, starting at the origin.
        EXPECT_FLOAT_EQ(quads[i].bl.vertices.x, 16.0f * i);
        EXPECT_FLOAT_EQ(quads[i].bl.vertices.y, 0);
        EXPECT_FLOAT_EQ(quads[i].tr.vertices.x, 16.0f * (i + 1));
        EXPECT_FLOAT_EQ(quads[i].tr.vertices.y, 24);
    }
    expectSize(label->getContentSize(), 32, 24);
    EXPECT_EQ(label->getQuadsToDraw(), 2u);
    EXPECT_STREQ(label->getString(), "12");

    // A byte below the start character wraps around the 256 cells: "/" is cell 255, row 25.
    label->setString("/");
    // '/' is 47, and 47 - 48 wraps to 255. The 160-pixel map holds 10 cells per row, so 255 is row
    // 25, column 5, giving u = (5 * 16 + 0.5) / W and v = (25 * 24 + 0.5) / H.
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, (2 * 5 * 16 + 1) / (2 * W));
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.v, (2 * 25 * 24 + 1) / (2 * H));
}

TEST_F(LabelAtlasTest, TheAtlasGrowsWithTheTextAndKeepsItsCapacity)
{
    CCLabelAtlas* label = new CCLabelAtlas();
    ASSERT_TRUE(label->initWithString("12", stripeTexture(160, 24, 16, {}), 16, 24, '0'));
    label->autorelease();
    // Five characters exceed the two quads made by init, so the atlas grows to exactly five.
    label->setString("12345");
    EXPECT_EQ(label->getTextureAtlas()->getCapacity(), 5u);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 5u);
    EXPECT_EQ(label->getQuadsToDraw(), 5u);
    // Shrinking lowers only the quads to draw; the capacity stays at five.
    label->setString("1");
    EXPECT_EQ(label->getQuadsToDraw(), 1u);
    EXPECT_EQ(label->getTextureAtlas()->getCapacity(), 5u);
    expectSize(label->getContentSize(), 16, 24);
    label->setString("");
    EXPECT_EQ(label->getQuadsToDraw(), 0u);
}

TEST_F(LabelAtlasTest, CellsThatDoNotFitTheMapGiveEmptyQuads)
{
    struct Case {
        unsigned int w, h;
    };
    // The three sizes are 64-wide cells on a 32-pixel map, a zero width, and zero width and
    // height.
    for (const Case c : {Case{64, 8}, Case{0, 8}, Case{0, 0}}) {
        CCLabelAtlas* label = new CCLabelAtlas();
        ASSERT_TRUE(label->initWithString("12", stripeTexture(32, 8, 8, kCells), c.w, c.h, '0'));
        label->autorelease();
        const ccV3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
        for (int i = 0; i < 2; ++i) {
            // Both the position and the texture coordinate of each corner stay zero, so the quads
            // cover nothing.
            EXPECT_EQ(quads[i].tr.vertices.x, 0) << c.w << "x" << c.h;
            EXPECT_EQ(quads[i].tr.texCoords.u, 0) << c.w << "x" << c.h;
        }
    }
}

TEST_F(LabelAtlasTest, ThePropertyListFormReadsItsMapBesideIt)
{
    dir.write("fonts/cells.pn", cellPng());
    // textureFilename is read relative to the plist's folder, so "cells.png" resolves inside
    // fonts/.
    const std::string file = dir.write("fonts/cells.plist", plist({{"version", integer(1)},
                                                                  {"textureFilename", "<string>cells.png</string>"},
                                                                  {"itemWidth", integer(8)},
                                                                  {"itemHeight", integer(8)},
                                                                  {"firstChar", integer('a')}}));
    CCLabelAtlas* label = CCLabelAtlas::create("bd", file.c_str());
    ASSERT_NE(label, nullptr);
    // With firstChar 'a', "bd" picks cells 1 and 3; two 8 x 8 cells give a size of 16 x 8.
    expectSize(label->getContentSize(), 16, 8);
    // The label's texture is the cached object for fonts/cells.png, which shows where the map path
    // was resolved.
    EXPECT_EQ(label->getTexture(), CCTextureCache::sharedTextureCache()->addImage(dir.file("fonts/cells.png").c_str()));
    const float W = float(label->getTexture()->getPixelsWide());
    EXPECT_FLOAT_EQ(label->getTextureAtlas()->getQuads()[1].tl.texCoords.u, (2 * 3 * 8 + 1) / (2 * W));
}

TEST_F(LabelAtlasTest, IncompleteConfigurationsAndMissingMapsGiveNoLabel)
{
    dir.write("cells.pn", cellPng());
    const std::map<std::string, std::string> good = {{"version", integer(1)},
                                                     {"textureFilename", "<string>cells.png</string>"},
                                                     {"itemWidth", integer(8)},
                                                     {"itemHeight", integer(8)},
                                                     {"firstChar", integer(48)}};
    // Each pass drops exactly one key from the good dict, and each time config.plist is
    // overwritten.
    for (const char* key : {"version", "textureFilename", "itemWidth", "itemHeight", "firstChar"}) {
        auto entries = good;
        entries.erase(key);
        const std::string file = dir.write("config.plist", plist(entries));
        EXPECT_EQ(CCLabelAtlas::create("1", file.c_str()), nullptr) << "without " << key;
    }
    auto version2 = good;
    version2["version"] = integer(2);
    EXPECT_EQ(CCLabelAtlas::create("1", dir.write("v2.plist", plist(version2)).c_str()), nullptr);
    auto noMap = good;
    noMap["textureFilename"] = "<string>absent.png</string>";
    EXPECT_EQ(CCLabelAtlas::create("1", dir.write("nomap.plist", plist(noMap)).c_str()), nullptr);
    EXPECT_EQ(CCLabelAtlas::create("1", dir.file("absent.plist").c_str()), nullptr);
    EXPECT_EQ(CCLabelAtlas::create("1", dir.file("absent.png").c_str(), 8, 8, '0'), nullptr);
    EXPECT_EQ(CCAtlasNode::atlasWithTileFile(dir.file("absent.png").c_str(), 8, 8, 1), nullptr);
    // The full dict loads, so each refusal above comes from its single change.
    EXPECT_NE(CCLabelAtlas::create("1", dir.write("good.plist", plist(good)).c_str()), nullptr);
}

TEST_F(LabelAtlasTest, MisuseStopsTheProgram)
{
    CCAtlasNode* node = CCAtlasNode::atlasWithTileFile(dir.write("cells.pn", cellPng()).c_str(), 8, 8, 1);
    ASSERT_NE(node, nullptr);
    // The plain atlas node's updateAtlasValues asserts with "false", while the label supplies its
    // own.
    EXPECT_CC_ASSERT(node->updateAtlasValues(), "false");
    CCLabelAtlas label;
    EXPECT_CC_ASSERT(label.initWithString(nullptr, stripeTexture(32, 8, 8, kCells), 8, 8, '0'), "string != __null");
}

// -- drawn --

namespace {

class LabelAtlasDrawTest : public NodeGLFixture {
protected:
    void TearDown() override
    {
        // This purge runs before the GL fixture's teardown, as in LabelAtlasTest.
        CCTextureCache::purgeSharedTextureCache();
        NodeGLFixture::TearDown();
    }
    // A label of 8 x 8-point cells over four coloured cells, at (10, 10).
    CCLabelAtlas* label(const char* text, const std::vector<Rgba>& cells = kCells)
    {
        // px is the texel count per cell at the current scale, 8 at scale 1 and 16 at scale 2. The
        // label keeps 8-point cells, so the map always matches the drawn size.
        const int px = int(8 * scale());
        CCLabelAtlas* l = new CCLabelAtlas();
        // EXPECT is used here because gtest's ASSERT macros return void and cannot sit in a
        // function that returns a pointer.
        EXPECT_TRUE(l->initWithString(text, stripeTexture(4 * px, px, px, cells), 8, 8, '0'));
        l->autorelease();
        // At (10, 10), the cells cover x 10–18, 18–26 and 26–34, with y from 10 to 18.
        l->setPosition(CCPoint(10, 10));
        scene->addChild(l);
        return l;
    }
};

}  // namespace

TEST_P(LabelAtlasDrawTest, EachCharacterShowsItsCell)
{
    // The characters "130" draw cells 1, 3 and 0. Point (35, 14) lies past the third cell and (14,
    // 19) lies above the top, so both stay clear.
    CCLabelAtlas* l = label("130");
    expectSize(l->getContentSize(), 24, 8);
    captureFrame();
    EXPECT_EQ(at(11, 11), kCells[1]);
    EXPECT_EQ(at(17, 17), kCells[1]);
    EXPECT_EQ(at(19, 11), kCells[3]);
    EXPECT_EQ(at(27, 14), kCells[0]);
    EXPECT_EQ(at(35, 14), kClear);
    EXPECT_EQ(at(14, 19), kClear);
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    EXPECT_EQ(src, GL_ONE);  // the label's own blending is undone after its draw
}

TEST_P(LabelAtlasDrawTest, OpacityIsPremultipliedIntoTheDrawnColour)
{
    // A single white cell makes the drawn colour equal the label's tint.
    CCLabelAtlas* l = label("0", {{255, 255, 255, 255}});
    l->setIsOpacityModifyRGB(true);
    l->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    l->setColor(ccc3(200, 100, 50));
    l->setOpacity(128);
    // The getters return the colour and opacity as set, although the drawn colour is
    // premultiplied.
    EXPECT_EQ(l->getColor(), ccc3(200, 100, 50));
    EXPECT_EQ(l->getOpacity(), 128);
    captureFrame();
    const Rgba drawn = at(14, 14);
    // 200 * 128 / 255 is about 100, and 100 and 50 scale likewise to 50 and 25. Blending ONE,
    // ONE_MINUS_SRC_ALPHA over clear keeps that product.
    EXPECT_NEAR(drawn.r, 100, 1);
    EXPECT_NEAR(drawn.g, 50, 1);
    EXPECT_NEAR(drawn.b, 25, 1);
}

TEST_P(LabelAtlasDrawTest, CellsWiderThanTheMapDrawNothing)
{
    CCLabelAtlas* l = new CCLabelAtlas();
    // The label stays at the origin with 64-wide cells on a 32-pixel map, so its quads are empty,
    // as tested without drawing above.
    ASSERT_TRUE(l->initWithString("12", stripeTexture(32, 8, 8, kCells), 64, 8, '0'));
    l->autorelease();
    scene->addChild(l);
    captureFrame();
    for (float x = 0; x < 100; x += 4)
        EXPECT_EQ(at(x, 4), kClear) << x;
}

// Both fixtures run at scale 1 and 2, which NodeGLFixture reads back through scale().
INSTANTIATE_TEST_SUITE_P(Scales, LabelAtlasDrawTest, ::testing::Values(1.0f, 2.0f));
