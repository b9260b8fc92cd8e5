/*
 * Implements the base action, the speed wrapper and the follow action. CCAction only records its
 * node and tag, and each subclass copies itself by passing its copy's zone to
 * CCAction::copyWithZone and then re-running its own init with its fields. CCSpeed sends start,
 * stop, done and every step on to one inner interval action, scaling each step's dt by its rate.
 * CCFollow works out at init, from the window size and an optional world rectangle, the range its
 * node may take; each step sets its node to half the screen minus the followed node's position,
 * clamped to that range.
 */
#include "CCAction.h"

#include "CCActionInterval.h"
#include "CCActionSupport.h"
#include "CCDisplayMetrics.h"
#include "CCNode.h"
#include "CCPointExtension.h"

namespace core2d {

// -- CCAction --

CCAction* CCAction::action()
{
    CCAction* action = new CCAction();
    action->autorelease();
    return action;
}

CCObject* CCAction::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCAction> copy(pZone);
    // Subclasses call this with copy.zone(), so the tag lands in the object they are building.
    copy->m_nTag = m_nTag;
    return copy.object();
}

bool CCAction::isDone()
{
    // With no duration, the base action counts as finished as soon as it is asked.
    return true;
}

void CCAction::startWithTarget(CCNode* pTarget)
{
    // Both are set here, but stop clears only the current target, so the original target still
    // names the node afterwards.
    m_pOriginalTarget = m_pTarget = pTarget;
}

void CCAction::stop()
{
    m_pTarget = nullptr;
}

void CCAction::step(float dt)
{
    (void)dt;
}

void CCAction::update(float time)
{
    (void)time;
}

// -- CCFiniteTimeAction --

CCFiniteTimeAction* CCFiniteTimeAction::reverse()
{
    return nullptr;
}

// -- CCSpeed --

CCSpeed* CCSpeed::actionWithAction(CCActionInterval* pAction, float fRate)
{
    CCSpeed* speed = new CCSpeed();
    if (speed->initWithAction(pAction, fRate)) {
        speed->autorelease();
        return speed;
    }
    delete speed;
    return nullptr;
}

bool CCSpeed::initWithAction(CCActionInterval* pAction, float fRate)
{
    CCAssert(pAction != NULL, "");
    // The reference pointer keeps the inner action alive as long as the speed action holds it.
    m_pInnerAction = pAction;
    m_fSpeed = fRate;
    return true;
}

CCObject* CCSpeed::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCSpeed> copy(pZone);
    CCAction::copyWithZone(copy.zone());
    // The copy is given a copy of the inner action, not this one's running inner action.
    copy->initWithAction(ccAutoreleasedCopy(m_pInnerAction), m_fSpeed);
    return copy.object();
}

void CCSpeed::startWithTarget(CCNode* pTarget)
{
    CCAction::startWithTarget(pTarget);
    // The inner action starts on the same node, so its steps change the node this action runs on.
    m_pInnerAction->startWithTarget(pTarget);
}

void CCSpeed::stop()
{
    m_pInnerAction->stop();
    CCAction::stop();
}

void CCSpeed::step(float dt)
{
    // Example: at rate 0.5 a 16 ms frame advances the inner action by 8 ms; rate 0 holds it still.
    m_pInnerAction->step(dt * m_fSpeed);
}

bool CCSpeed::isDone()
{
    return m_pInnerAction->isDone();
}

CCSpeed* CCSpeed::reverse()
{
    // An inner action without a reverse (or whose reverse is not an interval action) leaves
    // the speed action without one.
    CCActionInterval* reversed = dynamic_cast<CCActionInterval*>(m_pInnerAction->reverse());
    return reversed ? CCSpeed::actionWithAction(reversed, m_fSpeed) : nullptr;
}

// -- CCFollow --

CCFollow::~CCFollow() = default;

