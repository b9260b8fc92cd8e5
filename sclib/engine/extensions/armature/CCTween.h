// Plays the key frames of one bone in one movement: finds the pair of key frames around the
// played time, eases between them into the bone's tween data, and on arriving at a key frame
// switches the bone's display, z order and blending, starts a nested armature's movement and
// reports the frame's event. Before the movement body it blends from the current pose.
#pragma once

#include "CCMovementData.h"
#include "CCProcessBase.h"
#include "CCRefPtr.h"

namespace core2d {

class CCArmatureAnimation;
class CCBone;

class CCTween : public CCProcessBase {
public:
    // An easing id that holds a key frame's values until the next one.
    static constexpr int kTweenEasingHold = 10000;

    static CCTween* create(CCBone* bone);

    CCTween() = default;
    ~CCTween() override;

    virtual bool init(CCBone* bone);
    virtual void play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                      int tweenEasing);
    using CCProcessBase::play;
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);
    // Finds the key frames around the percent's played time; returns the eased local percent.
    virtual float updateFrameData(float currentPercent);
    virtual void setBetween(CCFrameData* from, CCFrameData* to, bool limit = true);
    // Writes the values at percent into node (the tween data when null) and returns it.
    virtual CCFrameData* tweenNodeTo(float percent, CCFrameData* node = nullptr);
    virtual void tweenColorTo(float percent, CCFrameData* node);
    virtual void arriveKeyFrame(CCFrameData* keyFrameData);
    virtual CCMovementBoneData* getMovementBoneData() { return m_pMovementBoneData; }
    virtual void setMovementBoneData(CCMovementBoneData* data) { m_pMovementBoneData = data; }

    void setAnimation(CCArmatureAnimation* animation) { m_pAnimation = animation; }
    CCArmatureAnimation* getAnimation() { return m_pAnimation; }

protected:
    void updateHandler() override;
    // Back to the first key frame pair before the next search.
    void resetKeyFrameSearch();

    CCMovementBoneData* m_pMovementBoneData = nullptr;  // not retained
    CCFrameData* m_pTweenData = nullptr;  // the bone's
    CCRefPtr<CCFrameData> m_pFrom;
    CCRefPtr<CCFrameData> m_pBetween;
    CCBone* m_pBone = nullptr;
    int m_eFrameTweenEasing = 0;
    int m_iBetweenDuration = 0;
    int m_iTotalDuration = 0;
    int m_iFromIndex = 0;
    int m_iToIndex = 0;
    CCArmatureAnimation* m_pAnimation = nullptr;
    bool m_bPassLastFrame = false;
};

}  // namespace core2d
