#include "CCScheduler.h"

#include <algorithm>
#include <cstdlib>

#include "CCArray.h"
#include "CCScriptSupport.h"

namespace core2d {

namespace {
int s_nScriptEntryCount = 0;
}  // namespace

CCSchedulerScriptHandlerEntry::CCSchedulerScriptHandlerEntry()
    : m_bPaused(false), m_bMarkedForDeletion(false), m_nHandler(0), m_nEntryID(0)
{
}

CCSchedulerScriptHandlerEntry* CCSchedulerScriptHandlerEntry::entryWithHandler(int nHandler, float fInterval,
                                                                               bool bPaused)
{
    CCSchedulerScriptHandlerEntry* entry = new CCSchedulerScriptHandlerEntry();
    entry->initWithHandler(nHandler, fInterval, bPaused);
    entry->autorelease();
    return entry;
}

bool CCSchedulerScriptHandlerEntry::initWithHandler(int nHandler, float fInterval, bool bPaused)
{
    m_pTimer = CCRefPtr<CCTimer>::adopt(new CCTimer());
    m_pTimer->initWithScriptHandler(nHandler, fInterval);
    m_bPaused = bPaused;
    m_nHandler = nHandler;
    m_nEntryID = ++s_nScriptEntryCount;
    return true;
}

CCSchedulerScriptHandlerEntry::~CCSchedulerScriptHandlerEntry()
{
    CCScriptEngineManager::sharedManager()->forgetHandler(m_nHandler);
}

// The interval timers of one target.
struct _hashSelectorEntry {
    ccArray timers;  // retained CCTimers, kept inside the element: one pointer less to follow

    CCRefPtr<CCObject> target;
    unsigned int timerIndex;
    CCTimer* currentTimer;
    bool currentTimerSalvaged;
    bool paused;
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
    advance(dt);
}

inline void CCTimer::advance(float dt)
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
      m_bSelectorOrderHasHoles(false),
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
    CC_SAFE_RELEASE(m_pScriptHandlerEntries);  // the scheduler's own array, made with new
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
    CC_SAFE_RELEASE(scheduler);  // the reference of its own new: it goes with the shared pointer
}

void CCScheduler::removeHashElement(_hashSelectorEntry* pElement)
{
    auto slot = std::find(m_selectorOrder.begin(), m_selectorOrder.end(), pElement);
    if (m_bUpdateHashLocked) {
        // A tick is walking the order by index: leave a hole instead of shifting.
        *slot = nullptr;
        m_bSelectorOrderHasHoles = true;
    } else {
        m_selectorOrder.erase(slot);
    }
    m_selectorHash.erase(pElement->target.get());
    ccArrayRemoveAllObjects(&pElement->timers);
    std::free(pElement->timers.arr);
    CCRefPtr<CCObject> target = std::move(pElement->target);  // let go last, once unlinked
    delete pElement;
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused)
{
    CCAssert(pfnSelector, "");
    CCAssert(pTarget, "");

    _hashSelectorEntry* pElement = nullptr;
    auto found = m_selectorHash.find(pTarget);
    if (found == m_selectorHash.end()) {
        pElement = new _hashSelectorEntry();
        pElement->timers.num = 0;
        pElement->timers.max = 10;
        // malloc, not calloc: calloc skips the allocator's per-thread cache, and a target that
        // is unscheduled and scheduled again on every touch move would pay for that each time.
        // Only the first timers.num slots are ever read.
        pElement->timers.arr = static_cast<CCObject**>(std::malloc(10 * sizeof(CCObject*)));
        pElement->target = pTarget;
        pElement->timerIndex = 0;
        pElement->currentTimer = nullptr;
        pElement->currentTimerSalvaged = false;
        pElement->paused = bPaused;
        m_selectorHash.emplace(pTarget, pElement);
        m_selectorOrder.push_back(pElement);
    } else {
        pElement = found->second;
        CCAssert(pElement->paused == bPaused, "");
        for (unsigned int i = 0; i < pElement->timers.num; ++i) {
            CCTimer* timer = static_cast<CCTimer*>(pElement->timers.arr[i]);
            if (pfnSelector == timer->m_pfnSelector) {
                timer->m_fInterval = fInterval;
                return;
            }
        }
    }

    CCTimer* pTimer = new CCTimer();
    pTimer->initWithTarget(pTarget, pfnSelector, fInterval);
    ccArrayAppendObjectWithResize(&pElement->timers, pTimer);
    pTimer->release();  // the reference of new: the element's array holds the timer now
}

