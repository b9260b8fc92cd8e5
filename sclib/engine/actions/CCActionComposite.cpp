/*
 * Builds composite interval actions that drive other finite-time actions, plus a delay that only
 * waits. Each composite holds its inner actions through reference pointers and starts them on its
 * own target in startWithTarget. It stops them in stop and maps its own normalized time onto
 * theirs in update. A sequence splits the time at the first action's share, a spawn hands the same
 * time to two actions padded to equal length, a repeat scales the time by its count, a time
 * reverse runs it from 1 down to 0, and a repeat-forever works in step instead of update. Longer
 * lists are folded pairwise into nested sequences or spawns; copies and reverses are new
 * composites built around the inner actions' copies or reverses.
 */
#include "CCActionComposite.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "CCActionSupport.h"
#include "CCArray.h"
#include "CCCommon.h"

namespace core2d {

namespace {

// ((a, b), c) ... over a null-terminated argument list.
template <class Composite>
CCFiniteTimeAction* foldArguments(CCFiniteTimeAction* first, va_list args)
{
    // Given a, b, c and the closing null, the loop builds actionOneTwo(actionOneTwo(a, b), c). It
    // stops at the first null argument, so a lone a comes back as it is.
    CCFiniteTimeAction* result = first;
    if (!result)
        return nullptr;
    while (CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*))
        result = Composite::actionOneTwo(result, next);
    return result;
}

// The same fold over an array that scripts build: nothing to fold, or something that is not
// a finite-time action, gives null.
template <class Composite>
CCFiniteTimeAction* foldArray(CCArray* actions, const char* who)
{
    if (!actions || actions->count() == 0) {
        CCLog("%s::actionsWithArray: no actions given", who);
        return nullptr;
    }
    CCFiniteTimeAction* result = nullptr;
    for (unsigned int i = 0; i < actions->count(); ++i) {
        // dynamic_cast yields null for an element of any other class, and the check below turns
        // that into a logged null result.
        CCFiniteTimeAction* next = dynamic_cast<CCFiniteTimeAction*>(actions->objectAtIndex(i));
        if (!next) {
            CCLog("%s::actionsWithArray: element %u is not a finite-time action", who, i);
            return nullptr;
        }
        // The first element is taken as it is and each later one wraps the result so far, so one
        // element gives that element and three give ((a, b), c).
        result = result ? Composite::actionOneTwo(result, next) : next;
    }
    return result;
}

}  // namespace

// -- CCSequence --

CCSequence* CCSequence::actionOneTwo(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo)
{
    // initOneTwo asserts that both actions are non-null, and the new sequence is handed on through
    // ccAutoreleased.
    CCSequence* sequence = new CCSequence();
    sequence->initOneTwo(pActionOne, pActionTwo);
    return ccAutoreleased(sequence);
}

CCFiniteTimeAction* CCSequence::actions(CCFiniteTimeAction* pAction1, ...)
{
    va_list args;
    va_start(args, pAction1);
    CCFiniteTimeAction* result = foldArguments<CCSequence>(pAction1, args);
    va_end(args);
    return result;
}

CCFiniteTimeAction* CCSequence::actionsWithArray(CCArray* actions)
{
    return foldArray<CCSequence>(actions, "CCSequence");
}

bool CCSequence::initOneTwo(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo)
{
    CCAssert(pActionOne != NULL, "");
    CCAssert(pActionTwo != NULL, "");
    // The sequence lasts as long as both parts together: 1 s and 3 s give 4 s.
    CCActionInterval::initWithDuration(pActionOne->getDuration() + pActionTwo->getDuration());
    m_pActions[0] = pActionOne;
    m_pActions[1] = pActionTwo;
    return true;
}

CCObject* CCSequence::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCSequence> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    // initOneTwo recomputes the duration from the copied actions, so the copy's duration follows
    // its parts.
    copy->initOneTwo(ccAutoreleasedCopy(m_pActions[0]), ccAutoreleasedCopy(m_pActions[1]));
    return copy.object();
}

void CCSequence::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The split is the normalized time at which the second action takes over: 1 s out of a 4 s
    // sequence gives 0.25. It is read from the first action's duration at each start, not at init.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    // -1 marks that neither action has run yet, so a restarted sequence begins with its first
    // action again.
    m_last = -1;
}

void CCSequence::stop()
{
    m_pActions[0]->stop();
    m_pActions[1]->stop();
    CCActionInterval::stop();
}

