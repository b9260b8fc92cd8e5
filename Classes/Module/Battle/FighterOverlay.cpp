/*
 * Creates the autoreleased overlay and stops any scheduled update after the drag node's first
 * tick.
 */
#include "FighterOverlay.h"

FighterOverlay* FighterOverlay::overlay()
{
    auto* node = new FighterOverlay();
    node->autorelease();
    return node->init() ? node : nullptr;
}

void FighterOverlay::update(float dt)
{
    VIZeridu::SCDragNode::update(dt);
    unscheduleUpdate();
}
