// Sprites, sprite batches, frames and the frame cache as scripts use them, on a running
// director: the factories and their variants, the batch's atlas, frames from a sheet put on
// the texture a script names, the limits the entries test, and what a scene of script-made
// sprites draws.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CCAnimationCache.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "PngWriter.h"
#include "TestDir.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

// Red, green and blue bytes of one colour; halves adds the alpha itself.
struct Colour {
    uint8_t r, g, b;
};

// An opaque image of width x height whose left half has one colour and right half another.
std::string halves(uint32_t width, uint32_t height, Colour left, Colour right)
{
    // Four bytes per pixel, row by row. The size is multiplied in size_t so that width times
    // height is not computed in 32-bit uint32_t arithmetic.
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Columns below width / 2 take the left colour. For the 32-wide sheet, x 0 to 15 are
            // left and 16 to 31 right; an odd width gives the right half the extra column.
            const Colour c = x < width / 2 ? left : right;
            // Byte offset of pixel (x, y) is (y * width + x) * 4, so pixel (1, 1) of a 16-wide
            // image starts at byte 68.
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            // Alpha is always full, so every pixel is opaque whatever the halves' colours.
            p[3] = 255;
        }
    }
    // The pixels are encoded as PNG bytes; the caller writes them to a file.
    return vqfixture::pngRGBA(width, height, rgba);
}

// A sheet of two 16 x 16 frames, "left.png" and "right.png", side by side in "sheet.png".
std::string sheetPlist()
{
    // Builds one frame entry: a name key and a dict whose frame string is {{x,0},{16,16}}, with a
    // zero offset and a 16 x 16 source size. The frame is therefore the 16 x 16 square starting at
    // column x of the sheet.
    auto frame = [](const std::string& name, int x) {
        return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
               ",0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
               "<key>sourceSize</key><string>{16,16}</string></dict>";
    };
    // Format 1 metadata names sheet.png as the texture. left.png at x 0 and right.png at x 16
    // match the green and blue halves of the 32 x 16 SHEET image, which the drawing test checks.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>metadata</key><dict><key>format</key><integer>1</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict>"
           "<key>frames</key><dict>" +
           frame("left.png", 0) + frame("right.png", 16) + "</dict></dict></plist>\n";
}

// Fixture for the sprite tests. Before each test it runs an empty scene, writes the images and
// plist into a fresh test directory, and hands their paths and the scene to Lua as globals.
class SpriteBindingTest : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first, since the director and the Lua state L used by the lines
        // below come from it.
        LuaDirectorFixture::SetUp();
        // The scene is running before any script adds to it, so whatever scripts add to the global
        // scene is drawn by frame().
        scene = CCScene::node();
        director()->runWithScene(scene);
        // Images under their shipped names; scripts name them with ".png".
        setPath("RED", dir.write("red.pn", halves(16, 16, {255, 0, 0}, {255, 0, 0})));
        // Both halves get one colour, so BLUE, like RED, is a single-colour 16 x 16 image.
        setPath("BLUE", dir.write("blue.pn", halves(16, 16, {0, 0, 255}, {0, 0, 255})));
        // SHEET is green on its left 16 columns and blue on its right 16, the two frames the plist
        // cuts out.
        setPath("SHEET", dir.write("sheet.pn", halves(32, 16, {0, 255, 0}, {0, 0, 255})));
        // The plist path is handed over as written; its texture name sheet.png is what finds the
        // SHEET image.
        const std::string plist = dir.write("sheet.plist", sheetPlist());
        lua_pushstring(L, plist.c_str());
        lua_setglobal(L, "PLIST");
        // Pushed as typed CCScene userdata, so scripts can call the scene's methods, such as
        // addChild, on the global.
        toluafix_push<CCScene>(L, scene, "CCScene");
        lua_setglobal(L, "scene");
    }
    // The shared frame, animation and texture caches are purged after each test, so frames,
    // animations and textures loaded by one test are not found by the next. They are purged before
    // the base teardown runs.
    void TearDown() override
    {
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCAnimationCache::purgeSharedAnimationCache();
        CCTextureCache::purgeSharedTextureCache();
        LuaDirectorFixture::TearDown();
    }
    // Publishes a file path to Lua under name with a "g" appended, so a file written as "red.pn"
    // reaches scripts as "red.png".
    void setPath(const char* name, const std::string& shipped)
    {
        lua_pushstring(L, (shipped + "g").c_str());
        lua_setglobal(L, name);
    }
    // One step of the running director: the clock moves a sixtieth of a second and one main loop
    // iteration draws the scene. The waiting-sprite test relies on this step also letting the
    // autorelease pool release its objects.
    void frame()
    {
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }

    // Directory that holds the images and plist written for this test.
    vqtest::TestDir dir;
    // Set in SetUp to the running scene, which is also published to Lua as the global scene.
    CCScene* scene = nullptr;
};

