// A battle action that only waits.
#pragma once

#include "CNBAction.h"

class CNBActionDelayTime final : public CNBActionInterval {
public:
    CNBActionDelayTime()
    {
        type = kDelayTime;
        quiet = true;  // it calls nothing
    }

    // A new wait of that many seconds.
    static CNBActionDelayTime* create(float duration);

    bool stepQuiet(CFighter* unit, float dt, bool traced) override;
};
