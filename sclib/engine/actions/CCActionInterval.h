// The base of every action that runs for a duration: it turns the frame times the action
// manager passes to step into a normalised time between 0 and 1 and hands it to update, which
// each subclass implements. Compositions, property changes, eases and grid effects build on it.
#pragma once

#include "CCAction.h"

namespace core2d {

class CCActionInterval : public CCFiniteTimeAction {
public:
    static CCActionInterval* actionWithDuration(float d);

    float getElapsed() const { return m_elapsed; }

    // A duration of 0 is kept as the float epsilon, so that time can always be divided by it.
    bool initWithDuration(float d);

    // Only for a subclass's copy, whose zone names the object being filled.
    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    // Every start resets the timing.
    void startWithTarget(CCNode* pTarget) override;
    // The first step after a start applies time 0 without counting its dt; later steps apply
    // min(1, elapsed / duration).
    void step(float dt) override;
    // None unless a subclass has one.
    CCFiniteTimeAction* reverse() override;

    // The amplitude factor of the actions that have one (grid effects and their wrappers);
    // setting it on any other action is a caller's mistake.
    virtual void setAmplitudeRate(float amp);
    virtual float getAmplitudeRate();

protected:
    float m_elapsed = 0;
    bool m_bFirstTick = true;
};

}  // namespace core2d
