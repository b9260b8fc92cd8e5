/*
 * Plays an armature's movements. play fills unset arguments from the movement's defaults, starts
 * the shared process timing and gives each bone that has a track in the movement its tween, so the
 * tween list always holds the tweens of the current movement. Each update advances the process and
 * those tweens, then hands the frame and movement events queued meanwhile to the registered
 * callbacks, frame events first. updateHandler moves the loop state from blend-in to body once the
 * percent reaches 1, and a completion moves a movement list on to its next name.
 */
#include "CCArmatureAnimation.h"

#include <cmath>
#include <cstdlib>

#include "CCArmature.h"
#include "CCBone.h"
#include "CCString.h"
#include "CCTween.h"

namespace core2d {

// Failure to init frees the object; success returns it autoreleased.
CCArmatureAnimation* CCArmatureAnimation::create(CCArmature* armature)
{
    CCArmatureAnimation* animation = new CCArmatureAnimation();
    if (!animation->init(armature)) {
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

CCArmatureAnimation::~CCArmatureAnimation() = default;

bool CCArmatureAnimation::init(CCArmature* armature)
{
    m_pArmature = armature;
    // The tween list is rebuilt by each play and emptied by stop.
    m_pTweenList = decltype(m_pTweenList)::adopt(new CCArray());
    m_pTweenList->init();
    return true;
}

void CCArmatureAnimation::setUserObject(CCObject* userObject)
{
    m_pUserObject = userObject;
}

void CCArmatureAnimation::setAnimationData(CCAnimationData* data)
{
    m_pAnimationData = data;
}

void CCArmatureAnimation::pause()
{
    // Only tweens of the current movement are paused, then the shared timing.
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pTweenList, object)
    {
        static_cast<CCTween*>(object)->pause();
    }
    CCProcessBase::pause();
}

void CCArmatureAnimation::resume()
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pTweenList, object)
    {
        static_cast<CCTween*>(object)->resume();
    }
    CCProcessBase::resume();
}

void CCArmatureAnimation::stop()
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pTweenList, object)
    {
        // Each tween in the list stops before the list is emptied, so none stays in the next
        // update.
        static_cast<CCTween*>(object)->stop();
    }
    // A controller made without init has no list.
    if (m_pTweenList)
        m_pTweenList->removeAllObjects();
    CCProcessBase::stop();
}

void CCArmatureAnimation::setSpeedScale(float speedScale)
{
    // An unchanged value does nothing; this also ends the propagation down chains of nested
    // armatures.
    if (speedScale == m_fSpeedScale)
        return;
    m_fSpeedScale = speedScale;
    // Example: speed 2 on a movement of scale 0.5 gives a process scale of 1.
    m_fProcessScale = m_pMovementData ? m_fSpeedScale * m_pMovementData->scale : m_fSpeedScale;
    if (!m_pArmature)
        return;

    // Every bone gets the new scale, not only those playing, and each child armature takes the
    // parent's process scale as its own speed, so the scaling compounds down the tree.
    CCMutableDictionary<std::string, CCBone*>* bones = m_pArmature->getBoneDic();
    for (const std::string& name : bones->allKeys()) {
        CCBone* bone = bones->objectForKey(name);
        bone->getTween()->setProcessScale(m_fProcessScale);
        if (CCArmature* child = bone->getChildArmature())
            child->getAnimation()->setSpeedScale(m_fProcessScale);
    }
}