// A rectangle with a negative width, which no constructor gives.
const char* const kNegative = "function negative() local r = CCRect(0, 0, 4, 4) r.size.width = -4 return r end ";

// Each factory variant is checked once with good input, for the size it gives, and once with bad
// input, for a nil result rather than a Lua error.
TEST_F(SpriteBindingTest, FactoriesMakeSpritesOrNil)
{
    // The chunk starts with kNegative so that negative() exists for the failing cases. The nil
    // results leave holes in the none table, so its length operator gives no reliable count. The
    // loop therefore checks indexes 1 to 15 one by one, and that bound has to follow the list when
    // entries are added.
    ok(std::string(kNegative) + R"(
        tex = CCTextureCache:sharedTextureCache():addImage(RED)
        local a = CCSprite:spriteWithFile(RED)
        local b = CCSprite:spriteWithFile(RED, CCRect(0, 0, 4, 2))
        local c = CCSprite:spriteWithTexture(tex)
        local d = CCSprite:spriteWithTexture(tex, CCRect(2, 2, 6, 3))
        local e = CCSprite:spriteWithTexture(tex, CCRect(2, 2, 5, 3), CCPoint(9, 9))
        local f = CCSprite:spriteWithSpriteFrame(CCSpriteFrame:frameWithTexture(tex, CCRect(0, 0, 7, 1)))
        local g = CCSprite:spriteWithBatchNode(CCSpriteBatchNode:batchNodeWithTexture(tex), CCRect(0, 0, 3, 3))
        sizes = table.concat({ a:getContentSize().width, b:getTextureRect().size.width, c:getContentSize().height,
                               d:getTextureRect().size.width, e:getTextureRect().size.width,
                               f:getTextureRect().size.width, g:getContentSize().width }, ' ')
        kinds = tolua.type(a) .. ' ' .. tostring(g:isUsesBatchNode()) .. ' ' .. tostring(a:isUsesBatchNode())
        local none = {
            CCSprite:spriteWithFile(nil), CCSprite:spriteWithFile("gone.png"), CCSprite:spriteWithFile(RED, negative()),
            CCSprite:spriteWithTexture(nil), CCSprite:spriteWithTexture(nil, CCRect(0, 0, 1, 1)),
            CCSprite:spriteWithTexture(tex, negative()), CCSprite:spriteWithTexture(tex, negative(), CCPoint(0, 0)),
            CCSprite:spriteWithSpriteFrame(nil),
            CCSprite:spriteWithSpriteFrame(CCSpriteFrame:frameWithTexture(nil, CCRect(0, 0, 1, 1))),
            CCSprite:spriteWithSpriteFrameName("unknown.png"), CCSprite:spriteWithSpriteFrameName(nil),
            CCSprite:spriteWithBatchNode(nil, CCRect(0, 0, 1, 1)),
            CCSprite:spriteWithBatchNode(CCSpriteBatchNode:batchNodeWithTexture(tex), negative()),
            CCSpriteFrame:frameWithTexture(tex, negative()),
            CCSpriteFrame:frameWithTexture(tex, negative(), false, CCPoint(0, 0), CCSize(1, 1)),
        }
        nones = 0
        for i = 1, 15 do if none[i] == nil then nones = nones + 1 end end
    )");
    // Traced: a is the whole 16-wide RED image; b, d, e, f and g take their rectangles' widths 4,
    // 6, 5, 7 and 3; and c's height is the texture's 16.
    EXPECT_EQ(global("sizes"), "16 4 16 6 5 7 3");
    // A sprite made with a batch node reports isUsesBatchNode true at once, before it is added to
    // the batch; a file-made sprite reports false.
    EXPECT_EQ(global("kinds"), "CCSprite true false");
    // All 15 bad calls returned nil.
    EXPECT_EQ(global("nones"), "15");
}

// Getters hand out values the script can change without reaching the sprite, while the opacity
// field and the setters do reach it.
TEST_F(SpriteBindingTest, SpriteValuesAreCopiesAndFieldsReachTheSprite)
{
    ok(R"(
        s = CCSprite:spriteWithFile(RED)
        local q = s:getQuad()
        q.tl.vertices.x = 99
        local r = s:getTextureRect()
        r.size.width = 1
        copies = s:getQuad().tl.vertices.x .. ' ' .. s:getTextureRect().size.width
        s:setDirty(true)
        dirty = tostring(s:isDirty())
        s.opacity = 128
        local viaField = s:getOpacity()
        s:setOpacity(7)
        opacities = viaField .. ' ' .. s.opacity
        s:setColor(ccc3(1, 2, 3))
        local c = s:getColor()
        colour = c.r .. ' ' .. c.g .. ' ' .. c.b
        s:setFlipX(true)
        s:setHonorParentTransform(CC_HONOR_PARENT_TRANSFORM_ROTATE)
        flags = tostring(s:isFlipX()) .. ' ' .. tostring(s:isFlipY()) .. ' ' .. s:getHonorParentTransform()
        local frame = s:displayedFrame()
        shown = tostring(s:isFrameDisplayed(frame)) .. ' ' .. tolua.type(frame)
    )");
    // Changing the returned quad and rect leaves the sprite's own untouched: its top-left vertex x
    // stays 0 and its rect width stays 16.
    EXPECT_EQ(global("copies"), "0 16");
    EXPECT_EQ(global("dirty"), "true");
    // Writing the opacity field shows in getOpacity (128), and setOpacity shows in the field (7).
    EXPECT_EQ(global("opacities"), "128 7");
    EXPECT_EQ(global("colour"), "1 2 3");
    // Only the X flip was set, so isFlipY stays false; the honor-parent-transform constant that
    // was set reads back as 2.
    EXPECT_EQ(global("flags"), "true false 2");
    // The frame returned by displayedFrame counts as displayed and comes back as a CCSpriteFrame.
    EXPECT_EQ(global("shown"), "true CCSpriteFrame");
}

