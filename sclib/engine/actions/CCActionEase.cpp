/*
 * Implements eases, each of which wraps one interval action, takes its duration and, in update,
 * passes it a reshaped normalized time instead of the time it receives. The base class starts,
 * stops and updates the inner action unchanged. Each curve class overrides only update, while the
 * rate classes store their parameter through a setter that the make and copyAround helpers call
 * after init. Reverse wraps the inner action's reverse in the mirrored curve where one exists (in
 * and out swap, for the exponential, sine and back curves), the power in-out keeps its own curve,
 * and the other in-out curves give a plain ease.
 */
#include "CCActionEase.h"

#include <cmath>

#include "ccUtils.h"

namespace core2d {

namespace {

// Single-precision constants, as the curves are defined with them.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kBackOvershoot = 1.70158f;
// About 2.595; the in-out back curve applies this larger overshoot on each of its halves.
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;

}  // namespace

// -- CCActionEase --

CCActionEase* CCActionEase::actionWithAction(CCActionInterval* pAction)
{
    return make<CCActionEase>(pAction);
}

bool CCActionEase::initWithAction(CCActionInterval* pAction)
{
    CCAssert(pAction != NULL, "");
    // A failing base init returns false before m_pOther is set.
    if (!CCActionInterval::initWithDuration(pAction->getDuration()))
        return false;
    m_pOther = pAction;
    return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCActionEase> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithAction(ccAutoreleasedCopy(m_pOther));
    return copy.object();
}

void CCActionEase::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCActionEase::stop()
{
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float time)
{
    m_pOther->update(time);
}

CCActionInterval* CCActionEase::reversedInner()
{
    // dynamic_cast turns a reverse that is not an interval action into null.
    return dynamic_cast<CCActionInterval*>(m_pOther->reverse());
}

CCFiniteTimeAction* CCActionEase::reverse()
{
    return actionWithAction(reversedInner());
}

// -- CCEaseRateAction and the power eases --

CCEaseRateAction* CCEaseRateAction::actionWithAction(CCActionInterval* pAction, float fRate)
{
    return make<CCEaseRateAction>(pAction, &CCEaseRateAction::setRate, fRate);
}

CCObject* CCEaseRateAction::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseRateAction>(pZone, &CCEaseRateAction::setRate, m_fRate);
}

CCFiniteTimeAction* CCEaseRateAction::reverse()
{
    // The reverse keeps no curve and inverts the rate: rate 2 gives 0.5.
    return CCEaseRateAction::actionWithAction(reversedInner(), 1 / m_fRate);
}

CCEaseIn* CCEaseIn::actionWithAction(CCActionInterval* pAction, float fRate)
{
    return make<CCEaseIn>(pAction, &CCEaseIn::setRate, fRate);
}

CCObject* CCEaseIn::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseIn>(pZone, &CCEaseIn::setRate, m_fRate);
}

void CCEaseIn::update(float time)
{
    // Rate 2 and time 0.5 give 0.25, so the inner action starts slowly and speeds up. For any
    // positive rate, times 0 and 1 map to themselves.
    m_pOther->update(powf(time, m_fRate));
}

CCEaseOut* CCEaseOut::actionWithAction(CCActionInterval* pAction, float fRate)
{
    return make<CCEaseOut>(pAction, &CCEaseOut::setRate, fRate);
}

CCObject* CCEaseOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseOut>(pZone, &CCEaseOut::setRate, m_fRate);
}

void CCEaseOut::update(float time)
{
    // Rate 2 and time 0.25 give 0.5, the inverse of the ease-in curve for the same rate.
    m_pOther->update(powf(time, 1 / m_fRate));
}

CCEaseInOut* CCEaseInOut::actionWithAction(CCActionInterval* pAction, float fRate)
{
    return make<CCEaseInOut>(pAction, &CCEaseInOut::setRate, fRate);
}

CCObject* CCEaseInOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseInOut>(pZone, &CCEaseInOut::setRate, m_fRate);
}

void CCEaseInOut::update(float time)
{
    // u runs from 0 to 2 over the action, and the first half is the power curve scaled into 0 to
    // 0.5. Rate 2 and time 0.25 give 0.5 * 0.25 = 0.125.
    const float u = time * 2;
    if (u < 1) {
        m_pOther->update(0.5f * powf(u, m_fRate));
        return;
    }
    // The second half mirrors the first; an odd power is mirrored already.
    const float sign = ccTruncatedInt(m_fRate) % 2 != 0 ? 1.0f : -1.0f;
    m_pOther->update(sign * 0.5f * (powf(u - 2, m_fRate) + sign * 2));
}

CCFiniteTimeAction* CCEaseInOut::reverse()
{
    return actionWithAction(reversedInner(), m_fRate);
}

// -- Exponential --

CCEaseExponentialIn* CCEaseExponentialIn::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseExponentialIn>(pAction);
}

CCObject* CCEaseExponentialIn::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseExponentialIn>(pZone);
}

void CCEaseExponentialIn::update(float time)
{
    // Time 0 is special-cased because the formula would give 2^-10 - 0.001, a little below 0. Time
    // 0.5 gives 2^-5 - 0.001 = 0.03025.
    m_pOther->update(time == 0 ? 0 : exp2f(10 * (time - 1)) - 0.001f);
}

