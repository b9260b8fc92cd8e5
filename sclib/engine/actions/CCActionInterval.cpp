/*
 * Turns frame times into a normalised time: step accumulates elapsed time and passes min(1,
 * elapsed / duration) to update, and isDone compares elapsed with the duration.
 */
#include "CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace core2d {

CCActionInterval* CCActionInterval::actionWithDuration(float d)
{
    CCActionInterval* action = new CCActionInterval();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

bool CCActionInterval::initWithDuration(float d)
{
    m_fDuration = d == 0 ? FLT_EPSILON : d;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* pZone)
{
    // Only a subclass's copy reaches here, with the object to fill.
    if (!pZone || !pZone->m_pCopyObject)
        CCAssert(0, "");
    CCActionInterval* pCopy = static_cast<CCActionInterval*>(pZone->m_pCopyObject);
    CCFiniteTimeAction::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

bool CCActionInterval::isDone()
{
    // With the epsilon duration a zero-length action applies time 0 on its first step, then
    // reaches 1 and is done on the next step with any positive dt.
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::startWithTarget(CCNode* pTarget)
{
    CCFiniteTimeAction::startWithTarget(pTarget);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt)
{
    if (m_bFirstTick) {
        m_bFirstTick = false;
        // For example, duration 2 with dt 0.5: the steps apply 0, 0.25, 0.5, 0.75, 1.
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    const float t = m_elapsed / m_fDuration;
    // A NaN quotient is applied as 1 rather than passed on to update.
    update(std::isnan(t) ? 1.0f : std::min(1.0f, t));
}

CCFiniteTimeAction* CCActionInterval::reverse()
{
    return nullptr;
}

void CCActionInterval::setAmplitudeRate(float amp)
{
    (void)amp;
    // Any call here asserts.
    CCAssert(0, "");
}

float CCActionInterval::getAmplitudeRate()
{
    return 0;
}

}  // namespace core2d
