#include "CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CCNode.h"

namespace core2d {

// -- CCActionInterval --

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
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    const float t = m_elapsed / m_fDuration;
    update(std::isnan(t) ? 1.0f : std::min(1.0f, t));
}

CCFiniteTimeAction* CCActionInterval::reverse()
{
    return nullptr;
}

void CCActionInterval::setAmplitudeRate(float amp)
{
    (void)amp;
    CCAssert(0, "");
}

float CCActionInterval::getAmplitudeRate()
{
    return 0;
}

// -- CCScaleTo --

CCScaleTo* CCScaleTo::actionWithDuration(float duration, float s)
{
    CCScaleTo* action = new CCScaleTo();
    action->initWithDuration(duration, s);
    action->autorelease();
    return action;
}

CCScaleTo* CCScaleTo::actionWithDuration(float duration, float sx, float sy)
{
    CCScaleTo* action = new CCScaleTo();
    action->initWithDuration(duration, sx, sy);
    action->autorelease();
    return action;
}

bool CCScaleTo::initWithDuration(float duration, float s)
{
    return initWithDuration(duration, s, s);
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy)
{
    if (!CCActionInterval::initWithDuration(duration))
        return false;
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = nullptr;
    CCScaleTo* pCopy = nullptr;
    if (pZone && pZone->m_pCopyObject) {
        pCopy = static_cast<CCScaleTo*>(pZone->m_pCopyObject);
    } else {
        pCopy = new CCScaleTo();
        pZone = pNewZone = new CCZone(pCopy);
    }
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    delete pNewZone;
    return pCopy;
}

void CCScaleTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float time)
{
    if (m_pTarget) {
        m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
        m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
    }
}

}  // namespace core2d
