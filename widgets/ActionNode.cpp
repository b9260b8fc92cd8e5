/*
 * Runs engine actions on the node itself and, when notify is set, follows each one with a call
 * back into this node, so that a script handler fires once the action has finished. Each kind of
 * motion (a move, a move with a spin, a scale, a pair run together, any other action) has its own
 * end method and its own handler field. After the handler, a node with autoRemove set takes itself
 * off its parent.
 */
#include "ActionNode.h"

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCRefPtr.h"

using namespace core2d;

namespace {
// One full turn in degrees, made over the same time as the move in moveAndSpawnTo.
constexpr float kFullTurn = 360;
}

ActionNode* ActionNode::newActionNode()
{
    ActionNode* node = new ActionNode();
    // When init fails the new node is released and the caller gets null.
    if (!node->SCNode::init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

void ActionNode::run(CCFiniteTimeAction* action, bool notify, void (ActionNode::*callback)(CCNode*))
{
    if (!action)
        return;
    // The call back comes after the action in a sequence, so it fires only when the action
    // completes; with notify false no handler runs.
    if (notify)
        action = CCSequence::actionOneTwo(
            action, CCCallFuncN::actionWithTarget(this, static_cast<SEL_CallFuncN>(callback)));
    runAction(action);
}

void ActionNode::moveTo(const CCPoint& position, float seconds, bool notify)
{
    run(CCMoveTo::actionWithDuration(seconds, position), notify, &ActionNode::onMoveEnd);
}

void ActionNode::moveAndSpawnTo(const CCPoint& position, float seconds, bool notify)
{
    CCSpawn* both = CCSpawn::actionOneTwo(CCMoveTo::actionWithDuration(seconds, position),
                                          CCRotateBy::actionWithDuration(seconds, kFullTurn));
    run(both, notify, &ActionNode::onMoveEnd);
}

void ActionNode::scale(float scaleX, float scaleY, float seconds, bool notify)
{
    // A scale-by multiplies the current scale, so scaling by 2 twice leaves the node four times as
    // large.
    run(CCScaleBy::actionWithDuration(seconds, scaleX, scaleY), notify, &ActionNode::onScaleEnd);
}

void ActionNode::actionOneTwos(CCFiniteTimeAction* first, CCFiniteTimeAction* second, bool notify)
{
    // A missing half would make the engine's spawn fail its assertion.
    if (!first || !second)
        return;
    run(CCSpawn::actionOneTwo(first, second), notify, &ActionNode::onOneTwosEnd);
}

void ActionNode::setActions(CCFiniteTimeAction* action, bool notify)
{
    run(action, notify, &ActionNode::onActionsEnd);
}

CCActionInterval* ActionNode::Bezier(float seconds, const CCPoint& endPosition, const CCPoint& controlPoint1,
                                     const CCPoint& controlPoint2)
{
    ccBezierConfig config;
    config.endPosition = endPosition;
    config.controlPoint_1 = controlPoint1;
    config.controlPoint_2 = controlPoint2;
    // The action is returned unrun, for a caller to pass to setActions or actionOneTwos.
    return CCBezierTo::actionWithDuration(seconds, config);
}

void ActionNode::onMoveEnd(CCNode*)
{
    endOfMotion(luaMoveEndHandler);
}

void ActionNode::onScaleEnd(CCNode*)
{
    endOfMotion(luaScaleEndHandler);
}

void ActionNode::onOneTwosEnd(CCNode*)
{
    endOfMotion(luaOneTwosEndHandler);
}

void ActionNode::onActionsEnd(CCNode*)
{
    endOfMotion(luaActionsEndHandler);
}

void ActionNode::endOfMotion(int handler)
{
    // The handler or the removal may drop the last reference while the action manager is
    // still inside this node's sequence.
    const CCRefPtr<ActionNode> keepAlive(this);
    runScriptHandler(handler);
    // The handler runs first, so it still sees the node in its parent.
    if (autoRemove && getParent())
        removeFromParentAndCleanup(true);
}
