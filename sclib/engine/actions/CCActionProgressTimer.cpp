/*
 * Animates a progress timer's percentage linearly with the normalised time. The starting value is
 * read from the timer at start (CCProgressTo) or given by the caller (CCProgressFromTo). Both
 * actions look the target up as a CCProgressTimer in every call, so a null target or a node of
 * another type is skipped.
 */
#include "CCActionProgressTimer.h"

#include "CCActionSupport.h"
#include "CCProgressTimer.h"

namespace core2d {

namespace {

// Scripts can run these actions on any node; only a progress timer has a percentage.
CCProgressTimer* progressTimer(CCNode* node)
{
    // dynamic_cast yields null both for a null pointer and for a node of another type.
    return dynamic_cast<CCProgressTimer*>(node);
}

}  // namespace

// -- CCProgressTo --

CCProgressTo* CCProgressTo::actionWithDuration(float duration, float fPercent)
{
    CCProgressTo* action = new CCProgressTo();
    action->initWithDuration(duration, fPercent);
    return ccAutoreleased(action);
}

bool CCProgressTo::initWithDuration(float duration, float fPercent)
{
    CCActionInterval::initWithDuration(duration);
    m_fTo = fPercent;
    return true;
}

CCObject* CCProgressTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCProgressTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fTo);
    return copy.object();
}

void CCProgressTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCProgressTimer* timer = progressTimer(pTarget)) {
        m_fFrom = timer->getPercentage();
        // A full timer would otherwise have nothing left to sweep, so it restarts from empty. On a
        // node of another type, m_fFrom keeps its last value.
        if (m_fFrom == 100)
            m_fFrom = 0;
    }
}

void CCProgressTo::update(float time)
{
    // The percentage is interpolated linearly: going from 20 to 80, time 0.5 sets 50.
    if (CCProgressTimer* timer = progressTimer(m_pTarget))
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

// -- CCProgressFromTo --

CCProgressFromTo* CCProgressFromTo::actionWithDuration(float duration, float fFromPercentage, float fToPercentage)
{
    CCProgressFromTo* action = new CCProgressFromTo();
    action->initWithDuration(duration, fFromPercentage, fToPercentage);
    return ccAutoreleased(action);
}

bool CCProgressFromTo::initWithDuration(float duration, float fFromPercentage, float fToPercentage)
{
    CCActionInterval::initWithDuration(duration);
    m_fFrom = fFromPercentage;
    m_fTo = fToPercentage;
    return true;
}

CCObject* CCProgressFromTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCProgressFromTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fFrom, m_fTo);
    return copy.object();
}

void CCProgressFromTo::update(float time)
{
    if (CCProgressTimer* timer = progressTimer(m_pTarget))
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

CCFiniteTimeAction* CCProgressFromTo::reverse()
{
    // Swaps the percentages and keeps the duration, so 0 to 100 reverses to 100 to 0.
    return actionWithDuration(m_fDuration, m_fTo, m_fFrom);
}

}  // namespace core2d
