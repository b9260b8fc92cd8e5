// The battle's own timed actions. A battle unit keeps a queue of them and steps the head every
// 0.01 s (CFighter::actionScheduler): the queue first asks the head whether it is done, deletes
// it when it is, and otherwise starts it on the unit if it has no unit yet and steps it. The
// actions are made with `new` and belong to the queue, or to the sequence or spawn holding
// them, which deletes them with deleteBattleAction.
#pragma once

#include <cstddef>

#include "BattleActionMemory.h"
#include "CCGeometry.h"
#include "CCObject.h"

class CFighter;

class CNBAction : public core2d::CCObject {
public:
    // Type codes of getType.
    enum {
        kInterval = 1, kMoveTo = 2, kMoveBy = 3, kDelayTime = 13, kCallFunc = 14, kPlayLayerAnimation = 16,
        kSequence = 17, kSpawn = 18, kBezierMove = 23, kPlayerArmature = 24
    };

    // Every action, of whatever kind, lives in the battle actions' own memory.
    static void* operator new(std::size_t size) { return BattleActionMemory::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BattleActionMemory::give(block, size); }

    // Applies the progress t; nothing in the base.
    void update(float t) override { (void)t; }
    virtual void startWithTarget(CFighter* unit) { target = unit; }
    virtual void stop() { target = nullptr; }
    virtual void setTag(int value) { tag = value; }
    virtual int getTag() { return tag; }
    // Scales the progress handed to update, not the time: at speed 2 a move ends twice as far.
    virtual void setSpeed(float value) { speed = value; }
    virtual float getSpeed() { return speed; }
    virtual int getType() { return type; }
    // The unit the action runs on; null until it is started. Asked at every step of the queue.
    CFighter* getTarget() const { return target; }

protected:
    CFighter* target = nullptr;  // not retained: the unit owns its queue
    int tag = -1;
    float speed = 1.0f;
    int type = 0;
};

class CNBActionInterval : public CNBAction {
public:
    CNBActionInterval() { type = kInterval; }

    virtual bool isDone() { return elapsed >= duration; }
    // elapsed += dt, then update(speed x min(1, elapsed / duration)); a progress that is not a
    // number counts as 1.
    virtual void step(float dt) { update(advance(dt)); }
    virtual bool initWithDuration(float seconds);

    // For actions that finish through a call-back: steps this action and every container above
    // it with 0, then runs the unit's queue once with 0, so that the next action starts at
    // once. This action may be deleted by the time it returns.
    void doStepZero();

    CNBActionInterval* getParent() const { return parent; }
    void setParent(CNBActionInterval* container) { parent = container; }

    // A quiet action calls nothing from isDone or startWithTarget that could change its unit's
    // queue, and keeps itself alive around whatever its step calls: the queue and the sequence
    // step it without holding a reference of their own, which would cost two calls a step.
    bool isQuiet() const { return quiet; }
    // A quiet action's turn in one call: true when it is done; otherwise it is started on the
    // unit if it has no unit yet, reported to the battle trace when `traced`, and stepped.
    // The kinds that are quiet answer it with their own question and step called directly.
    virtual bool stepQuiet(CFighter* unit, float dt, bool traced);

protected:
    // The step's clock: elapsed += dt, and the progress that step hands to update.
    float advance(float dt)
    {
        elapsed += dt;
        float t = elapsed / duration;
        if (!(t < 1))
            t = 1;
        return speed * t;
    }

    bool quiet = false;
    float elapsed = 0;
    float duration = 0;
    CNBActionInterval* parent = nullptr;  // the sequence or spawn holding the action
    // Nothing more here: the base fills one cache line, which is all that the queue reads of
    // an action it only asks and steps.
};

// How the owner of an action deletes it: every timer the action scheduled on itself ends (the
// scheduler would otherwise keep it alive and firing), then the owner's reference goes. Null
// does nothing.
void deleteBattleAction(CNBAction* action);