void CCSequence::update(float time)
{
    int found;
    float newTime;
    // Times at or past the split go to the second action. A split of 1 or 0 comes from a second or
    // first action of zero duration; that case skips the division and gives the action time 1.
    // With split 0.25, time 0.5 gives the second action (0.5 - 0.25) / 0.75 = 1/3, and time 0.1
    // gives the first action 0.4.
    if (time >= m_split) {
        found = 1;
        newTime = m_split == 1 ? 1 : (time - m_split) / (1 - m_split);
    } else {
        found = 0;
        newTime = m_split == 0 ? 1 : time / m_split;
    }

    // The first action's slot went by within one step: it still runs to its end state.
    if (found == 1 && m_last == -1) {
        m_pActions[0]->startWithTarget(m_pTarget);
        m_pActions[0]->update(1);
        m_pActions[0]->stop();
    }
    // When the slot changes, the action that ran before is first brought to its end state and
    // stopped, then the other one starts, so no action is left midway. On a first call there is
    // nothing to finish.
    if (found != m_last) {
        if (m_last != -1) {
            m_pActions[m_last]->update(1);
            m_pActions[m_last]->stop();
        }
        m_pActions[found]->startWithTarget(m_pTarget);
    }
    m_pActions[found]->update(newTime);
    m_last = found;
}

CCFiniteTimeAction* CCSequence::reverse()
{
    // The order is swapped as well as each part reversed, so (a, b) gives (reverse of b, reverse
    // of a).
    return actionOneTwo(m_pActions[1]->reverse(), m_pActions[0]->reverse());
}

// -- CCSpawn --

CCSpawn* CCSpawn::actionOneTwo(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    CCSpawn* spawn = new CCSpawn();
    spawn->initOneTwo(pAction1, pAction2);
    return ccAutoreleased(spawn);
}

CCFiniteTimeAction* CCSpawn::actions(CCFiniteTimeAction* pAction1, ...)
{
    va_list args;
    va_start(args, pAction1);
    CCFiniteTimeAction* result = foldArguments<CCSpawn>(pAction1, args);
    va_end(args);
    return result;
}

CCFiniteTimeAction* CCSpawn::actionsWithArray(CCArray* actions)
{
    return foldArray<CCSpawn>(actions, "CCSpawn");
}

bool CCSpawn::initOneTwo(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    CCAssert(pAction1 != NULL, "");
    CCAssert(pAction2 != NULL, "");
    const float d1 = pAction1->getDuration();
    const float d2 = pAction2->getDuration();
    // The spawn lasts as long as the longer action. With 2 s and 5 s the spawn lasts 5 s, and the
    // 2 s action becomes a sequence of itself and a 3 s delay, so both actions span the same 5 s
    // and can take the same normalized time.
    CCActionInterval::initWithDuration(std::max(d1, d2));

    CCFiniteTimeAction* one = pAction1;
    CCFiniteTimeAction* two = pAction2;
    if (d1 > d2)
        two = CCSequence::actionOneTwo(pAction2, CCDelayTime::actionWithDuration(d1 - d2));
    else if (d1 < d2)
        one = CCSequence::actionOneTwo(pAction1, CCDelayTime::actionWithDuration(d2 - d1));
    m_pOne = one;
    m_pTwo = two;
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCSpawn> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initOneTwo(ccAutoreleasedCopy(m_pOne), ccAutoreleasedCopy(m_pTwo));
    return copy.object();
}

void CCSpawn::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Both actions start on the same target in this order, and update drives them in the same
    // order, so in each frame the second action's changes to the target are applied after the
    // first's.
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop()
{
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float time)
{
    if (m_pOne)
        m_pOne->update(time);
    if (m_pTwo)
        m_pTwo->update(time);
}

CCFiniteTimeAction* CCSpawn::reverse()
{
    // The held actions are the padded ones. The shorter action's reverse is therefore a sequence
    // that begins with the delay's reverse: it waits first and still ends together with the other.
    return actionOneTwo(m_pOne->reverse(), m_pTwo->reverse());
}

// -- CCRepeat --

CCRepeat* CCRepeat::actionWithAction(CCFiniteTimeAction* pAction, unsigned int times)
{
    CCRepeat* repeat = new CCRepeat();
    // On a failed init the new object is deleted directly instead of autoreleased, and the caller
    // gets null.
    if (!repeat->initWithAction(pAction, times)) {
        delete repeat;
        return nullptr;
    }
    return ccAutoreleased(repeat);
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* pAction, unsigned int times)
{
    // Scripts and reverses of actions without one hand in null.
    if (!pAction) {
        CCLog("CCRepeat: no action to repeat");
        return false;
    }
    // The duration is the inner duration times the count: 2 s repeated 3 times lasts 6 s. A count
    // of 0 gives duration 0, and isDone holds at once because m_uTotal starts at 0.
    CCActionInterval::initWithDuration(pAction->getDuration() * times);
    m_uTimes = times;
    m_pInnerAction = pAction;
    m_uTotal = 0;
    return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCRepeat> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithAction(ccAutoreleasedCopy(m_pInnerAction), m_uTimes);
    return copy.object();
}

bool CCRepeat::isDone()
{
    // Done only when the completed runs equal the count exactly; update raises m_uTotal one step
    // at a time.
    return m_uTotal == m_uTimes;
}

