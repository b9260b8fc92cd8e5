/*
 * Implements the instant actions, each of which does its whole work in startWithTarget right after
 * the base start. In the base, step only applies update(1), which does nothing, and isDone is
 * always true. Factories create the object with new, store its value through the init method and
 * return it autoreleased. Copies pass their zone to the base copy and then set their own value on
 * the object being filled. Reverses give the opposite action (show for hide, the other flip flag)
 * or a copy.
 */
#include "CCActionInstant.h"

#include "CCActionSupport.h"
#include "CCNode.h"
#include "CCSprite.h"

namespace core2d {

// -- CCActionInstant --

CCObject* CCActionInstant::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCActionInstant> copy(pZone);
    CCFiniteTimeAction::copyWithZone(copy.zone());
    return copy.object();
}

void CCActionInstant::update(float time)
{
    (void)time;
}

bool CCActionInstant::isDone()
{
    // Because this is true, the manager stops and removes the action after the first step it
    // receives, one frame after addAction started it.
    return true;
}

void CCActionInstant::step(float dt)
{
    (void)dt;
    update(1);
}

CCFiniteTimeAction* CCActionInstant::reverse()
{
    return ccAutoreleasedCopy(this);
}

// -- CCShow, CCHide, CCToggleVisibility --

CCShow* CCShow::action()
{
    return ccAutoreleased(new CCShow());
}

CCObject* CCShow::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCShow> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    return copy.object();
}

void CCShow::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    // The flag is set only once, at the start; stopping or removing the action does not restore
    // it.
    pTarget->setIsVisible(true);
}

CCFiniteTimeAction* CCShow::reverse()
{
    return CCHide::action();
}

CCHide* CCHide::action()
{
    return ccAutoreleased(new CCHide());
}

CCObject* CCHide::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCHide> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    return copy.object();
}

void CCHide::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    pTarget->setIsVisible(false);
}

CCFiniteTimeAction* CCHide::reverse()
{
    return CCShow::action();
}

CCToggleVisibility* CCToggleVisibility::action()
{
    return ccAutoreleased(new CCToggleVisibility());
}

CCObject* CCToggleVisibility::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCToggleVisibility> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    return copy.object();
}

void CCToggleVisibility::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    // Visibility is read when the action starts, not when it is made, so a copy run later flips
    // whatever state the node is in then.
    pTarget->setIsVisible(!pTarget->getIsVisible());
}

// -- CCFlipX, CCFlipY --
// Scripts can run these on any node; only sprites have a flip.

CCFlipX* CCFlipX::actionWithFlipX(bool x)
{
    CCFlipX* action = new CCFlipX();
    action->initWithFlipX(x);
    return ccAutoreleased(action);
}

bool CCFlipX::initWithFlipX(bool x)
{
    m_bFlipX = x;
    return true;
}

CCObject* CCFlipX::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFlipX> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    // Puts the flag on the filled object, so the copy flips the same way as the original.
    copy->initWithFlipX(m_bFlipX);
    return copy.object();
}

void CCFlipX::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(pTarget))
        sprite->setFlipX(m_bFlipX);
}

CCFiniteTimeAction* CCFlipX::reverse()
{
    // This sets the opposite flag rather than restoring the sprite's earlier flip: the reverse of
    // flip(true) sets false even if the sprite had been false before.
    return actionWithFlipX(!m_bFlipX);
}

CCFlipY* CCFlipY::actionWithFlipY(bool y)
{
    CCFlipY* action = new CCFlipY();
    action->initWithFlipY(y);
    return ccAutoreleased(action);
}

bool CCFlipY::initWithFlipY(bool y)
{
    m_bFlipY = y;
    return true;
}

CCObject* CCFlipY::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFlipY> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    copy->initWithFlipY(m_bFlipY);
    return copy.object();
}

void CCFlipY::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(pTarget))
        sprite->setFlipY(m_bFlipY);
}

CCFiniteTimeAction* CCFlipY::reverse()
{
    return actionWithFlipY(!m_bFlipY);
}

// -- CCPlace --

CCPlace* CCPlace::actionWithPosition(const CCPoint& pos)
{
    CCPlace* action = new CCPlace();
    action->initWithPosition(pos);
    return ccAutoreleased(action);
}

bool CCPlace::initWithPosition(const CCPoint& pos)
{
    m_tPosition = pos;
    return true;
}

CCObject* CCPlace::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCPlace> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    copy->initWithPosition(m_tPosition);
    return copy.object();
}

void CCPlace::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    pTarget->setPosition(m_tPosition);
}

// -- CCCallFunc, CCCallFuncN --

CCCallFunc* CCCallFunc::actionWithTarget(CCObject* pSelectorTarget, SEL_CallFunc selector)
{
    CCCallFunc* action = new CCCallFunc();
    if (!action->initWithTarget(pSelectorTarget)) {
        delete action;
        return nullptr;
    }
    // The selector is set only here, after init, so initWithTarget alone leaves m_pCallFunc null
    // and execute does nothing.
    action->m_pCallFunc = selector;
    return ccAutoreleased(action);
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget)
{
    m_pSelectorTarget = pSelectorTarget;
    return true;
}

void CCCallFunc::execute()
{
    // A null call-back returns before the assert, so a null selector target is accepted when there
    // is nothing to call.
    if (!m_pCallFunc)
        return;
    CCAssert(m_pSelectorTarget != NULL, "a call-back needs an object to call it on");
    (m_pSelectorTarget->*m_pCallFunc)();
}

CCObject* CCCallFunc::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCCallFunc> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    copy->initWithTarget(m_pSelectorTarget);
    // Both the copy and the original reference the same selector target.
    copy->m_pCallFunc = m_pCallFunc;
    return copy.object();
}

void CCCallFunc::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    // Runs after the base start has recorded the target, which CCCallFuncN passes to its
    // call-back; under addAction this happens before addAction returns.
    execute();
}

CCCallFuncN* CCCallFuncN::actionWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    CCCallFuncN* action = new CCCallFuncN();
    action->initWithTarget(pSelectorTarget, selector);
    return ccAutoreleased(action);
}

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    // The one-argument overload sets the selector target and leaves m_pCallFunc null; execute is
    // overridden here to use m_pCallFuncN.
    initWithTarget(pSelectorTarget);
    m_pCallFuncN = selector;
    return true;
}

void CCCallFuncN::execute()
{
    // As in the base, a null call-back skips both the assert and the call.
    if (!m_pCallFuncN)
        return;
    CCAssert(m_pSelectorTarget != NULL, "a call-back needs an object to call it on");
    (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
}

CCObject* CCCallFuncN::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCCallFuncN> copy(pZone);
    // The base copy already sets the selector target and m_pCallFunc; the next call sets the
    // target again together with the N call-back.
    CCCallFunc::copyWithZone(copy.zone());
    copy->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
    return copy.object();
}

}  // namespace core2d
