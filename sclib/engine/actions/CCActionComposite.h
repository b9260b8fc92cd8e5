// Interval actions that compose others: one after the other (CCSequence), together (CCSpawn),
// a number of times (CCRepeat), without end (CCRepeatForever) or backwards (CCReverseTime);
// and CCDelayTime, which only waits. A composite starts and stops its inner actions itself;
// the action manager never sees them.
#pragma once

#include "CCActionInterval.h"
#include "CCRefPtr.h"

namespace core2d {

class CCArray;

// The first action's share of the duration (the split) is computed at each start.
class CCSequence : public CCActionInterval {
public:

    static CCSequence* actionOneTwo(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);
    // A null-terminated list folded from the left, ((a, b), c) ...; a single action comes back
    // unchanged and a null first argument gives null.
    static CCFiniteTimeAction* actions(CCFiniteTimeAction* pAction1, ...);
    // The same fold over an array; an empty array or an element that is not a finite-time
    // action gives null.
    static CCFiniteTimeAction* actionsWithArray(CCArray* actions);
    bool initOneTwo(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    // Stops both actions, also one that never ran.
    void stop() override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    CCRefPtr<CCFiniteTimeAction> m_pActions[2];
    float m_split = 0;
    int m_last = -1;  // index of the action last run
};

// The shorter of the two actions is padded with a delay, so both end together.
class CCSpawn : public CCActionInterval {
public:

    static CCSpawn* actionOneTwo(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);
    static CCFiniteTimeAction* actions(CCFiniteTimeAction* pAction1, ...);
    static CCFiniteTimeAction* actionsWithArray(CCArray* actions);
    bool initOneTwo(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    CCRefPtr<CCFiniteTimeAction> m_pOne;
    CCRefPtr<CCFiniteTimeAction> m_pTwo;
};

// Completes at most one repetition per update, so a long frame is caught up over the next
// ones. A time above 1 (from an overshooting ease) ends it in the inner action's start state.
class CCRepeat : public CCActionInterval {
public:

    // Null when there is no action to repeat.
    static CCRepeat* actionWithAction(CCFiniteTimeAction* pAction, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* pAction, unsigned int times);

    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;  // repetitions completed
    CCRefPtr<CCFiniteTimeAction> m_pInnerAction;
};

// Restarts its inner action in the frame it ends; runs until removed. Inside a sequence or a
// spawn it takes no time and does nothing (they only call update).
class CCRepeatForever : public CCActionInterval {
public:

    static CCRepeatForever* actionWithAction(CCActionInterval* pAction);
    bool initWithAction(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;
    CCFiniteTimeAction* reverse() override;

    CCActionInterval* getInnerAction() { return m_pInnerAction; }

protected:
    CCRefPtr<CCActionInterval> m_pInnerAction;
};

// Runs another action from its end to its start.
class CCReverseTime : public CCActionInterval {
public:

    static CCReverseTime* actionWithAction(CCFiniteTimeAction* pAction);
    bool initWithAction(CCFiniteTimeAction* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

protected:
    CCRefPtr<CCFiniteTimeAction> m_pOther;
};

class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* actionWithDuration(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

}  // namespace core2d