bool CCArmatureAnimation::play(const char* animationName, int durationTo, int durationTween, int loop,
                               int tweenEasing)
{
    // Battle code plays fixed names: a look without that movement simply does not move.
    if (!m_pAnimationData || !animationName || !m_pArmature)
        return false;
    CCMovementData* movementData = m_pAnimationData->getMovement(animationName);
    if (!movementData)
        return false;

    m_pMovementData = movementData;
    // The raw duration later decides between single-frame and blend-in looping.
    m_iRawDuration = m_pMovementData->duration;
    m_strMovementID = animationName;
    m_fProcessScale = m_fSpeedScale * m_pMovementData->scale;

    // -1 takes the movement's value, a tween duration of 0 means the whole movement, 10000 takes
    // the movement's easing, and a negative loop takes the movement's loop flag; for example,
    // defaults of durationTo 5, durationTween 0 and duration 20 with loop on give 5, 20 and 1.
    if (durationTo == -1)
        durationTo = m_pMovementData->durationTo;
    if (durationTween == -1)
        durationTween = m_pMovementData->durationTween;
    if (durationTween == 0)
        durationTween = m_pMovementData->duration;
    if (tweenEasing == 10000)
        tweenEasing = m_pMovementData->tweenEasing;
    if (loop < 0)
        loop = m_pMovementData->loop ? 1 : 0;

    // A direct play leaves any movement list; updateMovementList sets the flag again after its own
    // call.
    m_bOnMovementList = false;
    CCProcessBase::play(durationTo, durationTween, loop, tweenEasing);

    // A movement of zero length is a single frame; otherwise it blends in, then loops or plays
    // once.
    if (m_iRawDuration == 0) {
        m_eLoopType = kAnimationSingleFrame;
    } else {
        m_iTweenDuration = durationTween;
        m_eLoopType = loop ? kAnimationBlendInLoop : kAnimationBlendInOnce;
    }

    m_pTweenList->removeAllObjects();
    CCMutableDictionary<std::string, CCBone*>* bones = m_pArmature->getBoneDic();
    for (const std::string& name : bones->allKeys()) {
        CCBone* bone = bones->objectForKey(name);
        if (!bone)
            continue;
        CCMovementBoneData* track = m_pMovementData->getMovementBoneData(bone->getName().c_str());
        CCTween* tween = bone->getTween();
        if (track && track->frames.count() > 0) {
            m_pTweenList->addObject(tween);
            // Each track gets the movement's duration before its tween starts.
            track->duration = float(m_pMovementData->duration);
            tween->play(track, durationTo, durationTween, loop, tweenEasing);
            tween->setProcessScale(m_fProcessScale);
            if (CCArmature* child = bone->getChildArmature())
                child->getAnimation()->setSpeedScale(m_fProcessScale);
        } else if (!bone->getIgnoreMovementBoneData()) {
            bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
            tween->stop();
        }
    }

    // With no blend-in this reports the start (and the first key frames' events) at once.
    m_pArmature->update(0);
    return true;
}

bool CCArmatureAnimation::playByIndex(int animationIndex, int durationTo, int durationTween, int loop,
                                      int tweenEasing)
{
    return playWithIndex(animationIndex, durationTo, durationTween, loop, tweenEasing);
}

bool CCArmatureAnimation::playWithIndex(int animationIndex, int durationTo, int durationTween, int loop,
                                        int tweenEasing)
{
    if (!m_pAnimationData)
        return false;
    const std::vector<std::string>& names = m_pAnimationData->movementNames;
    // An index out of range plays nothing and returns false.
    if (animationIndex < 0 || size_t(animationIndex) >= names.size())
        return false;
    // A copy: playing may run callbacks that replace the animation data.
    const std::string name = names[size_t(animationIndex)];
    return play(name.c_str(), durationTo, durationTween, loop, tweenEasing);
}

void CCArmatureAnimation::playWithNames(const std::vector<std::string>& movementNames, int durationTo, bool loop)
{
    // A looping empty list would have nothing to play, for ever.
    if (movementNames.empty())
        return;
    m_movementList = movementNames;
    m_bMovementListLoop = loop;
    m_iMovementListDurationTo = durationTo;
    m_bOnMovementList = true;
    // Starts at the first name; updateMovementList plays it at once.
    m_uMovementIndex = 0;
    updateMovementList();
}

void CCArmatureAnimation::playWithIndexes(const std::vector<int>& movementIndexes, int durationTo, bool loop)
{
    if (!m_pAnimationData)
        return;
    const std::vector<std::string>& names = m_pAnimationData->movementNames;
    std::vector<std::string> list;
    for (int index : movementIndexes) {
        // A single invalid index abandons the whole list, and nothing plays.
        if (index < 0 || size_t(index) >= names.size())
            return;
        list.push_back(names[size_t(index)]);
    }
    playWithNames(list, durationTo, loop);
}

