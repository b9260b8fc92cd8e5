/*
 * Moves one bone along its track of key frames for a movement. play chooses the first pair of
 * frames and the loop type. updateHandler handles the end of each phase (blend-in, then a body
 * played once or looped) and turns the clock's percent into a fraction. updateFrameData finds the
 * pair of key frames around the played time and, while it walks there, fires the frame events
 * passed on the way. setBetween stores the start and the difference of a pair and applies the
 * arrival effects of its first frame. tweenNodeTo writes the interpolated pose into the bone's
 * tween data and marks the bone dirty.
 */
#include "CCTween.h"

#include <algorithm>
#include <cmath>

#include "CCArmature.h"
#include "CCArmatureAnimation.h"
#include "CCBone.h"
#include "CCDisplayManager.h"
#include "CCTweenFunction.h"

namespace core2d {

CCTween* CCTween::create(CCBone* bone)
{
    CCTween* tween = new CCTween();
    if (!tween->init(bone)) {
        delete tween;
        return nullptr;
    }
    tween->autorelease();
    return tween;
}

CCTween::~CCTween() = default;

bool CCTween::init(CCBone* bone)
{
    m_pFrom = decltype(m_pFrom)::adopt(new CCFrameData());
    m_pBetween = decltype(m_pBetween)::adopt(new CCFrameData());
    m_pBone = bone;
    // The tween data belongs to the bone; index -1 means nothing is shown until a key frame names
    // a display.
    m_pTweenData = m_pBone->getTweenData();
    m_pTweenData->displayIndex = -1;
    // A bone not yet in an armature has no animation, so frame events are not reported.
    m_pAnimation = m_pBone->getArmature() ? m_pBone->getArmature()->getAnimation() : nullptr;
    return true;
}

void CCTween::resetKeyFrameSearch()
{
    // Zero durations make the cached pair's range empty, so the next updateFrameData searches
    // again from the first key frame.
    m_iBetweenDuration = 0;
    m_iTotalDuration = 0;
    m_iFromIndex = 0;
    m_iToIndex = 0;
}

void CCTween::play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                   int tweenEasing)
{
    // An empty track is ignored, and the tween keeps what it was doing.
    if (!movementBoneData || movementBoneData->frames.count() == 0)
        return;
    CCProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    m_eLoopType = loop ? kAnimationBlendInLoop : kAnimationBlendInOnce;
    resetKeyFrameSearch();

    // Compared by pointer: replaying the same track counts as the same movement.
    const bool differentMovement = movementBoneData != m_pMovementBoneData;
    m_pMovementBoneData = movementBoneData;
    m_iRawDuration = int(m_pMovementBoneData->duration);

    CCFrameData* first = m_pMovementBoneData->getFrameData(0);
    m_pTweenData->displayIndex = first->displayIndex;
    // The tween data holds frame values only (the bone adds its bind pose when it combines),
    // so it already is the starting pose of the blend-in.

    const unsigned int frameCount = m_pMovementBoneData->frames.count();
    // A track without length or with one frame becomes a single pose, blended into from the
    // current pose unless durationTo is 0.
    if (m_iRawDuration == 0 || frameCount == 1) {
        m_eLoopType = kAnimationSingleFrame;
        if (durationTo == 0)
            setBetween(first, first);
        else
            setBetween(m_pTweenData, first);
        m_eFrameTweenEasing = kCCTweenLinear;
    } else {
        // Scaled by the track: a durationTween of 20 at scale 1.5 gives 30.
        m_iTweenDuration = int(float(durationTween) * m_pMovementBoneData->scale);
        if (loop && m_pMovementBoneData->delay != 0) {
            // Blend from the current pose to the pose at the delayed start.
            setBetween(m_pTweenData, tweenNodeTo(updateFrameData(1 - m_pMovementBoneData->delay), m_pBetween));
        } else if (!differentMovement || durationTo == 0) {
            // A replay of the same movement, or a durationTo of 0, jumps straight to the first
            // frame.
            setBetween(first, first);
        } else {
            setBetween(m_pTweenData, first);
        }
    }
    // The start pose is applied at once, before the clock first advances.
    tweenNodeTo(0);
}

