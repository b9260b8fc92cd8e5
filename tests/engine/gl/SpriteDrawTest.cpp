// Sprites on screen at content scale 1 and 2: three batched sprites cut from one stripe texture
// show their own stripe in their own place, flipped sprites mirror (self-rendered and batched),
// and a sprite drawing with its own blending leaves the default behind.
#include <GLES/gl.h>

#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCTextureCache.h"
#include "NodeGLFixture.h"
#include "SpriteTestSupport.h"

using namespace core2d;
using namespace vqtest;

namespace {

class SpriteDrawTest : public NodeGLFixture {
protected:
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        NodeGLFixture::TearDown();
    }
    // Stripes of 16 x 16 points in red, green, blue and yellow.
    CCTexture2D* stripes()
    {
        const int s = static_cast<int>(scale());
        return stripeTexture(64 * s, 16 * s, 16 * s, {kRed, kGreen, kBlue, kYellow});
    }
};

TEST_P(SpriteDrawTest, BatchedSpritesShowTheirOwnPartOfTheTexture)
{
    CCSpriteBatchNode* batch = CCSpriteBatchNode::batchNodeWithTexture(stripes());
    const Rgba expected[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        CCSprite* sprite = CCSprite::spriteWithTexture(batch->getTexture(), CCRect(16.0f * i, 0, 16, 16));
        sprite->setPosition(CCPoint(20.0f + 30 * i, 30));
        batch->addChild(sprite);
    }
    scene->addChild(batch);
    captureFrame();
    for (int i = 0; i < 3; ++i) {
        const float left = 12.0f + 30 * i;
        EXPECT_EQ(at(left + 8, 30), expected[i]) << i;
        EXPECT_EQ(at(left, 22), expected[i]) << i;        // corners: no neighbour bleeds in
        EXPECT_EQ(at(left + 15, 37), expected[i]) << i;
        EXPECT_EQ(at(left - 1, 30), kClear) << i;
        EXPECT_EQ(at(left + 16, 30), kClear) << i;
    }

    // Moving one sprite moves only its quad.
    static_cast<CCSprite*>(batch->getChildren()->objectAtIndex(1))->setPosition(CCPoint(50, 60));
    captureFrame();
    EXPECT_EQ(at(50, 30), kClear);
    EXPECT_EQ(at(50, 60), kGreen);
    EXPECT_EQ(at(80, 30), kBlue);
}

TEST_P(SpriteDrawTest, FlippedSpritesMirror)
{
    CCTexture2D* texture = stripes();
    // Red and green side by side, self-rendered and flipped: green comes first.
    CCSprite* alone = CCSprite::spriteWithTexture(texture, CCRect(0, 0, 32, 16));
    alone->setPosition(CCPoint(40, 30));
    alone->setFlipX(true);
    scene->addChild(alone);
    // Blue and yellow in a batch, flipped: yellow comes first.
    CCSpriteBatchNode* batch = CCSpriteBatchNode::batchNodeWithTexture(texture);
    CCSprite* batched = CCSprite::spriteWithTexture(texture, CCRect(32, 0, 32, 16));
    batched->setPosition(CCPoint(40, 70));
    batch->addChild(batched);
    batched->setFlipX(true);
    scene->addChild(batch);

    captureFrame();
    EXPECT_EQ(at(28, 30), kGreen);
    EXPECT_EQ(at(52, 30), kRed);
    EXPECT_EQ(at(28, 70), kYellow);
    EXPECT_EQ(at(52, 70), kBlue);

    alone->setFlipX(false);
    batched->setFlipX(false);
    captureFrame();
    EXPECT_EQ(at(28, 30), kRed);
    EXPECT_EQ(at(52, 70), kYellow);
}

TEST_P(SpriteDrawTest, OwnBlendingIsRestoredAfterTheDraw)
{
    CCSprite* sprite = CCSprite::spriteWithTexture(stripes(), CCRect(0, 0, 16, 16));
    ASSERT_EQ(sprite->getBlendFunc(), (ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    sprite->setPosition(CCPoint(30, 30));
    sprite->setOpacity(128);
    scene->addChild(sprite);
    captureFrame();
    const Rgba half = at(30, 30);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

INSTANTIATE_TEST_SUITE_P(Scales, SpriteDrawTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
