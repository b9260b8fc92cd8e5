// A drag node that scripts animate with the engine's timed actions (moves, spins, scalings,
// curves, combinations), told through a script handler per kind of motion when it ends, and
// optionally removing itself from its parent then.
#pragma once

#include "SCDragNode.h"

namespace core2d {
class CCActionInterval;
class CCFiniteTimeAction;
}  // namespace core2d

class ActionNode : public VIZeridu::SCDragNode {
public:
    ActionNode() = default;

    // Null when initialisation fails.
    static ActionNode* newActionNode();

    // Each runs on the node beside whatever already runs; with notify the motion is followed
    // by the end callback of its kind.
    void moveTo(const core2d::CCPoint& position, float seconds, bool notify);
    // A move and one full turn at the same time; ends like moveTo.
    void moveAndSpawnTo(const core2d::CCPoint& position, float seconds, bool notify);
    void scale(float scaleX, float scaleY, float seconds, bool notify);
    // The two actions at the same time.
    void actionOneTwos(core2d::CCFiniteTimeAction* first, core2d::CCFiniteTimeAction* second, bool notify);
    void setActions(core2d::CCFiniteTimeAction* action, bool notify);
    // A cubic curve move to endPosition over seconds, not started (for setActions or
    // actionOneTwos).
    static core2d::CCActionInterval* Bezier(float seconds, const core2d::CCPoint& endPosition,
                                            const core2d::CCPoint& controlPoint1,
                                            const core2d::CCPoint& controlPoint2);

    // After a notified end the node leaves its parent (its other motions stop with it).
    void setAutoRemove(bool remove) { autoRemove = remove; }

    // One handler per kind of motion; moveTo and moveAndSpawnTo share the move-end one.
    void luaSetSelectorOnMoveEnd(int handler) { luaMoveEndHandler = handler; }
    void luaSetSelectorOnScaleEnd(int handler) { luaScaleEndHandler = handler; }
    void luaSetSelectorOnOneTwosEnd(int handler) { luaOneTwosEndHandler = handler; }
    void luaSetSelectorOnActionsEnd(int handler) { luaActionsEndHandler = handler; }

private:
    void onMoveEnd(core2d::CCNode* node);
    void onScaleEnd(core2d::CCNode* node);
    void onOneTwosEnd(core2d::CCNode* node);
    void onActionsEnd(core2d::CCNode* node);
    void endOfMotion(int handler);
    // Runs action, followed by the callback when notify is set.
    void run(core2d::CCFiniteTimeAction* action, bool notify, void (ActionNode::*callback)(core2d::CCNode*));

    int luaMoveEndHandler = 0;
    int luaScaleEndHandler = 0;
    int luaOneTwosEndHandler = 0;
    int luaActionsEndHandler = 0;
    bool autoRemove = false;
};
