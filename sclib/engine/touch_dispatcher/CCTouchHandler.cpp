/*
 * Builds and initialises touch handlers; both factories return autoreleased handlers, so whoever
 * keeps one has to retain it. The base init records the delegate, its object side and the
 * priority, and the targeted init adds the swallow flag and the set of claimed touches.
 */
#include "CCTouchHandler.h"

#include <cstddef>

#include "CCSet.h"

namespace core2d {

CCTouchHandler::~CCTouchHandler() = default;

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCAssert(pDelegate != NULL, "touch delegate should not be null");
    m_pDelegate = pDelegate;
    // The cast gives null for a delegate that is not a CCObject, and the handler then holds no
    // reference to it.
    m_pDelegateObject = dynamic_cast<CCObject*>(pDelegate);
    m_nPriority = nPriority;
    m_nEnabledSelectors = 0;
    return true;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCStandardTouchHandler* handler = new CCStandardTouchHandler();
    handler->initWithDelegate(pDelegate, nPriority);
    handler->autorelease();
    return handler;
}

CCTargetedTouchHandler::~CCTargetedTouchHandler() = default;

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow)
{
    if (!CCTouchHandler::initWithDelegate(pDelegate, nPriority))
        return false;
    m_bSwallowsTouches = bSwallow;
    // The claimed set is made only once, so running init again keeps the touches already claimed.
    if (!m_pClaimedTouches)
        m_pClaimedTouches = CCRefPtr<CCSet>::adopt(new CCSet());
    return true;
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                                    bool bSwallow)
{
    CCTargetedTouchHandler* handler = new CCTargetedTouchHandler();
    handler->initWithDelegate(pDelegate, nPriority, bSwallow);
    handler->autorelease();
    return handler;
}

}  // namespace core2d
