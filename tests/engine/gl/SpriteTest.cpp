// Self-rendered sprites: texture coordinates pulled half a texel inwards, rotated frames, flips
// and trimmed offsets, colour and opacity, blending from the texture, creation from files and
// frames, and the assertions of misuse.
#include <GLES/gl.h>

#include "AssertText.h"
#include "CCAnimation.h"
#include "CCAnimationCache.h"
#include "CCDirector.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "SpriteTestSupport.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;
using namespace vqtest;

namespace {

// Each test may fill the animation, frame and texture caches. They are purged in that order, so
// animations and frames let go of their textures before the texture cache is emptied.
class SpriteTest : public DirectorFixture {
protected:
    void TearDown() override
    {
        CCAnimationCache::purgeSharedAnimationCache();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        DirectorFixture::TearDown();
    }
};

// Compares the texture coordinates of one vertex.
void expectTex(const ccV3F_C4B_T2F& v, float u, float t)
{
    EXPECT_FLOAT_EQ(v.texCoords.u, u);
    EXPECT_FLOAT_EQ(v.texCoords.v, t);
}

void expectRect(const CCRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.origin.x, x);
    EXPECT_FLOAT_EQ(r.origin.y, y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}

// A 64 x 32 texture: u runs from 0.5 of a texel in, 1/128, to 63.5/64, and v from 1/64 to 31.5/32.
TEST_F(SpriteTest, TextureCoordinatesArePulledHalfATexelInwards)
{
    CCTexture2D* texture = plainTexture(64, 32);
    CCSprite* sprite = CCSprite::spriteWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    expectRect(sprite->getTextureRect(), 0, 0, 64, 32);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 64);
    EXPECT_FLOAT_EQ(sprite->getContentSizeInPixels().height, 32);
    const ccV3F_C4B_T2F_Quad q = sprite->getQuad();
    // A rectangle x..x+w becomes u from (2x + 1)/(2 * width) to (2(x + w) - 1)/(2 * width), and
    // the same for v.
    const float left = 1.0f / 128, right = left + 126.0f / 128, top = 1.0f / 64, bottom = top + 62.0f / 64;
    expectTex(q.tl, left, top);
    expectTex(q.bl, left, bottom);
    expectTex(q.tr, right, top);
    expectTex(q.br, right, bottom);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 64);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 32);
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 0);

    // A part of the texture, then the same part stored turned by 90 degrees in a sheet.
    sprite->setTextureRect(CCRect(8, 4, 16, 8));
    const ccV3F_C4B_T2F_Quad part = sprite->getQuad();
    // (8, 4, 16, 8) gives u from 17/128 to 47/128 and v from 9/64 to 23/64. The vertices span the
    // rectangle's 16 points.
    expectTex(part.tl, 17.0f / 128, 9.0f / 64);
    expectTex(part.br, 17.0f / 128 + 30.0f / 128, 9.0f / 64 + 14.0f / 64);
    EXPECT_FLOAT_EQ(part.tr.vertices.x, 16);

    // The rectangle is 8 x 4 as shown, but the texture holds it 4 wide and 8 tall.
    CCSpriteFrame* rotated = CCSpriteFrame::frameWithTexture(texture, CCRect(10, 2, 8, 4), true, CCPointZero,
                                                             CCSize(8, 4));
    sprite->setDisplayFrame(rotated);
    EXPECT_TRUE(sprite->isTextureRectRotated());
    const ccV3F_C4B_T2F_Quad r = sprite->getQuad();
    // u covers x 10..14, giving 21/128 to 27/128, and v covers y 2..10, giving 5/64 to 19/64. The
    // corners then take those edges turned: bl gets (rl, rt) and tr gets (rr, rb).
    const float rl = 21.0f / 128, rr = rl + 6.0f / 128, rt = 5.0f / 64, rb = rt + 14.0f / 64;
    expectTex(r.bl, rl, rt);
    expectTex(r.br, rl, rb);
    expectTex(r.tl, rr, rt);
    expectTex(r.tr, rr, rb);

    // On a frame stored turned, flipping X mirrors the texture's rows and flipping Y its columns.
    struct Flip {
        bool x, y;
        float blU, blV, trU, trV;
    } flips[] = {{true, false, rl, rb, rr, rt}, {false, true, rr, rt, rl, rb}, {true, true, rr, rb, rl, rt}};
    for (const Flip& f : flips) {
        // The trace reads "10", "01" or "11" for flip X and flip Y.
        SCOPED_TRACE(std::to_string(f.x) + std::to_string(f.y));
        sprite->setFlipX(f.x);
        sprite->setFlipY(f.y);
        const ccV3F_C4B_T2F_Quad q2 = sprite->getQuad();
        expectTex(q2.bl, f.blU, f.blV);
        expectTex(q2.tr, f.trU, f.trV);
        // Each case is reset to unflipped, so the next case starts from the rotated quad without
        // flips.
        sprite->setFlipX(false);
        sprite->setFlipY(false);
    }
}

