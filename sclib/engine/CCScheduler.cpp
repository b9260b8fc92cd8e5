#include "CCScheduler.h"

#include <cstdlib>

#include "CCArray.h"
#include "CCScriptSupport.h"

namespace core2d {

// One per-frame update of a target, linked into one of the three priority lists.
struct _listEntry {
    _listEntry* prev;
    _listEntry* next;
    CCObject* target;  // retained
    int priority;
    bool paused;
    bool markedForDeletion;
};

struct _hashUpdateEntry {
    _listEntry** list;  // the list that holds the entry
    _listEntry* entry;
};

// The interval timers of one target.
struct _hashSelectorEntry {
    ccArray* timers;  // retained CCTimers
    CCObject* target;  // retained
    unsigned int timerIndex;
    CCTimer* currentTimer;
    bool currentTimerSalvaged;
    bool paused;
    _hashSelectorEntry* prev;
    _hashSelectorEntry* next;
};

// ---------------------------------------------------------------- CCTimer

CCTimer::CCTimer()
    : m_pfnSelector(nullptr), m_fInterval(0.0f), m_pTarget(nullptr), m_fElapsed(0.0f), m_nScriptHandler(0)
{
}

CCTimer* CCTimer::timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds)
{
    CCTimer* timer = new CCTimer();
    timer->initWithTarget(pTarget, pfnSelector, fSeconds);
    timer->autorelease();
    return timer;
}

CCTimer* CCTimer::timerWithScriptHandler(int nHandler, float fSeconds)
{
    CCTimer* timer = new CCTimer();
    timer->initWithScriptHandler(nHandler, fSeconds);
    timer->autorelease();
    return timer;
}

bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds)
{
    m_pTarget = pTarget;
    m_pfnSelector = pfnSelector;
    m_fElapsed = -1;
    m_fInterval = fSeconds;
    return true;
}

bool CCTimer::initWithScriptHandler(int nHandler, float fSeconds)
{
    m_nScriptHandler = nHandler;
    m_fElapsed = -1;
    m_fInterval = fSeconds;
    return true;
}

void CCTimer::update(float dt)
{
    if (m_fElapsed == -1) {
        m_fElapsed = 0;
    } else {
        m_fElapsed += dt;
    }
    if (m_fElapsed < m_fInterval)
        return;

    if (m_pfnSelector && m_pTarget)
        (m_pTarget->*m_pfnSelector)(m_fElapsed);
    if (m_nScriptHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeSchedule(m_nScriptHandler, m_fElapsed);
    }
    // A late timer does not catch up: it fires at most once per tick.
    m_fElapsed = 0;
}

// ---------------------------------------------------------------- CCScheduler

static CCScheduler* pSharedScheduler = nullptr;

CCScheduler::CCScheduler()
    : m_fTimeScale(1.0f),
      m_pUpdatesNegList(nullptr),
      m_pUpdates0List(nullptr),
      m_pUpdatesPosList(nullptr),
      m_pSelectorsHead(nullptr),
      m_pSelectorsTail(nullptr),
      m_pCurrentTarget(nullptr),
      m_bCurrentTargetSalvaged(false),
      m_bUpdateHashLocked(false),
      m_pScriptHandlerEntries(nullptr)
{
    CCAssert(pSharedScheduler == NULL, "");
}

CCScheduler::~CCScheduler()
{
    unscheduleAllSelectors();
    CC_SAFE_RELEASE(m_pScriptHandlerEntries);
    if (pSharedScheduler == this)
        pSharedScheduler = nullptr;
}

CCScheduler* CCScheduler::sharedScheduler()
{
    if (!pSharedScheduler)
        pSharedScheduler = new CCScheduler();
    return pSharedScheduler;
}

void CCScheduler::purgeSharedScheduler()
{
    CCScheduler* scheduler = pSharedScheduler;
    pSharedScheduler = nullptr;
    CC_SAFE_RELEASE(scheduler);
}

