// One of a battle unit's two overlays (in front of it and behind it): a drag node the unit
// places and draws itself. It has no work of its own per frame, so a per-frame update that is
// scheduled on it ends at its first call: the unit's action ticks need not ask the scheduler
// about its overlays, and no overlay is kept alive by a forgotten update.
#pragma once

#include "SCDragNode.h"

class FighterOverlay : public VIZeridu::SCDragNode {
public:
    // Autoreleased, or null when the node cannot be made.
    static FighterOverlay* overlay();

    void update(float dt) override;
};
