/*
 * Turns, skews and scales a node over an interval by interpolating linearly from a start value,
 * read in startWithTarget, by a delta. The "To" rotate and skew actions reduce the start by a full
 * turn and take the difference the shorter way round. The skew and scale "By" actions run their
 * "To" base's startWithTarget first and then overwrite the delta with their own amounts. Factories
 * return autoreleased objects, and copies run initWithDuration again with the stored arguments.
 */
#include "CCActionTransform.h"

#include <cmath>

#include "CCActionSupport.h"
#include "CCNode.h"

namespace core2d {

namespace {

// An angle reduced by a full turn, keeping its sign.
float reduced(float angle, float turn)
{
    // fmodf keeps the sign of the dividend, so 370 reduces to 10 and −370 reduces to −10.
    return angle > 0 ? fmodf(angle, turn) : fmodf(angle, -turn);
}

// The shorter way round.
float shorterWay(float diff)
{
    // Makes one correction in each direction: 270 becomes −90 and −200 becomes 160. Values within
    // [−180, 180] pass through unchanged.
    if (diff > 180)
        diff -= 360;
    if (diff < -180)
        diff += 360;
    return diff;
}

}  // namespace

// -- CCRotateTo --

CCRotateTo* CCRotateTo::actionWithDuration(float duration, float fDeltaAngle)
{
    CCRotateTo* action = new CCRotateTo();
    action->initWithDuration(duration, fDeltaAngle);
    return ccAutoreleased(action);
}

bool CCRotateTo::initWithDuration(float duration, float fDeltaAngle)
{
    CCActionInterval::initWithDuration(duration);
    m_fDstAngle = fDeltaAngle;
    return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCRotateTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fDstAngle);
    return copy.object();
}

void CCRotateTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // For example, a node at 350 told to go to 10 has start 350 and difference −340, which folds
    // to 20. The node therefore turns to 370, the same heading as 10, instead of turning back by
    // 340.
    m_fStartAngle = reduced(pTarget->getRotation(), 360);
    m_fDiffAngle = shorterWay(m_fDstAngle - m_fStartAngle);
}

void CCRotateTo::update(float time)
{
    if (m_pTarget)
        m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * time);
}

// -- CCRotateBy --

CCRotateBy* CCRotateBy::actionWithDuration(float duration, float fDeltaAngle)
{
    CCRotateBy* action = new CCRotateBy();
    action->initWithDuration(duration, fDeltaAngle);
    return ccAutoreleased(action);
}

bool CCRotateBy::initWithDuration(float duration, float fDeltaAngle)
{
    CCActionInterval::initWithDuration(duration);
    m_fAngle = fDeltaAngle;
    return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCRotateBy> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fAngle);
    return copy.object();
}

void CCRotateBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The raw rotation is used without reduction, so repeated turns accumulate: 350 turned by 90
    // ends at 440.
    m_fStartAngle = pTarget->getRotation();
}

void CCRotateBy::update(float time)
{
    if (m_pTarget)
        m_pTarget->setRotation(m_fStartAngle + m_fAngle * time);
}

CCFiniteTimeAction* CCRotateBy::reverse()
{
    // The reverse uses the negated angle over the same duration.
    return actionWithDuration(m_fDuration, -m_fAngle);
}

// -- CCSkewTo, CCSkewBy --

CCSkewTo* CCSkewTo::actionWithDuration(float t, float sx, float sy)
{
    CCSkewTo* action = new CCSkewTo();
    action->initWithDuration(t, sx, sy);
    return ccAutoreleased(action);
}

bool CCSkewTo::initWithDuration(float t, float sx, float sy)
{
    CCActionInterval::initWithDuration(t);
    m_fEndSkewX = sx;
    m_fEndSkewY = sy;
    return true;
}

CCObject* CCSkewTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCSkewTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fEndSkewX, m_fEndSkewY);
    return copy.object();
}

void CCSkewTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartSkewX = reduced(pTarget->getSkewX(), 180);
    m_fStartSkewY = reduced(pTarget->getSkewY(), 360);
    // Both deltas are taken the shorter way from the reduced start to the given end.
    m_fDeltaX = shorterWay(m_fEndSkewX - m_fStartSkewX);
    m_fDeltaY = shorterWay(m_fEndSkewY - m_fStartSkewY);
}

void CCSkewTo::update(float time)
{
    if (m_pTarget) {
        m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * time);
        m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * time);
    }
}

CCSkewBy* CCSkewBy::actionWithDuration(float t, float deltaSkewX, float deltaSkewY)
{
    CCSkewBy* action = new CCSkewBy();
    action->initWithDuration(t, deltaSkewX, deltaSkewY);
    return ccAutoreleased(action);
}

bool CCSkewBy::initWithDuration(float t, float sx, float sy)
{
    // The base also stores the amounts as end skews, but startWithTarget replaces them.
    CCSkewTo::initWithDuration(t, sx, sy);
    m_fSkewX = sx;
    m_fSkewY = sy;
    return true;
}

CCObject* CCSkewBy::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCSkewBy> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY);
    return copy.object();
}

void CCSkewBy::startWithTarget(CCNode* pTarget)
{
    CCSkewTo::startWithTarget(pTarget);
    // Replaces the base's folded differences with the raw amounts, so a skew by 300 is not turned
    // into −60. The end skews then become the start plus the amount; for example, 10 plus 30 gives
    // 40.
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

CCFiniteTimeAction* CCSkewBy::reverse()
{
    return actionWithDuration(m_fDuration, -m_fSkewX, -m_fSkewY);
}

// -- CCScaleTo, CCScaleBy --

CCScaleTo* CCScaleTo::actionWithDuration(float duration, float s)
{
    return actionWithDuration(duration, s, s);
}

CCScaleTo* CCScaleTo::actionWithDuration(float duration, float sx, float sy)
{
    CCScaleTo* action = new CCScaleTo();
    action->initWithDuration(duration, sx, sy);
    return ccAutoreleased(action);
}

bool CCScaleTo::initWithDuration(float duration, float s)
{
    return initWithDuration(duration, s, s);
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy)
{
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCScaleTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy.object();
}

void CCScaleTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    // The end scales are absolute targets: going from scale 2 to 0.5 gives a delta of −1.5.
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

CCScaleBy* CCScaleBy::actionWithDuration(float duration, float s)
{
    return actionWithDuration(duration, s, s);
}

CCScaleBy* CCScaleBy::actionWithDuration(float duration, float sx, float sy)
{
    CCScaleBy* action = new CCScaleBy();
    action->initWithDuration(duration, sx, sy);
    return ccAutoreleased(action);
}

CCObject* CCScaleBy::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCScaleBy> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    // m_fEndScaleX and m_fEndScaleY hold this action's factors, so the copy receives the factors
    // rather than a computed end scale.
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy.object();
}

void CCScaleBy::startWithTarget(CCNode* pTarget)
{
    CCScaleTo::startWithTarget(pTarget);
    // The factors multiply the start scale: start 2 with factor 1.5 gives a delta of 2·1.5 − 2 =
    // 1, ending at 3.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

CCFiniteTimeAction* CCScaleBy::reverse()
{
    // The reciprocal factor undoes the scaling: 1.5 reverses to about 0.667, which takes a scale
    // of 3 back to 2.
    return actionWithDuration(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

}  // namespace core2d
