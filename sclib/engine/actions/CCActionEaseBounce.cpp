/*
 * Implements the elastic and bounce eases, each passing a reshaped time to its wrapped interval
 * action. The elastic eases hold a period, set through the shared make and copyAround helpers
 * after init and carried into copies and reverses. They pass times 0 and 1 through unchanged and
 * in between swing an exponentially decaying or growing sine about the target. The bounce eases
 * share bounceTime, a chain of four parabolas, which the in and in-out variants mirror.
 */
#include "CCActionEaseBounce.h"

#include <cmath>

#include "CCCommon.h"

namespace core2d {

namespace {

constexpr float kTwoPi = 3.1415927f * 2;
// Period in normalized time used when none is given; it gives about 3.3 sine cycles over the
// action.
constexpr float kDefaultPeriod = 0.3f;

}  // namespace

// -- CCEaseElastic --

CCEaseElastic* CCEaseElastic::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseElastic>(pAction, &CCEaseElastic::setPeriod, kDefaultPeriod);
}

CCEaseElastic* CCEaseElastic::actionWithAction(CCActionInterval* pAction, float fPeriod)
{
    return make<CCEaseElastic>(pAction, &CCEaseElastic::setPeriod, fPeriod);
}

CCObject* CCEaseElastic::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseElastic>(pZone, &CCEaseElastic::setPeriod, m_fPeriod);
}

CCFiniteTimeAction* CCEaseElastic::reverse()
{
    CCLog("CCEaseElastic: an elastic ease without direction has no reverse");
    return nullptr;
}

CCEaseElasticIn* CCEaseElasticIn::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseElasticIn>(pAction, &CCEaseElasticIn::setPeriod, kDefaultPeriod);
}

CCEaseElasticIn* CCEaseElasticIn::actionWithAction(CCActionInterval* pAction, float fPeriod)
{
    return make<CCEaseElasticIn>(pAction, &CCEaseElasticIn::setPeriod, fPeriod);
}

CCObject* CCEaseElasticIn::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseElasticIn>(pZone, &CCEaseElasticIn::setPeriod, m_fPeriod);
}

void CCEaseElasticIn::update(float time)
{
    // Both ends pass through exactly. At time 0 the formula would give a value of up to 2^-10 in
    // size instead of 0.
    if (time == 0 || time == 1) {
        m_pOther->update(time);
        return;
    }
    const float p = m_fPeriod;
    const float v = time - 1;
    // v runs from -1 to 0, so the swing grows from 2^-10 of full size to full size near the end.
    // At v = 0 the sine term is sin(-pi/2), which gives 1.
    m_pOther->update(-exp2f(10 * v) * sinf((v - p / 4) * kTwoPi / p));
}

CCFiniteTimeAction* CCEaseElasticIn::reverse()
{
    // The mirrored elastic keeps the same period.
    return CCEaseElasticOut::actionWithAction(reversedInner(), m_fPeriod);
}

CCEaseElasticOut* CCEaseElasticOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseElasticOut>(pAction, &CCEaseElasticOut::setPeriod, kDefaultPeriod);
}

CCEaseElasticOut* CCEaseElasticOut::actionWithAction(CCActionInterval* pAction, float fPeriod)
{
    return make<CCEaseElasticOut>(pAction, &CCEaseElasticOut::setPeriod, fPeriod);
}

CCObject* CCEaseElasticOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseElasticOut>(pZone, &CCEaseElasticOut::setPeriod, m_fPeriod);
}

void CCEaseElasticOut::update(float time)
{
    // At time 1 the formula would miss 1 by up to 2^-10, so both ends pass straight through.
    if (time == 0 || time == 1) {
        m_pOther->update(time);
        return;
    }
    const float p = m_fPeriod;
    // The swing about 1 starts at full size and shrinks to 2^-10 of it by the end; at time 0 the
    // formula itself gives sin(-pi/2) + 1 = 0.
    m_pOther->update(exp2f(-10 * time) * sinf((time - p / 4) * kTwoPi / p) + 1);
}

CCFiniteTimeAction* CCEaseElasticOut::reverse()
{
    return CCEaseElasticIn::actionWithAction(reversedInner(), m_fPeriod);
}

CCEaseElasticInOut* CCEaseElasticInOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseElasticInOut>(pAction, &CCEaseElasticInOut::setPeriod, kDefaultPeriod);
}

CCEaseElasticInOut* CCEaseElasticInOut::actionWithAction(CCActionInterval* pAction, float fPeriod)
{
    return make<CCEaseElasticInOut>(pAction, &CCEaseElasticInOut::setPeriod, fPeriod);
}

