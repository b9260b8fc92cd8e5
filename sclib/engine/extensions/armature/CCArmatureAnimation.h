// The animation controller of one armature: plays a movement by starting the tween of every
// bone that has key frames in it, keeps the movement's clock (blend-in, body, loops), plays
// lists of movements, and reports movement and frame events to one target each. Events are
// queued while the armature advances and delivered at the end of its update.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "CCArray.h"
#include "CCMovementData.h"
#include "CCProcessBase.h"
#include "CCRefPtr.h"

namespace core2d {

class CCArmature;
class CCBone;

enum MovementEventType {
    START = 0,
    COMPLETE = 1,
    LOOP_COMPLETE = 2,
};

typedef void (CCObject::*SEL_MovementEventCallFunc)(CCArmature*, MovementEventType, const char*);
typedef void (CCObject::*SEL_FrameEventCallFunc)(CCBone*, const char*, int, int);

#define movementEvent_selector(_SELECTOR) (::core2d::SEL_MovementEventCallFunc)(&_SELECTOR)
#define frameEvent_selector(_SELECTOR) (::core2d::SEL_FrameEventCallFunc)(&_SELECTOR)

// A named key frame reached by a bone: the key frame's index and the played time then.
struct CCFrameEvent {
    CCBone* bone;
    std::string frameEventName;
    int originFrameIndex;
    int currentFrameIndex;
};

struct CCMovementEvent {
    CCArmature* armature;
    MovementEventType movementType;
    std::string movementID;
};

class CCArmatureAnimation : public CCProcessBase {
public:
    static CCArmatureAnimation* create(CCArmature* armature);

    CCArmatureAnimation() = default;
    ~CCArmatureAnimation() override;

    virtual bool init(CCArmature* armature);

    virtual void setAnimationScale(float scale) { setSpeedScale(scale); }
    virtual float getAnimationScale() { return getSpeedScale(); }
    // Multiplied with the movement's own scale into the controller's and every bone tween's.
    virtual void setSpeedScale(float speedScale);
    virtual float getSpeedScale() { return m_fSpeedScale; }
    virtual void setAnimationInternal(float animationInternal) { (void)animationInternal; }

    // Plays a movement of the animation data. -1 (durationTo, durationTween), a negative loop
    // and easing 10000 take the movement's own values. An unknown name, or no animation data,
    // is ignored and gives false.
    virtual bool play(const char* animationName, int durationTo = -1, int durationTween = -1, int loop = -1,
                      int tweenEasing = 10000);
    // The index-th name of the animation's movement names; out of range is ignored.
    virtual bool playByIndex(int animationIndex, int durationTo = -1, int durationTween = -1, int loop = -1,
                             int tweenEasing = 10000);
    virtual bool playWithIndex(int animationIndex, int durationTo = -1, int durationTween = -1, int loop = -1,
                               int tweenEasing = 10000);
    // Plays the movements one after the other, each once; with loop the list starts again.
    virtual void playWithNames(const std::vector<std::string>& movementNames, int durationTo = -1, bool loop = true);
    // Indexes out of range make the whole call ignored.
    virtual void playWithIndexes(const std::vector<int>& movementIndexes, int durationTo = -1, bool loop = true);
    // The same with a CCArray of CCString or CCInteger.
    virtual void playWithArray(CCArray* movementNames, int durationTo = -1, bool loop = true);
    virtual void playWithIndexArray(CCArray* movementIndexes, int durationTo = -1, bool loop = true);
    // Jumps within the current movement without reporting the frame events passed.
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    virtual CCObject* getUserObject() { return m_pUserObject; }
    virtual void setUserObject(CCObject* userObject);
    virtual CCAnimationData* getAnimationData() { return m_pAnimationData; }
    virtual void setAnimationData(CCAnimationData* data);

    // Every tween first, then the clock.
    void pause() override;
    void resume() override;
    // Stops every tween and empties the tween list, then stops the clock.
    void stop() override;

    int getMovementCount();
    // Empty while the clock is complete.
    std::string getCurrentMovementID();

    // A null target or callback turns the events off.
    void setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc);
    void setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc);

    // Queue an event when a target and a callback are set.
    void movementEvent(CCArmature* armature, MovementEventType movementType, const char* movementID);
    void frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex, int currentFrameIndex);
    bool isIgnoreFrameEvent() { return m_bIgnoreFrameEvent; }

    // Clock, tweens, then the queued frame events and movement events.
    void update(float dt) override;

    CCArray* getTweenList() { return m_pTweenList; }
    CCMovementData* getMovementData() { return m_pMovementData; }

private:
    // The base's blend-in plays no movement: outside callers play one by name or index.
    using CCProcessBase::play;

protected:
    void updateHandler() override;
    // Plays the next entry of the movement list.
    void updateMovementList();

    CCRefPtr<CCAnimationData> m_pAnimationData;
    float m_fSpeedScale = 1;
    CCMovementData* m_pMovementData = nullptr;  // not retained: the animation data holds it
    CCArmature* m_pArmature = nullptr;  // the owner
    std::string m_strMovementID;
    int m_iToIndex = 0;
    CCRefPtr<CCArray> m_pTweenList;
    bool m_bIgnoreFrameEvent = false;
    std::deque<CCFrameEvent> m_frameEventQueue;
    std::deque<CCMovementEvent> m_movementEventQueue;
    std::vector<std::string> m_movementList;
    bool m_bOnMovementList = false;
    bool m_bMovementListLoop = false;
    unsigned int m_uMovementIndex = 0;
    int m_iMovementListDurationTo = -1;
    CCRefPtr<CCObject> m_pUserObject;
    SEL_MovementEventCallFunc m_movementEventCallFunc = nullptr;
    SEL_FrameEventCallFunc m_frameEventCallFunc = nullptr;
    CCObject* m_movementEventTarget = nullptr;  // not retained
    CCObject* m_frameEventTarget = nullptr;  // not retained
};

}  // namespace core2d
