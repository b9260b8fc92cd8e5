// Runs the periodic work of the main thread once per frame: per-frame updates by priority,
// interval timers on member functions, and script timers.
#pragma once

#include <unordered_map>

#include "CCObject.h"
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
    CCObject* m_pTarget;  // retained by the scheduler's entry, not by the timer
    float m_fElapsed;     // -1 until the first update
    int m_nScriptHandler;
};

struct _listEntry;
struct _hashSelectorEntry;
struct _hashUpdateEntry;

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
    void removeUpdateFromHash(_listEntry* entry);
    void removeTimerFromElement(_hashSelectorEntry* pElement, unsigned int index);
    void priorityIn(_listEntry** ppList, CCObject* pTarget, int nPriority, bool bPaused);
    void appendIn(_listEntry** ppList, CCObject* pTarget, bool bPaused);
    void purgeMarkedUpdates(_listEntry* list);

    float m_fTimeScale;

    _listEntry* m_pUpdatesNegList;   // priority < 0, ascending
    _listEntry* m_pUpdates0List;     // priority 0, in scheduling order
    _listEntry* m_pUpdatesPosList;   // priority > 0, ascending
    std::unordered_map<const CCObject*, _hashUpdateEntry*> m_updateHash;

    // Selector elements in the order their targets first got a timer.
    _hashSelectorEntry* m_pSelectorsHead;
    _hashSelectorEntry* m_pSelectorsTail;
    std::unordered_map<const CCObject*, _hashSelectorEntry*> m_selectorHash;

    _hashSelectorEntry* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
    bool m_bUpdateHashLocked;
    CCArray* m_pScriptHandlerEntries;
};

}  // namespace core2d