// Covers the batch factories, the atlas's growth, and how atlas indexes shift as sprites are
// added, nested, inserted and removed.
TEST_F(SpriteBindingTest, BatchesHoldTheirSpritesInTheAtlas)
{
    // The batch that takes the three sprites is given capacity 2, so the atlas must grow to hold
    // them.
    ok(R"(
        tex = CCTextureCache:sharedTextureCache():addImage(SHEET)
        capacities = table.concat({
            CCSpriteBatchNode:batchNodeWithFile(SHEET):getTextureAtlas():getCapacity(),
            CCSpriteBatchNode:batchNodeWithFile(SHEET, 100):getTextureAtlas():getCapacity(),
            CCSpriteBatchNode:batchNodeWithTexture(tex):getTextureAtlas():getCapacity(),
            CCSpriteBatchNode:batchNodeWithTexture(tex, 5):getTextureAtlas():getCapacity() }, ' ')
        nones = tostring(CCSpriteBatchNode:batchNodeWithFile(nil)) .. ' '
            .. tostring(CCSpriteBatchNode:batchNodeWithFile("gone.png", 3)) .. ' '
            .. tostring(CCSpriteBatchNode:batchNodeWithTexture(nil)) .. ' '
            .. tostring(CCSpriteBatchNode:batchNodeWithFile(SHEET, -1))

        batch = CCSpriteBatchNode:batchNodeWithTexture(tex, 2)
        scene:addChild(batch)
        s = {}
        for i = 1, 3 do
            s[i] = CCSprite:spriteWithBatchNode(batch, CCRect(0, 0, 16, 16))
            batch:addChild(s[i])
        end
        local atlas = batch:getTextureAtlas()
        local before = atlas:retainCount()
        batch:setTextureAtlas(atlas)
        batch:setTextureAtlas(nil)
        kept = tostring(atlas:retainCount() == before) .. ' ' .. tostring(rawequal(batch:getTextureAtlas(), atlas))
        added = table.concat({ atlas:getTotalQuads(), s[1]:getAtlasIndex(), s[3]:getAtlasIndex(),
                               tolua.type(batch:getDescendants()), tostring(rawequal(s[2]:getSpriteBatchNode(), batch)),
                               tostring(rawequal(s[2]:getTextureAtlas(), atlas)) }, ' ')
        -- A child of a batched sprite follows it into the atlas, right after it.
        child = CCSprite:spriteWithTexture(tex, CCRect(16, 0, 16, 16))
        s[1]:addChild(child)
        s[1]:updateTransform()
        nested = table.concat({ child:getAtlasIndex(), s[2]:getAtlasIndex(), batch:highestAtlasIndexInChild(s[1]),
                                batch:lowestAtlasIndexInChild(s[1]), batch:atlasIndexForChild(s[3], 0),
                                batch:rebuildIndexInOrder(s[1], 0) }, ' ')
        batch:removeChildAtIndex(0, true)
        removed = atlas:getTotalQuads() .. ' ' .. s[2]:getAtlasIndex() .. ' ' .. tostring(child:isUsesBatchNode())

        -- Sprites put into the atlas alone, and taken out again.
        loose = CCSprite:spriteWithTexture(tex, CCRect(0, 0, 16, 16))
        batch:insertChild(loose, 0)
        inserted = loose:getAtlasIndex() .. ' ' .. s[2]:getAtlasIndex() .. ' ' .. tostring(loose:isUsesBatchNode())
        batch:removeSpriteFromAtlas(loose)
        taken = tostring(loose:isUsesBatchNode()) .. ' ' .. s[2]:getAtlasIndex() .. ' ' .. atlas:getTotalQuads()
        loose:setTexture(CCTextureCache:sharedTextureCache():addImage(RED))
        -- Emptying the batch takes every quad out, those of sprites that are not children too.
        local alone = CCSprite:spriteWithTexture(tex, CCRect(0, 0, 16, 16))
        batch:insertChild(alone, 1)
        batch:removeAllChildrenWithCleanup(true)
        emptied = tostring(alone:isUsesBatchNode()) .. ' ' .. tostring(s[2]:isUsesBatchNode()) .. ' ' .. atlas:getTotalQuads()
    )");
    // Factories called without a capacity give 29; a given capacity is kept.
    EXPECT_EQ(global("capacities"), "29 100 29 5");
    // A nil file, a missing file, a nil texture and a capacity of -1 each give nil.
    EXPECT_EQ(global("nones"), "nil nil nil nil");
    // Setting the atlas the batch already has leaves its retain count as it was, and setting nil
    // keeps the same atlas.
    EXPECT_EQ(global("kept"), "true true");
    // Three quads after adding three sprites to a capacity-2 batch; s[1] sits at index 0 and s[3]
    // at 2. Descendants come back as a CCArray, and s[2] points at this batch and its atlas.
    EXPECT_EQ(global("added"), "3 0 2 CCArray true true");
    // The child of s[1] takes index 1, pushing s[2] to 2. The highest and lowest index in s[1]'s
    // subtree are both its child's 1, and s[3] would go at 3. Rebuilding from s[1] at 0 ends at 2
    // (s[1] at 0, its child at 1).
    EXPECT_EQ(global("nested"), "1 2 1 1 3 2");
    // Removing child 0 takes s[1] and its child out of the four quads, leaving 2. It moves s[2]
    // down to 0 and turns off the child's batch use.
    EXPECT_EQ(global("removed"), "2 0 false");
    // Inserting loose at 0 moves s[2] up to 1; loose is batched though it is not a child.
    EXPECT_EQ(global("inserted"), "0 1 true");
    // Taking loose out returns s[2] to 0 and the count to 2. Loose stops using the batch, and the
    // next line then gives it the RED texture without an error.
    EXPECT_EQ(global("taken"), "false 0 2");
    // Removing all children also drops alone, which was only inserted, leaving no quads.
    EXPECT_EQ(global("emptied"), "false false 0");
    // One drawn frame with the emptied batch still in the scene.
    frame();
}

