// Labels and text fields as scripts use them, on a running director: factory forms chosen by
// their arguments, the opaque vertical alignment, the colour box of bitmap-font labels, nil
// texts and fonts, unknown alignments and sizes, script-owned labels that a scene holds, and a Chinese
// label on screen.
#include <string>
#include <utility>
#include <vector>

#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCScene.h"
#include "CCTextFieldTTF.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "PngWriter.h"
#include "TestDir.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

// The family of the CJK system font (Debian's fonts-wqy-microhei), found through fontconfig.
const char* const kCJKFamily = "WenQuanYi Micro Hei";

// A bitmap font of two glyphs, 'A' and 'B', solid blocks of 6 x 8 texels on a 16 x 8 page.
std::string fontDescription(int lineHeight)
{
    // The line height is the only thing this font description changes, so rewriting the file with
    // 8 and then 16 lets a test tell a cached font from one read again.
    const std::string line = std::to_string(lineHeight);
    return "info face=\"Blocks\" size=8 bold=0 italic=0 padding=0,0,0,0 spacing=2,2\n"
           "common lineHeight=" + line + " base=8 scaleW=16 scaleH=8 pages=1\n"
           "page id=0 file=\"blocks.png\"\n"
           "chars count=2\n"
           "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
           "char id=66 x=8 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n";
}

// Two cells of 8 x 8: red for the first character, green for the second.
std::string twoCells()
{
    // The buffer holds 16 x 8 texels of four bytes each (512 bytes), all zero, so the blue channel
    // stays 0 in both cells.
    std::vector<uint8_t> rgba(16 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &rgba[(y * 16 + x) * 4];
            // Texels left of x = 8 get full red (byte 0) and the rest full green (byte 1): x = 3
            // is red and x = 12 is green, which matches glyph 'A' at x=0 and 'B' at x=8 in the
            // font description.
            p[x < 8 ? 0 : 1] = 255;
            // Alpha is set to 255 for every texel, so both cells are fully opaque.
            p[3] = 255;
        }
    // The encoded PNG is returned as bytes that the fixture's dir.write stores under a file name.
    return vqfixture::pngRGBA(16, 8, rgba);
}

// Each test gets a scene already running on the director, known to scripts as the global "scene",
// together with a font, a character-map image and a character-map configuration in a fresh
// directory, named by the globals FONT, MAP and CONFIG. CJK holds a system font family. TearDown
// purges the bitmap-font and texture caches before the base fixture shuts down, and frame()
// advances the director by one 60 Hz step.
class LabelBindingTest : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        scene = CCScene::node();
        // The scene runs before any script runs, so labels that scripts add to it are drawn by
        // frame().
        director()->runWithScene(scene);
        // The scene is pushed with the CCScene type name, so scripts can call scene:addChild on
        // it.
        toluafix_push<CCScene>(L, scene, "CCScene");
        lua_setglobal(L, "scene");
        // Images under their shipped names; scripts and files name them with ".png".
        dir.write("blocks.pn", twoCells());
        // The digits image reuses the two cells, so in a character map "0" is red and "1" is
        // green.
        dir.write("digits.pn", twoCells());
        // dir.write returns the path it wrote, and that path becomes FONT.
        setGlobal("FONT", dir.write("blocks.fnt", fontDescription(8)));
        // Adding "g" to the stored "digits.pn" gives the ".png" name that scripts pass to the
        // atlas factory.
        setGlobal("MAP", dir.file("digits.pn") + "g");
        // The configuration uses 8 x 8 items and firstChar 48 (ASCII '0'), so "01" uses the first
        // two cells and is 16 points wide.
        setGlobal("CONFIG", dir.write("digits.plist",
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                      "<key>version</key><integer>1</integer>"
                                      "<key>textureFilename</key><string>digits.png</string>"
                                      "<key>itemWidth</key><integer>8</integer>"
                                      "<key>itemHeight</key><integer>8</integer>"
                                      "<key>firstChar</key><integer>48</integer></dict></plist>\n"));
        setGlobal("CJK", kCJKFamily);
    }
    void TearDown() override
    {
        // Purging both caches keeps a font or texture loaded in one test out of the next test,
        // which writes files of the same names in a new directory.
        CCLabelBMFont::purgeCachedData();
        CCTextureCache::purgeSharedTextureCache();
        LuaDirectorFixture::TearDown();
    }
    void frame()
    {
        // One frame is 1/60 s of fixture time followed by one main-loop pass, which draws the
        // running scene.
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }

    // This points to the scene set in SetUp, which the director runs and the Lua global "scene"
    // refers to.
    CCScene* scene = nullptr;
    vqtest::TestDir dir;
};

}  // namespace