TEST_F(SpriteTest, FlipsSwapTextureEdgesOnceAndMirrorTheTrimmedOffset)
{
    CCTexture2D* texture = plainTexture(64, 32);
    // A 20 x 10 frame trimmed out of a 40 x 30 original, its centre 3 right and 2 up of the original's.
    CCSpriteFrame* frame = CCSpriteFrame::frameWithTexture(texture, CCRect(4, 4, 20, 10), false, CCPoint(3, 2),
                                                           CCSize(40, 30));
    CCSprite* sprite = CCSprite::spriteWithSpriteFrame(frame);
    // The content size is the original size, 40 wide, not the trimmed 20.
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 40);
    // The trimmed rectangle starts at (40 - 20) / 2 + 3 = 13 across and (30 - 10) / 2 + 2 = 12 up.
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().x, 13);
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().y, 12);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 13);

    const ccV3F_C4B_T2F_Quad plain = sprite->getQuad();
    sprite->setFlipX(true);
    // Setting the same flip twice must leave the edges swapped once, not swapped back.
    sprite->setFlipX(true);
    const ccV3F_C4B_T2F_Quad flipped = sprite->getQuad();
    EXPECT_FLOAT_EQ(flipped.bl.texCoords.u, plain.br.texCoords.u);
    EXPECT_FLOAT_EQ(flipped.br.texCoords.u, plain.bl.texCoords.u);
    EXPECT_FLOAT_EQ(flipped.bl.texCoords.v, plain.bl.texCoords.v);
    // A flip mirrors the offset: 10 - 3 = 7.
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().x, 7);
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().y, 12);

    sprite->setFlipY(true);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.v, plain.tl.texCoords.v);
    // Likewise 10 - 2 = 8 up.
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().y, 8);

    sprite->setFlipX(false);
    sprite->setFlipY(false);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.u, plain.bl.texCoords.u);
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().x, 13);

    // Without an offset a trimmed rectangle sits in the middle of its original.
    sprite->setDisplayFrame(CCSpriteFrame::frameWithTexture(texture, CCRect(0, 0, 20, 10), false, CCPointZero,
                                                            CCSize(40, 30)));
    // With no offset the 20 x 10 rectangle sits centred: (40 - 20) / 2 = 10 and (30 - 10) / 2 =
    // 10.
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().x, 10);
    EXPECT_FLOAT_EQ(sprite->getOffsetPositionInPixels().y, 10);
    EXPECT_TRUE(sprite->isFrameDisplayed(sprite->displayedFrame()));
}

