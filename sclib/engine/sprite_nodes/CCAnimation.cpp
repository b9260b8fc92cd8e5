/*
 * Holds an animation's frame list and the delay between frames. The factories create an animation,
 * initialise it, and autorelease it. initWithFrames stores a copy of the given list, or a new
 * empty list for null, so the list is set after init. The addFrame variants append sprite frames
 * made from a texture rectangle or from a whole image file. setFrames, unlike init, shares the
 * caller's list.
 */
#include "CCAnimation.h"

#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace core2d {

CCAnimation::CCAnimation() = default;

CCAnimation::~CCAnimation() = default;

CCAnimation* CCAnimation::animation()
{
    // No frames and a zero delay: an animation with an empty list.
    return animationWithFrames(nullptr, 0);
}

CCAnimation* CCAnimation::animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames)
{
    return animationWithFrames(frames, 0);
}

CCAnimation* CCAnimation::animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay)
{
    CCAnimation* animation = new CCAnimation();
    // initWithFrames always returns true, so its result is not checked.
    animation->initWithFrames(frames, delay);
    animation->autorelease();
    return animation;
}

bool CCAnimation::initWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay)
{
    m_fDelay = delay;
    CCMutableArray<CCSpriteFrame*>* copy = frames ? frames->copy() : new CCMutableArray<CCSpriteFrame*>();
    m_pobFrames = CCRefPtr<CCMutableArray<CCSpriteFrame*>>::adopt(copy);
    return true;
}

void CCAnimation::setFrames(CCMutableArray<CCSpriteFrame*>* frames)
{
    // Stores the caller's list itself rather than a copy, so later changes to that list do reach
    // the animation.
    m_pobFrames = frames;
}

void CCAnimation::addFrame(CCSpriteFrame* frame)
{
    // Creates a list on demand, e.g. after setFrames(nullptr) left none.
    if (!m_pobFrames)
        m_pobFrames = CCRefPtr<CCMutableArray<CCSpriteFrame*>>::adopt(new CCMutableArray<CCSpriteFrame*>());
    m_pobFrames->addObject(frame);
}

void CCAnimation::addFrameWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    addFrame(CCSpriteFrame::frameWithTexture(texture, rect));
}

void CCAnimation::addFrameWithFileName(const char* path)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path, 0);
    // No texture from the cache means no frame is added and nothing is reported.
    if (!texture)
        return;
    const CCSize size = texture->getContentSize();
    // The rectangle spans the whole content size, e.g. a 64x32 image gives CCRect(0, 0, 64, 32).
    addFrameWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

}  // namespace core2d
