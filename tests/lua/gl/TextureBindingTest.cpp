// Textures, atlases and the texture cache as scripts use them, on a running director.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCScene.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "PngWriter.h"
#include "TestDir.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

class TextureBindingTest : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        // An empty scene is run first, so every test works with the director already running.
        director()->runWithScene(CCScene::node());
        // A 4 x 2 image with alpha and an 8 x 8 one, both red, under their shipped names
        // (scripts name them with ".png"; the cache's keys are the shipped names).
        for (auto [name, w, h] : {std::tuple{"wide.pn", 4u, 2u}, std::tuple{"square.pn", 8u, 8u}}) {
            // Four bytes per pixel: 4 x 2 gives 32 bytes and 8 x 8 gives 256. The vector starts
            // zero-filled, so green and blue stay 0.
            std::vector<uint8_t> rgba(size_t(w) * h * 4);
            for (size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i] = 255;
                // Each pixel gets red 255 and alpha 200, so the wide image has partial alpha.
                rgba[i + 3] = 200;
            }
            // write returns the file's full path under its ".pn" name. Appending "g" gives scripts
            // a path ending in ".png", and WIDE:sub(1, -2) strips that "g" again to reach the
            // cache key.
            const std::string path = dir.write(name, vqfixture::pngRGBA(w, h, rgba));
            lua_pushstring(L, (path + "g").c_str());
            // The first letter of the file name picks which global gets the path: "WIDE" or
            // "SQUARE".
            lua_setglobal(L, name[0] == 'w' ? "WIDE" : "SQUARE");
        }
    }
    void TearDown() override
    {
        // Purging the shared cache drops every texture this test loaded, so the next test starts
        // with an empty cache.
        CCTextureCache::purgeSharedTextureCache();
        LuaDirectorFixture::TearDown();
    }

    // Temporary folder for the written images. write and file both return paths inside it.
    vqtest::TestDir dir;
};

// Checks that addImage hands back the same texture when asked again, that keys are the shipped
// names, that unreadable or nil paths give nil, and that a true second argument keeps a texture's
// pixel data in memory.
TEST_F(TextureBindingTest, TheCacheLoadsOnceAndAnswersByKey)
{
    ok(R"(
        cache = CCTextureCache:sharedTextureCache()
        t = cache:addImage(WIDE)
        same = tostring(rawequal(cache:addImage(WIDE, true), t))
        size = table.concat({ t:getPixelsWide(), t:getPixelsHigh(), t:getContentSize().width,
                              t:getContentSizeInPixels().height, t:bitsPerPixelForFormat(), t:getPixelFormat() }, ' ')
        found = tostring(rawequal(cache:textureForKey(WIDE:sub(1, -2)), t)) .. ' ' .. tostring(cache:textureForKey("never.png"))
        missing = tostring(cache:addImage("gone.png")) .. ' ' .. tostring(cache:addImage(nil))
        kept = cache:addImage(SQUARE, 2)   -- a number counts as true
        cache:removeTextureForKey(WIDE:sub(1, -2))
        removed = tostring(cache:textureForKey(WIDE:sub(1, -2)))
    )");
    EXPECT_EQ(global("same"), "true");
    // The values, in order, are pixel width and height, content width, content height in pixels,
    // bits per pixel, and the pixel-format number. Both sides are already powers of two, so they
    // stay 4 and 2.
    EXPECT_EQ(global("size"), "4 2 4 2 32 1");
    EXPECT_EQ(global("found"), "true nil");
    // A missing file and a nil path both come back as plain nil results.
    EXPECT_EQ(global("missing"), "nil nil");
    EXPECT_EQ(global("removed"), "nil");
    // SQUARE was added with 2 as its flag, and a number counts as true. So its texture still holds
    // its pixel data.
    CCTexture2D* kept = CCTextureCache::sharedTextureCache()->textureForKey(dir.file("square.pn").c_str());
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->getTexData(), nullptr);
    ok("CCTextureCache:sharedTextureCache():addImage(WIDE)");
    // WIDE was removed inside the chunk, so this addImage loads it afresh without the keep flag,
    // and no pixel data is kept.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(dir.file("wide.pn").c_str())->getTexData(), nullptr);
}

// Traces quads through a capacity-3 atlas. updateQuad at 1 sets x 7 and makes the total 2.
// insertQuad at 0 makes [9, 0, 7]. insertQuadFromIndex(0, 2) gives [0, 7, 9]. removeQuadAtIndex(0)
// leaves two quads. getQuads returns a copy, so changing q never alters the atlas.
TEST_F(TextureBindingTest, AtlasQuadsAreCopiedInAndOut)
{
    ok(R"(
        atlas = CCTextureAtlas:textureAtlasWithFile(SQUARE, 3)
        q = atlas:getQuads()
        q.tl.vertices.x = 7
        atlas:updateQuad(q, 1)
        q.tl.vertices.x = 9
        atlas:insertQuad(q, 0)
        shape = table.concat({ atlas:getTotalQuads(), atlas:getCapacity(), atlas:getQuads().tl.vertices.x }, ' ')
        atlas:insertQuadFromIndex(0, 2)
        moved = atlas:getQuads().tl.vertices.x
        atlas:removeQuadAtIndex(0)
        grown = tostring(atlas:resizeCapacity(40)) .. ' ' .. atlas:getCapacity() .. ' ' .. atlas:getTotalQuads()
        atlas:drawNumberOfQuads(2)
        atlas:drawNumberOfQuads(2, 38)
        atlas:drawQuads()
        fromTexture = CCTextureAtlas:textureAtlasWithTexture(atlas:getTexture(), 5):getCapacity()
        none = tostring(CCTextureAtlas:textureAtlasWithTexture(nil, 5)) .. ' '
            .. tostring(CCTextureAtlas:textureAtlasWithFile(nil, 5)) .. ' '
            .. tostring(CCTextureAtlas:textureAtlasWithFile("gone.png", 5)) .. ' '
            .. tostring(CCTextureAtlas:textureAtlasWithFile(SQUARE, -1))
    )");
    EXPECT_EQ(global("shape"), "3 3 9");
    EXPECT_EQ(global("moved"), "0");
    // resizeCapacity keeps both quads. drawNumberOfQuads(2, 38) is accepted because start 38 plus
    // 2 quads just reaches the new capacity of 40.
    EXPECT_EQ(global("grown"), "true 40 2");
    EXPECT_EQ(global("fromTexture"), "5");
    // A nil texture, a nil path, a missing file and a negative capacity each give nil rather than
    // an atlas.
    EXPECT_EQ(global("none"), "nil nil nil nil");
}

