// Effect nodes shown over the running scene's windows, found again by their tag: a drag node
// that names the effect it shows by two ids.
#pragma once

#include "CCGeometry.h"
#include "SCDragNode.h"

class triggerEffect : public VIZeridu::SCDragNode {
public:
    // Top of the UI node, over every window.
    static constexpr int kEffectZOrder = 0x7FFFFFFF;

    // Adds an autoreleased effect node at the position to the running scene's UI node under
    // the tag; null when no base scene runs or the node cannot be made.
    static triggerEffect* createShowedEffect(unsigned a, unsigned b, int tag, const core2d::CCPoint& position);
    // Removes the UI node's child of that tag, when there is one.
    static void stopShowedEffect(int tag);

    unsigned getEffectA() const { return effectA; }
    unsigned getEffectB() const { return effectB; }

private:
    unsigned effectA = 0;
    unsigned effectB = 0;
};