CCFollow* CCFollow::actionWithTarget(CCNode* pFollowedNode)
{
    CCFollow* follow = new CCFollow();
    if (follow->initWithTarget(pFollowedNode)) {
        follow->autorelease();
        return follow;
    }
    delete follow;
    return nullptr;
}

CCFollow* CCFollow::actionWithTarget(CCNode* pFollowedNode, const CCRect& rect)
{
    CCFollow* follow = new CCFollow();
    if (follow->initWithTarget(pFollowedNode, rect)) {
        follow->autorelease();
        return follow;
    }
    delete follow;
    return nullptr;
}

bool CCFollow::initWithTarget(CCNode* pFollowedNode)
{
    CCAssert(pFollowedNode != NULL, "");
    m_pobFollowedNode = pFollowedNode;
    m_bBoundarySet = false;
    m_bBoundaryFullyCovered = false;
    const CCSize winSize = CCDisplayMetrics::getWinSize();
    m_obFullScreenSize = CCPoint(winSize.width, winSize.height);
    m_obHalfScreenSize = ccpMult(m_obFullScreenSize, 0.5f);
    return true;
}

bool CCFollow::initWithTarget(CCNode* pFollowedNode, const CCRect& rect)
{
    initWithTarget(pFollowedNode);
    m_bBoundarySet = true;
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    const float w = rect.size.width;
    const float h = rect.size.height;
    // Limits are node positions that keep the rectangle on screen. Example: a 480x320 screen and
    // rect (0, 0, 960, 640) give left -480, right 0, top 0, bottom -320.
    m_fLeftBoundary = -((x + w) - m_obFullScreenSize.x);
    m_fRightBoundary = -x;
    m_fTopBoundary = -y;
    m_fBottomBoundary = -((y + h) - m_obFullScreenSize.y);
    // A world narrower (or lower) than the screen holds the target at the centre of that axis.
    if (m_fRightBoundary < m_fLeftBoundary)
        m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
    if (m_fTopBoundary < m_fBottomBoundary)
        m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
    // With both axes pinned the position can never change, so step returns without writing
    // anything.
    if (m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary)
        m_bBoundaryFullyCovered = true;
    return true;
}

CCObject* CCFollow::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFollow> copy(pZone);
    CCFollow* pRet = copy.object();
    CCAction::copyWithZone(copy.zone());
    // A copy holding only the tag would have no node to follow and fail at its first step.
    if (m_pobFollowedNode) {
        // Init reads the window size again; the limits are then copied as this action computed
        // them.
        pRet->initWithTarget(m_pobFollowedNode);
        pRet->m_bBoundarySet = m_bBoundarySet;
        pRet->m_bBoundaryFullyCovered = m_bBoundaryFullyCovered;
        pRet->m_fLeftBoundary = m_fLeftBoundary;
        pRet->m_fRightBoundary = m_fRightBoundary;
        pRet->m_fTopBoundary = m_fTopBoundary;
        pRet->m_fBottomBoundary = m_fBottomBoundary;
    }
    return pRet;
}

void CCFollow::step(float dt)
{
    (void)dt;
    // Example: half screen (240, 160) and followed node at (600, 400) give (-360, -240), inside
    // the limits above, so it is used unchanged.
    const CCPoint p = ccpSub(m_obHalfScreenSize, m_pobFollowedNode->getPosition());
    if (!m_bBoundarySet) {
        m_pTarget->setPosition(p);
        return;
    }
    if (m_bBoundaryFullyCovered)
        return;
    m_pTarget->setPosition(CCPoint(clampf(p.x, m_fLeftBoundary, m_fRightBoundary),
                                   clampf(p.y, m_fBottomBoundary, m_fTopBoundary)));
}

bool CCFollow::isDone()
{
    return !m_pobFollowedNode->getIsRunning();
}

void CCFollow::stop()
{
    m_pTarget = nullptr;
    CCAction::stop();
}

}  // namespace core2d