TEST_F(SpriteTest, OpacityModifiesTheDrawnColourOnlyWhenAsked)
{
    CCSprite* sprite = CCSprite::spriteWithTexture(plainTexture(8, 8));
    struct Case {
        bool modify;
        ccColor4B drawn;
    } cases[] = {{true, {100, 50, 25, 128}}, {false, {200, 100, 50, 128}}};
    for (const Case& c : cases) {
        sprite->setIsOpacityModifyRGB(c.modify);
        // Each case starts from white. The colour is set after the opacity, to show that a later
        // colour is still scaled by the earlier opacity.
        sprite->setColor(ccc3(255, 255, 255));
        sprite->setOpacity(128);
        sprite->setColor(ccc3(200, 100, 50));
        const ccColor4B drawn = sprite->getQuad().br.colors;
        EXPECT_EQ(drawn.r, c.drawn.r) << c.modify;
        EXPECT_EQ(drawn.g, c.drawn.g);
        EXPECT_EQ(drawn.b, c.drawn.b);
        EXPECT_EQ(drawn.a, c.drawn.a);
        // The colour reads back as set, never as the scaled colour that is drawn.
        EXPECT_EQ(sprite->getColor(), ccc3(200, 100, 50));
        EXPECT_EQ(sprite->getOpacity(), 128);
    }
    // A cascade reaches only the inherited displayed values, which the sprite does not draw with.
    sprite->updateDisplayedOpacity(10);
    EXPECT_EQ(sprite->getQuad().tl.colors.a, 128);
}