void CCTween::gotoAndPlay(int frameIndex)
{
    CCProcessBase::gotoFrame(frameIndex);
    resetKeyFrameSearch();
    m_bIsPlaying = true;
    m_bIsComplete = m_bIsPause = false;
    // A track of one frame has nowhere to go but its start.
    const int span = m_iRawDuration - 1;
    // With a raw duration of 11, frame 5 gives 0.5.
    m_fCurrentPercent = span > 0 ? float(m_iCurrentFrameIndex) / float(span) : 0.0f;
    m_fCurrentFrame = m_fCurrentPercent * float(m_iNextFrameIndex);
}

void CCTween::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    pause();
}

void CCTween::updateHandler()
{
    // Reaching 1 ends the current phase; each loop type decides what comes next.
    if (m_fCurrentPercent >= 1) {
        switch (m_eLoopType) {
        case kAnimationSingleFrame:
            m_fCurrentPercent = 1;
            m_bIsPlaying = false;
            // The clock keeps running; a phase of no length keeps it at the frame instead of
            // blending into it again every blend-in period.
            m_iNextFrameIndex = 0;
            break;
        case kAnimationBlendInOnce:
            m_eLoopType = kAnimationOnceBody;
            // A body shorter than one frame finishes at once.
            if (m_iTweenDuration < 1) {
                m_fCurrentPercent = 1;
            } else {
                // The overshoot past the blend-in carries into the body. For example, a blend of
                // 10 frames, a percent of 1.2 and a body of 30 give 10 × 0.2 / 30, about 0.067.
                m_fCurrentPercent = float(m_iNextFrameIndex) * (m_fCurrentPercent - 1) / float(m_iTweenDuration);
                if (m_fCurrentPercent < 1) {
                    m_iNextFrameIndex = m_iTweenDuration;
                    m_fCurrentFrame = m_fCurrentPercent * float(m_iTweenDuration);
                    resetKeyFrameSearch();
                    break;
                }
            }
            m_fCurrentPercent = 1;
            m_bIsComplete = true;
            m_bIsPlaying = false;
            break;
        case kAnimationOnceBody:
            m_fCurrentPercent = 1;
            m_bIsComplete = true;
            m_bIsPlaying = false;
            break;
        case kAnimationBlendInLoop:
            m_eLoopType = kAnimationLoopBody;
            // At least 1, so the division and the fmod below never use zero.
            m_iNextFrameIndex = std::max(m_iTweenDuration, 1);
            if (m_pMovementBoneData->delay == 0) {
                m_fCurrentPercent = 0;
                m_fCurrentFrame = 0;
            } else {
                // A delay of 0.25 with a body of 40 starts at frame 30, a percent of 0.75.
                m_fCurrentFrame = (1 - m_pMovementBoneData->delay) * float(m_iNextFrameIndex);
                m_fCurrentPercent = m_fCurrentFrame / float(m_iNextFrameIndex);
            }
            resetKeyFrameSearch();
            break;
        default:
            // The loop wraps the frame (45 in a body of 40 becomes 5), and zero durations force a
            // new search.
            m_fCurrentFrame = std::fmod(m_fCurrentFrame, float(m_iNextFrameIndex));
            m_iTotalDuration = 0;
            m_iBetweenDuration = 0;
            break;
        }
    }

    float percent;
    // Loop types below zero are the blend-in phases here; those of zero and above play key frames.
    if (m_fCurrentPercent < 1 && m_eLoopType < 0) {
        // The blend-in eases out along a quarter sine.
        percent = float(std::sin(double(m_fCurrentPercent) * M_PI / 2));
        m_fCurrentPercent = percent;
    } else if (m_eLoopType >= 0) {
        percent = updateFrameData(m_fCurrentPercent);
    } else {
        percent = m_fCurrentPercent;
    }

    // Hold easing freezes the pose at the pair's start.
    if (m_eFrameTweenEasing != kTweenEasingHold)
        tweenNodeTo(percent);
}

