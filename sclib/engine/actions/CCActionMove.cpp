/*
 * Moves a node over an interval in one of three ways: in a straight line, in parabolic hops, or
 * along a cubic Bézier curve. In each case update sets the node's position from the normalised
 * time and a start position captured in startWithTarget, so startWithTarget must run before
 * update. Each factory creates an object with new, initialises it and returns it autoreleased.
 * Each copyWithZone fills the zone's object through CCZoneCopy and runs initWithDuration again
 * with the stored arguments. The "To" classes keep their absolute argument and turn it into the
 * inherited relative offset at every start, so a restart recomputes the path from wherever the
 * node now is.
 */
#include "CCActionMove.h"

#include <cmath>

#include "CCActionSupport.h"
#include "CCNode.h"
#include "CCPointExtension.h"

namespace core2d {

// -- CCMoveTo, CCMoveBy --

CCMoveTo* CCMoveTo::actionWithDuration(float duration, const CCPoint& position)
{
    CCMoveTo* action = new CCMoveTo();
    action->initWithDuration(duration, position);
    return ccAutoreleased(action);
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position)
{
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCMoveTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_endPosition);
    return copy.object();
}

void CCMoveTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_startPosition = pTarget->getPosition();
    // The offset to the fixed end is recomputed at each start. For example, moving from (10, 0) to
    // (30, 0) gives (20, 0), and update at time 0.5 places the node at (20, 0).
    m_delta = ccpSub(m_endPosition, m_startPosition);
}

void CCMoveTo::update(float time)
{
    // Without a target there is nothing to place. Time 0 puts the node at the start and time 1 at
    // the end.
    if (m_pTarget)
        m_pTarget->setPosition(ccpAdd(m_startPosition, ccpMult(m_delta, time)));
}

CCMoveBy* CCMoveBy::actionWithDuration(float duration, const CCPoint& position)
{
    CCMoveBy* action = new CCMoveBy();
    action->initWithDuration(duration, position);
    return ccAutoreleased(action);
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& position)
{
    CCActionInterval::initWithDuration(duration);
    m_delta = position;
    return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCMoveBy> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_delta);
    return copy.object();
}

void CCMoveBy::startWithTarget(CCNode* pTarget)
{
    // CCMoveTo::startWithTarget overwrites m_delta with end minus start. Saving the offset and
    // restoring it afterwards keeps the caller's offset, so the inherited update moves the node by
    // it from wherever the node is.
    const CCPoint offset = m_delta;
    CCMoveTo::startWithTarget(pTarget);
    m_delta = offset;
}

CCFiniteTimeAction* CCMoveBy::reverse()
{
    // Negating the offset moves the node back over the same duration: (20, -5) reverses to (-20,
    // 5).
    return actionWithDuration(m_fDuration, ccpNeg(m_delta));
}

// -- CCJumpBy, CCJumpTo --

CCJumpBy* CCJumpBy::actionWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    CCJumpBy* action = new CCJumpBy();
    action->initWithDuration(duration, position, height, jumps);
    return ccAutoreleased(action);
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    CCActionInterval::initWithDuration(duration);
    m_delta = position;
    m_height = height;
    m_nJumps = jumps;
    return true;
}

CCObject* CCJumpBy::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCJumpBy> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    return copy.object();
}

void CCJumpBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Only the start is captured here; the offset stays as the caller gave it.
    m_startPosition = pTarget->getPosition();
}

void CCJumpBy::update(float time)
{
    if (!m_pTarget)
        return;
    // Each jump is a parabola of the given height over its share of the time.
    const float frac = fmodf(time * m_nJumps, 1.0f);
    // frac runs from 0 to 1 once per hop, and 4·frac·(1−frac) peaks at 1 when frac is 0.5. With 2
    // jumps at time 0.25, frac is 0.5, so the node is m_height above the straight path; at times
    // 0.5 and 1 it is back on that path. With 0 jumps frac stays 0 and the node moves in a
    // straight line.
    const float y = m_height * 4 * frac * (1 - frac) + m_delta.y * time;
    const float x = m_delta.x * time;
    m_pTarget->setPosition(ccp(m_startPosition.x + x, m_startPosition.y + y));
}

CCFiniteTimeAction* CCJumpBy::reverse()
{
    return actionWithDuration(m_fDuration, ccpNeg(m_delta), m_height, m_nJumps);
}