// The frame cache puts a sheet's frames on the texture named in the plist, on an image path, or on
// a texture object. It removes them by file, name, texture or purge.
TEST_F(SpriteBindingTest, FrameCacheLoadsSheetsOntoTheTextureGiven)
{
    // Each removal below is followed by a lookup, so its effect shows in a global string.
    ok(R"(
        cache = CCSpriteFrameCache:sharedSpriteFrameCache()
        textures = CCTextureCache:sharedTextureCache()
        cache:addSpriteFramesWithFile(PLIST)
        local left = cache:spriteFrameByName("left.png")
        named = tostring(rawequal(left:getTexture(), textures:addImage(SHEET))) .. ' ' .. left:getRect().origin.x
            .. ' ' .. cache:spriteFrameByName("right.png"):getRect().origin.x
        sprite = CCSprite:spriteWithSpriteFrameName("right.png")
        fromName = sprite:getTextureRect().origin.x .. ' ' .. tostring(sprite:isFrameDisplayed(cache:spriteFrameByName("right.png")))

        cache:removeSpriteFrames()
        cache:addSpriteFramesWithFile(PLIST, BLUE)
        onFile = tostring(rawequal(cache:spriteFrameByName("left.png"):getTexture(), textures:addImage(BLUE)))
        cache:removeSpriteFramesFromFile(PLIST)
        gone = tostring(cache:spriteFrameByName("left.png"))

        local red = textures:addImage(RED)
        cache:addSpriteFramesWithFile(PLIST, red)
        onTexture = tostring(rawequal(cache:spriteFrameByName("right.png"):getTexture(), red))
        cache:removeSpriteFrameByName("right.png")
        byName = tostring(cache:spriteFrameByName("right.png")) .. ' ' .. tostring(cache:spriteFrameByName("left.png") ~= nil)
        cache:addSpriteFrame(CCSpriteFrame:frameWithTexture(red, CCRect(1, 2, 3, 4)), "mine")
        mine = cache:spriteFrameByName("mine"):getRectInPixels().size.height
        cache:removeSpriteFramesFromTexture(red)
        cache:removeUnusedSpriteFrames()
        CCSpriteFrameCache:purgeSharedSpriteFrameCache()
        purged = tostring(CCSpriteFrameCache:sharedSpriteFrameCache():spriteFrameByName("mine"))
    )");
    // With no texture given, left.png sits on the same texture object that addImage(SHEET)
    // returns, at x 0, and right.png sits at x 16.
    EXPECT_EQ(global("named"), "true 0 16");
    // spriteWithSpriteFrameName uses the cached right.png frame: its rect starts at 16, and that
    // frame counts as displayed.
    EXPECT_EQ(global("fromName"), "16 true");
    // An image path as the second argument puts the frames on that image's texture instead of
    // sheet.png.
    EXPECT_EQ(global("onFile"), "true");
    // Removing by the plist's file drops its frames.
    EXPECT_EQ(global("gone"), "nil");
    EXPECT_EQ(global("onTexture"), "true");
    // Removing right.png by name leaves left.png.
    EXPECT_EQ(global("byName"), "nil true");
    // The frame added under "mine" keeps its 4-high rect in pixels.
    EXPECT_EQ(global("mine"), "4");
    // After the purge, sharedSpriteFrameCache gives a cache without "mine".
    EXPECT_EQ(global("purged"), "nil");
}

