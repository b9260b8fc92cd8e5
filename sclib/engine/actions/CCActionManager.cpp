#include "CCActionManager.h"

#include <cstdlib>

#include "CCAction.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "CCScheduler.h"

namespace core2d {

namespace {
CCActionManager* gSharedManager = nullptr;
}

CCActionManager* CCActionManager::sharedManager()
{
    if (!gSharedManager) {
        new CCActionManager();  // stores itself
        CCDirector::sharedDirector()->addPurgeHook(kCCPurgeActionManager, &purgeSharedManager);
    }
    return gSharedManager;
}

void CCActionManager::purgeSharedManager()
{
    if (!gSharedManager)
        return;
    CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(gSharedManager);
    gSharedManager->release();
}

CCActionManager::CCActionManager()
{
    CCAssert(gSharedManager == NULL, "");
    gSharedManager = this;
    CCScheduler::sharedScheduler()->scheduleUpdateForTarget(this, 0, false);
}

CCActionManager::~CCActionManager()
{
    removeAllActions();
    if (gSharedManager == this)
        gSharedManager = nullptr;
}

_hashElement* CCActionManager::find(CCObject* pTarget) const
{
    auto it = m_pTargets.find(pTarget);
    return it == m_pTargets.end() ? nullptr : it->second;
}

void CCActionManager::deleteHashElement(_hashElement* pElement)
{
    ccArrayFree(pElement->actions);
    m_pTargets.erase(pElement->target);
    (pElement->prev ? pElement->prev->next : m_pFirst) = pElement->next;
    (pElement->next ? pElement->next->prev : m_pLast) = pElement->prev;
    pElement->target->release();
    std::free(pElement);
}

void CCActionManager::actionAllocWithHashElement(_hashElement* pElement)
{
    if (!pElement->actions)
        pElement->actions = ccArrayNew(4);
    else if (pElement->actions->num == pElement->actions->max)
        ccArrayDoubleCapacity(pElement->actions);
}

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused)
{
    CCAssert(pAction != NULL, "");
    CCAssert(pTarget != NULL, "");

    _hashElement* pElement = find(pTarget);
    if (!pElement) {
        pElement = static_cast<_hashElement*>(std::calloc(1, sizeof(_hashElement)));
        if (!pElement)
            std::exit(-1);
        pElement->paused = paused;
        pTarget->retain();
        pElement->target = pTarget;
        m_pTargets.emplace(pTarget, pElement);
        pElement->prev = m_pLast;
        (m_pLast ? m_pLast->next : m_pFirst) = pElement;
        m_pLast = pElement;
    }

    actionAllocWithHashElement(pElement);
    CCAssert(! ccArrayContainsObject(pElement->actions, pAction), "");
    ccArrayAppendObject(pElement->actions, pAction);

    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeAllActions()
{
    for (_hashElement* pElement = m_pFirst; pElement;) {
        _hashElement* next = pElement->next;
        removeAllActionsFromTarget(pElement->target);
        pElement = next;
    }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget)
{
    if (!pTarget)
        return;
    _hashElement* pElement = find(pTarget);
    if (!pElement)
        return;
    if (pElement->actions && ccArrayContainsObject(pElement->actions, pElement->currentAction) &&
        !pElement->currentActionSalvaged) {
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }
    if (pElement->actions)
        ccArrayRemoveAllObjects(pElement->actions);
    if (m_pCurrentTarget == pElement)
        m_bCurrentTargetSalvaged = true;
    else
        deleteHashElement(pElement);
}

void CCActionManager::removeActionAtIndex(unsigned int uIndex, _hashElement* pElement)
{
    CCAction* pAction = static_cast<CCAction*>(pElement->actions->arr[uIndex]);
    if (pAction == pElement->currentAction && !pElement->currentActionSalvaged) {
        // Still inside its own step: kept alive until the step returns.
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }
    ccArrayRemoveObjectAtIndex(pElement->actions, uIndex);

    // Stepping continues with the action that followed the removed one.
    if (pElement->actionIndex >= uIndex)
        pElement->actionIndex--;

    if (pElement->actions->num == 0) {
        if (m_pCurrentTarget == pElement)
            m_bCurrentTargetSalvaged = true;
        else
            deleteHashElement(pElement);
    }
}

void CCActionManager::removeAction(CCAction* pAction)
{
    if (!pAction)
        return;
    _hashElement* pElement = find(pAction->getOriginalTarget());
    if (!pElement || !pElement->actions)
        return;
    const unsigned int i = ccArrayGetIndexOfObject(pElement->actions, pAction);
    if (i != CC_INVALID_INDEX)
        removeActionAtIndex(i, pElement);
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert((int)tag != kCCActionTagInvalid, "");
    CCAssert(pTarget != NULL, "");
    _hashElement* pElement = find(pTarget);
    if (!pElement || !pElement->actions)
        return;
    for (unsigned int i = 0; i < pElement->actions->num; ++i) {
        CCAction* pAction = static_cast<CCAction*>(pElement->actions->arr[i]);
        if (pAction->getTag() == (int)tag && pAction->getOriginalTarget() == pTarget) {
            removeActionAtIndex(i, pElement);
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert((int)tag != kCCActionTagInvalid, "");
    _hashElement* pElement = find(pTarget);
    if (!pElement || !pElement->actions)
        return nullptr;
    for (unsigned int i = 0; i < pElement->actions->num; ++i) {
        CCAction* pAction = static_cast<CCAction*>(pElement->actions->arr[i]);
        if (pAction->getTag() == (int)tag)
            return pAction;
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget)
{
    _hashElement* pElement = find(pTarget);
    return pElement && pElement->actions ? pElement->actions->num : 0;
}

void CCActionManager::pauseTarget(CCObject* pTarget)
{
    if (_hashElement* pElement = find(pTarget))
        pElement->paused = true;
}

void CCActionManager::resumeTarget(CCObject* pTarget)
{
    if (_hashElement* pElement = find(pTarget))
        pElement->paused = false;
}

void CCActionManager::update(float dt)
{
    for (_hashElement* pElement = m_pFirst; pElement;) {
        m_pCurrentTarget = pElement;
        m_bCurrentTargetSalvaged = false;

        if (!pElement->paused) {
            // The count is read before every action: actions added meanwhile run in this pass.
            for (pElement->actionIndex = 0; pElement->actionIndex < pElement->actions->num;
                 pElement->actionIndex++) {
                pElement->currentAction = static_cast<CCAction*>(pElement->actions->arr[pElement->actionIndex]);
                if (!pElement->currentAction)
                    continue;
                pElement->currentActionSalvaged = false;
                pElement->currentAction->step(dt);

                if (pElement->currentActionSalvaged) {
                    pElement->currentAction->release();
                } else if (pElement->currentAction->isDone()) {
                    pElement->currentAction->stop();
                    CCAction* pAction = pElement->currentAction;
                    pElement->currentAction = nullptr;
                    removeAction(pAction);
                }
                pElement->currentAction = nullptr;
            }
        }

        // Taken after the stepping, so elements deleted meanwhile are skipped.
        _hashElement* next = pElement->next;
        if (m_bCurrentTargetSalvaged && pElement->actions->num == 0)
            deleteHashElement(pElement);
        pElement = next;
    }
    m_pCurrentTarget = nullptr;
}

}  // namespace core2d