CCJumpTo* CCJumpTo::actionWithDuration(float duration, const CCPoint& position, float height, int jumps)
{
    CCJumpTo* action = new CCJumpTo();
    action->initWithDuration(duration, position, height, jumps);
    return ccAutoreleased(action);
}

bool CCJumpTo::initWithDuration(float duration, const CCPoint& position, float height, int jumps)
{
    // The signed jump count is cast to unsigned. The position is also stored as the By offset, but
    // startWithTarget replaces it.
    CCJumpBy::initWithDuration(duration, position, height, static_cast<unsigned int>(jumps));
    m_destination = position;
    return true;
}

CCObject* CCJumpTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCJumpTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    // The copy is initialised from the absolute destination rather than the derived offset, so it
    // lands on the same place from any start.
    copy->initWithDuration(m_fDuration, m_destination, m_height, static_cast<int>(m_nJumps));
    return copy.object();
}

void CCJumpTo::startWithTarget(CCNode* pTarget)
{
    CCJumpBy::startWithTarget(pTarget);
    // Turns the destination into the offset from where this start found the node.
    m_delta = ccpSub(m_destination, m_startPosition);
}

// -- CCBezierBy, CCBezierTo --

namespace {

// The cubic Bézier polynomial of one coordinate.
float bezierAt(float a, float b, float c, float d, float t)
{
    // This is the Bernstein form, with weights (1−t)³, 3t(1−t)², 3t²(1−t) and t³ that sum to 1. So
    // t = 0 yields a and t = 1 yields d.
    return powf(1 - t, 3) * a + 3 * t * powf(1 - t, 2) * b + 3 * powf(t, 2) * (1 - t) * c + powf(t, 3) * d;
}

}  // namespace

CCBezierBy* CCBezierBy::actionWithDuration(float t, const ccBezierConfig& c)
{
    CCBezierBy* action = new CCBezierBy();
    action->initWithDuration(t, c);
    return ccAutoreleased(action);
}

bool CCBezierBy::initWithDuration(float t, const ccBezierConfig& c)
{
    CCActionInterval::initWithDuration(t);
    m_sConfig = c;
    return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCBezierBy> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_sConfig);
    return copy.object();
}

void CCBezierBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_startPosition = pTarget->getPosition();
}

void CCBezierBy::update(float time)
{
    if (!m_pTarget)
        return;
    const ccBezierConfig& c = m_sConfig;
    // The curve starts at 0 because the configuration is relative to the start. At time 1 the node
    // lands exactly on the start plus endPosition.
    const float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, time);
    const float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, time);
    m_pTarget->setPosition(ccpAdd(m_startPosition, ccp(x, y)));
}

CCFiniteTimeAction* CCBezierBy::reverse()
{
    ccBezierConfig r;
    r.endPosition = ccpNeg(m_sConfig.endPosition);
    // The reversed curve starts at the old end, so each control point is rebased there and the two
    // control points swap order. For example, end (100, 0) with controls (0, 50) and (100, 50)
    // becomes end (−100, 0) with controls (0, 50) and (−100, 50).
    r.controlPoint_1 = ccpSub(m_sConfig.controlPoint_2, m_sConfig.endPosition);
    r.controlPoint_2 = ccpSub(m_sConfig.controlPoint_1, m_sConfig.endPosition);
    return actionWithDuration(m_fDuration, r);
}

CCBezierTo* CCBezierTo::actionWithDuration(float t, const ccBezierConfig& c)
{
    CCBezierTo* action = new CCBezierTo();
    action->initWithDuration(t, c);
    return ccAutoreleased(action);
}

bool CCBezierTo::initWithDuration(float t, const ccBezierConfig& c)
{
    CCBezierBy::initWithDuration(t, c);
    m_toConfig = c;
    return true;
}

CCObject* CCBezierTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCBezierTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    // The copy is made from the absolute configuration; m_sConfig holds only the relative one
    // derived at the last start.
    copy->initWithDuration(m_fDuration, m_toConfig);
    return copy.object();
}

void CCBezierTo::startWithTarget(CCNode* pTarget)
{
    CCBezierBy::startWithTarget(pTarget);
    // Rebases the absolute points on the node's start position. The inherited update adds them
    // back to m_startPosition, so the node reaches the absolute points.
    m_sConfig.endPosition = ccpSub(m_toConfig.endPosition, m_startPosition);
    m_sConfig.controlPoint_1 = ccpSub(m_toConfig.controlPoint_1, m_startPosition);
    m_sConfig.controlPoint_2 = ccpSub(m_toConfig.controlPoint_2, m_startPosition);
}

}  // namespace core2d
