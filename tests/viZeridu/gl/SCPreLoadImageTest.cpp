/*
 * Tests the image preloader. addImage resolves and queues names, doPatchAsyncLoad starts one
 * batch, and the Lua completion handler counts each finished batch into the global done. An empty
 * or fully cached batch completes inside the start; otherwise completion comes after frames are
 * pumped. clearImages drops the pending batch, so its late arrivals count toward no later batch.
 */
#include <string>

#include "AnimationFixture.h"
#include "SCPreLoadImage.h"

using namespace core2d;
using VIZeridu::SCPreLoadImage;

namespace {

class PreLoadImageTest : public vqtest::AnimationFixture {
protected:
    void SetUp() override
    {
        vqtest::AnimationFixture::SetUp();
        luaL_dostring(L, "done = nil");  // the Lua state outlives a test
        preloader = SCPreLoadImage::getSingleton();
        // Each completion adds one to done, so completions() reads "nil" before the first and "1"
        // after it.
        preloader->luaSetSelectorOnCompleted(handler("return function() done = (done or 0) + 1 end"));
        // Three 4 by 4 green images under document/img, found later by the names img/a.png,
        // img/b.png and img/c.png.
        for (const char* name : {"a", "b", "c"})
            image(std::string("document/img/") + name + ".png", 4, 4, 0, 255, 0);
    }
    std::string completions() { return global("done"); }
    // Where the texture cache keeps the image of a name.
    CCTexture2D* cached(const char* name)
    {
        VIZeridu::SCString* path = VIZeridu::SCPath::getSingleton()->getResourceFile(nullptr, name);
        // Null when the name does not resolve; the cache gives null for an image not yet loaded.
        return path ? CCTextureCache::sharedTextureCache()->textureForKey(*path) : nullptr;
    }

    SCPreLoadImage* preloader = nullptr;
};

}  // namespace

TEST_F(PreLoadImageTest, EmptyBatchCompletesAtOnce)
{
    preloader->doPatchAsyncLoad();
    EXPECT_EQ(completions(), "1");
}

TEST_F(PreLoadImageTest, MissingNamesAreNotAddedAndNamesCountEachTime)
{
    // A name that does not resolve adds nothing, and one name counts again each time it is added.
    EXPECT_EQ(preloader->addImage("img/none.png"), 0);
    EXPECT_EQ(preloader->addImage("img/a.png"), 1);
    EXPECT_EQ(preloader->addImage("img/a.png"), 2);
    preloader->doPatchAsyncLoad();
    // Nothing is cached, so the start returns before completion.
    EXPECT_EQ(completions(), "nil");
    ASSERT_TRUE(pumpUntil([&] { return completions() != "nil"; }));
    EXPECT_EQ(completions(), "1");
    EXPECT_EQ(preloader->getPendingCount(), 0);
    // The batch's path list is empty once it completes.
    EXPECT_EQ(preloader->getImagePaths()->count(), 0u);
    // The preloader holds the texture for each delivery, beside the cache's own reference.
    EXPECT_EQ(cached("img/a.png")->retainCount(), 3u);
}

TEST_F(PreLoadImageTest, CachedBatchCompletesInsideTheStart)
{
    VIZeridu::SCString* path = VIZeridu::SCPath::getSingleton()->getResourceFile(nullptr, "img/b.png");
    // Caching b first means every queued image is already present.
    ASSERT_NE(CCTextureCache::sharedTextureCache()->addImage(*path), nullptr);
    preloader->addImage("img/b.png");
    preloader->addImage("img/b.png");
    preloader->doPatchAsyncLoad();
    // Completion happens inside doPatchAsyncLoad itself.
    EXPECT_EQ(completions(), "1");
    EXPECT_EQ(preloader->getPendingCount(), 0);
}

TEST_F(PreLoadImageTest, ImagesOfAClearedBatchCountForNoOtherBatch)
{
    preloader->addImage("img/a.png");
    preloader->addImage("img/b.png");
    preloader->doPatchAsyncLoad();
    preloader->clearImages();
    // Clearing sets the pending count to zero at once, though the loads already started still
    // arrive.
    EXPECT_EQ(preloader->getPendingCount(), 0);

    preloader->addImage("img/c.png");
    preloader->doPatchAsyncLoad();
    // The cleared batch's images arrive too, but only the new image completes the new batch.
    ASSERT_TRUE(pumpUntil([&] { return completions() != "nil"; }));
    EXPECT_NE(cached("img/c.png"), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return cached("img/a.png") && cached("img/b.png"); }));
    EXPECT_EQ(completions(), "1");

    // Cleared after everything arrived, a new batch runs as any other.
    preloader->clearImages();
    preloader->addImage("img/a.png");
    preloader->doPatchAsyncLoad();
    // Everything is cached now, so completion is immediate and the count reaches 2.
    EXPECT_EQ(completions(), "2");
}