CCObject* CCEaseElasticInOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseElasticInOut>(pZone, &CCEaseElasticInOut::setPeriod, m_fPeriod);
}

void CCEaseElasticInOut::update(float time)
{
    if (time == 0 || time == 1) {
        m_pOther->update(time);
        return;
    }
    // A period of 0 would divide by zero: it takes the in-out default and keeps it.
    if (m_fPeriod == 0)
        m_fPeriod = kDefaultPeriod * 1.5f;
    const float p = m_fPeriod;
    // u runs from -1 to 1. Both branches give 0.5 at u = 0, where exp2f is 1 and the sine is -1.
    const float u = time * 2 - 1;
    const float wave = sinf((u - p / 4) * kTwoPi / p);
    if (u < 0)
        m_pOther->update(-0.5f * exp2f(10 * u) * wave);
    else
        m_pOther->update(exp2f(-10 * u) * wave * 0.5f + 1);
}

CCFiniteTimeAction* CCEaseElasticInOut::reverse()
{
    return CCEaseInOut::actionWithAction(reversedInner(), m_fPeriod);
}

// -- CCEaseBounce --

CCEaseBounce* CCEaseBounce::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseBounce>(pAction);
}

CCObject* CCEaseBounce::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseBounce>(pZone);
}

CCFiniteTimeAction* CCEaseBounce::reverse()
{
    // The reverse is a plain ease with no curve around the reversed inner action.
    return CCActionEase::actionWithAction(reversedInner());
}

// Each piece uses the coefficient 7.5625 = 2.75 squared. The first piece rises from 0 to 1 at time
// 1/2.75. The next three dip below 1 by 0.25, 0.0625 and 0.015625 and touch 1 again at both of
// their ends, so time 1 gives 0.015625 + 0.984375 = 1.
float CCEaseBounce::bounceTime(float time)
{
    // The segment limits are compared in double precision, the parabolas kept in single.
    if (time < 1 / 2.75)
        return 7.5625f * time * time;
    if (time < 2 / 2.75) {
        const float v = time - 1.5f / 2.75f;
        return 7.5625f * v * v + 0.75f;
    }
    if (time < 2.5 / 2.75) {
        const float v = time - 2.25f / 2.75f;
        return 7.5625f * v * v + 0.9375f;
    }
    const float v = time - 2.625f / 2.75f;
    return 7.5625f * v * v + 0.984375f;
}

CCEaseBounceIn* CCEaseBounceIn::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseBounceIn>(pAction);
}

CCObject* CCEaseBounceIn::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseBounceIn>(pZone);
}

void CCEaseBounceIn::update(float time)
{
    // Mirrors the bounce in time and value, so the bounces come near time 0. Time 0 gives 1 -
    // bounceTime(1) = 0.
    m_pOther->update(1 - bounceTime(1 - time));
}

CCFiniteTimeAction* CCEaseBounceIn::reverse()
{
    return CCEaseBounceOut::actionWithAction(reversedInner());
}

CCEaseBounceOut* CCEaseBounceOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseBounceOut>(pAction);
}

CCObject* CCEaseBounceOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseBounceOut>(pZone);
}

void CCEaseBounceOut::update(float time)
{
    m_pOther->update(bounceTime(time));
}

CCFiniteTimeAction* CCEaseBounceOut::reverse()
{
    return CCEaseBounceIn::actionWithAction(reversedInner());
}

CCEaseBounceInOut* CCEaseBounceInOut::actionWithAction(CCActionInterval* pAction)
{
    return make<CCEaseBounceInOut>(pAction);
}

CCObject* CCEaseBounceInOut::copyWithZone(CCZone* pZone)
{
    return copyAround<CCEaseBounceInOut>(pZone);
}

void CCEaseBounceInOut::update(float time)
{
    // Each half is a bounce squeezed into half the time and half the range. Time 0.25 gives (1 -
    // bounceTime(0.5)) * 0.5 = (1 - 0.765625) * 0.5, about 0.117, and time 0.5 gives 0.5.
    if (time < 0.5f)
        m_pOther->update((1 - bounceTime(1 - time * 2)) * 0.5f);
    else
        m_pOther->update(bounceTime(time * 2 - 1) * 0.5f + 0.5f);
}

CCFiniteTimeAction* CCEaseBounceInOut::reverse()
{
    return CCActionEase::actionWithAction(reversedInner());
}

}  // namespace core2d
