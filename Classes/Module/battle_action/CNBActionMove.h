// Straight moves of a battle unit. A move adds its own step to whatever else moves the unit, so
// two moves at once add up. A masked goal ends the move; a player, opponent or monster whose box
// meets a map object's collider stands still for that tick.
#pragma once

#include "CNBAction.h"

class CNBActionMoveTo : public CNBActionInterval {
public:
    // Quiet while it ends by its duration: its step touches the action only before it moves the
    // unit, the last thing it does.
    CNBActionMoveTo()
    {
        type = kMoveTo;
        quiet = true;
    }

    // A new move to the map point over duration seconds; value is kept and not used.
    static CNBActionMoveTo* create(float duration, const core2d::CCPoint& to, int value);

    virtual bool initWithDuration(float duration, const core2d::CCPoint& to, int value);
    // A move that follows the unit's layered frames and ends when its animation completes.
    virtual bool initWithDefault(const core2d::CCPoint& to, int value);
    // A fresh start toward `to` over d seconds from where the unit stands; ignored without a
    // unit or once done.
    virtual void reset(float d, const core2d::CCPoint& to);
    using CNBActionInterval::initWithDuration;

    void startWithTarget(CFighter* unit) override;
    // Final, as are isDone and step: a quiet action's step and question stay its own.
    void update(float t) final;
    bool isDone() final;
    void step(float dt) final { CNBActionMoveTo::update(advance(dt)); }
    bool stepQuiet(CFighter* unit, float dt, bool traced) final;

protected:
    // What a step reads comes first, in the line after the base's.
    core2d::CCPoint start;
    core2d::CCPoint delta;
    core2d::CCPoint previous;
    core2d::CCPoint to;
    bool followFrames = false;  // the wait-for-animation switch
    int value = 0;
};

class CNBActionMoveBy final : public CNBActionMoveTo {
public:
    CNBActionMoveBy() { type = kMoveBy; }

    static CNBActionMoveBy* create(float duration, const core2d::CCPoint& delta);

    void startWithTarget(CFighter* unit) override;
    void reset(float d, const core2d::CCPoint& by) override;
};