// Each row is a Lua chunk that must raise an error whose message matches a Lua pattern. A final
// chunk then shows what those limits leave working, and a frame draws the scene.
TEST_F(SpriteBindingTest, BrokenLimitsRaiseErrors)
{
    // A batch node never given a texture (as a label's `new` makes one) has no atlas.
    auto* bare = new CCSpriteBatchNode();
    // Autoreleased so that the pool frees it once nothing else holds it; it is then pushed as a
    // CCSpriteBatchNode global named bare.
    bare->autorelease();
    toluafix_push<CCSpriteBatchNode>(L, bare, "CCSpriteBatchNode");
    lua_setglobal(L, "bare");
    // Sets up the objects the rows share. held is in batch, with inner as its child; waiting is
    // made for batch but never added; plain has its own quad; node is a bare CCNode; "walk" is a
    // one-frame animation of the blue texture. waiting, plain and node are retained so they
    // outlive the pool, and they are released at the end.
    ok(std::string(kNegative) + R"(
        tex = CCTextureCache:sharedTextureCache():addImage(RED)
        blue = CCTextureCache:sharedTextureCache():addImage(BLUE)
        batch = CCSpriteBatchNode:batchNodeWithTexture(tex)
        other = CCSpriteBatchNode:batchNodeWithTexture(tex)
        scene:addChild(batch)
        scene:addChild(other)
        held = CCSprite:spriteWithBatchNode(batch, CCRect(0, 0, 8, 8))
        batch:addChild(held)
        inner = CCSprite:spriteWithTexture(tex)
        held:addChild(inner)
        waiting = CCSprite:spriteWithBatchNode(batch, CCRect(0, 0, 8, 8))
        waiting:retain()
        plain = CCSprite:spriteWithTexture(tex)
        plain:retain()
        node = CCNode:node()
        node:retain()
        frameOfBlue = CCSpriteFrame:frameWithTexture(blue, CCRect(0, 0, 4, 4))
        local anim = CCAnimation:animation()
        anim:addFrame(frameOfBlue)
        CCAnimationCache:sharedAnimationCache():addAnimation(anim, "walk")
    )");
    // Each pair is a chunk and a pattern for string.find, so Lua pattern rules apply: "%-" stands
    // for the "-" of "non-nil", and a bare fragment matches anywhere in the message. The rows
    // share one Lua state and run in order.
    const std::vector<std::pair<std::string, std::string>> rows = {
        // Texture, anchor, drawing and transform on the wrong kind of sprite.
        {"held:setTexture(blue)", "error in function 'setTexture': not for a sprite rendered by a CCSpriteBatchNode"},
        {"waiting:setTexture(blue)", "error in function 'setTexture'"},
        {"held:setIsRelativeAnchorPoint(false)", "error in function 'setIsRelativeAnchorPoint'"},
        {"CCNode.setIsRelativeAnchorPoint(tolua.cast(held, 'CCNode'), false)", "error in function 'setIsRelativeAnchorPoint'"},
        {"held:draw()", "error in function 'draw'"},
        {"held:visit()", "error in function 'visit'"},
        {"plain:updateTransform()", "error in function 'updateTransform': only for a sprite whose quad"},
        {"waiting:updateTransform()", "error in function 'updateTransform'"},
        // Frames and animations.
        {"plain:setDisplayFrameWithAnimationName('run', 0)", "error in function 'setDisplayFrameWithAnimationName': no animation"},
        {"plain:setDisplayFrameWithAnimationName(nil, 0)", "error in function 'setDisplayFrameWithAnimationName'"},
        {"plain:setDisplayFrameWithAnimationName('walk', 1)", "frame index out of range"},
        {"plain:setDisplayFrameWithAnimationName('walk', -1)", "frame index out of range"},
        {"held:setDisplayFrameWithAnimationName('walk', 0)", "shows only frames of the batch's texture"},
        {"held:setDisplayFrame(frameOfBlue)", "error in function 'setDisplayFrame'"},
        {"plain:setDisplayFrame(nil)", "error in function 'setDisplayFrame': Argument must be non%-nil"},
        {"plain:isFrameDisplayed(nil)", "error in function 'isFrameDisplayed'"},
        // Negative rectangles.
        {"plain:setTextureRect(negative())", "error in function 'setTextureRect': width and height"},
        {"plain:setTextureRectInPixels(negative(), false, CCSize(4, 4))", "error in function 'setTextureRectInPixels'"},
        {"frameOfBlue:setRect(negative())", "error in function 'setRect'"},
        {"frameOfBlue:setRectInPixels(negative())", "error in function 'setRectInPixels'"},
        // The plumbing of a sprite in an atlas, of one waiting for its batch, of one of its own.
        {"held:setAtlasIndex(40)", "error in function 'setAtlasIndex': the sprite has its quad in a batch's atlas"},
        {"held:setUsesSpriteBatchNode(false)", "error in function 'setUsesSpriteBatchNode'"},
        {"held:setTextureAtlas(other:getTextureAtlas())", "error in function 'setTextureAtlas'"},
        {"held:setTextureAtlas(nil)", "error in function 'setTextureAtlas'"},
        {"held:setSpriteBatchNode(other)", "error in function 'setSpriteBatchNode'"},
        {"held:useBatchNode(other)", "error in function 'useBatchNode'"},
        {"held:useSelfRender()", "error in function 'useSelfRender'"},
        {"inner:useSelfRender()", "error in function 'useSelfRender'"},
        {"waiting:setAtlasIndex(0)", "error in function 'setAtlasIndex': only the batch node gives"},
        {"waiting:setTextureAtlas(other:getTextureAtlas())", "writes only into the atlas of its batch node"},
        {"waiting:setSpriteBatchNode(nil)", "error in function 'setSpriteBatchNode'"},
        {"waiting:setUsesSpriteBatchNode(false)", "keeps no batch node or atlas"},
        {"plain:setUsesSpriteBatchNode(true)", "error in function 'setUsesSpriteBatchNode'"},
        {"plain:setSpriteBatchNode(batch)", "keeps no batch node or atlas"},
        {"plain:setTextureAtlas(batch:getTextureAtlas())", "keeps no batch node or atlas"},
        {"plain:useBatchNode(nil)", "error in function 'useBatchNode': Argument must be non%-nil"},
        {"local s = CCSprite:spriteWithTexture(tex) node:addChild(s) s:useBatchNode(batch)", "add it to the batch node instead"},
        // Children a batch or a batched sprite cannot take.
        {"batch:addChild(CCNode:node())", "error in function 'addChild': a batch node and its sprites take only sprites"},
        {"batch:addChild(CCSprite:spriteWithTexture(blue))", "the sprite's texture must be the batch's texture"},
        {"local s = CCSprite:spriteWithTexture(tex) s:addChild(CCNode:node()) batch:addChild(s, 1)", "only sprites below them"},
        {"held:addChild(CCSprite:spriteWithTexture(blue), 0, 3)", "the sprite's texture must be the batch's texture"},
        {"waiting:addChild(CCSprite:spriteWithTexture(tex))", "must be in its batch before it takes children"},
        {"node:addChild(waiting)", "a sprite made for a batch node is drawn only by one"},
        {"local s = CCSprite:spriteWithTexture(tex) s:addChild(CCNode:node()) s:useBatchNode(batch)",
         "error in function 'useBatchNode': a sprite waiting for its batch node has no children"},
        {"batch:addChild(held)", "child already added"},
        {"local s = CCSprite:spriteWithTexture(tex) batch:insertChild(s, 0) other:addChild(s)", "already has its quad"},
        {"batch:removeChild(plain, true)", "error in function 'removeChild': CCSpriteBatchNode doesn't contain the sprite"},
        // The batch's atlas: its quads are the sprites' places.
        {"batch:getTextureAtlas():removeAllQuads()", "error in function 'removeAllQuads': the atlas's quads belong"},
        {"batch:getTextureAtlas():removeQuadAtIndex(0)", "error in function 'removeQuadAtIndex': the atlas's quads belong"},
        {"batch:getTextureAtlas():resizeCapacity(0)", "error in function 'resizeCapacity': the atlas's quads belong"},
        {"batch:getTextureAtlas():setTexture(nil)", "error in function 'setTexture': Argument must be non%-nil"},
        // Animations of another texture on a batched sprite, also inside other actions.
        {"held:runAction(CCAnimate:actionWithAnimation(CCAnimationCache:sharedAnimationCache():animationByName('walk')))",
         "error in function 'runAction': a sprite rendered by a CCSpriteBatchNode shows only frames"},
        {"held:runAction(CCRepeatForever:actionWithAction(CCSequence:actionOneTwo(CCDelayTime:actionWithDuration(1), "
         "CCAnimate:actionWithAnimation(CCAnimationCache:sharedAnimationCache():animationByName('walk')))))",
         "shows only frames of the batch's texture"},
        // The batch's own plumbing.
        {"batch:setTextureAtlas(other:getTextureAtlas())", "error in function 'setTextureAtlas': the batch's sprites write into its atlas"},
        {"CCSpriteBatchNode:batchNodeWithTexture(tex):setTextureAtlas(batch:getTextureAtlas())",
         "error in function 'setTextureAtlas': the atlas is held elsewhere"},
        {"batch:setTexture(nil)", "error in function 'setTexture': Argument must be non%-nil"},
        {"batch:removeChildAtIndex(5, true)", "error in function 'removeChildAtIndex': index out of range"},
        {"batch:insertChild(nil, 0)", "error in function 'insertChild'"},
        {"batch:insertChild(CCSprite:spriteWithTexture(tex), 9)", "error in function 'insertChild': index out of range"},
        {"batch:insertChild(inner, 0)", "already has its quad"},
        {"local s = CCSprite:spriteWithTexture(tex) batch:insertChild(s, 0) batch:insertChild(s, 0)", "already has its quad"},
        {"local s = CCSprite:spriteWithTexture(tex) node:addChild(s) batch:insertChild(s, 0)", "add it to the batch node instead"},
        {"local s = CCSprite:spriteWithTexture(tex) s:addChild(CCNode:node()) batch:insertChild(s, 0)", "only sprites"},
        {"batch:removeSpriteFromAtlas(held)", "error in function 'removeSpriteFromAtlas': the sprite is a child in the batch"},
        {"batch:removeSpriteFromAtlas(inner)", "the sprite is a child in the batch"},
        {"other:removeSpriteFromAtlas(held)", "the sprite has no quad in this batch's atlas"},
        {"batch:removeSpriteFromAtlas(nil)", "error in function 'removeSpriteFromAtlas'"},
        {"batch:rebuildIndexInOrder(held, 50)", "error in function 'rebuildIndexInOrder': the indexes would no longer match"},
        {"other:rebuildIndexInOrder(held, 0)", "no quad in this batch's atlas"},
        {"batch:rebuildIndexInOrder(nil, 0)", "error in function 'rebuildIndexInOrder'"},
        {"local s = CCSprite:spriteWithTexture(tex) s:addChild(CCNode:node()) batch:highestAtlasIndexInChild(s)", "only for sprites"},
        {"batch:lowestAtlasIndexInChild(nil)", "error in function 'lowestAtlasIndexInChild'"},
        {"batch:atlasIndexForChild(CCSprite:spriteWithTexture(tex), 0)", "error in function 'atlasIndexForChild': the sprite must have a parent"},
        {"local s = CCSprite:spriteWithTexture(tex) node:addChild(s) batch:atlasIndexForChild(s, 0)", "parent must be the batch or a sprite"},
        {"bare:getTexture()", "error in function 'getTexture': the batch node was never given a texture"},
        {"bare:setTexture(tex)", "error in function 'setTexture': the batch node was never given a texture"},
        {"bare:increaseAtlasCapacity()", "never given a texture"},
        {"bare:addChild(CCSprite:spriteWithTexture(tex))", "error in function 'addChild': the batch node was never given"},
        {"bare:visit()", "error in function 'visit'"},
        {"bare:draw()", "error in function 'draw'"},
        {"bare:removeAllChildrenWithCleanup(true)", "error in function 'removeAllChildrenWithCleanup'"},
        {"bare:removeChild(plain, true)", "never given a texture"},
        {"bare:insertChild(CCSprite:spriteWithTexture(tex), 0)", "never given a texture"},
        {"bare:removeSpriteFromAtlas(plain)", "never given a texture"},
        {"plain:useBatchNode(bare)", "error in function 'useBatchNode': a batched sprite writes only into the atlas"},
        // The frame cache.
        {"CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile(nil)", "error in function 'addSpriteFramesWithFile'"},
        {"CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile(nil, BLUE)", "error in function 'addSpriteFramesWithFile'"},
        {"CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile(PLIST, nil)", "error in function 'addSpriteFramesWithFile'"},
        {"CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithDictionary(nil, nil)", "error in function 'addSpriteFramesWithDictionary'"},
    };
    // Each chunk gets its own local negative(), so the rectangle rows do not depend on the global
    // one defined by the setup chunk.
    for (const auto& [chunk, pattern] : rows) {
        const std::string error = run("local function negative() local r = CCRect(0, 0, 4, 4) r.size.width = -4 return r end " + chunk);
        // string.find is fetched from the string table and called with the error and the pattern.
        // It returns nil when the pattern is absent, which fails the expectation and prints the
        // chunk and the error text.
        lua_getglobal(L, "string");
        lua_getfield(L, -1, "find");
        lua_pushstring(L, error.c_str());
        lua_pushstring(L, pattern.c_str());
        lua_call(L, 2, 1);
        EXPECT_FALSE(lua_isnil(L, -1)) << chunk << "\n  error: '" << error << "'";
        // Clears both the string table and find's result, so each row starts on an empty stack.
        lua_settop(L, 0);
    }
    // What the limits leave working; the scene still draws.
    ok(R"(
        plain:setDisplayFrameWithAnimationName('walk', 0)
        held:setDisplayFrame(CCSpriteFrame:frameWithTexture(tex, CCRect(0, 0, 2, 2)))
        held:setAtlasIndex(held:getAtlasIndex())
        held:useBatchNode(batch)
        held:setIsVisible(false)
        held:updateTransform()
        waiting:useSelfRender()
        waiting:setSpriteBatchNode(nil)
        waiting:useBatchNode(batch)
        batch:addChild(waiting)
        plain:setTextureRect(CCRect(0, 0, 0, 0))
        plain:setIsRelativeAnchorPoint(false)
        plain:draw()
        batch:removeChild(waiting, true)
        other:setTextureAtlas(CCTextureAtlas:textureAtlasWithTexture(tex, 3))
        other:increaseAtlasCapacity()
        batch:getTextureAtlas():resizeCapacity(batch:getTextureAtlas():getCapacity() + 4)
        plain:runAction(CCAnimate:actionWithAnimation(CCAnimationCache:sharedAnimationCache():animationByName('walk')))
        CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile(PLIST, BLUE)
        assert(CCSprite:spriteWithBatchNode(bare, CCRect(0, 0, 1, 1)) == nil)
        bare:setTextureAtlas(CCTextureAtlas:textureAtlasWithTexture(tex, 2))
        assert(bare:getTextureAtlas():getCapacity() == 2)
        waiting:release()
        plain:release()
        node:release()
    )");
    // Draws a frame of the scene after the rows and the working calls.
    frame();
}

