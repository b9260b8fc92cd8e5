/*
 * Routes the view's touch events to registered handlers and keeps the registrations consistent
 * while events are in flight. Registrations live in two priority-sorted arrays, each shadowed by a
 * map from delegate to handler that answers duplicate checks and lookups without a walk. An event
 * sets a lock and a depth count; while locked, additions, removals and remove-all are queued, and
 * applyPendingChanges applies them when the outermost event returns. Targeted handlers see each
 * touch first, and the standard pass then hands the remaining set to the receivers collected by
 * updateStandardDelegate and moved in by beginDelegateEventDispatch.
 */
#include "CCTouchDispatcher.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "CCSet.h"
#include "CCTouch.h"

namespace core2d {

namespace {
CCTouchDispatcher* s_pSharedDispatcher = nullptr;
}  // namespace

// Created and initialised on first use; init has to run before any registration because it makes
// the three handler arrays.
CCTouchDispatcher* CCTouchDispatcher::sharedDispatcher()
{
    if (!s_pSharedDispatcher) {
        s_pSharedDispatcher = new CCTouchDispatcher();
        s_pSharedDispatcher->init();
    }
    return s_pSharedDispatcher;
}

CCTouchDispatcher::~CCTouchDispatcher()
{
    CC_SAFE_RELEASE(m_pTargetedHandlers);  // the dispatcher's own arrays, made with new
    CC_SAFE_RELEASE(m_pStandardHandlers);  // see above
    CC_SAFE_RELEASE(m_pHandlersToAdd);  // see above
}

bool CCTouchDispatcher::init()
{
    m_bDispatchEvents = true;
    // The capacities are only starting sizes; the arrays grow as handlers are added.
    m_pTargetedHandlers = new CCMutableArray<CCTouchHandler*>(8);
    m_pStandardHandlers = new CCMutableArray<CCTouchHandler*>(4);
    m_pHandlersToAdd = new CCMutableArray<CCTouchHandler*>(8);
    m_handlersToRemove.reserve(8);
    m_bToRemove = m_bToAdd = m_bToQuit = m_bLocked = false;
    return true;
}

// -- registration --

std::unordered_map<CCTouchDelegate*, CCTouchHandler*>& CCTouchDispatcher::registered(
    CCMutableArray<CCTouchHandler*>* pArray)
{
    // Any array other than the targeted one maps to the standard map, so callers pass only the two
    // registration arrays; findHandler checks this before it calls here.
    return pArray == m_pTargetedHandlers ? m_targetedByDelegate : m_standardByDelegate;
}

namespace {

// The first position of the (priority-sorted) array whose handler has at least the priority.
unsigned int firstWithPriority(CCMutableArray<CCTouchHandler*>* pArray, int priority)
{
    // A lower-bound binary search on an ascending array. With priorities [-1, 0, 0, 5], priority 0
    // gives 1 and priority 1 gives 3; a priority above all of them gives the count.
    unsigned int low = 0;
    unsigned int high = pArray->count();
    while (low < high) {
        const unsigned int middle = low + (high - low) / 2;
        if (pArray->getObjectAtIndex(middle)->getPriority() < priority)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

unsigned int CCTouchDispatcher::indexOfHandler(CCMutableArray<CCTouchHandler*>* pArray, CCTouchHandler* pHandler)
{
    const unsigned int first = firstWithPriority(pArray, pHandler->getPriority());
    // The run of equal priority is [first, end); INT_MAX is handled apart because priority + 1
    // would overflow, so the run then reaches the end of the array.
    const unsigned int end = pHandler->getPriority() == INT_MAX ? pArray->count()
                                                                : firstWithPriority(pArray, pHandler->getPriority() + 1);
    // Matches by pointer, walking back from the end of the run; a miss returns the count, which
    // callers test against count().
    for (unsigned int i = end; i > first; --i) {
        if (pArray->getObjectAtIndex(i - 1) == pHandler)
            return i - 1;
    }
    return pArray->count();
}

void CCTouchDispatcher::forceAddHandler(CCTouchHandler* pHandler, CCMutableArray<CCTouchHandler*>* pArray)
{
    // One delegate registers at most once per kind.
    auto& byDelegate = registered(pArray);
    if (byDelegate.count(pHandler->getDelegate()))
        CCAssert(0, "the delegate is already registered");
    // Before every handler of equal or higher priority: among equals the newest is asked first.
    pArray->insertObjectAtIndex(pHandler, firstWithPriority(pArray, pHandler->getPriority()));
    byDelegate[pHandler->getDelegate()] = pHandler;
}

void CCTouchDispatcher::addHandler(CCTouchHandler* pHandler, CCTouchDelegate* pDelegate,
                                   CCMutableArray<CCTouchHandler*>* pArray)
{
    if (!m_bLocked) {
        forceAddHandler(pHandler, pArray);
        return;
    }
    // A removal asked for in this same event is cancelled instead of making a second handler.
    auto pending = std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), pDelegate);
    // While locked, if the delegate has a queued removal, that removal is dropped and the new
    // handler is not queued, so the delegate's existing registration stays as it was.
    if (pending != m_handlersToRemove.end()) {
        m_handlersToRemove.erase(pending);
        return;
    }
    // Queued handlers wait in m_pHandlersToAdd, where removeDelegate and findHandler can still see
    // them before they are applied.
    m_pHandlersToAdd->addObject(pHandler);
    m_bToAdd = true;
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    addHandler(CCStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority), pDelegate, m_pStandardHandlers);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches)
{
    addHandler(CCTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches), pDelegate,
               m_pTargetedHandlers);
}