void CCScheduler::removeHashElement(_hashSelectorEntry* pElement)
{
    ccArrayFree(pElement->timers);
    m_selectorHash.erase(pElement->target);
    if (pElement->prev)
        pElement->prev->next = pElement->next;
    else
        m_pSelectorsHead = pElement->next;
    if (pElement->next)
        pElement->next->prev = pElement->prev;
    else
        m_pSelectorsTail = pElement->prev;
    CCObject* target = pElement->target;
    delete pElement;
    target->release();
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused)
{
    CCAssert(pfnSelector, "");
    CCAssert(pTarget, "");

    _hashSelectorEntry* pElement = nullptr;
    auto found = m_selectorHash.find(pTarget);
    if (found == m_selectorHash.end()) {
        pElement = new _hashSelectorEntry();
        pElement->timers = nullptr;
        pElement->target = pTarget;
        pElement->timerIndex = 0;
        pElement->currentTimer = nullptr;
        pElement->currentTimerSalvaged = false;
        pElement->paused = bPaused;
        pElement->prev = m_pSelectorsTail;
        pElement->next = nullptr;
        if (m_pSelectorsTail)
            m_pSelectorsTail->next = pElement;
        else
            m_pSelectorsHead = pElement;
        m_pSelectorsTail = pElement;
        pTarget->retain();
        m_selectorHash.emplace(pTarget, pElement);
    } else {
        pElement = found->second;
        CCAssert(pElement->paused == bPaused, "");
    }

    if (pElement->timers == nullptr) {
        pElement->timers = ccArrayNew(10);
    } else {
        for (unsigned int i = 0; i < pElement->timers->num; ++i) {
            CCTimer* timer = static_cast<CCTimer*>(pElement->timers->arr[i]);
            if (pfnSelector == timer->m_pfnSelector) {
                timer->m_fInterval = fInterval;
                return;
            }
        }
        ccArrayEnsureExtraCapacity(pElement->timers, 1);
    }

    CCTimer* pTimer = new CCTimer();
    pTimer->initWithTarget(pTarget, pfnSelector, fInterval);
    ccArrayAppendObject(pElement->timers, pTimer);
    pTimer->release();
}

void CCScheduler::removeTimerFromElement(_hashSelectorEntry* pElement, unsigned int index)
{
    CCTimer* timer = static_cast<CCTimer*>(pElement->timers->arr[index]);
    // The running timer survives until its own update returns; the tick releases it.
    if (timer == pElement->currentTimer && !pElement->currentTimerSalvaged) {
        pElement->currentTimer->retain();
        pElement->currentTimerSalvaged = true;
    }
    ccArrayRemoveObjectAtIndex(pElement->timers, index);
    // The tick's loop goes on with the timer that followed the removed one.
    // (Unsigned: an index of 0 wraps and comes back to 0 at the loop's increment.)
    if (pElement->timerIndex >= index)
        pElement->timerIndex--;
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget)
{
    if (!pTarget || !pfnSelector)
        return;
    auto found = m_selectorHash.find(pTarget);
    if (found == m_selectorHash.end())
        return;
    _hashSelectorEntry* pElement = found->second;
    for (unsigned int i = 0; i < pElement->timers->num; ++i) {
        CCTimer* pTimer = static_cast<CCTimer*>(pElement->timers->arr[i]);
        if (pfnSelector == pTimer->m_pfnSelector) {
            removeTimerFromElement(pElement, i);
            if (pElement->timers->num == 0) {
                if (m_pCurrentTarget == pElement)
                    m_bCurrentTargetSalvaged = true;
                else
                    removeHashElement(pElement);
            }
            return;
        }
    }
}

void CCScheduler::priorityIn(_listEntry** ppList, CCObject* pTarget, int nPriority, bool bPaused)
{
    _listEntry* pListElement = new _listEntry();
    pListElement->target = pTarget;
    pListElement->priority = nPriority;
    pListElement->paused = bPaused;
    pListElement->next = pListElement->prev = nullptr;
    pListElement->markedForDeletion = false;

    // Before the first entry with a strictly greater priority, else at the end.
    _listEntry* after = nullptr;
    _listEntry* cursor = *ppList;
    while (cursor && cursor->priority <= nPriority) {
        after = cursor;
        cursor = cursor->next;
    }
    pListElement->prev = after;
    pListElement->next = cursor;
    if (cursor)
        cursor->prev = pListElement;
    if (after)
        after->next = pListElement;
    else
        *ppList = pListElement;

    _hashUpdateEntry* pHashElement = new _hashUpdateEntry();
    pTarget->retain();
    pHashElement->list = ppList;
    pHashElement->entry = pListElement;
    m_updateHash.emplace(pTarget, pHashElement);
}

