// Runs the periodic work of the main thread once per frame: per-frame updates by priority,
// interval timers on member functions, and script timers.
#pragma once

#include <unordered_map>
#include <vector>

#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccCArray.h"

namespace core2d {

class CCArray;

// One interval timer: a selector on a target, or a script handler.
class CCTimer : public CCObject {
public:
    CCTimer();

    static CCTimer* timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds = 0);
    static CCTimer* timerWithScriptHandler(int nHandler, float fSeconds);

    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds = 0);
    bool initWithScriptHandler(int nHandler, float fSeconds);

    float getInterval() const { return m_fInterval; }
    void setInterval(float fInterval) { m_fInterval = fInterval; }
    float getElapsed() const { return m_fElapsed; }
    int getScriptHandler() const { return m_nScriptHandler; }

    // Accumulates dt; fires once the interval is reached, handing over the accumulated time,
    // then restarts from 0. The first call only starts the clock.
    void update(float dt) override;

    SEL_SCHEDULE m_pfnSelector;
    float m_fInterval;

protected:
    friend class CCScheduler;
    void advance(float dt);

    CCObject* m_pTarget;  // retained by the scheduler's entry, not by the timer
    float m_fElapsed;     // -1 until the first update
    int m_nScriptHandler;
};

// A script timer of the scheduler.
class CCSchedulerScriptHandlerEntry : public CCObject {
public:
    static CCSchedulerScriptHandlerEntry* entryWithHandler(int nHandler, float fInterval, bool bPaused);
    ~CCSchedulerScriptHandlerEntry() override;

    CCTimer* getTimer() { return m_pTimer; }
    bool isPaused() const { return m_bPaused; }
    void setPaused(bool paused) { m_bPaused = paused; }
    bool isMarkedForDeletion() const { return m_bMarkedForDeletion; }
    void markedForDeletion() { m_bMarkedForDeletion = true; }
    int getHandler() const { return m_nHandler; }
    int getEntryID() const { return m_nEntryID; }

private:
    CCSchedulerScriptHandlerEntry();
    bool initWithHandler(int nHandler, float fInterval, bool bPaused);

    CCRefPtr<CCTimer> m_pTimer;
    bool m_bPaused;
    bool m_bMarkedForDeletion;
    int m_nHandler;
    int m_nEntryID;
};

struct _hashSelectorEntry;

// One per-frame update of a target.
struct _listEntry {
    CCRefPtr<CCObject> target;
    int priority;
    bool paused;
    bool markedForDeletion;
};

// The per-frame update entries of one priority class, stored in place so that a tick walks
// them without chasing pointers. Entries inserted while the list is walked shift the walk
// position so that no entry runs twice.
struct _updateList {
    std::vector<_listEntry> entries;
    size_t walkIndex = 0;
    bool walking = false;
};

// Where a target's update entry stands.
struct _updateRef {
    _updateList* list;
    size_t index;
};

class CCScheduler : public CCObject {
public:
    ~CCScheduler() override;

    static CCScheduler* sharedScheduler();
    static void purgeSharedScheduler();

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    void tick(float dt);

    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused);
    void scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused);
    unsigned int scheduleScriptFunc(unsigned int nHandler, float fInterval, bool bPaused);

    void unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget);
    void unscheduleUpdateForTarget(const CCObject* pTarget);
    void unscheduleAllSelectorsForTarget(CCObject* pTarget);
    void unscheduleAllSelectors();
    void unscheduleScriptEntry(unsigned int uScheduleScriptEntryID);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    bool isTargetPaused(CCObject* pTarget);

private:
    CCScheduler();

    void removeHashElement(_hashSelectorEntry* pElement);
    _listEntry& updateEntry(const _updateRef& ref) { return ref.list->entries[ref.index]; }
    void reindexUpdates(_updateList& list, size_t from);
    void removeUpdateEntry(_updateList& list, size_t index);
    void removeTimerFromElement(_hashSelectorEntry* pElement, unsigned int index);
    void insertUpdate(_updateList& list, CCObject* pTarget, int nPriority, bool bPaused);
    void walkUpdates(_updateList& list, float dt);
    void purgeMarkedUpdates(_updateList& list);

    float m_fTimeScale;

    _updateList m_updatesNeg;  // priority < 0, ascending
    _updateList m_updates0;    // priority 0, in scheduling order
    _updateList m_updatesPos;  // priority > 0, ascending
    std::unordered_map<const CCObject*, _updateRef> m_updateHash;

    // Selector elements in the order their targets first got a timer. During a tick a removed
    // element leaves a null slot, compacted when the tick ends.
    std::vector<_hashSelectorEntry*> m_selectorOrder;
    bool m_bSelectorOrderHasHoles;
    std::unordered_map<const CCObject*, _hashSelectorEntry*> m_selectorHash;

    _hashSelectorEntry* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
    bool m_bUpdateHashLocked;
    CCArray* m_pScriptHandlerEntries;
};

}  // namespace core2d
