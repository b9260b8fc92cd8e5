/*
 * Exercises the shared texture cache under a running director. addImage reads the file named by
 * the path without its last character and caches the texture under that shorter key, which the
 * tests set up with png() writing ".pn" files. Synchronous tests check keep modes, PVR and image
 * keys, removals and the dump text. Async tests call frame() through runUntil until the Waiter has
 * been answered once per request, then check retain counts on textures and waiter. TearDown purges
 * the shared cache so each test starts from an empty one.
 */
#include <string>
#include <vector>

#include "BlockedThread.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "LogCapture.h"
#include "TestDir.h"
#include "WaitUntil.h"
#include "TextureTestImages.h"
#include "../PVRTestFiles.h"

using namespace core2d;

namespace {

// Records what its asynchronous loads hand back, and in which frame.
class Waiter : public CCObject {
public:
    // Async callback: keeps the texture, which may be null, and the director's frame count at the
    // time of the call.
    void loaded(CCObject* texture)
    {
        textures.push_back(static_cast<CCTexture2D*>(texture));
        frames.push_back(CCDirector::sharedDirector()->getFrames());
    }
    std::vector<CCTexture2D*> textures;
    std::vector<unsigned int> frames;
};

class TextureCacheTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        vqtest::DirectorFixture::SetUp();
        // A running scene lets mainLoop advance frames, and frames are where async results are
        // delivered.
        director()->runWithScene(CCScene::node());
        cache = CCTextureCache::sharedTextureCache();
    }
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        vqtest::DirectorFixture::TearDown();
    }
    void frame()
    {
        // Advances the fixture's clock by one sixtieth of a second before running a single pass of
        // the main loop.
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }
    // Runs frames until the waiter has heard count answers (bounded by about five seconds).
    void runUntil(const Waiter& waiter, size_t count)
    {
        vqtest::waitUntil(
            [&] {
                if (waiter.textures.size() >= count)
                    return true;
                frame();
                return false;
            },
            5000, 10);
    }
    // Writes a solid-colour PNG of w x h under the test directory and returns its path.
    std::string png(const std::string& name, int w = 4, int h = 4)
    {
        return dir.write(name, vqtest::solidPng(w, h, 10, 20, 30, 255));
    }

    vqtest::TestDir dir;
    CCTextureCache* cache = nullptr;
};

}  // namespace

TEST_F(TextureCacheTest, AddImageReadsAndCachesTheShippedName)
{
    png("ui/x.pn");
    // Asking for "x.png" reads "x.pn", and both names then return the one texture.
    CCTexture2D* texture = cache->addImage(dir.file("ui/x.png").c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->addImage(dir.file("ui/x.png").c_str()), texture);
    EXPECT_EQ(cache->addImage(dir.file("ui/x.pn").c_str()), texture);
    EXPECT_EQ(cache->textureForKey(dir.file("ui/x.pn").c_str()), texture);
    // The cache keys the texture only under "x.pn", never under the name that was asked for.
    EXPECT_EQ(cache->textureForKey(dir.file("ui/x.png").c_str()), nullptr);

    // Only the shipped name is read.
    png("full.png");
    // "full.png" exists, but its shorter name "full.pn" does not, so the load fails.
    EXPECT_EQ(cache->addImage(dir.file("full.png").c_str()), nullptr);
    dir.write("bad.pn", "not an image");
    EXPECT_EQ(cache->addImage(dir.file("bad.png").c_str()), nullptr);
    // A failed decode leaves nothing cached under its key.
    EXPECT_EQ(cache->textureForKey(dir.file("bad.pn").c_str()), nullptr);
}