void CCTween::setBetween(CCFrameData* from, CCFrameData* to, bool limit)
{
    // A frame that shows nothing, or leads to one that shows nothing, is held, not tweened.
    if (from->displayIndex < 0 && to->displayIndex >= 0) {
        m_pFrom->copy(to);
        m_pBetween->subtract(to, to, limit);
    } else if (to->displayIndex < 0 && from->displayIndex >= 0) {
        m_pFrom->copy(from);
        m_pBetween->subtract(to, to, limit);
    } else {
        m_pFrom->copy(from);
        m_pBetween->subtract(from, to, limit);
    }
    // A key frame not marked as a tween frame is copied into the tween data, which is then marked
    // so it can later serve as a start.
    if (!from->isTweenFrame) {
        m_pTweenData->copy(from);
        m_pTweenData->isTweenFrame = true;
    }
    // Reaching a pair applies its first frame's display, z order, blend mode and nested movement.
    arriveKeyFrame(from);
}

void CCTween::arriveKeyFrame(CCFrameData* keyFrameData)
{
    if (!keyFrameData)
        return;
    CCDisplayManager* displayManager = m_pBone->getDisplayManager();
    // A forced display is not changed by key frames.
    if (!displayManager->getForceChangeDisplay())
        displayManager->changeDisplayWithIndex(keyFrameData->displayIndex, false);

    m_pTweenData->zOrder = keyFrameData->zOrder;
    m_pBone->updateZOrder();
    m_pBone->setBlendFunc(keyFrameData->blendFunc);

    CCArmature* childArmature = m_pBone->getChildArmature();
    // Only a bone showing a nested armature passes movements on, and an empty name passes nothing.
    if (childArmature && !keyFrameData->movementName.empty()) {
        // A copy: the nested play may run callbacks.
        const std::string movement = keyFrameData->movementName;
        childArmature->getAnimation()->play(movement.c_str(), -1, -1, -1, 10000);
    }
}

CCFrameData* CCTween::tweenNodeTo(float percent, CCFrameData* node)
{
    // By default the bone's tween data; play passes another frame when it needs the delayed start
    // pose.
    if (!node)
        node = m_pTweenData;
    // A start not marked as a tween frame holds its pose at any percent.
    if (!m_pFrom->isTweenFrame)
        percent = 0;
    // A start x of 10, a difference of 20 and a percent of 0.25 give 15.
    node->x = m_pFrom->x + percent * m_pBetween->x;
    node->y = m_pFrom->y + percent * m_pBetween->y;
    node->scaleX = m_pFrom->scaleX + percent * m_pBetween->scaleX;
    node->scaleY = m_pFrom->scaleY + percent * m_pBetween->scaleY;
    node->skewX = m_pFrom->skewX + percent * m_pBetween->skewX;
    node->skewY = m_pFrom->skewY + percent * m_pBetween->skewY;
    // The bone recombines its transform from the new tween data.
    m_pBone->setTransformDirty(true);
    if (m_pBetween->hasColor)
        tweenColorTo(percent, node);
    return node;
}

void CCTween::tweenColorTo(float percent, CCFrameData* node)
{
    // Truncated toward zero: 255 with a difference of -100 at 0.5 gives 205.
    node->a = int32_t(float(m_pFrom->a) + percent * float(m_pBetween->a));
    node->r = int32_t(float(m_pFrom->r) + percent * float(m_pBetween->r));
    node->g = int32_t(float(m_pFrom->g) + percent * float(m_pBetween->g));
    node->b = int32_t(float(m_pFrom->b) + percent * float(m_pBetween->b));
    m_pBone->updateColor();
}

