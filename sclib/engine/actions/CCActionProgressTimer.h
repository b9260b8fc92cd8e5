// Interval actions that animate the percentage of a progress timer (cooldown sweeps, loading
// bars, the radial scene transition). On any other node they do nothing.
#pragma once

#include "CCActionInterval.h"

namespace core2d {

class CCProgressTimer;

// From the timer's percentage at start (a full timer starts again from empty) to a target.
class CCProgressTo : public CCActionInterval {
public:
    static CCProgressTo* actionWithDuration(float duration, float fPercent);
    bool initWithDuration(float duration, float fPercent);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fTo = 0;
    float m_fFrom = 0;
};

class CCProgressFromTo : public CCActionInterval {
public:
    static CCProgressFromTo* actionWithDuration(float duration, float fFromPercentage, float fToPercentage);
    bool initWithDuration(float duration, float fFromPercentage, float fToPercentage);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    // The two percentages swapped.
    CCFiniteTimeAction* reverse() override;

protected:
    float m_fTo = 0;
    float m_fFrom = 0;
};

}  // namespace core2d