TEST_F(SpriteTest, BlendingFollowsTheTexturesAlpha)
{
    TestDir dir;
    // A PNG written with alpha 128 loads as a texture with premultiplied alpha.
    dir.write(ccShippedImageName("alpha.png"), solidPng(4, 4, 10, 20, 30, 128));
    CCTexture2D* premultiplied = CCTextureCache::sharedTextureCache()->addImage(dir.file("alpha.png").c_str());
    ASSERT_NE(premultiplied, nullptr);
    ASSERT_TRUE(premultiplied->getHasPremultipliedAlpha());

    CCSprite* sprite = CCSprite::spriteWithTexture(premultiplied);
    // A premultiplied texture gives blending from one and turns on opacity scaling of the colour.
    EXPECT_EQ(sprite->getBlendFunc(), (ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_TRUE(sprite->getIsOpacityModifyRGB());

    // A texture uploaded without premultiplied alpha switches the sprite back to source-alpha
    // blending.
    sprite->setTexture(plainTexture(4, 4));
    EXPECT_EQ(sprite->getBlendFunc(), (ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_FALSE(sprite->getIsOpacityModifyRGB());

    // Without a texture the sprite keeps the default source-alpha blending.
    CCSprite* bare = new CCSprite();
    bare->init();
    EXPECT_EQ(bare->getTexture(), nullptr);
    EXPECT_EQ(bare->getBlendFunc(), (ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    bare->release();
}

TEST_F(SpriteTest, CreationFromFilesTexturesAndRects)
{
    TestDir dir;
    dir.write(ccShippedImageName("ship.png"), solidPng(24, 16, 1, 2, 3, 255));
    CCSprite* whole = CCSprite::spriteWithFile(dir.file("ship.png").c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(whole->getContentSize().width, 24);
    CCSprite* part = CCSprite::spriteWithFile(dir.file("ship.png").c_str(), CCRect(2, 2, 5, 6));
    ASSERT_NE(part, nullptr);
    expectRect(part->getTextureRect(), 2, 2, 5, 6);

    // A missing image yields no sprite, with or without a rectangle.
    EXPECT_EQ(CCSprite::spriteWithFile(dir.file("missing.png").c_str()), nullptr);
    EXPECT_EQ(CCSprite::spriteWithFile(dir.file("missing.png").c_str(), CCRect(0, 0, 1, 1)), nullptr);

    // The offset form is the sprite of texture and rectangle.
    CCSprite* offset = CCSprite::spriteWithTexture(whole->getTexture(), CCRect(1, 1, 4, 4), CCPoint(7, 7));
    ASSERT_NE(offset, nullptr);
    expectRect(offset->getTextureRect(), 1, 1, 4, 4);
    EXPECT_EQ(offset->getTexture(), whole->getTexture());
    EXPECT_FLOAT_EQ(offset->getOffsetPositionInPixels().x, 0);
}

TEST_F(SpriteTest, SettingTheSameTextureKeepsItAlive)
{
    const uint8_t white[4 * 4 * 4] = {};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    CCSprite* sprite = new CCSprite();
    sprite->initWithTexture(texture);
    // Once this reference is dropped, the sprite holds the texture's only reference.
    texture->release();
    ASSERT_EQ(texture->retainCount(), 1u);  // the sprite's reference only
    // Setting the texture the sprite already has leaves the count at 1. The GL name stays
    // non-zero, so the texture was not freed along the way.
    sprite->setTexture(texture);
    EXPECT_EQ(texture->retainCount(), 1u);
    EXPECT_NE(sprite->getTexture()->getName(), 0u);
    sprite->release();
}

TEST_F(SpriteTest, FramesOfCachedAnimations)
{
    CCTexture2D* texture = plainTexture(64, 32);
    CCAnimation* walk = CCAnimation::animation();
    walk->addFrameWithTexture(texture, CCRect(0, 0, 16, 16));
    walk->addFrameWithTexture(texture, CCRect(16, 0, 16, 16));
    CCAnimationCache::sharedAnimationCache()->addAnimation(walk, "walk");

    CCSprite* sprite = CCSprite::spriteWithTexture(texture);
    // Index 1 is the second frame, the one at x 16.
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(walk->getFrames()->getObjectAtIndex(1)));
    EXPECT_FALSE(sprite->isFrameDisplayed(walk->getFrames()->getObjectAtIndex(0)));
    expectRect(sprite->displayedFrame()->getRectInPixels(), 16, 0, 16, 16);

    // Each misuse is expected to stop at an assertion; the second argument names it: a null name,
    // a name not in the animation cache, and index 2 of an animation of two frames.
    EXPECT_CC_ASSERT(sprite->setDisplayFrameWithAnimationName(nullptr, 0), "animationName");
    EXPECT_CC_ASSERT(sprite->setDisplayFrameWithAnimationName("run", 0), "a");
    EXPECT_CC_ASSERT(sprite->setDisplayFrameWithAnimationName("walk", 2), "frame");
}

TEST_F(SpriteTest, MisuseStopsWithTheAssertedExpression)
{
    CCSprite* sprite = CCSprite::spriteWithTexture(plainTexture(8, 8));
    // A frame name the frame cache does not hold counts as a null frame.
    EXPECT_CC_ASSERT(CCSprite::spriteWithSpriteFrameName("nothing.png"), "pFrame != __null");
    EXPECT_CC_ASSERT(CCSprite::spriteWithTexture(nullptr), "pTexture != __null");
    EXPECT_CC_ASSERT(CCSprite::spriteWithFile(nullptr), "pszFilename != __null");
    EXPECT_CC_ASSERT(CCSprite::spriteWithSpriteFrame(nullptr), "pSpriteFrame != __null");
    EXPECT_CC_ASSERT(sprite->addChild(nullptr, 0, 1), "pChild != __null");
    // The sprite being reordered was never added as a child.
    EXPECT_CC_ASSERT(sprite->reorderChild(CCSprite::spriteWithTexture(sprite->getTexture()), 1),
                     "m_pChildren->containsObject(pChild)");
    // updateTransform is for sprites drawn by a batch; a self-rendered sprite asserts.
    EXPECT_CC_ASSERT(sprite->updateTransform(), "m_bUsesBatchNode");
}

class SpriteRetinaTest : public SpriteTest {
protected:
    // A screen of scale 2, so retina display can be turned on.
    float screenScale() const override { return 2; }
};

TEST_F(SpriteRetinaTest, RectsInPointsBecomePixelsTimesTheScale)
{
    ASSERT_TRUE(director()->enableRetinaDisplay(true));
    CCSprite* sprite = CCSprite::spriteWithTexture(plainTexture(64, 32));
    // The 64 x 32 pixel texture is 32 x 16 points.
    expectRect(sprite->getTextureRect(), 0, 0, 32, 16);
    sprite->setTextureRect(CCRect(0, 0, 10, 10));
    expectRect(sprite->getTextureRect(), 0, 0, 10, 10);
    // A 10-point rectangle is 20 pixels. The vertices and the displayed frame are in pixels, while
    // the content size stays in points.
    EXPECT_FLOAT_EQ(sprite->getContentSizeInPixels().width, 20);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 10);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, 20);
    EXPECT_FLOAT_EQ(sprite->displayedFrame()->getRectInPixels().size.height, 20);
}

}  // namespace