void CCScheduler::appendIn(_listEntry** ppList, CCObject* pTarget, bool bPaused)
{
    _listEntry* pListElement = new _listEntry();
    pListElement->target = pTarget;
    pListElement->priority = 0;
    pListElement->paused = bPaused;
    pListElement->markedForDeletion = false;
    pListElement->next = nullptr;
    pListElement->prev = nullptr;
    if (!*ppList) {
        *ppList = pListElement;
    } else {
        _listEntry* last = *ppList;
        while (last->next)
            last = last->next;
        last->next = pListElement;
        pListElement->prev = last;
    }

    _hashUpdateEntry* pHashElement = new _hashUpdateEntry();
    pTarget->retain();
    pHashElement->list = ppList;
    pHashElement->entry = pListElement;
    m_updateHash.emplace(pTarget, pHashElement);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused)
{
    auto found = m_updateHash.find(pTarget);
    if (found != m_updateHash.end()) {
        // Unscheduled and scheduled again within one tick: keep the old entry.
        found->second->entry->markedForDeletion = false;
        return;
    }
    if (nPriority == 0)
        appendIn(&m_pUpdates0List, pTarget, bPaused);
    else if (nPriority < 0)
        priorityIn(&m_pUpdatesNegList, pTarget, nPriority, bPaused);
    else
        priorityIn(&m_pUpdatesPosList, pTarget, nPriority, bPaused);
}

void CCScheduler::removeUpdateFromHash(_listEntry* entry)
{
    auto found = m_updateHash.find(entry->target);
    if (found == m_updateHash.end())
        return;
    _hashUpdateEntry* element = found->second;
    _listEntry** list = element->list;
    _listEntry* e = element->entry;
    if (e->prev)
        e->prev->next = e->next;
    else
        *list = e->next;
    if (e->next)
        e->next->prev = e->prev;
    CCObject* target = e->target;
    m_updateHash.erase(found);
    delete e;
    delete element;
    target->release();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget)
{
    if (!pTarget)
        return;
    auto found = m_updateHash.find(pTarget);
    if (found == m_updateHash.end())
        return;
    if (m_bUpdateHashLocked)
        found->second->entry->markedForDeletion = true;
    else
        removeUpdateFromHash(found->second->entry);
}

void CCScheduler::unscheduleAllSelectorsForTarget(CCObject* pTarget)
{
    if (!pTarget)
        return;
    auto found = m_selectorHash.find(pTarget);
    if (found != m_selectorHash.end()) {
        _hashSelectorEntry* pElement = found->second;
        if (pElement->currentTimer && ccArrayContainsObject(pElement->timers, pElement->currentTimer) &&
            !pElement->currentTimerSalvaged) {
            pElement->currentTimer->retain();
            pElement->currentTimerSalvaged = true;
        }
        ccArrayRemoveAllObjects(pElement->timers);
        if (m_pCurrentTarget == pElement)
            m_bCurrentTargetSalvaged = true;
        else
            removeHashElement(pElement);
    }
    unscheduleUpdateForTarget(pTarget);
}

void CCScheduler::unscheduleAllSelectors()
{
    for (_hashSelectorEntry* element = m_pSelectorsHead; element;) {
        _hashSelectorEntry* next = element->next;
        // The element may go at once; the one after it stays valid.
        unscheduleAllSelectorsForTarget(element->target);
        element = next;
    }
    for (_listEntry** list : {&m_pUpdates0List, &m_pUpdatesNegList, &m_pUpdatesPosList}) {
        for (_listEntry* entry = *list; entry;) {
            _listEntry* next = entry->next;
            unscheduleUpdateForTarget(entry->target);
            entry = next;
        }
    }
    if (m_pScriptHandlerEntries)
        m_pScriptHandlerEntries->removeAllObjects();
}

unsigned int CCScheduler::scheduleScriptFunc(unsigned int nHandler, float fInterval, bool bPaused)
{
    CCSchedulerScriptHandlerEntry* pEntry =
        CCSchedulerScriptHandlerEntry::entryWithHandler(static_cast<int>(nHandler), fInterval, bPaused);
    if (!m_pScriptHandlerEntries) {
        m_pScriptHandlerEntries = new CCArray(20);
    }
    m_pScriptHandlerEntries->addObject(pEntry);
    return static_cast<unsigned int>(pEntry->getEntryID());
}

void CCScheduler::unscheduleScriptEntry(unsigned int uScheduleScriptEntryID)
{
    if (!m_pScriptHandlerEntries)
        return;
    for (int i = static_cast<int>(m_pScriptHandlerEntries->count()) - 1; i >= 0; --i) {
        auto* pEntry = static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i));
        if (static_cast<unsigned int>(pEntry->getEntryID()) == uScheduleScriptEntryID) {
            pEntry->markedForDeletion();
            break;
        }
    }
}