float CCTween::updateFrameData(float currentPercent)
{
    // The percent wraps above 1 only for delayed tracks.
    if (currentPercent > 1 && m_pMovementBoneData->delay != 0)
        currentPercent = std::fmod(currentPercent, 1.0f);

    // Frames run from 0 to the raw duration minus 1: a raw duration of 11 at 0.5 is frame 5.
    const float playedTime = currentPercent * float(m_iRawDuration - 1);

    // While the played time stays inside the cached pair, no search is needed.
    const bool inCurrentPair =
        playedTime >= float(m_iTotalDuration) && playedTime < float(m_iTotalDuration + m_iBetweenDuration);
    if (!inCurrentPair) {
        CCArray& frames = m_pMovementBoneData->frames;
        const int length = int(frames.count());
        CCFrameData* firstFrame = static_cast<CCFrameData*>(frames.objectAtIndex(0));
        CCFrameData* lastFrame = static_cast<CCFrameData*>(frames.objectAtIndex(unsigned(length - 1)));

        if (playedTime < float(firstFrame->frameIndex)) {
            setBetween(firstFrame, firstFrame);
            // The return is the clock's percent itself, not a fraction within a pair.
            return m_fCurrentPercent;
        }
        if (playedTime >= float(lastFrame->frameIndex)) {
            // The first step at or past the last frame walks there once and fires its event; later
            // steps just hold it.
            if (m_bPassLastFrame) {
                setBetween(lastFrame, lastFrame);
                return m_fCurrentPercent;
            }
            m_bPassLastFrame = true;
        } else {
            m_bPassLastFrame = false;
        }

        // Walk forward from the last pair, wrapping, so that every key frame passed since the
        // last step reports its event in order. Key frames out of time order in damaged data
        // may hold no pair around the played time: one round is the most the walk takes.
        CCFrameData* from = nullptr;
        CCFrameData* to = nullptr;
        for (int steps = 0; steps < length; ++steps) {
            // Clamped, because a stale index may lie outside a track shorter than the last one.
            m_iFromIndex = std::min(std::max(m_iToIndex, 0), length - 1);
            from = static_cast<CCFrameData*>(frames.objectAtIndex(unsigned(m_iFromIndex)));
            m_iTotalDuration = from->frameIndex;
            m_iToIndex = m_iFromIndex + 1;
            // The walk wraps from the last frame to the first.
            if (m_iToIndex >= length)
                m_iToIndex = 0;
            to = static_cast<CCFrameData*>(frames.objectAtIndex(unsigned(m_iToIndex)));

            // Fires for every start frame visited, so frames skipped by a large step still report.
            if (!from->eventName.empty() && m_pAnimation && !m_pAnimation->isIgnoreFrameEvent())
                m_pAnimation->frameEvent(m_pBone, from->eventName.c_str(), from->frameIndex, int(playedTime));

            // The walk stops on an exact hit, or at the last frame once it has been passed.
            if (playedTime == float(from->frameIndex) || (m_bPassLastFrame && m_iFromIndex == length - 1))
                break;
            if (float(from->frameIndex) <= playedTime && playedTime < float(to->frameIndex))
                break;
        }

        m_iBetweenDuration = to->frameIndex - from->frameIndex;
        // The easing of a pair comes from its first frame.
        m_eFrameTweenEasing = from->tweenEasing;
        setBetween(from, to, false);
    }

    // Position within the pair: with frames at 10 and 30, time 15 gives 0.25. A pair of no length
    // gives 0.
    float percent = m_iBetweenDuration != 0 ? (playedTime - float(m_iTotalDuration)) / float(m_iBetweenDuration) : 0;

    // The frame's own easing wins unless it is linear; then the tween's easing applies.
    const int tweenType = m_eFrameTweenEasing != kCCTweenLinear ? m_eFrameTweenEasing : m_eTweenEasing;
    // No easing is applied once the last frame has been passed.
    if (tweenType != kCCTweenLinear && tweenType != kTweenEasingHold && !m_bPassLastFrame)
        percent = CCTweenFunction::tweenTo(percent, tweenType, m_pFrom->easingParams, m_pFrom->easingParamCount);
    return percent;
}

}  // namespace core2d
