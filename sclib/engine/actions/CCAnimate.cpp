/*
 * Plays a CCAnimation's frames on a sprite target, with update mapping the normalised time to a
 * frame index. When restore is set, stop shows the frame captured at start again. startWithTarget
 * must run before update and stop. Every call looks the target up as a sprite, so nodes of other
 * types are left alone.
 */
#include "CCAnimate.h"

#include "CCActionSupport.h"
#include "CCAnimation.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"

namespace core2d {

namespace {

// Scripts can run an animation on any node; only sprites show frames.
CCSprite* spriteOf(CCNode* node)
{
    return dynamic_cast<CCSprite*>(node);
}

}  // namespace

CCAnimate::~CCAnimate() = default;

CCAnimate* CCAnimate::actionWithAnimation(CCAnimation* pAnimation)
{
    return actionWithAnimation(pAnimation, true);
}

CCAnimate* CCAnimate::actionWithAnimation(CCAnimation* pAnimation, bool bRestoreOriginalFrame)
{
    CCAnimate* action = new CCAnimate();
    action->initWithAnimation(pAnimation, bRestoreOriginalFrame);
    return ccAutoreleased(action);
}

CCAnimate* CCAnimate::actionWithDuration(float duration, CCAnimation* pAnimation, bool bRestoreOriginalFrame)
{
    CCAnimate* action = new CCAnimate();
    action->initWithDuration(duration, pAnimation, bRestoreOriginalFrame);
    return ccAutoreleased(action);
}

bool CCAnimate::initWithAnimation(CCAnimation* pAnimation, bool bRestoreOriginalFrame)
{
    CCAssert(pAnimation, "");
    // The duration is the frame count times the delay: eight frames at a delay of 0.1 give 0.8.
    const float duration = pAnimation->getFrames()->count() * pAnimation->getDelay();
    return initWithDuration(duration, pAnimation, bRestoreOriginalFrame);
}

bool CCAnimate::initWithDuration(float duration, CCAnimation* pAnimation, bool bRestoreOriginalFrame)
{
    CCAssert(pAnimation != NULL, "");
    CCActionInterval::initWithDuration(duration);
    m_bRestoreOriginalFrame = bRestoreOriginalFrame;
    setAnimation(pAnimation);
    return true;
}

void CCAnimate::setAnimation(CCAnimation* pAnimation)
{
    m_pAnimation = pAnimation;
}

CCObject* CCAnimate::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCAnimate> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_pAnimation, m_bRestoreOriginalFrame);
    return copy.object();
}

void CCAnimate::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Clears the frame captured by the previous start, so stop never restores a frame taken from
    // an earlier target.
    m_pOrigFrame = nullptr;
    CCSprite* sprite = spriteOf(pTarget);
    if (m_bRestoreOriginalFrame && sprite)
        m_pOrigFrame = sprite->displayedFrame();
}

void CCAnimate::stop()
{
    CCSprite* sprite = spriteOf(m_pTarget);
    // Only a frame captured at start is restored. With restore off or a target that is not a
    // sprite, stop just hands over to the base class.
    if (m_bRestoreOriginalFrame && sprite && m_pOrigFrame)
        sprite->setDisplayFrame(m_pOrigFrame);
    CCActionInterval::stop();
}

void CCAnimate::update(float time)
{
    CCSprite* sprite = spriteOf(m_pTarget);
    CCMutableArray<CCSpriteFrame*>* frames = m_pAnimation->getFrames();
    const unsigned int count = frames ? frames->count() : 0;
    if (!sprite || count == 0)
        return;
    // Eased times can fall outside [0, 1]: hold the first or the last frame there.
    const float position = time * count;
    unsigned int index = 0;
    // With 4 frames, time 0.6 gives position 2.4 and frame 2. Time 1 gives position 4, which is
    // clamped to frame 3, and a negative time gives frame 0.
    if (position >= count)
        index = count - 1;
    else if (position > 0)
        index = static_cast<unsigned int>(position);
    CCSpriteFrame* frame = frames->getObjectAtIndex(index);
    // Skips setting a frame that is already shown, which happens on every tick within one frame's
    // span.
    if (!sprite->isFrameDisplayed(frame))
        sprite->setDisplayFrame(frame);
}

CCFiniteTimeAction* CCAnimate::reverse()
{
    CCMutableArray<CCSpriteFrame*>* frames = m_pAnimation->getFrames();
    const unsigned int count = frames ? frames->count() : 0;
    auto reversed = CCRefPtr<CCMutableArray<CCSpriteFrame*>>::adopt(new CCMutableArray<CCSpriteFrame*>(count));
    // Counts down from count−1 to 0; testing before the decrement keeps the unsigned index from
    // wrapping below zero. A null frame ends the copy early.
    for (unsigned int i = count; i-- > 0;) {
        CCSpriteFrame* frame = frames->getObjectAtIndex(i);
        if (!frame)
            break;
        reversed->addObject(ccAutoreleasedCopy(frame));
    }
    CCAnimation* animation = CCAnimation::animationWithFrames(reversed, m_pAnimation->getDelay());
    // The reversed action keeps the animation's delay and this action's duration.
    return actionWithDuration(m_fDuration, animation, m_bRestoreOriginalFrame);
}

}  // namespace core2d