void CCScheduler::removeTimerFromElement(_hashSelectorEntry* pElement, unsigned int index)
{
    CCTimer* timer = static_cast<CCTimer*>(pElement->timers.arr[index]);
    // The running timer survives until its own update returns; the tick releases it.
    if (timer == pElement->currentTimer && !pElement->currentTimerSalvaged) {
        pElement->currentTimer->retain();  // given back by the tick once its call returns
        pElement->currentTimerSalvaged = true;
    }
    ccArrayRemoveObjectAtIndex(&pElement->timers, index);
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
    for (unsigned int i = 0; i < pElement->timers.num; ++i) {
        CCTimer* pTimer = static_cast<CCTimer*>(pElement->timers.arr[i]);
        if (pfnSelector == pTimer->m_pfnSelector) {
            removeTimerFromElement(pElement, i);
            if (pElement->timers.num == 0) {
                if (m_pCurrentTarget == pElement)
                    m_bCurrentTargetSalvaged = true;
                else
                    removeHashElement(pElement);
            }
            return;
        }
    }
}

void CCScheduler::reindexUpdates(_updateList& list, size_t from)
{
    for (size_t i = from; i < list.entries.size(); ++i)
        m_updateHash[list.entries[i].target].index = i;
}

void CCScheduler::insertUpdate(_updateList& list, CCObject* pTarget, int nPriority, bool bPaused)
{
    // Before the first entry with a strictly greater priority: equal priorities keep the
    // order in which they were scheduled.
    auto position = std::upper_bound(list.entries.begin(), list.entries.end(), nPriority,
                                     [](int priority, const _listEntry& e) { return priority < e.priority; });
    const size_t index = static_cast<size_t>(position - list.entries.begin());
    list.entries.insert(position, _listEntry{CCRefPtr<CCObject>(pTarget), nPriority, bPaused, false});
    if (list.walking && index <= list.walkIndex)
        list.walkIndex++;
    m_updateHash[pTarget] = _updateRef{&list, index};
    reindexUpdates(list, index + 1);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused)
{
    auto found = m_updateHash.find(pTarget);
    if (found != m_updateHash.end()) {
        // Unscheduled and scheduled again within one tick: keep the old entry.
        updateEntry(found->second).markedForDeletion = false;
        return;
    }
    if (nPriority == 0)
        insertUpdate(m_updates0, pTarget, 0, bPaused);
    else if (nPriority < 0)
        insertUpdate(m_updatesNeg, pTarget, nPriority, bPaused);
    else
        insertUpdate(m_updatesPos, pTarget, nPriority, bPaused);
}

void CCScheduler::removeUpdateEntry(_updateList& list, size_t index)
{
    // Let go last, once the tables no longer name it: its release may come back here.
    CCRefPtr<CCObject> target = std::move(list.entries[index].target);
    list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(index));
    m_updateHash.erase(target.get());
    reindexUpdates(list, index);
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget)
{
    if (!pTarget)
        return;
    auto found = m_updateHash.find(pTarget);
    if (found == m_updateHash.end())
        return;
    if (m_bUpdateHashLocked)
        updateEntry(found->second).markedForDeletion = true;
    else
        removeUpdateEntry(*found->second.list, found->second.index);
}

void CCScheduler::unscheduleAllSelectorsForTarget(CCObject* pTarget)
{
    if (!pTarget)
        return;
    auto found = m_selectorHash.find(pTarget);
    if (found != m_selectorHash.end()) {
        _hashSelectorEntry* pElement = found->second;
        if (pElement->currentTimer && ccArrayContainsObject(&pElement->timers, pElement->currentTimer) &&
            !pElement->currentTimerSalvaged) {
            pElement->currentTimer->retain();  // given back by the tick once its call returns
            pElement->currentTimerSalvaged = true;
        }
        ccArrayRemoveAllObjects(&pElement->timers);
        if (m_pCurrentTarget == pElement)
            m_bCurrentTargetSalvaged = true;
        else
            removeHashElement(pElement);
    }
    unscheduleUpdateForTarget(pTarget);
}

void CCScheduler::unscheduleAllSelectors()
{
    // Each removal may release a target whose destruction unschedules others, so rescan from
    // the start after every removal instead of holding pointers that may have died. The element
    // being ticked stays (salvaged) until its turn ends.
    bool removed = true;
    while (removed) {
        removed = false;
        for (_hashSelectorEntry* element : m_selectorOrder) {
            if (element && element != m_pCurrentTarget) {
                unscheduleAllSelectorsForTarget(element->target);
                removed = true;
                break;
            }
        }
    }
    if (m_pCurrentTarget)
        unscheduleAllSelectorsForTarget(m_pCurrentTarget->target);

    for (_updateList* list : {&m_updates0, &m_updatesNeg, &m_updatesPos}) {
        if (m_bUpdateHashLocked) {
            for (_listEntry& entry : list->entries)
                entry.markedForDeletion = true;
        } else {
            while (!list->entries.empty())
                removeUpdateEntry(*list, list->entries.size() - 1);
        }
    }
    if (m_pScriptHandlerEntries)
        m_pScriptHandlerEntries->removeAllObjects();
}