CCFiniteTimeAction* CCEaseExponentialIn::reverse()
{
    return CCEaseExponentialOut::actionWithAction(reversedInner());
}

CCEaseExponentialOut* CCEaseExponentialOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseExponentialOut>(pAction);
}

CCObject* CCEaseExponentialOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseExponentialOut>(pZone);
}

void CCEaseExponentialOut::update(float time)
{
    // Time 1 is special-cased because the formula would give 1 - 2^-10, short of the end. Time 0
    // gives exactly 0 through the formula.
    m_pOther->update(time == 1 ? 1 : 1 - exp2f(-10 * time));
}

CCFiniteTimeAction* CCEaseExponentialOut::reverse()
{
    return CCEaseExponentialIn::actionWithAction(reversedInner());
}

CCEaseExponentialInOut* CCEaseExponentialInOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseExponentialInOut>(pAction);
}

CCObject* CCEaseExponentialInOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseExponentialInOut>(pZone);
}

void CCEaseExponentialInOut::update(float time)
{
    const float u = time * 2;
    // Both branches meet at time 0.5 with value 0.5: 0.5 * 2^0 on one side and 0.5 * (2 - 2^0) on
    // the other.
    if (u < 1)
        m_pOther->update(0.5f * exp2f(10 * (u - 1)));
    else
        m_pOther->update(0.5f * (2 - exp2f(-10 * (u - 1))));
}

CCFiniteTimeAction* CCEaseExponentialInOut::reverse()
{
    // The reverse is a plain ease with no curve around the reversed inner action.
    return CCActionEase::actionWithAction(reversedInner());
}

// -- Sine --

CCEaseSineIn* CCEaseSineIn::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseSineIn>(pAction);
}

CCObject* CCEaseSineIn::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseSineIn>(pZone);
}

void CCEaseSineIn::update(float time)
{
    // Time 0.5 gives 1 - cos(pi/4), about 0.293.
    m_pOther->update(1 - cosf(time * kHalfPi));
}

CCFiniteTimeAction* CCEaseSineIn::reverse()
{
    return CCEaseSineOut::actionWithAction(reversedInner());
}

CCEaseSineOut* CCEaseSineOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseSineOut>(pAction);
}

CCObject* CCEaseSineOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseSineOut>(pZone);
}

void CCEaseSineOut::update(float time)
{
    // Time 0.5 gives sin(pi/4), about 0.707.
    m_pOther->update(sinf(time * kHalfPi));
}

CCFiniteTimeAction* CCEaseSineOut::reverse()
{
    return CCEaseSineIn::actionWithAction(reversedInner());
}

CCEaseSineInOut* CCEaseSineInOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseSineInOut>(pAction);
}

CCObject* CCEaseSineInOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseSineInOut>(pZone);
}

void CCEaseSineInOut::update(float time)
{
    // Half a cosine wave shifted into 0 to 1: time 0.25 gives about 0.146 and time 0.5 gives 0.5.
    m_pOther->update(-0.5f * (cosf(kPi * time) - 1));
}

CCFiniteTimeAction* CCEaseSineInOut::reverse()
{
    return CCActionEase::actionWithAction(reversedInner());
}

// -- Back --

CCEaseBackIn* CCEaseBackIn::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseBackIn>(pAction);
}

CCObject* CCEaseBackIn::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseBackIn>(pZone);
}

void CCEaseBackIn::update(float time)
{
    const float o = kBackOvershoot;
    // Time 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, which drives the inner action
    // slightly before its start; time 1 gives exactly 1.
    m_pOther->update(time * time * ((o + 1) * time - o));
}

CCFiniteTimeAction* CCEaseBackIn::reverse()
{
    return CCEaseBackOut::actionWithAction(reversedInner());
}

CCEaseBackOut* CCEaseBackOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseBackOut>(pAction);
}

CCObject* CCEaseBackOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseBackOut>(pZone);
}

void CCEaseBackOut::update(float time)
{
    const float o = kBackOvershoot;
    const float v = time - 1;
    // v runs from -1 to 0. Time 0.5 gives about 1.088, past the inner action's end, and time 1
    // gives exactly 1.
    m_pOther->update(v * v * ((o + 1) * v + o) + 1);
}

CCFiniteTimeAction* CCEaseBackOut::reverse()
{
    return CCEaseBackIn::actionWithAction(reversedInner());
}

CCEaseBackInOut* CCEaseBackInOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseBackInOut>(pAction);
}

CCObject* CCEaseBackInOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseBackInOut>(pZone);
}

void CCEaseBackInOut::update(float time)
{
    const float o = kBackInOutOvershoot;
    const float u = time * 2;
    if (u < 1) {
        // At u = 1 the first branch gives 0.5 * (o + 1 - o) = 0.5, and the second, with v = -1,
        // gives 0.5 * (-1) + 1 = 0.5, so the halves join at the middle. Time 1 gives v = 0 and
        // exactly 1.
        m_pOther->update(0.5f * u * u * ((o + 1) * u - o));
        return;
    }
    const float v = u - 2;
    m_pOther->update(0.5f * v * v * ((o + 1) * v + o) + 1);
}

CCFiniteTimeAction* CCEaseBackInOut::reverse()
{
    return CCActionEase::actionWithAction(reversedInner());
}

}  // namespace core2d