TEST_F(LabelBindingTest, SystemFontFactoryFormsFollowTheirArguments)
{
    // The expectations trace the three create forms. The empty form gives an empty string,
    // Helvetica at 12 and alignment 0. The three-argument form reports alignment 1. The
    // five-argument form keeps the given 2 and its 80 x 20 box. Writing d.width changes only a
    // copy, so the later width comes from setDimensions: 40.
    ok(R"(
        local none = CCLabelTTF:create()
        local three = CCLabelTTF:create("b", "Arial", 14)
        local five = CCLabelTTF:create("c", "Arial", 15, CCSizeMake(80, 20), 2)
        forms = table.concat({ none:getString() == "" and "empty" or "?", none:getFontName(), none:getFontSize(),
                               none:getHorizontalAlignment(), three:getString(), three:getFontSize(),
                               three:getHorizontalAlignment(), five:getHorizontalAlignment(),
                               five:getDimensions().width, five:getDimensions().height }, ' ')
        local d = five:getDimensions()
        d.width = 1   -- a copy: the label keeps its box
        five:setFontName("Courier") five:setFontSize(9) five:setHorizontalAlignment(0)
        five:setDimensions(CCSizeMake(40, 10))
        changed = table.concat({ five:getDimensions().width, five:getFontName(), five:getFontSize(),
                                 five:getHorizontalAlignment() }, ' ')
    )");
    EXPECT_EQ(global("forms"), "empty Helvetica 12 0 b 14 1 2 80 20");
    EXPECT_EQ(global("changed"), "40 Courier 9 0");
}

TEST_F(LabelBindingTest, VerticalAlignmentTravelsAsAnOpaqueBox)
{
    // The label is built in C++ with bottom alignment because scripts can only obtain this value
    // from a getter, never make it from a number.
    CCLabelTTF* bottom =
        CCLabelTTF::create("low", "Arial", 10, CCSize(60, 30), CCTextAlignmentLeft, kCCVerticalTextAlignmentBottom);
    toluafix_push<CCLabelTTF>(L, bottom, "CCLabelTTF");
    lua_setglobal(L, "bottom");
    // The script passes the boxed value to a setter and to the six-argument create. It then drops
    // the box and collects garbage, so the checks below show that both labels kept their own
    // alignment.
    ok(R"(
        v = bottom:getVerticalAlignment()
        kind = type(v)
        other = CCLabelTTF:create("x", "Arial", 10)
        other:setVerticalAlignment(v)
        six = CCLabelTTF:create("y", "Arial", 10, CCSizeMake(60, 30), 2, v)
        v = nil
        collectgarbage("collect")   -- the box's value is deleted by its collector
    )");
    EXPECT_EQ(global("kind"), "userdata");
    EXPECT_EQ(object<CCLabelTTF>("other")->getVerticalAlignment(), kCCVerticalTextAlignmentBottom);
    EXPECT_EQ(object<CCLabelTTF>("six")->getVerticalAlignment(), kCCVerticalTextAlignmentBottom);
    // The number 2 passed by the script arrives as CCTextAlignmentRight.
    EXPECT_EQ(object<CCLabelTTF>("six")->getHorizontalAlignment(), CCTextAlignmentRight);
}

TEST_F(LabelBindingTest, BitmapFontLabelsCreateAndChange)
{
    // setString with false updates only the glyphs, so getString still gives "AB". The later
    // setString and setCString append to reach "BAA". The colour read before setColor is a box
    // into the label, so it shows the new 10 20 30.
    ok(R"(
        b = CCLabelBMFont:create("AB", FONT)
        local offset = CCLabelBMFont:create("A", FONT, 100, 1, CCPointMake(0, 0))
        local empty = CCLabelBMFont:create()
        local bothNil = CCLabelBMFont:create(nil, nil)
        made = table.concat({ b:getString(), b:getFntFile() == FONT and "font" or b:getFntFile(), offset:getString(),
                              "[" .. empty:getString() .. "]", "[" .. bothNil:getString() .. "]" }, ' ')
        b:setString("BA", false)   -- the glyphs only: the text stays
        kept = b:getString()
        b:setString("BA")
        b:setCString(b:getString() .. "A")
        text = b:getString()
        c = b:getColor()
        b:setColor(ccc3(10, 20, 30))
        colour = c.r .. ' ' .. c.g .. ' ' .. c.b
        b:setOpacity(300)   -- narrowed to a byte
        b:setIsOpacityModifyRGB(false)
        look = b:getOpacity() .. ' ' .. tostring(b:getIsOpacityModifyRGB())
        b:setAlignment(2) b:setWidth(12) b:setLineBreakWithoutSpace(true)
        b:setScale(2) b:setScaleX(1) b:setScaleY(1)
        height = b:getContentSize().height
    )");
    EXPECT_EQ(global("made"), "AB font A [] []");
    EXPECT_EQ(global("kept"), "AB");
    EXPECT_EQ(global("text"), "BAA");
    EXPECT_EQ(global("colour"), "10 20 30");
    // setOpacity(300) is narrowed to a byte: 300 − 256 = 44.
    EXPECT_EQ(global("look"), "44 false");
    // Twelve points wide: the three glyphs wrap to lines of one glyph each.
    EXPECT_EQ(global("height"), "24");

    // The colour box points into the label: once the label is gone it reads nothing.
    ok("c = CCLabelBMFont:create('A', FONT):getColor() b = nil");
    // Nothing holds the label after the frame, so reading through its colour box fails with
    // "invalid 'self'".
    frame();
    // run returns the chunk's error text, which is searched here for the refusal.
    EXPECT_NE(run("return c.r").find("invalid 'self'"), std::string::npos);
}