unsigned int CCScheduler::scheduleScriptFunc(unsigned int nHandler, float fInterval, bool bPaused)
{
    CCSchedulerScriptHandlerEntry* pEntry =
        CCSchedulerScriptHandlerEntry::entryWithHandler(static_cast<int>(nHandler), fInterval, bPaused);
    if (!m_pScriptHandlerEntries)
        m_pScriptHandlerEntries = new CCArray(20);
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
    if (upd != m_updateHash.end())
        updateEntry(upd->second).paused = true;
}

void CCScheduler::resumeTarget(CCObject* pTarget)
{
    CCAssert(pTarget != NULL, "target can't be NULL!");
    auto sel = m_selectorHash.find(pTarget);
    if (sel != m_selectorHash.end())
        sel->second->paused = false;
    auto upd = m_updateHash.find(pTarget);
    if (upd != m_updateHash.end())
        updateEntry(upd->second).paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* pTarget)
{
    CCAssert(pTarget != NULL, "target must be non nil");
    auto sel = m_selectorHash.find(pTarget);
    return sel != m_selectorHash.end() && sel->second->paused;
}

void CCScheduler::walkUpdates(_updateList& list, float dt)
{
    // Removals during the walk are only marked, so indexes stay valid; insertions move
    // walkIndex along with the entries. Nothing of an entry is read after its call, which may
    // have moved the storage.
    list.walking = true;
    for (list.walkIndex = 0; list.walkIndex < list.entries.size(); ++list.walkIndex) {
        const _listEntry& entry = list.entries[list.walkIndex];
        if (!entry.paused && !entry.markedForDeletion)
            entry.target->update(dt);
    }
    list.walking = false;
}

void CCScheduler::purgeMarkedUpdates(_updateList& list)
{
    std::vector<CCRefPtr<CCObject>> doomed;
    auto kept = std::stable_partition(list.entries.begin(), list.entries.end(),
                                      [](const _listEntry& e) { return !e.markedForDeletion; });
    for (auto it = kept; it != list.entries.end(); ++it)
        doomed.push_back(std::move(it->target));
    if (doomed.empty())
        return;
    list.entries.erase(kept, list.entries.end());
    for (const CCRefPtr<CCObject>& target : doomed)
        m_updateHash.erase(target.get());
    reindexUpdates(list, 0);
    // Let go in order, once the tables no longer name them.
    for (CCRefPtr<CCObject>& target : doomed)
        target.reset();
}

void CCScheduler::tick(float dt)
{
    m_bUpdateHashLocked = true;

    if (m_fTimeScale != 1.0f)
        dt *= m_fTimeScale;

    walkUpdates(m_updatesNeg, dt);
    walkUpdates(m_updates0, dt);
    walkUpdates(m_updatesPos, dt);

    // Interval timers, target by target in the order they were first scheduled; targets that
    // get their first timer during the tick are appended and visited in this same tick.
    for (size_t i = 0; i < m_selectorOrder.size(); ++i) {
        _hashSelectorEntry* elt = m_selectorOrder[i];
        if (!elt)
            continue;
        m_pCurrentTarget = elt;
        m_bCurrentTargetSalvaged = false;
        if (!elt->paused) {
            for (elt->timerIndex = 0; elt->timerIndex < elt->timers.num; ++elt->timerIndex) {
                elt->currentTimer = static_cast<CCTimer*>(elt->timers.arr[elt->timerIndex]);
                elt->currentTimerSalvaged = false;
                // Timers are never subclassed: the inlined step spares a call per timer.
                elt->currentTimer->advance(dt);
                if (elt->currentTimerSalvaged) {
                    // Removed during its own call: it was kept alive until now.
                    elt->currentTimer->release();  // the reference its removal took
                }
                elt->currentTimer = nullptr;
            }
        }
        m_pCurrentTarget = nullptr;
        if (m_bCurrentTargetSalvaged && elt->timers.num == 0)
            removeHashElement(elt);
    }

    // Script timers, from the last registered to the first.
    if (m_pScriptHandlerEntries) {
        for (int i = static_cast<int>(m_pScriptHandlerEntries->count()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(m_pScriptHandlerEntries->count()))
                continue;
            auto* pEntry = static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i));
            if (pEntry->isMarkedForDeletion()) {
                m_pScriptHandlerEntries->removeObjectAtIndex(i);
            } else if (!pEntry->isPaused()) {
                // Kept alive through its call: the script may unschedule everything.
                CCRefPtr<CCSchedulerScriptHandlerEntry> alive(pEntry);
                pEntry->getTimer()->update(dt);
            }
        }
    }

    purgeMarkedUpdates(m_updatesNeg);
    purgeMarkedUpdates(m_updates0);
    purgeMarkedUpdates(m_updatesPos);

    if (m_bSelectorOrderHasHoles) {
        m_selectorOrder.erase(std::remove(m_selectorOrder.begin(), m_selectorOrder.end(), nullptr),
                              m_selectorOrder.end());
        m_bSelectorOrderHasHoles = false;
    }

    m_bUpdateHashLocked = false;
    m_pCurrentTarget = nullptr;
}

}  // namespace core2d
