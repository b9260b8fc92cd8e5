// Actions that run for a duration: the base turns frame times into a normalised time between 0
// and 1 and hands it to update; CCScaleTo changes a node's scale towards a target value.
#pragma once

#include "CCAction.h"

namespace core2d {

class CCActionInterval : public CCFiniteTimeAction {
public:
    float getElapsed() const { return m_elapsed; }

    // A duration of 0 is kept as the float epsilon, so that time can always be divided by it.
    bool initWithDuration(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    void startWithTarget(CCNode* pTarget) override;
    // The first step after a start applies time 0 without counting its dt.
    void step(float dt) override;
    CCFiniteTimeAction* reverse() override;

    // The amplitude factor of the actions that have one; others have none to set.
    virtual void setAmplitudeRate(float amp);
    virtual float getAmplitudeRate();

    static CCActionInterval* actionWithDuration(float d);

protected:
    float m_elapsed = 0;
    bool m_bFirstTick = true;
};

class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* actionWithDuration(float duration, float s);
    static CCScaleTo* actionWithDuration(float duration, float sx, float sy);

    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fScaleX = 0;  // kept zero
    float m_fScaleY = 0;
    float m_fStartScaleX = 0;
    float m_fStartScaleY = 0;
    float m_fEndScaleX = 0;
    float m_fEndScaleY = 0;
    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
};

}  // namespace core2d