void CCScheduler::pauseTarget(CCObject* pTarget)
{
    CCAssert(pTarget != NULL, "target can't be NULL!");
    auto sel = m_selectorHash.find(pTarget);
    if (sel != m_selectorHash.end())
        sel->second->paused = true;
    auto upd = m_updateHash.find(pTarget);
    if (upd != m_updateHash.end()) {
        _hashUpdateEntry* pElementUpdate = upd->second;
        CCAssert(pElementUpdate->entry != NULL, "pElementUpdate->entry != NULL");
        pElementUpdate->entry->paused = true;
    }
}

void CCScheduler::resumeTarget(CCObject* pTarget)
{
    CCAssert(pTarget != NULL, "target can't be NULL!");
    auto sel = m_selectorHash.find(pTarget);
    if (sel != m_selectorHash.end())
        sel->second->paused = false;
    auto upd = m_updateHash.find(pTarget);
    if (upd != m_updateHash.end()) {
        _hashUpdateEntry* pElementUpdate = upd->second;
        CCAssert(pElementUpdate->entry != NULL, "pElementUpdate->entry != NULL");
        pElementUpdate->entry->paused = false;
    }
}

bool CCScheduler::isTargetPaused(CCObject* pTarget)
{
    CCAssert(pTarget != NULL, "target must be non nil");
    auto sel = m_selectorHash.find(pTarget);
    return sel != m_selectorHash.end() && sel->second->paused;
}

void CCScheduler::purgeMarkedUpdates(_listEntry* list)
{
    for (_listEntry* entry = list; entry;) {
        _listEntry* next = entry->next;
        if (entry->markedForDeletion)
            removeUpdateFromHash(entry);
        entry = next;
    }
}

void CCScheduler::tick(float dt)
{
    m_bUpdateHashLocked = true;

    if (m_fTimeScale != 1.0f)
        dt *= m_fTimeScale;

    // Per-frame updates; removals during the walk are only marked, so `next` stays valid.
    for (_listEntry* list : {m_pUpdatesNegList, m_pUpdates0List, m_pUpdatesPosList}) {
        for (_listEntry* entry = list; entry;) {
            _listEntry* next = entry->next;
            if (!entry->paused && !entry->markedForDeletion)
                entry->target->update(dt);
            entry = next;
        }
    }

    // Interval timers, target by target in the order they were first scheduled.
    for (_hashSelectorEntry* elt = m_pSelectorsHead; elt;) {
        m_pCurrentTarget = elt;
        m_bCurrentTargetSalvaged = false;
        if (!elt->paused) {
            for (elt->timerIndex = 0; elt->timerIndex < elt->timers->num; ++elt->timerIndex) {
                elt->currentTimer = static_cast<CCTimer*>(elt->timers->arr[elt->timerIndex]);
                elt->currentTimerSalvaged = false;
                elt->currentTimer->update(dt);
                if (elt->currentTimerSalvaged) {
                    // Removed during its own call: it was kept alive until now.
                    elt->currentTimer->release();
                }
                elt->currentTimer = nullptr;
            }
        }
        // Read the next element only now: callbacks may have removed other elements.
        _hashSelectorEntry* next = elt->next;
        if (m_bCurrentTargetSalvaged && elt->timers->num == 0)
            removeHashElement(elt);
        elt = next;
    }
    m_pCurrentTarget = nullptr;

    // Script timers, from the last registered to the first.
    if (m_pScriptHandlerEntries) {
        for (int i = static_cast<int>(m_pScriptHandlerEntries->count()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(m_pScriptHandlerEntries->count()))
                continue;
            auto* pEntry = static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i));
            if (pEntry->isMarkedForDeletion())
                m_pScriptHandlerEntries->removeObjectAtIndex(i);
            else if (!pEntry->isPaused()) {
                // Kept alive through its call: the script may unschedule everything.
                pEntry->retain();
                pEntry->getTimer()->update(dt);
                pEntry->release();
            }
        }
    }

    purgeMarkedUpdates(m_pUpdatesNegList);
    purgeMarkedUpdates(m_pUpdates0List);
    purgeMarkedUpdates(m_pUpdatesPosList);

    m_bUpdateHashLocked = false;
    m_pCurrentTarget = nullptr;
}

}  // namespace core2d
