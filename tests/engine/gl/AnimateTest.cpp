// The animate action on a sprite, stepped by the director at fixed frame times and checked on
// screen: frames follow the time, the start frame comes back when the action stops (not when
// it is removed), the reverse plays copies of the frames backwards, and nodes that are not
// sprites and animations without frames are left alone.
#include <vector>

#include "CCActionComposite.h"
#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCTextureCache.h"
#include "NodeGLFixture.h"
#include "SpriteTestSupport.h"

using namespace core2d;
using namespace vqtest;

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

class AnimateTest : public NodeGLFixture {
protected:
    void SetUp() override
    {
        NodeGLFixture::SetUp();
        // Stripes of 16 x 16 points: four animation frames, then the sprite's own white.
        const int s = static_cast<int>(scale());
        texture = stripeTexture(80 * s, 16 * s, 16 * s, {kRed, kGreen, kBlue, kYellow, kWhite});
        auto* frames = new CCMutableArray<CCSpriteFrame*>();
        for (int i = 0; i < 4; ++i)
            frames->addObject(CCSpriteFrame::frameWithTexture(texture, CCRect(16.0f * i, 0, 16, 16)));
        animation = CCAnimation::animationWithFrames(frames, 0.25f);
        animation->retain();  // frames drain the pool
        frames->release();
        sprite = CCSprite::spriteWithTexture(texture, CCRect(64, 0, 16, 16));
        sprite->setPosition(CCPoint(40, 40));
        scene->addChild(sprite);
        frame();  // the scene and the sprite are on stage from here
    }
    void TearDown() override
    {
        CC_SAFE_RELEASE(animation);
        CCTextureCache::purgeSharedTextureCache();
        NodeGLFixture::TearDown();
    }
    // The sprite's colour on screen after a frame of the given length.
    Rgba shownAfter(double seconds)
    {
        view().captureNextFrame();
        frame(seconds);
        return at(40, 40);
    }
    std::vector<Rgba> shownOverFrames(int count, double seconds = 0.25)
    {
        std::vector<Rgba> shown;
        for (int i = 0; i < count; ++i)
            shown.push_back(shownAfter(seconds));
        return shown;
    }

    CCTexture2D* texture = nullptr;
    CCAnimation* animation = nullptr;
    CCSprite* sprite = nullptr;
};

TEST_P(AnimateTest, FramesFollowTheTime)
{
    CCAnimate* animate = CCAnimate::actionWithAnimation(animation, false);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1);
    sprite->runAction(animate);
    EXPECT_EQ(shownOverFrames(5), (std::vector<Rgba>{kRed, kGreen, kBlue, kYellow, kYellow}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(shownAfter(0.25), kYellow);  // nothing to restore
}

TEST_P(AnimateTest, StoppingRestoresTheStartFrameButRemovingDoesNot)
{
    sprite->runAction(CCAnimate::actionWithAnimation(animation));
    EXPECT_EQ(shownOverFrames(4), (std::vector<Rgba>{kRed, kGreen, kBlue, kYellow}));
    EXPECT_EQ(shownAfter(0.25), kWhite);  // done, stopped, start frame back

    sprite->runAction(CCAnimate::actionWithDuration(2, animation, true));
    EXPECT_EQ(shownOverFrames(2, 1), (std::vector<Rgba>{kRed, kBlue}));
    sprite->stopAllActions();
    EXPECT_EQ(shownAfter(0.25), kBlue);
}

TEST_P(AnimateTest, TheReversePlaysCopiesOfTheFramesBackwards)
{
    CCAnimate* forward = CCAnimate::actionWithAnimation(animation, false);
    auto* backward = static_cast<CCAnimate*>(forward->reverse());
    ASSERT_NE(backward, nullptr);
    EXPECT_FLOAT_EQ(backward->getDuration(), 1);
    CCMutableArray<CCSpriteFrame*>* frames = backward->getAnimation()->getFrames();
    ASSERT_EQ(frames->count(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        CCSpriteFrame* original = animation->getFrames()->getObjectAtIndex(3 - i);
        EXPECT_NE(frames->getObjectAtIndex(i), original);
        EXPECT_TRUE(CCRect::CCRectEqualToRect(frames->getObjectAtIndex(i)->getRect(), original->getRect()));
    }

    // A copy shares the animation.
    auto* copy = static_cast<CCAnimate*>(forward->copy());
    EXPECT_EQ(copy->getAnimation(), animation);
    copy->release();

    sprite->runAction(backward);
    EXPECT_EQ(shownOverFrames(4), (std::vector<Rgba>{kYellow, kBlue, kGreen, kRed}));
}

TEST_P(AnimateTest, NonSpritesAndEmptyAnimationsAreLeftAlone)
{
    CCNode* node = CCNode::node();
    scene->addChild(node);
    node->runAction(CCAnimate::actionWithAnimation(animation));
    EXPECT_EQ(shownOverFrames(5), std::vector<Rgba>(5, kWhite));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    CCAnimation* empty = CCAnimation::animation();
    sprite->runAction(CCSequence::actions(CCAnimate::actionWithAnimation(empty),
                                          CCAnimate::actionWithDuration(0.5f, empty, true), NULL));
    EXPECT_EQ(shownOverFrames(4), std::vector<Rgba>(4, kWhite));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, AnimateTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
