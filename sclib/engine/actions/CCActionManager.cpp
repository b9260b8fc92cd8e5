#include "CCActionManager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "CCAction.h"
#include "CCNode.h"
#include "CCPurgeHooks.h"
#include "CCScheduler.h"

namespace core2d {

namespace {
CCActionManager* gSharedManager = nullptr;
}

CCActionManager* CCActionManager::sharedManager()
{
    if (!gSharedManager) {
        new CCActionManager();  // stores itself
        CCPurgeHooks::add(kCCPurgeActionManager, &purgeSharedManager);
    }
    return gSharedManager;
}

void CCActionManager::purgeSharedManager()
{
    if (!gSharedManager)
        return;
    CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(gSharedManager);
    gSharedManager->release();  // the reference of its own new: the manager clears the pointer as it goes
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
    // Unlinked before anything is released: a release may run cleanup code that comes back
    // into the manager, which must then find a consistent table without this element.
    m_pTargets.erase(pElement->target.get());
    (pElement->prev ? pElement->prev->next : m_pFirst) = pElement->next;
    (pElement->next ? pElement->next->prev : m_pLast) = pElement->prev;
    ccArray* actions = pElement->actions;
    CCRefPtr<CCObject> target = std::move(pElement->target);  // let go last, after the actions
    delete pElement;
    ccArrayFree(actions);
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
        pElement = new _hashElement();
        pElement->paused = paused;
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
    // The targets are taken first and held: releasing one target's actions may remove other
    // targets' elements, the next one included.
    std::vector<CCRefPtr<CCObject>> targets;
    for (_hashElement* pElement = m_pFirst; pElement; pElement = pElement->next)
        targets.push_back(pElement->target);
    for (CCRefPtr<CCObject>& target : targets) {
        removeAllActionsFromTarget(target);
        target.reset();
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
        pElement->currentAction->retain();  // given back by update once its step returns
        pElement->currentActionSalvaged = true;
    }
    // The array is emptied and the element settled before any action is released: an
    // action's release may free objects whose cleanup stops this same target's actions.
    std::vector<CCObject*> doomed;
    if (pElement->actions) {
        doomed.assign(pElement->actions->arr, pElement->actions->arr + pElement->actions->num);
        pElement->actions->num = 0;
    }
    if (m_pCurrentTarget == pElement)
        m_bCurrentTargetSalvaged = true;
    else
        deleteHashElement(pElement);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        (*it)->release();  // the array's references, taken out above without a release
}

void CCActionManager::removeActionAtIndex(unsigned int uIndex, _hashElement* pElement)
{
    CCAction* pAction = static_cast<CCAction*>(pElement->actions->arr[uIndex]);
    if (pAction == pElement->currentAction && !pElement->currentActionSalvaged) {
        // Still inside its own step: kept alive until the step returns.
        pElement->currentAction->retain();  // given back by update once its step returns
        pElement->currentActionSalvaged = true;
    }
    // Taken out without a release: the element may be gone once the action is released.
    ccArray* actions = pElement->actions;
    actions->num--;
    std::memmove(&actions->arr[uIndex], &actions->arr[uIndex + 1], (actions->num - uIndex) * sizeof(CCObject*));

    // Stepping continues with the action that followed the removed one.
    if (pElement->actionIndex >= uIndex)
        pElement->actionIndex--;

    if (actions->num == 0) {
        if (m_pCurrentTarget == pElement)
            m_bCurrentTargetSalvaged = true;
        else
            deleteHashElement(pElement);
    }
    pAction->release();  // the array's reference, taken out above without a release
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
        if (m_pCurrentTarget != pElement) {  // else made current early, flag kept
            m_pCurrentTarget = pElement;
            m_bCurrentTargetSalvaged = false;
        }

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
                    CCAction* salvaged = pElement->currentAction;
                    pElement->currentAction = nullptr;
                    salvaged->release();  // the reference its removal took during the step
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
        if (m_bCurrentTargetSalvaged && pElement->actions->num == 0) {
            // The next element becomes current while the target is let go: whatever that
            // release runs may empty it, but cannot delete it under this walk.
            m_pCurrentTarget = next;
            m_bCurrentTargetSalvaged = false;
            deleteHashElement(pElement);
        }
        pElement = next;
    }
    m_pCurrentTarget = nullptr;
}

}  // namespace core2d
