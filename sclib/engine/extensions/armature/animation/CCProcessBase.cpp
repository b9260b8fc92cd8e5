/*
 * Runs the shared animation clock. play resets it into a phase of durationTo frames, update
 * advances it by the elapsed time and then calls updateHandler, and gotoFrame moves a blend-in
 * phase on to its body.
 */
#include "CCProcessBase.h"

#include <cmath>

namespace core2d {

void CCProcessBase::play(int durationTo, int durationTween, int loop, int tweenEasing)
{
    (void)durationTween;
    (void)loop;
    m_bIsComplete = false;
    m_bIsPause = false;
    m_bIsPlaying = true;
    m_fCurrentFrame = 0;
    // A durationTo of zero or less makes the next update report the phase as finished at once,
    // with percent 1.
    m_iNextFrameIndex = durationTo;
    m_eTweenEasing = tweenEasing;
}

void CCProcessBase::pause()
{
    m_bIsPause = true;
    m_bIsPlaying = false;
}

void CCProcessBase::resume()
{
    m_bIsPause = false;
    m_bIsPlaying = true;
}

void CCProcessBase::stop()
{
    m_bIsComplete = true;
    m_bIsPlaying = false;
}

void CCProcessBase::update(float dt)
{
    if (m_bIsComplete || m_bIsPause)
        return;
    // A stalled frame is skipped rather than caught up.
    if (m_iRawDuration < 1 || dt > 1.0f)
        return;

    if (m_iNextFrameIndex <= 0) {
        m_fCurrentPercent = 1;
        m_fCurrentFrame = 0;
    } else {
        // At scale 1, each step of 1/60 s adds one frame. In a 10-frame phase, frame 12 gives
        // percent 1.2 and wraps to frame 2, so updateHandler can see the overrun.
        m_fCurrentFrame += m_fProcessScale * (dt / m_fFrameInterval);
        m_fCurrentPercent = m_fCurrentFrame / float(m_iNextFrameIndex);
        m_fCurrentFrame = std::fmod(m_fCurrentFrame, float(m_iNextFrameIndex));
    }
    updateHandler();
}

void CCProcessBase::gotoFrame(int frameIndex)
{
    if (m_eLoopType == kAnimationBlendInOnce)
        m_eLoopType = kAnimationOnceBody;
    else if (m_eLoopType == kAnimationBlendInLoop)
        m_eLoopType = kAnimationLoopBody;
    m_iCurrentFrameIndex = frameIndex;
    m_iNextFrameIndex = m_iTweenDuration;
}

int CCProcessBase::getCurrentFrameIndex()
{
    // Example: percent 0.5 over 11 key frames gives int(0.5 * 10) = 5.
    m_iCurrentFrameIndex = int(m_fCurrentPercent * float(m_iRawDuration - 1));
    return m_iCurrentFrameIndex;
}

}  // namespace core2d