TEST_F(LabelBindingTest, PurgingTheFontCacheReadsTheFontAgain)
{
    // The first label reads lineHeight 8. The rewrite to 16 shows up only after purgeCachedData.
    ok("first = CCLabelBMFont:create('A', FONT):getContentSize().height");
    dir.write("blocks.fnt", fontDescription(16));
    ok("cached = CCLabelBMFont:create('A', FONT):getContentSize().height "
       "CCLabelBMFont:purgeCachedData() "
       "reread = CCLabelBMFont:create('A', FONT):getContentSize().height");
    EXPECT_EQ(global("first"), "8");
    EXPECT_EQ(global("cached"), "8");
    EXPECT_EQ(global("reread"), "16");
}

TEST_F(LabelBindingTest, CharacterMapLabelsFromImageOrConfiguration)
{
    // Both maps show two characters of 8 points, so each is 16 wide. After setTexture both return
    // the same userdata, so rawequal gives true.
    ok(R"(
        local a = CCLabelAtlas:create("0110", MAP, 8, 8, 48)
        local b = CCLabelAtlas:create("01", CONFIG)
        scene:addChild(a)   -- passes as a node
        a:setString("10")
        a:updateAtlasValues()
        b:setTexture(a:getTexture())
        atlas = table.concat({ a:getString(), a:getContentSize().width, b:getString(), b:getContentSize().width,
                               tostring(rawequal(a:getTexture(), b:getTexture())) }, ' ')
    )");
    EXPECT_EQ(global("atlas"), "10 16 01 16 true");
    // This frame draws the first map while it is a child of the scene.
    frame();
}

TEST_F(LabelBindingTest, TextFieldsKeepInputAndPlaceholder)
{
    // The escaped bytes count as one character, so the field holds two characters in four bytes.
    // The expectations also show the default placeholder colour has red 127, and that a second
    // detachWithIME returns false.
    ok(R"(
        f = CCTextFieldTTF:textFieldWithPlaceHolder("name", "Arial", 12)
        local g = CCTextFieldTTF:textFieldWithPlaceHolder("name", CCSizeMake(100, 20), 2, "Arial", 12)
        f:setString("\230\189\156a")
        typed = f:getCharCount() .. ' ' .. f:getString():len() .. ' ' .. f:getPlaceHolder()
        f:setString(nil)   -- the field takes nil for the empty text
        f:setPlaceHolder("who")
        emptied = f:getCharCount() .. ' [' .. f:getString() .. '] ' .. f:getPlaceHolder()
        local grey = f:getColorSpaceHolder()
        f:setColorSpaceHolder(ccc3(1, 2, 3))
        holder = grey.r .. ' ' .. f:getColorSpaceHolder().g .. ' ' .. g:getHorizontalAlignment()
        attached = tostring(f:attachWithIME()) .. ' ' .. tostring(f:detachWithIME()) .. ' ' .. tostring(f:detachWithIME())
    )");
    EXPECT_EQ(global("typed"), "2 4 name");
    EXPECT_EQ(global("emptied"), "0 [] who");
    EXPECT_EQ(global("holder"), "127 2 2");
    EXPECT_EQ(global("attached"), "true true false");
}

