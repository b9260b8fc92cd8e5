// Eases run one interval action (the inner action) over its own duration but hand it a
// reshaped time f(t): powers of t, exponential, sine and overshooting "back" curves here, the
// elastic and bounce curves in CCActionEaseBounce.h. The ease starts, stops and finishes with
// its inner action, whose update it calls directly.
#pragma once

#include "CCActionInterval.h"
#include "CCActionSupport.h"

namespace core2d {

// Without a curve: the inner action runs as it would alone.
class CCActionEase : public CCActionInterval {
public:

    static CCActionEase* actionWithAction(CCActionInterval* pAction);
    // Takes the inner action's duration and keeps the action.
    bool initWithAction(CCActionInterval* pAction);

    // Keeps the tag; the eases with a curve make copies with tag -1.
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

    CCActionInterval* getInnerAction() { return m_pOther; }

protected:
    template <class T>
    static T* make(CCActionInterval* pAction)
    {
        T* ease = new T();
        return ccAutoreleasedIf(ease, ease->initWithAction(pAction));
    }
    // An ease holding one parameter (rate or period), given through its setter.
    template <class T>
    static T* make(CCActionInterval* pAction, void (T::*set)(float), float value)
    {
        T* ease = make<T>(pAction);
        if (ease)
            (ease->*set)(value);
        return ease;
    }
    // The copy of an ease with a curve: a fresh ease around a copy of the inner action.
    template <class T>
    T* copyAround(CCZone* pZone)
    {
        CCZoneCopy<T> copy(pZone);
        copy->initWithAction(ccAutoreleasedCopy(m_pOther));
        return copy.object();
    }
    template <class T>
    T* copyAround(CCZone* pZone, void (T::*set)(float), float value)
    {
        T* copy = copyAround<T>(pZone);
        (copy->*set)(value);
        return copy;
    }
    // The inner action's reverse as an interval action; null when it has none.
    CCActionInterval* reversedInner();

    CCRefPtr<CCActionInterval> m_pOther;
};

// Holds a rate; without a curve itself, it is the reverse of the power eases.
class CCEaseRateAction : public CCActionEase {
public:
    static CCEaseRateAction* actionWithAction(CCActionInterval* pAction, float fRate);

    float getRate() const { return m_fRate; }
    void setRate(float rate) { m_fRate = rate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    // A rate ease with the rate inverted, without a curve.
    CCFiniteTimeAction* reverse() override;

protected:
    float m_fRate = 0;
};

// t to the power of the rate.
class CCEaseIn : public CCEaseRateAction {
public:
    static CCEaseIn* actionWithAction(CCActionInterval* pAction, float fRate);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

// t to the power of 1 / rate.
class CCEaseOut : public CCEaseRateAction {
public:
    static CCEaseOut* actionWithAction(CCActionInterval* pAction, float fRate);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

// The power curve on each half.
class CCEaseInOut : public CCEaseRateAction {
public:
    static CCEaseInOut* actionWithAction(CCActionInterval* pAction, float fRate);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

// Ends just short of the inner action's end state, at 0.999.
class CCEaseExponentialIn : public CCActionEase {
public:
    static CCEaseExponentialIn* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseExponentialOut : public CCActionEase {
public:
    static CCEaseExponentialOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

// Starts at 2^-11 and ends at 1 - 2^-11, symmetric about the middle.
class CCEaseExponentialInOut : public CCActionEase {
public:
    static CCEaseExponentialInOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseSineIn : public CCActionEase {
public:
    static CCEaseSineIn* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseSineOut : public CCActionEase {
public:
    static CCEaseSineOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseSineInOut : public CCActionEase {
public:
    static CCEaseSineInOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

// Backs off first: dips to about -0.1 before it goes forward.
class CCEaseBackIn : public CCActionEase {
public:
    static CCEaseBackIn* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

// Overshoots the end by about 0.1 and comes back.
class CCEaseBackOut : public CCActionEase {
public:
    static CCEaseBackOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

class CCEaseBackInOut : public CCActionEase {
public:
    static CCEaseBackInOut* actionWithAction(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

}  // namespace core2d