void CCRepeat::startWithTarget(CCNode* pTarget)
{
    // The count is reset before the base start, so a restarted repeat runs all its repetitions
    // again.
    m_uTotal = 0;
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeat::stop()
{
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float time)
{
    // t counts runs in the inner action's own time: with 3 runs, time 0.5 gives t = 1.5, halfway
    // through the second run.
    const float t = time * m_uTimes;
    // A t past the end of the current run finishes that run (update 1, then stop), counts it and
    // restarts the inner action, which is then placed at t - m_uTotal. With 3 runs, t = 1.5 and
    // m_uTotal 0, the first run ends and the second is shown at 0.5.
    if (t > m_uTotal + 1) {
        m_pInnerAction->update(1);
        m_uTotal++;
        m_pInnerAction->stop();
        m_pInnerAction->startWithTarget(m_pTarget);
        if (m_uTotal == m_uTimes)
            m_pInnerAction->update(0);
        else
            m_pInnerAction->update(t - m_uTotal);
        return;
    }
    // Within a run, the fractional part of t is the inner time: t = 2.25 gives 0.25.
    float r = fmodf(t, 1.0f);
    // A frame that lands exactly on the end of a run shows that run's end: its remainder of 0
    // would take the inner action back to its start (a sequence inside would even restart its
    // first child from where the run ended, adding its offset twice).
    if (t == m_uTotal + 1)
        r = 1.0f;
    // At time 1 the last run is counted here, which is what makes isDone true. With 3 runs, time 1
    // gives t = 3, and after two counted runs m_uTotal becomes 3.
    if (time == 1.0f) {
        r = 1.0f;
        m_uTotal++;
    }
    m_pInnerAction->update(std::min(r, 1.0f));
}

CCFiniteTimeAction* CCRepeat::reverse()
{
    // The reverse keeps the same count around the reversed inner action. A null reverse makes
    // actionWithAction log and return null.
    return actionWithAction(m_pInnerAction->reverse(), m_uTimes);
}

// -- CCRepeatForever --

CCRepeatForever* CCRepeatForever::actionWithAction(CCActionInterval* pAction)
{
    CCRepeatForever* repeat = new CCRepeatForever();
    repeat->initWithAction(pAction);
    return ccAutoreleased(repeat);
}

bool CCRepeatForever::initWithAction(CCActionInterval* pAction)
{
    CCAssert(pAction != NULL, "");
    m_pInnerAction = pAction;
    return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCRepeatForever> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithAction(ccAutoreleasedCopy(m_pInnerAction));
    return copy.object();
}

bool CCRepeatForever::isDone()
{
    return false;
}

void CCRepeatForever::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeatForever::step(float dt)
{
    // The inner action gets the frame time first and is restarted only once it reports done.
    m_pInnerAction->step(dt);
    if (!m_pInnerAction->isDone())
        return;
    // The restarted action takes its time-less first step in this same frame, so it shows its
    // start state at once.
    const float leftover = dt + m_pInnerAction->getDuration() - m_pInnerAction->getElapsed();
    m_pInnerAction->startWithTarget(m_pTarget);
    m_pInnerAction->step(leftover);
}

CCFiniteTimeAction* CCRepeatForever::reverse()
{
    // A reverse that is not an interval action is none.
    return actionWithAction(dynamic_cast<CCActionInterval*>(m_pInnerAction->reverse()));
}

// -- CCReverseTime --

CCReverseTime* CCReverseTime::actionWithAction(CCFiniteTimeAction* pAction)
{
    CCReverseTime* reverse = new CCReverseTime();
    reverse->initWithAction(pAction);
    return ccAutoreleased(reverse);
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* pAction)
{
    CCAssert(pAction != NULL, "");
    CCAssert(pAction != m_pOther, "");
    CCActionInterval::initWithDuration(pAction->getDuration());
    m_pOther = pAction;
    return true;
}

CCObject* CCReverseTime::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCReverseTime> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithAction(ccAutoreleasedCopy(m_pOther));
    return copy.object();
}

void CCReverseTime::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCReverseTime::stop()
{
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCReverseTime::update(float time)
{
    // Time 0.25 shows the other action at 0.75, so time 0 shows its end state and time 1 its
    // start.
    if (m_pOther)
        m_pOther->update(1 - time);
}

CCFiniteTimeAction* CCReverseTime::reverse()
{
    // Reversing a time reverse returns a copy of the held action, not the held action itself.
    return ccAutoreleasedCopy(m_pOther);
}

// -- CCDelayTime --

CCDelayTime* CCDelayTime::actionWithDuration(float d)
{
    CCDelayTime* delay = new CCDelayTime();
    delay->initWithDuration(d);
    return ccAutoreleased(delay);
}

CCObject* CCDelayTime::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCDelayTime> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    return copy.object();
}

// A delay changes nothing on the target; it only takes up its duration in the time of whatever
// holds it.
void CCDelayTime::update(float time)
{
    (void)time;
}

CCFiniteTimeAction* CCDelayTime::reverse()
{
    // A wait has no direction, so its reverse is a new delay of the same duration.
    return actionWithDuration(m_fDuration);
}

}  // namespace core2d