TEST_F(LabelBindingTest, NilTextsFontsAndAlignmentsAreRefused)
{
    ok(R"(
        ttf = CCLabelTTF:create("x", "Arial", 10)
        bm = CCLabelBMFont:create("A", FONT)
        atlas = CCLabelAtlas:create("0", MAP, 8, 8, 48)
    )");
    // Each row pairs a chunk with a fragment that the error from running that chunk must contain.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"ttf:setString(nil)", "error in function 'setString': the text must not be nil"},
        {"ttf:setVerticalAlignment(nil)", "argument #2 is 'nil'; 'value' expected"},
        {"ttf:setVerticalAlignment(1)", "argument #2 is 'number'; 'CCVerticalTextAlignment' expected"},
        {"CCLabelTTF:create('x', 'Arial', 10, CCSizeMake(9, 9), 0, 1)", "error in function 'create'"},
        {"CCLabelTTF:create('x', 'Arial', 10, CCSizeMake(9, 9), 0, nil)", "error in function 'create'"},
        {"bm:init()", "error in function 'init': the label is initialised already"},
        {"CCLabelBMFont:new_local():setFntFile(FONT)", "error in function 'setFntFile': the label is not initialised"},
        {"atlas:setTexture(nil)", "error in function 'setTexture': a character map needs a texture"},
        {"atlas:setString(string.rep('0', 2 ^ 20 + 1))", "error in function 'setString': the text is too long"},
        {"local l = CCLabelTTF:new_local() l:init() scene:addChild(l) l:delete()", "still held elsewhere"},
        {"ttf:setHorizontalAlignment(3)", "error in function 'setHorizontalAlignment': the alignment must be 0, 1 or 2"},
        {"bm:setAlignment(-1)", "error in function 'setAlignment': the alignment must be 0, 1 or 2"},
        {"ttf:setFontSize(-1e10)", "error in function 'setFontSize': font size out of range"},
        {"ttf:setFontSize(0 / 0)", "font size out of range"},
        {"ttf:setDimensions(CCSizeMake(10, 1e10))", "error in function 'setDimensions': dimensions out of range"},
    };
    for (const auto& [chunk, expected] : rows) {
        const std::string error = run(chunk);
        // On a mismatch the message shows the chunk and the full error it produced.
        EXPECT_NE(error.find(expected), std::string::npos) << chunk << "\n  error: " << error;
    }
    // Factories give nil where the engine would stop; nothing changed through the refused calls.
    ok(R"(
        local results = {
            CCLabelTTF:create(nil, "Arial", 10), CCLabelTTF:create("x", nil, 10),
            CCLabelTTF:create(nil, "Arial", 10, CCSizeMake(9, 9), 0), CCLabelTTF:create("x", nil, 10, CCSizeMake(9, 9), 0),
            CCLabelTTF:create(nil, "Arial", 10, CCSizeMake(9, 9), 0, ttf:getVerticalAlignment()),
            CCLabelTTF:create("x", "Arial", 10, CCSizeMake(9, 9), 3),
            CCLabelTTF:create("x", "Arial", 10, CCSizeMake(9, 9), -1, ttf:getVerticalAlignment()),
            CCLabelBMFont:create("A", FONT, -1, 7), CCLabelBMFont:create("A", FONT, -1, 3, CCPointMake(0, 0)),
            CCTextFieldTTF:textFieldWithPlaceHolder("p", CCSizeMake(9, 9), 5, "Arial", 10),
            CCLabelTTF:create("x", "Arial", 1e10), CCLabelTTF:create("x", "Arial", 10, CCSizeMake(1 / 0, 9), 0),
            CCTextFieldTTF:textFieldWithPlaceHolder("p", "Arial", -1e10),
            CCTextFieldTTF:textFieldWithPlaceHolder("p", CCSizeMake(9, -1e10), 0, "Arial", 10),
            CCLabelAtlas:create("0", MAP, 2 ^ 31, 8, 48),
            CCLabelBMFont:create(nil, FONT), CCLabelBMFont:create("A", nil), CCLabelBMFont:create("A", nil, 10, 0, CCPointMake(0, 0)),
            CCLabelBMFont:create("A", "missing.fnt"),
            CCLabelAtlas:create(nil, MAP, 8, 8, 48), CCLabelAtlas:create("0", nil, 8, 8, 48),
            CCLabelAtlas:create(nil, CONFIG), CCLabelAtlas:create("0", nil), CCLabelAtlas:create("0", "missing.plist"),
            CCLabelAtlas:create(string.rep("0", 2 ^ 20 + 1), MAP, 8, 8, 48), CCLabelAtlas:create(string.rep("0", 2 ^ 20 + 1), CONFIG),
        }
        given = tostring(next(results)) .. ' ' .. ttf:getString() .. ' ' .. ttf:getHorizontalAlignment() .. ' '
            .. ttf:getFontSize() .. ' ' .. ttf:getDimensions().height
        local fresh = CCLabelBMFont:new_local()
        initialised = tostring(fresh:init()) .. ' [' .. fresh:getString() .. ']'
    )");
    // A table constructor drops nil entries, so next(results) is nil only if every factory
    // returned nil. The rest shows that ttf's text, alignment 1, size 10 and box height 0 were
    // unchanged by the refused calls.
    EXPECT_EQ(global("given"), "nil x 1 10 0");
    // A label made with new_local and not yet initialised accepts init, unlike the bm row above,
    // and its text is empty.
    EXPECT_EQ(global("initialised"), "true []");
    frame();
}