void CCArmatureAnimation::playWithArray(CCArray* movementNames, int durationTo, bool loop)
{
    std::vector<std::string> list;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(movementNames, object)
    {
        // Entries that are not strings are dropped; if none remain, playWithNames does nothing.
        if (CCString* name = dynamic_cast<CCString*>(object))
            list.push_back(name->m_sString);
    }
    playWithNames(list, durationTo, loop);
}

void CCArmatureAnimation::playWithIndexArray(CCArray* movementIndexes, int durationTo, bool loop)
{
    // The engine has no boxed integer: indexes come as number strings.
    std::vector<int> list;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(movementIndexes, object)
    {
        if (CCString* index = dynamic_cast<CCString*>(object))
            list.push_back(int(std::strtol(index->m_sString.c_str(), nullptr, 10)));
    }
    playWithIndexes(list, durationTo, loop);
}

void CCArmatureAnimation::gotoAndPlay(int frameIndex)
{
    // Only frames in [0, duration) of the current movement are accepted.
    if (!m_pMovementData || !m_pArmature || frameIndex < 0 || frameIndex >= m_pMovementData->duration)
        return;

    // The flag is set during the jump and then returns to its earlier value.
    const bool ignoreFrameEvent = m_bIgnoreFrameEvent;
    m_bIgnoreFrameEvent = true;
    m_bIsPlaying = true;
    m_bIsComplete = m_bIsPause = false;

    CCProcessBase::gotoFrame(frameIndex);
    // A movement of one frame has nowhere to go but its start.
    const int span = m_pMovementData->duration - 1;
    // Example: duration 11 at frame 5 gives percent 5/10 = 0.5.
    m_fCurrentPercent = span > 0 ? float(m_iCurrentFrameIndex) / float(span) : 0.0f;
    m_fCurrentFrame = m_fCurrentPercent * float(m_iNextFrameIndex);

    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pTweenList, object)
    {
        static_cast<CCTween*>(object)->gotoAndPlay(frameIndex);
    }

    // Applies the pose of the new frame without advancing time.
    m_pArmature->update(0);
    m_bIgnoreFrameEvent = ignoreFrameEvent;
}

void CCArmatureAnimation::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    // Paused after the jump, so tweens and timing hold that frame.
    pause();
}

int CCArmatureAnimation::getMovementCount()
{
    return m_pAnimationData ? m_pAnimationData->getMovementCount() : 0;
}

std::string CCArmatureAnimation::getCurrentMovementID()
{
    // Empty once the movement has completed.
    return m_bIsComplete ? std::string() : m_strMovementID;
}

void CCArmatureAnimation::setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc)
{
    m_movementEventTarget = target;
    m_movementEventCallFunc = callFunc;
}

void CCArmatureAnimation::setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc)
{
    m_frameEventTarget = target;
    m_frameEventCallFunc = callFunc;
}

void CCArmatureAnimation::movementEvent(CCArmature* armature, MovementEventType movementType, const char* movementID)
{
    // With no listener, the event is dropped rather than queued.
    if (!m_movementEventTarget || !m_movementEventCallFunc)
        return;
    // The name is copied, so a later play cannot change what the listener receives in this update.
    m_movementEventQueue.push_back(CCMovementEvent{armature, movementType, movementID ? movementID : ""});
}

void CCArmatureAnimation::frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex,
                                     int currentFrameIndex)
{
    if (!m_frameEventTarget || !m_frameEventCallFunc)
        return;
    // Queued like movement events and handed over in update, after every tween has run.
    m_frameEventQueue.push_back(
        CCFrameEvent{bone, frameEventName ? frameEventName : "", originFrameIndex, currentFrameIndex});
}

