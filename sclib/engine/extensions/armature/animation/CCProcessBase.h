// The clock shared by an armature's animation controller and every bone tween: it counts
// frames at 60 nominal frames a second times its scale, turns them into a percent of the
// current phase (blend-in or body) and hands phase ends to updateHandler.
#pragma once

#include "CCObject.h"

namespace core2d {

// The phase a clock is in.
enum AnimationType {
    // A movement of no length, or a track of one key frame.
    kAnimationSingleFrame = -4,
    // Blending into a movement that plays once.
    kAnimationBlendInOnce = -3,
    // Blending into a looping movement.
    kAnimationBlendInLoop = -2,
    // The body of a looping movement.
    kAnimationLoopBody = 0,
    // Before anything was played; behaves like the looping body.
    kAnimationNotStarted = 1,
    // The body of a movement that plays once: its end completes it.
    kAnimationOnceBody = 2,
};

class CCProcessBase : public CCObject {
public:
    CCProcessBase() = default;
    ~CCProcessBase() override = default;

    // Starts the blend-in of durationTo frames; the other values are the subclasses' business.
    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    // The frame index of the current percent within the raw duration.
    virtual int getCurrentFrameIndex();
    virtual void gotoFrame(int frameIndex);
    // Runs after every clock step; does nothing here.
    virtual void updateHandler() {}

    virtual float getProcessScale() { return m_fProcessScale; }
    virtual void setProcessScale(float scale) { m_fProcessScale = scale; }
    virtual bool getIsPause() { return m_bIsPause; }
    virtual void setIsPause(bool pause) { m_bIsPause = pause; }
    virtual bool getIsComplete() { return m_bIsComplete; }
    virtual void setIsComplete(bool complete) { m_bIsComplete = complete; }
    virtual bool getIsPlaying() { return m_bIsPlaying; }
    virtual void setIsPlaying(bool playing) { m_bIsPlaying = playing; }
    virtual float getCurrentPercent() { return m_fCurrentPercent; }
    virtual void setCurrentPercent(float percent) { m_fCurrentPercent = percent; }
    virtual int getRawDuration() { return m_iRawDuration; }
    virtual void setRawDuration(int duration) { m_iRawDuration = duration; }
    virtual int getLoopType() { return m_eLoopType; }
    virtual void setLoopType(int type) { m_eLoopType = type; }
    virtual int getTweenEasing() { return m_eTweenEasing; }
    virtual void setTweenEasing(int easing) { m_eTweenEasing = easing; }

    // One clock step; a frame longer than a second advances nothing.
    void update(float dt) override;

protected:
    float m_fProcessScale = 1;
    bool m_bIsPause = true;
    bool m_bIsComplete = true;
    bool m_bIsPlaying = false;
    // Position in the current phase, 0 to 1.
    float m_fCurrentPercent = 0;
    // Key frames of the movement.
    int m_iRawDuration = 0;
    int m_eLoopType = kAnimationNotStarted;
    int m_eTweenEasing = 0;
    // Length of the movement body in frames.
    int m_iTweenDuration = 0;
    // Frames elapsed in the current phase.
    float m_fCurrentFrame = 0;
    int m_iCurrentFrameIndex = 0;
    // Length of the current phase in frames.
    int m_iNextFrameIndex = 0;
    // Seconds per nominal frame.
    float m_fFrameInterval = 1.0f / 60;
};

}  // namespace core2d
