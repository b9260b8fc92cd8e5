// The one owner of every running action: it keeps each target's actions in the order they were
// added, steps them once a frame from its scheduler entry at priority 0, and removes an action
// once it is done. Pausing is per target. Actions may add, remove or pause actions of any
// target (their own included) while they are being stepped.
#pragma once

#include <unordered_map>

#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccCArray.h"

namespace core2d {

class CCAction;

// One target's entry.
struct _hashElement {
    ccArray* actions = nullptr;          // retained actions, in the order added; null until the first
    CCRefPtr<CCObject> target;
    unsigned int actionIndex = 0;        // index of the action being stepped
    CCAction* currentAction = nullptr;   // the action being stepped, not retained by this field
    bool currentActionSalvaged = false;  // removed during its own step: holds an extra reference
    bool paused = false;
    _hashElement* prev = nullptr;        // insertion order
    _hashElement* next = nullptr;
};

class CCActionManager : public CCObject {
public:
    ~CCActionManager() override;

    // Made on first use, with its per-frame update scheduled.
    static CCActionManager* sharedManager();
    static void purgeSharedManager();

    // Adds the action and starts it on the target at once. The paused flag only applies to a
    // target that has no actions yet.
    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);

    // None of the removals calls stop() on the actions it removes.
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* pTarget);
    void removeAction(CCAction* pAction);
    void removeActionByTag(unsigned int tag, CCObject* pTarget);

    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget);
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);

    // One frame: steps every action of every target that is not paused.
    void update(float dt) override;

protected:
    CCActionManager();

    void actionAllocWithHashElement(_hashElement* pElement);
    void removeActionAtIndex(unsigned int uIndex, _hashElement* pElement);
    void deleteHashElement(_hashElement* pElement);
    _hashElement* find(CCObject* pTarget) const;

    std::unordered_map<const CCObject*, _hashElement*> m_pTargets;
    _hashElement* m_pFirst = nullptr;  // the table's iteration order
    _hashElement* m_pLast = nullptr;
    _hashElement* m_pCurrentTarget = nullptr;
    bool m_bCurrentTargetSalvaged = false;
};

}  // namespace core2d
