// Plays a frame animation on a sprite: the displayed frame follows the normalised time. With
// restore set, stopping the action shows the frame the sprite had when it started. On a node
// that is not a sprite, and for an animation without frames, it does nothing.
#pragma once

#include "CCActionInterval.h"
#include "CCRefPtr.h"

namespace core2d {

class CCAnimation;
class CCSpriteFrame;

class CCAnimate : public CCActionInterval {
public:
    // Out of line: the animation and the frame are only declared here.
    ~CCAnimate() override;

    // The duration is the animation's delay times its frame count; restore is on.
    static CCAnimate* actionWithAnimation(CCAnimation* pAnimation);
    static CCAnimate* actionWithAnimation(CCAnimation* pAnimation, bool bRestoreOriginalFrame);
    static CCAnimate* actionWithDuration(float duration, CCAnimation* pAnimation, bool bRestoreOriginalFrame);
    bool initWithAnimation(CCAnimation* pAnimation, bool bRestoreOriginalFrame);
    bool initWithDuration(float duration, CCAnimation* pAnimation, bool bRestoreOriginalFrame);

    CCAnimation* getAnimation() { return m_pAnimation; }
    // Retains the new animation before releasing the old one.
    void setAnimation(CCAnimation* pAnimation);

    // A copy shares the animation.
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    // Copies of the frames, played backwards.
    CCFiniteTimeAction* reverse() override;

protected:
    CCRefPtr<CCAnimation> m_pAnimation;
    CCRefPtr<CCSpriteFrame> m_pOrigFrame;  // held from a start to the next one
    bool m_bRestoreOriginalFrame = false;
};

}  // namespace core2d