void CCArmatureAnimation::updateHandler()
{
    // Nothing happens until the current phase has reached its end.
    if (m_fCurrentPercent < 1)
        return;

    switch (m_eLoopType) {
    case kAnimationSingleFrame:
    case kAnimationOnceBody:
        m_fCurrentPercent = 1;
        m_bIsComplete = true;
        m_bIsPlaying = false;
        movementEvent(m_pArmature, COMPLETE, m_strMovementID.c_str());
        // The completion can start the next name of a movement list.
        updateMovementList();
        break;
    case kAnimationBlendInOnce:
        m_eLoopType = kAnimationOnceBody;
        // The blend-in overshoot is carried into the body; example: blend-in 5 frames, percent
        // 1.4, body 20 frames gives frame 2 and percent 0.1.
        m_fCurrentFrame = (m_fCurrentPercent - 1) * float(m_iNextFrameIndex);
        m_fCurrentPercent = m_fCurrentFrame / float(m_iTweenDuration);
        // An overshoot past the whole body leaves the percent at or above 1, and no START is
        // queued here.
        if (m_fCurrentPercent >= 1)
            break;
        m_iNextFrameIndex = m_iTweenDuration;
        movementEvent(m_pArmature, START, m_strMovementID.c_str());
        break;
    case kAnimationBlendInLoop:
        m_eLoopType = kAnimationLoopBody;
        m_fCurrentPercent = std::fmod(m_fCurrentPercent, 1.0f);
        m_fCurrentFrame = m_iNextFrameIndex == 0 ? 0 : std::fmod(m_fCurrentFrame, float(m_iNextFrameIndex));
        // The body length stays at least 1, so later wrapping never divides by zero.
        m_iNextFrameIndex = m_iTweenDuration > 0 ? m_iTweenDuration : 1;
        movementEvent(m_pArmature, START, m_strMovementID.c_str());
        break;
    default:
        // The loop body wraps its frame back and reports one lap.
        m_fCurrentFrame = std::fmod(m_fCurrentFrame, float(m_iNextFrameIndex));
        m_iToIndex = 0;
        movementEvent(m_pArmature, LOOP_COMPLETE, m_strMovementID.c_str());
        break;
    }
}

void CCArmatureAnimation::updateMovementList()
{
    if (!m_bOnMovementList)
        return;
    // A looping list wraps around; for example, three names play 0, 1, 2, 0 and on. A list without
    // looping stops after its last name.
    if (m_bMovementListLoop) {
        const std::string name = m_movementList[m_uMovementIndex];
        m_uMovementIndex = (m_uMovementIndex + 1) % unsigned(m_movementList.size());
        // Each movement plays once (loop 0), so its completion moves the list on; -1 and 10000
        // take the movement's defaults.
        play(name.c_str(), m_iMovementListDurationTo, -1, 0, 10000);
    } else if (m_uMovementIndex < m_movementList.size()) {
        const std::string name = m_movementList[m_uMovementIndex++];
        play(name.c_str(), m_iMovementListDurationTo, -1, 0, 10000);
    }
    // play leaves the list; playing from it keeps it.
    m_bOnMovementList = true;
}

void CCArmatureAnimation::update(float dt)
{
    // A callback may remove and release the armature (and with it this controller): both stay
    // alive until the delivery is over.
    CCRefPtr<CCArmature> armature(m_pArmature);

    CCProcessBase::update(dt);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pTweenList, object)
    {
        static_cast<CCTween*>(object)->update(dt);
    }

    // Frame events go out before movement events. Each event is popped before its callback runs,
    // so events queued by a callback are still delivered in this loop.
    while (!m_frameEventQueue.empty()) {
        CCFrameEvent event = m_frameEventQueue.front();
        m_frameEventQueue.pop_front();
        // A listener cleared by an earlier callback drops the rest of the queue.
        if (!m_frameEventTarget || !m_frameEventCallFunc)
            continue;
        // The flag is held while the callback runs.
        m_bIgnoreFrameEvent = true;
        (m_frameEventTarget->*m_frameEventCallFunc)(event.bone, event.frameEventName.c_str(),
                                                    event.originFrameIndex, event.currentFrameIndex);
        m_bIgnoreFrameEvent = false;
    }

    while (!m_movementEventQueue.empty()) {
        CCMovementEvent event = m_movementEventQueue.front();
        m_movementEventQueue.pop_front();
        if (!m_movementEventTarget || !m_movementEventCallFunc)
            continue;
        (m_movementEventTarget->*m_movementEventCallFunc)(event.armature, event.movementType,
                                                          event.movementID.c_str());
    }
}

}  // namespace core2d