void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* pDelegate)
{
    // Both kinds are checked, since one delegate may hold a standard and a targeted handler at
    // once.
    for (CCMutableArray<CCTouchHandler*>* array : {m_pStandardHandlers, m_pTargetedHandlers}) {
        auto& byDelegate = registered(array);
        const auto found = byDelegate.find(pDelegate);
        if (found == byDelegate.end())
            continue;
        CCTouchHandler* handler = found->second;
        byDelegate.erase(found);
        // The handler is looked up only within its priority run; a handler that is not in the
        // array leaves the array unchanged.
        const unsigned int index = indexOfHandler(array, handler);
        if (index < array->count())
            array->removeObjectAtIndex(index);
    }
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* pDelegate)
{
    if (!pDelegate)
        return;
    if (!m_bLocked) {
        forceRemoveDelegate(pDelegate);
        return;
    }
    // An addition asked for in this same event is simply dropped.
    if (CCTouchHandler* pending = findHandler(m_pHandlersToAdd, pDelegate)) {
        m_pHandlersToAdd->removeObject(pending);
        return;
    }
    m_handlersToRemove.push_back(pDelegate);
    m_bToRemove = true;
}

void CCTouchDispatcher::forceRemoveAllDelegates()
{
    m_standardByDelegate.clear();
    m_targetedByDelegate.clear();
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

void CCTouchDispatcher::removeAllDelegates()
{
    // While locked this only sets a flag; applyPendingChanges runs the full clear after its
    // removals and additions, so handlers queued during the event are cleared too.
    if (m_bLocked)
        m_bToQuit = true;
    else
        forceRemoveAllDelegates();
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCMutableArray<CCTouchHandler*>* pArray, CCTouchDelegate* pDelegate)
{
    CCAssert(pArray != NULL && pDelegate != NULL, "");
    // The registration arrays answer from their maps; any other array, such as the pending-add
    // list, is walked in order and stops at the first match.
    if (pArray == m_pStandardHandlers || pArray == m_pTargetedHandlers) {
        auto& byDelegate = registered(pArray);
        const auto found = byDelegate.find(pDelegate);
        return found == byDelegate.end() ? nullptr : found->second;
    }
    for (CCTouchHandler* h : *pArray)
        if (h && h->getDelegate() == pDelegate)
            return h;
    return nullptr;
}

// -- the per-frame receivers --

void CCTouchDispatcher::updateStandardDelegate(CCTouchDelegate* pDelegate)
{
    // Appends even when the delegate is already listed, so a receiver drawn twice in one frame is
    // asked twice.
    m_collectingList.add(pDelegate);
}

void CCTouchDispatcher::beginDelegateEventDispatch()
{
    // The served list releases the previous frame's receivers and takes the collected ones, and
    // the collecting list starts the next frame empty.
    m_servingList.takeFrom(m_collectingList);
}

// -- dispatch --

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* pEvent, int uIndex)
{
    CCAssert(uIndex >= 0 && uIndex < 4, "");
    if (!pTouches)
        return;
    // The depth counts nested dispatch. For example, a callback that dispatches another event
    // raises it to 2; the inner call returns with depth 1 and leaves the lock on, so only the
    // outer call unlocks and applies the queued changes.
    ++m_nDispatchDepth;
    m_bLocked = true;

    const bool hasTargeted = m_pTargetedHandlers->count() > 0;
    const bool hasStandard = m_pStandardHandlers->count() > 0;
    // Swallowed touches are taken out of a copy, so that the incoming set stays whole while the
    // targeted pass walks it.
    const bool needsMutableSet = hasTargeted && hasStandard;
    CCSet* pMutableTouches = needsMutableSet ? pTouches->mutableCopy() : pTouches;

    // Without standard handlers no copy is made and null is passed, so a swallow then only ends
    // the walk for that touch.
    if (hasTargeted)
        dispatchTargeted(pTouches, needsMutableSet ? pMutableTouches : nullptr, pEvent, uIndex);
    // The standard pass is skipped when every touch was swallowed.
    if (hasStandard && pMutableTouches->count() > 0)
        dispatchStandard(pMutableTouches, pEvent, uIndex);

    if (needsMutableSet)
        pMutableTouches->release();  // mutableCopy hands over its own reference

    if (--m_nDispatchDepth > 0)
        return;
    m_bLocked = false;
    // Unlocked first, so the changes applied here go straight into the arrays instead of being
    // queued again.
    applyPendingChanges();
}