TEST_F(LabelBindingTest, ScriptOwnedLabelsHeldByASceneOutliveTheirBoxes)
{
    // Both labels lose their Lua references when the do block ends. The two collections free the
    // boxes, so afterwards only the scene keeps the labels.
    ok(R"(
        do
            local held = CCLabelTTF:new_local()
            held:init()
            held:setString("held")
            held:setTag(77)
            scene:addChild(held)
            local font = CCLabelBMFont()
            font:init()
            font:setTag(78)
            scene:addChild(font)
            CCLabelBMFont:new_local():init()   -- nobody holds this one: collected and freed
        end
        collectgarbage("collect")
        collectgarbage("collect")
    )");
    auto* held = dynamic_cast<CCLabelTTF*>(scene->getChildByTag(77));
    ASSERT_NE(held, nullptr);
    // A retain count of 1 is the scene's own hold, and the text set by the script is still there.
    EXPECT_EQ(held->retainCount(), 1u);
    EXPECT_STREQ(held->getString(), "held");
    ASSERT_NE(scene->getChildByTag(78), nullptr);
    EXPECT_EQ(scene->getChildByTag(78)->retainCount(), 1u);
    frame();
    // The children are removed with cleanup before the fixture tears the director down.
    scene->removeAllChildrenWithCleanup(true);
}

TEST_F(LabelBindingTest, ChineseLabelDrawsItsGlyphsWhereItStands)
{
    ok(R"(
        cjk = CCLabelTTF:create("\230\189\156", CJK, 32)
        cjk:setPosition(CCPointMake(100, 200))
        scene:addChild(cjk)
        size = cjk:getContentSize().width .. ' ' .. cjk:getContentSize().height
    )");
    // Two frames are drawn before pixels are read.
    frame();
    frame();
    auto* label = object<CCLabelTTF>("cjk");
    ASSERT_NE(label, nullptr);
    const CCSize size = label->getContentSize();
    // The measured size in the failure message comes from the script.
    ASSERT_GE(size.width, 24) << global("size");
    // Every lit pixel lies inside the label's box around (100, 200); the glyph lights many.
    const vqtest::Rgba background = readPixel(0, 0);
    // Pixel (0, 0) lies outside the label, so it serves as the background that every lit pixel is
    // compared against.
    auto lit = [&](int x, int y) { return readPixel(x, y) != background; };
    int litAnywhere = 0;
    // The scan covers the whole 480 x 320 window.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
            litAnywhere += lit(x, y);
    // The box is centred on the position with a one-pixel margin. For example, a width of 32 gives
    // x0 = 100 − 16 − 1 = 83 and x1 = 117.
    const int x0 = 100 - int(size.width / 2) - 1, x1 = 100 + int(size.width / 2) + 1;
    const int y0 = 200 - int(size.height / 2) - 1, y1 = 200 + int(size.height / 2) + 1;
    int inside = 0, white = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const vqtest::Rgba p = readPixel(x, y);
            if (p != background)
                ++inside;
            // Pixels with all channels above 200 count as the glyph's white strokes.
            if (p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
        }
    EXPECT_GT(white, 40);
    // If the whole window holds no more lit pixels than the box, nothing was drawn outside it.
    EXPECT_EQ(litAnywhere, inside);

    ok("cjk:setPosition(CCPointMake(300, 100))");
    frame();
    // After the move, the old centre shows background again.
    EXPECT_EQ(readPixel(100, 200), background);
    int moved = 0;
    // This scans the same box, now centred on (300, 100).
    for (int y = 100 - int(size.height / 2) - 1; y <= 100 + int(size.height / 2) + 1; ++y)
        for (int x = 300 - int(size.width / 2) - 1; x <= 300 + int(size.width / 2) + 1; ++x)
            moved += lit(x, y);
    // Half-pixel placement may shift an edge column.
    EXPECT_NEAR(moved, inside, inside / 20);
}