TEST_F(TextureCacheTest, KeepModesApplyToPNGsOnly)
{
    png("keep.pn");
    png("both.pn");
    dir.write("a/B.JP", vqtest::makeJpeg(8, 8, 200, 100, 50));

    CCTexture2D* kept = cache->addImage(dir.file("keep.png").c_str(), 1);
    ASSERT_NE(kept, nullptr);
    // Mode 1 keeps the pixel data in RGBA4444 and makes no GL texture, so the name is 0.
    EXPECT_EQ(kept->getName(), 0u);
    EXPECT_EQ(kept->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_NE(kept->getTexData(), nullptr);

    CCTexture2D* both = cache->addImage(dir.file("both.png").c_str(), 2);
    ASSERT_NE(both, nullptr);
    // Mode 2 gives both a GL name and kept pixel data.
    EXPECT_NE(both->getName(), 0u);
    EXPECT_NE(both->getTexData(), nullptr);

    CCTexture2D* jpeg = cache->addImage(dir.file("a/B.JPG").c_str(), 1);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_NE(jpeg->getName(), 0u);
    // The JPEG gets a GL texture and no kept data even with mode 1; keep modes affect PNGs only.
    EXPECT_EQ(jpeg->getTexData(), nullptr);
    EXPECT_EQ(cache->textureForKey(dir.file("a/B.JP").c_str()), jpeg);
}

TEST_F(TextureCacheTest, PVRFilesAndDecodedImagesAreCachedUnderTheirKeys)
{
    std::string level;
    for (int i = 0; i < 16; ++i)
        level += std::string("\x00\xF8", 2);
    const std::string pvr = dir.write("t.pvr", vqtest::makePvr(4, 4, 0x13, uint32_t(level.size()), level, 0));
    CCTexture2D* fromPvr = cache->addImage(pvr.c_str());
    ASSERT_NE(fromPvr, nullptr);
    EXPECT_EQ(fromPvr->getPixelFormat(), kCCTexture2DPixelFormat_RGB565);
    // addPVRImage finds the texture that addImage cached for the same path rather than loading it
    // again.
    EXPECT_EQ(cache->addPVRImage(pvr.c_str()), fromPvr);
    EXPECT_EQ(cache->addPVRImage(dir.file("none.pvr").c_str()), nullptr);

    auto image = vqtest::solidImage(4, 4, 1, 2, 3, 255);
    CCTexture2D* keyed = cache->addUIImage(image.get(), dir.file("ui-key").c_str());
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(cache->addUIImage(image.get(), dir.file("ui-key").c_str()), keyed);
    // With no key the texture is not cached: its one reference belongs to the caller, which
    // releases it below.
    CCTexture2D* owned = cache->addUIImage(image.get(), nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(owned->m_bManaged, false);
    owned->release();
}

TEST_F(TextureCacheTest, RemovalsDropOnlyWhatTheyName)
{
    png("used.pn");
    png("unused.pn");
    png("other.pn");
    CCTexture2D* used = cache->addImage(dir.file("used.png").c_str());
    CCTexture2D* unused = cache->addImage(dir.file("unused.png").c_str());
    CCTexture2D* other = cache->addImage(dir.file("other.png").c_str());
    used->retain();
    // With the pool drained, only the cache and the test's extra retain hold "used", so its count
    // is 2 and the others' is 1.
    CCPoolManager::getInstance()->getCurReleasePool()->clear();  // now only the cache holds them
    EXPECT_EQ(unused->retainCount(), 1u);

    // Drops every entry whose retain count is 1, "other" as well as "unused".
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey(dir.file("used.pn").c_str()), used);
    EXPECT_EQ(cache->textureForKey(dir.file("unused.pn").c_str()), nullptr);
    EXPECT_EQ(cache->textureForKey(dir.file("other.pn").c_str()), nullptr);
    (void)other;

    cache->removeTexture(used);
    // Only the test's retain is left once the cache lets go.
    EXPECT_EQ(used->retainCount(), 1u);
    EXPECT_EQ(cache->textureForKey(dir.file("used.pn").c_str()), nullptr);
    used->release();

    CCTexture2D* again = cache->addImage(dir.file("other.png").c_str());
    ASSERT_NE(again, nullptr);
    cache->removeTextureForKey(dir.file("other.pn").c_str());
    // Null key and null texture are accepted and leave the cache as it was.
    cache->removeTextureForKey(nullptr);
    cache->removeTexture(nullptr);
    EXPECT_EQ(cache->textureForKey(dir.file("other.pn").c_str()), nullptr);
}

TEST_F(TextureCacheTest, DumpWritesOneLinePerTextureAndATotal)
{
    png("big.pn", 64, 32);
    png("kept.pn", 64, 64);
    CCTexture2D* big = cache->addImage(dir.file("big.png").c_str());
    ASSERT_NE(big, nullptr);
    ASSERT_NE(cache->addImage(dir.file("kept.png").c_str(), 1), nullptr);
    // The extra retain makes "big" show rc=2 in the dump: the cache's reference plus this one.
    big->retain();
    CCPoolManager::getInstance()->getCurReleasePool()->clear();

    std::vector<std::string> lines;
    {
        const vqtest::LogCapture log;
        cache->dumpCachedTextureInfo();
        lines = log.lines();
    }
    big->release();

    // "big" is 64 * 32 * 4 bytes = 8192 = 8 KB; "kept" is 64 * 64 * 2 bytes = 8 KB with id 0
    // because mode 1 made no GL texture. Total 16 KB, 16 / 1024 = 0.0156, shown as 0.02 MB.
    const std::vector<std::string> expected = {
        "Core2d: core2d: \"" + dir.file("big.pn") + "\" rc=2 id=" + std::to_string(big->getName()) +
            " 64 x 32 @ 32 bpp => 8 KB",
        "Core2d: core2d: \"" + dir.file("kept.pn") + "\" rc=1 id=0 64 x 64 @ 16 bpp => 8 KB",
        "Core2d: core2d: CCTextureCache dumpDebugInfo: 2 textures, for 16 KB (0.02 MB)",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(TextureCacheTest, AsyncLoadsFinishOnePerFrameAndReleaseTheirWaiter)
{
    const std::string a = png("async/a.png", 8, 8);
    const std::string b = png("async/b.png", 8, 8);
    Waiter* waiter = new Waiter();
    const std::vector<int> before = vqtest::threadIds();
    cache->addImageAsync(a.c_str(), waiter, callfuncO_selector(Waiter::loaded));
    cache->addImageAsync(b.c_str(), waiter, callfuncO_selector(Waiter::loaded));
    // The test's reference plus one for each pending request.
    EXPECT_EQ(waiter->retainCount(), 3u);

    // The loader decodes both and goes to sleep before the first frame takes one.
    const int loader = vqtest::newThread(before);
    ASSERT_NE(loader, 0);
    ASSERT_TRUE(vqtest::waitUntilBlocked(loader));
    runUntil(*waiter, 2);
    ASSERT_EQ(waiter->textures.size(), 2u);
    // Each frame hands back at most one result, so the answers arrive in different frames.
    EXPECT_LT(waiter->frames[0], waiter->frames[1]);
    ASSERT_NE(waiter->textures[0], nullptr);
    ASSERT_NE(waiter->textures[1], nullptr);
    EXPECT_EQ(waiter->textures[0]->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(cache->textureForKey(a.c_str()), waiter->textures[0]);
    // Every delivered answer releases the waiter's request reference.
    EXPECT_EQ(waiter->retainCount(), 1u);

    // A cached path answers at once.
    cache->addImageAsync(a.c_str(), waiter, callfuncO_selector(Waiter::loaded));
    // Answered within the call, without running a frame.
    EXPECT_EQ(waiter->textures.size(), 3u);
    waiter->release();
}

TEST_F(TextureCacheTest, FailedAsyncLoadsAnswerNull)
{
    dir.write("pic.bmp", vqtest::solidPng(2, 2, 1, 2, 3, 4));
    dir.write("broken.png", "not a png");
    Waiter* waiter = new Waiter();
    cache->addImageAsync(dir.file("pic.bmp").c_str(), waiter, callfuncO_selector(Waiter::loaded));
    cache->addImageAsync(dir.file("broken.png").c_str(), waiter, callfuncO_selector(Waiter::loaded));
    cache->addImageAsync(dir.file("missing.png").c_str(), waiter, callfuncO_selector(Waiter::loaded));
    runUntil(*waiter, 3);
    // A PNG named .bmp, bytes that are not a PNG, and a missing file each get a null answer.
    EXPECT_EQ(waiter->textures, std::vector<CCTexture2D*>(3, nullptr));
    EXPECT_EQ(waiter->retainCount(), 1u);
    waiter->release();
}

TEST_F(TextureCacheTest, PurgingAfterAnAsyncLoadFreesTheCache)
{
    const std::string a = png("a.png");
    Waiter* waiter = new Waiter();
    cache->addImageAsync(a.c_str(), waiter, callfuncO_selector(Waiter::loaded));
    runUntil(*waiter, 1);
    ASSERT_EQ(waiter->textures.size(), 1u);
    CCTexture2D* texture = waiter->textures[0];
    texture->retain();
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    // The cache's reference plus the test's retain.
    EXPECT_EQ(texture->retainCount(), 2u);

    // A request still in the queue when the cache goes is answered too.
    cache->addImageAsync(png("late.png").c_str(), waiter, callfuncO_selector(Waiter::loaded));
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(texture->retainCount(), 1u);  // the cache's dictionary is gone
    EXPECT_EQ(waiter->textures.size(), 2u);
    // Purging answered the queued request and released its reference on the waiter.
    EXPECT_EQ(waiter->retainCount(), 1u);
    texture->release();
    waiter->release();
}