void CCTouchDispatcher::dispatchTargeted(CCSet* pTouches, CCSet* pMutableTouches, CCEvent* pEvent, int uIndex)
{
    // The outer loop walks the caller's set, which this method never changes; swallowing edits
    // only the copy.
    for (CCObject* object : *pTouches) {
        CCTouch* touch = static_cast<CCTouch*>(object);
        // By index and re-counted: the array does not change while locked, but an event
        // dispatched from inside a callback must not leave this walk on freed storage.
        for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i) {
            auto* handler = static_cast<CCTargetedTouchHandler*>(m_pTargetedHandlers->getObjectAtIndex(i));
            // A null slot ends the walk for this touch.
            if (!handler)
                break;
            CCTouchDelegate* delegate = handler->getDelegate();
            CCSet* claimed = handler->getClaimedTouches();
            bool claimedNow = false;
            // On began, handlers are offered the touch in priority order; for later phases only
            // handlers whose claimed set holds it are called, and ended or cancelled takes it out
            // of that set. Any phase other than moved or ended is treated as cancelled.
            if (uIndex == CCTOUCHBEGAN_INDEX) {
                claimedNow = delegate->ccTouchBegan(touch, pEvent);
                if (claimedNow)
                    claimed->addObject(touch);
            } else if (claimed->containsObject(touch)) {
                claimedNow = true;
                switch (uIndex) {
                case CCTOUCHMOVED_INDEX:
                    delegate->ccTouchMoved(touch, pEvent);
                    break;
                case CCTOUCHENDED_INDEX:
                    delegate->ccTouchEnded(touch, pEvent);
                    claimed->removeObject(touch);
                    break;
                default:
                    delegate->ccTouchCancelled(touch, pEvent);
                    claimed->removeObject(touch);
                    break;
                }
            }
            // A handler that claims without swallowing lets the touch go on to the handlers after
            // it.
            if (claimedNow && handler->isSwallowsTouches()) {
                if (pMutableTouches)
                    pMutableTouches->removeObject(touch);
                break;
            }
        }
    }
}

void CCTouchDispatcher::dispatchStandard(CCSet* pTouches, CCEvent* pEvent, int uIndex)
{
    // The last drawn is on top and is asked first. Every receiver gets the same set, so a touch
    // one of them removes is gone for those after it.
    for (std::size_t i = m_servingList.size(); i > 0; --i) {
        // Skips an index that lies past the end if the serving list became shorter during a
        // callback.
        if (i > m_servingList.size())
            continue;
        CCTouchDelegate* delegate = m_servingList.at(i - 1);
        // A null receiver ends the pass.
        if (!delegate)
            break;
        switch (uIndex) {
        case CCTOUCHBEGAN_INDEX:
            delegate->ccTouchesBegan(pTouches, pEvent);
            break;
        case CCTOUCHMOVED_INDEX:
            delegate->ccTouchesMoved(pTouches, pEvent);
            break;
        case CCTOUCHENDED_INDEX:
            delegate->ccTouchesEnded(pTouches, pEvent);
            break;
        default:
            delegate->ccTouchesCancelled(pTouches, pEvent);
            break;
        }
    }
}

void CCTouchDispatcher::applyPendingChanges()
{
    // Removals, then additions, then the remove-all: a remove-all asked for during the event also
    // clears handlers queued in that event.
    if (m_bToRemove) {
        m_bToRemove = false;
        std::vector<CCTouchDelegate*> doomed;
        // The queue is swapped out before the removals run, so m_handlersToRemove is empty while
        // forceRemoveDelegate works.
        doomed.swap(m_handlersToRemove);
        for (CCTouchDelegate* d : doomed)
            forceRemoveDelegate(d);
        doomed.clear();
        m_handlersToRemove.swap(doomed);  // keeps the storage for the next event
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        // Held here while they are moved, since the add list releases them.
        CCMutableArray<CCTouchHandler*>* pending = m_pHandlersToAdd;
        // A fresh list is installed before the moves, so the loop walks a list that no member
        // refers to any more.
        m_pHandlersToAdd = new CCMutableArray<CCTouchHandler*>(8);
        for (CCTouchHandler* h : *pending) {
            if (!h)
                break;
            // The handler's type, not the array it was queued for, picks where it goes.
            if (dynamic_cast<CCTargetedTouchHandler*>(h))
                forceAddHandler(h, m_pTargetedHandlers);
            else
                forceAddHandler(h, m_pStandardHandlers);
        }
        pending->release();  // the pending list taken out of the member, with its reference
    }
    if (m_bToQuit) {
        m_bToQuit = false;
        forceRemoveAllDelegates();
    }
}

// Each entry point does nothing while dispatch is off; otherwise it forwards its phase index.
void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
        this->touches(touches, pEvent, CCTOUCHBEGAN_INDEX);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
        this->touches(touches, pEvent, CCTOUCHMOVED_INDEX);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
        this->touches(touches, pEvent, CCTOUCHENDED_INDEX);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
        this->touches(touches, pEvent, CCTOUCHCANCELLED_INDEX);
}

}  // namespace core2d