// A sprite made for a batch keeps that batch alive while it waits to be added.
TEST_F(SpriteBindingTest, ASpriteMadeForABatchKeepsItUntilTheBatchTakesIt)
{
    // The script keeps the sprite only: the batch lives on in it, and is drawn once added.
    ok(R"(
        waiting = CCSprite:spriteWithBatchNode(CCSpriteBatchNode:batchNodeWithFile(RED), CCRect(0, 0, 8, 8))
        waiting:retain()
    )");
    frame();  // the pool lets go of the batch
    // The batch is reached only through the sprite; its atlas still having a capacity shows it was
    // not freed with the pool.
    ok(R"(
        local batch = waiting:getSpriteBatchNode()
        assert(batch:getTextureAtlas():getCapacity() > 0)
        batch:addChild(waiting)
        scene:addChild(batch)
    )");
    // The batch and the sprite are now in the running scene and are drawn.
    frame();
    // Once the batch holds the sprite, nothing holds the batch back: both go with the scene.
    ok("assert(waiting:getParent() == waiting:getSpriteBatchNode()) waiting:release()");
    // With the script's retain released, the scene is what holds the batch and the sprite.
    frame();
}

// Sprites built by a script draw their texture colours at their positions; a hidden batched sprite
// draws nothing.
TEST_F(SpriteBindingTest, ScriptMadeSpritesDrawAtTheirPlaces)
{
    // RED is 16 x 16, so the sprite at (100, 100) covers 92 to 108 on each axis. left and right
    // show the green and blue halves of SHEET, placed at x 200 and 300.
    ok(R"(
        local sprite = CCSprite:spriteWithFile(RED)
        sprite:setPosition(CCPoint(100, 100))
        scene:addChild(sprite)
        CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile(PLIST)
        local batch = CCSpriteBatchNode:batchNodeWithFile(SHEET)
        scene:addChild(batch)
        local left = CCSprite:spriteWithSpriteFrameName("left.png")
        left:setPosition(CCPoint(200, 60))
        batch:addChild(left)
        local right = CCSprite:spriteWithBatchNode(batch, CCRect(16, 0, 16, 16))
        right:setPosition(300, 60)
        batch:addChild(right)
        local faded = CCSprite:spriteWithBatchNode(batch, CCRect(0, 0, 16, 16))
        faded:setPosition(CCPoint(400, 200))
        batch:addChild(faded)
        faded:setIsVisible(false)
    )");
    // One frame renders the scene before any pixels are read.
    frame();
    EXPECT_EQ(readPixel(100, 100), (vqtest::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(94, 94), (vqtest::Rgba{255, 0, 0, 255}));
    // left.png is the green half of the sheet.
    EXPECT_EQ(readPixel(200, 60), (vqtest::Rgba{0, 255, 0, 255}));
    // The rect at x 16 is the blue half; right was placed with two numbers rather than a CCPoint.
    EXPECT_EQ(readPixel(300, 60), (vqtest::Rgba{0, 0, 255, 255}));
    // Beside the sprites, and where the hidden one would be, only the background shows.
    const vqtest::Rgba background = readPixel(5, 300);
    // 110 is right of the red sprite's edge at 108, and 250 lies between the left sprite, which
    // ends at 208, and the right one, which starts at 292.
    EXPECT_EQ(readPixel(110, 100), background);
    EXPECT_EQ(readPixel(250, 60), background);
    // faded was added and then hidden, so nothing draws at its place.
    EXPECT_EQ(readPixel(400, 200), background);
}

}  // namespace