TEST_F(TextureBindingTest, BrokenPreconditionsRaiseErrors)
{
    // Textures made from images have sides rounded up to powers of two; others need not.
    auto* npot = new CCTexture2D();
    // The 3 x 2 texture is built from raw data, not from an image, so its sides stay non-powers of
    // two. That gives the mipmap and repeat-parameter rows something to refuse.
    const std::vector<uint8_t> pixels(3 * 2 * 4, 255);
    ASSERT_TRUE(npot->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 3, 2, CCSize(3, 2)));
    npot->autorelease();
    toluafix_push<CCTexture2D>(L, npot, "CCTexture2D");
    lua_setglobal(L, "npot");
    // No entry makes parameter blocks: the engine hands them over, as here.
    static ccTexParams repeatParams = {0x2601, 0x2601, 0x2901, 0x2901};
    static ccTexParams clampParams = {0x2601, 0x2601, 0x812F, 0x812F};
    toluafix_push<ccTexParams>(L, &repeatParams, "ccTexParams");
    lua_setglobal(L, "repeatParams");
    toluafix_push<ccTexParams>(L, &clampParams, "ccTexParams");
    lua_setglobal(L, "clampParams");
    // full has capacity 1, and updateQuad at 0 raises its total to 1. So it has no free slot and
    // no index beyond 0.
    ok(R"(
        cache = CCTextureCache:sharedTextureCache()
        wide = cache:addImage(WIDE)
        square = cache:addImage(SQUARE)
        full = CCTextureAtlas:textureAtlasWithTexture(square, 1)
        full:updateQuad(full:getQuads(), 0)
    )");
    // Each chunk is paired with a substring that its error message must contain. Rows giving only
    // the function name check only which call refused.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"full:setQuads(full:getQuads())", "error in function 'setQuads': only the atlas's own quads"},
        {"full:setQuads(nil)", "error in function 'setQuads'"},
        {"full:setQuads(CCPoint(1, 2))", "error in function 'setQuads'"},
        {"full:updateQuad(full:getQuads(), 1)", "error in function 'updateQuad': index out of range"},
        {"full:updateQuad(nil, 0)", "error in function 'updateQuad': Argument must be non-nil"},
        {"full:insertQuad(full:getQuads(), 0)", "error in function 'insertQuad': the atlas is full"},
        {"full:insertQuadFromIndex(0, 1)", "error in function 'insertQuadFromIndex': index out of range"},
        {"full:removeQuadAtIndex(1)", "error in function 'removeQuadAtIndex'"},
        {"full:resizeCapacity(-1)", "error in function 'resizeCapacity': capacity too large"},
        {"full:drawNumberOfQuads(2)", "error in function 'drawNumberOfQuads'"},
        {"full:drawNumberOfQuads(1, -1)", "error in function 'drawNumberOfQuads'"},
        {"npot:generateMipmap()", "error in function 'generateMipmap': the texture's sides are not powers of two"},
        {"npot:setTexParameters(repeatParams)", "error in function 'setTexParameters': the texture's sides"},
        {"wide:setTexParameters(nil)", "error in function 'setTexParameters': Argument must be non-nil"},
        {"wide:setTexParameters(3)", "error in function 'setTexParameters'"},
        {"cache:addUIImage(nil, 'k')", "error in function 'addUIImage'"},
        {"cache:addUIImage(3, 'k')", "error in function 'addUIImage'"},
        {"CCTexture2D:setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_PVRTC4)", "error in function 'setDefaultAlphaPixelFormat'"},
        {"CCTexture2D:setDefaultAlphaPixelFormat(-1)", "error in function 'setDefaultAlphaPixelFormat'"},
    };
    for (const auto& [chunk, pattern] : rows)
        EXPECT_NE(run(chunk).find(pattern), std::string::npos) << chunk << ": " << run(chunk);
    // What the limits leave working.
    ok(R"(
        square:generateMipmap()
        square:setAliasTexParameters()
        square:setTexParameters(repeatParams)
        npot:setTexParameters(clampParams)
        wide:setAntiAliasTexParameters()
        CCTexture2D:setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444)
        format = CCTexture2D:defaultAlphaPixelFormat()
        CCTexture2D:setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default)
        full:drawNumberOfQuads(1, 0)
        cache:removeTexture(nil)
        cache:removeUnusedTextures()
    )");
    // The script read 7 back after setting RGBA4444. The chunk then restores the default, because
    // the setting is class-wide. The same chunk shows that the 8 x 8 square accepts mipmaps and
    // repeat parameters, and the npot texture accepts the clamp block.
    EXPECT_EQ(global("format"), "7");
}

}  // namespace
