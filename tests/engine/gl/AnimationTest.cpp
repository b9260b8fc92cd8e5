// Frame animations hold their own copy of the frames; the cache keeps the first animation of a
// name and ignores names it does not hold.
#include "CCAnimation.h"
#include "CCAnimationCache.h"
#include "CCSpriteFrame.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "SpriteTestSupport.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;
using namespace vqtest;

namespace {

// TearDown empties the shared animation cache and the texture cache before the base fixture tears
// down. This keeps animations and textures registered by one test from being found by the next.
class AnimationTest : public DirectorFixture {
protected:
    void TearDown() override
    {
        CCAnimationCache::purgeSharedAnimationCache();
        CCTextureCache::purgeSharedTextureCache();
        DirectorFixture::TearDown();
    }
};

TEST_F(AnimationTest, FramesAreCopiedFromTheCallersList)
{
    CCTexture2D* texture = plainTexture(32, 32);
    auto* list = new CCMutableArray<CCSpriteFrame*>();
    list->addObject(CCSpriteFrame::frameWithTexture(texture, CCRect(0, 0, 8, 8)));
    // The animation takes the frames the list holds at this point. The frame added on the next
    // line reaches only the caller's list, so the count stays 1.
    CCAnimation* animation = CCAnimation::animationWithFrames(list, 0.1f);
    list->addObject(CCSpriteFrame::frameWithTexture(texture, CCRect(8, 0, 8, 8)));
    EXPECT_EQ(animation->getFrames()->count(), 1u);
    EXPECT_FLOAT_EQ(animation->getDelay(), 0.1f);
    // The list came from new, so the test drops its own reference; the animation does not depend
    // on it.
    list->release();

    // A null frame list gives an empty animation, and an animation made without arguments has
    // delay 0.
    EXPECT_EQ(CCAnimation::animationWithFrames(nullptr)->getFrames()->count(), 0u);
    EXPECT_EQ(CCAnimation::animation()->getDelay(), 0);
}

TEST_F(AnimationTest, FramesFromImageFiles)
{
    TestDir dir;
    dir.write(ccShippedImageName("frame.png"), solidPng(64, 32, 9, 9, 9, 255));
    CCAnimation* animation = CCAnimation::animation();
    animation->addFrameWithFileName(dir.file("frame.png").c_str());
    // A file that does not exist adds no frame, so only frame.png counts.
    animation->addFrameWithFileName(dir.file("missing.png").c_str());
    ASSERT_EQ(animation->getFrames()->count(), 1u);
    CCSpriteFrame* frame = animation->getFrames()->getObjectAtIndex(0);
    // The frame covers the whole 64 x 32 image, unrotated, with an original size equal to the
    // image size.
    EXPECT_FLOAT_EQ(frame->getRect().size.width, 64);
    EXPECT_FLOAT_EQ(frame->getRect().size.height, 32);
    EXPECT_FALSE(frame->isRotated());
    EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().width, 64);
}

TEST_F(AnimationTest, CacheKeepsTheFirstAnimationOfAName)
{
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    CCAnimation* a = CCAnimation::animation();
    CCAnimation* b = CCAnimation::animation();
    cache->addAnimation(a, "dive");
    // Adding "b" under a name already held leaves "a" in place.
    cache->addAnimation(b, "dive");
    EXPECT_EQ(cache->animationByName("dive"), a);
    // Unknown names and a null name both return nullptr rather than failing.
    EXPECT_EQ(cache->animationByName("surface"), nullptr);
    EXPECT_EQ(cache->animationByName(nullptr), nullptr);

    cache->removeAnimationByName("surface");
    cache->removeAnimationByName(nullptr);
    EXPECT_EQ(cache->animationByName("dive"), a);

    // The retain keeps "a" alive once the cache drops it. The count of 2 is this retain plus the
    // autorelease pool's hold.
    a->retain();
    cache->removeAnimationByName("dive");
    EXPECT_EQ(cache->animationByName("dive"), nullptr);
    EXPECT_EQ(a->retainCount(), 2u);  // ours and the pool's
    cache->addAnimation(a, "dive");
    // After the re-add the cache holds "a", so the test can give back its extra retain.
    a->release();

    // After the purge, sharedAnimationCache hands out an empty cache, so "dive" is gone.
    CCAnimationCache::purgeSharedAnimationCache();
    EXPECT_EQ(CCAnimationCache::sharedAnimationCache()->animationByName("dive"), nullptr);
}

}  // namespace
